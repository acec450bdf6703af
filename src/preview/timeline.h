#pragma once

// How long an animation plays, worked out from the same motion rules and holds the preview player uses:
// the positions a move steps through, each slot's move and hold, one pass and the whole run. The player
// draws a move's first frame when its picture's turn comes, one more every 10 ms until it arrives, holds,
// and goes on; the last pass ends at its last arrival, without a hold.

#include <cstdint>
#include <vector>

#include "preview/motion.h"
#include "project/animation_project.h"

namespace mirelo {

inline constexpr int kStepMs = 10;

// The positions of one move, its start first. When it arrives the last one is the end position; a move
// that never arrives (a zero step on an axis that has a way to go, or a step that overshoots and swings
// round the end for ever) stops at the last position before the first one it would come back to.
struct MovePath {
  std::vector<PreviewMove> Positions;
  bool Arrives = false;
  // Steps after the first frame: one per position after the first.
  int Steps() const { return Positions.empty() ? 0 : static_cast<int>(Positions.size()) - 1; }
};

MovePath TraceMove(const PictureSettings& settings);

struct SlotTiming {
  int Slot = 0;
  int Steps = 0;  // of its move; when it never arrives, those before the move repeats
  bool Arrives = true;
  std::int64_t MoveMs = 0;   // Steps x 10 ms
  std::int64_t HoldMs = 0;   // as the preview holds it: 10 ms for 0, 655 350 ms for the endless hold
  bool HoldEndless = false;  // the device holds it for ever
  bool MoveClear = false;
  bool DispClear = false;
};

struct AnimationTiming {
  std::vector<SlotTiming> Slots;  // the slots that play, in their order
  std::int64_t PassMs = 0;        // every such slot's move and hold once
  // From the click to the last arrival as the preview plays it: the 100 ms start, then Times passes, the
  // last without its last hold (an endless hold counting 655.35 s). When Times is 255 or a move never
  // arrives, the start and one pass.
  std::int64_t RunMs = 0;
  bool PassEndless = false;  // a move never arrives, or a hold is endless
  bool RunEndless = false;   // on the device: Times 255, a move that never arrives, or an endless hold that is held
};

// One slot's move and hold as the player would play it, whether or not it plays.
SlotTiming TimeSlot(const PictureSettings& settings, int slot);

AnimationTiming TimeAnimation(const AnimationProject& project);

}  // namespace mirelo
