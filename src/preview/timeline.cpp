#include "preview/timeline.h"

#include <set>
#include <utility>

#include "preview/player.h"

namespace mirelo {

MovePath TraceMove(const PictureSettings& settings) {
  MovePath path;
  PreviewMove move = BeginMove(settings);
  // Every position follows from the one before, so a position seen twice repeats for ever from there.
  std::set<std::pair<int, int>> seen;
  for (;;) {
    path.Positions.push_back(move);
    if (Arrived(move)) {
      path.Arrives = true;
      return path;
    }
    seen.emplace(move.X, move.Y);
    move.X = StepAxis(move.X, move.TargetX, settings.MoveX);
    move.Y = StepAxis(move.Y, move.TargetY, settings.MoveY);
    if (seen.contains({move.X, move.Y})) return path;
  }
}

SlotTiming TimeSlot(const PictureSettings& s, int slot) {
  const MovePath path = TraceMove(s);
  SlotTiming st;
  st.Slot = slot;
  st.Steps = path.Steps();
  st.Arrives = path.Arrives;
  st.MoveMs = std::int64_t{st.Steps} * kStepMs;
  st.HoldMs = HoldMilliseconds(s.Delay());
  st.HoldEndless = s.Delay() == kEndlessDelay;
  st.MoveClear = s.MoveClear != 0;
  st.DispClear = s.DispClear != 0;
  return st;
}

AnimationTiming TimeAnimation(const AnimationProject& project) {
  AnimationTiming t;
  for (int slot = NextUsedSlot(project, 0); slot < kSlotCount; slot = NextUsedSlot(project, slot + 1)) {
    const SlotTiming st = TimeSlot(project.Settings[slot], slot);
    t.PassMs += st.MoveMs + st.HoldMs;
    t.PassEndless = t.PassEndless || !st.Arrives || st.HoldEndless;
    t.Slots.push_back(st);
  }
  if (t.Slots.empty()) return t;
  const bool endlessTimes = project.Header.Times == kEndlessTimes;
  const int passes = endlessTimes ? 1 : project.Header.Times;
  const SlotTiming& last = t.Slots.back();
  bool neverEnds = endlessTimes;
  for (const SlotTiming& st : t.Slots) {
    // The last picture of the last pass is never held, so its endless hold does not keep the run going.
    const bool held = &st != &last || passes > 1;
    neverEnds = neverEnds || !st.Arrives || (st.HoldEndless && held);
  }
  t.RunEndless = neverEnds;
  // The preview itself ends a run of whole passes whose moves all arrive, an endless hold after 655.35 s.
  bool allArrive = true;
  for (const SlotTiming& st : t.Slots) allArrive = allArrive && st.Arrives;
  t.RunMs = !endlessTimes && allArrive ? kStartDelayMs + passes * t.PassMs - last.HoldMs : kStartDelayMs + t.PassMs;
  return t;
}

}  // namespace mirelo
