/*
 * Turns two dialog results, a motion preset and a marquee text, into chains of slots that the
 * document builds. Both commands start from the current slot, report a failure in a message and
 * return, and on success check the current slot's button and show its picture. The marquee command
 * first renders the text to one band, then leaves the splitting and writing to the document.
 */
#include "app/window/preset_commands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

#include "app/window/step_scope.h"
#include "document/save_outcome.h"

namespace {

// Qt looks a text up by context and source together, so this context has to match the one in the
// QT_TRANSLATE_NOOP calls.
QString Tr(const char* text) { return QCoreApplication::translate("PresetCommands", text); }

}  // namespace

PresetCommands::PresetCommands(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env)
    : document_(document), project_(document.Project()), dialogs_(dialogs), env_(env) {}

void PresetCommands::ApplyMotionPreset() {
  env_.StopPreview();
  const int slot = project_.CurrentPic;
  if (!project_.IsSlotUsed(slot)) {
    dialogs_.ShowMessage(
        env_.DialogParent(),
        Tr(QT_TRANSLATE_NOOP("PresetCommands", "当前位置没有图片：请先载入一张图片，再给它加运动预设。")));
    return;
  }
  PresetChoice proposed;
  // Inside a group the dialog starts from what made it, so its time and distance are edited as a whole.
  if (const std::optional<mirelo::SlotGroup> group = document_.GroupOf(slot)) {
    // A group longer than the default proposes its own slot count, so the dialog does not start
    // with a limit below what the group already uses.
    proposed = {group->Preset, group->From, group->DurationTicks, group->Distance,
                std::max(group->Count, mirelo::kDefaultPresetSlots)};
  }
  const std::optional<PresetChoice> choice = dialogs_.GetMotionPreset(env_.DialogParent(), document_, proposed);
  if (!choice) return;
  mirelo::PresetRequest request =
      document_.PresetRequestFor(choice->Preset, choice->From, choice->Ticks, choice->Distance);
  // The dialog can lower the document's slot limit but not raise it: with 5 allowed and 8 chosen,
  // the request keeps 5.
  request.MaxSlots = std::min(request.MaxSlots, choice->MaxSlots);
  mirelo::PresetError error = mirelo::PresetError::None;
  {
    // The inner block ends the step before the window is refreshed.
    StepScope step(document_, env_, StepId::ApplyPreset);
    if (!document_.ApplyPreset(request, error)) {
      dialogs_.ShowMessage(
          env_.DialogParent(),
          Tr(QT_TRANSLATE_NOOP("PresetCommands", "无法应用运动预设：空位置不够，或者这么短的时间走不完这段距离。")));
      return;
    }
  }
  env_.CheckSlotButton(project_.CurrentPic);
  env_.ShowCurrentPic();
}

void PresetCommands::AddMarqueeText(const mirelo::TextPictureSettings& settings, const QString& path) {
  QString why;
  const std::optional<mirelo::MonoImage> band = mirelo::RenderTextBand(settings, why);
  if (!band) {
    dialogs_.ShowMessage(env_.DialogParent(), Tr(QT_TRANSLATE_NOOP("PresetCommands", "无法生成滚动字幕：%1")).arg(why));
    return;
  }
  mirelo::MarqueeError error = mirelo::MarqueeError::None;
  mirelo::SaveResult saved;
  // Counted before AddMarquee can change the slots, for the message about too little room.
  const int room = mirelo::ChainRoom(project_, project_.CurrentPic, 1);
  const std::optional<mirelo::MarqueePlan> plan =
      document_.AddMarquee(path, *band, settings.MarqueeSpeed, error, saved);
  // The failures are told apart by what came back. No plan and a failed save means a picture could
  // not be written; a plan with NoRoom still carries the number of slots needed; no plan with a
  // good save leaves the text height or the speed as the cause.
  if (!plan && !saved.Ok()) {
    dialogs_.ShowMessage(env_.DialogParent(), Tr(QT_TRANSLATE_NOOP("PresetCommands", "无法写入滚动字幕的图片 %1：%2"))
                                                  .arg(QFileInfo(path).fileName(), mirelo::SaveResultMessage(saved)));
    return;
  }
  if (error == mirelo::MarqueeError::NoRoom && plan) {
    dialogs_.ShowMessage(env_.DialogParent(),
                         Tr(QT_TRANSLATE_NOOP("PresetCommands", "滚动字幕需要 %1 个相连的位置，这里只有 %2 个空位置。"))
                             .arg(plan->Needed)
                             .arg(room));
    return;
  }
  if (!plan) {
    dialogs_.ShowMessage(
        env_.DialogParent(),
        Tr(QT_TRANSLATE_NOOP("PresetCommands", "无法生成滚动字幕：文字太高，或者速度不在 1 到 %1 之间。"))
            .arg(mirelo::kMaxStep));
    return;
  }
  env_.CheckSlotButton(project_.CurrentPic);
  env_.ShowCurrentPic();
}
