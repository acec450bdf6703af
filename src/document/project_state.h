#pragma once

// The document the window edits: the project's slots, loop count, LCD size and current slot, and the two
// choices the window keeps in its controls (the model row and the orientation). It is what a project file
// and the recovery file hold, and what one undo step keeps before and after a change.

#include "project/animation_project.h"

namespace mirelo {

struct ProjectState {
  AnimationProject Project;  // the preview player's fields and the header's other bytes play no part
  int ModelRow = -1;         // -1: no model chosen
  bool Horizontal = false;
};

// Equal when every field a project file or an undo step carries is equal.
bool SameDocument(const ProjectState& a, const ProjectState& b);

// Copies the document's fields of `state` into `project`, leaving the preview player's alone.
void ApplyDocument(const ProjectState& state, AnimationProject& project);

}  // namespace mirelo
