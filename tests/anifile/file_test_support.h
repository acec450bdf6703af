#pragma once

// Files for the tests of the whole-file builder: a plain 1-bit BMP writer and two readers (BMP and raw PBM)
// that work straight from the file layouts, independent of the library's reader.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bmp/mono_bitmap.h"
#include "support/files.h"
#include "support/mono_bmp.h"

namespace mirelo::testing_support {

inline void PutLe(Bytes& b, std::size_t at, std::uint32_t v, int size) {
  for (int i = 0; i < size; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline std::uint32_t GetLe(const Bytes& b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
         std::uint32_t{b[at + 3]} << 24;
}

// The usual 1-bit BMP: 54 bytes of headers, black then white in the palette, rows bottom-up from byte 62.
inline Bytes MonoBmpBytes(const MonoImage& img) { return mirelo::fixtures::MonoBmp(img); }

// A 1-bit, uncompressed, bottom-up BMP read from its own pixel offset, top row first.
inline MonoImage ReadBmpRows(const fs::path& path) {
  const Bytes b = ReadAll(path);
  MonoImage img;
  if (b.size() < 54) {
    ADD_FAILURE() << path << " is not a BMP";
    return img;
  }
  img.Width = static_cast<int>(GetLe(b, 18));
  img.Height = static_cast<int>(GetLe(b, 22));
  img.Stride = MonoStride(img.Width);
  const std::size_t offset = GetLe(b, 10);
  for (int y = 0; y < img.Height; ++y) {
    const std::size_t at = offset + static_cast<std::size_t>(img.Height - 1 - y) * img.Stride;
    for (int i = 0; i < img.Stride; ++i) img.Rows.push_back(at + i < b.size() ? b[at + i] : 0xFF);
  }
  return img;
}

// A raw (P4) PBM as written here: "P4\n<w> <h>\n" and rows of ceil(w / 8) bytes, 1 = black.
struct Pbm {
  int Width = 0;
  int Height = 0;
  Bytes Rows;
  bool Black(int x, int y) const { return (Rows[y * ((Width + 7) / 8) + x / 8] & (0x80 >> (x % 8))) != 0; }
};

inline Pbm ReadRawPbm(const fs::path& path) {
  const Bytes b = ReadAll(path);
  std::istringstream head(std::string(b.begin(), b.end()));
  std::string magic;
  Pbm pbm;
  head >> magic >> pbm.Width >> pbm.Height;
  EXPECT_EQ(magic, "P4") << path;
  const std::size_t start = static_cast<std::size_t>(head.tellg()) + 1;  // one whitespace byte ends the head
  pbm.Rows.assign(b.begin() + static_cast<std::ptrdiff_t>(start), b.end());
  EXPECT_EQ(pbm.Rows.size(), static_cast<std::size_t>((pbm.Width + 7) / 8 * pbm.Height)) << path;
  return pbm;
}

}  // namespace mirelo::testing_support
