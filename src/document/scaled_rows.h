#pragma once

// Where a scaler writes a picture of packed pixels. swscale's vector writers store whole blocks of pixels
// and so write past the end of a row (8 bytes past an RGBA row of odd width, for one): here each row starts
// on a 64-byte boundary with room to its next, the last row is followed by a block's room, and a guard after
// that room tells whether anything was written further still.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace mirelo {

class ScaledRows {
 public:
  // The boundary rows start on: the widest vector store (AVX-512) and the alignment swscale asks for.
  static constexpr std::size_t kAlign = 64;
  // The room after the last row, larger than the largest block a writer stores past it.
  static constexpr std::size_t kSlack = 2 * kAlign;
  static constexpr std::size_t kGuard = 16;

  // Room for `height` rows of `width` pixels of `bytesPerPixel` bytes; the memory is kept when it suffices.
  void Reset(int width, int height, int bytesPerPixel);

  std::uint8_t* Data() { return data_.get(); }
  const std::uint8_t* Row(int y) const { return data_.get() + static_cast<std::size_t>(y) * stride_; }
  int Stride() const { return static_cast<int>(stride_); }
  // False once something wrote past the room after the last row.
  bool GuardIntact() const;

 private:
  struct AlignedFree {
    void operator()(std::uint8_t* p) const;
  };
  std::unique_ptr<std::uint8_t[], AlignedFree> data_;
  std::size_t capacity_ = 0;
  std::size_t stride_ = 0;
  std::size_t guardAt_ = 0;
};

}  // namespace mirelo
