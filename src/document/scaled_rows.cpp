/*
 * Lays out a pixel buffer as padded rows, spare room and a run of known bytes that GuardIntact
 * compares. Reset places that run, so it must come before the rows are written.
 */
#include "document/scaled_rows.h"

#include <algorithm>
#include <new>

namespace mirelo {

namespace {

constexpr std::uint8_t kGuardByte = 0xA5;

}  // namespace

void ScaledRows::AlignedFree::operator()(std::uint8_t* p) const { ::operator delete[](p, std::align_val_t{kAlign}); }

void ScaledRows::Reset(int width, int height, int bytesPerPixel) {
  const std::size_t row = static_cast<std::size_t>(std::max(width, 1)) * static_cast<std::size_t>(bytesPerPixel);
  // Rounds up to a multiple of 64: 33 pixels of 4 bytes are 132 bytes, giving a stride of 192.
  stride_ = (row + kAlign - 1) / kAlign * kAlign;
  guardAt_ = stride_ * static_cast<std::size_t>(std::max(height, 1)) + kSlack;
  const std::size_t needed = guardAt_ + kGuard;
  if (needed > capacity_) {
    // Growing does not carry over the old rows.
    data_.reset(static_cast<std::uint8_t*>(::operator new[](needed, std::align_val_t{kAlign})));
    capacity_ = needed;
  }
  std::fill_n(data_.get() + guardAt_, kGuard, kGuardByte);
}

bool ScaledRows::GuardIntact() const {
  if (!data_) return true;
  const std::uint8_t* guard = data_.get() + guardAt_;
  return std::all_of(guard, guard + kGuard, [](std::uint8_t b) { return b == kGuardByte; });
}

}  // namespace mirelo
