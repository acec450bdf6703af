/*
 * Carries changes of the setting controls into the document. A control's signal runs its handler,
 * which opens a step for that setting, stores the value with SetSetting and, where needed, updates
 * labels or the view. Some handlers move other controls, whose signals run their own handlers
 * while the first step is still open: a start moves its end, a model sets the size and the
 * orientation. Qt sends no change signal when a control already has the value, which keeps these
 * chains finite.
 */
#include "app/window/settings_editors.h"

#include <QLineEdit>

#include "app/texts/editor_texts.h"
#include "app/widgets/layout_helpers.h"
#include "app/window/step_scope.h"

SettingsEditors::SettingsEditors(mirelo::EditingDocument& document, CommandEnvironment& env, PicturePanel* pictures,
                                 ConfigPanel* configs, FitOffer& fit, QObject* parent)
    : QObject(parent), document_(document), env_(env), pictures_(pictures), configs_(configs), fit_(fit) {
  PicturePanel* p = pictures_;
  ConfigPanel* c = configs_;
  connect(p->ScrollBarWidth, &QScrollBar::valueChanged, this, &SettingsEditors::ScrollBarWidthChange);
  connect(p->ScrollBarHeight, &QScrollBar::valueChanged, this, &SettingsEditors::ScrollBarHeightChange);
  connect(c->ScrollBarStartX, &QScrollBar::valueChanged, this, &SettingsEditors::ScrollBarStartXChange);
  connect(c->ScrollBarStartY, &QScrollBar::valueChanged, this, &SettingsEditors::ScrollBarStartYChange);
  connect(c->ScrollBarEndX, &QScrollBar::valueChanged, this, &SettingsEditors::ScrollBarEndXChange);
  connect(c->ScrollBarEndY, &QScrollBar::valueChanged, this, &SettingsEditors::ScrollBarEndYChange);
  connect(c->ScrollBarMoveX, &QScrollBar::valueChanged, this, &SettingsEditors::ScrollBarMoveXChange);
  connect(c->ScrollBarMoveY, &QScrollBar::valueChanged, this, &SettingsEditors::ScrollBarMoveYChange);
  connect(c->ScrollBarTimes, &QScrollBar::valueChanged, this, &SettingsEditors::ScrollBarTimesChange);
  connect(c->ScrollBarDelay, &QScrollBar::valueChanged, this, &SettingsEditors::ScrollBarDelayChange);
  connect(c->CheckBoxAlwaysDelay, &QCheckBox::toggled, this, &SettingsEditors::CheckBoxAlwaysDelayClick);
  connect(c->ComboBoxAniVer, &QComboBox::currentIndexChanged, this, &SettingsEditors::ComboBoxAniVerChange);
  // textEdited comes from the user's typing and not from text set by code, so the handler can put
  // text back without calling itself.
  connect(c->ComboBoxAniVer->lineEdit(), &QLineEdit::textEdited, this, &SettingsEditors::ComboBoxAniVerTextEdited);
  // One connection serves both orientations, because this radio toggles off when the vertical one
  // is chosen.
  connect(p->RadioButtonHorizontal, &QRadioButton::toggled, this, &SettingsEditors::RadioButtonHorizontalToggled);
  // A radio button reacts when it becomes checked; a click on the checked one changes nothing.
  connect(c->RadioButtonMoveClearYes, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButtonMoveClearChange(1);
  });
  connect(c->RadioButtonMoveClearNo, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButtonMoveClearChange(0);
  });
  connect(c->RadioButtonDispClearYes, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButtonDispClearChange(1);
  });
  connect(c->RadioButtonDispClearNo, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButtonDispClearChange(0);
  });
}

// The mock-up takes the new size and the current slot is shown again on it.
void SettingsEditors::ScrollBarWidthChange(int position) {
  // Declared before the step and so destroyed after it: the step has ended by the time the watch
  // does.
  const FitOffer::Watch fit(fit_);
  StepScope step(document_, env_, StepId::LcdWidth);
  env_.StopPreview();
  document_.SetSetting(StepId::LcdWidth, position);
  env_.ShowLcdSize();
  env_.ShowCurrentPic();
}

void SettingsEditors::ScrollBarHeightChange(int position) {
  const FitOffer::Watch fit(fit_);
  StepScope step(document_, env_, StepId::LcdHeight);
  env_.StopPreview();
  document_.SetSetting(StepId::LcdHeight, position);
  env_.ShowLcdSize();
  env_.ShowCurrentPic();
}

void SettingsEditors::ScrollBarStartXChange(int position) {
  StepScope step(document_, env_, StepId::StartX);
  env_.StopPreview();
  SetCount(configs_->LabelStartXCount, position);
  document_.SetSetting(StepId::StartX, position);  // a new start also moves the end there
  // With the end at 10, a start of 40 runs ScrollBarEndXChange(40) inside this step; with the end
  // already at 40 no signal is sent and the end's handler does not run.
  configs_->ScrollBarEndX->setValue(position);
}

void SettingsEditors::ScrollBarStartYChange(int position) {
  StepScope step(document_, env_, StepId::StartY);
  env_.StopPreview();
  SetCount(configs_->LabelStartYCount, position);
  document_.SetSetting(StepId::StartY, position);
  configs_->ScrollBarEndY->setValue(position);
}

// The link runs one way: moving the end leaves the start where it is.
void SettingsEditors::ScrollBarEndXChange(int position) {
  StepScope step(document_, env_, StepId::EndX);
  env_.StopPreview();
  SetCount(configs_->LabelEndXCount, position);
  document_.SetSetting(StepId::EndX, position);
}

