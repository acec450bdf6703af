/*
 * Reads an animation file from memory and turns its blocks into pictures that can be written out
 * as bitmaps. ReadAni checks length and signature, copies the header, then has LayOut walk the
 * blocks once per orientation under test, since only the sizes that result show which one fills
 * the file exactly. A failed walk is reported as an offset and a sentence, not thrown.
 * DecodePicture takes one block of such a layout, with that layout's orientation, and its image
 * feeds StandardBmpBytes. Blocks point into the caller's bytes, so those must outlive the reading.
 */
#include "cli/ani_reader.h"

#include <cstring>

#include "anifile/encoders.h"

namespace mirelo::cli {

namespace {

constexpr std::uint8_t kMagic[4] = {'A', 'N', 'I', 0};

QString Hex(std::size_t offset) { return QStringLiteral("0x%1").arg(offset, 0, 16); }

void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Writes the lowest byte first by shifting, so the result does not depend on the host's byte
// order.
void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

QString OrientationName(Orientation o) {
  return o == Orientation::Horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical");
}

std::optional<Orientation> ParseOrientation(const QString& name) {
  if (name == u"horizontal") return Orientation::Horizontal;
  if (name == u"vertical") return Orientation::Vertical;
  return std::nullopt;
}

Orientation ImpliedOrientation(std::uint16_t aniVer) {
  return aniVer == 0x0010 ? Orientation::Horizontal : Orientation::Vertical;
}

// Rows of the preset table may share a code, hence a list here, while ModelRowOf stops at the
// first match.
QStringList ModelNames(std::uint16_t aniVer) {
  QStringList names;
  for (const AniVerPreset& p : AniVerPresets) {
    if (p.AniVer == aniVer) names.push_back(QString::fromUtf8(p.ItemText.data(), p.ItemText.size()));
  }
  return names;
}

int ModelRowOf(std::uint16_t aniVer) {
  for (std::size_t row = 0; row < AniVerPresets.size(); ++row) {
    if (AniVerPresets[row].AniVer == aniVer) return static_cast<int>(row);
  }
  return -1;
}

std::size_t DataSize(Orientation o, int width, int height) {
  return o == Orientation::Horizontal ? HorizontalDataSize(width, height) : VerticalDataSize(width, height);
}

// Needs a file of at least kHeaderSize bytes, which ReadAni checks first; with fewer, the unsigned
// subtraction for `left` would wrap round to a huge count.
AniLayout LayOut(std::span<const std::uint8_t> file, const AniFileHeader& header, Orientation o) {
  AniLayout layout;
  layout.Orient = o;
  std::size_t at = kHeaderSize;
  for (int i = 0; i < header.PicCount; ++i) {
    const std::size_t left = file.size() - at;
    if (left < kBlockHeadSize) {
      layout.BreakOffset = at;
      layout.BreakReason = QStringLiteral("block %1 of %2 needs an 18-byte head at offset %3 (%4), %5 bytes remain")
                               .arg(i + 1)
                               .arg(header.PicCount)
                               .arg(at)
                               .arg(Hex(at))
                               .arg(left);
      return layout;
    }
    AniBlock block;
    block.Offset = at;
    std::memcpy(&block.Settings, file.data() + at, sizeof(PictureSettings));
    block.Size = {file[at + 16], file[at + 17]};
    const std::size_t size = DataSize(o, block.Size.Width, block.Size.Height);
    // `left` is at least a block head here, so the subtraction cannot wrap. Data that ends exactly
    // at the end of the file still fits.
    if (left - kBlockHeadSize < size) {
      layout.BreakOffset = at;
      layout.BreakReason = QStringLiteral("block %1 of %2 at offset %3 (%4) is %5x%6: needs %7 data bytes, %8 remain")
                               .arg(i + 1)
                               .arg(header.PicCount)
                               .arg(at)
                               .arg(Hex(at))
                               .arg(block.Size.Width)
                               .arg(block.Size.Height)
                               .arg(size)
                               .arg(left - kBlockHeadSize);
      return layout;
    }
    // A view, not a copy: it is valid as long as the caller's buffer is.
    block.Data = file.subspan(at + kBlockHeadSize, size);
    layout.Blocks.push_back(block);
    at += kBlockHeadSize + size;
  }
  // Leftover bytes count as a misfit even though each block was whole, because a wrong orientation
  // can also come out too short. The blocks found stay in the layout.
  if (at != file.size()) {
    layout.BreakOffset = at;
    layout.BreakReason = QStringLiteral("%1 bytes follow the last of the %2 blocks at offset %3 (%4)")
                             .arg(file.size() - at)
                             .arg(header.PicCount)
                             .arg(at)
                             .arg(Hex(at));
    return layout;
  }
  layout.Fits = true;
  return layout;
}

AniReading ReadAni(std::span<const std::uint8_t> file, std::optional<Orientation> forced) {
  AniReading r;
  r.Forced = forced;
  if (file.size() < kHeaderSize) {
    r.BreakOffset = file.size();
    r.Problem = QStringLiteral("truncated header: %1 bytes, the header alone takes 80").arg(file.size());
    return r;
  }
  if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
    r.BreakOffset = 0;
    r.Problem = QStringLiteral("not an animation file: it does not begin with \"ANI\" and a zero byte");
    return r;
  }
  std::memcpy(&r.Header, file.data(), kHeaderSize);
  // Says only that the length and signature are right; an unknown model code still passes.
  r.HeaderOk = true;

