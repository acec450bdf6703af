// Undo and redo: every step keeps the whole document before and after the change, so undoing any
// command is exact and the handlers stay as they are.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/editor_texts.h"
#include "app/form_mirelo.h"

namespace {

class SnapshotStep : public QUndoCommand {
 public:
  SnapshotStep(TFormMirelo& form, mirelo::ProjectState before, mirelo::ProjectState after, StepId id, unsigned run)
      : form_(form), before_(std::move(before)), after_(std::move(after)), id_(id), run_(run) {}

  int id() const override { return static_cast<int>(id_); }

  // The window already shows the state after the change when the step is pushed.
  void redo() override {
    if (std::exchange(pushed_, false)) return;
    form_.ShowState(after_);
  }
  void undo() override { form_.ShowState(before_); }

  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const SnapshotStep*>(other);
    if (next->run_ != run_) return false;
    after_ = next->after_;
    // A bar dragged away and back is no step at all.
    setObsolete(mirelo::SameDocument(before_, after_));
    return true;
  }

 private:
  TFormMirelo& form_;
  mirelo::ProjectState before_;
  mirelo::ProjectState after_;
  StepId id_;
  unsigned run_;
  bool pushed_ = true;
};

}  // namespace

StepScope::StepScope(TFormMirelo& form, StepId id) : form_(form), id_(id), active_(!form.showing_) {
  if (!active_) return;  // the window showing a state makes no step
  outermost_ = form_.stepDepth_++ == 0;
  if (outermost_) form_.stepBefore_ = form_.State();
}

StepScope::~StepScope() {
  if (!active_) return;
  --form_.stepDepth_;
  if (!outermost_) return;
  emit form_.ProjectChanged();
  mirelo::ProjectState after = form_.State();
  if (mirelo::SameDocument(form_.stepBefore_, after)) return;
  form_.undo_->push(new SnapshotStep(form_, std::move(form_.stepBefore_), std::move(after), id_, form_.run_));
}

mirelo::ProjectState TFormMirelo::State() const { return {project_, modelRow_, horizontal_}; }

void TFormMirelo::ShowState(const mirelo::ProjectState& state) {
  StopPreview();
  ++run_;
  showing_ = true;
  mirelo::ApplyDocument(state, project_);
  modelRow_ = state.ModelRow;
  horizontal_ = state.Horizontal;
  pictures_->ScrollBarWidth->setValue(project_.LcdWidth);
  pictures_->ScrollBarHeight->setValue(project_.LcdHeight);
  QComboBox* models = configs_->ComboBoxAniVer;
  models->setCurrentIndex(modelRow_);
  if (modelRow_ < 0) models->setEditText(NoModelText());
  models->lineEdit()->setCursorPosition(0);
  (horizontal_ ? pictures_->RadioButtonHorizontal : pictures_->RadioButtonVertical)->setChecked(true);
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
  if (press && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) ++run_;
  return QMainWindow::eventFilter(watched, event);
}
