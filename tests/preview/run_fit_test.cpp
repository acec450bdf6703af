// Fitting a run into a length: the steps worked out without tracing against the traced path, and the
// fitted settings measured again by the timeline's own timing.

#include "preview/run_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"

namespace mirelo {
namespace {

// Walks a grid of small moves in both directions and holds ArrivalSteps to the path TraceMove
// steps out. Both axes must be on target at the same step, and an axis that gets there early
// swings off and back: 2 by 2 with 9 by 3 arrives on step 3, while 2 by 2 with -6 by 3 has x there
// on odd steps and y on even ones, so the answer is -1.
TEST(ArrivalStepsTest, arrivalSteps_everySmallMove_agreesWithTheTracedPath) {
  for (int dx = -12; dx <= 12; ++dx) {
    for (int dy : {-6, 0, 5, 9}) {
      // Step 0 belongs to the range: an axis that cannot move is on target only if its distance is
      // 0.
      for (int sx = 0; sx <= 8; ++sx) {
        for (int sy = 0; sy <= 8; ++sy) {
          PictureSettings s;
          // The start lies off zero, so that some paths cross it; ArrivalSteps is given only
          // distances, and its answer must not depend on where a move begins.
          s.SetStartX(3);
          s.SetEndX(3 + dx);
          s.SetStartY(-2);
          s.SetEndY(-2 + dy);
          s.MoveX = static_cast<std::uint8_t>(sx);
          s.MoveY = static_cast<std::uint8_t>(sy);
          const MovePath path = TraceMove(s);
          EXPECT_EQ(ArrivalSteps(dx, dy, sx, sy), path.Arrives ? path.Steps() : -1)
              << "move " << dx << "," << dy << " step " << sx << "," << sy;
        }
      }
    }
  }
}

// The start stays at the default (0, 0), so endX and endY are also the distances moved. The delay
// counts hundredths of a second: 20 is a hold of 200 ms.
struct FitSlot {
  int slot;
  int endX, stepX, endY, stepY;
  std::uint16_t delay;
  bool setAside = false;
};

struct FitCase {
  const char* name;
  std::vector<FitSlot> slots;
  std::uint8_t times;
  std::int64_t targetMs;
  FitRefusal refusal;
  FitLength length;
  // Differs from targetMs where steps and holds cannot reach it; a refused case expects a length
  // here too.
  std::int64_t fittedMs;
  // Slots whose move could not take its scaled time, since only a step size that still lands on
  // the target will do.
  std::vector<int> movesOff;
  // Slots whose hold was stopped at the shortest or the longest value.
  std::vector<int> holdsAtLimit;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class RunFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(RunFitTest, fitRun_target_scalesStepsAndHoldsAsFarAsTheFormatAllows) {
  const FitCase& c = GetParam();
  // Has to outlive the work on the project: a slot counts as used only while its file is on disk.
  testing_support::TempDir dir;
  AnimationProject project;
  for (const FitSlot& s : c.slots) {
    project.SetSlotPicture(s.slot, dir.Write("p" + std::to_string(s.slot) + ".bmp", testing_support::Text("BM")), 8, 8);
    PictureSettings& p = project.Settings[s.slot];
    p.SetEndX(s.endX);
    p.MoveX = static_cast<std::uint8_t>(s.stepX);
    p.SetEndY(s.endY);
    p.MoveY = static_cast<std::uint8_t>(s.stepY);
    p.SetDelay(s.delay);
    project.SetAside[s.slot] = s.setAside;
  }
  project.Header.Times = c.times;
  const RunFit fit = FitRun(project, c.targetMs);
  EXPECT_EQ(fit.Refusal, c.refusal);
  EXPECT_EQ(fit.Length, c.length);
  EXPECT_EQ(fit.FittedMs, c.fittedMs);
  EXPECT_EQ(fit.Met(), c.refusal == FitRefusal::None && c.fittedMs == c.targetMs);
  EXPECT_EQ(fit.MovesOff, c.movesOff);
  EXPECT_EQ(fit.HoldsAtLimit, c.holdsAtLimit);

  // Measured again from scratch: the length claimed is the length the timeline gives the fitted settings,
  // and no path was changed, only how fast it is run and how long each picture stays.
  AnimationProject fitted = project;
  // Times and SetAside stay as they were in the project, so the same slots play the same number of
  // passes.
  fitted.Settings = fit.Settings;
  const AnimationTiming t = TimeAnimation(fitted);
  if (c.refusal == FitRefusal::None) {
    EXPECT_EQ(c.length == FitLength::Pass ? t.PassMs : t.RunMs, fit.FittedMs);
  }
  for (int k = 0; k < kSlotCount; ++k) {
    const PictureSettings& before = project.Settings[k];
    const PictureSettings& after = fit.Settings[k];
    EXPECT_EQ(after.StartXValue(), before.StartXValue());
    EXPECT_EQ(after.EndXValue(), before.EndXValue());
    EXPECT_EQ(after.EndYValue(), before.EndYValue());
    EXPECT_EQ(TraceMove(after).Arrives, TraceMove(before).Arrives);
    // Slots that do not play, and every slot after a refusal, must come back with their settings
    // equal to the old ones.
    if (!project.IsSlotPlayed(k) || c.refusal != FitRefusal::None) {
      EXPECT_EQ(after, before) << "slot " << k;
    }
  }
}

// At ten milliseconds a count this is 65535 * 10 = 655350 ms, the figure in the refused endless
// hold's length.
constexpr std::uint16_t kEndless = kEndlessDelay;

// The 100 ms start delay is fixed, so only the rest scales: for 900 from 500 the factor is (900 -
// 100) / 400 = 2, which turns step 4 into 2 and a 200 ms hold into 400. In the case far too long,
// 8 pixels can slow down only to step 1, 8 steps or 80 ms, and the hold stops at 10000 ms. A still
// picture played once has neither a move nor a played hold to stretch, which leaves just the start
// delay.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunFitTest,
    testing::Values(
        // 100 start + 100 move + 200 hold + 100 move (the last hold is not played) = 500.
        FitCase{"twiceAsLong_movesAndHoldsDouble",
                {{0, 40, 4, 0, 0, 20}, {1, 40, 4, 0, 0, 20}},
                1,
                900,
                FitRefusal::None,
                FitLength::Run,
                900,
                {},
                {}},
        FitCase{"half_asFast",
                {{0, 40, 4, 0, 0, 20}, {1, 40, 4, 0, 0, 20}},
                1,
                300,
                FitRefusal::None,
                FitLength::Run,
                300,
                {},
                {}},
        // A diagonal keeps its line: 24 x 12 in 6 steps becomes 12 steps of 2 x 1.
        FitCase{
            "diagonal_keepsItsLine", {{0, 24, 4, 12, 2, 10}}, 2, 540, FitRefusal::None, FitLength::Run, 540, {}, {}},
        // 31 pixels arrive only in steps of 1 or 31; the hold cannot go below one tick.
        FitCase{"primeDistance_moveKept_holdAtItsShortest",
                {{0, 31, 1, 0, 0, 10}},
                2,
                500,
                FitRefusal::None,
                FitLength::Run,
                730,
                {0},
                {0}},
        FitCase{"farTooLong_holdsStopAtTheLongest",
                {{0, 8, 8, 0, 0, 10}, {1, 0, 0, 0, 0, 10}},
                1,
                60000,
                FitRefusal::None,
                FitLength::Run,
                100 + 80 + 10000,
                {0},
                {0}},
        // The set-aside slot neither counts nor changes.
        FitCase{"setAside_leftAlone",
                {{0, 40, 4, 0, 0, 20}, {1, 40, 1, 0, 0, 500, true}, {2, 40, 4, 0, 0, 20}},
                1,
                900,
                FitRefusal::None,
                FitLength::Run,
                900,
                {},
                {}},
        // An endless loop has no run to fit: one pass is fitted, its last hold included.
        FitCase{"loopsForEver_fitsOnePass",
                {{0, 40, 4, 0, 0, 20}},
                255,
                600,
                FitRefusal::None,
                FitLength::Pass,
                600,
                {},
                {}},
        FitCase{"neverArrives_refused",
                {{0, 5, 2, 0, 0, 20}},
                1,
                900,
                FitRefusal::NeverArrives,
                FitLength::Run,
                330,
                {},
                {}},
        FitCase{"endlessHoldHeld_refused",
                {{0, 8, 8, 0, 0, kEndless}, {1, 8, 8, 0, 0, 20}},
                1,
                900,
                FitRefusal::EndlessHold,
                FitLength::Run,
                100 + 10 + 655350 + 10,
                {},
                {}},
        FitCase{"onlySetAside_nothingPlays",
                {{0, 8, 8, 0, 0, 20, true}},
                1,
                900,
                FitRefusal::NothingPlays,
                FitLength::Run,
                0,
                {},
                {}},
        FitCase{"stillPictureOnce_nothingToScale",
                {{0, 0, 0, 0, 0, 20}},
                1,
                900,
                FitRefusal::NothingToScale,
                FitLength::Run,
                100,
                {},
                {}}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mirelo
