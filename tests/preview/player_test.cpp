#include "preview/player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/files.h"

namespace mirelo {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// Records every call as a short line and keeps the two one-shot timers the way a window would.
class FakeHost : public PlayerHost {
 public:
  explicit FakeHost(const AnimationProject& project) : project_(project) {}

  bool LoadPicture(int slot) override {
    Record("load " + std::to_string(slot));
    return project_.IsSlotUsed(slot);  // a picture file that has gone cannot be read
  }
  void ClearPreview() override { Record("clear"); }
  void DrawFrame(const PixelRect& source, const PixelRect& destination) override {
    EXPECT_EQ(source.Width(), destination.Width());
    EXPECT_EQ(source.Height(), destination.Height());
    Record("draw " + std::to_string(destination.Left) + "," + std::to_string(destination.Top) + " " +
           std::to_string(destination.Width()) + "x" + std::to_string(destination.Height()));
  }
  void ShowPlaying(bool playing) override { Record(playing ? "caption stop" : "caption play"); }
  void ArmAniTimer(int milliseconds) override {
    EXPECT_FALSE(stepArmed) << "both timers armed";
    aniArmed = milliseconds;
    Record("ani " + std::to_string(milliseconds));
  }
  void DisableAniTimer() override {
    aniArmed.reset();
    Record("ani off");
  }
  void ArmStepTimer() override {
    EXPECT_FALSE(aniArmed.has_value()) << "both timers armed";
    stepArmed = true;
    Record("step");
  }
  void CancelStepTimer() override {
    stepArmed = false;
    Record("step off");
  }

  // Hands back what was recorded since the last call.
  std::vector<std::string> Take() { return std::exchange(calls_, {}); }

  std::optional<int> aniArmed;
  bool stepArmed = false;

 private:
  void Record(std::string line) { calls_.push_back(std::move(line)); }
  const AnimationProject& project_;
  std::vector<std::string> calls_;
};

class PlayerTest : public testing::Test {
 protected:
  // Puts a picture file of the given size into the slot; its motion stays as the caller sets it.
  PictureSettings& Use(int slot, std::uint8_t width = 10, std::uint8_t height = 10) {
    const fs::path file = PictureFile(slot);
    std::ofstream(file, std::ios::binary) << "BM";
    project_.SetSlotPicture(slot, file, width, height);
    return project_.Settings[slot];
  }
  void Delete(int slot) { fs::remove(PictureFile(slot)); }
  fs::path PictureFile(int slot) const { return dir_ / ("slot" + std::to_string(slot) + ".bmp"); }

  // Lets the armed timer expire, as the window's event loop would; false when nothing is armed.
  bool Fire() {
    EXPECT_FALSE(host_.stepArmed && host_.aniArmed) << "both timers armed";
    if (host_.stepArmed) {
      host_.stepArmed = false;
      player_.StepTimer();
      return true;
    }
    if (host_.aniArmed) {
      host_.aniArmed.reset();
      player_.TimerAniTimer();
      return true;
    }
    return false;
  }
  // Fires until nothing is armed or the limit is reached; returns how many events ran.
  int RunUntilIdle(int limit = 1000) {
    int events = 0;
    while (events < limit && Fire()) ++events;
    return events;
  }

  // Slots 2 and 5 used, empty slots around them. Slot 2 moves (0,0) -> (8,0) in steps of 4 and holds
  // 200 ms; slot 5 is a 20 x 6 picture that starts where it ends, at (3,3), and holds 10 ms.
  void UseTwoSlots() {
    PictureSettings& first = Use(2);
    first.SetEndX(8);
    first.MoveX = 4;
    PictureSettings& second = Use(5, 20, 6);
    second.SetStartX(3);
    second.SetStartY(3);
    second.SetEndX(3);
    second.SetEndY(3);
    second.SetDelay(0);
  }
  // Starts and runs until the first picture is moving (its first frame drawn, the step armed).
  void StartAndReachFirstMove() {
    player_.ButtonPreViewAniClick();
    Fire();
    ASSERT_EQ(player_.State(), PlayerState::Moving);
    host_.Take();
  }
  // Starts and runs until the first picture has arrived and its hold runs.
  void StartAndReachFirstHold() {
    player_.ButtonPreViewAniClick();
    while (player_.State() != PlayerState::Armed || run_.PlayIndex == 2) ASSERT_TRUE(Fire());
    host_.Take();
  }

