#pragma once

// Building a whole animation file from the project and the window's choices.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gbk.h"  // the name field's encoding
#include "project/animation_project.h"

namespace mirelo {

// The name field: the first min(n, 35) - 4 bytes of a bare file name of n bytes, zero-filled.
std::array<std::uint8_t, 32> MakeAniName(std::string_view nameBytes);

enum class BuildError {
  None,
  NoModel,          // no model row chosen
  NoPictures,       // no slot holds an existing picture file
  InputUnreadable,  // a picture could not be read as a 1-bit bitmap
};

struct BuildChoices {
  int ModelRow = -1;        // row of AniVerPresets, -1 when none
  bool Horizontal = false;  // the orientation radio
  std::uint8_t Times = kEndlessTimes;
  std::string FileName;  // bare output file name, UTF-8
};

struct BuildResult {
  BuildError Error = BuildError::None;
  int FailedSlot = -1;              // the slot whose picture could not be read
  std::vector<std::uint8_t> Bytes;  // the whole file when Error is None
};

// Takes the slots that play (IsSlotPlayed) once, fills the project's live header in place and lays out the file.
BuildResult BuildAniFile(AnimationProject& project, const BuildChoices& choices);

// The slots whose pictures the file carries, in order: those BuildAniFile takes.
std::vector<int> SavedSlots(const AnimationProject& project);
// The length of the file BuildAniFile lays out for these slots: the header and one block each, by the
// pictures' recorded sizes, without reading a picture.
std::size_t AniFileSize(const AnimationProject& project, const std::vector<int>& slots, Orientation orientation);
// The longest file a project can give: every slot with a picture of the largest size, in the larger encoding.
std::size_t MaxAniFileSize();

}  // namespace mirelo
