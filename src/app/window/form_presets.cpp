// Motion presets and marquee text in the window: the preset dialog shows what a preset compiles into, and
// the document sets the chain down as one step; a marquee's pictures are written beside the name chosen.

#include <QFileInfo>

#include "app/window/form_mirelo.h"

namespace {

QString NoRoomText(int needed, int room) {
  return TFormMirelo::tr("滚动字幕需要 %1 个相连的位置，这里只有 %2 个空位置。").arg(needed).arg(room);
}

}  // namespace

void TFormMirelo::ApplyMotionPreset() {
  StopPreview();
  const int slot = project_.CurrentPic;
  if (!project_.IsSlotUsed(slot)) {
    dialogs_.ShowMessage(this, tr("当前位置没有图片：请先载入一张图片，再给它加运动预设。"));
    return;
  }
  PresetChoice proposed;
  // Inside a group the dialog starts from what made it, so its time and distance are edited as a whole.
  if (const std::optional<mirelo::SlotGroup> group = document_->GroupOf(slot)) {
    proposed = {group->Preset, group->From, group->DurationTicks, group->Distance,
                std::max(group->Count, mirelo::kDefaultPresetSlots)};
  }
  const std::optional<PresetChoice> choice = dialogs_.GetMotionPreset(this, *document_, proposed);
  if (!choice) return;
  mirelo::PresetRequest request =
      document_->PresetRequestFor(choice->Preset, choice->From, choice->Ticks, choice->Distance);
  request.MaxSlots = std::min(request.MaxSlots, choice->MaxSlots);
  mirelo::PresetError error = mirelo::PresetError::None;
  {
    StepScope step(*this, StepId::ApplyPreset);
    if (!document_->ApplyPreset(request, error)) {
      dialogs_.ShowMessage(this, tr("无法应用运动预设：空位置不够，或者这么短的时间走不完这段距离。"));
      return;
    }
  }
  pictures_->SpeedButtonPic[project_.CurrentPic]->setChecked(true);
  ShowCurrentPic();
}

void TFormMirelo::AddMarqueeText(const mirelo::TextPictureSettings& settings, const QString& path) {
  QString why;
  const std::optional<mirelo::MonoImage> band = mirelo::RenderTextBand(settings, why);
  if (!band) {
    dialogs_.ShowMessage(this, tr("无法生成滚动字幕：%1").arg(why));
    return;
  }
  mirelo::MarqueeError error = mirelo::MarqueeError::None;
  mirelo::SaveResult saved;
  const std::optional<mirelo::MarqueePlan> plan =
      document_->AddMarquee(path, *band, settings.MarqueeSpeed, error, saved);
  if (!plan && !saved.Ok()) {
    dialogs_.ShowMessage(
        this, tr("无法写入滚动字幕的图片 %1：%2").arg(QFileInfo(path).fileName(), mirelo::SaveResultMessage(saved)));
    return;
  }
  if (error == mirelo::MarqueeError::NoRoom && plan) {
    dialogs_.ShowMessage(this, NoRoomText(plan->Needed, mirelo::ChainRoom(project_, project_.CurrentPic, 1)));
    return;
  }
  if (!plan) {
    dialogs_.ShowMessage(this, tr("无法生成滚动字幕：文字太高，或者速度不在 1 到 %1 之间。").arg(mirelo::kMaxStep));
    return;
  }
  pictures_->SpeedButtonPic[project_.CurrentPic]->setChecked(true);
  ShowCurrentPic();
}
