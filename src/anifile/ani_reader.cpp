#include "anifile/ani_reader.h"

#include <algorithm>
#include <cstring>

namespace mirelo {

AniLayout LayOut(std::span<const std::uint8_t> file, const AniFileHeader& header, Orientation o) {
  AniLayout layout;
  layout.Orient = o;
  std::size_t at = kAniHeaderSize;
  for (int i = 0; i < header.PicCount; ++i) {
    const std::size_t left = file.size() - at;
    if (left < kBlockHeadSize) {
      layout.Break = {AniFault::BlockHeadCut, at, i + 1, header.PicCount, kBlockHeadSize, left, {}};
      return layout;
    }
    AniBlock block;
    block.Offset = at;
    std::memcpy(&block.Settings, file.data() + at, sizeof(PictureSettings));
    block.Size = {file[at + 16], file[at + 17]};
    const std::size_t size = DataSize(o, block.Size.Width, block.Size.Height);
    if (left - kBlockHeadSize < size) {
      layout.Break = {AniFault::BlockDataCut, at, i + 1, header.PicCount, size, left - kBlockHeadSize, block.Size};
      return layout;
    }
    block.Data = file.subspan(at + kBlockHeadSize, size);
    layout.Blocks.push_back(block);
    at += kBlockHeadSize + size;
  }
  if (at != file.size()) {
    layout.Break = {AniFault::TrailingBytes, at, header.PicCount, header.PicCount, 0, file.size() - at, {}};
    return layout;
  }
  layout.Fits = true;
  return layout;
}

std::size_t AniReading::BreakOffset() const {
  if (!HeaderOk) return HeaderBreak.Offset;
  return Tried.empty() ? 0 : Tried[0].Break.Offset;
}

AniReading ReadAni(std::span<const std::uint8_t> file, std::optional<Orientation> forced) {
  AniReading r;
  r.Forced = forced;
  if (file.size() < kAniHeaderSize) {
    r.HeaderBreak = {AniFault::TruncatedHeader, file.size(), 0, 0, kAniHeaderSize, file.size(), {}};
    return r;
  }
  if (!std::equal(kAniMagic.begin(), kAniMagic.end(), file.begin())) {
    r.HeaderBreak = {AniFault::NotAnimation, 0, 0, 0, kAniMagic.size(), file.size(), {}};
    return r;
  }
  std::memcpy(&r.Header, file.data(), kAniHeaderSize);
  r.HeaderOk = true;

  const Orientation first = forced.value_or(ImpliedOrientation(r.Header.AniVer()));
  const Orientation second = first == Orientation::Horizontal ? Orientation::Vertical : Orientation::Horizontal;
  r.Tried.push_back(LayOut(file, r.Header, first));
  if (!forced) r.Tried.push_back(LayOut(file, r.Header, second));
  r.Chosen = r.Tried[0];
  if (!r.Chosen.Fits && !forced && r.Tried[1].Fits) r.Chosen = r.Tried[1];
  r.OtherFitsToo = !forced && r.Tried[0].Fits && r.Tried[1].Fits;
  return r;
}

namespace {

// An 8 x 8 matrix of bits, row i in byte i from the top and column j in bit 7 - j of it, transposed.
std::uint64_t TransposeBits(std::uint64_t m) {
  std::uint64_t t = (m ^ (m >> 7)) & 0x00AA00AA00AA00AAull;
  m ^= t ^ (t << 7);
  t = (m ^ (m >> 14)) & 0x0000CCCC0000CCCCull;
  m ^= t ^ (t << 14);
  t = (m ^ (m >> 28)) & 0x00000000F0F0F0F0ull;
  m ^= t ^ (t << 28);
  return m;
}

}  // namespace

MonoImage DecodePicture(const AniBlock& block, Orientation o, bool* paddingSet) {
  MonoImage image;
  image.Width = block.Size.Width;
  image.Height = block.Size.Height;
  image.Stride = MonoStride(image.Width);
  image.Rows.assign(static_cast<std::size_t>(image.Stride) * image.Height, 0);
  if (paddingSet) *paddingSet = false;
  if (block.Data.size() < DataSize(o, image.Width, image.Height)) return image;
  const std::size_t width = static_cast<std::size_t>(image.Width);
  if (o == Orientation::Horizontal) {
    const std::size_t rowBytes = (width + 7) / 8;
    for (int y = 0; y < image.Height; ++y) {
      std::uint8_t* row = image.Rows.data() + static_cast<std::size_t>(y) * image.Stride;
      for (std::size_t i = 0; i < rowBytes; ++i) row[i] = static_cast<std::uint8_t>(~block.Data[y * rowBytes + i]);
    }
    return image;
  }
  // Page p holds rows 8p .. 8p + 7, one byte per column, the page's upper row in bit 0; a set bit is dark.
  // Eight columns of a page are an 8 x 8 block of bits: transposed at once, they give a byte of each of
  // the page's eight rows.
  const std::size_t pages = (static_cast<std::size_t>(image.Height) + 7) / 8;
  for (std::size_t p = 0; p < pages; ++p) {
    const std::uint8_t* column = block.Data.data() + p * width;
    const int rows = std::min(8, image.Height - static_cast<int>(p) * 8);
    for (std::size_t x0 = 0; x0 < width; x0 += 8) {
      const std::size_t n = std::min<std::size_t>(8, width - x0);
      std::uint64_t m = 0;  // column x0 + i in byte i, counted from the top byte
      for (std::size_t i = 0; i < n; ++i) m |= static_cast<std::uint64_t>(column[x0 + i]) << (56 - 8 * i);
      m = TransposeBits(m);  // now row r of the page is byte 7 - r, column x0 in its top bit
      const auto used = static_cast<std::uint8_t>(0xFF << (8 - n));
      for (int r = 0; r < rows; ++r) {
        const auto dark = static_cast<std::uint8_t>(m >> (8 * r));
        image.Rows[(p * 8 + static_cast<std::size_t>(r)) * image.Stride + x0 / 8] =
            static_cast<std::uint8_t>(~dark & used);
      }
    }
  }
  if (paddingSet && image.Height % 8 != 0) {
    const std::size_t last = static_cast<std::size_t>(image.Height / 8) * width;
    const auto unused = static_cast<std::uint8_t>(0xFF << (image.Height % 8));
    for (std::size_t x = 0; x < width; ++x) {
      if (block.Data[last + x] & unused) *paddingSet = true;
    }
  }
  return image;
}

}  // namespace mirelo
