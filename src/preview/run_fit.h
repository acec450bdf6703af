#pragma once

// Fitting an animation into a chosen length: the moves and holds of the slots that play are scaled by one
// factor, as far as the format lets them. A hold is a whole number of 10 ms ticks from 10 ms to 10 s; a move
// takes a whole number of steps, and only the steps that still land exactly on its end, along the same
// kind of path, are open to it, so a move often cannot take its share exactly. The holds then take up the
// difference. What is fitted is the length the timeline shows: the whole run, or one pass of an animation
// that loops for ever.

#include <array>
#include <cstdint>
#include <vector>

#include "preview/timeline.h"
#include "project/animation_project.h"

namespace mirelo {

enum class FitLength {
  Run,   // from the start to the last arrival
  Pass,  // one pass: the animation loops for ever
};

enum class FitRefusal {
  None,
  NothingPlays,      // no slot plays
  NeverArrives,      // a move never arrives: the run never ends
  EndlessHold,       // an endless hold is held: the run never ends
  NothingToScale,    // every move and hold that counts is empty
  TargetOutOfRange,  // below one tick, or beyond what 20 slots can take
};

struct RunFit {
  FitRefusal Refusal = FitRefusal::None;
  FitLength Length = FitLength::Run;
  std::int64_t BeforeMs = 0;  // the length before, as TimeAnimation measures it
  std::int64_t TargetMs = 0;
  std::int64_t FittedMs = 0;  // the length with Settings
  // The project's settings with the steps and holds scaled; the other slots' are as they were.
  std::array<PictureSettings, kSlotCount> Settings{};
  // Slots whose move could not take its share within one step: no step of the format lands on its end
  // at that speed.
  std::vector<int> MovesOff;
  // Slots whose hold stopped at 10 ms or at the longest hold the editor sets.
  std::vector<int> HoldsAtLimit;

  bool Met() const { return Refusal == FitRefusal::None && FittedMs == TargetMs; }
};

// The length FitRun works on, and whether it is a pass or the whole run; nothing when the run never ends
// for another reason than endless looping.
struct FittableLength {
  FitLength Length = FitLength::Run;
  std::int64_t Ms = 0;
  FitRefusal Refusal = FitRefusal::None;
};
FittableLength LengthToFit(const AnimationProject& project);

// The steps from start to end with steps (stepX, stepY) on a move of (dx, dy) pixels, as the player moves;
// -1 when it never arrives.
int ArrivalSteps(int dx, int dy, int stepX, int stepY);

RunFit FitRun(const AnimationProject& project, std::int64_t targetMs);

}  // namespace mirelo
