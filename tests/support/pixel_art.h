#pragma once

// Pictures drawn as text for the tests, one string a row: '#' a dark pixel, '.' a light one. A failed
// comparison of two Art values prints both pictures row by row.

#include <string>
#include <string_view>
#include <vector>

#include "bmp/mono_bitmap.h"

namespace mirelo::testing_support {

using Art = std::vector<std::string>;

// The picture of the rows (all as long as the first), padding bits set; the bits are put here directly,
// not through the code under test.
inline MonoImage FromArt(const Art& rows) {
  MonoImage image;
  image.Height = static_cast<int>(rows.size());
  image.Width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
  image.Stride = MonoStride(image.Width);
  image.Rows.assign(static_cast<std::size_t>(image.Stride) * rows.size(), 0xFF);
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      if (rows[y][x] == '#') image.Rows[y * image.Stride + x / 8] &= static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    }
  }
  return image;
}

inline Art ToArt(const MonoImage& image) {
  Art rows(static_cast<std::size_t>(image.Height), std::string(static_cast<std::size_t>(image.Width), '.'));
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      if (image.IsDark(x, y)) rows[y][x] = '#';
    }
  }
  return rows;
}

// A light picture of width x height as text.
inline Art BlankArt(int width, int height) {
  return Art(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
}

}  // namespace mirelo::testing_support
