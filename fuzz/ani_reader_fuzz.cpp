// The reader of animation files over arbitrary bytes: every block it reports lies whole
// inside the file, laid end to end after the header; a layout that fits covers the file exactly; and a
// block decoded to a bitmap and encoded again gives back its own bytes (what extract and build rely on),
// except for set bits below the last row of a vertical picture, which no bitmap can carry.

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "anifile/ani_reader.h"
#include "anifile/encoders.h"
#include "bmp/bmp_writer.h"
#include "fuzz_check.h"

namespace {

using mirelo::AniBlock;
using mirelo::AniLayout;
using mirelo::Orientation;

void CheckLayout(std::span<const std::uint8_t> file, const AniLayout& layout) {
  std::size_t end = mirelo::kAniHeaderSize;
  for (const AniBlock& block : layout.Blocks) {
    FUZZ_CHECK(block.Offset == end);
    FUZZ_CHECK(block.Data.data() >= file.data() && block.Data.data() + block.Data.size() <= file.data() + file.size());
    FUZZ_CHECK(block.Data.size() == mirelo::DataSize(layout.Orient, block.Size.Width, block.Size.Height));
    end = block.Offset + mirelo::kBlockHeadSize + block.Data.size();

    bool paddingSet = false;
    const mirelo::MonoImage image = mirelo::DecodePicture(block, layout.Orient, &paddingSet);
    const std::vector<std::uint8_t> bmp = mirelo::StandardBmpBytes(image);
    if (image.Width > 0 && image.Height > 0) {
      FUZZ_CHECK(mirelo::CheckMonoBitmapBytes(bmp).Check == mirelo::BitmapCheck::Accepted);
    }
    std::vector<std::uint8_t> again;
    if (layout.Orient == Orientation::Horizontal) {
      mirelo::WriteHorizontalPic(block.Settings, block.Size, image, again);
    } else {
      mirelo::WriteVerticalPic(block.Settings, block.Size, image, again);
    }
    FUZZ_CHECK(again.size() == mirelo::kBlockHeadSize + block.Data.size());
    FUZZ_CHECK(std::memcmp(again.data(), file.data() + block.Offset, mirelo::kBlockHeadSize) == 0);
    if (!paddingSet) {
      FUZZ_CHECK(std::memcmp(again.data() + mirelo::kBlockHeadSize, block.Data.data(), block.Data.size()) == 0);
    }
  }
  if (layout.Fits) FUZZ_CHECK(end == file.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  for (const std::optional<Orientation> forced :
       {std::optional<Orientation>{}, std::optional{Orientation::Horizontal}, std::optional{Orientation::Vertical}}) {
    const mirelo::AniReading reading = mirelo::ReadAni(file, forced);
    if (!forced && reading.Fits()) mirelo::fuzz::Reached();
    for (const AniLayout& layout : reading.Tried) CheckLayout(file, layout);
    if (reading.Fits()) CheckLayout(file, reading.Chosen);
  }
  return 0;
}
