#pragma once

// Builds small BMP files field by field, so that each test states only the header field it is about.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bmp/mono_bitmap.h"
#include "support/files.h"

namespace mirelo {

// Found by argument-dependent lookup, so that EXPECT_EQ compares and prints whole results.
inline bool operator==(const BitmapCheckResult& a, const BitmapCheckResult& b) {
  return a.Check == b.Check && a.Width == b.Width && a.Height == b.Height;
}

inline const char* Name(BitmapCheck c) {
  switch (c) {
    case BitmapCheck::Accepted:
      return "Accepted";
    case BitmapCheck::Unreadable:
      return "Unreadable";
    case BitmapCheck::NotBmp:
      return "NotBmp";
    case BitmapCheck::NotMonochrome:
      return "NotMonochrome";
    case BitmapCheck::TooWide:
      return "TooWide";
    case BitmapCheck::TooTall:
      return "TooTall";
    case BitmapCheck::InvalidSize:
      return "InvalidSize";
    case BitmapCheck::Compressed:
      return "Compressed";
    case BitmapCheck::Truncated:
      return "Truncated";
  }
  return "?";
}

inline void PrintTo(BitmapCheck c, std::ostream* os) { *os << Name(c); }

inline void PrintTo(const BitmapCheckResult& r, std::ostream* os) {
  *os << Name(r.Check) << " " << int{r.Width} << "x" << int{r.Height};
}

inline void PrintTo(PixelRead r, std::ostream* os) {
  *os << (r == PixelRead::Ok ? "Ok" : r == PixelRead::CannotOpen ? "CannotOpen" : "NotMonoBitmap");
}

}  // namespace mirelo

namespace mirelo::testing_support {

using ByteVector = Bytes;

inline void Put16(ByteVector& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void Put32(ByteVector& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

struct BmpFields {
  std::int32_t Width = 8;
  std::int32_t Height = 8;  // negative: rows stored top row first
  std::uint16_t BitsPerPixel = 1;
  std::uint32_t Compression = 0;
  std::uint32_t PixelOffset = 62;  // where the pixels are put; at least 54
  std::string Signature = "BM";
  ByteVector Pixels = {};                         // stored rows in file order; empty: a pattern of |Height| rows
  std::optional<std::uint32_t> OffsetField = {};  // written at byte 10 instead of PixelOffset
  std::optional<std::size_t> Length = {};         // the file cut (or zero-filled) to this many bytes
  // The two palette entries (blue, green, red, 0 each) instead of black then white; as much as fits.
  std::optional<std::array<std::uint8_t, 8>> Palette = {};
  std::uint32_t ColoursUsed = 0;  // byte 46: 0 for all two entries
};

// Bytes of one stored row for any bit depth, as BMP pads rows to 32 bits.
inline std::size_t StoredStride(std::int32_t width, std::uint16_t bitsPerPixel) {
  return width <= 0 ? 0 : (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

// A pattern that differs from row to row and byte to byte, padding included.
inline ByteVector PatternBytes(std::size_t count) {
  ByteVector b(count);
  for (std::size_t i = 0; i < count; ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return b;
}

// The same with the 12-byte OS/2 1.x header: 16-bit width and height, no compression field, 3-byte palette
// entries (black then white, or white first), pixels right after them at byte 32.
inline ByteVector MakeOs2Bmp(std::uint16_t width, std::uint16_t height, std::uint16_t bitsPerPixel = 1,
                             bool whiteFirst = false) {
  const std::size_t rows = height;
  const ByteVector pixels = PatternBytes(rows * StoredStride(width, bitsPerPixel));
  ByteVector b(32, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(32 + pixels.size()));
  Put32(b, 10, 32);
  Put32(b, 14, 12);
  Put16(b, 18, width);
  Put16(b, 20, height);
  Put16(b, 22, 1);
  Put16(b, 24, bitsPerPixel);
  for (std::size_t i = whiteFirst ? 26 : 29; i < (whiteFirst ? 29u : 32u); ++i) b[i] = 0xFF;
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

inline ByteVector MakeBmp(const BmpFields& f) {
  const auto rows = static_cast<std::size_t>(std::abs(std::int64_t{f.Height}));
  const ByteVector pixels = f.Pixels.empty() ? PatternBytes(rows * StoredStride(f.Width, f.BitsPerPixel)) : f.Pixels;
  ByteVector b(f.PixelOffset, 0);
  b[0] = static_cast<std::uint8_t>(f.Signature[0]);
  b[1] = static_cast<std::uint8_t>(f.Signature[1]);
  Put32(b, 2, static_cast<std::uint32_t>(f.PixelOffset + pixels.size()));
  Put32(b, 10, f.OffsetField.value_or(f.PixelOffset));
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<std::uint32_t>(f.Width));
  Put32(b, 22, static_cast<std::uint32_t>(f.Height));
  Put16(b, 26, 1);
  Put16(b, 28, f.BitsPerPixel);
  Put32(b, 30, f.Compression);
  Put32(b, 34, static_cast<std::uint32_t>(pixels.size()));
  Put32(b, 46, f.ColoursUsed);
  // A black and white palette (or the one asked for) in what room there is before the pixels.
  const std::array<std::uint8_t, 8> palette =
      f.Palette.value_or(std::array<std::uint8_t, 8>{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0});
  for (std::size_t i = 0; i < palette.size() && 54 + i < b.size(); ++i) b[54 + i] = palette[i];
  b.insert(b.end(), pixels.begin(), pixels.end());
  if (f.Length) b.resize(*f.Length, 0);
  return b;
}

// The rows of a 1-bit picture MakeBmp writes, top row first, as a reader must give them back: its stored
// rows (the pattern, or f.Pixels), reversed for a file stored bottom-up.
inline ByteVector ExpectedRows(const BmpFields& f) {
  const auto rows = static_cast<std::size_t>(std::abs(std::int64_t{f.Height}));
  const std::size_t stride = StoredStride(f.Width, 1);
  const ByteVector stored = f.Pixels.empty() ? PatternBytes(rows * stride) : f.Pixels;
  if (f.Height < 0) return stored;
  ByteVector top;
  for (std::size_t k = rows; k-- > 0;) {
    top.insert(top.end(), stored.begin() + static_cast<std::ptrdiff_t>(k * stride),
               stored.begin() + static_cast<std::ptrdiff_t>((k + 1) * stride));
  }
  return top;
}

}  // namespace mirelo::testing_support
