// The main window's building and wiring: the panels, the preview, the menus, the commands over the document
// and the environment they reach the window through; the handlers only forward (form_mirelo.h).

#include "app/window/form_mirelo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "app/texts/editor_texts.h"
#include "app/views/budget_line.h"
#include "app/views/lcd_studio.h"
#include "app/views/timeline_panel.h"
#include "app/widgets/artwork.h"
#include "app/window/command_menus.h"
#include "app/window/document_commands.h"
#include "app/window/form_environment.h"
#include "app/window/import_commands.h"
#include "app/window/output_commands.h"
#include "app/window/picture_writer.h"
#include "app/window/preset_commands.h"
#include "app/window/recovery_keeper.h"
#include "app/window/save_guard.h"
#include "app/window/settings_editors.h"
#include "app/window/slot_commands.h"
#include "app/window/slot_order_commands.h"
#include "app/window/studio_host.h"

TFormMirelo::TFormMirelo(UiDialogs& dialogs, QWidget* parent)
    : TFormMirelo(dialogs, PreviewTiming{}, WindowSetup{}, parent) {}

TFormMirelo::TFormMirelo(UiDialogs& dialogs, PreviewTiming timing, WindowSetup setup, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), document_(new mirelo::EditingDocument(this)) {
  if (!timing.Clock) timing = PreviewTiming::Real(this);
  document_->SetName(UntitledName());
  BuildWindow();
  preview_ = std::make_unique<PreviewDriver>(
      Project(), pictures_->ImagePreView, pictures_->ImageBackGround, pictures_->ButtonPreViewAni,
      // Reported after the timer event has returned, so the modal box never runs inside a tick.
      [this](const QString& text) { QTimer::singleShot(0, this, [this, text] { dialogs_.ShowMessage(this, text); }); },
      std::move(timing));
  preview_->SetEdits(&Edits());
  env_ = new FormEnvironment(this, *document_, dialogs_, pictures_, configs_, *preview_, actions_);
  connect(env_, &FormEnvironment::Changed, this, &TFormMirelo::ProjectChanged);
  connect(&UndoStack(), &QUndoStack::cleanChanged, env_, &FormEnvironment::UpdateTitle);
  env_->UpdateTitle();
  BuildMenus();
  BuildBudgetLine();
  BuildCommands(std::move(setup));
  WireEvents();
  // Presses anywhere in the window end a run of changes of one control.
  qApp->installEventFilter(this);
  env_->ShowCurrentPic();
}

// The undo stack empties itself when it goes, and says so, and a shown timeline dock says it hides: neither
// the window nor the views that follow the stack (the enlarged view) must hear it half destroyed.
TFormMirelo::~TFormMirelo() {
  UndoStack().disconnect();
  if (timelineDock_) timelineDock_->disconnect(this);
}

void TFormMirelo::BuildWindow() {
  setObjectName(QStringLiteral("FormMirelo"));
  setWindowIcon(MireloIcon());
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  QFont f = font();
  f.setPixelSize(11);
  setFont(f);
  // The panels keep their places relative to the client area; the menu bar adds its height to the window.
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("ClientArea"));
  client_->setFixedSize(536, 363);
  setCentralWidget(client_);
  pictures_ = new PicturePanel(client_);
  configs_ = new ConfigPanel(client_);
  move(157, 141);
  setAcceptDrops(true);  // a project or an animation file dropped anywhere on the window opens
  SetTabOrder();
}

