// Each preset's chain against its curve: where it starts and ends, how far it strays, the slots it takes,
// and the ticks the player goes through.

#include "presets/motion_preset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "played_ticks.h"

namespace mirelo {
namespace {

struct PresetCase {
  const char* Name;
  MotionPreset Preset;
  Side From;
  int Ticks;
  int Distance;
  int MaxSlots;
  double MaxDeviation;  // what the chain must stay within
};

PresetRequest Request(const PresetCase& c) {
  PresetRequest r;
  r.Preset = c.Preset;
  r.From = c.From;
  r.DurationTicks = c.Ticks;
  r.Distance = c.Distance;
  r.RestX = 60;
  r.RestY = 40;
  r.Width = 48;
  r.Height = 32;
  r.LcdWidth = 160;
  r.LcdHeight = 96;
  r.MaxSlots = c.MaxSlots;
  return r;
}

class PresetPlanTest : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetPlanTest, planPreset_followsTheCurveWithinTheFormat) {
  const PresetCase& c = GetParam();
  const PresetRequest r = Request(c);
  PresetError error;
  const std::optional<PresetPlan> plan = PlanPreset(r, error);
  ASSERT_TRUE(plan) << static_cast<int>(error);
  ASSERT_EQ(plan->Ticks(), c.Ticks + 1);
  EXPECT_LE(plan->Slots(), c.MaxSlots);
  EXPECT_LE(plan->Deviation, c.MaxDeviation);
  // The curve itself, worked out here, against the path the chain takes.
  const bool horizontal = c.From == Side::Left || c.From == Side::Right;
  const int rest = horizontal ? r.RestX : r.RestY;
  const int toward = (c.From == Side::Left || c.From == Side::Top ? -1 : 1) * plan->Distance;
  double worst = 0;
  for (int t = 0; t <= c.Ticks; ++t) {
    const double curve = rest + toward * PresetCurve(c.Preset, double(t) / c.Ticks);
    worst = std::max(worst, std::abs(plan->Path[t] - curve));
  }
  EXPECT_DOUBLE_EQ(worst, plan->Deviation);
  EXPECT_EQ(plan->Path.front(), std::lround(rest + toward * PresetCurve(c.Preset, 0)));
  EXPECT_EQ(plan->Path.back(), std::lround(rest + toward * PresetCurve(c.Preset, 1)));

