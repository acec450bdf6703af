#pragma once

// Marquee text: a band of text wider than a picture may be, cut into pictures of at most kMaxPictureSide
// columns that play in consecutive slots and scroll as one band across the LCD, from just right of it until
// it has gone past the left edge, a constant number of pixels per tick. Each slot shows the band's columns
// that can be on the LCD while it plays, so every frame is the band as it stands at that tick.

#include <optional>
#include <vector>

#include "bmp/mono_bitmap.h"
#include "project/animation_project.h"

namespace mirelo {

struct MarqueeRequest {
  int BandWidth = 0;  // the text's columns
  int BandHeight = 0;
  int LcdWidth = 0;
  int LcdHeight = 0;
  int Speed = 1;  // pixels per tick, 1 .. kMaxStep
  int Top = 0;    // the band's row on the LCD
  int MaxSlots = kSlotCount;
};

struct MarqueeSlice {
  int FirstColumn = 0;  // of the band
  int Width = 0;
  PictureSettings Settings;
};

struct MarqueePlan {
  std::vector<MarqueeSlice> Slices;
  int Ticks = 0;   // frames from the first to the last
  int Needed = 0;  // slots the band needs, also when they are more than MaxSlots
};

enum class MarqueeError { None, Empty, TooTall, BadSpeed, NoRoom };

// The slices and their moves; `base` gives their hold (the last one's) and clears as ChainSlots does.
std::optional<MarqueePlan> PlanMarquee(const MarqueeRequest& request, const PictureSettings& base, MarqueeError& error);

// Columns first .. first + width - 1 of `band`.
MonoImage CropColumns(const MonoImage& band, int first, int width);

}  // namespace mirelo
