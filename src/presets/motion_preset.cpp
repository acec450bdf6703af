#include "presets/motion_preset.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "project/limits.h"

namespace mirelo {

namespace {

double Cube(double v) { return v * v * v; }

// The classic bounce: a fall with three rebounds of a quarter, a sixteenth and a sixty-fourth of the height.
double BounceProgress(double u) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (u < 1 / d) return n * u * u;
  if (u < 2 / d) {
    u -= 1.5 / d;
    return n * u * u + 0.75;
  }
  if (u < 2.5 / d) {
    u -= 2.25 / d;
    return n * u * u + 0.9375;
  }
  u -= 2.625 / d;
  return n * u * u + 0.984375;
}

constexpr int kShakeSwings = 4;  // full swings, each smaller than the one before

// The axis, and which way the positive offset points from the rest position.
bool Horizontal(Side side) { return side == Side::Left || side == Side::Right; }
int Sign(Side side) { return side == Side::Left || side == Side::Top ? -1 : 1; }

struct Band {
  std::vector<int> Low;
  std::vector<int> High;
};

// The fewest pieces, at most `most`, whose path runs from curve[0] to curve[T], inside `band` at every
// tick: a search over (tick, position) by the number of pieces, each piece one constant velocity.
std::optional<std::vector<ChainPiece>> FewestPieces(const Band& band, int from, int to, int most) {
  const int ticks = static_cast<int>(band.Low.size()) - 1;
  const auto width = [&](int t) { return band.High[t] - band.Low[t] + 1; };
  std::vector<int> offset(ticks + 2, 0);
  for (int t = 0; t <= ticks; ++t) offset[t + 1] = offset[t] + std::max(width(t), 0);
  struct Came {
    int State = -1;
    ChainPiece Piece;
  };
  std::vector<Came> came(offset.back());
  std::vector<char> seen(offset.back(), 0);
  const auto index = [&](int t, int p) { return offset[t] + p - band.Low[t]; };
  if (from < band.Low[0] || from > band.High[0] || to < band.Low[ticks] || to > band.High[ticks]) return {};
  std::vector<std::pair<int, int>> layer{{0, from}};
  seen[index(0, from)] = 1;
  const int goal = index(ticks, to);
  for (int pieces = 0; pieces < most && !layer.empty() && !seen[goal]; ++pieces) {
    std::vector<std::pair<int, int>> next;
    for (const auto& [t, p] : layer) {
      if (seen[goal]) break;  // reached with this many pieces: no path has fewer
      if (t == ticks) continue;
      const int low = std::max(band.Low[t + 1] - p, -kMaxStep);
      const int high = std::min(band.High[t + 1] - p, kMaxStep);
      for (int v = low; v <= high; ++v) {
        for (int length = 1, q = p + v; t + length <= ticks; ++length, q += v) {
          const int at = t + length;
          if (q < band.Low[at] || q > band.High[at]) break;
          const int i = index(at, q);
          if (seen[i]) continue;
          seen[i] = 1;
          came[i] = {index(t, p), {v, length}};
          next.emplace_back(at, q);
          // The slot's hold keeps its last frame a while longer, at no cost of a slot.
          for (int hold = 1; v != 0 && at + hold <= ticks; ++hold) {
            if (q < band.Low[at + hold] || q > band.High[at + hold]) break;
            const int h = index(at + hold, q);
            // Whoever reached it first holds on from there just as far.
            if (seen[h]) break;
            seen[h] = 1;
            came[h] = {index(t, p), {v, length, hold}};
            next.emplace_back(at + hold, q);
          }
        }
      }
    }
    layer = std::move(next);
  }
  if (!seen[goal]) return {};
  std::vector<ChainPiece> pieces;
  for (int i = goal; i != index(0, from); i = came[i].State) pieces.push_back(came[i].Piece);
  std::reverse(pieces.begin(), pieces.end());
  return pieces;
}

}  // namespace

