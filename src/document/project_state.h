#pragma once

// The document the window edits: the project's slots, loop count, LCD size and current slot, and the two
// choices the window keeps in its controls (the model row and the orientation). It is what a project file
// and the recovery file hold, and what one undo step keeps before and after a change.

#include <array>
#include <optional>

#include "document/picture_origin.h"
#include <vector>

#include "presets/chain.h"
#include "project/animation_project.h"

namespace mirelo {

struct ProjectState {
  AnimationProject Project;  // the document part only: the player's run is kept by whoever plays it
  int ModelRow = -1;         // -1: no model chosen
  bool Horizontal = false;
  // Per slot, where its picture was made from when this program made it (picture_origin.h).
  std::array<std::optional<PictureOrigin>, kSlotCount> Origins{};
  std::vector<SlotGroup> Groups;  // chains set down by a motion preset, edited as a whole

  // Equal when every field a project file or an undo step carries is equal.
  friend bool operator==(const ProjectState&, const ProjectState&) = default;
};

}  // namespace mirelo