  const Orientation first = forced.value_or(ImpliedOrientation(r.Header.AniVer()));
  const Orientation second = first == Orientation::Horizontal ? Orientation::Vertical : Orientation::Horizontal;
  r.Tried.push_back(LayOut(file, r.Header, first));
  if (!forced) r.Tried.push_back(LayOut(file, r.Header, second));
  r.Chosen = r.Tried[0];
  // Tried[1] exists only when no orientation was forced, so that test must come before the index.
  // If neither fits, Chosen stays the first layout, with the blocks read before its break.
  if (!r.Chosen.Fits && !forced && r.Tried[1].Fits) r.Chosen = r.Tried[1];
  // Happens, for example, when each picture is 8x8: 8 rows of 1 byte, or 1 page of 8 columns, are
  // both 8 bytes.
  r.OtherFitsToo = !forced && r.Tried[0].Fits && r.Tried[1].Fits;
  if (!r.Chosen.Fits) {
    r.BreakOffset = r.Tried[0].BreakOffset;
    QStringList why;
    for (const AniLayout& l : r.Tried) why.push_back(OrientationName(l.Orient) + QStringLiteral(": ") + l.BreakReason);
    r.Problem = (forced ? QStringLiteral("the blocks do not fit the file as ")
                        : QStringLiteral("the blocks fit the file in neither orientation; ")) +
                why.join(QStringLiteral("; "));
  }
  return r;
}

MonoImage DecodePicture(const AniBlock& block, Orientation o, bool* paddingSet) {
  MonoImage image;
  image.Width = block.Size.Width;
  image.Height = block.Size.Height;
  image.Stride = MonoStride(image.Width);
  // Zero is dark, so the vertical branch below has only to set the light pixels.
  image.Rows.assign(static_cast<std::size_t>(image.Stride) * image.Height, 0);
  if (paddingSet) *paddingSet = false;
  // Blocks from LayOut hold exactly this size; a shorter one gives an image of the right size with
  // all bits zero.
  if (block.Data.size() < DataSize(o, image.Width, image.Height)) return image;
  const std::size_t width = static_cast<std::size_t>(image.Width);
  if (o == Orientation::Horizontal) {
    const std::size_t rowBytes = (width + 7) / 8;
    for (int y = 0; y < image.Height; ++y) {
      std::uint8_t* row = image.Rows.data() + static_cast<std::size_t>(y) * image.Stride;
      // The file marks dark with a set bit and MonoImage with a clear one, so 0xF0 becomes 0x0F:
      // four dark pixels, then four light.
      for (std::size_t i = 0; i < rowBytes; ++i) row[i] = static_cast<std::uint8_t>(~block.Data[y * rowBytes + i]);
    }
    return image;
  }
  // Page p holds rows 8p .. 8p + 7, one byte per column, the page's upper row in bit 0; a set bit is dark.
  for (int y = 0; y < image.Height; ++y) {
    std::uint8_t* row = image.Rows.data() + static_cast<std::size_t>(y) * image.Stride;
    const std::size_t page = static_cast<std::size_t>(y / 8) * width;
    for (std::size_t x = 0; x < width; ++x) {
      // Pixel (10, 13) is bit 5 of column 10 in page 1; if light, it sets 0x20 in byte 1 of its
      // row.
      const bool dark = (block.Data[page + x] >> (y % 8)) & 1;
      if (!dark) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  // With a height of 20, the last page holds rows 16 to 19 in bits 0 to 3, so `unused` is 0xF0. A
  // multiple of 8 has no partial page, and `last` would then point past the data.
  if (paddingSet && image.Height % 8 != 0) {
    const std::size_t last = static_cast<std::size_t>(image.Height / 8) * width;
    const auto unused = static_cast<std::uint8_t>(0xFF << (image.Height % 8));
    for (std::size_t x = 0; x < width; ++x) {
      if (block.Data[last + x] & unused) *paddingSet = true;
    }
  }
  return image;
}

std::vector<std::uint8_t> StandardBmpBytes(const MonoImage& image) {
  constexpr std::size_t kPixelOffset = 62;
  const std::size_t stride = static_cast<std::size_t>(MonoStride(image.Width));
  const std::size_t pixels = stride * static_cast<std::size_t>(image.Height);
  // Fields not written below stay zero, among them the compression field at 30, where zero means
  // uncompressed.
  std::vector<std::uint8_t> out(kPixelOffset + pixels, 0);
  out[0] = 'B';
  out[1] = 'M';
  PutU32(out, 2, static_cast<std::uint32_t>(out.size()));
  PutU32(out, 10, kPixelOffset);
  PutU32(out, 14, 40);
  PutU32(out, 18, static_cast<std::uint32_t>(image.Width));
  PutU32(out, 22, static_cast<std::uint32_t>(image.Height));  // positive: bottom row first
  PutU16(out, 26, 1);                                         // planes
  PutU16(out, 28, 1);                                         // bits per pixel
  PutU32(out, 34, static_cast<std::uint32_t>(pixels));
  PutU32(out, 38, 2835);  // 72 dpi
  PutU32(out, 42, 2835);
  PutU32(out, 46, 2);  // colours in the palette
  // Entry 0 black (00 00 00 00) stays as zeroed; entry 1 white.
  out[58] = out[59] = out[60] = 0xFF;
  // An image whose Stride differs from the file's is cut or zero-padded per row, so the copy stays
  // inside both rows.
  const std::size_t copy = std::min(stride, static_cast<std::size_t>(image.Stride));
  if (copy == 0) return out;  // a picture 0 wide has no row bytes to copy
  for (int y = 0; y < image.Height; ++y) {
    // Flips the order: in a picture 3 high, the top row goes to stored row 2 and the bottom one to
    // row 0.
    const std::size_t stored = static_cast<std::size_t>(image.Height - 1 - y);
    std::memcpy(out.data() + kPixelOffset + stored * stride, image.Row(y), copy);
  }
  return out;
}

}  // namespace mirelo::cli
