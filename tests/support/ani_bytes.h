#pragma once

// The expected bytes of an animation file, built field by field from the format's tables: the 80-byte
// header, and picture blocks encoded pixel by pixel from a picture's definition. Slow on purpose, and
// sharing none of the encoders' tricks.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "bmp/mono_bitmap.h"
#include "project/animation_project.h"

namespace mirelo::testing_support {

using ByteList = std::vector<std::uint8_t>;
// Pixel (x, y) of a picture, counted from its top-left; true is a dark pixel on the device.
using DarkFn = std::function<bool(int x, int y)>;

// "ANI\0", the code, the name bytes zero-filled to 32, "ZEM LTD.\0", 17 zeros, count, loops, 14 zeros.
inline ByteList ExpectedHeader(std::uint16_t aniVer, std::string_view nameBytes, int picCount, int times) {
  ByteList h(80, 0);
  h[0] = 'A';
  h[1] = 'N';
  h[2] = 'I';
  h[4] = static_cast<std::uint8_t>(aniVer & 0xFF);
  h[5] = static_cast<std::uint8_t>(aniVer >> 8);
  for (std::size_t i = 0; i < nameBytes.size() && i < 32; ++i) h[6 + i] = static_cast<std::uint8_t>(nameBytes[i]);
  const std::string_view company = "ZEM LTD.";
  for (std::size_t i = 0; i < company.size(); ++i) h[38 + i] = static_cast<std::uint8_t>(company[i]);
  h[64] = static_cast<std::uint8_t>(picCount);
  h[65] = static_cast<std::uint8_t>(times);
  return h;
}

inline ByteList BlockHead(const PictureSettings& settings, int width, int height) {
  const std::array<std::uint8_t, 16> s = settings.Bytes();
  ByteList head(s.begin(), s.end());
  head.push_back(static_cast<std::uint8_t>(width));
  head.push_back(static_cast<std::uint8_t>(height));
  return head;
}

// Pages of 8 rows from the top; in column byte x of page p, bit i is row 8p + i, set when that pixel is dark.
inline ByteList ReferenceVertical(const PictureSettings& settings, int width, int height, const DarkFn& dark) {
  ByteList out = BlockHead(settings, width, height);
  if (width == 0) return out;
  for (int page = 0; page * 8 < height; ++page) {
    for (int x = 0; x < width; ++x) {
      int byte = 0;
      for (int i = 0; i < 8; ++i) {
        const int y = page * 8 + i;
        if (y < height && dark(x, y)) byte |= 1 << i;
      }
      out.push_back(static_cast<std::uint8_t>(byte));
    }
  }
  return out;
}

// Rows from the top, ceil(W / 8) bytes each, leftmost pixel in the top bit, a set bit dark. `dark` is asked
// for the columns of the last byte beyond the width too: the bitmap's row padding bits travel, inverted.
inline ByteList ReferenceHorizontal(const PictureSettings& settings, int width, int height, const DarkFn& dark) {
  ByteList out = BlockHead(settings, width, height);
  const int rowBytes = (width + 7) / 8;
  for (int y = 0; y < height; ++y) {
    for (int j = 0; j < rowBytes; ++j) {
      int byte = 0;
      for (int b = 0; b < 8; ++b) {
        if (dark(j * 8 + b, y)) byte |= 0x80 >> b;
      }
      out.push_back(static_cast<std::uint8_t>(byte));
    }
  }
  return out;
}

// The same from a picture's rows: a pixel is dark where its bit is 0, padding bits included.
inline ByteList ReferenceVertical(const PictureSettings& settings, const MonoImage& img) {
  return ReferenceVertical(settings, img.Width, img.Height, [&](int x, int y) { return img.IsDark(x, y); });
}
inline ByteList ReferenceHorizontal(const PictureSettings& settings, const MonoImage& img) {
  return ReferenceHorizontal(settings, img.Width, img.Height, [&](int x, int y) { return img.IsDark(x, y); });
}

}  // namespace mirelo::testing_support
