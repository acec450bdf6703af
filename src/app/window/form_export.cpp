// Export GIF, WebP or APNG: the animation played by the recorder that `mirelo-ani render` uses, on the window's LCD
// size, so both give the same file for the same project. The work runs with a progress dialog that can be
// cancelled; the file is written as the frames come and put in place only at the end, whole or not at all,
// so a cancelled export leaves none.

#include <QDir>
#include <QFileInfo>

#include "app/texts/editor_texts.h"
#include "app/window/form_mirelo.h"
#include "document/apng_writer.h"
#include "document/gif_writer.h"
#include "document/recorder.h"
#include "document/webp_writer.h"
#include "preview/player.h"

namespace {

QString WithSuffix(const QString& path, const QString& suffix) {
  const QFileInfo file(path);
  return file.absoluteDir().filePath(file.completeBaseName() + suffix);
}

}  // namespace

QString TFormMirelo::ProposedGifPath() const {
  if (!document_->AnimationPath().isEmpty()) return WithSuffix(document_->AnimationPath(), QStringLiteral(".gif"));
  if (!document_->ProjectPath().isEmpty()) return WithSuffix(document_->ProjectPath(), QStringLiteral(".gif"));
  return QStringLiteral("noname.gif");
}

void TFormMirelo::ExportGif() {
  StopPreview();
  if (mirelo::NextUsedSlot(project_, 0) >= mirelo::kSlotCount) {
    dialogs_.ShowMessage(this, SaveOutcomeText(mirelo::SaveOutcome::NoPictures));
    return;
  }
  const bool endless = project_.Header.Times == mirelo::kEndlessTimes;
  const std::optional<GifExportChoice> choice = dialogs_.GetGifExport(this, ProposedGifPath(), endless);
  if (!choice) return;

  const ExportFormat kind = choice->Format;
  const QString format = kind == ExportFormat::Webp   ? QStringLiteral("WebP")
                         : kind == ExportFormat::Apng ? QStringLiteral("APNG")
                                                      : QStringLiteral("GIF");
  if ((kind == ExportFormat::Webp && !mirelo::WebpAvailable()) ||
      (kind == ExportFormat::Apng && !mirelo::ApngAvailable())) {
    dialogs_.ShowMessage(this, ExportUnavailableMessage(format));
    return;
  }
  mirelo::Rendering rendering;
  const QString path = QFileInfo(choice->Path).absoluteFilePath();
  if (RefuseOverInput(path, true)) return;
  // The pictures as the preview shows them, unsaved pixel edits included.
  const bool done = dialogs_.RunCancellable(this, ExportingLabel(format), [&](const std::atomic<bool>& cancelled) {
    rendering = kind == ExportFormat::Webp   ? document_->ExportWebp(path, choice->Passes, choice->Scale, &cancelled)
                : kind == ExportFormat::Apng ? document_->ExportApng(path, choice->Passes, choice->Scale, &cancelled)
                                             : document_->ExportGif(path, choice->Passes, choice->Scale, &cancelled);
  });
  const mirelo::Playback& playback = rendering.Run;
  if (!done || (playback.Refused && rendering.Saved.Ok())) return;  // cancelled
  if (playback.FailedSlot >= 0) {
    dialogs_.ShowMessage(this, UnreadablePictureMessage(project_.PicFile[playback.FailedSlot]));
    return;
  }
  if (rendering.Saved.Outcome == mirelo::SaveOutcome::NoPictures) {  // pictures, but an LCD of no pixels
    dialogs_.ShowMessage(this,
                         ExportFailedMessage(format, EmptyLcdReason().arg(project_.LcdWidth).arg(project_.LcdHeight)));
    return;
  }
  if (!rendering.Saved.Ok()) {
    dialogs_.ShowMessage(this, SaveResultText(rendering.Saved));
    return;
  }
  if (playback.Capped) dialogs_.ShowMessage(this, ExportCappedMessage(format, playback.Steps));
}
