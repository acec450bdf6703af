#include "presets/marquee.h"

#include <algorithm>

#include "project/limits.h"

namespace mirelo {

std::optional<MarqueePlan> PlanMarquee(const MarqueeRequest& r, const PictureSettings& base, MarqueeError& error) {
  error = MarqueeError::None;
  if (r.BandWidth < 1 || r.BandHeight < 1 || r.LcdWidth < 1) {
    error = MarqueeError::Empty;
    return {};
  }
  if (r.BandHeight > kMaxPictureSide) {
    error = MarqueeError::TooTall;
    return {};
  }
  if (r.Speed < 1 || r.Speed > kMaxStep || r.LcdWidth > kMaxCoord) {
    error = MarqueeError::BadSpeed;
    return {};
  }
  // The band's column at the LCD's left edge at tick t: from one LCD's width before the band until the
  // band has left.
  const auto left = [&](int t) { return -r.LcdWidth + r.Speed * t; };
  MarqueePlan plan;
  plan.Ticks = (r.BandWidth + r.LcdWidth + r.Speed - 1) / r.Speed;
  for (int t = 0; t <= plan.Ticks;) {
    MarqueeSlice slice;
    slice.FirstColumn = std::clamp(left(t), 0, r.BandWidth - 1);
    slice.Width = std::min(kMaxPictureSide, r.BandWidth - slice.FirstColumn);
    const int sliceEnd = slice.FirstColumn + slice.Width;
    const auto x = [&](int at) { return slice.FirstColumn - left(at); };
    // The slot plays while what the LCD shows of the band lies inside the slice, and its position is one
    // the format holds.
    const auto covers = [&](int at) {
      return std::min(left(at) + r.LcdWidth, r.BandWidth) <= sliceEnd && x(at) >= kMinCoord && x(at) <= kMaxCoord;
    };
    int last = t;
    while (last < plan.Ticks && covers(last + 1)) ++last;
    PictureSettings& s = slice.Settings;
    s = base;
    s.SetStartX(x(t));
    s.SetEndX(x(last));
    s.SetStartY(r.Top);
    s.SetEndY(r.Top);
    s.MoveX = static_cast<std::uint8_t>(last > t ? r.Speed : 0);
    s.MoveY = 0;
    s.MoveClear = 1;
    if (!plan.Slices.empty()) s.DispClear = 0;
    s.SetDelay(0);
    plan.Slices.push_back(slice);
    t = last + 1;
  }
  plan.Slices.back().Settings.SetDelay(base.Delay());
  plan.Needed = static_cast<int>(plan.Slices.size());
  if (plan.Needed > r.MaxSlots) {
    error = MarqueeError::NoRoom;
    return plan;
  }
  return plan;
}

MonoImage CropColumns(const MonoImage& band, int first, int width) {
  MonoImage out;
  out.Width = width;
  out.Height = band.Height;
  out.Stride = MonoStride(width);
  out.Rows.assign(static_cast<std::size_t>(out.Stride) * out.Height, 0);
  for (int y = 0; y < out.Height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!band.IsDark(first + x, y)) {
        out.Rows[static_cast<std::size_t>(y) * out.Stride + (x >> 3)] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
      }
    }
  }
  return out;
}

}  // namespace mirelo