void TFormMirelo::SetTabOrder() {
  PicturePanel* p = pictures_;
  ConfigPanel* c = configs_;
  const QWidget* chain[] = {
      p->ButtonLoadAni,           p->ButtonPreViewAni,       p->RadioButtonHorizontal,   p->RadioButtonVertical,
      p->ScrollBarWidth,          p->ScrollBarHeight,        p->ButtonSaveAni,           p->ButtonReset,
      c->RadioButtonMoveClearYes, c->RadioButtonMoveClearNo, c->RadioButtonDispClearYes, c->RadioButtonDispClearNo,
      c->ScrollBarStartX,         c->ScrollBarStartY,        c->ScrollBarEndX,           c->ScrollBarEndY,
      c->ScrollBarMoveX,          c->ScrollBarMoveY,         c->ScrollBarTimes,          c->ScrollBarDelay,
      c->CheckBoxAlwaysDelay,     c->ComboBoxAniVer};
  for (std::size_t i = 1; i < std::size(chain); ++i) {
    QWidget::setTabOrder(const_cast<QWidget*>(chain[i - 1]), const_cast<QWidget*>(chain[i]));
  }
  // The slots, one stop, come before the buttons below them.
  for (int k = 1; k < mirelo::kSlotCount; ++k) QWidget::setTabOrder(p->SpeedButtonPic[k - 1], p->SpeedButtonPic[k]);
  QWidget::setTabOrder(p->SpeedButtonPic[mirelo::kSlotCount - 1], p->ButtonLoadAni);
}

// The commands over the document, each reaching the window through the environment only.
void TFormMirelo::BuildCommands(WindowSetup setup) {
  guard_ = std::make_unique<SaveGuard>(*document_, dialogs_, *env_);
  writer_ = std::make_unique<PictureWriter>(*document_, dialogs_, *env_);
  import_ = std::make_unique<ImportCommands>(*document_, dialogs_, *env_, *guard_);
  files_ =
      std::make_unique<DocumentCommands>(*document_, dialogs_, *env_, *guard_, *writer_, *import_, setup.SettingsFile);
  output_ = std::make_unique<OutputCommands>(*document_, dialogs_, *env_, *guard_, *writer_);
  slots_ = std::make_unique<SlotCommands>(*document_, dialogs_, *env_, *import_, *files_);
  order_ = std::make_unique<SlotOrderCommands>(*document_, dialogs_, *env_, [this] {
    if (timeline_) timeline_->ClearSelection();
  });
  studioHost_ = std::make_unique<StudioHost>(*document_, dialogs_, *env_, *guard_, *writer_);
  auto* fit = new FitOffer(*document_, dialogs_, *env_, pictures_->ScrollBarWidth, pictures_->ScrollBarHeight, this);
  new SettingsEditors(*document_, *env_, pictures_, configs_, *fit, this);
  recovery_ = new RecoveryKeeper(*document_, dialogs_, *env_, *files_, setup.DataFolder, std::move(setup.RecoveryTimer),
                                 std::move(setup.OpenRecoveryWindow), this);
  connect(recentMenu_, &QMenu::aboutToShow, this, [this] { files_->FillRecentMenu(recentMenu_); });
}

void TFormMirelo::BuildMenus() {
  CommandMenus menus = BuildCommandMenus(
      this, UndoStack(), [this](EditorCommand command) { RunCommand(command); }, [this](int slot) { SelectSlot(slot); },
      [this] { return Project().CurrentPic; });
  actions_ = menus.Actions;
  slotMenu_ = menus.SlotMenu;
  recentMenu_ = menus.RecentMenu;
  slotKeys_ = std::move(menus.SlotKeys);
  // The timeline's action is there from the start; the dock and its twenty tiles are made when first shown.
  Action(EditorCommand::ShowTimeline)->setCheckable(true);
  Action(EditorCommand::ShowTimeline)->setChecked(false);
  // The client area keeps its laid-out size; the window takes the menu bar's height on top.
  setFixedSize(client_->width(), client_->height() + menuBar()->sizeHint().height());
}

