// Undo and redo: the document keeps every step; the window opens a step around each handler and shows the
// document again when a step is undone or redone.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/texts/editor_texts.h"
#include "app/window/form_mirelo.h"

StepScope::StepScope(TFormMirelo& form, StepId id) : form_(form) { form_.document_->BeginStep(id); }

StepScope::~StepScope() {
  if (form_.document_->StepDepth() == 1) emit form_.ProjectChanged();
  form_.document_->EndStep();
}

mirelo::ProjectState TFormMirelo::State() const { return document_->State(); }

void TFormMirelo::ShowState(const mirelo::ProjectState& state) {
  StopPreview();
  document_->Take(state);
  ShowDocument();
}

void TFormMirelo::ShowDocument() {
  ShowDocumentChoices();
  pictures_->SpeedButtonPic[project_.CurrentPic]->setChecked(true);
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
