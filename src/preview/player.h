#pragma once

// The preview player's decisions, free of any window system. The window supplies a PlayerHost that
// draws on the LCD mock-up and arms two one-shot timers: TimerAni (the start delay and the holds) and
// the step timer, which fires at the next change of the clock's hundredths of a second. Every step of
// a move is one step-timer event, so the window handles its events between any two steps.

#include <cstdint>

#include "preview/motion.h"
#include "project/animation_project.h"

namespace mirelo {

// The player calls these from inside its own handlers; they must not call back into the player. A modal
// error report inside LoadPicture is fine: neither timer is armed while a picture loads.
class PlayerHost {
 public:
  virtual ~PlayerHost() = default;
  // Loads the slot's picture into the shared picture holder; on failure reports it (naming the file)
  // and returns false.
  virtual bool LoadPicture(int slot) = 0;
  virtual void ClearPreview() = 0;
  // Copies the source rectangle of the picture holder onto the destination rectangle of the LCD.
  virtual void DrawFrame(const PixelRect& source, const PixelRect& destination) = 0;
  virtual void ShowPlaying(bool playing) = 0;  // the button's caption
  virtual void ArmAniTimer(int milliseconds) = 0;
  virtual void DisableAniTimer() = 0;
  virtual void ArmStepTimer() = 0;
  virtual void CancelStepTimer() = 0;
};

enum class PlayerState {
  Idle,      // nothing runs
  Armed,     // TimerAni runs: the start delay or a hold
  Moving,    // a move is under way; the step timer runs
  Draining,  // stopped between two steps; the next step event clears the LCD instead of drawing
};

// The player's run-time state. It belongs to whoever plays the project and is no part of the document.
struct PlayRun {
  std::uint8_t Playing = 0;
  std::uint8_t Restart = 0;  // the next picture begins a pass: the LCD is cleared first
  std::int32_t PlayIndex = 0;
  std::uint8_t PlayedLoops = 0;
};

inline constexpr int kStartDelayMs = 100;

// NextUsedSlot(from): the smallest slot in from..19 that plays (IsSlotPlayed), or 20 when there is none.
int NextUsedSlot(const AnimationProject& project, int from);
// The hold after a picture has arrived: Delay x 10 ms, and 10 ms for Delay 0.
int HoldMilliseconds(std::uint16_t delay);

class PreviewPlayer {
 public:
  PreviewPlayer(const AnimationProject& project, PlayRun& run, PlayerHost& host);

  void ButtonPreViewAniClick();  // start, or stop while playing
  void TimerAniTimer();          // TimerAni expired: play the next picture
  void StepTimer();              // the step timer fired: draw the next frame of the move
  void Stop();                   // stopping the preview, shared by every stopping handler
  // The window redrew the LCD itself (the still display): a stopped move leaves that drawing alone.
  // It counts from the last frame the player drew, so it may come before or after the stop inside the
  // same handler (the still display draws first and may stop the preview while refreshing its controls).
  void StillRedrawn();

  PlayerState State() const { return state_; }
  const PreviewMove& Move() const { return move_; }

  // The player's own part of a run, so a run can be taken back to an earlier moment (with its PlayRun and
  // its host's LCD) instead of being played again from the start.
  struct Snapshot {
    PlayerState State = PlayerState::Idle;
    PreviewMove Move{};
    bool DrainClears = true;
  };
  Snapshot Save() const { return {state_, move_, drainClears_}; }
  void Restore(const Snapshot& s) {
    state_ = s.State;
    move_ = s.Move;
    drainClears_ = s.DrainClears;
  }

 private:
  void Start();
  void Step();    // draw the frame at the current position, then arrive or advance
  void Arrive();  // schedule the hold, the next pass, or end the run
  void EndRun();  // the run is over by itself: nothing is armed, the LCD keeps its frame

  const AnimationProject& project_;
  PlayRun& run_;
  PlayerHost& host_;
  PlayerState state_ = PlayerState::Idle;
  PreviewMove move_{};
  bool drainClears_ = true;  // false once the window has redrawn the LCD after the player's last frame
};

}  // namespace mirelo
