#pragma once

// The study player: one pass of the animation tick by tick (a tick is the device's 10 ms step), to look at
// motion closely. It plays from any slot at 1/4x to 4x, loops a range of slots, pauses, steps one tick
// either way and jumps to any tick. The device always plays at its own speed; this only changes how fast
// the user walks through its frames. Every frame comes from the preview player itself (player.h), driven on
// counted time as the recorder drives it for `render`, so the frame at tick t is what the device shows at
// t. Going back restores the nearest checkpoint before t and plays forward from there.
//
// The player decides and the window carries it out: each command takes the clock where time matters and
// returns a StudyDecision, what to do with the window's one one-shot timer and whether to show again.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "bmp/mono_bitmap.h"
#include "preview/player.h"
#include "project/animation_project.h"

namespace mirelo {

// Speeds in quarters of the device's: 1/4x to 4x.
inline constexpr int kStudySlowest = 1;
inline constexpr int kStudyFastest = 16;
inline constexpr int kStudyNormal = 4;

// The pictures of the used slots as they are drawn, edited pixels included; none where a picture cannot be read.
using StudyPictures = std::array<std::optional<MonoImage>, kSlotCount>;

// The frames of the first pass, tick by tick. Tick 0 is the first picture's first frame (the preview's
// 100 ms start is left out, as `render` leaves it out); the pass ends where the next would begin. A pass
// that never ends (a move that never arrives, an endless hold) ends here where the device stays: after
// one round of the move's positions, or at the arrival that is held for ever.
class StudyRun {
 public:
  StudyRun(const AnimationProject& project, StudyPictures pictures);
  ~StudyRun();
  StudyRun(const StudyRun&) = delete;
  StudyRun& operator=(const StudyRun&) = delete;

  std::int64_t Length() const { return length_; }  // ticks; 0 when no slot plays
  bool Endless() const { return endless_; }        // the device stays at the last tick
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The tick at which the slot's turn begins; -1 when it does not play in the pass.
  std::int64_t SlotStart(int slot) const { return IsSlot(slot) ? starts_[static_cast<std::size_t>(slot)] : -1; }
  // Where the slot's turn ends (the next turn's first tick, or the length); -1 when it does not play.
  std::int64_t SlotEnd(int slot) const;
  // The slot whose turn the tick is in; -1 when none.
  int SlotAt(std::int64_t tick) const;
  // The LCD at the tick (held to 0 ... Length - 1), Width x Height row by row, 1 a dark pixel.
  const std::vector<std::uint8_t>& FrameAt(std::int64_t tick);
  // Changes whenever the frame FrameAt gives may have changed.
  std::uint64_t FrameSerial() const { return serial_; }

 private:
  class Lcd;
  struct Checkpoint;
  static bool IsSlot(int slot) { return slot >= 0 && slot < kSlotCount; }
  void Begin();
  void AdvanceTo(std::int64_t tick);
  void Save();
  const Checkpoint& NearestBefore(std::int64_t tick) const;
  void RestoreBefore(std::int64_t tick);

  AnimationProject project_;
  std::unique_ptr<Lcd> lcd_;
  PlayRun run_;
  PreviewPlayer player_;
  int width_ = 0;
  int height_ = 0;
  std::int64_t length_ = 0;
  bool endless_ = false;
  std::array<std::int64_t, kSlotCount> starts_{};
  std::int64_t at_ = 0;    // every event up to this tick has been played
  std::int64_t next_ = 0;  // the tick of the next event; -1 when nothing more comes
  std::vector<Checkpoint> checkpoints_;
  std::uint64_t serial_ = 0;
};

enum class StudyState { Off, Paused, Playing };

// What the caller does after a command. The timer is one one-shot timer whose expiry calls
// StudyPlayer::TimerFired; at most one of ArmMs and CancelTimer is set, and with neither it is left alone.
struct [[nodiscard]] StudyDecision {
  bool Changed = false;      // the state, the position or the frame changed: show them again
  std::optional<int> ArmMs;  // (re)arm the timer this many milliseconds ahead
  bool CancelTimer = false;  // stop the timer
};

// Slots first..last (0-based) looped; the turns of the slots between that play.
struct StudyLoop {
  int First = 0;
  int Last = kSlotCount - 1;
};

class StudyPlayer {
 public:
  // The timer is armed at least this far ahead: at more than 1x several ticks pass between two frames shown.
  static constexpr int kMinWaitMs = 10;

  // The project to study as it is now, after any change: the position and the state are kept (the position
  // held to the new length). `nowMs`, here and below, is the caller's clock, in milliseconds.
  StudyDecision Load(const AnimationProject& project, StudyPictures pictures, std::int64_t nowMs);
  StudyState State() const { return state_; }
  bool Active() const { return state_ != StudyState::Off; }
  std::int64_t Position() const { return position_; }
  std::int64_t Length() const { return run_ ? run_->Length() : 0; }
  StudyRun* Run() { return run_.get(); }
  // The frame at the position; empty before anything was loaded.
  const std::vector<std::uint8_t>& Frame();

  // From the first tick of the slot's turn, or of the next slot that plays.
  StudyDecision PlayFrom(int slot, std::int64_t nowMs);
  // From the position; from the loop's or the pass's start once at its end.
  StudyDecision Resume(std::int64_t nowMs);
  StudyDecision Pause(std::int64_t nowMs);            // at the position the clock has reached
  StudyDecision Seek(std::int64_t tick);              // paused there
  StudyDecision SeekSlot(int slot);                   // paused at the slot's first tick, or the next playing slot's
  StudyDecision Step(int ticks, std::int64_t nowMs);  // paused, that many ticks on (back when negative)
  StudyDecision Stop();                               // the study is over: Off
  StudyDecision SetSpeed(int quarters, std::int64_t nowMs);  // held to kStudySlowest ... kStudyFastest
  int Speed() const { return speed_; }
  StudyDecision SetLoop(std::optional<StudyLoop> loop, std::int64_t nowMs);
  const std::optional<StudyLoop>& Loop() const { return loop_; }
  // The ticks [first, end) the loop plays; nothing without a loop or when no slot in it plays.
  std::optional<std::pair<std::int64_t, std::int64_t>> LoopTicks() const;
  StudyDecision TimerFired(std::int64_t nowMs);

 private:
  void Anchor(std::int64_t nowMs);
  StudyDecision ArmNext(std::int64_t nowMs) const;
  std::int64_t Held(std::int64_t tick) const;
  std::int64_t StartOf(int slot) const;

  std::unique_ptr<StudyRun> run_;
  StudyState state_ = StudyState::Off;
  std::int64_t position_ = 0;
  int speed_ = kStudyNormal;
  std::optional<StudyLoop> loop_;
  std::int64_t anchorMs_ = 0;  // the clock when the position was anchorTick_
  std::int64_t anchorTick_ = 0;
  std::vector<std::uint8_t> none_;
};

}  // namespace mirelo
