#include "preview/motion.h"

namespace mirelo {

PreviewMove BeginMove(const PictureSettings& settings) {
  return {settings.StartXValue(), settings.StartYValue(), settings.EndXValue(), settings.EndYValue()};
}

bool Arrived(const PreviewMove& move) { return move.X == move.TargetX && move.Y == move.TargetY; }

// Only "below the target" moves forward; at the target the axis steps back and returns on the next
// step, so an axis that got there first keeps swinging until the other one arrives too.
int StepAxis(int position, int target, std::uint8_t step) {
  return position < target ? position + step : position - step;
}

AxisSpan ClipAxis(int position, int pictureSize, int lcdSize) {
  const bool overhangsEnd = position + pictureSize > lcdSize;
  if (position < 0) {
    if (overhangsEnd) return {-position, -position + lcdSize - 1, 0, lcdSize - 1};
    return {-position, pictureSize - 1, 0, position + pictureSize - 1};
  }
  if (overhangsEnd) return {0, lcdSize - 1 - position, position, lcdSize - 1};
  return {0, pictureSize - 1, position, position + pictureSize - 1};
}

namespace {
bool IsEmpty(const AxisSpan& span) { return span.SrcLast < span.SrcFirst || span.DstLast < span.DstFirst; }
}  // namespace

FrameRectPair FrameRects(const PreviewMove& move, int width, int height, int lcdWidth, int lcdHeight) {
  const AxisSpan columns = ClipAxis(move.X, width, lcdWidth);
  const AxisSpan rows = ClipAxis(move.Y, height, lcdHeight);
  // Nothing visible: one canonical empty pair, so callers never see half-empty or stray bounds.
  if (IsEmpty(columns) || IsEmpty(rows)) return {};
  return {{columns.SrcFirst, rows.SrcFirst, columns.SrcLast, rows.SrcLast},
          {columns.DstFirst, rows.DstFirst, columns.DstLast, rows.DstLast}};
}

}  // namespace mirelo
