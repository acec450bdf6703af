#include "app/window/output_commands.h"

#include <QDir>
#include <QFileInfo>

#include "app/texts/editor_texts.h"
#include "app/views/budget_line.h"
#include "app/views/preview_driver.h"
#include "document/apng_writer.h"
#include "document/file_budget.h"
#include "document/gif_writer.h"
#include "document/paths.h"
#include "document/recorder.h"
#include "document/webp_writer.h"
#include "preview/player.h"

namespace {

QString WithSuffix(const QString& path, const QString& suffix) {
  const QFileInfo file(path);
  return file.absoluteDir().filePath(file.completeBaseName() + suffix);
}

}  // namespace

OutputCommands::OutputCommands(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env,
                               SaveGuard& guard, PictureWriter& writer)
    : document_(document), project_(document.Project()), dialogs_(dialogs), env_(env), guard_(guard), writer_(writer) {}

void OutputCommands::SaveAnimation() {
  env_.StopPreview();
  // The animation is built from the picture files: touched-up pictures are written first.
  if (!writer_.WriteUnsavedPictures()) return;
  if (document_.ModelRow() < 0) {
    dialogs_.ShowMessage(env_.DialogParent(), SaveOutcomeText(mirelo::SaveOutcome::NoModel));
    return;
  }
  if (mirelo::NextUsedSlot(project_, 0) >= mirelo::kSlotCount) {
    dialogs_.ShowMessage(env_.DialogParent(), SaveOutcomeText(mirelo::SaveOutcome::NoPictures));
    return;
  }
  // A missing picture is not left out unasked.
  if (const QStringList missing = guard_.MissingPictureLines();
      !missing.isEmpty() && !dialogs_.AskYesNo(env_.DialogParent(), SaveWithoutMissingQuestion(missing))) {
    return;
  }
  // The proposal may come from a file (a project, a recovery file): an existing file this window has not
  // opened or saved as is replaced only when the user says so; declining brings the dialog back.
  QString path = document_.ProposedAnimationPath();
  do {
    const QString chosen = dialogs_.GetSaveAniFileName(env_.DialogParent(), path);
    if (chosen.isEmpty()) return;
    path = QFileInfo(chosen).absoluteFilePath();
    if (guard_.RefuseOverInput(path, true)) return;
  } while (!guard_.MayReplace(path));
  if (!MaySaveWithinLimits(path)) return;
  // The used slots are taken again here: a picture deleted while the dialog was open is left out.
  const mirelo::SaveResult saved = document_.SaveAnimation(path);
  if (!saved.Ok()) {
    dialogs_.ShowMessage(env_.DialogParent(), SaveResultText(saved));
    return;
  }
  // The next save proposes the same file, and replaces it unasked; the project records it, and the title
  // says so.
  guard_.Remember(path);
  env_.UpdateTitle();
}

// A save past one of the format's limits is asked about first; the file saved as before was asked about then,
// and saving it again asks nothing of its name.
bool OutputCommands::MaySaveWithinLimits(const QString& path) {
  const mirelo::Orientation orientation =
      document_.Horizontal() ? mirelo::Orientation::Horizontal : mirelo::Orientation::Vertical;
  const mirelo::NameFieldFit name =
      path == document_.AnimationPath() ? mirelo::NameFieldFit{} : mirelo::NameFieldOf(path);
  const QStringList overruns = BudgetOverruns(mirelo::BudgetOf(project_, orientation), name);
  return overruns.isEmpty() || dialogs_.AskYesNo(env_.DialogParent(), SavePastLimitsQuestion(overruns));
}

QString OutputCommands::ProposedGifPath() const {
  if (!document_.AnimationPath().isEmpty()) return WithSuffix(document_.AnimationPath(), QStringLiteral(".gif"));
  if (!document_.ProjectPath().isEmpty()) return WithSuffix(document_.ProjectPath(), QStringLiteral(".gif"));
  return QStringLiteral("noname.gif");
}

void OutputCommands::ExportGif() {
  env_.StopPreview();
  if (mirelo::NextUsedSlot(project_, 0) >= mirelo::kSlotCount) {
    dialogs_.ShowMessage(env_.DialogParent(), SaveOutcomeText(mirelo::SaveOutcome::NoPictures));
    return;
  }
  const bool endless = project_.Header.Times == mirelo::kEndlessTimes;
  const std::optional<GifExportChoice> choice = dialogs_.GetGifExport(env_.DialogParent(), ProposedGifPath(), endless);
  if (!choice) return;

  const ExportFormat kind = choice->Format;
  const QString format = kind == ExportFormat::Webp   ? QStringLiteral("WebP")
                         : kind == ExportFormat::Apng ? QStringLiteral("APNG")
                                                      : QStringLiteral("GIF");
  if ((kind == ExportFormat::Webp && !mirelo::WebpAvailable()) ||
      (kind == ExportFormat::Apng && !mirelo::ApngAvailable())) {
    dialogs_.ShowMessage(env_.DialogParent(), ExportUnavailableMessage(format));
    return;
  }
  mirelo::Rendering rendering;
  const QString path = QFileInfo(choice->Path).absoluteFilePath();
  if (guard_.RefuseOverInput(path, true)) return;
  // The pictures as the preview shows them, unsaved pixel edits included.
  const bool done =
      dialogs_.RunCancellable(env_.DialogParent(), ExportingLabel(format), [&](const std::atomic<bool>& cancelled) {
        rendering = kind == ExportFormat::Webp   ? document_.ExportWebp(path, choice->Passes, choice->Scale, &cancelled)
                    : kind == ExportFormat::Apng ? document_.ExportApng(path, choice->Passes, choice->Scale, &cancelled)
                                                 : document_.ExportGif(path, choice->Passes, choice->Scale, &cancelled);
      });
  const mirelo::Playback& playback = rendering.Run;
  if (!done || (playback.Refused && rendering.Saved.Ok())) return;  // cancelled
  if (playback.FailedSlot >= 0) {
    dialogs_.ShowMessage(env_.DialogParent(), UnreadablePictureMessage(project_.PicFile[playback.FailedSlot]));
    return;
  }
  if (rendering.Saved.Outcome == mirelo::SaveOutcome::NoPictures) {  // pictures, but an LCD of no pixels
    dialogs_.ShowMessage(env_.DialogParent(),
                         ExportFailedMessage(format, EmptyLcdReason().arg(project_.LcdWidth).arg(project_.LcdHeight)));
    return;
  }
  if (!rendering.Saved.Ok()) {
    dialogs_.ShowMessage(env_.DialogParent(), SaveResultText(rendering.Saved));
    return;
  }
  if (playback.Capped) dialogs_.ShowMessage(env_.DialogParent(), ExportCappedMessage(format, playback.Steps));
}
