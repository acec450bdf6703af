/*
 * Lays out a whole animation file in memory: the 80-byte header, then one block for each used slot
 * in slot order. The header is filled in the project itself and copied to the output before a
 * picture is read. A failure returns an error and no bytes.
 */
#include <cstring>

#include "anifile/ani_file.h"
#include "anifile/encoders.h"
#include "bmp/mono_bitmap.h"

namespace mirelo {

BuildResult BuildAniFile(AnimationProject& project, const BuildChoices& choices) {
  BuildResult result;
  if (choices.ModelRow < 0 || choices.ModelRow >= static_cast<int>(AniVerPresets.size())) {
    result.Error = BuildError::NoModel;
    return result;
  }
  // The used slots are taken once, so the count in the header is the number of blocks written.
  std::array<bool, kSlotCount> used{};
  int count = 0;
  for (int k = 0; k < kSlotCount; ++k) {
    used[k] = project.IsSlotUsed(k);
    count += used[k] ? 1 : 0;
  }
  if (count == 0) {
    result.Error = BuildError::NoPictures;
    return result;
  }

  AniFileHeader& h = project.Header;
  // Clearing the live record first keeps old reserved bytes out of the file.
  h = AniFileHeader{};
  // The fourth byte copied is the literal's closing zero, part of the magic.
  std::memcpy(h.Magic.data(), "ANI", 4);
  h.SetAniVer(AniVerPresets[choices.ModelRow].AniVer);
  h.AniName = MakeAniName(Utf8ToGbk(choices.FileName));
  std::memcpy(h.Company.data(), "ZEM LTD.", 9);
  h.PicCount = static_cast<std::uint8_t>(count);
  h.Times = choices.Times;

  std::vector<std::uint8_t>& out = result.Bytes;
  const auto* head = reinterpret_cast<const std::uint8_t*>(&h);
  out.assign(head, head + sizeof(AniFileHeader));
  MonoImage image;
  for (int k = 0; k < kSlotCount; ++k) {
    if (!used[k]) continue;
    const PicSizeBytes size = project.PicSize[k];
    if (ReadMonoPixels(project.PicFile[k], size.Width, size.Height, image) != PixelRead::Ok) {
      result.Error = BuildError::InputUnreadable;
      result.FailedSlot = k;
      // Drops the header and any blocks already appended, so no partial file is returned; the
      // project's header stays filled.
      out.clear();
      return result;
    }
    if (choices.Horizontal) {
      WriteHorizontalPic(project.Settings[k], size, image, out);
    } else {
      WriteVerticalPic(project.Settings[k], size, image, out);
    }
  }
  return result;
}

}  // namespace mirelo
