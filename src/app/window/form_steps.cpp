// Undo and redo: the document keeps every step; the window opens a step around each handler and shows the
// document again when a step is undone or redone.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/texts/editor_texts.h"
#include "app/window/form_mirelo.h"

// The window showing a state makes no step.
StepScope::StepScope(TFormMirelo& form, StepId id) : form_(form), active_(!form.showing_) {
  if (active_) form_.document_->BeginStep(id);
}

StepScope::~StepScope() {
  if (!active_) return;
  if (form_.document_->StepDepth() == 1) emit form_.ProjectChanged();
  form_.document_->EndStep();
}

mirelo::ProjectState TFormMirelo::State() const { return document_->State(); }

void TFormMirelo::ShowState(const mirelo::ProjectState& state) {
  StopPreview();
  document_->Take(state);
  showing_ = true;
  pictures_->ScrollBarWidth->setValue(project_.LcdWidth);
  pictures_->ScrollBarHeight->setValue(project_.LcdHeight);
  QComboBox* models = configs_->ComboBoxAniVer;
  models->setCurrentIndex(state.ModelRow);
  if (state.ModelRow < 0) models->setEditText(NoModelText());
  models->lineEdit()->setCursorPosition(0);
  (state.Horizontal ? pictures_->RadioButtonHorizontal : pictures_->RadioButtonVertical)->setChecked(true);
  pictures_->SpeedButtonPic[project_.CurrentPic]->setChecked(true);
  showing_ = false;
  ShowCurrentPic(EmptySlot::ShowRecord);
  emit ProjectChanged();
}

void TFormMirelo::Undo() { undo_->undo(); }

void TFormMirelo::Redo() { undo_->redo(); }

bool TFormMirelo::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                     (type == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat());
  if (press && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) document_->NewRun();
  return QMainWindow::eventFilter(watched, event);
}
