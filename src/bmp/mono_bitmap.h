#pragma once

// The test that admits a picture into a slot, and the one reader of 1-bit pixels that the still
// display, the preview and both encoders share, so that what the user sees is what is saved.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "project/limits.h"

namespace mirelo {

enum class BitmapCheck {
  Accepted,
  Unreadable,     // cannot be opened, not a regular file, or empty: refused silently
  NotBmp,         // no "BM" signature, or shorter than the two headers
  NotMonochrome,  // not 1 bit per pixel
  TooWide,        // width over 255
  TooTall,        // height over 255 (or rows stored top-down with more than 255)
  InvalidSize,    // width 0 or less, or height 0
  Compressed,     // compression other than none: its bytes are not rows of pixels
  Truncated,      // the pixel data is shorter than width and height need
};

// The text the load command shows for a refusal; empty for Accepted and Unreadable.
std::string_view BitmapCheckMessage(BitmapCheck check);

struct BitmapCheckResult {
  BitmapCheck Check = BitmapCheck::Unreadable;
  std::uint8_t Width = 0;   // valid when Accepted
  std::uint8_t Height = 0;  // valid when Accepted (absolute value for top-down files)
};

// Tests the file on disk. Never opens anything but a regular file, so a FIFO or a device cannot block.
BitmapCheckResult CheckMonoBitmap(const std::filesystem::path& path);
// The same tests over the whole of a file held in memory.
BitmapCheckResult CheckMonoBitmapBytes(std::span<const std::uint8_t> bytes);

// A 1-bit picture's rows as the file stores their bytes, top row first whatever the order on disk, with bit
// 0 the darker of the palette's two colours (the bits of a file whose palette puts the lighter colour first
// are read inverted).
struct MonoImage {
  int Width = 0;
  int Height = 0;
  int Stride = 0;                  // ((Width + 31) / 32) * 4, the bytes of one row including padding
  std::vector<std::uint8_t> Rows;  // Height * Stride bytes; bytes missing from the file read as 0xFF

  const std::uint8_t* Row(int y) const { return Rows.data() + static_cast<std::size_t>(y) * Stride; }
  // Bit 0 is a dark pixel, on the mock-up and on the device.
  bool IsDark(int x, int y) const { return (Row(y)[x >> 3] & (0x80 >> (x & 7))) == 0; }
};

inline int MonoStride(int width) { return ((width + 31) / 32) * 4; }

enum class PixelRead {
  Ok,
  CannotOpen,     // missing, not a regular file, or unreadable
  NotMonoBitmap,  // no longer an uncompressed 1-bit BMP
};

// Reads the pixels of width x height (the size recorded at load time) from the file's own pixel-data
// offset, in its stored row order. Rows the file no longer holds read as blank (bit 1). `out` always takes
// that size (held to 0 ... 255) and stays all blank unless the result is Ok.
PixelRead ReadMonoPixels(const std::filesystem::path& path, int width, int height, MonoImage& out);
PixelRead ReadMonoPixelsBytes(std::span<const std::uint8_t> bytes, int width, int height, MonoImage& out);

}  // namespace mirelo
