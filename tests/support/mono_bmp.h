#pragma once

// One writer of 1-bit BMP files for the tests and benchmarks: the usual layout by default (two headers,
// a two-entry palette, rows bottom-up from byte 62), with the variations real files show.

#include <cstdint>
#include <functional>
#include <vector>

#include "bmp/mono_bitmap.h"

namespace mirelo::fixtures {

struct MonoBmpLayout {
  bool TopDown = false;            // rows stored top row first (negative height)
  std::uint16_t BitsPerPixel = 1;  // anything else makes a file the loader refuses
  std::uint32_t PixelOffset = 62;  // bytes between the palette and the pixels are zero
  std::uint32_t Compression = 0;
  bool WhiteFirst = false;      // palette entry 0 white instead of black
  std::uint8_t Padding = 0x00;  // the bits of each row beyond the width, as a repeating byte
};

inline void PutLe(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v, int size) {
  for (int i = 0; i < size; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// `bitZero(x, y)` is true where the bitmap bit is 0, the pixel the device shows dark; (0, 0) is the
// picture's top-left pixel.
inline std::vector<std::uint8_t> MonoBmp(int width, int height, const std::function<bool(int, int)>& bitZero,
                                         const MonoBmpLayout& layout = {}) {
  const int stride = MonoStride(width);
  const std::size_t dataSize = static_cast<std::size_t>(stride) * height;
  std::vector<std::uint8_t> b(layout.PixelOffset + dataSize, 0);
  b[0] = 'B';
  b[1] = 'M';
  PutLe(b, 2, static_cast<std::uint32_t>(b.size()), 4);
  PutLe(b, 10, layout.PixelOffset, 4);
  PutLe(b, 14, 40, 4);
  PutLe(b, 18, static_cast<std::uint32_t>(width), 4);
  PutLe(b, 22, static_cast<std::uint32_t>(layout.TopDown ? -height : height), 4);
  PutLe(b, 26, 1, 2);
  PutLe(b, 28, layout.BitsPerPixel, 2);
  PutLe(b, 30, layout.Compression, 4);
  PutLe(b, 34, static_cast<std::uint32_t>(dataSize), 4);
  if (layout.PixelOffset >= 62) {
    PutLe(b, layout.WhiteFirst ? 54 : 58, 0x00FFFFFF, 4);
  }
  for (int y = 0; y < height; ++y) {
    const int stored = layout.TopDown ? y : height - 1 - y;
    std::uint8_t* row = b.data() + layout.PixelOffset + static_cast<std::size_t>(stored) * stride;
    for (int x = 0; x < stride * 8; ++x) {
      const bool one = x < width ? !bitZero(x, y) : ((layout.Padding >> (7 - x % 8)) & 1) != 0;
      if (one) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return b;
}

// The rows of a picture held in memory, in the usual layout.
inline std::vector<std::uint8_t> MonoBmp(const MonoImage& image) {
  std::vector<std::uint8_t> b = MonoBmp(image.Width, image.Height, [](int, int) { return false; });
  for (int y = 0; y < image.Height; ++y) {
    std::copy(image.Row(y), image.Row(y) + image.Stride,
              b.begin() + 62 + static_cast<std::ptrdiff_t>(image.Height - 1 - y) * image.Stride);
  }
  return b;
}

}  // namespace mirelo::fixtures
