/*
 * Connects the preview player to the widgets and timers. The player calls the host methods here to
 * load a picture, draw, and arm or cancel a timer; timer timeouts lead back into the player. The
 * picture holder is shared state: LoadPicture fills it and DrawFrame copies from it, so a load has
 * to come before the frames of that slot.
 */
#include "app/views/preview_driver.h"

#include <QCoreApplication>

#include "document/editing_document.h"
#include "document/mono_qimage.h"
#include "document/paths.h"

bool LoadSlotPicture(const mirelo::AnimationProject& project, int slot, PictureHolder* holder,
                     const PictureEdits* edits) {
  // Without pixels the function returns before touching the holder, which then keeps its earlier
  // picture.
  const std::optional<mirelo::MonoImage> pixels = mirelo::SlotPixels(project, slot, edits);
  if (!pixels) return false;
  holder->SetPicture(mirelo::ToQImage(*pixels));
  return true;
}

QString UnreadablePictureMessage(const std::filesystem::path& path) {
  return QCoreApplication::translate("TFormMirelo", "无法读取单色位图：%1").arg(mirelo::FromFsPath(path));
}

PreviewDriver::PreviewDriver(mirelo::AnimationProject& project, LcdView* lcd, PictureHolder* holder,
                             QPushButton* button, std::function<void(const QString&)> report, PreviewTiming timing)
    : project_(project),
      lcd_(lcd),
      holder_(holder),
      button_(button),
      report_(std::move(report)),
      timing_(std::move(timing)),
      player_(project, run_, *this) {
  timing_.AniTimer->OnTimeout = [this] { player_.TimerAniTimer(); };
  timing_.StepTimer->OnTimeout = [this] { StepTimeout(); };
}

bool PreviewDriver::LoadPicture(int slot) {
  if (LoadSlotPicture(project_, slot, holder_, edits_)) return true;
  report_(UnreadablePictureMessage(project_.PicFile[slot]));
  return false;
}

void PreviewDriver::ClearPreview() { lcd_->ClearArea(project_.LcdWidth, project_.LcdHeight); }

void PreviewDriver::DrawFrame(const mirelo::PixelRect& source, const mirelo::PixelRect& destination) {
  ++framesDrawn_;
  lcd_->CopyRect(holder_->Picture(), source, destination);
}

void PreviewDriver::ShowPlaying(bool playing) {
  button_->setText(playing ? QCoreApplication::translate("TFormMirelo", "停止播放")
                           : QCoreApplication::translate("TFormMirelo", "播放动画"));
  if (OnPlaying) OnPlaying(playing);
}

void PreviewDriver::ArmAniTimer(int milliseconds) { timing_.AniTimer->Start(milliseconds); }
void PreviewDriver::DisableAniTimer() { timing_.AniTimer->Stop(); }

// Ranges from 1 to 10 and is never 0: at 1234 ms it gives 6, and at 1230 ms a full 10.
int PreviewDriver::MsToNextHundredth() const { return static_cast<int>(10 - timing_.Clock->NowMs() % 10); }

// Remembers the hundredth in which the wait began, so StepTimeout can tell whether it has passed.
// Armed at 1234 ms, it stores 123 and aims at 1240.
void PreviewDriver::ArmStepTimer() {
  stepHundredth_ = timing_.Clock->NowMs() / 10;
  timing_.StepTimer->Start(MsToNextHundredth());
}

void PreviewDriver::CancelStepTimer() { timing_.StepTimer->Stop(); }

void PreviewDriver::StepTimeout() {
  // A timer may fire a little early; the step belongs to the next change of the hundredths.
  if (timing_.Clock->NowMs() / 10 == stepHundredth_) {
    // Firing at 1239 ms still gives 123, so this waits 1 ms more without stepping. A late timeout
    // passes the test and makes one StepTimer call, however late it is.
    timing_.StepTimer->Start(MsToNextHundredth());
    return;
  }
  player_.StepTimer();
}
