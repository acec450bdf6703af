#include "bmp/mono_bitmap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "platform/regular_file.h"

namespace mirelo {

namespace {

// The 14-byte file header and the information header: 40 bytes (or a longer Windows one with the same
// first fields) or the 12 bytes of an OS/2 1.x header. 54 bytes hold either; the first 26 hold the OS/2 one.
constexpr std::size_t kHeadersSize = 54;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kOs2InfoSize = 12;
constexpr std::size_t kOs2HeadersSize = kFileHeaderSize + kOs2InfoSize;

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
         std::uint32_t{b[at + 3]} << 24;
}

// The fields of the two headers that matter here.
struct BmpHeader {
  std::uint16_t Signature = 0;     // 0: "BM" is 0x4D42
  std::uint32_t PixelOffset = 0;   // 10
  std::uint32_t InfoSize = 0;      // 14: 12 for OS/2 1.x; every other size is read as the 40-byte layout
  std::int32_t Width = 0;          // 18 (16-bit at 18 for OS/2)
  std::int32_t Height = 0;         // 22, negative when rows are stored top row first (16-bit at 20 for OS/2)
  std::uint16_t BitsPerPixel = 0;  // 28 (24 for OS/2)
  std::uint32_t Compression = 0;   // 30 (none for OS/2)
  std::uint32_t ColoursUsed = 0;   // 46, 0 for all 2^bits (none for OS/2)

  // Empty when the bytes cannot hold the headers their own size field asks for.
  static std::optional<BmpHeader> Parse(std::span<const std::uint8_t> b) {
    if (b.size() < kOs2HeadersSize) return std::nullopt;
    BmpHeader h;
    h.Signature = U16(b, 0);
    h.PixelOffset = U32(b, 10);
    h.InfoSize = U32(b, 14);
    if (h.InfoSize == kOs2InfoSize) {
      h.Width = U16(b, 18);
      h.Height = U16(b, 20);
      h.BitsPerPixel = U16(b, 24);
      return h;
    }
    if (b.size() < kHeadersSize) return std::nullopt;
    h.Width = static_cast<std::int32_t>(U32(b, 18));
    h.Height = static_cast<std::int32_t>(U32(b, 22));
    h.BitsPerPixel = U16(b, 28);
    h.Compression = U32(b, 30);
    h.ColoursUsed = U32(b, 46);
    return h;
  }
  bool IsBm() const { return Signature == 0x4D42; }
  bool IsRawMono() const { return IsBm() && BitsPerPixel == 1 && Compression == 0; }
  bool IsOs2() const { return InfoSize == kOs2InfoSize; }

  // The palette follows the information header, 4 bytes (blue, green, red, 0) an entry, 3 for OS/2. It
  // has two entries unless the header says one, and only those that fit before the pixels count.
  std::uint64_t PaletteAt() const { return kFileHeaderSize + std::uint64_t{InfoSize}; }
  std::size_t EntrySize() const { return IsOs2() ? 3 : 4; }
  std::size_t PaletteEntries() const {
    const std::uint64_t room = PixelOffset > PaletteAt() ? (PixelOffset - PaletteAt()) / EntrySize() : 0;
    const std::uint64_t declared = !IsOs2() && ColoursUsed == 1 ? 1 : 2;
    return static_cast<std::size_t>(std::min(room, declared));
  }
};

// Perceived brightness of a palette entry (blue, green, red), in thousandths of a grey level.
int Luminance(const std::uint8_t* bgr) { return 114 * bgr[0] + 587 * bgr[1] + 299 * bgr[2]; }

// `head` is what could be read of the file's first 54 bytes, `fileSize` the file's whole length.
BitmapCheckResult Check(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
  if (head.empty() || fileSize == 0) return {BitmapCheck::Unreadable};
  const std::optional<BmpHeader> parsed = BmpHeader::Parse(head);
  if (!parsed) return {BitmapCheck::NotBmp};
  const BmpHeader& h = *parsed;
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

// True when the palette puts the lighter of its two colours first: the file's bit 0 is then a light pixel.
// Two equally light entries, a one-entry palette or one that cannot be read keep bit 0 dark.
template <class Source>
bool LighterFirst(const Source& src, const BmpHeader& h) {
  if (h.PaletteEntries() < 2) return false;
  std::array<std::uint8_t, 8> palette{};
  const std::span<std::uint8_t> two = std::span(palette).first(2 * h.EntrySize());
  const std::optional<std::size_t> got = src.ReadAt(h.PaletteAt(), two);
  if (!got || *got < two.size()) return false;
  return Luminance(palette.data()) > Luminance(palette.data() + h.EntrySize());
}

template <class Source>
PixelRead ReadPixels(const Source& src, MonoImage& out) {
  std::array<std::uint8_t, kHeadersSize> head{};
  const std::optional<std::size_t> got = src.ReadAt(0, head);
  if (!got) return PixelRead::CannotOpen;
  const std::optional<BmpHeader> parsed = BmpHeader::Parse(std::span(head).first(*got));
  if (!parsed || !parsed->IsRawMono()) return PixelRead::NotMonoBitmap;
  const BmpHeader& h = *parsed;

  // Stored row k is at PixelOffset + k * stride; the bytes that are there land in `stored`, the rest of it
  // stays blank.
  const std::size_t stride = static_cast<std::size_t>(out.Stride);
  const std::size_t rows = static_cast<std::size_t>(out.Height);
  std::vector<std::uint8_t> stored(rows * stride, 0xFF);
  if (!stored.empty() && h.PixelOffset < src.Size()) {
    const std::optional<std::size_t> read = src.ReadAt(h.PixelOffset, stored);
    if (!read) return PixelRead::CannotOpen;
    // Pixel bits are taken through the palette, so that the darker colour is always bit 0. The row
    // padding bits are no colour and stay as stored, so the same picture stored black first gives the
    // same rows, padding included; bytes the file no longer holds stay blank.
    if (LighterFirst(src, h)) {
      const std::size_t whole = static_cast<std::size_t>(out.Width) / 8;
      const auto partial = static_cast<std::uint8_t>(0xFF00 >> (out.Width % 8));  // the last byte's pixels
      for (std::size_t i = 0; i < *read; ++i) {
        const std::size_t column = i % stride;
        if (column < whole) {
          stored[i] = static_cast<std::uint8_t>(~stored[i]);
        } else if (column == whole) {
          stored[i] ^= partial;
        }
      }
    }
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

// The window shows these messages translated, under the context "BitmapCheck"; the mark lets Qt's
// translation tools find them in a file that has no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

std::string_view BitmapCheckMessage(BitmapCheck check) {
  switch (check) {
    case BitmapCheck::NotBmp:
      return QT_TRANSLATE_NOOP("BitmapCheck", "正在打开的文件不是 BMP 位图！");
    case BitmapCheck::NotMonochrome:
      return QT_TRANSLATE_NOOP("BitmapCheck", "正在打开的文件不是单色位图！");
    case BitmapCheck::TooWide:
      return QT_TRANSLATE_NOOP("BitmapCheck", "位图长度太大！");
    case BitmapCheck::TooTall:
      return QT_TRANSLATE_NOOP("BitmapCheck", "位图宽度太大！");
    case BitmapCheck::InvalidSize:
      return QT_TRANSLATE_NOOP("BitmapCheck", "位图尺寸无效！");
    case BitmapCheck::Compressed:
      return QT_TRANSLATE_NOOP("BitmapCheck", "不支持压缩的位图！");
    case BitmapCheck::Truncated:
      return QT_TRANSLATE_NOOP("BitmapCheck", "位图数据不完整！");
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