  testing_support::TempDir dir_;
  AnimationProject project_;
  FakeHost host_{project_};
  PlayRun run_;
  PreviewPlayer player_{project_, run_, host_};
};

TEST_F(PlayerTest, nextUsedSlot_fromEachStart_findsTheFirstUsedSlotOrTwenty) {
  UseTwoSlots();
  EXPECT_EQ(NextUsedSlot(project_, 0), 2);
  EXPECT_EQ(NextUsedSlot(project_, 2), 2);
  EXPECT_EQ(NextUsedSlot(project_, 3), 5);
  EXPECT_EQ(NextUsedSlot(project_, 6), 20);
  EXPECT_EQ(NextUsedSlot(project_, 20), 20);
  Delete(2);
  EXPECT_EQ(NextUsedSlot(project_, 0), 5);
  Use(19);
  EXPECT_EQ(NextUsedSlot(project_, 6), 19);
}

TEST_F(PlayerTest, click_withUsedSlots_startsOnBlankLcdAfterTheStartDelay) {
  UseTwoSlots();
  run_.PlayedLoops = 7;
  run_.PlayIndex = 11;

  player_.ButtonPreViewAniClick();

  EXPECT_THAT(host_.Take(), ElementsAre("caption stop", "clear", "ani 100"));
  EXPECT_EQ(player_.State(), PlayerState::Armed);
  EXPECT_EQ(run_.Playing, 1);
  EXPECT_EQ(run_.Restart, 1);
  EXPECT_EQ(run_.PlayIndex, 2);
  EXPECT_EQ(run_.PlayedLoops, 0);
}

TEST_F(PlayerTest, click_noUsedSlot_onlySetsPlayIndexTo20) {
  run_.PlayIndex = 5;
  player_.ButtonPreViewAniClick();
  EXPECT_THAT(host_.Take(), IsEmpty());
  EXPECT_EQ(run_.PlayIndex, 20);
  EXPECT_EQ(run_.Playing, 0);
  EXPECT_EQ(player_.State(), PlayerState::Idle);
}

// One pass over slots 2 and 5: empty slots are skipped, the first picture begins on a blank LCD, the
// second is drawn over the first, a move from a point to itself draws one frame, and the run ends at the
// last arrival with that frame kept and no hold.
TEST_F(PlayerTest, run_timesOnceOverSlots2And5_playsEachPictureAndEndsAtLastArrival) {
  UseTwoSlots();
  project_.Header.Times = 1;

  player_.ButtonPreViewAniClick();
  EXPECT_THAT(host_.Take(), ElementsAre("caption stop", "clear", "ani 100"));
  Fire();
  EXPECT_THAT(host_.Take(), ElementsAre("ani off", "load 2", "clear", "draw 0,0 10x10", "step"));
  EXPECT_EQ(run_.Restart, 0);
  Fire();
  EXPECT_THAT(host_.Take(), ElementsAre("draw 4,0 10x10", "step"));
  Fire();
  EXPECT_THAT(host_.Take(), ElementsAre("draw 8,0 10x10", "ani 200"));
  EXPECT_EQ(run_.PlayIndex, 5);
  Fire();
  EXPECT_THAT(host_.Take(), ElementsAre("ani off", "load 5", "draw 3,3 20x6", "caption play"));

  EXPECT_FALSE(Fire());
  EXPECT_EQ(player_.State(), PlayerState::Idle);
  EXPECT_EQ(run_.Playing, 0);
  EXPECT_EQ(run_.PlayIndex, 20);
  EXPECT_EQ(run_.PlayedLoops, 1);
}

TEST_F(PlayerTest, tick_clearFlagsSet_clearsBeforeShowingAndBeforeEveryStep) {
  PictureSettings& s = Use(0);
  s.SetEndY(4);
  s.MoveY = 4;
  s.DispClear = 1;
  s.MoveClear = 1;

  player_.ButtonPreViewAniClick();
  host_.Take();
  Fire();
  EXPECT_THAT(host_.Take(), ElementsAre("ani off", "load 0", "clear", "clear", "clear", "draw 0,0 10x10", "step"));
  Fire();
  EXPECT_THAT(host_.Take(), ElementsAre("clear", "draw 0,4 10x10", "ani 200"));
}

TEST_F(PlayerTest, step_slotValuesChangedMidMove_followsTheSlotButKeepsPositionAndTarget) {
  PictureSettings& s = Use(0);
  s.SetEndX(40);
  s.MoveX = 4;
  StartAndReachFirstMove();  // drew (0,0), now at (4,0)

  s.MoveX = 10;
  s.MoveClear = 1;
  s.SetEndX(4);  // the target was fixed when the picture began
  project_.PicSize[0] = {20, 5};
  Fire();
  EXPECT_THAT(host_.Take(), ElementsAre("clear", "draw 4,0 20x5", "step"));
  EXPECT_EQ(player_.Move().X, 14);
  EXPECT_EQ(player_.Move().TargetX, 40);
}

struct TimesCase {
  const char* name;
  std::uint8_t times;
  int passes;  // passes played; for the endless case, passes watched
};

void PrintTo(const TimesCase& c, std::ostream* os) { *os << c.name; }

class PlayerTimesTest : public PlayerTest, public testing::WithParamInterface<TimesCase> {};

// Every pass starts with a clear on slot 2's picture, and the hold between passes is that of the last
// picture; a counted run ends at the last arrival without a hold, keeping the final frame.
TEST_P(PlayerTimesTest, run_loopCount_playsThatManyPassesEachOnABlankLcd) {
  const TimesCase& c = GetParam();
  UseTwoSlots();
  project_.Header.Times = c.times;
  player_.ButtonPreViewAniClick();
  host_.Take();

  // A pass is four timer events: slot 2's tick and its two steps, then slot 5's tick.
  const int events = RunUntilIdle(4 * c.passes);
  EXPECT_EQ(events, 4 * c.passes);
  const std::vector<std::string> calls = host_.Take();

  const std::vector<std::string> pass = {"ani off", "load 2",         "clear",  "draw 0,0 10x10",
                                         "step",    "draw 4,0 10x10", "step",   "draw 8,0 10x10",
                                         "ani 200", "ani off",        "load 5", "draw 3,3 20x6"};
  std::vector<std::string> expected;
  for (int k = 0; k < c.passes; ++k) {
    expected.insert(expected.end(), pass.begin(), pass.end());
    const bool last = k == c.passes - 1 && c.times != kEndlessTimes;
    expected.push_back(last ? "caption play" : "ani 10");
  }
  EXPECT_EQ(calls, expected);

  if (c.times == kEndlessTimes) {
    EXPECT_EQ(run_.Playing, 1);
    EXPECT_EQ(run_.PlayedLoops, 0);
    EXPECT_EQ(run_.PlayIndex, 2);
    EXPECT_EQ(run_.Restart, 1);
    EXPECT_EQ(player_.State(), PlayerState::Armed);
  } else {
    EXPECT_FALSE(Fire());
    EXPECT_EQ(run_.Playing, 0);
    EXPECT_EQ(run_.PlayedLoops, c.times);
    EXPECT_EQ(run_.PlayIndex, 20);
    EXPECT_EQ(player_.State(), PlayerState::Idle);
    // The next click starts over from the first used slot.
    player_.ButtonPreViewAniClick();
    EXPECT_EQ(run_.PlayIndex, 2);
    EXPECT_EQ(run_.PlayedLoops, 0);
    EXPECT_EQ(player_.State(), PlayerState::Armed);
  }
}

INSTANTIATE_TEST_SUITE_P(LoopCounts, PlayerTimesTest,
                         testing::Values(TimesCase{"threeTimes", 3, 3}, TimesCase{"endless", kEndlessTimes, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HoldCase {
  const char* name;
  std::uint16_t delay;
  int milliseconds;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class PlayerHoldTest : public PlayerTest, public testing::WithParamInterface<HoldCase> {};

TEST_P(PlayerHoldTest, arrival_delay_holdsThatLongBeforeTheNextPicture) {
  const HoldCase& c = GetParam();
  EXPECT_EQ(HoldMilliseconds(c.delay), c.milliseconds);
  Use(2).SetDelay(c.delay);  // starts where it ends: one frame, then the hold
  Use(5);
  player_.ButtonPreViewAniClick();
  host_.Take();
  Fire();
  EXPECT_THAT(host_.Take(),
              ElementsAre("ani off", "load 2", "clear", "draw 0,0 10x10", "ani " + std::to_string(c.milliseconds)));
  EXPECT_EQ(run_.PlayIndex, 5);
}

INSTANTIATE_TEST_SUITE_P(Delays, PlayerHoldTest,
                         testing::Values(HoldCase{"zeroHolds10ms", 0, 10}, HoldCase{"defaultHolds200ms", 20, 200},
                                         HoldCase{"maximumOfEditorHolds10s", 1000, 10000},
                                         HoldCase{"endlessMarkHolds655350ms", kEndlessDelay, 655350}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, move_neverArriving_keepsSteppingUntilStopped) {
  PictureSettings& s = Use(0);
  s.SetEndX(10);
  s.MoveX = 4;  // swings between 8 and 12 around 10
  StartAndReachFirstMove();

  for (int step = 0; step < 200; ++step) {
    ASSERT_TRUE(Fire());
    ASSERT_EQ(player_.State(), PlayerState::Moving);
  }
  const std::vector<std::string> calls = host_.Take();
  EXPECT_EQ(calls.size(), 400u);
  EXPECT_EQ(calls[calls.size() - 2], "draw 8,0 10x10");
  EXPECT_EQ(calls[calls.size() - 4], "draw 12,0 10x10");

  player_.Stop();
  ASSERT_TRUE(Fire());
  EXPECT_THAT(host_.Take(), ElementsAre("caption play", "ani off", "clear"));
  EXPECT_EQ(player_.State(), PlayerState::Idle);
}

TEST_F(PlayerTest, run_lcdSizeZero_drawsNothingButStillStepsHoldsAndLoops) {
  UseTwoSlots();
  project_.LcdWidth = 0;
  project_.Header.Times = 2;
  player_.ButtonPreViewAniClick();
  RunUntilIdle();
  const std::vector<std::string> calls = host_.Take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "step"), 4);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "load 5"), 2);
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& l) { return l.starts_with("draw"); }), 0);
  EXPECT_EQ(run_.PlayedLoops, 2);
}

