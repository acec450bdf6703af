// The study player of the enlarged view and the timeline: one for the window, on the preview's clock and a
// timer of its own, following every change of the document while it is on.

#include "app/views/study_driver.h"
#include "app/window/document_commands.h"
#include "app/window/form_mirelo.h"
#include "app/window/studio_host.h"

StudyDriver& TFormMirelo::Study() {
  if (!study_) {
    PreviewTiming& timing = preview_->Timing();
    if (!timing.StudyTimer) timing.StudyTimer = std::make_unique<QtOneShotTimer>(this, QStringLiteral("TimerStudy"));
    study_ = new StudyDriver(Project(), &Edits(), *timing.Clock, *timing.StudyTimer, this);
    connect(document_, &mirelo::EditingDocument::Changed, study_, &StudyDriver::DocumentChanged);
    connect(this, &TFormMirelo::ProjectChanged, study_, &StudyDriver::DocumentChanged);
    connect(&UndoStack(), &QUndoStack::indexChanged, study_, &StudyDriver::DocumentChanged);
  }
  return *study_;
}

void TFormMirelo::WireStudy() {
  studioHost_->study = &Study();
  studioHost_->settings = &files_->Settings();
}
