#include "preview/player.h"

#include <algorithm>

namespace mirelo {

namespace {
bool IsSlot(int index) { return index >= 0 && index < kSlotCount; }
}  // namespace

int NextUsedSlot(const AnimationProject& project, int from) {
  for (int slot = std::max(from, 0); slot < kSlotCount; ++slot) {
    if (project.IsSlotPlayed(slot)) return slot;
  }
  return kSlotCount;
}

int HoldMilliseconds(std::uint16_t delay) { return delay == 0 ? 10 : delay * 10; }

PreviewPlayer::PreviewPlayer(const AnimationProject& project, PlayRun& run, PlayerHost& host)
    : project_(project), run_(run), host_(host) {}

void PreviewPlayer::ButtonPreViewAniClick() {
  run_.PlayIndex = NextUsedSlot(project_, 0);
  // A click while playing always stops, even when no picture file is left to play.
  if (run_.Playing != 0) {
    Stop();
    return;
  }
  if (IsSlot(run_.PlayIndex)) Start();
}

void PreviewPlayer::Start() {
  // A stopped move may still have its step pending; end it here so it can neither clear the new run's
  // LCD nor draw into it.
  if (state_ == PlayerState::Moving || state_ == PlayerState::Draining) host_.CancelStepTimer();
  run_.Restart = 1;
  run_.Playing = 1;
  run_.PlayedLoops = 0;
  host_.ShowPlaying(true);
  host_.ClearPreview();
  state_ = PlayerState::Armed;
  host_.ArmAniTimer(kStartDelayMs);
}

void PreviewPlayer::Stop() {
  run_.Playing = 0;
  host_.ShowPlaying(false);
  host_.DisableAniTimer();
  // A move keeps its pending step: that event does the clearing, after the stopping handler has drawn
  // whatever it draws.
  if (state_ == PlayerState::Moving) {
    state_ = PlayerState::Draining;
  } else if (state_ == PlayerState::Armed) {
    state_ = PlayerState::Idle;
  }
}

void PreviewPlayer::StillRedrawn() { drainClears_ = false; }

void PreviewPlayer::TimerAniTimer() {
  if (state_ != PlayerState::Armed) return;  // a late expiry after a stop or a restart
  host_.DisableAniTimer();
  if (run_.Playing == 0) {  // stopped without going through Stop()
    state_ = PlayerState::Idle;
    return;
  }
  state_ = PlayerState::Moving;  // from here on a second tick is refused
  const int slot = run_.PlayIndex;
  if (!IsSlot(slot)) {
    EndRun();
    return;
  }
  move_ = BeginMove(project_.Settings[slot]);
  if (!host_.LoadPicture(slot)) {
    EndRun();  // the host has reported the file; a run that cannot show its picture is over
    return;
  }
  if (run_.Restart != 0) {
    run_.Restart = 0;
    host_.ClearPreview();
  }
  if (project_.Settings[slot].DispClear != 0) host_.ClearPreview();
  Step();
}

void PreviewPlayer::StepTimer() {
  if (state_ == PlayerState::Moving && run_.Playing == 0) state_ = PlayerState::Draining;
  if (state_ == PlayerState::Moving) {
    Step();
  } else if (state_ == PlayerState::Draining) {
    if (drainClears_) host_.ClearPreview();
    state_ = PlayerState::Idle;
  }
}

void PreviewPlayer::Step() {
  const int slot = run_.PlayIndex;
  if (!IsSlot(slot)) {
    EndRun();
    return;
  }
  // Size, clear flag and step sizes follow the slot as it is now; position and target stay as the
  // tick fixed them.
  const PictureSettings& settings = project_.Settings[slot];
  const PicSizeBytes size = project_.PicSize[slot];
  const FrameRectPair frame = FrameRects(move_, size.Width, size.Height, project_.LcdWidth, project_.LcdHeight);
  if (settings.MoveClear != 0) host_.ClearPreview();
  if (!frame.Source.Empty()) host_.DrawFrame(frame.Source, frame.Destination);
  drainClears_ = true;
  if (Arrived(move_)) {
    Arrive();
    return;
  }
  move_.X = StepAxis(move_.X, move_.TargetX, settings.MoveX);
  move_.Y = StepAxis(move_.Y, move_.TargetY, settings.MoveY);
  host_.ArmStepTimer();
}

void PreviewPlayer::Arrive() {
  const int hold = HoldMilliseconds(project_.Settings[run_.PlayIndex].Delay());
  run_.PlayIndex = NextUsedSlot(project_, run_.PlayIndex + 1);
  if (!IsSlot(run_.PlayIndex)) {
    if (project_.Header.Times != kEndlessTimes) {
      ++run_.PlayedLoops;
      // The last pass ends at its last arrival: no hold, and its final frame stays on the LCD.
      if (run_.PlayedLoops >= project_.Header.Times) {
        EndRun();
        return;
      }
    }
    run_.PlayIndex = NextUsedSlot(project_, 0);
    if (!IsSlot(run_.PlayIndex)) {  // every picture file has gone meanwhile
      EndRun();
      return;
    }
    run_.Restart = 1;
  }
  state_ = PlayerState::Armed;
  host_.ArmAniTimer(hold);
}

void PreviewPlayer::EndRun() {
  run_.Playing = 0;
  host_.ShowPlaying(false);
  state_ = PlayerState::Idle;
}

}  // namespace mirelo