void TFormMirelo::RunCommand(EditorCommand command) {
  switch (command) {
    case EditorCommand::NewProject:
      return NewProject();
    case EditorCommand::Open:
      return OpenFile();
    case EditorCommand::ImportPicture:
      return ImportPicture();
    case EditorCommand::TextPicture:
      return TextPicture();
    case EditorCommand::SaveProject:
      SaveProject();
      return;
    case EditorCommand::SaveProjectAs:
      SaveProjectAs();
      return;
    case EditorCommand::SaveAnimation:
      return ButtonSaveAniClick();
    case EditorCommand::LocatePictures:
      return LocatePictures();
    case EditorCommand::ExportGif:
      return ExportGif();
    case EditorCommand::Quit:
      return Quit();
    case EditorCommand::Undo:
      return Undo();
    case EditorCommand::Redo:
      return Redo();
    case EditorCommand::ClearSlot:
      return ClearSlot();
    case EditorCommand::SwapPrevious:
      return SwapWithPrevious();
    case EditorCommand::SwapNext:
      return SwapWithNext();
    case EditorCommand::CopyMotion:
      return CopyMotion();
    case EditorCommand::PasteMotion:
      return PasteMotion();
    case EditorCommand::SetSlotAside:
      return order_->ToggleSlotAside();
    case EditorCommand::InsertSlot:
      return order_->InsertSlot();
    case EditorCommand::RemoveSlot:
      return order_->RemoveSlot();
    case EditorCommand::SetSelectedSlots:
      // The slots selected together on the timeline, or the current one alone.
      return order_->SetSlotsSetting(timeline_ ? timeline_->Selection() : std::vector<int>{Project().CurrentPic});
    case EditorCommand::FitRun:
      return order_->FitRun();
    case EditorCommand::CopyFrame:
      return CopyFrame();
    case EditorCommand::MotionPreset:
      return PresetCommands(*document_, dialogs_, *env_).ApplyMotionPreset();
    case EditorCommand::EnlargedView:
      return ShowStudio();
    case EditorCommand::ShowTimeline:
      return ShowTimeline();
    case EditorCommand::About:
      return About();
  }
}

// The program's other windows take the same commands with the same keys: undo in the enlarged view undoes
// the document's last step as in the main window.
void TFormMirelo::ShareCommands(QWidget* window) {
  for (QAction* action : actions_) window->addAction(action);
  for (QAction* action : slotKeys_) window->addAction(action);
}

void TFormMirelo::WireEvents() {
  PicturePanel* p = pictures_;
  connect(p->SlotGroup, &QButtonGroup::idClicked, this, &TFormMirelo::SpeedButtonPicClick);
  for (SlotButton* b : p->SpeedButtonPic) {
    connect(b, &SlotButton::SlotDropped, this, &TFormMirelo::SwapSlots);
    connect(b, &SlotButton::SlotDroppedBetween, this, [this](int from, int gap) { order_->MoveSlotToGap(from, gap); });
    connect(b, &SlotButton::FilesDropped, this, &TFormMirelo::DropFiles);
    connect(b, &QWidget::customContextMenuRequested, this,
            [this, b](const QPoint& at) { PrepareSlotMenu(b->Slot())->exec(b->mapToGlobal(at)); });
  }
  connect(p->ButtonLoadAni, &QPushButton::clicked, this, &TFormMirelo::ButtonLoadAniClick);
  connect(p->ButtonSaveAni, &QPushButton::clicked, this, &TFormMirelo::ButtonSaveAniClick);
  connect(p->ButtonPreViewAni, &QPushButton::clicked, this, &TFormMirelo::ButtonPreViewAniClick);
  connect(p->ButtonReset, &QPushButton::clicked, this, &TFormMirelo::ButtonResetClick);
}

QStringList TFormMirelo::RecentFiles() const { return files_->RecentFiles(); }
void TFormMirelo::NewProject() { files_->NewProject(); }
void TFormMirelo::OpenFile() { files_->OpenFile(); }
bool TFormMirelo::SaveProject() { return files_->SaveProject(); }
bool TFormMirelo::SaveProjectAs() { return files_->SaveProjectAs(); }
bool TFormMirelo::OpenDocument(const QString& path) { return files_->OpenDocument(path); }
void TFormMirelo::LocatePictures() { files_->LocatePictures(); }

