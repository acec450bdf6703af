#pragma once

// Slow, pixel-by-pixel encodings from MonoImage::IsDark, written straight from the layout of a picture
// block so that the fast encoders are checked against something that shares none of their tricks.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "bmp/mono_bitmap.h"
#include "project/animation_project.h"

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

inline std::vector<std::uint8_t> BlockHead(const PictureSettings& settings, int width, int height) {
  const std::array<std::uint8_t, 16> s = settings.Bytes();
  std::vector<std::uint8_t> head(s.begin(), s.end());
  head.push_back(static_cast<std::uint8_t>(width));
  head.push_back(static_cast<std::uint8_t>(height));
  return head;
}

// Pages of 8 rows from the top; in column byte x of page p, bit i is row 8p + i, set when that pixel is dark.
inline std::vector<std::uint8_t> ReferenceVertical(const PictureSettings& settings, const MonoImage& img) {
  std::vector<std::uint8_t> out = BlockHead(settings, img.Width, img.Height);
  if (img.Width == 0) return out;
  for (int page = 0; page * 8 < img.Height; ++page) {
    for (int x = 0; x < img.Width; ++x) {
      int byte = 0;
      for (int i = 0; i < 8; ++i) {
        const int y = page * 8 + i;
        if (y < img.Height && img.IsDark(x, y)) byte |= 1 << i;
      }
      out.push_back(static_cast<std::uint8_t>(byte));
    }
  }
  return out;
}

// Rows from the top, ceil(W / 8) bytes each, leftmost pixel in the top bit; a bit is set when the bitmap's
// bit is 0, which takes in the padding bits of the last byte too.
inline std::vector<std::uint8_t> ReferenceHorizontal(const PictureSettings& settings, const MonoImage& img) {
  std::vector<std::uint8_t> out = BlockHead(settings, img.Width, img.Height);
  const int rowBytes = (img.Width + 7) / 8;
  for (int y = 0; y < img.Height; ++y) {
    for (int j = 0; j < rowBytes; ++j) {
      int byte = 0;
      for (int b = 0; b < 8; ++b) {
        if (img.IsDark(j * 8 + b, y)) byte |= 0x80 >> b;
      }
      out.push_back(static_cast<std::uint8_t>(byte));
    }
  }
  return out;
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
