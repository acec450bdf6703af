// Marquee text: the slices' moves join into one band that advances the same number of pixels every tick,
// and every slice holds what the LCD shows of the band while it plays.

#include "presets/marquee.h"

#include <gtest/gtest.h>

#include "played_ticks.h"

namespace mirelo {
namespace {

// Checks that PlanMarquee cuts a wide band into slices whose slots, played in turn, look like one
// band moving at constant speed. The main test replays the slices' settings through PlayedTicks
// and works back from each position to the band column at the LCD's left edge. That column must
// advance by Speed at each tick, across seams too, and the slice on show must contain the visible
// columns. Further tests cover refused requests and CropColumns, which takes a range of columns
// out of a one-bit image.
struct MarqueeCase {
  const char* Name;
  int BandWidth;
  int LcdWidth;
  int Speed;
};

class MarqueePlanTest : public ::testing::TestWithParam<MarqueeCase> {};

TEST_P(MarqueePlanTest, planMarquee_slicesScrollAsOneBand) {
  const MarqueeCase& c = GetParam();
  // In order: band width and height, LCD width and height, speed, the Y position checked below,
  // and the number of slots available.
  MarqueeRequest r{c.BandWidth, 16, c.LcdWidth, 64, c.Speed, 24, kSlotCount};
  PictureSettings base;
  base.SetDelay(40);
  MarqueeError error;
  const std::optional<MarqueePlan> plan = PlanMarquee(r, base, error);
  ASSERT_TRUE(plan);
  ASSERT_EQ(error, MarqueeError::None);
  std::vector<PictureSettings> slots;
  for (const MarqueeSlice& slice : plan->Slices) {
    EXPECT_GE(slice.Width, 1);
    EXPECT_LE(slice.Width, kMaxPictureSide);
    EXPECT_LE(slice.FirstColumn + slice.Width, c.BandWidth);
    EXPECT_TRUE(TraceMove(slice.Settings).Arrives);
    // Slots are pushed in slice order, so that played[t].Slot can index plan->Slices below.
    slots.push_back(slice.Settings);
  }
  const std::vector<PlayedTick> played = PlayedTicks(slots);
  // One more than Ticks, because the starting position counts as tick 0.
  ASSERT_EQ(static_cast<int>(played.size()), plan->Ticks + 1);
  for (std::size_t t = 0; t < played.size(); ++t) {
    const MarqueeSlice& slice = plan->Slices[played[t].Slot];
    // The band's column at the LCD's left edge, from the slice on show: the same band at every tick.
    const int left = slice.FirstColumn - played[t].X;
    // At tick 0 the band starts just beyond the right edge. For width 60, LCD 160 and speed 2,
    // left runs from -160 and reaches 60 after 110 ticks.
    EXPECT_EQ(left, -c.LcdWidth + c.Speed * static_cast<int>(t)) << "tick " << t;
    EXPECT_EQ(played[t].Y, 24);
    // The visible part is the LCD's span cut to the band: with left -130, LCD 160 and width 250 it
    // is columns 0 to 29.
    const int firstSeen = std::max(left, 0);
    const int lastSeen = std::min(left + c.LcdWidth, c.BandWidth) - 1;
    // False while no part of the band is on the LCD, as at tick 0, where lastSeen is -1.
    if (firstSeen <= lastSeen) {
      EXPECT_GE(firstSeen, slice.FirstColumn) << "tick " << t;
      EXPECT_LE(lastSeen, slice.FirstColumn + slice.Width - 1) << "tick " << t;
    }
  }
  EXPECT_GE(-c.LcdWidth + c.Speed * plan->Ticks, c.BandWidth);  // gone past the left edge at the end
  EXPECT_EQ(slots.back().Delay(), 40);
  EXPECT_EQ(plan->Needed, static_cast<int>(plan->Slices.size()));
}

INSTANTIATE_TEST_SUITE_P(Bands, MarqueePlanTest,
                         ::testing::Values(MarqueeCase{"narrowerThanTheLcd", 60, 160, 2},
                                           MarqueeCase{"oneSlice", 250, 160, 3}, MarqueeCase{"twoSlices", 400, 160, 2},
                                           MarqueeCase{"longBandSlow", 900, 200, 1},
                                           MarqueeCase{"longBandFast", 900, 96, 13},
                                           MarqueeCase{"fastestStep", 600, 200, 32},
                                           MarqueeCase{"exactlyOnePicture", 255, 200, 5}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MarqueePlanTest, planMarquee_moreSlicesThanSlots_saysHowManyItNeeds) {
  MarqueeRequest r{2000, 16, 200, 64, 2, 0, 5};
  MarqueeError error;
  const std::optional<MarqueePlan> plan = PlanMarquee(r, PictureSettings{}, error);
  EXPECT_EQ(error, MarqueeError::NoRoom);
  // Lack of room still yields a plan, unlike the refusals below, so that the caller can read
  // Needed.
  ASSERT_TRUE(plan);
  EXPECT_GT(plan->Needed, 5);
}

TEST(MarqueePlanTest, planMarquee_badSpeedOrEmpty_isRefused) {
  MarqueeError error;
  // 0 and 33 lie just outside the speeds 1 and 32 that the cases above accept.
  EXPECT_FALSE(PlanMarquee({300, 16, 160, 64, 0, 0, 20}, {}, error));
  EXPECT_EQ(error, MarqueeError::BadSpeed);
  EXPECT_FALSE(PlanMarquee({300, 16, 160, 64, 33, 0, 20}, {}, error));
  EXPECT_EQ(error, MarqueeError::BadSpeed);
  EXPECT_FALSE(PlanMarquee({0, 16, 160, 64, 1, 0, 20}, {}, error));
  EXPECT_EQ(error, MarqueeError::Empty);
  EXPECT_FALSE(PlanMarquee({300, 256, 160, 64, 1, 0, 20}, {}, error));
  EXPECT_EQ(error, MarqueeError::TooTall);
}

TEST(CropColumnsTest, cropColumns_keepsThePixelsOfTheColumns) {
  MonoImage band;
  band.Width = 40;
  band.Height = 2;
  band.Stride = MonoStride(40);
  band.Rows.assign(band.Stride * 2, 0xFF);
  // A cleared bit is dark, the highest bit being the leftmost pixel: x = 17 clears 0x40 in byte 2.
  for (int x : {3, 17, 33}) band.Rows[x >> 3] &= static_cast<std::uint8_t>(~(0x80 >> (x & 7)));
  // Takes columns 16 to 33, so dark columns 17 and 33 become 1 and 17, while column 3 falls
  // outside.
  const MonoImage slice = CropColumns(band, 16, 18);
  EXPECT_EQ(slice.Width, 18);
  // 18 pixels need 3 bytes, but rows are padded to 4.
  EXPECT_EQ(slice.Stride, 4);
  for (int x = 0; x < 18; ++x) EXPECT_EQ(slice.IsDark(x, 0), x == 1 || x == 17) << x;
  for (int x = 0; x < 18; ++x) EXPECT_FALSE(slice.IsDark(x, 1)) << x;
}

}  // namespace
}  // namespace mirelo
