#pragma once

// Motion presets: a curve of the picture's position over time, fitted with a chain of straight moves at
// constant steps (chain.h). The planner looks for the fewest slots whose path stays within a band around
// the curve, widening the band until the chain fits the slots it may take; the path starts and ends
// exactly where the curve does.

#include <optional>
#include <vector>

#include "presets/chain.h"

namespace mirelo {

struct PresetRequest {
  MotionPreset Preset = MotionPreset::SlideIn;
  Side From = Side::Left;
  int DurationTicks = 50;  // from the first frame to the last, in 10 ms ticks
  int Distance = 0;        // pixels along the axis; 0: a slide's way off the LCD, else the preset's own
  int RestX = 0;           // where the picture comes to rest (a slide out: where it starts)
  int RestY = 0;
  int Width = 0;  // the picture's
  int Height = 0;
  int LcdWidth = 0;
  int LcdHeight = 0;
  int MaxSlots = kSlotCount;
};

// A chain of this many slots follows any preset within about two pixels and leaves room for the rest.
inline constexpr int kDefaultPresetSlots = 8;
inline constexpr int kMinPresetTicks = 2;
// The farthest a chain may stray from its curve, in pixels; beyond it a preset needs more slots.
inline constexpr double kMaxPresetDeviation = 16;
inline constexpr int kMaxPresetTicks = 1000;

struct PresetPlan {
  std::vector<ChainPiece> Pieces;
  bool Horizontal = true;
  int First = 0;              // the position at tick 0 along the axis
  int Across = 0;             // the other axis's position
  int Distance = 0;           // as used: the request's, or the one worked out
  std::vector<double> Curve;  // the curve's position at each tick, 0 .. DurationTicks
  std::vector<int> Path;      // the chain's
  double Deviation = 0;       // the largest distance between the two, in pixels
  int Slots() const { return static_cast<int>(Pieces.size()); }
  int Ticks() const { return static_cast<int>(Path.size()); }
};

// NoRoom: the slots allowed cannot follow the curve within kMaxPresetDeviation.
enum class PresetError { None, TooFast, NoRoom, OutOfRange };

// The distance a request with Distance 0 moves.
int PresetDistance(const PresetRequest& request);
// The curve's offset from the rest position at progress u (0 .. 1), in units of the distance.
double PresetCurve(MotionPreset preset, double u);

std::optional<PresetPlan> PlanPreset(const PresetRequest& request, PresetError& error);

// The plan as slot settings; `base` as ChainSlots takes it.
std::vector<PictureSettings> PresetSlots(const PresetPlan& plan, const PictureSettings& base);

}  // namespace mirelo
