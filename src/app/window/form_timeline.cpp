// The timeline panel in the window: a dock under the client area, shown and hidden from the view menu.
// It shows the project again after every change; a click on a tile selects its slot as the slot button
// does, and a tile dropped on another swaps the two slots as a slot button's drop does.

#include <QDockWidget>
#include <QMenuBar>
#include <QStyle>

#include "app/views/timeline_panel.h"
#include "app/window/form_mirelo.h"

// The action is there from the start; the dock and its twenty tiles are made when first shown.
void TFormMirelo::BuildTimelineAction() {
  QAction* show = Action(EditorCommand::ShowTimeline);
  show->setCheckable(true);
  show->setChecked(false);
}

void TFormMirelo::BuildTimeline() {
  if (timelineDock_) return;
  timelineDock_ = new QDockWidget(tr("时间轴"), this);
  timelineDock_->setObjectName(QStringLiteral("DockTimeline"));
  timelineDock_->setAllowedAreas(Qt::BottomDockWidgetArea);
  timelineDock_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                             QDockWidget::DockWidgetFloatable);
  timeline_ = new TimelinePanel(project_, timelineDock_);
  timeline_->SetEdits(&edits_);
  timeline_->SetGroups(&document_->Groups());
  timelineDock_->setWidget(timeline_);
  ShareCommands(timelineDock_);  // a floating dock is a window of its own
  addDockWidget(Qt::BottomDockWidgetArea, timelineDock_);
  // Off at first, so the window keeps its laid-out size until the user asks for the timeline.
  timelineDock_->hide();

  QAction* show = Action(EditorCommand::ShowTimeline);
  // The dock's own close button hides it too.
  connect(timelineDock_, &QDockWidget::visibilityChanged, this, [this, show] {
    show->setChecked(!timelineDock_->isHidden());
    FitTimeline();
  });
  connect(timelineDock_, &QDockWidget::topLevelChanged, this, &TFormMirelo::FitTimeline);
  connect(this, &TFormMirelo::ProjectChanged, this, [this] {
    if (!timelineDock_->isHidden()) timeline_->Refresh();
  });
  connect(timeline_, &TimelinePanel::SlotClicked, this, [this](int slot) {
    // A new run of changes, as a press on the slot button starts; presses in a floating dock, a window of
    // its own, are not the window's.
    document_->NewRun();
    pictures_->SpeedButtonPic[slot]->setChecked(true);
    SpeedButtonPicClick(slot);
  });
  connect(timeline_, &TimelinePanel::SlotDropped, this, &TFormMirelo::SwapSlots);
}

void TFormMirelo::ShowTimeline() {
  const bool show = Action(EditorCommand::ShowTimeline)->isChecked();
  if (!show && !timelineDock_) return;
  BuildTimeline();
  timelineDock_->setVisible(show);
  if (show) timeline_->Refresh();  // it was not kept up to date while hidden
  FitTimeline();
}

void TFormMirelo::FitTimeline() {
  int height = client_->height() + menuBar()->sizeHint().height();
  if (timelineDock_ && !timelineDock_->isHidden() && !timelineDock_->isFloating()) {
    height +=
        timelineDock_->sizeHint().height() + style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
  }
  setFixedSize(client_->width(), height);
}