// What a stop (or whatever ends the run from outside) does at each point of a run, and what the next
// timer event then does.
enum class Phase { StartDelay, Moving, Hold };
enum class Action { Stop, Click, StopThenStillRedrawn, StillRedrawnThenStop, FlagCleared };

struct StopCase {
  const char* name;
  Phase phase;
  Action action;
  std::vector<std::string> onAction;
  bool eventPending;  // a timer is still armed after the action
  std::vector<std::string> atNextEvent;
  int playIndex;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class PlayerStopTest : public PlayerTest, public testing::WithParamInterface<StopCase> {};

TEST_P(PlayerStopTest, stop_duringRun_endsAsListed) {
  const StopCase& c = GetParam();
  UseTwoSlots();
  switch (c.phase) {
    case Phase::StartDelay:
      player_.ButtonPreViewAniClick();
      host_.Take();
      break;
    case Phase::Moving:
      ASSERT_NO_FATAL_FAILURE(StartAndReachFirstMove());
      break;
    case Phase::Hold:
      ASSERT_NO_FATAL_FAILURE(StartAndReachFirstHold());
      break;
  }

  switch (c.action) {
    case Action::Stop:
      player_.Stop();
      break;
    case Action::Click:
      player_.ButtonPreViewAniClick();
      break;
    case Action::StopThenStillRedrawn:
      player_.Stop();
      player_.StillRedrawn();
      break;
    case Action::StillRedrawnThenStop:
      player_.StillRedrawn();
      player_.Stop();
      break;
    case Action::FlagCleared:  // the run ended from outside, without going through Stop()
      run_.Playing = 0;
      break;
  }
  EXPECT_EQ(host_.Take(), c.onAction);
  EXPECT_EQ(run_.Playing, 0);
  EXPECT_EQ(run_.PlayIndex, c.playIndex);

  EXPECT_EQ(Fire(), c.eventPending);
  EXPECT_EQ(host_.Take(), c.atNextEvent);
  EXPECT_FALSE(Fire());
  EXPECT_EQ(player_.State(), PlayerState::Idle);
}

const std::vector<std::string> kStopCalls = {"caption play", "ani off"};

INSTANTIATE_TEST_SUITE_P(
    Stops, PlayerStopTest,
    testing::Values(
        StopCase{"duringStartDelay_keepsLcd", Phase::StartDelay, Action::Stop, kStopCalls, false, {}, 2},
        StopCase{"duringHold_keepsFrame", Phase::Hold, Action::Stop, kStopCalls, false, {}, 5},
        StopCase{"clickDuringHold_keepsFrameAndRewinds", Phase::Hold, Action::Click, kStopCalls, false, {}, 2},
        StopCase{"duringMove_clearsAtNextStepEvent", Phase::Moving, Action::Stop, kStopCalls, true, {"clear"}, 2},
        StopCase{"clickDuringMove_clearsAtNextStepEvent", Phase::Moving, Action::Click, kStopCalls, true, {"clear"}, 2},
        StopCase{"duringMoveThenStillRedrawn_keepsStill",
                 Phase::Moving,
                 Action::StopThenStillRedrawn,
                 kStopCalls,
                 true,
                 {},
                 2},
        StopCase{"stillRedrawnThenStopDuringMove_keepsStill",
                 Phase::Moving,
                 Action::StillRedrawnThenStop,
                 kStopCalls,
                 true,
                 {},
                 2},
        StopCase{
            "flagClearedDuringMove_clearsAtNextStepEvent", Phase::Moving, Action::FlagCleared, {}, true, {"clear"}, 2},
        StopCase{"flagClearedDuringHold_endsAtExpiryWithoutDrawing",
                 Phase::Hold,
                 Action::FlagCleared,
                 {},
                 true,
                 {"ani off"},
                 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, stillRedrawn_beforeALaterFrame_doesNotSpareTheDrainingClear) {
  Use(0).SetEndX(40);
  project_.Settings[0].MoveX = 4;
  StartAndReachFirstMove();
  player_.StillRedrawn();  // a slot click that changed no control: the move goes on over it
  Fire();
  player_.Stop();
  host_.Take();
  Fire();
  EXPECT_THAT(host_.Take(), ElementsAre("clear"));
}

TEST_F(PlayerTest, click_duringMoveWithEveryFileGone_stillStops) {
  UseTwoSlots();
  StartAndReachFirstMove();
  Delete(2);
  Delete(5);
  player_.ButtonPreViewAniClick();
  EXPECT_EQ(run_.Playing, 0);
  EXPECT_EQ(run_.PlayIndex, 20);
  EXPECT_EQ(player_.State(), PlayerState::Draining);
}

// Stop and start inside one gap between two steps: the old move ends at once and the new run begins on a
// blank LCD at the first used slot, with only its own timer armed.
TEST_F(PlayerTest, start_duringDraining_endsOldMoveAndStartsFresh) {
  UseTwoSlots();
  StartAndReachFirstMove();
  player_.ButtonPreViewAniClick();
  host_.Take();

  player_.ButtonPreViewAniClick();
  EXPECT_THAT(host_.Take(), ElementsAre("step off", "caption stop", "clear", "ani 100"));
  EXPECT_FALSE(host_.stepArmed);
  player_.StepTimer();  // a step event that slipped through must not run the old move
  EXPECT_THAT(host_.Take(), IsEmpty());

  Fire();
  EXPECT_THAT(host_.Take(), ElementsAre("ani off", "load 2", "clear", "draw 0,0 10x10", "step"));
}

TEST_F(PlayerTest, strayTimerEvents_outsideTheirState_doNothing) {
  UseTwoSlots();
  player_.StepTimer();
  player_.TimerAniTimer();
  EXPECT_THAT(host_.Take(), IsEmpty());

  player_.ButtonPreViewAniClick();
  host_.Take();
  player_.StepTimer();  // during the start delay
  EXPECT_THAT(host_.Take(), IsEmpty());
  EXPECT_EQ(player_.State(), PlayerState::Armed);

  Fire();
  host_.Take();
  player_.TimerAniTimer();  // during a move: no tick inside another
  EXPECT_THAT(host_.Take(), IsEmpty());
  EXPECT_EQ(player_.Move().X, 4);
  EXPECT_EQ(player_.State(), PlayerState::Moving);
}

TEST_F(PlayerTest, search_fileDeletedDuringRun_skipsItsSlot) {
  UseTwoSlots();
  StartAndReachFirstMove();
  Delete(5);
  RunUntilIdle(2);  // slot 2 arrives: the pass is over, slot 5 is no longer found
  EXPECT_THAT(host_.Take(), ElementsAre("draw 4,0 10x10", "step", "draw 8,0 10x10", "ani 200"));
  EXPECT_EQ(run_.PlayIndex, 2);
  EXPECT_EQ(run_.Restart, 1);
}

TEST_F(PlayerTest, search_everyFileDeletedDuringRun_endsTheRunAtArrival) {
  UseTwoSlots();
  project_.Header.Times = 3;
  StartAndReachFirstMove();
  Delete(2);
  Delete(5);
  RunUntilIdle();
  EXPECT_THAT(host_.Take(), ElementsAre("draw 4,0 10x10", "step", "draw 8,0 10x10", "caption play"));
  EXPECT_EQ(run_.Playing, 0);
  EXPECT_EQ(run_.PlayIndex, 20);
  EXPECT_EQ(player_.State(), PlayerState::Idle);
}

TEST_F(PlayerTest, tick_pictureFileGoneAfterItsSlotWasChosen_stopsWithoutDrawing) {
  UseTwoSlots();
  StartAndReachFirstHold();
  Delete(5);
  Fire();
  EXPECT_THAT(host_.Take(), ElementsAre("ani off", "load 5", "caption play"));
  EXPECT_EQ(run_.Playing, 0);
  EXPECT_EQ(player_.State(), PlayerState::Idle);
  EXPECT_FALSE(Fire());

  player_.ButtonPreViewAniClick();  // slot 2 is still there: a new run starts
  EXPECT_EQ(player_.State(), PlayerState::Armed);
  EXPECT_EQ(run_.PlayIndex, 2);
}

TEST_F(PlayerTest, tick_playIndexOutsideSlots_endsTheRunWithoutReadingASlot) {
  UseTwoSlots();
  player_.ButtonPreViewAniClick();
  host_.Take();
  run_.PlayIndex = 20;
  Fire();
  EXPECT_THAT(host_.Take(), ElementsAre("ani off", "caption play"));
  EXPECT_EQ(run_.Playing, 0);
  EXPECT_EQ(player_.State(), PlayerState::Idle);
}

}  // namespace
}  // namespace mirelo
