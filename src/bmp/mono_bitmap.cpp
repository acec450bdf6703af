#include "bmp/mono_bitmap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "platform/regular_file.h"

namespace mirelo {

namespace {

// The 14-byte file header and the 40-byte information header: all that a test or a read looks at.
constexpr std::size_t kHeadersSize = 54;

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
         std::uint32_t{b[at + 3]} << 24;
}

// The fields of the two headers that matter here, at their offsets in the file.
struct BmpHeader {
  std::uint16_t Signature = 0;     // 0: "BM" is 0x4D42
  std::uint32_t PixelOffset = 0;   // 10
  std::int32_t Width = 0;          // 18
  std::int32_t Height = 0;         // 22, negative when rows are stored top row first
  std::uint16_t BitsPerPixel = 0;  // 28
  std::uint32_t Compression = 0;   // 30

  static BmpHeader Parse(std::span<const std::uint8_t> b) {
    BmpHeader h;
    h.Signature = U16(b, 0);
    h.PixelOffset = U32(b, 10);
    h.Width = static_cast<std::int32_t>(U32(b, 18));
    h.Height = static_cast<std::int32_t>(U32(b, 22));
    h.BitsPerPixel = U16(b, 28);
    h.Compression = U32(b, 30);
    return h;
  }
  bool IsBm() const { return Signature == 0x4D42; }
  bool IsRawMono() const { return IsBm() && BitsPerPixel == 1 && Compression == 0; }
};

// `head` is what could be read of the file's first 54 bytes, `fileSize` the file's whole length.
BitmapCheckResult Check(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
  if (head.empty() || fileSize == 0) return {BitmapCheck::Unreadable};
  if (head.size() < kHeadersSize) return {BitmapCheck::NotBmp};
  const BmpHeader h = BmpHeader::Parse(head);
  if (!h.IsBm()) return {BitmapCheck::NotBmp};
  if (h.BitsPerPixel != 1) return {BitmapCheck::NotMonochrome};
  if (h.Width > kMaxPictureSide) return {BitmapCheck::TooWide};
  if (h.Height > kMaxPictureSide || h.Height < -kMaxPictureSide) return {BitmapCheck::TooTall};
  if (h.Width <= 0 || h.Height == 0) return {BitmapCheck::InvalidSize};
  if (h.Compression != 0) return {BitmapCheck::Compressed};
  const int rows = h.Height < 0 ? -h.Height : h.Height;
  const std::uint64_t end = std::uint64_t{h.PixelOffset} + std::uint64_t(rows) * MonoStride(h.Width);
  if (end > fileSize) return {BitmapCheck::Truncated};
  return {BitmapCheck::Accepted, static_cast<std::uint8_t>(h.Width), static_cast<std::uint8_t>(rows)};
}

// A view of a whole file held in memory with the same reads as RegularFile.
class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t Size() const { return bytes_.size(); }
  std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<std::uint8_t> dst) const {
    if (offset >= bytes_.size()) return 0;
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(dst.size(), bytes_.size() - offset));
    std::memcpy(dst.data(), bytes_.data() + offset, n);
    return n;
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

template <class Source>
std::optional<BitmapCheckResult> CheckSource(const Source& src) {
  std::array<std::uint8_t, kHeadersSize> head{};
  const std::optional<std::size_t> got = src.ReadAt(0, head);
  if (!got) return std::nullopt;
  return Check(std::span(head).first(*got), src.Size());
}

template <class Source>
PixelRead ReadPixels(const Source& src, MonoImage& out) {
  std::array<std::uint8_t, kHeadersSize> head{};
  const std::optional<std::size_t> got = src.ReadAt(0, head);
  if (!got) return PixelRead::CannotOpen;
  if (*got < kHeadersSize) return PixelRead::NotMonoBitmap;
  const BmpHeader h = BmpHeader::Parse(head);
  if (!h.IsRawMono()) return PixelRead::NotMonoBitmap;

  // Stored row k is at PixelOffset + k * stride; the bytes that are there land in `stored`, the rest of it
  // stays blank.
  const std::size_t stride = static_cast<std::size_t>(out.Stride);
  const std::size_t rows = static_cast<std::size_t>(out.Height);
  std::vector<std::uint8_t> stored(rows * stride, 0xFF);
  if (!stored.empty() && h.PixelOffset < src.Size() && !src.ReadAt(h.PixelOffset, stored)) {
    return PixelRead::CannotOpen;
  }
  if (h.Height < 0) {
    out.Rows = std::move(stored);
  } else {
    for (std::size_t k = 0; k < rows; ++k) {
      std::copy_n(stored.begin() + static_cast<std::ptrdiff_t>(k * stride), stride,
                  out.Rows.begin() + static_cast<std::ptrdiff_t>((rows - 1 - k) * stride));
    }
  }
  return PixelRead::Ok;
}

// Sizes come from a slot's two size bytes; anything outside them is held to 0 ... 255 so that a caller's
// mistake cannot ask for a huge buffer.
void PrepareBlank(int width, int height, MonoImage& out) {
  out.Width = std::clamp(width, 0, kMaxPictureSide);
  out.Height = std::clamp(height, 0, kMaxPictureSide);
  out.Stride = MonoStride(out.Width);
  out.Rows.assign(static_cast<std::size_t>(out.Height) * static_cast<std::size_t>(out.Stride), 0xFF);
}

}  // namespace

std::string_view BitmapCheckMessage(BitmapCheck check) {
  switch (check) {
    case BitmapCheck::NotBmp:
      return "正在打开的文件不是 BMP 位图！";
    case BitmapCheck::NotMonochrome:
      return "正在打开的文件不是单色位图！";
    case BitmapCheck::TooWide:
      return "位图长度太大！";
    case BitmapCheck::TooTall:
      return "位图宽度太大！";
    case BitmapCheck::InvalidSize:
      return "位图尺寸无效！";
    case BitmapCheck::Compressed:
      return "不支持压缩的位图！";
    case BitmapCheck::Truncated:
      return "位图数据不完整！";
    case BitmapCheck::Accepted:
    case BitmapCheck::Unreadable:
      break;
  }
  return {};
}

BitmapCheckResult CheckMonoBitmap(const std::filesystem::path& path) {
  const RegularFile file(path);
  if (!file.IsOpen()) return {BitmapCheck::Unreadable};
  return CheckSource(file).value_or(BitmapCheckResult{BitmapCheck::Unreadable});
}

BitmapCheckResult CheckMonoBitmapBytes(std::span<const std::uint8_t> bytes) { return *CheckSource(Bytes(bytes)); }

PixelRead ReadMonoPixels(const std::filesystem::path& path, int width, int height, MonoImage& out) {
  PrepareBlank(width, height, out);
  const RegularFile file(path);
  if (!file.IsOpen()) return PixelRead::CannotOpen;
  return ReadPixels(file, out);
}

PixelRead ReadMonoPixelsBytes(std::span<const std::uint8_t> bytes, int width, int height, MonoImage& out) {
  PrepareBlank(width, height, out);
  return ReadPixels(Bytes(bytes), out);
}

}  // namespace mirelo
