#include "preview/study.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/files.h"

namespace mirelo {
namespace {

// A clock stepped by hand and the one timer, kept as a window keeps it from the player's decisions.
struct FakeClockAndTimer {
  std::int64_t Now = 5'000;
  std::optional<int> Armed;
  int Shows = 0;
  void Apply(const StudyDecision& d) {
    EXPECT_FALSE(d.ArmMs && d.CancelTimer);
    if (d.ArmMs) {
      Armed = d.ArmMs;
    } else if (d.CancelTimer) {
      Armed.reset();
    }
    if (d.Changed) ++Shows;
  }
};

// The player driven as the window drives it: each command given the clock, its decision carried out.
class DrivenPlayer {
 public:
  explicit DrivenPlayer(FakeClockAndTimer& host) : host_(host) {}
  void Load(const AnimationProject& project, StudyPictures pictures) {
    host_.Apply(player_.Load(project, std::move(pictures), host_.Now));
  }
  void PlayFrom(int slot) { host_.Apply(player_.PlayFrom(slot, host_.Now)); }
  void Resume() { host_.Apply(player_.Resume(host_.Now)); }
  void Pause() { host_.Apply(player_.Pause(host_.Now)); }
  void Seek(std::int64_t tick) { host_.Apply(player_.Seek(tick)); }
  void Step(int ticks) { host_.Apply(player_.Step(ticks, host_.Now)); }
  void Stop() { host_.Apply(player_.Stop()); }
  void SetSpeed(int quarters) { host_.Apply(player_.SetSpeed(quarters, host_.Now)); }
  void SetLoop(std::optional<StudyLoop> loop) { host_.Apply(player_.SetLoop(loop, host_.Now)); }
  void TimerFired() { host_.Apply(player_.TimerFired(host_.Now)); }
  StudyState State() const { return player_.State(); }
  bool Active() const { return player_.Active(); }
  std::int64_t Position() const { return player_.Position(); }
  std::int64_t Length() const { return player_.Length(); }
  StudyRun* Run() { return player_.Run(); }
  const std::vector<std::uint8_t>& Frame() { return player_.Frame(); }
  std::optional<std::pair<std::int64_t, std::int64_t>> LoopTicks() const { return player_.LoopTicks(); }

 private:
  FakeClockAndTimer& host_;
  StudyPlayer player_;
};

MonoImage Dark(int width, int height) {
  MonoImage m;
  m.Width = width;
  m.Height = height;
  m.Stride = MonoStride(width);
  m.Rows.assign(static_cast<std::size_t>(m.Stride) * height, 0x00);
  return m;
}

class StudyTest : public ::testing::Test {
 protected:
  // Slot `slot` with a 2 x 2 dark picture moving from (x0, 0) to (x1, 0) by `step`, held `delay` hundredths.
  void Use(int slot, int x0, int x1, int step, int delay) {
    const std::filesystem::path file = dir_.Write("s" + std::to_string(slot) + ".bmp", testing_support::Text("x"));
    project_.SetSlotPicture(slot, file, 2, 2);
    PictureSettings& s = project_.Settings[slot];
    s.SetStartX(x0);
    s.SetEndX(x1);
    s.MoveX = static_cast<std::uint8_t>(step);
    s.MoveClear = 1;
    s.SetDelay(static_cast<std::uint16_t>(delay));
    pictures_[static_cast<std::size_t>(slot)] = Dark(2, 2);
  }
  // Where the picture is on the LCD: its left column, -1 when nothing is dark.
  int Left() {
    const std::vector<std::uint8_t>& f = player_.Frame();
    for (int x = 0; x < project_.LcdWidth; ++x)
      if (f[static_cast<std::size_t>(x)]) return x;
    return -1;
  }
  void Load() { player_.Load(project_, pictures_); }

  testing_support::TempDir dir_;
  AnimationProject project_;
  StudyPictures pictures_;
  FakeClockAndTimer host_;
  DrivenPlayer player_{host_};

