/*
 * Carries out the commands that set slots aside, shift them, fit the run to a length or give
 * several slots one setting. Refusals and dialogs come first, so a cancelled or impossible command
 * opens no undo step. The change then runs inside a StepScope with the preview stopped, and the
 * window is refreshed before the scope closes. Commands that shift slots also drop the selection,
 * and they read CurrentPic again afterwards, since project_ refers to the document's own project.
 */
#include "app/window/slot_order_commands.h"

#include <QCoreApplication>

#include "app/texts/editor_texts.h"
#include "app/window/step_scope.h"
#include "preview/run_fit.h"

namespace {

// Slots are counted from 0 in the code and from 1 for the user: {0, 4} becomes "1, 5".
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
    // None has no text. Without a default label, the compiler can warn when a new refusal is not
    // handled here.
    case mirelo::FitRefusal::None:
      break;
  }
  return {};
}

// HundredthsText takes steps, the unit of kMaxDelay, so milliseconds are divided first; the
// integer division drops any part of a step.
QString Duration(std::int64_t ms) { return HundredthsText(ms / mirelo::kStepMs); }

}  // namespace

SlotOrderCommands::SlotOrderCommands(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env,
                                     std::function<void()> clearSelection)
    : document_(document),
      project_(document.Project()),
      dialogs_(dialogs),
      env_(env),
      clearSelection_(std::move(clearSelection)) {}

void SlotOrderCommands::ToggleSlotAside() {
  const int k = project_.CurrentPic;
  // Worked out before the change, because it picks the step's name as well as the new state.
  const bool aside = !project_.SetAside[static_cast<std::size_t>(k)];
  StepScope step(document_, env_, aside ? StepId::SetSlotAside : StepId::BringSlotBack);
  env_.StopPreview();
  document_.SetSlotAside(k, aside);
  env_.ShowCurrentPic();
}

void SlotOrderCommands::InsertSlot() {
  if (!project_.CanInsertSlot()) {
    dialogs_.ShowMessage(env_.DialogParent(),
                         QCoreApplication::translate(
                             "TFormMirelo", "20 个位置已满：最后一个位置有图片，插入会把它挤掉。请先删除一个位置。"));
    return;
  }
  StepScope step(document_, env_, StepId::InsertSlot);
  env_.StopPreview();
  // Called while the selected numbers still match their slots; after the shift they would stand
  // for other ones.
  clearSelection_();
  document_.InsertSlot(project_.CurrentPic);
  env_.CheckSlotButton(project_.CurrentPic);
  env_.ShowCurrentPic();
}

void SlotOrderCommands::RemoveSlot() {
  StepScope step(document_, env_, StepId::RemoveSlot);
  env_.StopPreview();
  clearSelection_();
  document_.RemoveSlot(project_.CurrentPic);
  env_.CheckSlotButton(project_.CurrentPic);
  env_.ShowCurrentPic();
}

void SlotOrderCommands::MoveSlotToGap(int from, int gap) {
  // A gap may equal kSlotCount, as there is one more gap than there are slots.
  if (from < 0 || from >= mirelo::kSlotCount || gap < 0 || gap > mirelo::kSlotCount) return;
  // The gaps on either side of the slot itself leave it where it is.
  const int to = gap > from ? gap - 1 : gap;
  // Taking the slot out closes its place, so gaps beyond it count one less: from 2 to gap 5 ends
  // at slot 4, while from 5 to gap 2 ends at slot 2. For slot 2, gaps 2 and 3 both give 2 and
  // return here without a step.
  if (to == from) return;
  StepScope step(document_, env_, StepId::MoveSlot);
  env_.StopPreview();
  clearSelection_();
  document_.MoveSlot(from, to);
  env_.CheckSlotButton(project_.CurrentPic);
  env_.ShowCurrentPic();
}

void SlotOrderCommands::FitRun() {
  const mirelo::FittableLength length = mirelo::LengthToFit(project_);
  if (length.Refusal != mirelo::FitRefusal::None) {
    dialogs_.ShowMessage(env_.DialogParent(), RefusalText(length.Refusal));
    return;
  }
  const std::optional<std::int64_t> target =
      dialogs_.GetRunLength(env_.DialogParent(), length.Ms, length.Length == mirelo::FitLength::Pass);
  if (!target) return;
  mirelo::RunFit fit;
  {
    // The inner block closes the step before a message is shown, so the step does not stay open
    // while the user reads it. `fit` is declared outside because the messages need it.
    StepScope step(document_, env_, StepId::FitRun);
    env_.StopPreview();
    fit = document_.FitRun(*target);
    env_.ShowSlotSettings();
  }
  if (fit.Met()) return;
  // LengthToFit could not judge the chosen target, so a refusal can still come from the fit
  // itself.
  if (fit.Refusal != mirelo::FitRefusal::None) {
    dialogs_.ShowMessage(env_.DialogParent(), RefusalText(fit.Refusal));
    return;
  }
  // What could not be met, and why: the steps that land on a move's end are few, a hold has its limits.
  QStringList lines{QCoreApplication::translate("TFormMirelo", "所设 %1，实际 %2。")
                        .arg(Duration(fit.TargetMs), Duration(fit.FittedMs))};
  // Both causes can hold at once, and each adds its own line below the wanted and the fitted
  // length.
  if (!fit.MovesOff.empty()) {
    lines << QCoreApplication::translate("TFormMirelo", "位置 %1 的移动无法按比例缩放：没有别的步长能正好落在终点上。")
                 .arg(SlotList(fit.MovesOff));
  }
  if (!fit.HoldsAtLimit.empty()) {
    lines << QCoreApplication::translate("TFormMirelo", "位置 %1 的停留已到最短 (0.01s) 或最长 (%2) 的限度。")
                 .arg(SlotList(fit.HoldsAtLimit), HundredthsText(mirelo::kMaxDelay));
  }
  dialogs_.ShowMessage(env_.DialogParent(), lines.join(u'\n'));
}

void SlotOrderCommands::SetSlotsSetting(const std::vector<int>& chosen) {
  // The dialog is given the number of chosen slots but the settings of the current slot, which
  // need not be among them.
  const std::optional<SlotsSettingChoice> choice =
      dialogs_.GetSlotsSetting(env_.DialogParent(), static_cast<int>(chosen.size()),
                               project_.Settings[static_cast<std::size_t>(project_.CurrentPic)]);
  if (!choice) return;
  StepScope step(document_, env_, StepId::SlotsSetting);
  env_.StopPreview();
  document_.SetSettingOfSlots(choice->Setting, choice->Value, chosen);
  env_.ShowSlotSettings();
}
