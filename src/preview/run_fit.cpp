#include "preview/run_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "preview/player.h"

namespace mirelo {

namespace {

// When one axis is at its end: from `first` on, every other step (an axis at its end steps off and
// back), or at every step when it never moves; nothing when it never gets there.
struct AxisArrival {
  bool Never = false;
  bool Always = false;
  int First = 0;
};

AxisArrival ArriveOnAxis(int distance, int step) {
  const int d = std::abs(distance);
  if (d == 0) return step == 0 ? AxisArrival{false, true, 0} : AxisArrival{false, false, 0};
  if (step == 0 || d % step != 0) return {true, false, 0};
  return {false, false, d / step};
}

// How much each slot's move and hold count in the length fitted.
struct Weights {
  std::int64_t Fixed = 0;  // the start delay of a run
  int Move = 1;
  std::array<int, kSlotCount> Hold{};
};

Weights WeightsOf(const AnimationTiming& timing, const AnimationProject& project, FitLength length) {
  Weights w;
  if (length == FitLength::Pass) {
    for (const SlotTiming& st : timing.Slots) w.Hold[static_cast<std::size_t>(st.Slot)] = 1;
    return w;
  }
  const int passes = project.Header.Times;
  w.Fixed = kStartDelayMs;
  w.Move = passes;
  for (const SlotTiming& st : timing.Slots) w.Hold[static_cast<std::size_t>(st.Slot)] = passes;
  // The last pass ends at the last arrival.
  if (!timing.Slots.empty()) w.Hold[static_cast<std::size_t>(timing.Slots.back().Slot)] = passes - 1;
  return w;
}

int HoldTicks(std::uint16_t delay) { return HoldMilliseconds(delay) / kStepMs; }

struct StepChoice {
  int StepX = 0;
  int StepY = 0;
  int Steps = 0;
};

// The steps of the format that land on the move's end along the same kind of path (straight when it
// was, both axes arriving together), nearest to `wanted` steps; ties go to the present steps.
StepChoice ChooseSteps(const PictureSettings& s, int steps, double wanted) {
  const int dx = s.EndXValue() - s.StartXValue();
  const int dy = s.EndYValue() - s.StartYValue();
  const AxisArrival ax = ArriveOnAxis(dx, s.MoveX);
  const AxisArrival ay = ArriveOnAxis(dy, s.MoveY);
  const bool together = !ax.Never && !ay.Never && ax.First == ay.First && dx != 0 && dy != 0;
  StepChoice best{s.MoveX, s.MoveY, steps};
  double bestOff = std::abs(steps - wanted);
  const int xFrom = s.MoveX == 0 ? 0 : 1;
  const int xTo = s.MoveX == 0 ? 0 : kMaxStep;
  const int yFrom = s.MoveY == 0 ? 0 : 1;
  const int yTo = s.MoveY == 0 ? 0 : kMaxStep;
  for (int sx = xFrom; sx <= xTo; ++sx) {
    for (int sy = yFrom; sy <= yTo; ++sy) {
      if (together) {
        const AxisArrival cx = ArriveOnAxis(dx, sx);
        const AxisArrival cy = ArriveOnAxis(dy, sy);
        if (cx.Never || cy.Never || cx.First != cy.First) continue;
      }
      const int n = ArrivalSteps(dx, dy, sx, sy);
      if (n < 0) continue;
      const double off = std::abs(n - wanted);
      if (off < bestOff - 1e-9) {
        best = {sx, sy, n};
        bestOff = off;
      }
    }
  }
  return best;
}

}  // namespace

int ArrivalSteps(int dx, int dy, int stepX, int stepY) {
  const AxisArrival x = ArriveOnAxis(dx, stepX);
  const AxisArrival y = ArriveOnAxis(dy, stepY);
  if (x.Never || y.Never) return -1;
  if (x.Always && y.Always) return 0;
  if (x.Always) return y.First;
  if (y.Always) return x.First;
  // Both swing about their ends once there: they meet when the parities of their first arrivals agree.
  if ((x.First - y.First) % 2 != 0) return -1;
  return std::max(x.First, y.First);
}

FittableLength LengthToFit(const AnimationProject& project) {
  const AnimationTiming timing = TimeAnimation(project);
  FittableLength fit;
  if (timing.Slots.empty()) {
    fit.Refusal = FitRefusal::NothingPlays;
    return fit;
  }
  const bool endlessTimes = project.Header.Times == kEndlessTimes;
  fit.Length = endlessTimes ? FitLength::Pass : FitLength::Run;
  const Weights w = WeightsOf(timing, project, fit.Length);
  for (const SlotTiming& st : timing.Slots) {
    if (!st.Arrives) fit.Refusal = FitRefusal::NeverArrives;
    if (st.HoldEndless && w.Hold[static_cast<std::size_t>(st.Slot)] > 0 && fit.Refusal == FitRefusal::None)
      fit.Refusal = FitRefusal::EndlessHold;
  }
  fit.Ms = endlessTimes ? timing.PassMs : timing.RunMs;
  return fit;
}

RunFit FitRun(const AnimationProject& project, std::int64_t targetMs) {
  RunFit fit;
  fit.Settings = project.Settings;
  fit.TargetMs = targetMs;
  const FittableLength length = LengthToFit(project);
  fit.Length = length.Length;
  fit.BeforeMs = length.Ms;
  fit.FittedMs = length.Ms;
  fit.Refusal = length.Refusal;
  if (fit.Refusal != FitRefusal::None) return fit;

  const AnimationTiming timing = TimeAnimation(project);
  const Weights w = WeightsOf(timing, project, fit.Length);
  const std::int64_t scalable = length.Ms - w.Fixed;
  if (scalable <= 0) {
    fit.Refusal = FitRefusal::NothingToScale;
    return fit;
  }
  // The longest a run can be: every hold at the editor's longest, every move as it is now at its slowest.
  if (targetMs < w.Fixed + kStepMs || targetMs > std::int64_t{1} << 40) {
    fit.Refusal = FitRefusal::TargetOutOfRange;
    return fit;
  }
  const double factor = double(targetMs - w.Fixed) / double(scalable);

  // The moves first, each to the steps nearest its share.
  std::int64_t movesMs = 0;
  for (const SlotTiming& st : timing.Slots) {
    PictureSettings& s = fit.Settings[static_cast<std::size_t>(st.Slot)];
    if (st.Steps == 0) continue;
    const double wanted = st.Steps * factor;
    const StepChoice choice = ChooseSteps(s, st.Steps, wanted);
    s.MoveX = static_cast<std::uint8_t>(choice.StepX);
    s.MoveY = static_cast<std::uint8_t>(choice.StepY);
    if (std::abs(choice.Steps - wanted) >= 1.0) fit.MovesOff.push_back(st.Slot);
    movesMs += std::int64_t{choice.Steps} * kStepMs;
  }

  // The holds take what is left, in proportion, each a whole number of ticks within the editor's range.
  const double holdsMs = double(targetMs - w.Fixed - movesMs * w.Move);
  struct Hold {
    int Slot;
    int Weight;
    int Ticks;      // now
    double Wanted;  // ticks before rounding
    bool AtLimit = false;
  };
  std::vector<Hold> holds;
  for (const SlotTiming& st : timing.Slots) {
    const int weight = w.Hold[static_cast<std::size_t>(st.Slot)];
    if (weight == 0 || st.HoldEndless) continue;
    holds.push_back({st.Slot, weight, HoldTicks(project.Settings[static_cast<std::size_t>(st.Slot)].Delay()), 0});
  }
  // A hold that stops at a limit leaves the rest to the others: scale again over those still free.
  for (bool clamped = true; clamped;) {
    clamped = false;
    double fixedMs = 0;
    double freeMs = 0;
    for (const Hold& h : holds) {
      if (h.AtLimit) {
        fixedMs += double(h.Weight) * h.Wanted * kStepMs;
      } else {
        freeMs += double(h.Weight) * h.Ticks * kStepMs;
      }
    }
    const double g = freeMs > 0 ? (holdsMs - fixedMs) / freeMs : 0;
    for (Hold& h : holds) {
      if (h.AtLimit) continue;
      const double wanted = h.Ticks * g;
      if (wanted < 1 || wanted > kMaxDelay) {
        h.Wanted = std::clamp(wanted, 1.0, double(kMaxDelay));
        h.AtLimit = true;
        clamped = true;
      } else {
        h.Wanted = wanted;
      }
    }
  }
  std::vector<int> ticks(holds.size());
  std::int64_t heldMs = 0;
  for (std::size_t i = 0; i < holds.size(); ++i) {
    ticks[i] = std::clamp(static_cast<int>(std::lround(holds[i].Wanted)), 1, kMaxDelay);
    heldMs += std::int64_t{holds[i].Weight} * ticks[i] * kStepMs;
  }
  // The rounding's error, a tick at a time to the holds whose rounding went furthest the other way.
  const auto target = static_cast<std::int64_t>(std::llround(holdsMs));
  for (std::size_t round = 0; round < 4 * holds.size() + 4; ++round) {
    const std::int64_t diff = target - heldMs;
    std::optional<std::size_t> pick;
    double pickRoom = 0;
    for (std::size_t i = 0; i < holds.size(); ++i) {
      const int dir = diff > 0 ? 1 : -1;
      const std::int64_t change = std::int64_t{holds[i].Weight} * kStepMs;
      if (diff == 0 || std::abs(diff - dir * change) >= std::abs(diff)) continue;
      if (ticks[i] + dir < 1 || ticks[i] + dir > kMaxDelay) continue;
      const double room = dir * (holds[i].Wanted - ticks[i]);
      if (!pick || room > pickRoom) {
        pick = i;
        pickRoom = room;
      }
    }
    if (!pick) break;
    const int dir = diff > 0 ? 1 : -1;
    ticks[*pick] += dir;
    heldMs += dir * std::int64_t{holds[*pick].Weight} * kStepMs;
  }
  for (std::size_t i = 0; i < holds.size(); ++i) {
    PictureSettings& s = fit.Settings[static_cast<std::size_t>(holds[i].Slot)];
    // Delay 0 holds one tick as 1 does: a slot left at one tick keeps what it had.
    if (ticks[i] != HoldTicks(s.Delay())) s.SetDelay(static_cast<std::uint16_t>(ticks[i]));
    if (holds[i].AtLimit) fit.HoldsAtLimit.push_back(holds[i].Slot);
  }

  AnimationProject fitted = project;
  fitted.Settings = fit.Settings;
  fit.FittedMs = LengthToFit(fitted).Ms;
  return fit;
}

}  // namespace mirelo
