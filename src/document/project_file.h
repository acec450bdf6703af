#pragma once

// The window's project file: the JSON description that `mirelo-ani build` takes, so that building it gives
// the bytes the window saves, with the window's own keys (the LCD size, the current slot, the animation file
// the project is saved as). Pictures are written relative to the project file's folder when they lie in it
// or below, absolute otherwise.

#include <QString>
#include <optional>
#include <vector>

#include "document/description.h"
#include "document/project_state.h"
#include "document/proposals.h"
#include "document/save_outcome.h"

namespace mirelo {

// A project file's name ends in ".json", an animation file's in ".ani".
bool IsProjectFileName(const QString& path);
bool IsAnimationFileName(const QString& path);

// `path` relative to `folder` when it lies there or below, otherwise absolute; cleaned either way.
QString PathInFolder(const QString& path, const QString& folder);

// The description of a state as a project file in `projectDir` holds it: the used slots, the model when
// one is chosen, the window's own keys. `animation` (absolute, or empty) is the animation file it saves as.
Description DescribeState(const ProjectState& state, const QString& projectDir, const QString& animation);

// Written whole or not at all, as every file of the program.
SaveResult SaveProjectFile(const QString& path, const ProjectState& state, const QString& animation);

struct SlotLoadFailure {
  int Slot = 0;
  QString Path;  // absolute
  PictureProblem Problem = PictureProblem::None;
  BitmapCheck Check = BitmapCheck::Accepted;  // for Refused: which of the load command's refusals
};

struct LoadedProject {
  ProjectState State;
  QString Animation;                      // absolute; empty when the description names none or it is dropped
  std::vector<SlotLoadFailure> Failures;  // slots whose picture could not be loaded, left empty
  std::vector<int> Missing;               // slots whose picture is missing, kept with path and settings
  std::vector<DroppedValue> Dropped;      // proposals not taken (ProposedAnimation)
};

// The state a description gives, each picture loaded as the load command would load it into its slot. The
// animation file is a proposal (ProposedAnimation), taken or listed in Dropped.
LoadedProject StateFromDescription(const Description& description, const QString& baseDir);

// Reads a project file; nothing when it cannot be read or is not one (`error` says where and why, without
// the file's name: "slots[0].step[1]: 33 is out of range 0 to 32").
std::optional<LoadedProject> OpenProjectFile(const QString& path, DescriptionError& error);

}  // namespace mirelo