const QString& TFormMirelo::RecoveryPath() { return recovery_->Path(); }
OneShotTimer& TFormMirelo::RecoveryTimer() { return recovery_->Timer(); }
bool TFormMirelo::OfferRecovery() { return recovery_->Offer(); }
bool TFormMirelo::RestoreRecoveryFile(const QString& path) { return recovery_->RestoreFile(path); }

void TFormMirelo::SpeedButtonPicClick(int slot) {
  Project().CurrentPic = slot;
  env_->ShowCurrentPic();
}

// As a click on its button: a new run of changes, the slot selected and shown.
void TFormMirelo::SelectSlot(int slot) {
  document_->NewRun();
  pictures_->SpeedButtonPic[slot]->setChecked(true);
  SpeedButtonPicClick(slot);
}

void TFormMirelo::ButtonLoadAniClick() { import_->LoadPicture(); }
void TFormMirelo::ButtonSaveAniClick() { output_->SaveAnimation(); }
void TFormMirelo::ButtonPreViewAniClick() { preview_->Player().ButtonPreViewAniClick(); }
void TFormMirelo::ButtonResetClick() { slots_->Reset(); }
void TFormMirelo::Undo() { UndoStack().undo(); }
void TFormMirelo::Redo() { UndoStack().redo(); }
void TFormMirelo::Quit() { close(); }
void TFormMirelo::About() { dialogs_.ShowAbout(this, AboutTitle(), AboutText()); }
void TFormMirelo::ClearSlot() { slots_->ClearSlot(); }
void TFormMirelo::SwapWithPrevious() { slots_->SwapWithPrevious(); }
void TFormMirelo::SwapWithNext() { slots_->SwapWithNext(); }
void TFormMirelo::CopyMotion() { slots_->CopyMotion(); }
void TFormMirelo::PasteMotion() { slots_->PasteMotion(); }
void TFormMirelo::ExportGif() { output_->ExportGif(); }
void TFormMirelo::SwapSlots(int from, int to) { slots_->SwapSlots(from, to); }
void TFormMirelo::DropFiles(int slot, const QStringList& paths) { slots_->DropFiles(slot, paths); }
void TFormMirelo::ImportPicture() { import_->ImportPicture(); }
void TFormMirelo::ImportPictures(int slot, QStringList paths) { import_->ImportPictures(slot, std::move(paths)); }
void TFormMirelo::TextPicture() { import_->TextPicture(); }

QMenu* TFormMirelo::PrepareSlotMenu(int slot) {
  pictures_->SpeedButtonPic[slot]->setChecked(true);
  SpeedButtonPicClick(slot);
  return slotMenu_;
}

void TFormMirelo::ShowStudio() {
  if (!studio_) {
    WireStudy();
    studio_ = new LcdStudio(*studioHost_, pictures_->ImagePreView, this);
    // Outlines and path come back as soon as a preview stops or ends, not at the next change.
    preview_->OnPlaying = [this](bool) { studio_->Refresh(); };
    ShareCommands(studio_);
    // Whatever changes the document redraws the view: an edit, undo and redo, the slot shown; the mock-up's
    // frames it follows itself.
    connect(document_, &mirelo::EditingDocument::Changed, studio_, &LcdStudio::Refresh);
    connect(this, &TFormMirelo::ProjectChanged, studio_, &LcdStudio::Refresh);
    connect(&UndoStack(), &QUndoStack::indexChanged, studio_, &LcdStudio::Refresh);
  }
  studio_->show();
  studio_->raise();
  studio_->activateWindow();
}

