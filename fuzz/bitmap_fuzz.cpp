// The bitmap check and the pixel reader over arbitrary bytes, Windows and OS/2 headers alike. An admitted file
// must read at its own size; any file must read at any recorded size (a slot keeps the size of load time
// while the file changes), and every byte read must be the file's own byte at its row's place (through the
// palette), or blank where the file ends.

#include <algorithm>
#include <cstdint>
#include <span>

#include "bmp/mono_bitmap.h"
#include "fuzz_check.h"

namespace {

using mirelo::BitmapCheck;
using mirelo::MonoImage;
using mirelo::PixelRead;

std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

// The header fields the reader relies on, for the 40-byte Windows layout and the 12-byte OS/2 one.
struct Fields {
  bool RawMono = false;
  bool TopDown = false;
  bool LighterFirst = false;  // the palette's entry 0 is lighter than entry 1
  std::uint64_t Offset = 0;
};

Fields Read(std::span<const std::uint8_t> file) {
  Fields f;
  if (file.size() < 26 || Le(file, 0, 2) != 0x4D42) return f;
  const std::uint64_t info = Le(file, 14, 4);
  const bool os2 = info == 12;
  if (!os2 && file.size() < 54) return f;
  f.RawMono = os2 ? Le(file, 24, 2) == 1 : Le(file, 28, 2) == 1 && Le(file, 30, 4) == 0;
  f.TopDown = !os2 && static_cast<std::int32_t>(Le(file, 22, 4)) < 0;
  f.Offset = Le(file, 10, 4);
  const std::uint64_t entry = os2 ? 3 : 4;
  const std::uint64_t palette = 14 + info;
  const bool oneEntry = !os2 && Le(file, 46, 4) == 1;
  if (!oneEntry && f.Offset >= palette + 2 * entry && palette + 2 * entry <= file.size()) {
    const auto lum = [&](std::uint64_t at) { return 114 * file[at] + 587 * file[at + 1] + 299 * file[at + 2]; };
    f.LighterFirst = lum(palette) > lum(palette + entry);
  }
  return f;
}

// What the reader should have produced, worked out byte by byte from the header fields it relies on: the
// file's own byte at its row's place (its pixel bits inverted when the palette puts the lighter colour first), or blank
// where the file ends.
void CheckRead(std::span<const std::uint8_t> file, int width, int height, PixelRead got, const MonoImage& img) {
  const int w = std::clamp(width, 0, mirelo::kMaxPictureSide);
  const int h = std::clamp(height, 0, mirelo::kMaxPictureSide);
  FUZZ_CHECK(img.Width == w && img.Height == h && img.Stride == mirelo::MonoStride(w));
  FUZZ_CHECK(img.Rows.size() == static_cast<std::size_t>(h) * static_cast<std::size_t>(img.Stride));

  const Fields f = Read(file);
  FUZZ_CHECK((got == PixelRead::Ok) == f.RawMono);
  if (!f.RawMono) {
    FUZZ_CHECK(std::all_of(img.Rows.begin(), img.Rows.end(), [](std::uint8_t b) { return b == 0xFF; }));
    return;
  }
  const std::uint64_t stride = static_cast<std::uint64_t>(img.Stride);
  for (int y = 0; y < h; ++y) {
    const std::uint64_t stored = f.TopDown ? static_cast<std::uint64_t>(y) : static_cast<std::uint64_t>(h - 1 - y);
    for (std::uint64_t i = 0; i < stride; ++i) {
      const std::uint64_t at = f.Offset + stored * stride + i;
      // Only the pixel bits are inverted; the row padding beyond the width stays as stored.
      const std::uint64_t pixels = static_cast<std::uint64_t>(w);
      const auto mask = static_cast<std::uint8_t>(8 * i + 8 <= pixels ? 0xFF
                                                  : 8 * i < pixels    ? 0xFF00 >> (pixels - 8 * i)
                                                                      : 0x00);
      const std::uint8_t want =
          at < file.size() ? static_cast<std::uint8_t>(f.LighterFirst ? file[at] ^ mask : file[at]) : 0xFF;
      FUZZ_CHECK(img.Row(y)[i] == want);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  const mirelo::BitmapCheckResult check = mirelo::CheckMonoBitmapBytes(file);
  FUZZ_CHECK(check.Check != BitmapCheck::Unreadable || size == 0);

  MonoImage img;
  if (check.Check == BitmapCheck::Accepted) {
    mirelo::fuzz::Reached();
    FUZZ_CHECK(check.Width >= 1 && check.Height >= 1);
    // An admitted file holds every row its size promises, so nothing of it may read as missing.
    const std::uint64_t area =
        std::uint64_t{check.Height} * static_cast<std::uint64_t>(mirelo::MonoStride(check.Width));
    FUZZ_CHECK(Le(file, 10, 4) + area <= size);
    const PixelRead got = mirelo::ReadMonoPixelsBytes(file, check.Width, check.Height, img);
    FUZZ_CHECK(got == PixelRead::Ok);
    CheckRead(file, check.Width, check.Height, got, img);
  }

  // The last four bytes as a recorded size, signed so that sizes outside a slot's bytes are tried too.
  if (size >= 4) {
    const int width = static_cast<std::int16_t>(Le(file, size - 4, 2));
    const int height = static_cast<std::int16_t>(Le(file, size - 2, 2));
    CheckRead(file, width, height, mirelo::ReadMonoPixelsBytes(file, width, height, img), img);
  }
  return 0;
}
