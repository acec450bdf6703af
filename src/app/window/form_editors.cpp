// The settings editors: each stops the preview first; a user's edit then writes the current slot's
// record (or the loop count) as one undo step, while a change made by the window showing a state only
// refreshes the label.

#include <QLineEdit>

#include "app/texts/editor_texts.h"
#include "app/widgets/layout_helpers.h"
#include "app/window/form_mirelo.h"

namespace {

void SetCount(QLabel* label, int position) {
  label->setText(QString::number(position));
  FitInParent(label);
}

QString DelayText(int position) { return HundredthsText(position); }

}  // namespace

void TFormMirelo::ScrollBarWidthChange(int position) {
  StepScope step(*this, StepId::LcdWidth);
  LcdSizeChange(pictures_->LabelLcdWidth, project_.LcdWidth, position);
}

void TFormMirelo::ScrollBarHeightChange(int position) {
  StepScope step(*this, StepId::LcdHeight);
  LcdSizeChange(pictures_->LabelLcdHeight, project_.LcdHeight, position);
}

// The LCD size bars run in full for every change of value, whoever makes it: the mock-up takes the new
// size and the current slot is shown again on it.
void TFormMirelo::LcdSizeChange(QLabel* label, std::int32_t& size, int position) {
  StopPreview();
  SetCount(label, position);
  size = position;
  pictures_->ImagePreView->resize(project_.LcdWidth, project_.LcdHeight);
  if (!showing_) ShowCurrentPic();  // a state being shown is drawn once it is whole
}

void TFormMirelo::ScrollBarStartXChange(int position) {
  StepScope step(*this, StepId::StartX);
  StopPreview();
  SetCount(configs_->LabelStartXCount, position);
  if (showing_) return;
  document_->SetSetting(StepId::StartX, position);  // a new start also moves the end there
  configs_->ScrollBarEndX->setValue(position);
}

void TFormMirelo::ScrollBarStartYChange(int position) {
  StepScope step(*this, StepId::StartY);
  StopPreview();
  SetCount(configs_->LabelStartYCount, position);
  if (showing_) return;
  document_->SetSetting(StepId::StartY, position);
  configs_->ScrollBarEndY->setValue(position);
}

void TFormMirelo::ScrollBarEndXChange(int position) {
  StepScope step(*this, StepId::EndX);
  StopPreview();
  SetCount(configs_->LabelEndXCount, position);
  if (!showing_) document_->SetSetting(StepId::EndX, position);
}

void TFormMirelo::ScrollBarEndYChange(int position) {
  StepScope step(*this, StepId::EndY);
  StopPreview();
  SetCount(configs_->LabelEndYCount, position);
  if (!showing_) document_->SetSetting(StepId::EndY, position);
}

void TFormMirelo::ScrollBarMoveXChange(int position) {
  StepScope step(*this, StepId::MoveX);
  StopPreview();
  SetCount(configs_->LabelMoveXCount, position);
  if (!showing_) document_->SetSetting(StepId::MoveX, position);
}

void TFormMirelo::ScrollBarMoveYChange(int position) {
  StepScope step(*this, StepId::MoveY);
  StopPreview();
  SetCount(configs_->LabelMoveYCount, position);
  if (!showing_) document_->SetSetting(StepId::MoveY, position);
}

void TFormMirelo::ScrollBarTimesChange(int position) {
  StepScope step(*this, StepId::Times);
  StopPreview();
  SetCount(configs_->LabelTimesCount, position);
  if (!showing_) document_->SetSetting(StepId::Times, position);
}

void TFormMirelo::ScrollBarDelayChange(int position) {
  StepScope step(*this, StepId::Delay);
  StopPreview();
  configs_->LabelDelayCount->setText(DelayText(position));
  FitInParent(configs_->LabelDelayCount);
  if (!showing_) document_->SetSetting(StepId::Delay, position);
}

void TFormMirelo::CheckBoxAlwaysDelayClick(bool checked) {
  StepScope step(*this, StepId::AlwaysDelay);
  StopPreview();
  if (showing_) return;
  if (checked) {
    configs_->ScrollBarDelay->setEnabled(false);  // position and label stay as they were
  } else {
    configs_->ScrollBarDelay->setEnabled(true);
    configs_->ScrollBarDelay->setValue(mirelo::kDefaultDelay);
  }
  document_->SetSetting(StepId::AlwaysDelay, checked ? 1 : 0);
}

void TFormMirelo::RadioButtonMoveClearChange(std::uint8_t value) {
  StepScope step(*this, StepId::MoveClear);
  StopPreview();
  if (!showing_) document_->SetSetting(StepId::MoveClear, value);
}

void TFormMirelo::RadioButtonDispClearChange(std::uint8_t value) {
  StepScope step(*this, StepId::DispClear);
  StopPreview();
  if (!showing_) document_->SetSetting(StepId::DispClear, value);
}

void TFormMirelo::ComboBoxAniVerChange(int row) {
  StepScope step(*this, StepId::Model);
  if (!showing_) document_->SetSetting(StepId::Model, row);
  // The closed box is too narrow for some names: the tool tip gives the whole one.
  QComboBox* box = configs_->ComboBoxAniVer;
  box->setToolTip(mirelo::IsModelRow(row) ? box->itemText(row) + u'\n' + ModelBoxHint() : ModelBoxHint());
  if (showing_ || !mirelo::IsModelRow(row)) return;
  const mirelo::AniVerPreset& preset = mirelo::AniVerPresets[row];
  configs_->ComboBoxAniVer->lineEdit()->setCursorPosition(0);  // a narrow box shows the name's beginning
  // Each size bar runs its own editor when its value changes.
  pictures_->ScrollBarWidth->setValue(preset.LcdWidth);
  pictures_->ScrollBarHeight->setValue(preset.LcdHeight);
  (preset.Horizontal ? pictures_->RadioButtonHorizontal : pictures_->RadioButtonVertical)->setChecked(true);
}

// The orientation radios have no editor: the save command reads them. Which one is checked is part of the
// document all the same.
void TFormMirelo::RadioButtonHorizontalToggled(bool checked) {
  StepScope step(*this, StepId::Orientation);
  if (!showing_) document_->SetSetting(StepId::Orientation, checked ? 1 : 0);
}

void TFormMirelo::ComboBoxAniVerTextEdited(const QString& text) {
  // Typed text selects the model it names exactly, and otherwise no model at all.
  QComboBox* box = configs_->ComboBoxAniVer;
  const int row = box->findText(text, Qt::MatchExactly);
  if (row == box->currentIndex()) return;
  if (row >= 0) {
    box->setCurrentIndex(row);
    return;
  }
  const int cursor = box->lineEdit()->cursorPosition();
  box->setCurrentIndex(-1);
  box->setEditText(text);
  box->lineEdit()->setCursorPosition(cursor);
}
