#include "app/window/form_mirelo.h"

#include <QApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "app/texts/editor_texts.h"
#include "app/widgets/artwork.h"
#include "app/window/fit_offer.h"
#include "bmp/mono_bitmap.h"
#include "document/paths.h"
#include "document/picture_import.h"

namespace {

void SetLabel(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

}  // namespace

TFormMirelo::TFormMirelo(UiDialogs& dialogs, QWidget* parent)
    : TFormMirelo(dialogs, PreviewTiming{}, WindowSetup{}, parent) {}

TFormMirelo::TFormMirelo(UiDialogs& dialogs, PreviewTiming timing, WindowSetup setup, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      setup_(std::move(setup)),
      document_(new mirelo::EditingDocument(this)),
      project_(document_->Project()),
      edits_(document_->Edits()),
      undo_(&document_->UndoStack()) {
  if (!timing.Clock) timing = PreviewTiming::Real(this);
  settings_ = setup_.SettingsFile.isEmpty()
                  ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("mirelo"),
                                                QStringLiteral("mirelo"))
                  : std::make_unique<QSettings>(setup_.SettingsFile, QSettings::IniFormat);
  document_->SetName(UntitledName());
  connect(undo_, &QUndoStack::cleanChanged, this, &TFormMirelo::UpdateTitle);
  connect(document_, &mirelo::EditingDocument::Restored, this, [this] { ShowState(document_->State()); });
  connect(document_, &mirelo::EditingDocument::PixelsRestored, this, [this](int slot) { ShowPixels(slot); });
  BuildWindow();
  preview_ = std::make_unique<PreviewDriver>(
      project_, pictures_->ImagePreView, pictures_->ImageBackGround, pictures_->ButtonPreViewAni,
      // Reported after the timer event has returned, so the modal box never runs inside a tick.
      [this](const QString& text) { QTimer::singleShot(0, this, [this, text] { dialogs_.ShowMessage(this, text); }); },
      std::move(timing));
  preview_->SetEdits(&edits_);
  BuildMenus();
  BuildTimelineAction();
  WireEvents();
  fitOffer_ = new FitOffer(*this, *document_, dialogs_, pictures_->ScrollBarWidth, pictures_->ScrollBarHeight);
  SetUpRecovery();
  // Presses anywhere in the window end a run of changes of one control.
  qApp->installEventFilter(this);
  ShowCurrentPic();
}

// The undo stack empties itself when it goes, and says so, and a shown timeline dock says it hides: neither
// the window nor the views that follow the stack (the enlarged view) must hear it half destroyed.
TFormMirelo::~TFormMirelo() {
  undo_->disconnect();
  if (timelineDock_) timelineDock_->disconnect(this);
}

void TFormMirelo::BuildWindow() {
  setObjectName(QStringLiteral("FormMirelo"));
  UpdateTitle();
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

void TFormMirelo::WireEvents() {
  PicturePanel* p = pictures_;
  ConfigPanel* c = configs_;
  connect(p->SlotGroup, &QButtonGroup::idClicked, this, &TFormMirelo::SpeedButtonPicClick);
  for (SlotButton* b : p->SpeedButtonPic) {
    connect(b, &SlotButton::SlotDropped, this, &TFormMirelo::SwapSlots);
    connect(b, &SlotButton::FilesDropped, this, &TFormMirelo::DropFiles);
    connect(b, &QWidget::customContextMenuRequested, this,
            [this, b](const QPoint& at) { PrepareSlotMenu(b->Slot())->exec(b->mapToGlobal(at)); });
  }
  connect(p->ButtonLoadAni, &QPushButton::clicked, this, &TFormMirelo::ButtonLoadAniClick);
  connect(p->ButtonSaveAni, &QPushButton::clicked, this, &TFormMirelo::ButtonSaveAniClick);
  connect(p->ButtonPreViewAni, &QPushButton::clicked, this, &TFormMirelo::ButtonPreViewAniClick);
  connect(p->ButtonReset, &QPushButton::clicked, this, &TFormMirelo::ButtonResetClick);
  connect(p->ScrollBarWidth, &QScrollBar::valueChanged, this, &TFormMirelo::ScrollBarWidthChange);
  connect(p->ScrollBarHeight, &QScrollBar::valueChanged, this, &TFormMirelo::ScrollBarHeightChange);
  connect(c->ScrollBarStartX, &QScrollBar::valueChanged, this, &TFormMirelo::ScrollBarStartXChange);
  connect(c->ScrollBarStartY, &QScrollBar::valueChanged, this, &TFormMirelo::ScrollBarStartYChange);
  connect(c->ScrollBarEndX, &QScrollBar::valueChanged, this, &TFormMirelo::ScrollBarEndXChange);
  connect(c->ScrollBarEndY, &QScrollBar::valueChanged, this, &TFormMirelo::ScrollBarEndYChange);
  connect(c->ScrollBarMoveX, &QScrollBar::valueChanged, this, &TFormMirelo::ScrollBarMoveXChange);
  connect(c->ScrollBarMoveY, &QScrollBar::valueChanged, this, &TFormMirelo::ScrollBarMoveYChange);
  connect(c->ScrollBarTimes, &QScrollBar::valueChanged, this, &TFormMirelo::ScrollBarTimesChange);
  connect(c->ScrollBarDelay, &QScrollBar::valueChanged, this, &TFormMirelo::ScrollBarDelayChange);
  connect(c->CheckBoxAlwaysDelay, &QCheckBox::toggled, this, &TFormMirelo::CheckBoxAlwaysDelayClick);
  connect(c->ComboBoxAniVer, &QComboBox::currentIndexChanged, this, &TFormMirelo::ComboBoxAniVerChange);
  connect(c->ComboBoxAniVer->lineEdit(), &QLineEdit::textEdited, this, &TFormMirelo::ComboBoxAniVerTextEdited);
  connect(p->RadioButtonHorizontal, &QRadioButton::toggled, this, &TFormMirelo::RadioButtonHorizontalToggled);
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

void TFormMirelo::ClearPreview() { preview_->ClearPreview(); }

void TFormMirelo::StopPreview() { preview_->Player().Stop(); }

void TFormMirelo::SpeedButtonPicClick(int slot) {
  project_.CurrentPic = slot;
  ShowCurrentPic();
}

void TFormMirelo::ButtonPreViewAniClick() { preview_->Player().ButtonPreViewAniClick(); }

void TFormMirelo::ButtonResetClick() {
  StepScope step(*this, StepId::Reset);
  StopPreview();
  document_->Reset();
  pictures_->SpeedButtonPic[0]->setChecked(true);
  ShowCurrentPic();
}

void TFormMirelo::ButtonLoadAniClick() {
  StepScope step(*this, StepId::LoadPictures);
  StopPreview();
  const QString chosen = dialogs_.GetOpenPictureFileName(this);
  if (!chosen.isEmpty()) LoadAndMoveOn(chosen);
}

void TFormMirelo::LoadAndMoveOn(const QString& chosen, const std::optional<mirelo::PictureOrigin>& origin) {
  mirelo::PictureLoad load(chosen);
  load.Origin = origin;
  const mirelo::LoadedPictures loaded = document_->LoadPictures(project_.CurrentPic, {load});
  // A picture the import takes is pointed there: the same refusal, and a way in.
  if (loaded.Loaded == 0 && mirelo::ImportTakesRefused(loaded.Refused, chosen)) {
    if (dialogs_.ShowMessageOfferingImport(this, BitmapCheckText(loaded.Refused))) {
      ImportPictures(project_.CurrentPic, {QFileInfo(chosen).absoluteFilePath()});
    }
    return;
  }
  if (!ShowLoaded(loaded)) return;
  ShowCurrentPic();
}

bool TFormMirelo::ShowLoaded(const mirelo::LoadedPictures& loaded) {
  // An unreadable file is one the dialog no longer finds: nothing to say.
  if (loaded.Refused != mirelo::BitmapCheck::Accepted && loaded.Refused != mirelo::BitmapCheck::Unreadable) {
    dialogs_.ShowMessage(this, BitmapCheckText(loaded.Refused));
  }
  if (loaded.Loaded == 0) return false;
  pictures_->SpeedButtonPic[project_.CurrentPic]->setChecked(true);
  return true;
}

void TFormMirelo::ShowCurrentPic() {
  ShowCurrentPic(EmptySlot::TakeDefaults);
  emit ProjectChanged();
}

// An empty slot shows the defaults and takes them, as selecting it always does; a state being shown (undo,
// redo, a file opened) keeps the record it has.
void TFormMirelo::ShowCurrentPic(EmptySlot empty) {
  UpdateSlotActions();
  ShowSlotTiles();
  ClearPreview();
  preview_->Player().StillRedrawn();
  const int k = project_.CurrentPic;
  pictures_->LabelPicSize->setStyleSheet({});
  if (project_.IsSlotMissing(k)) {
    // Its settings are the picture's, kept until it is found again.
    SetLabel(pictures_->LabelPicSize, MissingPictureLabel());
    pictures_->LabelPicSize->setStyleSheet(QStringLiteral("color: #c00000"));
    ShowSlotSettings(Current());
    return;
  }
  if (!project_.IsSlotUsed(k)) {
    SetLabel(pictures_->LabelPicSize, QStringLiteral(" "));
    if (empty == EmptySlot::ShowRecord) {
      ShowSlotSettings(Current());
      return;
    }
    mirelo::PictureSettings defaults;
    ShowSlotSettings(defaults);
    // An empty slot takes the defaults it now shows; its reserved bytes stay.
    defaults.Reserved1 = Current().Reserved1;
    defaults.Reserved2 = Current().Reserved2;
    Current() = defaults;
    return;
  }
  if (!LoadSlotPicture(project_, k, pictures_->ImageBackGround, &edits_)) {
    dialogs_.ShowMessage(this, UnreadablePictureMessage(project_.PicFile[k]));
    return;
  }
  const mirelo::PicSizeBytes size = project_.PicSize[k];
  const mirelo::PixelRect whole{0, 0, size.Width - 1, size.Height - 1};
  pictures_->ImagePreView->CopyRect(pictures_->ImageBackGround->Picture(), whole, whole);
  SetLabel(pictures_->LabelPicSize, QStringLiteral("%1 x %2    ").arg(size.Width).arg(size.Height));
  if (!mirelo::PictureFitsLcd(project_, k)) pictures_->LabelPicSize->setStyleSheet(QStringLiteral("color: #c00000"));
  ShowSlotSettings(Current());
}

void TFormMirelo::ShowSlotTiles() {
  for (int k = 0; k < mirelo::kSlotCount; ++k) {
    SlotButton* b = pictures_->SpeedButtonPic[k];
    const bool used = project_.IsSlotUsed(k);
    const bool missing = project_.IsSlotMissing(k);
    const bool fits = mirelo::PictureFitsLcd(project_, k);
    // A picture missing or larger than the LCD gets the red corner.
    const int mark = missing || !fits ? 2 : used ? 1 : 0;
    if (mark != tileMarked_[k]) b->setIcon(SlotTileIcon(k + 1, used, mark == 2));
    tileMarked_[k] = mark;
    const mirelo::PicSizeBytes size = project_.PicSize[k];
    const QString file = mirelo::FromFsPath(project_.PicFile[k]);
    const QString name = QFileInfo(file).fileName();
    const QString tip = used      ? SlotButtonHint(k + 1) + u'\n' + UsedSlotTip(name, size.Width, size.Height)
                        : missing ? SlotButtonHint(k + 1) + u'\n' + MissingSlotTip(ShownText(file))
                                  : SlotButtonHint(k + 1);
    const QString shown = fits ? tip : tip + u'\n' + LargerThanLcdTip(project_.LcdWidth, project_.LcdHeight);
    b->setToolTip(shown);
    b->setAccessibleDescription(shown);
  }
}

// Pictures may have come or gone on disk while the window was in the background.
void TFormMirelo::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && pictures_) {
    ShowSlotTiles();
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