double PresetCurve(MotionPreset preset, double u) {
  u = std::clamp(u, 0.0, 1.0);
  switch (preset) {
    case MotionPreset::SlideIn:  // decelerating into place
      return (1 - u) * (1 - u);
    case MotionPreset::SlideOut:  // accelerating away
      return u * u;
    case MotionPreset::EaseIn:
      return 1 - Cube(u);
    case MotionPreset::EaseOut:
      return Cube(1 - u);
    case MotionPreset::EaseInOut:
      return u < 0.5 ? 1 - 4 * Cube(u) : Cube(2 - 2 * u) / 2;
    case MotionPreset::Bounce:
      return 1 - BounceProgress(u);
    case MotionPreset::Shake:
      return std::sin(2 * std::numbers::pi * kShakeSwings * u) * (1 - u);
  }
  return 0;
}

int PresetDistance(const PresetRequest& r) {
  if (r.Distance > 0) return r.Distance;
  switch (r.Preset) {
    case MotionPreset::SlideIn:
    case MotionPreset::SlideOut:
      switch (r.From) {  // until no column or row of the picture is on the LCD
        case Side::Left:
          return r.RestX + r.Width;
        case Side::Right:
          return r.LcdWidth - r.RestX;
        case Side::Top:
          return r.RestY + r.Height;
        case Side::Bottom:
          return r.LcdHeight - r.RestY;
      }
      break;
    case MotionPreset::Shake:
      return 6;
    default:
      return (Horizontal(r.From) ? r.LcdWidth : r.LcdHeight) / 2;
  }
  return 0;
}

std::optional<PresetPlan> PlanPreset(const PresetRequest& r, PresetError& error) {
  error = PresetError::None;
  PresetPlan plan;
  plan.Horizontal = Horizontal(r.From);
  const int rest = plan.Horizontal ? r.RestX : r.RestY;
  plan.Across = plan.Horizontal ? r.RestY : r.RestX;
  plan.Distance = std::max(PresetDistance(r), 0);
  const int ticks = std::clamp(r.DurationTicks, kMinPresetTicks, kMaxPresetTicks);
  const double toward = Sign(r.From) * plan.Distance;
  plan.Curve.resize(ticks + 1);
  for (int t = 0; t <= ticks; ++t) plan.Curve[t] = rest + toward * PresetCurve(r.Preset, double(t) / ticks);
  const int from = static_cast<int>(std::lround(plan.Curve.front()));
  const int to = static_cast<int>(std::lround(plan.Curve.back()));
  if (std::min(from, to) < kMinCoord || std::max(from, to) > kMaxCoord || plan.Across < kMinCoord ||
      plan.Across > kMaxCoord) {
    error = PresetError::OutOfRange;
    return {};
  }
  if (std::abs(to - from) > kMaxStep * ticks) {
    error = PresetError::TooFast;
    return {};
  }
  const int maxSlots = std::min(r.MaxSlots, kSlotCount);
  if (maxSlots < 1) {
    error = PresetError::NoRoom;
    return {};
  }
  // Half a pixel is the best whole pixels can do; the band widens until the chain fits its slots, up to
  // a point past which a chain no longer looks like its curve.
  for (const double tolerance : {0.5, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0, 12.0, kMaxPresetDeviation}) {
    Band band;
    for (int t = 0; t <= ticks; ++t) {
      band.Low.push_back(std::max(static_cast<int>(std::ceil(plan.Curve[t] - tolerance - 1e-9)), kMinCoord));
      band.High.push_back(std::min(static_cast<int>(std::floor(plan.Curve[t] + tolerance + 1e-9)), kMaxCoord));
    }
    std::optional<std::vector<ChainPiece>> pieces = FewestPieces(band, from, to, maxSlots);
    if (!pieces) continue;
    plan.Pieces = std::move(*pieces);
    plan.First = from;
    plan.Path = ChainPositions(plan.Pieces, from);
    for (int t = 0; t <= ticks; ++t) plan.Deviation = std::max(plan.Deviation, std::abs(plan.Path[t] - plan.Curve[t]));
    return plan;
  }
  error = PresetError::NoRoom;
  return {};
}

std::vector<PictureSettings> PresetSlots(const PresetPlan& plan, const PictureSettings& base) {
  return ChainSlots(plan.Pieces, plan.First, plan.Across, plan.Horizontal, base);
}

}  // namespace mirelo
