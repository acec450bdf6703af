#include "app/ani_save.h"
#include "app/form_mirelo.h"

void TFormMirelo::ButtonSaveAniClick() {
  StopPreview();
  const int row = configs_->ComboBoxAniVer->currentIndex();
  if (row < 0) {
    dialogs_.ShowMessage(this, QStringLiteral("请选择动画版本！"));
    return;
  }
  project_.Header.PicCount = 0;
  for (int k = 0; k < mirelo::kSlotCount; ++k) {
    if (project_.IsSlotUsed(k)) ++project_.Header.PicCount;
  }
  if (project_.Header.PicCount == 0) {
    dialogs_.ShowMessage(this, SaveOutcomeMessage(SaveOutcome::NoPictures));
    return;
  }
  const QString path = dialogs_.GetSaveAniFileName(this);
  if (path.isEmpty()) return;
  mirelo::BuildChoices choices;
  choices.ModelRow = row;
  choices.Horizontal = pictures_->RadioButtonHorizontal->isChecked();
  choices.Times = static_cast<std::uint8_t>(configs_->ScrollBarTimes->value());
  // The used slots are taken again here: a picture deleted while the dialog was open is left out.
  const SaveOutcome outcome = SaveAniFile(path, project_, choices);
  if (outcome != SaveOutcome::Saved) dialogs_.ShowMessage(this, SaveOutcomeMessage(outcome));
}
