#pragma once

// The two picture encodings of an animation file. Each appends one whole picture block: the slot's
// 16 settings bytes, the width byte, the height byte, then the picture data.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bmp/mono_bitmap.h"
#include "project/animation_project.h"

namespace mirelo {

inline constexpr std::size_t kBlockHeadSize = 18;

// Data bytes that follow the block head.
constexpr std::size_t VerticalDataSize(int width, int height) {  // ceil(H / 8) * W
  if (width <= 0 || height <= 0) return 0;
  return static_cast<std::size_t>((height + 7) / 8) * static_cast<std::size_t>(width);
}
constexpr std::size_t HorizontalDataSize(int width, int height) {  // H * ceil(W / 8)
  if (width <= 0 || height <= 0) return 0;
  return static_cast<std::size_t>(height) * static_cast<std::size_t>((width + 7) / 8);
}
constexpr std::size_t DataSize(Orientation o, int width, int height) {
  return o == Orientation::Horizontal ? HorizontalDataSize(width, height) : VerticalDataSize(width, height);
}

// Pages of 8 rows from the top, each W column bytes; bit 0 is the page's upper row; a set bit is a
// pixel whose bitmap bit is 0. `image` is normally `size`; a pixel it does not hold is written blank, so
// the block always has the length that `size` promises.
void WriteVerticalPic(const PictureSettings& settings, PicSizeBytes size, const MonoImage& image,
                      std::vector<std::uint8_t>& out);

// Rows from the top, ceil(W / 8) bytes each, leftmost pixel in the top bit, every bit inverted
// (the row padding bits of the last byte included).
void WriteHorizontalPic(const PictureSettings& settings, PicSizeBytes size, const MonoImage& image,
                        std::vector<std::uint8_t>& out);

}  // namespace mirelo
