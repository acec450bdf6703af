#include <QFileInfo>

#include "app/texts/editor_texts.h"
#include "app/window/form_mirelo.h"
#include "document/output_check.h"
#include "document/paths.h"

void TFormMirelo::ButtonSaveAniClick() {
  StopPreview();
  // The animation is built from the picture files: touched-up pictures are written first.
  if (!WriteUnsavedPictures()) return;
  if (document_->ModelRow() < 0) {
    dialogs_.ShowMessage(this, SaveOutcomeText(mirelo::SaveOutcome::NoModel));
    return;
  }
  if (mirelo::NextUsedSlot(project_, 0) >= mirelo::kSlotCount) {
    dialogs_.ShowMessage(this, SaveOutcomeText(mirelo::SaveOutcome::NoPictures));
    return;
  }
  // A missing picture is not left out unasked.
  if (const QStringList missing = MissingPictureLines();
      !missing.isEmpty() && !dialogs_.AskYesNo(this, SaveWithoutMissingQuestion(missing))) {
    return;
  }
  // The proposal may come from a file (a project, a recovery file): an existing file this window has not
  // opened or saved as is replaced only when the user says so; declining brings the dialog back.
  QString path = ProposedAnimationPath();
  do {
    const QString chosen = dialogs_.GetSaveAniFileName(this, path);
    if (chosen.isEmpty()) return;
    path = QFileInfo(chosen).absoluteFilePath();
    if (RefuseOverInput(path, true)) return;
  } while (!MayReplace(path));
  if (!MaySaveWithinLimits(path)) return;
  // The used slots are taken again here: a picture deleted while the dialog was open is left out.
  const mirelo::SaveResult saved = document_->SaveAnimation(path);
  if (!saved.Ok()) {
    dialogs_.ShowMessage(this, SaveResultText(saved));
    return;
  }
  // The next save proposes the same file, and replaces it unasked; the project records it, and the title
  // says so.
  sessionFiles_.Add(path);
  UpdateTitle();
}

QStringList TFormMirelo::ProjectInputs(bool withProjectFile) const {
  QStringList inputs;
  if (withProjectFile && !ProjectPath().isEmpty()) inputs << ProjectPath();
  for (int k = 0; k < mirelo::kSlotCount; ++k) {
    if (project_.IsSlotUsed(k)) inputs << mirelo::FromFsPath(project_.PicFile[k]);
  }
  return inputs;
}

bool TFormMirelo::RefuseOverInput(const QString& path, bool withProjectFile, const QStringList& more) {
  const std::optional<QString> input = mirelo::InputAt(path, ProjectInputs(withProjectFile) + more);
  if (!input) return false;
  dialogs_.ShowMessage(this, OutputIsInputMessage(ShownText(path), ShownText(*input)));
  return true;
}
