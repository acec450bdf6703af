// The timing worked out for the timeline against the preview player itself, run on a clock that only moves
// when a timer it armed runs out.

#include "preview/timeline.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "preview/player.h"
#include "support/files.h"

namespace mirelo {
namespace {

// The two timers of a window, on a clock of its own: firing one moves the clock to when it runs out.
class ClockHost : public PlayerHost {
 public:
  bool LoadPicture(int) override { return true; }
  void ClearPreview() override {}
  void DrawFrame(const PixelRect&, const PixelRect&) override {}
  void ShowPlaying(bool) override {}
  void ArmAniTimer(int ms) override {
    due = now + ms;
    ani = true;
    armedMs = ms;
  }
  void DisableAniTimer() override { ani = false; }
  void ArmStepTimer() override {
    due = now + kStepMs;
    step = true;
  }
  void CancelStepTimer() override { step = false; }

  std::int64_t now = 0;
  std::int64_t due = 0;
  int armedMs = 0;
  bool ani = false;
  bool step = false;
};

// What the player did, as seen on that clock.
struct PlayedRun {
  std::vector<std::int64_t> TickAt;     // when each picture's turn came (its first frame)
  std::vector<std::int64_t> ArrivedAt;  // when each picture arrived, with the hold it armed
  std::vector<int> Holds;
  std::optional<std::int64_t> EndedAt;  // when the run ended by itself
};

PlayedRun Play(AnimationProject& project, int maxEvents) {
  ClockHost host;
  PlayRun playing;
  PreviewPlayer player(project, playing, host);
  PlayedRun run;
  player.ButtonPreViewAniClick();
  for (int events = 0; events < maxEvents; ++events) {
    if (!host.ani && !host.step) {
      if (playing.Playing == 0) run.EndedAt = host.now;
      break;
    }
    host.now = host.due;
    if (host.step) {
      host.step = false;
      player.StepTimer();
    } else {
      host.ani = false;
      run.TickAt.push_back(host.now);  // the start delay or a hold ran out: the next picture's turn
      player.TimerAniTimer();
    }
    if (host.ani) {  // a move has just arrived and armed its hold (or the next pass)
      run.ArrivedAt.push_back(host.now);
      run.Holds.push_back(host.armedMs);
    }
  }
  return run;
}

struct SlotSetup {
  int slot;
  int startX, endX, stepX;
  int startY, endY, stepY;
  std::uint16_t delay;
};

struct TimingCase {
  const char* name;
  std::vector<SlotSetup> slots;
  std::uint8_t times;
  bool runEndless;
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class TimelineTest : public testing::TestWithParam<TimingCase> {
 protected:
  void Use(const SlotSetup& s) {
    project_.SetSlotPicture(s.slot, dir_.Write("p" + std::to_string(s.slot) + ".bmp", testing_support::Text("BM")), 8,
                            8);
    PictureSettings& p = project_.Settings[s.slot];
    p.SetStartX(s.startX);
    p.SetEndX(s.endX);
    p.MoveX = static_cast<std::uint8_t>(s.stepX);
    p.SetStartY(s.startY);
    p.SetEndY(s.endY);
    p.MoveY = static_cast<std::uint8_t>(s.stepY);
    p.SetDelay(s.delay);
  }

  testing_support::TempDir dir_;
  AnimationProject project_;
};

TEST_P(TimelineTest, timeAnimation_settings_agreeWithThePlayerOnItsClock) {
  const TimingCase& c = GetParam();
  for (const SlotSetup& s : c.slots) Use(s);
  project_.Header.Times = c.times;
  const AnimationTiming t = TimeAnimation(project_);
  ASSERT_EQ(t.Slots.size(), c.slots.size());
  EXPECT_EQ(t.RunEndless, c.runEndless);

  // Enough events for two whole passes of anything that arrives, and for a long way into one that does not.
  const PlayedRun run = Play(project_, 5000);
  const std::size_t n = t.Slots.size();
  // Each picture of the first pass: from its turn to its arrival is its move, then it holds what it armed.
  for (std::size_t i = 0; i < n && i < run.ArrivedAt.size(); ++i) {
    SCOPED_TRACE("slot " + std::to_string(t.Slots[i].Slot));
    ASSERT_TRUE(t.Slots[i].Arrives);
    EXPECT_EQ(run.ArrivedAt[i] - run.TickAt[i], t.Slots[i].MoveMs);
    EXPECT_EQ(run.Holds[i], t.Slots[i].HoldMs);
  }
  EXPECT_EQ(run.TickAt.front(), kStartDelayMs);
  // The player ends every run whose moves arrive and whose passes are counted, at the time worked out; on
  // the device only an endless hold that is held makes such a run endless.
  bool endlessHoldHeld = false;
  for (const SlotTiming& st : t.Slots) endlessHoldHeld = endlessHoldHeld || st.HoldEndless;
  if (run.EndedAt) {
    EXPECT_EQ(*run.EndedAt, t.RunMs);
    EXPECT_TRUE(!t.RunEndless || endlessHoldHeld);
  } else {
    EXPECT_TRUE(t.RunEndless) << "the player is still running a run the timeline ends";
  }
  // A pass: from the first picture's turn in one pass to its turn in the next.
  if (run.TickAt.size() > n) {
    EXPECT_EQ(run.TickAt[n] - run.TickAt[0], t.PassMs);
  }
  // A move that never arrives keeps the player moving: no arrival from its turn on.
  for (std::size_t i = 0; i < n; ++i) {
    if (!t.Slots[i].Arrives) {
      EXPECT_EQ(run.ArrivedAt.size(), i) << "slot " << t.Slots[i].Slot << " arrived";
      break;
    }
  }
}

constexpr std::uint16_t kEndless = kEndlessDelay;

INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineTest,
    testing::Values(
        TimingCase{"holdZero_once", {{0, 0, 8, 4, 0, 0, 0, 0}}, 1, false},
        TimingCase{"holdTwenty_threePasses", {{2, -20, 10, 5, 3, 3, 0, 20}, {7, 0, 0, 0, 40, 0, 8, 0}}, 3, false},
        TimingCase{"endlessHoldOnTheLastPicture_once_isNeverHeld",
                   {{1, 0, 6, 2, 0, 0, 0, 20}, {4, 5, 5, 0, 0, 0, 0, kEndless}},
                   1,
                   false},
        TimingCase{
            "endlessHoldInTheMiddle_isHeld", {{1, 0, 6, 2, 0, 0, 0, kEndless}, {4, 5, 5, 0, 0, 0, 0, 20}}, 1, true},
        TimingCase{"endlessHoldOnTheLast_threePasses_isHeld", {{4, 5, 5, 0, 0, 0, 0, kEndless}}, 3, true},
        TimingCase{"loopsForEver", {{0, 0, 30, 3, 0, 0, 0, 50}, {19, 10, 0, 1, 0, 0, 0, 0}}, 255, true},
        TimingCase{"zeroStep_neverArrives", {{3, 0, 20, 0, 0, 0, 0, 20}}, 1, true},
        TimingCase{"overshoot_neverArrives", {{3, 0, 5, 2, 0, 0, 0, 20}}, 3, true},
        TimingCase{"axesArriveApart_swingUntilBoth", {{5, 0, 4, 2, 0, 12, 3, 10}}, 2, false}),
    [](const testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

// A slot set aside keeps its picture and settings, but neither the player nor the totals take it.
TEST(TimelineSetAsideTest, timeAnimation_slotSetAside_isLeftOutAsThePlayerLeavesItOut) {
  testing_support::TempDir dir;
  AnimationProject project;
  for (int k : {0, 1, 2}) {
    project.SetSlotPicture(k, dir.Write("p" + std::to_string(k) + ".bmp", testing_support::Text("BM")), 8, 8);
    project.Settings[k].SetEndX(4 * (k + 1));
    project.Settings[k].MoveX = 1;
    project.Settings[k].SetDelay(static_cast<std::uint16_t>(10 * (k + 1)));
  }
  project.Header.Times = 1;
  project.SetAside[1] = true;
  const AnimationTiming t = TimeAnimation(project);
  ASSERT_EQ(t.Slots.size(), 2u);
  EXPECT_EQ(t.Slots[0].Slot, 0);
  EXPECT_EQ(t.Slots[1].Slot, 2);
  EXPECT_EQ(t.PassMs, 40 + 100 + 120 + 300);
  const PlayedRun run = Play(project, 1000);
  ASSERT_TRUE(run.EndedAt);
  EXPECT_EQ(*run.EndedAt, t.RunMs);
  EXPECT_EQ(run.TickAt.size(), 2u);  // two turns: slots 1 and 3
}

struct PathCase {
  const char* name;
  int startX, endX, stepX, startY, endY, stepY;
  std::vector<std::pair<int, int>> positions;
  bool arrives;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class TraceMoveTest : public testing::TestWithParam<PathCase> {};

// The positions written out by hand from the stepping rule: below the target an axis moves forward, at or
// beyond it back.
TEST_P(TraceMoveTest, traceMove_motion_givesEveryPositionTheMoveTakes) {
  const PathCase& c = GetParam();
  PictureSettings s;
  s.SetStartX(c.startX);
  s.SetEndX(c.endX);
  s.MoveX = static_cast<std::uint8_t>(c.stepX);
  s.SetStartY(c.startY);
  s.SetEndY(c.endY);
  s.MoveY = static_cast<std::uint8_t>(c.stepY);
  const MovePath path = TraceMove(s);
  std::vector<std::pair<int, int>> got;
  for (const PreviewMove& m : path.Positions) got.emplace_back(m.X, m.Y);
  EXPECT_EQ(got, c.positions);
  EXPECT_EQ(path.Arrives, c.arrives);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TraceMoveTest,
    testing::Values(PathCase{"standsStill", 3, 3, 0, 4, 4, 0, {{3, 4}}, true},
                    PathCase{"rightInSteps", 0, 8, 4, 0, 0, 0, {{0, 0}, {4, 0}, {8, 0}}, true},
                    PathCase{"leftAndUp", 6, 0, 3, 4, 0, 2, {{6, 4}, {3, 2}, {0, 0}}, true},
                    // x is there after one step and swings back and forth until y arrives.
                    PathCase{"xWaitsForY", 0, 2, 2, 0, 6, 2, {{0, 0}, {2, 2}, {0, 4}, {2, 6}}, true},
                    PathCase{"zeroStep", 0, 5, 0, 0, 0, 0, {{0, 0}}, false},
                    PathCase{"overshoot", 0, 5, 2, 0, 0, 0, {{0, 0}, {2, 0}, {4, 0}, {6, 0}}, false}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mirelo
