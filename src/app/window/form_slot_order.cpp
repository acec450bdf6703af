// Slots set aside, slots in order and the run's timing: the commands of the edit menu, the slot menu and
// the timeline. Each change is one undo step and stops the preview first; the rules (which slots play,
// how the others shift, how a run is fitted) are the document's and the core's.

#include <QMenu>

#include "app/texts/editor_texts.h"
#include "app/views/timeline_panel.h"
#include "app/window/form_mirelo.h"

namespace {

QString SlotList(const std::vector<int>& chosen) {
  QStringList numbers;
  for (int k : chosen) numbers << QString::number(k + 1);
  return numbers.join(QStringLiteral(", "));
}

QString RefusalText(mirelo::FitRefusal refusal) {
  switch (refusal) {
    case mirelo::FitRefusal::NothingPlays:
      return QCoreApplication::translate("TFormMirelo", "没有要播放的图片，无法设置时长。");
    case mirelo::FitRefusal::NeverArrives:
      return QCoreApplication::translate("TFormMirelo", "有图片永远移动不到终点，动画不会结束，无法设置时长。");
    case mirelo::FitRefusal::EndlessHold:
      return QCoreApplication::translate("TFormMirelo", "有图片无限停留，动画不会结束，无法设置时长。");
    case mirelo::FitRefusal::NothingToScale:
      return QCoreApplication::translate("TFormMirelo", "没有可以缩放的移动或停留。");
    case mirelo::FitRefusal::TargetOutOfRange:
      return QCoreApplication::translate("TFormMirelo", "所设时长超出范围。");
    case mirelo::FitRefusal::None:
      break;
  }
  return {};
}

QString Duration(std::int64_t ms) { return HundredthsText(ms / mirelo::kStepMs); }

}  // namespace

void TFormMirelo::UpdateSlotOrderActions() {
  const int k = project_.CurrentPic;
  QAction* aside = Action(EditorCommand::SetSlotAside);
  aside->setCheckable(true);
  aside->setChecked(project_.SetAside[static_cast<std::size_t>(k)]);
  // Only a slot with a picture (or one missing) has anything to set aside.
  aside->setEnabled(project_.IsSlotUsed(k) || project_.IsSlotMissing(k) ||
                    project_.SetAside[static_cast<std::size_t>(k)]);
}

void TFormMirelo::WireSlotOrder() {
  connect(timeline_, &TimelinePanel::SlotMoved, this, &TFormMirelo::MoveSlotToGap);
  connect(timeline_, &TimelinePanel::FitAsked, this, &TFormMirelo::FitRun);
  // The slot menu on a tile: a tile outside the selection is selected alone first, as a click would.
  connect(timeline_, &TimelinePanel::MenuAsked, this, [this](int slot, QPoint global) {
    const std::vector<int> chosen = timeline_->Selection();
    if (std::find(chosen.begin(), chosen.end(), slot) == chosen.end()) {
      timeline_->ClearSelection();
      SelectSlot(slot);
    }
    slotMenu_->exec(global);
  });
}

void TFormMirelo::ToggleSlotAside() {
  const int k = project_.CurrentPic;
  const bool aside = !project_.SetAside[static_cast<std::size_t>(k)];
  StepScope step(*this, aside ? StepId::SetSlotAside : StepId::BringSlotBack);
  StopPreview();
  document_->SetSlotAside(k, aside);
  ShowCurrentPic();
}

void TFormMirelo::InsertSlot() {
  if (!project_.CanInsertSlot()) {
    dialogs_.ShowMessage(this, tr("20 个位置已满：最后一个位置有图片，插入会把它挤掉。请先删除一个位置。"));
    return;
  }
  StepScope step(*this, StepId::InsertSlot);
  StopPreview();
  if (timeline_) timeline_->ClearSelection();
  document_->InsertSlot(project_.CurrentPic);
  pictures_->SpeedButtonPic[project_.CurrentPic]->setChecked(true);
  ShowCurrentPic();
}

void TFormMirelo::RemoveSlot() {
  StepScope step(*this, StepId::RemoveSlot);
  StopPreview();
  if (timeline_) timeline_->ClearSelection();
  document_->RemoveSlot(project_.CurrentPic);
  pictures_->SpeedButtonPic[project_.CurrentPic]->setChecked(true);
  ShowCurrentPic();
}

void TFormMirelo::MoveSlotToGap(int from, int gap) {
  if (from < 0 || from >= mirelo::kSlotCount || gap < 0 || gap > mirelo::kSlotCount) return;
  // The gaps on either side of the slot itself leave it where it is.
  const int to = gap > from ? gap - 1 : gap;
  if (to == from) return;
  StepScope step(*this, StepId::MoveSlot);
  StopPreview();
  if (timeline_) timeline_->ClearSelection();
  document_->MoveSlot(from, to);
  pictures_->SpeedButtonPic[project_.CurrentPic]->setChecked(true);
  ShowCurrentPic();
}

void TFormMirelo::FitRun() {
  const mirelo::FittableLength length = mirelo::LengthToFit(project_);
  if (length.Refusal != mirelo::FitRefusal::None) {
    dialogs_.ShowMessage(this, RefusalText(length.Refusal));
    return;
  }
  const std::optional<std::int64_t> target =
      dialogs_.GetRunLength(this, length.Ms, length.Length == mirelo::FitLength::Pass);
  if (!target) return;
  mirelo::RunFit fit;
  {
    StepScope step(*this, StepId::FitRun);
    StopPreview();
    fit = document_->FitRun(*target);
    ShowSlotSettings(Current());
  }
  if (fit.Met()) return;
  if (fit.Refusal != mirelo::FitRefusal::None) {
    dialogs_.ShowMessage(this, RefusalText(fit.Refusal));
    return;
  }
  // What could not be met, and why: the steps that land on a move's end are few, a hold has its limits.
  QStringList lines{tr("所设 %1，实际 %2。").arg(Duration(fit.TargetMs), Duration(fit.FittedMs))};
  if (!fit.MovesOff.empty()) {
    lines << tr("位置 %1 的移动无法按比例缩放：没有别的步长能正好落在终点上。").arg(SlotList(fit.MovesOff));
  }
  if (!fit.HoldsAtLimit.empty()) {
    lines << tr("位置 %1 的停留已到最短 (0.01s) 或最长 (%2) 的限度。")
                 .arg(SlotList(fit.HoldsAtLimit), HundredthsText(mirelo::kMaxDelay));
  }
  dialogs_.ShowMessage(this, lines.join(u'\n'));
}

void TFormMirelo::SetSelectedSlots() {
  const std::vector<int> chosen = timeline_ ? timeline_->Selection() : std::vector<int>{project_.CurrentPic};
  const std::optional<SlotsSettingChoice> choice =
      dialogs_.GetSlotsSetting(this, static_cast<int>(chosen.size()), Current());
  if (!choice) return;
  StepScope step(*this, StepId::SlotsSetting);
  StopPreview();
  document_->SetSettingOfSlots(choice->Setting, choice->Value, chosen);
  ShowSlotSettings(Current());
}
