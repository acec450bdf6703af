#include <QFileInfo>

#include "app/editor_texts.h"
#include "app/form_mirelo.h"
#include "document/ani_save.h"

void TFormMirelo::ButtonSaveAniClick() {
  StopPreview();
  // The animation is built from the picture files: touched-up pictures are written first.
  if (!WriteUnsavedPictures()) return;
  const int row = configs_->ComboBoxAniVer->currentIndex();
  if (row < 0) {
    dialogs_.ShowMessage(this, SaveOutcomeText(mirelo::SaveOutcome::NoModel));
    return;
  }
  project_.Header.PicCount = 0;
  for (int k = 0; k < mirelo::kSlotCount; ++k) {
    if (project_.IsSlotUsed(k)) ++project_.Header.PicCount;
  }
  if (project_.Header.PicCount == 0) {
    dialogs_.ShowMessage(this, SaveOutcomeText(mirelo::SaveOutcome::NoPictures));
    return;
  }
  // The proposal may come from a file (a project, a recovery file): an existing file this window has not
  // opened or saved as is replaced only when the user says so; declining brings the dialog back.
  QString path = ProposedAnimationPath();
  do {
    const QString chosen = dialogs_.GetSaveAniFileName(this, path);
    if (chosen.isEmpty()) return;
    path = QFileInfo(chosen).absoluteFilePath();
  } while (!MayReplace(path));
  mirelo::BuildChoices choices;
  choices.ModelRow = row;
  choices.Horizontal = pictures_->RadioButtonHorizontal->isChecked();
  choices.Times = static_cast<std::uint8_t>(configs_->ScrollBarTimes->value());
  // The used slots are taken again here: a picture deleted while the dialog was open is left out.
  const mirelo::SaveResult saved = mirelo::SaveAniFile(path, project_, choices);
  if (!saved.Ok()) {
    dialogs_.ShowMessage(this, SaveResultText(saved));
    return;
  }
  // The next save proposes the same file, and replaces it unasked; a project saved later records it.
  animationPath_ = path;
  sessionFiles_.Add(path);
}
