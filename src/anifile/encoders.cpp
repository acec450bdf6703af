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

// Sixteen bytes as two 64-bit lanes. GCC and Clang keep it in one SSE2 or NEON register and fall back to
// plain 64-bit operations elsewhere; every operation below works lane by lane.
using Lanes = std::uint64_t __attribute__((vector_size(16)));
constexpr std::size_t kLaneBytes = sizeof(Lanes);

// Only big-endian machines need it.
[[maybe_unused]] std::uint64_t ByteSwap(std::uint64_t v) {
  v = ((v & 0x00FF00FF00FF00FFULL) << 8) | ((v >> 8) & 0x00FF00FF00FF00FFULL);
  v = ((v & 0x0000FFFF0000FFFFULL) << 16) | ((v >> 16) & 0x0000FFFF0000FFFFULL);
  return (v << 32) | (v >> 32);
}

// Byte k of a lane is the byte at offset k of its eight in memory, on any machine.
void FixByteOrder(Lanes& v) {
  if constexpr (std::endian::native != std::endian::little) {
    v[0] = ByteSwap(v[0]);
    v[1] = ByteSwap(v[1]);
  }
}

// Sixteen bytes of a row, inverted so that a set bit is a dark pixel. Bytes past `available` are blank.
Lanes LoadInvertedRow(const std::uint8_t* row, std::size_t available) {
  Lanes v;
  // The whole load on its own: assembling it from a short copy would stall the use that follows.
  if (available >= kLaneBytes) {
    std::memcpy(&v, row, kLaneBytes);
  } else {
    std::array<std::uint8_t, kLaneBytes> bytes;
    bytes.fill(0xFF);
    std::memcpy(bytes.data(), row, available);
    std::memcpy(&v, bytes.data(), kLaneBytes);
  }
  FixByteOrder(v);
  return ~v;
}

// Transposes the bits of 8 x 8 blocks, one block per byte: word a is row a of every block, and bit b of
// a byte is element (a, b) of its block. Afterwards that element is bit a of the same byte in word b.
// Delta swaps of 4 x 4 squares, then 2 x 2, then single bits; the masks keep each shift inside its byte.
void TransposeBitsInBytes(std::array<Lanes, 8>& w) {
  for (int a = 0; a < 4; ++a) {
    const Lanes t = ((w[a] >> 4) ^ w[a + 4]) & 0x0F0F0F0F0F0F0F0FULL;
    w[a + 4] ^= t;
    w[a] ^= t << 4;
  }
  for (int a : {0, 1, 4, 5}) {
    const Lanes t = ((w[a] >> 2) ^ w[a + 2]) & 0x3333333333333333ULL;
    w[a + 2] ^= t;
    w[a] ^= t << 2;
  }
  for (int a = 0; a < 8; a += 2) {
    const Lanes t = ((w[a] >> 1) ^ w[a + 1]) & 0x5555555555555555ULL;
    w[a + 1] ^= t;
    w[a] ^= t << 1;
  }
}

// Transposes 8 x 8 bytes in each lane: afterwards byte i of word k is what byte k of word i was. Swaps
// neighbouring bytes, then byte pairs, then halves.
void TransposeBytes(std::array<Lanes, 8>& w) {
  for (int i = 0; i < 8; i += 2) {
    const Lanes t = ((w[i] >> 8) ^ w[i + 1]) & 0x00FF00FF00FF00FFULL;
    w[i + 1] ^= t;
    w[i] ^= t << 8;
  }
  for (int i : {0, 1, 4, 5}) {
    const Lanes t = ((w[i] >> 16) ^ w[i + 2]) & 0x0000FFFF0000FFFFULL;
    w[i + 2] ^= t;
    w[i] ^= t << 16;
  }
  for (int i = 0; i < 4; ++i) {
    const Lanes t = ((w[i] >> 32) ^ w[i + 4]) & 0x00000000FFFFFFFFULL;
    w[i + 4] ^= t;
    w[i] ^= t << 32;
  }
}

// The 8 column bytes of one byte column, column 0 first; fewer when the picture ends inside it.
void StoreColumns(std::uint64_t columns, std::uint8_t* dst, std::size_t count) {
  if constexpr (std::endian::native != std::endian::little) columns = ByteSwap(columns);
  if (count == 8) {
    std::memcpy(dst, &columns, 8);
  } else {
    std::memcpy(dst, &columns, count);
  }
}