void TFormMirelo::BuildTimeline() {
  if (timelineDock_) return;
  timelineDock_ = new QDockWidget(QCoreApplication::translate("TFormMirelo", "时间轴"), this);
  timelineDock_->setObjectName(QStringLiteral("DockTimeline"));
  timelineDock_->setAllowedAreas(Qt::BottomDockWidgetArea);
  timelineDock_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                             QDockWidget::DockWidgetFloatable);
  timeline_ = new TimelinePanel(Project(), timelineDock_);
  timeline_->SetEdits(&Edits());
  timeline_->SetGroups(&document_->Groups());
  timeline_->AttachStudy(
      Study(), [this] { return Project().CurrentPic; }, [this] { ShowStudio(); });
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
  connect(timeline_, &TimelinePanel::SlotMoved, this, [this](int from, int gap) { order_->MoveSlotToGap(from, gap); });
  connect(timeline_, &TimelinePanel::FitAsked, this, [this] { order_->FitRun(); });
  // The slot menu on a tile: a tile outside the selection is selected alone first, as a click would.
  connect(timeline_, &TimelinePanel::MenuAsked, this, [this](int slot, QPoint global) {
    const std::vector<int> chosen = timeline_->Selection();
    if (std::find(chosen.begin(), chosen.end(), slot) == chosen.end()) {
      timeline_->ClearSelection();
      SelectSlot(slot);
    }
    slotMenu_->exec(global);
  });
  connect(timeline_, &TimelinePanel::GroupEditRequested, this,
          [this] { PresetCommands(*document_, dialogs_, *env_).ApplyMotionPreset(); });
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
  int height = client_->height() + menuBar()->sizeHint().height() + StatusLineHeight(this);
  if (timelineDock_ && !timelineDock_->isHidden() && !timelineDock_->isFloating()) {
    height +=
        timelineDock_->sizeHint().height() + style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
  }
  setFixedSize(client_->width(), height);
}

bool TFormMirelo::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                     (type == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat());
  if (press && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) document_->NewRun();
  return QMainWindow::eventFilter(watched, event);
}

void TFormMirelo::closeEvent(QCloseEvent* event) {
  if (!files_->MaySaveChanges()) {
    event->ignore();
    return;
  }
  env_->StopPreview();
  recovery_->Remove();  // a clean exit leaves nothing to recover
  event->accept();
}

// A document is opened; pictures dropped beside the slot buttons go to the current slot as on its button.
void TFormMirelo::dragEnterEvent(QDragEnterEvent* event) {
  if (SlotCommands::TakesWindowDrop(DroppedFiles(event->mimeData()))) {
    event->acceptProposedAction();
    return;
  }
  event->ignore();
}

void TFormMirelo::dropEvent(QDropEvent* event) {
  const QStringList files = DroppedFiles(event->mimeData());
  if (!SlotCommands::TakesWindowDrop(files)) return;
  event->acceptProposedAction();
  slots_->DropOnWindow(files);
}

// Pictures may have come or gone on disk while the window was in the background.
void TFormMirelo::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && env_) {
    env_->ShowSlotTiles();
    emit ProjectChanged();
  }
  QMainWindow::changeEvent(event);
}

namespace {

// The other button of a radio pair: the one auto-exclusive radio button beside it in its group box.
QRadioButton* PartnerOf(QWidget* widget) {
  auto* radio = qobject_cast<QRadioButton*>(widget);
  if (!radio || !radio->parentWidget()) return nullptr;
  const QList<QRadioButton*> pair = radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
  if (pair.size() != 2) return nullptr;
  return pair[0] == radio ? pair[1] : pair[0];
}

}  // namespace

bool TFormMirelo::focusNextPrevChild(bool next) {
  QWidget* from = focusWidget();
  const bool moved = QMainWindow::focusNextPrevChild(next);
  QWidget* to = focusWidget();
  QRadioButton* partner = PartnerOf(to);
  if (!partner || to == from) return moved;
  // Leaving the pair: on past its other button.
  if (partner == from) return QMainWindow::focusNextPrevChild(next);
  // Entering it: on the checked button, whichever end it came in at.
  if (!static_cast<QRadioButton*>(to)->isChecked() && partner->isChecked()) {
    partner->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  }
  return moved;
}
