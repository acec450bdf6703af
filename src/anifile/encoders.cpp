#include "anifile/encoders.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace mirelo {

namespace {

std::size_t BytesPerRow(int width) { return static_cast<std::size_t>((width + 7) / 8); }

// The encoders walk the rows with plain pointer arithmetic, so an image that does not hold the promised
// width x height (or a stride too short for it) is first brought to that shape. A pixel the image does
// not hold (outside its width or height, or past the end of its bytes) is blank: bit 1.
bool HoldsSize(const MonoImage& image, int width, int height) {
  return image.Width == width && image.Height == height && image.Stride >= static_cast<int>(BytesPerRow(width)) &&
         image.Rows.size() >= static_cast<std::size_t>(height) * static_cast<std::size_t>(image.Stride);
}

const MonoImage& ShapedTo(const MonoImage& image, int width, int height, MonoImage& spare) {
  if (HoldsSize(image, width, height)) return image;
  spare.Width = width;
  spare.Height = height;
  spare.Stride = MonoStride(width);
  spare.Rows.assign(static_cast<std::size_t>(height) * static_cast<std::size_t>(spare.Stride), 0xFF);
  if (image.Stride <= 0 || image.Width <= 0) return spare;
  const std::size_t stride = static_cast<std::size_t>(image.Stride);
  const std::size_t columns = std::min(static_cast<std::size_t>(image.Width), 8 * stride);
  const std::size_t rowBytes = std::min(static_cast<std::size_t>(spare.Stride), (columns + 7) / 8);
  const int rows = std::min(height, image.Height);
  for (int y = 0; y < rows; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * stride;
    if (at >= image.Rows.size()) break;
    const std::size_t bytes = std::min(rowBytes, image.Rows.size() - at);
    std::uint8_t* dst = spare.Rows.data() + static_cast<std::size_t>(y) * spare.Stride;
    std::memcpy(dst, image.Rows.data() + at, bytes);
    if (bytes * 8 > columns) dst[bytes - 1] |= static_cast<std::uint8_t>(0xFF >> (columns % 8));
  }
  return spare;
}

std::uint8_t* AppendHead(const PictureSettings& settings, PicSizeBytes size, std::size_t dataSize,
                         std::vector<std::uint8_t>& out) {
  const std::size_t at = out.size();
  out.resize(at + kBlockHeadSize + dataSize);
  const std::array<std::uint8_t, 16> bytes = settings.Bytes();
  std::memcpy(out.data() + at, bytes.data(), bytes.size());
  out[at + 16] = size.Width;
  out[at + 17] = size.Height;
  return out.data() + at + kBlockHeadSize;
}

// std::byteswap is C++23; compilers turn this into one instruction.
constexpr std::uint64_t ByteSwap(std::uint64_t v) {
  v = ((v & 0x00FF00FF00FF00FFULL) << 8) | ((v >> 8) & 0x00FF00FF00FF00FFULL);
  v = ((v & 0x0000FFFF0000FFFFULL) << 16) | ((v >> 16) & 0x0000FFFF0000FFFFULL);
  return (v << 32) | (v >> 32);
}

// Transposes an 8 x 8 bit block. Byte i of `rows` (little-endian) is row i, its top bit column 0. Byte c
// of the result (little-endian) is column c, with row i in bit i.
std::uint64_t TransposeRowsToColumns(std::uint64_t rows) {
  // With row i in byte i, the classic delta swaps below (which take byte 7 as row 0 and the top bit as
  // column 0) leave column c in byte 7 - c with row i in bit i; a byte swap puts column c in byte c.
  std::uint64_t t = (rows ^ (rows >> 7)) & 0x00AA00AA00AA00AAULL;
  rows ^= t ^ (t << 7);
  t = (rows ^ (rows >> 14)) & 0x0000CCCC0000CCCCULL;
  rows ^= t ^ (t << 14);
  t = (rows ^ (rows >> 28)) & 0x00000000F0F0F0F0ULL;
  rows ^= t ^ (t << 28);
  return ByteSwap(rows);
}

// Column bytes of one 8 x 8 block, column 0 first; only `count` of them when the picture ends inside it.
void StoreColumns(std::uint64_t columns, std::uint8_t* dst, std::size_t count) {
  if constexpr (std::endian::native != std::endian::little) columns = ByteSwap(columns);
  if (count == 8) {
    std::memcpy(dst, &columns, 8);
  } else {
    std::memcpy(dst, &columns, count);
  }
}

// The page's rows of byte column j, inverted so that a set bit is a dark pixel; rows past `count` are 0.
template <int Count>
std::uint64_t GatherRows(const std::array<const std::uint8_t*, 8>& rows, int count, int j) {
  const int n = Count > 0 ? Count : count;
  std::uint64_t block = 0;
  for (int i = 0; i < n; ++i) block |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(~rows[i][j])) << (8 * i);
  return block;
}

