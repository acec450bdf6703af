#include "anifile/ani_file.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "anifile/encoders.h"

namespace mirelo {

namespace {

constexpr std::size_t kExtensionBytes = 4;  // ".ani", dropped from the end of what is looked at
constexpr std::size_t kNameCutAt = kMaxAniNameBytes + kExtensionBytes;  // name bytes looked at

}  // namespace

std::array<std::uint8_t, 32> MakeAniName(std::string_view nameBytes) {
  std::array<std::uint8_t, 32> field{};
  const std::size_t looked = std::min(nameBytes.size(), kNameCutAt);
  if (looked <= kExtensionBytes) return field;
  std::memcpy(field.data(), nameBytes.data(), looked - kExtensionBytes);
  return field;
}

std::vector<int> SavedSlots(const AnimationProject& project) {
  std::vector<int> slots;
  for (int k = 0; k < kSlotCount; ++k) {
    if (project.IsSlotPlayed(k)) slots.push_back(k);
  }
  return slots;
}

std::size_t AniFileSize(const AnimationProject& project, const std::vector<int>& slots, Orientation orientation) {
  std::size_t size = sizeof(AniFileHeader);
  for (const int k : slots)
    size += kBlockHeadSize + DataSize(orientation, project.PicSize[k].Width, project.PicSize[k].Height);
  return size;
}

std::size_t MaxAniFileSize() {
  const std::size_t block =
      kBlockHeadSize + std::max(DataSize(Orientation::Vertical, kMaxPictureSide, kMaxPictureSide),
                                DataSize(Orientation::Horizontal, kMaxPictureSide, kMaxPictureSide));
  return sizeof(AniFileHeader) + static_cast<std::size_t>(kSlotCount) * block;
}

BuildResult BuildAniFile(AnimationProject& project, const BuildChoices& choices) {
  BuildResult result;
  if (!IsModelRow(choices.ModelRow)) {
    result.Error = BuildError::NoModel;
    return result;
  }
  // The slots that play are taken once, so the count in the header is the number of blocks that follow
  // even when a file vanishes in the meantime.
  const std::vector<int> slots = SavedSlots(project);
  project.Header.PicCount = static_cast<std::uint8_t>(slots.size());
  if (slots.empty()) {
    result.Error = BuildError::NoPictures;
    return result;
  }

  // Every byte the file carries is set afresh; whatever the live record held before (reserved bytes
  // included) does not reach the file.
  AniFileHeader& header = project.Header;
  header = AniFileHeader{};
  header.Magic = kAniMagic;
  header.SetAniVer(AniVerPresets[static_cast<std::size_t>(choices.ModelRow)].AniVer);
  header.AniName = MakeAniName(Utf8ToGbk(choices.FileName));
  header.Company = kAniCompany;
  header.PicCount = static_cast<std::uint8_t>(slots.size());
  header.Times = choices.Times;

  const Orientation orientation = choices.Horizontal ? Orientation::Horizontal : Orientation::Vertical;
  const auto encode = choices.Horizontal ? WriteHorizontalPic : WriteVerticalPic;
  std::vector<std::uint8_t>& bytes = result.Bytes;
  bytes.reserve(AniFileSize(project, slots, orientation));
  const auto headerBytes = std::bit_cast<std::array<std::uint8_t, sizeof(AniFileHeader)>>(header);
  bytes.assign(headerBytes.begin(), headerBytes.end());
  MonoImage image;
  for (const int k : slots) {
    const PicSizeBytes size = project.PicSize[k];
    if (ReadMonoPixels(project.PicFile[k], size.Width, size.Height, image) != PixelRead::Ok) {
      result.Error = BuildError::InputUnreadable;
      result.FailedSlot = k;
      bytes.clear();
      return result;
    }
    encode(project.Settings[k], size, image, bytes);
  }
  return result;
}

}  // namespace mirelo
