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
  for (int y = 0; y < image.Height; ++y) {
    std::uint8_t* row = image.Rows.data() + static_cast<std::size_t>(y) * image.Stride;
    const std::size_t page = static_cast<std::size_t>(y / 8) * width;
    for (std::size_t x = 0; x < width; ++x) {
      const bool dark = (block.Data[page + x] >> (y % 8)) & 1;
      if (!dark) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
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
