// The settings editors: each stops the preview first and hands the user's edit to the document as one
// undo step. The window shows the document in the same controls with their signals blocked, so a change
// it makes is never taken for an edit; it refreshes the labels and stops the preview itself.

#include <QLineEdit>
#include <QSignalBlocker>

#include "app/texts/editor_texts.h"
#include "app/widgets/layout_helpers.h"
#include "app/window/fit_offer.h"
#include "app/window/form_mirelo.h"

namespace {

void SetCount(QLabel* label, int position) {
  label->setText(QString::number(position));
  FitInParent(label);
}

QString DelayText(int position) { return HundredthsText(position); }

// Sets a control without its handlers hearing it; true when it changed.
bool ShowValue(QScrollBar* bar, int value) {
  if (bar->value() == value) return false;
  const QSignalBlocker quiet(bar);
  bar->setValue(value);
  return true;
}

bool ShowChecked(QAbstractButton* button, bool checked) {
  if (button->isChecked() == checked) return false;
  const QSignalBlocker quiet(button);
  button->setChecked(checked);
  return true;
}

// Checks one of a pair of auto-exclusive radio buttons; the other unchecks itself, unheard too.
bool ShowChoice(QRadioButton* yes, QRadioButton* no, bool choice) {
  if ((choice ? yes : no)->isChecked()) return false;
  const QSignalBlocker quietYes(yes);
  const QSignalBlocker quietNo(no);
  (choice ? yes : no)->setChecked(true);
  return true;
}

}  // namespace

void TFormMirelo::ShowSlotSettings(const mirelo::PictureSettings& s) {
  ConfigPanel* c = configs_;
  const bool endless = s.Delay() == mirelo::kEndlessDelay;
  bool changed = false;
  changed |= ShowValue(c->ScrollBarStartX, s.StartXValue());
  changed |= ShowValue(c->ScrollBarStartY, s.StartYValue());
  changed |= ShowValue(c->ScrollBarEndX, s.EndXValue());
  changed |= ShowValue(c->ScrollBarEndY, s.EndYValue());
  changed |= ShowValue(c->ScrollBarMoveX, s.MoveX);
  changed |= ShowValue(c->ScrollBarMoveY, s.MoveY);
  changed |= ShowChecked(c->CheckBoxAlwaysDelay, endless);
  c->ScrollBarDelay->setEnabled(!endless);  // held for ever, the bar keeps its position
  if (!endless) changed |= ShowValue(c->ScrollBarDelay, s.Delay());
  changed |= ShowValue(c->ScrollBarTimes, project_.Header.Times);
  changed |= ShowChoice(c->RadioButtonMoveClearYes, c->RadioButtonMoveClearNo, s.MoveClear != 0);
  changed |= ShowChoice(c->RadioButtonDispClearYes, c->RadioButtonDispClearNo, s.DispClear != 0);
  if (changed) StopPreview();
  SetCount(c->LabelStartXCount, c->ScrollBarStartX->value());
  SetCount(c->LabelStartYCount, c->ScrollBarStartY->value());
  SetCount(c->LabelEndXCount, c->ScrollBarEndX->value());
  SetCount(c->LabelEndYCount, c->ScrollBarEndY->value());
  SetCount(c->LabelMoveXCount, c->ScrollBarMoveX->value());
  SetCount(c->LabelMoveYCount, c->ScrollBarMoveY->value());
  SetCount(c->LabelTimesCount, c->ScrollBarTimes->value());
  c->LabelDelayCount->setText(DelayText(c->ScrollBarDelay->value()));
  FitInParent(c->LabelDelayCount);
}

void TFormMirelo::ShowDocumentChoices() {
  PicturePanel* p = pictures_;
  ShowValue(p->ScrollBarWidth, project_.LcdWidth);
  ShowValue(p->ScrollBarHeight, project_.LcdHeight);
  // The LCD is no larger than its bars go.
  project_.LcdWidth = p->ScrollBarWidth->value();
  project_.LcdHeight = p->ScrollBarHeight->value();
  ShowLcdSize();
  QComboBox* models = configs_->ComboBoxAniVer;
  {
    const QSignalBlocker quiet(models);
    models->setCurrentIndex(document_->ModelRow());
    if (document_->ModelRow() < 0) models->setEditText(NoModelText());
  }
  models->lineEdit()->setCursorPosition(0);
  ShowModelTip();
  ShowChoice(p->RadioButtonHorizontal, p->RadioButtonVertical, document_->Horizontal());
}