void SettingsEditors::ScrollBarEndYChange(int position) {
  StepScope step(document_, env_, StepId::EndY);
  env_.StopPreview();
  SetCount(configs_->LabelEndYCount, position);
  document_.SetSetting(StepId::EndY, position);
}

void SettingsEditors::ScrollBarMoveXChange(int position) {
  StepScope step(document_, env_, StepId::MoveX);
  env_.StopPreview();
  SetCount(configs_->LabelMoveXCount, position);
  document_.SetSetting(StepId::MoveX, position);
}

void SettingsEditors::ScrollBarMoveYChange(int position) {
  StepScope step(document_, env_, StepId::MoveY);
  env_.StopPreview();
  SetCount(configs_->LabelMoveYCount, position);
  document_.SetSetting(StepId::MoveY, position);
}

void SettingsEditors::ScrollBarTimesChange(int position) {
  StepScope step(document_, env_, StepId::Times);
  env_.StopPreview();
  SetCount(configs_->LabelTimesCount, position);
  document_.SetSetting(StepId::Times, position);
}

void SettingsEditors::ScrollBarDelayChange(int position) {
  StepScope step(document_, env_, StepId::Delay);
  env_.StopPreview();
  configs_->LabelDelayCount->setText(HundredthsText(position));
  configs_->LabelDelayCount->setToolTip(DeviceHoldTip(position));
  // Fitted last, once the label holds its new text.
  FitInParent(configs_->LabelDelayCount);
  document_.SetSetting(StepId::Delay, position);
}

// Unchecking does not bring back the earlier delay. A bar at 250 keeps 250 while disabled, then
// goes to kDefaultDelay, and ScrollBarDelayChange stores that inside this step if the value
// differs.
void SettingsEditors::CheckBoxAlwaysDelayClick(bool checked) {
  StepScope step(document_, env_, StepId::AlwaysDelay);
  env_.StopPreview();
  if (checked) {
    configs_->ScrollBarDelay->setEnabled(false);  // position and label stay as they were
  } else {
    configs_->ScrollBarDelay->setEnabled(true);
    configs_->ScrollBarDelay->setValue(mirelo::kDefaultDelay);
  }
  document_.SetSetting(StepId::AlwaysDelay, checked ? 1 : 0);
}

// Going from No to Yes toggles both radios, but the connections pass on just the one that became
// checked, so this runs once, with 1.
void SettingsEditors::RadioButtonMoveClearChange(std::uint8_t value) {
  StepScope step(document_, env_, StepId::MoveClear);
  env_.StopPreview();
  document_.SetSetting(StepId::MoveClear, value);
}

void SettingsEditors::RadioButtonDispClearChange(std::uint8_t value) {
  StepScope step(document_, env_, StepId::DispClear);
  env_.StopPreview();
  document_.SetSetting(StepId::DispClear, value);
}

void SettingsEditors::ComboBoxAniVerChange(int row) {
  // This watch outlives the ones the width and height handlers open below, so it spans the whole
  // change of model.
  const FitOffer::Watch fit(fit_);
  StepScope step(document_, env_, StepId::Model);
  document_.SetSetting(StepId::Model, row);
  env_.ShowModelTip();
  // Row -1 stands for no model. It is stored above like any other row, but it must not index the
  // preset table, and the size and orientation stay as they are.
  if (!mirelo::IsModelRow(row)) return;
  const mirelo::AniVerPreset& preset = mirelo::AniVerPresets[row];
  configs_->ComboBoxAniVer->lineEdit()->setCursorPosition(0);  // a narrow box shows the name's beginning
  // Each size bar runs its own editor when its value changes.
  pictures_->ScrollBarWidth->setValue(preset.LcdWidth);
  // Width and height arrive as two separate changes, so the view is briefly shown with the new
  // width and the old height when both differ.
  pictures_->ScrollBarHeight->setValue(preset.LcdHeight);
  (preset.Horizontal ? pictures_->RadioButtonHorizontal : pictures_->RadioButtonVertical)->setChecked(true);
}

// The orientation radios have no editor: the save command reads them. Which one is checked is part of the
// document all the same.
void SettingsEditors::RadioButtonHorizontalToggled(bool checked) {
  StepScope step(document_, env_, StepId::Orientation);
  document_.SetSetting(StepId::Orientation, checked ? 1 : 0);
}

void SettingsEditors::ComboBoxAniVerTextEdited(const QString& text) {
  // Typed text selects the model it names exactly, and otherwise no model at all.
  QComboBox* box = configs_->ComboBoxAniVer;
  const int row = box->findText(text, Qt::MatchExactly);
  // findText gives -1 for no match, and currentIndex is -1 when nothing is selected, so typing on
  // in an unknown name ends here with the text untouched.
  if (row == box->currentIndex()) return;
  if (row >= 0) {
    // The index change runs ComboBoxAniVerChange, which applies the model's size and orientation.
    box->setCurrentIndex(row);
    return;
  }
  // Deselecting clears the edit field, and putting the text back moves the cursor to its end.
  // Without the saved position, a user typing at position 3 of an 8-character name would be thrown
  // to position 8.
  const int cursor = box->lineEdit()->cursorPosition();
  // Runs ComboBoxAniVerChange(-1), which records that no model is chosen.
  box->setCurrentIndex(-1);
  box->setEditText(text);
  box->lineEdit()->setCursorPosition(cursor);
}
