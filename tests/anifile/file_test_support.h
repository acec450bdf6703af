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
#include "support/pbm.h"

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

// A 1-bit, uncompressed, bottom-up BMP with a 40-byte header read from its own pixel offset, top row first,
// bit 0 the darker palette colour.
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
  // Two palette entries after a 40-byte header: when the first is the lighter, bit 1 is the dark pixel.
  const auto grey = [&](std::size_t at) { return 114 * b[at] + 587 * b[at + 1] + 299 * b[at + 2]; };
  // The row padding bits beyond the width are no colour and are kept as stored.
  const bool invert = offset >= 62 && grey(54) > grey(58);
  for (int y = 0; y < img.Height; ++y) {
    const std::size_t at = offset + static_cast<std::size_t>(img.Height - 1 - y) * img.Stride;
    for (int i = 0; i < img.Stride; ++i) {
      std::uint8_t byte = at + i < b.size() ? b[at + i] : 0xFF;
      for (int bit = 0; invert && bit < 8 && at + i < b.size(); ++bit) {
        if (i * 8 + bit < img.Width) byte ^= static_cast<std::uint8_t>(0x80 >> bit);
      }
      img.Rows.push_back(byte);
    }
  }
  return img;
}

}  // namespace mirelo::testing_support
