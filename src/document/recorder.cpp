/*
 * Drives a PreviewPlayer without a clock: the player draws into a byte buffer and arms its timers
 * on a host, which only remembers what was armed last and for how long. Play acts as the event
 * loop: it takes that memory, adds the milliseconds to the frame on show and calls the matching
 * timer handler. Frames reach the sink one behind the drawing, since a duration is complete only
 * when another frame follows or the run ends. Without a sink the buffer stays empty and the same
 * loop only counts.
 */
#include "document/recorder.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>

#include "preview/player.h"

namespace mirelo {

namespace {

constexpr int kStepMs = 10;

// The LCD as a 1-bit buffer and the two timers as "what comes next", for one run of the player.
class LcdRecorder : public PlayerHost {
 public:
  enum class Next { Nothing, Step, Ani };

  // The project, run and pictures are held by reference and must outlive the recorder. lcd_ is
  // sized from width_ and height_, so those must stay declared before it; a 128 x 64 LCD takes
  // 8192 bytes, one per pixel.
  LcdRecorder(AnimationProject& project, const PlayRun& run, const PictureSource& pictures, bool draws)
      : project_(project),
        run_(run),
        pictures_(pictures),
        width_(std::max(project.LcdWidth, 0)),
        height_(std::max(project.LcdHeight, 0)),
        draws_(draws),
        lcd_(draws ? static_cast<std::size_t>(width_) * height_ : 0, 0) {}

  bool LoadPicture(int slot) override {
    std::optional<MonoImage> picture = pictures_(slot);
    if (!picture) {
      // The picture loaded before stays in picture_; Play finds the slot here after the handler
      // returns and ends the run.
      failedSlot_ = slot;
      return false;
    }
    picture_ = std::move(*picture);
    return true;
  }

  void ClearPreview() override { std::fill(lcd_.begin(), lcd_.end(), 0); }

  void DrawFrame(const PixelRect& source, const PixelRect& destination) override {
    if (!draws_) return;
    for (int j = 0; j < destination.Height(); ++j) {
      const int y = destination.Top + j;
      const int sy = source.Top + j;
      // Source and destination advance together, without scaling, and a pixel outside either one
      // is skipped, leaving the LCD as it was. With a destination Left of -3, LCD column 0
      // receives source column Left + 3.
      if (y < 0 || y >= height_ || sy < 0 || sy >= picture_.Height) continue;
      for (int i = 0; i < destination.Width(); ++i) {
        const int x = destination.Left + i;
        const int sx = source.Left + i;
        if (x < 0 || x >= width_ || sx < 0 || sx >= picture_.Width) continue;
        lcd_[static_cast<std::size_t>(y) * width_ + x] = picture_.IsDark(sx, sy) ? 1 : 0;
      }
    }
  }

  void ShowPlaying(bool) override {}

  void ArmAniTimer(int milliseconds) override {
    next_ = Next::Ani;
    nextMs_ = milliseconds;
    // The player flags a new pass before it arms the hold that leads into it.
    passEnds_ = run_.Restart != 0;
  }
  void DisableAniTimer() override {
    // Disarms only its own kind, so that stopping one timer does not lose the other when that was
    // armed just before.
    if (next_ == Next::Ani) next_ = Next::Nothing;
  }
  void ArmStepTimer() override {
    next_ = Next::Step;
    nextMs_ = kStepMs;
  }
  void CancelStepTimer() override {
    if (next_ == Next::Step) next_ = Next::Nothing;
  }