  void SetUp() override {
    project_.LcdWidth = 40;
    project_.LcdHeight = 4;
    Use(0, 0, 10, 2, 3);   // ticks 0..5 moving, 5..7 held: 8 ticks
    Use(2, 20, 26, 3, 1);  // ticks 8..10 moving, 10 held: 3 ticks
    Load();
  }
};

TEST_F(StudyTest, run_slotsTurnsInTicks_asTheyPlay) {
  EXPECT_EQ(player_.Length(), 11);
  EXPECT_EQ(player_.Run()->SlotStart(0), 0);
  EXPECT_EQ(player_.Run()->SlotEnd(0), 8);
  EXPECT_EQ(player_.Run()->SlotStart(1), -1);
  EXPECT_EQ(player_.Run()->SlotStart(2), 8);
  EXPECT_EQ(player_.Run()->SlotAt(7), 0);
  EXPECT_EQ(player_.Run()->SlotAt(8), 2);
  EXPECT_EQ(player_.Run()->SlotAt(11), -1);
}

struct SpeedCase {
  const char* Name;
  int Quarters;
  int ElapsedMs;
  int Position;
  int Wait;  // the timer armed after it fired
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.Name; }

class StudySpeedTest : public StudyTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(StudySpeedTest, play_positionFollowsTheClockAtTheSpeed) {
  const SpeedCase& c = GetParam();
  player_.SetSpeed(c.Quarters);
  player_.PlayFrom(0);
  EXPECT_EQ(player_.State(), StudyState::Playing);
  host_.Now += c.ElapsedMs;
  player_.TimerFired();
  EXPECT_EQ(player_.Position(), c.Position);
  EXPECT_EQ(host_.Armed, std::optional<int>(c.Wait));
}

INSTANTIATE_TEST_SUITE_P(Speeds, StudySpeedTest,
                         ::testing::Values(SpeedCase{"quarter", 1, 80, 2, 40}, SpeedCase{"half", 2, 45, 2, 15},
                                           SpeedCase{"normal", 4, 30, 3, 10},
                                           // Faster than the device: several ticks a frame, never under 10 ms.
                                           SpeedCase{"double", 8, 20, 4, 10}, SpeedCase{"fourfold", 16, 10, 4, 10}),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.Name); });

TEST_F(StudyTest, play_withoutLoop_restsOnTheLastTick_andAgainFromTheStart) {
  player_.PlayFrom(2);
  EXPECT_EQ(player_.Position(), 8);
  host_.Now += 500;
  player_.TimerFired();
  EXPECT_EQ(player_.Position(), 10);
  EXPECT_EQ(player_.State(), StudyState::Paused);
  EXPECT_FALSE(host_.Armed);
  player_.Resume();
  EXPECT_EQ(player_.Position(), 0);
}

TEST_F(StudyTest, loop_goesRoundTheSlotsTurns_andStartsInsideThem) {
  player_.SetLoop(StudyLoop{1, 2});  // slot 2 only plays in it: ticks 8..10
  player_.PlayFrom(0);
  EXPECT_EQ(player_.Position(), 8);  // outside the loop: its start
  host_.Now += 40;                   // 4 ticks: 8 + 4 = 12, round to 9
  player_.TimerFired();
  EXPECT_EQ(player_.Position(), 9);
  EXPECT_EQ(player_.State(), StudyState::Playing);
  player_.SetLoop(StudyLoop{4, 9});  // no slot plays there: no loop
  EXPECT_FALSE(player_.LoopTicks());
}

TEST_F(StudyTest, stepAndSeek_pause_andFramesAreThePlayers) {
  player_.PlayFrom(0);
  player_.Step(1);
  EXPECT_EQ(player_.State(), StudyState::Paused);
  EXPECT_EQ(player_.Position(), 1);
  EXPECT_EQ(Left(), 2);
  player_.Step(3);
  EXPECT_EQ(Left(), 8);
  player_.Step(-2);
  EXPECT_EQ(Left(), 4);
  player_.Step(-9);  // held to the first tick
  EXPECT_EQ(player_.Position(), 0);
  EXPECT_EQ(Left(), 0);
  player_.Seek(9);
  EXPECT_EQ(Left(), 23);
  player_.Seek(100);
  EXPECT_EQ(player_.Position(), 10);
  EXPECT_EQ(Left(), 26);
}

