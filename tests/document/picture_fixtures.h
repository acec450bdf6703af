#pragma once

// Pictures made at test time by the format libraries themselves, row by row, so that a large or hostile
// file costs little memory to make and nothing in the repository: PNG through libpng (or zlib, for a
// bomb), JPEG through libjpeg, GIF through giflib; BMP, which has no library, byte by byte.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mirelo::fixtures {

using Bytes = std::vector<std::uint8_t>;
// The colour of pixel (x, y) as R, G, B, A.
using Rgba = std::function<std::array<std::uint8_t, 4>(int x, int y)>;

// An 8-bit PNG of `channels` 4 (RGBA), 3 (RGB) or 1 (grey, from the red channel), optionally interlaced;
// `level` is the zlib level (1 is quick for large pictures).
Bytes WritePng(int width, int height, const Rgba& pixel, bool interlaced = false, int level = 6, int channels = 4);
// A 1-bit grey PNG of width x height, all white: a few hundred kilobytes that promise any size.
Bytes PngBomb(std::uint32_t width, std::uint32_t height);

// A baseline RGB JPEG. With `orientation` 1 .. 8 it carries an Exif orientation tag (6: turn 90° clockwise
// to show it upright).
Bytes WriteJpeg(int width, int height, const Rgba& pixel, int quality = 75, int orientation = 0);

// An animated GIF on a canvas of screenWidth x screenHeight with one frame of frameWidth x frameHeight per
// delay (hundredths of a second, as the file stores them), in two colours.
Bytes WriteGif(int screenWidth, int screenHeight, int frameWidth, int frameHeight, const std::vector<int>& delaysCs);

// A Windows BMP header (and nothing more) that promises a 24-bit picture of width x height.
Bytes BmpHeaderOnly(int width, int height);

// A whole Windows BMP of `bits` 1, 4, 8 (grey palettes), 16 (5-5-5), 24 or 32 per pixel, its levels from
// the red channel of `pixel` (colours for 16 bits and more); `runLength` (4 or 8 bits) compresses the rows
// in runs of one colour.
Bytes WriteBmp(int width, int height, int bits, const Rgba& pixel, bool runLength = false);

// An 8-bit grey PNG of width x height, optionally interlaced, whose compressed stream goes on after its
// last row for `extraMegabytes` MiB of inflated zeros (a few kilobytes each on disk).
Bytes PngWithDataPastRows(int width, int height, bool interlaced, int extraMegabytes);

}  // namespace mirelo::fixtures