  // What the last event armed, and forgets it.
  Next TakeNext() { return std::exchange(next_, Next::Nothing); }
  int NextMs() const { return nextMs_; }
  bool PassEnds() const { return passEnds_; }
  int FailedSlot() const { return failedSlot_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<std::uint8_t>& Lcd() const { return lcd_; }

 private:
  AnimationProject& project_;
  const PlayRun& run_;
  const PictureSource& pictures_;
  int width_;
  int height_;
  bool draws_;
  std::vector<std::uint8_t> lcd_;
  MonoImage picture_;
  Next next_ = Next::Nothing;
  int nextMs_ = 0;
  bool passEnds_ = false;
  int failedSlot_ = -1;
};

QString CapReason(const AnimationProject& project, const PlayRun& run, const PreviewPlayer& player, int steps) {
  QString reason = QCoreApplication::translate("Reason", "stopped after %1 frames (--max-frames)").arg(steps);
  if (player.State() == PlayerState::Moving) {
    const PreviewMove& m = player.Move();
    const PictureSettings& s = project.Settings[run.PlayIndex];
    reason += QCoreApplication::translate(
                  "Reason", ": slot %1 is at (%2, %3) and has not reached its end (%4, %5) with steps (%6, %7)")
                  .arg(run.PlayIndex + 1)
                  .arg(m.X)
                  .arg(m.Y)
                  .arg(m.TargetX)
                  .arg(m.TargetY)
                  .arg(s.MoveX)
                  .arg(s.MoveY);
    if (m.X != m.TargetX && s.MoveX == 0)
      reason += QCoreApplication::translate("Reason", "; with step x 0 it never will");
    if (m.Y != m.TargetY && s.MoveY == 0)
      reason += QCoreApplication::translate("Reason", "; with step y 0 it never will");
  }
  return reason;
}

}  // namespace

PictureSource ReadOnce(PictureSource pictures) {
  // The outer optional tells whether the slot was asked for, the inner one what came back, so a
  // failed read is remembered too. The shared pointer lets copies of the returned function use one
  // cache.
  auto read = std::make_shared<std::vector<std::optional<std::optional<MonoImage>>>>(kSlotCount);
  return [pictures = std::move(pictures), read](int slot) -> std::optional<MonoImage> {
    if (slot < 0 || slot >= kSlotCount) return pictures(slot);
    auto& once = (*read)[static_cast<std::size_t>(slot)];
    if (!once) once = pictures(slot);
    return *once;
  };
}

Playback Play(AnimationProject& project, const PictureSource& pictures, const PlaybackOptions& options,
              const FrameSink& sink) {
  PlayRun run;
  LcdRecorder lcd(project, run, pictures, static_cast<bool>(sink));
  PreviewPlayer player(project, run, lcd);
  Playback out;
  out.Width = lcd.Width();
  out.Height = lcd.Height();
  // The frame on show: handed over when another takes its place or the run ends, its duration complete.
  std::optional<LcdFrame> shown;
  const auto handOver = [&] {
    if (!shown || !sink) return true;
    ++out.Frames;
    out.TotalMs += shown->DurationMs;
    return sink(*shown);
  };

  player.ButtonPreViewAniClick();
  if (lcd.TakeNext() != LcdRecorder::Next::Ani) return out;  // no slot holds a picture
  // The starting wait was taken above without being added to any frame, so the first picture is
  // drawn at time 0.
  player.TimerAniTimer();
  for (;;) {
    if (options.Cancelled && options.Cancelled->load()) {
      out.Refused = true;
      player.Stop();
      return out;
    }
    ++out.Steps;
    // A step that leaves the LCD unchanged keeps the frame on show, with the Move of the step that
    // first drew it: three equal steps of 10 ms become one frame of 30 ms.
    if (sink && (!options.MergeRepeats || !shown || shown->Dark != lcd.Lcd())) {
      if (!handOver()) {
        out.Refused = true;
        // The sink has already been offered this frame; without the reset the call after the loop
        // would offer it again.
        shown.reset();
        break;
      }
      shown = LcdFrame{lcd.Lcd(), 0, player.Move()};
    }
    if (lcd.FailedSlot() >= 0) {
      out.FailedSlot = lcd.FailedSlot();
      break;
    }
    const LcdRecorder::Next next = lcd.TakeNext();
    if (next == LcdRecorder::Next::Nothing) {  // the run has ended by the loop count
      ++out.Passes;
      break;
    }
    // Added before the pass and step limits are tested, so the last frame of a run ended by either
    // keeps its full hold.
    if (shown) shown->DurationMs += lcd.NextMs();
    if (next == LcdRecorder::Next::Ani && lcd.PassEnds() && ++out.Passes >= options.MaxPasses) {
      out.Loops = project.Header.Times == kEndlessTimes;
      break;
    }
    if (out.Steps >= options.MaxSteps) {
      out.Capped = true;
      // Composed before Stop, while the player still has the state and position the text reports.
      out.CapReason = CapReason(project, run, player, out.Steps);
      break;
    }
    if (next == LcdRecorder::Next::Step) {
      player.StepTimer();
    } else {
      player.TimerAniTimer();
    }
  }
  player.Stop();
  // The frame is a copy of the buffer, so whatever Stop does to the LCD cannot change it.
  if (!handOver()) out.Refused = true;
  return out;
}

bool RunIsWorthWriting(Rendering& out) {
  // Must come first: a run cancelled before its first step also has 0 steps and would otherwise be
  // reported as having no pictures.
  if (out.Run.Refused) return false;
  if (out.Run.FailedSlot >= 0) {
    out.Saved = {SaveOutcome::InputUnreadable, {}, out.Run.FailedSlot};
    return false;
  }
  if (out.Run.Steps == 0 || out.Run.Width <= 0 || out.Run.Height <= 0) {
    out.Saved = {SaveOutcome::NoPictures};
    return false;
  }
  return true;
}

}  // namespace mirelo