// Each command given while playing: what becomes of the one timer, and whether the window shows again.
struct WhilePlayingCase {
  const char* Name;
  std::function<void(DrivenPlayer&)> Command;
  StudyState State;
  std::optional<int> Armed;
  bool Shown;
};
void PrintTo(const WhilePlayingCase& c, std::ostream* os) { *os << c.Name; }

class StudyWhilePlayingTest : public StudyTest, public ::testing::WithParamInterface<WhilePlayingCase> {};

TEST_P(StudyWhilePlayingTest, command_leavesTheTimerAsThePlayerGoesOn) {
  const WhilePlayingCase& c = GetParam();
  player_.PlayFrom(0);
  host_.Now += 15;
  const int shows = host_.Shows;
  c.Command(player_);
  EXPECT_EQ(player_.State(), c.State);
  EXPECT_EQ(host_.Armed, c.Armed);
  EXPECT_EQ(host_.Shows > shows, c.Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, StudyWhilePlayingTest,
    ::testing::Values(
        WhilePlayingCase{"pause", [](DrivenPlayer& p) { p.Pause(); }, StudyState::Paused, std::nullopt, true},
        WhilePlayingCase{"seek", [](DrivenPlayer& p) { p.Seek(4); }, StudyState::Paused, std::nullopt, true},
        WhilePlayingCase{"step", [](DrivenPlayer& p) { p.Step(-1); }, StudyState::Paused, std::nullopt, true},
        WhilePlayingCase{"stop", [](DrivenPlayer& p) { p.Stop(); }, StudyState::Off, std::nullopt, true},
        // Tick 1 reached at 15 ms; at 2x tick 2 falls due 5 ms on, held to the shortest wait.
        WhilePlayingCase{"faster", [](DrivenPlayer& p) { p.SetSpeed(8); }, StudyState::Playing, 10, true},
        // At 1/4x from tick 1, tick 2 falls due 40 ms on.
        WhilePlayingCase{"slower", [](DrivenPlayer& p) { p.SetSpeed(1); }, StudyState::Playing, 40, true},
        // A loop the position is outside of: on from its start, tick 9 due a tick on.
        WhilePlayingCase{"loopElsewhere",
                         [](DrivenPlayer& p) {
                           p.SetLoop(StudyLoop{2, 2});
                         },
                         StudyState::Playing, 10, true},
        // A loop the position is in: nothing to do, the timer armed before still runs.
        WhilePlayingCase{"loopAround",
                         [](DrivenPlayer& p) {
                           p.SetLoop(StudyLoop{0, 0});
                         },
                         StudyState::Playing, 10, false}),
    [](const ::testing::TestParamInfo<WhilePlayingCase>& info) { return std::string(info.param.Name); });

TEST_F(StudyTest, pause_keepsWhereTheClockGot_resumeGoesOnFromThere) {
  player_.PlayFrom(0);
  host_.Now += 35;
  player_.Pause();
  EXPECT_EQ(player_.Position(), 3);
  EXPECT_FALSE(host_.Armed);
  host_.Now += 1000;  // paused: time passes without moving it
  player_.TimerFired();
  EXPECT_EQ(player_.Position(), 3);
  player_.Resume();
  host_.Now += 20;
  player_.TimerFired();
  EXPECT_EQ(player_.Position(), 5);
}

TEST_F(StudyTest, load_afterAChange_keepsThePositionHeldToTheNewLength) {
  player_.Seek(10);
  project_.Settings[2].SetDelay(0);  // held 10 ms, as 1 is
  project_.Settings[0].SetEndX(4);   // 2 steps instead of 5
  Load();
  EXPECT_EQ(player_.Length(), 8);
  EXPECT_EQ(player_.Position(), 7);
  EXPECT_EQ(player_.State(), StudyState::Paused);
  player_.Stop();
  EXPECT_FALSE(player_.Active());
}

TEST_F(StudyTest, emptyProject_playsNothing) {
  AnimationProject empty;
  player_.Load(empty, {});
  EXPECT_EQ(player_.Length(), 0);
  player_.PlayFrom(0);
  EXPECT_FALSE(player_.Active());
  EXPECT_TRUE(player_.Frame().size() == static_cast<std::size_t>(empty.LcdWidth * empty.LcdHeight));
}

}  // namespace
}  // namespace mirelo