void EncodePage(const std::array<const std::uint8_t*, 8>& rows, int rowsInPage, int width, std::uint8_t* dst) {
  const int byteColumns = static_cast<int>(BytesPerRow(width));
  for (int j = 0; j < byteColumns; ++j) {
    const std::uint64_t block = rowsInPage == 8 ? GatherRows<8>(rows, 8, j) : GatherRows<0>(rows, rowsInPage, j);
    StoreColumns(TransposeRowsToColumns(block), dst + 8 * j, static_cast<std::size_t>(std::min(8, width - 8 * j)));
  }
}

}  // namespace

std::size_t VerticalDataSize(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  return static_cast<std::size_t>((height + 7) / 8) * static_cast<std::size_t>(width);
}

std::size_t HorizontalDataSize(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  return static_cast<std::size_t>(height) * BytesPerRow(width);
}

void WriteVerticalPic(const PictureSettings& settings, PicSizeBytes size, const MonoImage& image,
                      std::vector<std::uint8_t>& out) {
  const int width = size.Width;
  const int height = size.Height;
  std::uint8_t* dst = AppendHead(settings, size, VerticalDataSize(width, height), out);
  if (width == 0 || height == 0) return;

  MonoImage spare;
  const MonoImage& img = ShapedTo(image, width, height, spare);

  // Each page is built and stored in one pass: for every 8 columns, the page's rows are gathered and
  // transposed into 8 column bytes. Rows below the picture in the last page stay 0.
  for (int top = 0; top < height; top += 8) {
    const int rowsInPage = std::min(8, height - top);
    std::array<const std::uint8_t*, 8> rows{};
    for (int i = 0; i < rowsInPage; ++i) rows[i] = img.Row(top + i);
    EncodePage(rows, rowsInPage, width, dst);
    dst += width;
  }
}

void WriteHorizontalPic(const PictureSettings& settings, PicSizeBytes size, const MonoImage& image,
                        std::vector<std::uint8_t>& out) {
  const int width = size.Width;
  const int height = size.Height;
  std::uint8_t* dst = AppendHead(settings, size, HorizontalDataSize(width, height), out);
  if (width == 0 || height == 0) return;

  MonoImage spare;
  const MonoImage& img = ShapedTo(image, width, height, spare);
  const std::size_t rowBytes = BytesPerRow(width);

  // A row goes out as stored, inverted: the padding bits of its last byte travel with the pixels.
  if (static_cast<std::size_t>(img.Stride) == rowBytes) {
    const std::uint8_t* src = img.Rows.data();
    const std::size_t total = rowBytes * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < total; ++i) dst[i] = static_cast<std::uint8_t>(~src[i]);
    return;
  }
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = img.Row(y);
    for (std::size_t i = 0; i < rowBytes; ++i) dst[i] = static_cast<std::uint8_t>(~src[i]);
    dst += rowBytes;
  }
}

}  // namespace mirelo