// One page of up to 8 rows (`rows` past `rowsInPage` unused) into W column bytes at `dst`, sixteen byte
// columns (128 pixel columns) at a time. Word i holds row i's bytes; rows below the picture stay 0, no
// dark pixel. A pixel's bit b in its byte is column 7 - b, so after the bit transpose byte k of word 7 - c
// is pixel column c of byte column k, with row i in bit i. A byte transpose of the words in reverse order
// then gathers each byte column's 8 column bytes into one lane of one word.
void EncodePage(const std::array<const std::uint8_t*, 8>& rows, int rowsInPage, int width, std::size_t stride,
                std::uint8_t* dst) {
  const std::size_t byteColumns = BytesPerRow(width);
  for (std::size_t j = 0; j < byteColumns; j += kLaneBytes) {
    std::array<Lanes, 8> w;
    for (int i = 0; i < 8; ++i) w[i] = i < rowsInPage ? LoadInvertedRow(rows[i] + j, stride - j) : Lanes{};
    TransposeBitsInBytes(w);
    std::reverse(w.begin(), w.end());
    TransposeBytes(w);
    for (std::size_t lane = 0; lane < 2; ++lane) {
      for (std::size_t k = 0; k < 8; ++k) {
        const std::size_t x = 8 * (j + 8 * lane + k);
        if (x >= static_cast<std::size_t>(width)) break;
        StoreColumns(w[k][lane], dst + x, std::min<std::size_t>(8, static_cast<std::size_t>(width) - x));
      }
    }
  }
}

// Reads a run of bytes with every bit inverted, so that a vector can append them in one pass without
// first clearing the space they go to (a resize would, and that costs a fifth of the encoding). Its
// reference is a value, as for an input iterator; the forward category only lets the vector size the
// insert once.
class InvertingReader {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = std::uint8_t;
  using difference_type = std::ptrdiff_t;
  using pointer = const std::uint8_t*;
  using reference = std::uint8_t;

  explicit InvertingReader(const std::uint8_t* p) : p_(p) {}
  std::uint8_t operator*() const { return static_cast<std::uint8_t>(~*p_); }
  InvertingReader& operator++() {
    ++p_;
    return *this;
  }
  friend bool operator==(InvertingReader a, InvertingReader b) = default;

 private:
  const std::uint8_t* p_;
};

void AppendInverted(const std::uint8_t* src, std::size_t count, std::vector<std::uint8_t>& out) {
  out.insert(out.end(), InvertingReader(src), InvertingReader(src + count));
}

}  // namespace

void WriteVerticalPic(const PictureSettings& settings, PicSizeBytes size, const MonoImage& image,
                      std::vector<std::uint8_t>& out) {
  const int width = size.Width;
  const int height = size.Height;
  std::uint8_t* dst = AppendHead(settings, size, VerticalDataSize(width, height), out);
  if (width == 0 || height == 0) return;

  MonoImage spare;
  const MonoImage& img = ShapedTo(image, width, height, spare);

  for (int top = 0; top < height; top += 8) {
    const int rowsInPage = std::min(8, height - top);
    std::array<const std::uint8_t*, 8> rows{};
    for (int i = 0; i < rowsInPage; ++i) rows[i] = img.Row(top + i);
    EncodePage(rows, rowsInPage, width, static_cast<std::size_t>(img.Stride), dst);
    dst += width;
  }
}

void WriteHorizontalPic(const PictureSettings& settings, PicSizeBytes size, const MonoImage& image,
                        std::vector<std::uint8_t>& out) {
  const int width = size.Width;
  const int height = size.Height;
  AppendHead(settings, size, 0, out);
  if (width == 0 || height == 0) return;

  MonoImage spare;
  const MonoImage& img = ShapedTo(image, width, height, spare);
  const std::size_t rowBytes = BytesPerRow(width);

  // A row goes out as stored, inverted: the padding bits of its last byte travel with the pixels. When
  // rows have no padding bytes the whole picture is one run.
  if (static_cast<std::size_t>(img.Stride) == rowBytes) {
    AppendInverted(img.Rows.data(), rowBytes * static_cast<std::size_t>(height), out);
    return;
  }
  for (int y = 0; y < height; ++y) AppendInverted(img.Row(y), rowBytes, out);
}

}  // namespace mirelo
