/*
 * Brings the window's panels, tool tips and command states into line with the document. A restored
 * state is taken into the document first; then come the LCD size, model and orientation, and after
 * them the current slot with its tiles, picture and settings. All of it reads the one project the
 * document owns, through a reference, so nothing here holds a second copy to keep in step. Showing
 * is not purely reading: the LCD size is cut to what its bars allow, and an empty slot may be
 * given the default settings.
 */
#include "app/window/form_environment.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/texts/editor_texts.h"
#include "app/widgets/artwork.h"
#include "app/widgets/layout_helpers.h"
#include "bmp/mono_bitmap.h"
#include "document/paths.h"

namespace {

// The label is resized to its text, since setText alone leaves the old width and a longer text
// would be cut off.
void SetLabel(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

// Sets a control without its handlers hearing it; true when it changed.
bool ShowValue(QScrollBar* bar, int value) {
  if (bar->value() == value) return false;
  // Blocking holds back only the bar's signals; the bar still moves and repaints.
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
  // The button looked at is the one that should end up checked: for a choice of false that is
  // `no`, and if it is checked already nothing is touched.
  if ((choice ? yes : no)->isChecked()) return false;
  const QSignalBlocker quietYes(yes);
  const QSignalBlocker quietNo(no);
  (choice ? yes : no)->setChecked(true);
  return true;
}

}  // namespace

// The window is the QObject parent and so deletes this object. The document, dialogs, preview and
// action array are kept by reference and must outlive it; the array's entries must be set before a
// method that enables an action runs.
FormEnvironment::FormEnvironment(QMainWindow* window, mirelo::EditingDocument& document, UiDialogs& dialogs,
                                 PicturePanel* pictures, ConfigPanel* configs, PreviewDriver& preview,
                                 const std::array<QAction*, kEditorCommandCount>& actions)
    : QObject(window),
      window_(window),
      document_(document),
      project_(document.Project()),
      dialogs_(dialogs),
      pictures_(pictures),
      configs_(configs),
      preview_(preview),
      actions_(actions) {
  connect(&document_, &mirelo::EditingDocument::Restored, this, [this] { ShowState(document_.State()); });
  connect(&document_, &mirelo::EditingDocument::PixelsRestored, this, [this](int slot) { ShowPixels(slot); });
}

void FormEnvironment::StopPreview() { preview_.Player().Stop(); }

// A stopped move still has its last step to come, which only clears the LCD: it no longer plays.
bool FormEnvironment::PreviewRunning() { return preview_.Run().Playing != 0; }

// May write to the project: a current slot that is empty takes the default settings.
// ShowCurrentRecord leaves the record alone and does not emit Changed.
void FormEnvironment::ShowCurrentPic() {
  ShowCurrent(EmptySlot::TakeDefaults);
  emit Changed();
}

void FormEnvironment::ShowCurrentRecord() { ShowCurrent(EmptySlot::ShowRecord); }

void FormEnvironment::ShowSlotSettings() { ShowSettings(project_.Settings[project_.CurrentPic]); }

void FormEnvironment::CheckSlotButton(int slot) { pictures_->SpeedButtonPic[slot]->setChecked(true); }

void FormEnvironment::UpdateTitle() {
  window_->setWindowTitle(WindowTitle(document_.Name()));
  // Qt draws the modified mark where the title has its [*] placeholder, so the title text has to
  // keep one.
  window_->setWindowModified(document_.Modified());
}

void FormEnvironment::EnableImport(bool enabled) { Action(EditorCommand::ImportPicture)->setEnabled(enabled); }

void FormEnvironment::UpdateSlotActions() {
  // Slots count from 0: the first has no slot before it to swap with, and slot kSlotCount - 1 has
  // none after it.
  Action(EditorCommand::SwapPrevious)->setEnabled(project_.CurrentPic > 0);
  Action(EditorCommand::SwapNext)->setEnabled(project_.CurrentPic < mirelo::kSlotCount - 1);
  Action(EditorCommand::PasteMotion)->setEnabled(document_.HasCopiedMotion());
  // Set aside is a state of the current slot, shown as the action's check; a slot without a picture has
  // nothing to set aside.
  const int k = project_.CurrentPic;
  QAction* aside = Action(EditorCommand::SetSlotAside);
  // Only a checkable action can show a check, so this comes before setChecked. Setting the check
  // from code sends toggled but not triggered.
  aside->setCheckable(true);
  aside->setChecked(project_.SetAside[static_cast<std::size_t>(k)]);
  // The last condition keeps the action enabled for an empty slot that is still marked, so the
  // mark can be taken off.
  aside->setEnabled(project_.IsSlotUsed(k) || project_.IsSlotMissing(k) ||
                    project_.SetAside[static_cast<std::size_t>(k)]);
}

void FormEnvironment::ShowState(const mirelo::ProjectState& state) {
  StopPreview();
  // The preview is stopped before the project changes under it, and the controls are filled only
  // afterwards, because they read the project.
  document_.Take(state);
  ShowDocument();
}

void FormEnvironment::ShowDocument() {
  // This goes first because it may lower the LCD size, and the slot tiles and size label below
  // compare their pictures with that size.
  ShowDocumentChoices();
  pictures_->SpeedButtonPic[project_.CurrentPic]->setChecked(true);
  ShowCurrent(EmptySlot::ShowRecord);
  emit Changed();
}

void FormEnvironment::ShowPixels(int slot) {
  StopPreview();
  if (project_.CurrentPic == slot) pictures_->SpeedButtonPic[slot]->setChecked(true);
  ShowCurrent(EmptySlot::ShowRecord);
  UpdateTitle();
  emit Changed();
}

// An empty slot shows the defaults and takes them, as selecting it always does; a state being shown (undo,
// redo, a file opened) keeps the record it has.
void FormEnvironment::ShowCurrent(EmptySlot empty) {
  // Actions and tiles are brought up to date before the early returns below, so they are right for
  // a missing, empty or unreadable picture too.
  UpdateSlotActions();
  ShowSlotTiles();
  preview_.ClearPreview();
  preview_.Player().StillRedrawn();
  const int k = project_.CurrentPic;
  // The red of a slot shown earlier would otherwise stay on the label.
  pictures_->LabelPicSize->setStyleSheet({});
  if (project_.IsSlotMissing(k)) {
    // Its settings are the picture's, kept until it is found again.
    SetLabel(pictures_->LabelPicSize, MissingPictureLabel());
    pictures_->LabelPicSize->setStyleSheet(QStringLiteral("color: #c00000"));
    ShowSlotSettings();
    return;
  }
  if (!project_.IsSlotUsed(k)) {
    SetLabel(pictures_->LabelPicSize, QStringLiteral(" "));
    if (empty == EmptySlot::ShowRecord) {
      ShowSlotSettings();
      return;
    }
    mirelo::PictureSettings defaults;
    // The controls show the defaults before the record takes them; ShowSettings reads its
    // argument, not the slot's record.
    ShowSettings(defaults);
    // An empty slot takes the defaults it now shows; its reserved bytes stay.
    defaults.Reserved1 = project_.Settings[k].Reserved1;
    // The whole record is replaced next, so the reserved bytes must be carried over before that.
    defaults.Reserved2 = project_.Settings[k].Reserved2;
    project_.Settings[k] = defaults;
    return;
  }
  if (!LoadSlotPicture(project_, k, pictures_->ImageBackGround, &document_.Edits())) {
    dialogs_.ShowMessage(window_, UnreadablePictureMessage(project_.PicFile[k]));
    return;
  }
  const mirelo::PicSizeBytes size = project_.PicSize[k];
  // The corners are the first and last pixels, both included: a 16 x 8 picture gives 0, 0, 15, 7.
  // The same rectangle as source and target copies it unscaled to the top left.
  const mirelo::PixelRect whole{0, 0, size.Width - 1, size.Height - 1};
  pictures_->ImagePreView->CopyRect(pictures_->ImageBackGround->Picture(), whole, whole);
  SetLabel(pictures_->LabelPicSize, QStringLiteral("%1 x %2    ").arg(size.Width).arg(size.Height));
  if (!mirelo::PictureFitsLcd(project_, k)) pictures_->LabelPicSize->setStyleSheet(QStringLiteral("color: #c00000"));
  ShowSlotSettings();
}

void FormEnvironment::ShowSlotTiles() {
  for (int k = 0; k < mirelo::kSlotCount; ++k) {
    SlotButton* b = pictures_->SpeedButtonPic[k];
    const bool used = project_.IsSlotUsed(k);
    const bool missing = project_.IsSlotMissing(k);
    const bool fits = mirelo::PictureFitsLcd(project_, k);
    // A picture missing or larger than the LCD gets the red corner; a slot set aside is greyed (+ 3).
    const bool aside = (used || missing) && project_.SetAside[k];
    // The mark sums up what the icon depends on. A used slot set aside is 1 + 3 = 4, and 4 % 3 = 1
    // means no red corner; a missing one set aside is 2 + 3 = 5, and 5 % 3 = 2 brings the corner
    // back.
    const int mark = (missing || !fits ? 2 : used ? 1 : 0) + (aside ? 3 : 0);
    // The icon is made again only when the mark changes. Marks start at 0, so a slot empty from
    // the start keeps the icon its button came with.
    if (mark != tileMarked_[k]) b->setIcon(SlotTileIcon(k + 1, used, mark % 3 == 2, aside));
    tileMarked_[k] = mark;
    const mirelo::PicSizeBytes size = project_.PicSize[k];
    const QString file = mirelo::FromFsPath(project_.PicFile[k]);
    const QString name = QFileInfo(file).fileName();
    const QString tip = used      ? SlotButtonHint(k + 1) + u'\n' + UsedSlotTip(name, size.Width, size.Height)
                        : missing ? SlotButtonHint(k + 1) + u'\n' + MissingSlotTip(ShownText(file))
                                  : SlotButtonHint(k + 1);
    QString shown = fits ? tip : tip + u'\n' + LargerThanLcdTip(project_.LcdWidth, project_.LcdHeight);
    if (aside) shown += u'\n' + SetAsideTip();
    // Set on every pass, unlike the icon: the file, its size or the LCD size can change while the
    // mark stays the same.
    b->setToolTip(shown);
    b->setAccessibleDescription(shown);
  }
}

// Takes the record as an argument because an empty slot shows defaults that are not yet in the
// project.
void FormEnvironment::ShowSettings(const mirelo::PictureSettings& s) {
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
  // The repeat count comes from the project's header, not from the slot's record, so it is the
  // same whichever slot is shown.
  changed |= ShowValue(c->ScrollBarTimes, project_.Header.Times);
  changed |= ShowChoice(c->RadioButtonMoveClearYes, c->RadioButtonMoveClearNo, s.MoveClear != 0);
  changed |= ShowChoice(c->RadioButtonDispClearYes, c->RadioButtonDispClearNo, s.DispClear != 0);
  // Showing the same values again leaves a running preview alone.
  if (changed) StopPreview();
  // The labels read the bars, not the record: a bar limits a value to its range, and an endless
  // delay leaves the delay bar where it was.
  SetCount(c->LabelStartXCount, c->ScrollBarStartX->value());
  SetCount(c->LabelStartYCount, c->ScrollBarStartY->value());
  SetCount(c->LabelEndXCount, c->ScrollBarEndX->value());
  SetCount(c->LabelEndYCount, c->ScrollBarEndY->value());
  SetCount(c->LabelMoveXCount, c->ScrollBarMoveX->value());
  SetCount(c->LabelMoveYCount, c->ScrollBarMoveY->value());
  SetCount(c->LabelTimesCount, c->ScrollBarTimes->value());
  c->LabelDelayCount->setText(HundredthsText(c->ScrollBarDelay->value()));
  c->LabelDelayCount->setToolTip(DeviceHoldTip(c->ScrollBarDelay->value()));
  FitInParent(c->LabelDelayCount);
}

void FormEnvironment::ShowDocumentChoices() {
  PicturePanel* p = pictures_;
  ShowValue(p->ScrollBarWidth, project_.LcdWidth);
  ShowValue(p->ScrollBarHeight, project_.LcdHeight);
  // The LCD is no larger than its bars go.
  project_.LcdWidth = p->ScrollBarWidth->value();
  project_.LcdHeight = p->ScrollBarHeight->value();
  // Needs the size already written back, as the labels read the bars but the preview is resized
  // from the project. If a bar ended at 200, a stored width of 300 would be 200 in both by now.
  ShowLcdSize();
  QComboBox* models = configs_->ComboBoxAniVer;
  {
    const QSignalBlocker quiet(models);
    models->setCurrentIndex(document_.ModelRow());
    // The text follows the index, because setting the index of an editable box replaces its text.
    if (document_.ModelRow() < 0) models->setEditText(NoModelText());
  }
  configs_->ShowModelName();
  // A name longer than the box is then seen from its beginning.
  models->lineEdit()->setCursorPosition(0);
  ShowModelTip();
  ShowChoice(p->RadioButtonHorizontal, p->RadioButtonVertical, document_.Horizontal());
}

void FormEnvironment::ShowLcdSize() {
  SetCount(pictures_->LabelLcdWidth, pictures_->ScrollBarWidth->value());
  SetCount(pictures_->LabelLcdHeight, pictures_->ScrollBarHeight->value());
  pictures_->ImagePreView->resize(project_.LcdWidth, project_.LcdHeight);
}

// The closed box is too narrow for some names: the tool tip gives the whole one.
void FormEnvironment::ShowModelTip() {
  QComboBox* box = configs_->ComboBoxAniVer;
  const int row = box->currentIndex();
  // Without a model row there is no name to give, so the tip is the hint alone.
  box->setToolTip(mirelo::IsModelRow(row) ? box->itemText(row) + u'\n' + ModelBoxHint() : ModelBoxHint());
}
