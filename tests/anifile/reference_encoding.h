#pragma once

// Pictures for the encoder tests; the pixel-by-pixel reference encodings they are checked against are in
// support/ani_bytes.h.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "bmp/mono_bitmap.h"
#include "project/animation_project.h"
#include "support/ani_bytes.h"

namespace mirelo::testing_support {

enum class Padding { Zero, Ones };

// A width x height image whose pixel (x, y) is dark when `dark(x, y)` says so; the bits and bytes after
// the last column of each row are 0 or 1 as `padding` asks.
inline MonoImage MakeImage(int width, int height, const std::function<bool(int, int)>& dark,
                           Padding padding = Padding::Zero) {
  MonoImage img;
  img.Width = width;
  img.Height = height;
  img.Stride = MonoStride(width);
  img.Rows.assign(static_cast<std::size_t>(height) * img.Stride, padding == Padding::Ones ? 0xFF : 0x00);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t& byte = img.Rows[static_cast<std::size_t>(y) * img.Stride + x / 8];
      const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
      if (dark(x, y)) {
        byte &= static_cast<std::uint8_t>(~bit);
      } else {
        byte |= bit;
      }
    }
  }
  return img;
}

// A fixed scatter of dark pixels that differs from row to row and column to column.
inline bool Speckled(int x, int y) {
  const unsigned h = static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u;
  return ((h >> 13) & 1u) != 0;
}

// Settings with a distinct value in every byte, so that a block head written out of order shows.
inline PictureSettings DistinctSettings() {
  PictureSettings s;
  s.SetStartX(-37);
  s.SetStartY(12);
  s.SetEndX(250);
  s.SetEndY(-250);
  s.MoveX = 3;
  s.MoveY = 32;
  s.MoveClear = 1;
  s.SetDelay(0x1234);
  s.DispClear = 1;
  return s;
}

}  // namespace mirelo::testing_support
