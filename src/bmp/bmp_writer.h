#pragma once

// The one writer of 1-bit BMP files: the standard layout every picture the program writes takes.

#include <cstdint>
#include <vector>

#include "bmp/mono_bitmap.h"

namespace mirelo {

// Where the pixels of a standard file begin: 14 + 40 header bytes and a two-entry palette.
inline constexpr std::uint32_t kStandardPixelOffset = 62;

// A bitmap in the layout the load command admits: 14 + 40 header bytes, a black entry 0 and a white entry
// 1, pixels from byte 62, bottom row first, rows padded to 4 bytes. Each row's bytes are copied as the image
// holds them, padding bits included.
std::vector<std::uint8_t> StandardBmpBytes(const MonoImage& image);

}  // namespace mirelo
