#pragma once

// The position of a chain's picture at every 10 ms tick as the player's motion rules give it: each slot's
// positions from TraceMove, its last frame held for its hold, then the next slot's first frame.

#include <vector>

#include "preview/player.h"
#include "preview/timeline.h"

namespace mirelo {

struct PlayedTick {
  int X = 0;
  int Y = 0;
  int Slot = 0;
};

inline std::vector<PlayedTick> PlayedTicks(const std::vector<PictureSettings>& slots, bool withLastHold = false) {
  std::vector<PlayedTick> ticks;
  for (std::size_t k = 0; k < slots.size(); ++k) {
    const MovePath path = TraceMove(slots[k]);
    for (const PreviewMove& m : path.Positions) ticks.push_back({m.X, m.Y, static_cast<int>(k)});
    const bool last = k + 1 == slots.size();
    if (last && !withLastHold) break;
    const int hold = HoldMilliseconds(slots[k].Delay()) / kStepMs;
    for (int i = 1; i < hold; ++i) ticks.push_back(ticks.back());
  }
  return ticks;
}

}  // namespace mirelo