void TFormMirelo::ShowLcdSize() {
  SetCount(pictures_->LabelLcdWidth, pictures_->ScrollBarWidth->value());
  SetCount(pictures_->LabelLcdHeight, pictures_->ScrollBarHeight->value());
  pictures_->ImagePreView->resize(project_.LcdWidth, project_.LcdHeight);
}

// The closed box is too narrow for some names: the tool tip gives the whole one.
void TFormMirelo::ShowModelTip() {
  QComboBox* box = configs_->ComboBoxAniVer;
  const int row = box->currentIndex();
  box->setToolTip(mirelo::IsModelRow(row) ? box->itemText(row) + u'\n' + ModelBoxHint() : ModelBoxHint());
}

// The mock-up takes the new size and the current slot is shown again on it.
void TFormMirelo::ScrollBarWidthChange(int position) {
  const FitOffer::Watch fit(*fitOffer_);
  StepScope step(*this, StepId::LcdWidth);
  StopPreview();
  document_->SetSetting(StepId::LcdWidth, position);
  ShowLcdSize();
  ShowCurrentPic();
}

void TFormMirelo::ScrollBarHeightChange(int position) {
  const FitOffer::Watch fit(*fitOffer_);
  StepScope step(*this, StepId::LcdHeight);
  StopPreview();
  document_->SetSetting(StepId::LcdHeight, position);
  ShowLcdSize();
  ShowCurrentPic();
}

void TFormMirelo::ScrollBarStartXChange(int position) {
  StepScope step(*this, StepId::StartX);
  StopPreview();
  SetCount(configs_->LabelStartXCount, position);
  document_->SetSetting(StepId::StartX, position);  // a new start also moves the end there
  configs_->ScrollBarEndX->setValue(position);
}

void TFormMirelo::ScrollBarStartYChange(int position) {
  StepScope step(*this, StepId::StartY);
  StopPreview();
  SetCount(configs_->LabelStartYCount, position);
  document_->SetSetting(StepId::StartY, position);
  configs_->ScrollBarEndY->setValue(position);
}

void TFormMirelo::ScrollBarEndXChange(int position) {
  StepScope step(*this, StepId::EndX);
  StopPreview();
  SetCount(configs_->LabelEndXCount, position);
  document_->SetSetting(StepId::EndX, position);
}

void TFormMirelo::ScrollBarEndYChange(int position) {
  StepScope step(*this, StepId::EndY);
  StopPreview();
  SetCount(configs_->LabelEndYCount, position);
  document_->SetSetting(StepId::EndY, position);
}

void TFormMirelo::ScrollBarMoveXChange(int position) {
  StepScope step(*this, StepId::MoveX);
  StopPreview();
  SetCount(configs_->LabelMoveXCount, position);
  document_->SetSetting(StepId::MoveX, position);
}

void TFormMirelo::ScrollBarMoveYChange(int position) {
  StepScope step(*this, StepId::MoveY);
  StopPreview();
  SetCount(configs_->LabelMoveYCount, position);
  document_->SetSetting(StepId::MoveY, position);
}

void TFormMirelo::ScrollBarTimesChange(int position) {
  StepScope step(*this, StepId::Times);
  StopPreview();
  SetCount(configs_->LabelTimesCount, position);
  document_->SetSetting(StepId::Times, position);
}

void TFormMirelo::ScrollBarDelayChange(int position) {
  StepScope step(*this, StepId::Delay);
  StopPreview();
  configs_->LabelDelayCount->setText(DelayText(position));
  FitInParent(configs_->LabelDelayCount);
  document_->SetSetting(StepId::Delay, position);
}

void TFormMirelo::CheckBoxAlwaysDelayClick(bool checked) {
  StepScope step(*this, StepId::AlwaysDelay);
  StopPreview();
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
  document_->SetSetting(StepId::MoveClear, value);
}

void TFormMirelo::RadioButtonDispClearChange(std::uint8_t value) {
  StepScope step(*this, StepId::DispClear);
  StopPreview();
  document_->SetSetting(StepId::DispClear, value);
}

void TFormMirelo::ComboBoxAniVerChange(int row) {
  const FitOffer::Watch fit(*fitOffer_);
  StepScope step(*this, StepId::Model);
  document_->SetSetting(StepId::Model, row);
  ShowModelTip();
  if (!mirelo::IsModelRow(row)) return;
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
  document_->SetSetting(StepId::Orientation, checked ? 1 : 0);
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