  // The slots as the player goes through them, tick by tick: the same path, on the format's terms.
  PictureSettings base;
  base.SetDelay(25);
  const std::vector<PictureSettings> slots = PresetSlots(*plan, base);
  ASSERT_EQ(static_cast<int>(slots.size()), plan->Slots());
  // With the last hold: the path, then its last position for the 25 ticks of the hold, less the one the
  // path's last tick already is.
  const std::vector<PlayedTick> played = PlayedTicks(slots, true);
  ASSERT_EQ(played.size(), plan->Path.size() + 25 - 1);
  for (std::size_t t = 0; t < played.size(); ++t) {
    const int expected = t < plan->Path.size() ? plan->Path[t] : plan->Path.back();
    EXPECT_EQ(horizontal ? played[t].X : played[t].Y, expected) << "tick " << t;
    EXPECT_EQ(horizontal ? played[t].Y : played[t].X, horizontal ? r.RestY : r.RestX) << "tick " << t;
  }
  for (const PictureSettings& s : slots) {
    EXPECT_LE(std::max(s.MoveX, s.MoveY), kMaxStep);
    EXPECT_TRUE(TraceMove(s).Arrives);
    for (int v : {s.StartXValue(), s.StartYValue(), s.EndXValue(), s.EndYValue()}) {
      EXPECT_GE(v, kMinCoord);
      EXPECT_LE(v, kMaxCoord);
    }
  }
  // No seam: a slot's first frame lies one of its own steps on from the last frame of the slot before,
  // as if the step had changed in the middle of one move.
  for (std::size_t t = 1; t < played.size(); ++t) {
    if (played[t].Slot == played[t - 1].Slot) continue;
    const PictureSettings& s = slots[played[t].Slot];
    const int moved = horizontal ? played[t].X - played[t - 1].X : played[t].Y - played[t - 1].Y;
    const int step = horizontal ? s.MoveX : s.MoveY;
    const int way = horizontal ? s.EndXValue() - s.StartXValue() : s.EndYValue() - s.StartYValue();
    EXPECT_EQ(std::abs(moved), step) << "seam at tick " << t;
    if (way != 0) {
      EXPECT_EQ(moved > 0, way > 0) << "seam at tick " << t;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Presets, PresetPlanTest,
    ::testing::Values(PresetCase{"slideInFromLeft", MotionPreset::SlideIn, Side::Left, 50, 0, 20, 1.0},
                      PresetCase{"slideInFromBottom", MotionPreset::SlideIn, Side::Bottom, 40, 0, 20, 1.0},
                      PresetCase{"slideOutRight", MotionPreset::SlideOut, Side::Right, 50, 0, 20, 1.0},
                      PresetCase{"slideOutTop", MotionPreset::SlideOut, Side::Top, 30, 0, 20, 1.0},
                      PresetCase{"easeIn", MotionPreset::EaseIn, Side::Left, 60, 0, 20, 1.0},
                      PresetCase{"easeOut", MotionPreset::EaseOut, Side::Right, 60, 0, 20, 1.0},
                      PresetCase{"easeInOut", MotionPreset::EaseInOut, Side::Top, 80, 0, 20, 1.0},
                      PresetCase{"bounce", MotionPreset::Bounce, Side::Top, 100, 0, 20, 1.0},
                      PresetCase{"shake", MotionPreset::Shake, Side::Left, 60, 6, 20, 1.0},
                      PresetCase{"easeInOutInFourSlots", MotionPreset::EaseInOut, Side::Left, 80, 0, 4, 6.0},
                      PresetCase{"bounceInSixSlots", MotionPreset::Bounce, Side::Top, 100, 0, 6, 8.0},
                      PresetCase{"oneSlotSlide", MotionPreset::SlideIn, Side::Left, 27, 40, 1, kMaxPresetDeviation},
                      PresetCase{"fastShake", MotionPreset::Shake, Side::Right, 16, 10, 20, 3.0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PresetPlanTest, planPreset_fewerSlotsAllowed_straysFartherButFits) {
  PresetCase c{"", MotionPreset::EaseInOut, Side::Left, 80, 0, 20, 0};
  PresetError error;
  const std::optional<PresetPlan> roomy = PlanPreset(Request(c), error);
  c.MaxSlots = 3;
  const std::optional<PresetPlan> tight = PlanPreset(Request(c), error);
  ASSERT_TRUE(roomy && tight);
  EXPECT_LE(tight->Slots(), 3);
  EXPECT_GT(tight->Deviation, roomy->Deviation);
}

struct RefusedCase {
  const char* Name;
  PresetCase Case;
  int RestX;
  PresetError Error;
};

class PresetRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PresetRefusedTest, planPreset_impossible_saysWhy) {
  const RefusedCase& c = GetParam();
  PresetRequest r = Request(c.Case);
  r.RestX = c.RestX;
  PresetError error;
  EXPECT_FALSE(PlanPreset(r, error));
  EXPECT_EQ(error, c.Error);
}

INSTANTIATE_TEST_SUITE_P(
    Refused, PresetRefusedTest,
    ::testing::Values(
        // 200 pixels in 5 ticks is more than 32 a tick.
        RefusedCase{"tooFast", {"", MotionPreset::SlideIn, Side::Left, 5, 200, 20, 0}, 60, PresetError::TooFast},
        RefusedCase{"startBeyondTheLeftLimit",
                    {"", MotionPreset::EaseIn, Side::Left, 50, 100, 20, 0},
                    -200,
                    PresetError::OutOfRange},
        RefusedCase{"noSlot", {"", MotionPreset::Shake, Side::Left, 50, 5, 0, 0}, 60, PresetError::NoRoom},
        // One straight move strays about 50 pixels from this curve: more than a chain may.
        RefusedCase{
            "tooFewSlotsToFollow", {"", MotionPreset::SlideIn, Side::Left, 100, 200, 1, 0}, 60, PresetError::NoRoom}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PresetDistanceTest, presetDistance_slide_takesThePictureJustOffTheLcd) {
  PresetCase c{"", MotionPreset::SlideIn, Side::Left, 50, 0, 20, 0};
  PresetRequest r = Request(c);
  EXPECT_EQ(PresetDistance(r), 60 + 48);  // x = -48: the last column just left of the LCD
  r.From = Side::Right;
  EXPECT_EQ(PresetDistance(r), 160 - 60);
  r.From = Side::Top;
  EXPECT_EQ(PresetDistance(r), 40 + 32);
  r.From = Side::Bottom;
  EXPECT_EQ(PresetDistance(r), 96 - 40);
  r.Distance = 7;
  EXPECT_EQ(PresetDistance(r), 7);
}

}  // namespace
}  // namespace mirelo
