// Both picture encoders over whatever the bitmap check admits, and over images whose size is not the
// recorded one (the file changed after it was loaded). Every block must be exactly 18 bytes plus the data
// its width and height promise, must leave what the file held before it alone, and where image and size
// agree must carry each pixel where the format puts it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "anifile/encoders.h"
#include "bmp/mono_bitmap.h"
#include "fuzz_check.h"

namespace {

using mirelo::MonoImage;
using mirelo::PicSizeBytes;
using mirelo::PictureSettings;

using Encoder = void (*)(const PictureSettings&, PicSizeBytes, const MonoImage&, std::vector<std::uint8_t>&);

// Bytes already in the output before a block: the header and earlier blocks of a file.
constexpr std::array<std::uint8_t, 5> kBefore{'A', 'N', 'I', 0, 0x5A};

bool StoredBit(const MonoImage& img, int x, int y) { return (img.Row(y)[x >> 3] & (0x80 >> (x & 7))) != 0; }

// Encodes one block after kBefore, checks the parts every block has, and returns its data bytes.
std::vector<std::uint8_t> Encode(Encoder encode, std::size_t dataSize, const PictureSettings& settings,
                                 PicSizeBytes size, const MonoImage& img) {
  std::vector<std::uint8_t> out(kBefore.begin(), kBefore.end());
  encode(settings, size, img, out);
  FUZZ_CHECK(out.size() == kBefore.size() + mirelo::kBlockHeadSize + dataSize);
  FUZZ_CHECK(std::equal(kBefore.begin(), kBefore.end(), out.begin()));
  const std::array<std::uint8_t, 16> head = settings.Bytes();
  FUZZ_CHECK(std::equal(head.begin(), head.end(), out.begin() + kBefore.size()));
  FUZZ_CHECK(out[kBefore.size() + 16] == size.Width && out[kBefore.size() + 17] == size.Height);
  return {out.begin() + static_cast<std::ptrdiff_t>(kBefore.size() + mirelo::kBlockHeadSize), out.end()};
}

// Runs both encoders. Pixels are compared where the image holds them and the size asks for them; with
// `matched` (image and size agree) the horizontal row padding must come out inverted as well.
void EncodeBoth(const PictureSettings& settings, PicSizeBytes size, const MonoImage& img, bool matched) {
  const int w = size.Width;
  const int h = size.Height;
  const int knownW = std::min(w, img.Width);
  const int knownH = std::min(h, img.Height);

  const std::vector<std::uint8_t> v =
      Encode(mirelo::WriteVerticalPic, mirelo::VerticalDataSize(w, h), settings, size, img);
  FUZZ_CHECK(v.size() == (w == 0 ? 0u : static_cast<std::size_t>((h + 7) / 8) * static_cast<std::size_t>(w)));
  for (int page = 0; page * 8 < h; ++page) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t column = v[static_cast<std::size_t>(page) * w + x];
      for (int bit = 0; bit < 8; ++bit) {
        const int y = page * 8 + bit;
        const bool set = (column >> bit & 1) != 0;
        if (y >= h) {
          FUZZ_CHECK(!set);
        } else if (x < knownW && y < knownH) {
          FUZZ_CHECK(set == !StoredBit(img, x, y));
        }
      }
    }
  }

  const std::vector<std::uint8_t> r =
      Encode(mirelo::WriteHorizontalPic, mirelo::HorizontalDataSize(w, h), settings, size, img);
  const std::size_t rowBytes = static_cast<std::size_t>((w + 7) / 8);
  FUZZ_CHECK(r.size() == static_cast<std::size_t>(h) * rowBytes);
  for (int y = 0; y < h; ++y) {
    for (std::size_t j = 0; j < rowBytes; ++j) {
      const std::uint8_t got = r[static_cast<std::size_t>(y) * rowBytes + j];
      if (matched) {
        FUZZ_CHECK(got == static_cast<std::uint8_t>(~img.Row(y)[j]));
        continue;
      }
      for (int b = 0; b < 8; ++b) {
        const int x = static_cast<int>(j) * 8 + b;
        if (x < knownW && y < knownH) FUZZ_CHECK(((got >> (7 - b) & 1) != 0) == !StoredBit(img, x, y));
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);

  // The last 18 bytes of the input as a slot's settings record and recorded size: pixel bytes in a real
  // picture, so any values at all.
  PictureSettings settings;
  PicSizeBytes recorded{};
  if (size >= 18) {
    std::memcpy(&settings, data + size - 18, sizeof settings);
    recorded = {data[size - 2], data[size - 1]};
  }

  const mirelo::BitmapCheckResult check = mirelo::CheckMonoBitmapBytes(file);
  if (check.Check == mirelo::BitmapCheck::Accepted) {
    mirelo::fuzz::Reached();
    MonoImage img;
    FUZZ_CHECK(mirelo::ReadMonoPixelsBytes(file, check.Width, check.Height, img) == mirelo::PixelRead::Ok);
    EncodeBoth(settings, {check.Width, check.Height}, img, true);
    // The file was replaced by this one after a picture of another size had been loaded from it.
    EncodeBoth(settings, recorded, img, recorded.Width == check.Width && recorded.Height == check.Height);
  }

  // Whatever the check says, the save reads the file again at the recorded size.
  MonoImage atRecorded;
  mirelo::ReadMonoPixelsBytes(file, recorded.Width, recorded.Height, atRecorded);
  EncodeBoth(settings, recorded, atRecorded, true);
  return 0;
}
