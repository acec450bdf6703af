#pragma once

// The geometry of one picture's move on the LCD: where it starts and ends, how it steps, when it has
// arrived, and which part of it is visible at each position. Pictures are drawn 1:1, never scaled.

#include <cstdint>

#include "project/animation_project.h"

namespace mirelo {

struct PreviewMove {
  int X = 0;
  int Y = 0;
  int TargetX = 0;
  int TargetY = 0;
};

// Inclusive bounds; empty when Right < Left or Bottom < Top.
struct PixelRect {
  int Left = 0;
  int Top = 0;
  int Right = -1;
  int Bottom = -1;
  bool Empty() const { return Right < Left || Bottom < Top; }
  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Visible span of one axis, inclusive: picture columns (or rows) Src*, LCD columns (or rows) Dst*.
struct AxisSpan {
  int SrcFirst = 0;
  int SrcLast = -1;
  int DstFirst = 0;
  int DstLast = -1;
  friend bool operator==(const AxisSpan&, const AxisSpan&) = default;
};

struct FrameRectPair {
  PixelRect Source;
  PixelRect Destination;
};

PreviewMove BeginMove(const PictureSettings& settings);
bool Arrived(const PreviewMove& move);
int StepAxis(int position, int target, std::uint8_t step);
AxisSpan ClipAxis(int position, int pictureSize, int lcdSize);
FrameRectPair FrameRects(const PreviewMove& move, int width, int height, int lcdWidth, int lcdHeight);

}  // namespace mirelo
