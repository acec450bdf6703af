// The enlarged LCD view's commands: dragging the motion's outlines through the same bars a user moves,
// and touching up the current slot's picture in memory, each gesture one undo step.

#include <QDir>
#include <QFileInfo>
#include <QUndoCommand>

#include "app/form_mirelo.h"
#include "app/lcd_studio.h"
#include "document/mono_qimage.h"
#include "document/paths.h"
#include "document/picture_save.h"
#include "document/utf8.h"

namespace {

// One stroke, fill, invert or clear: the picture of one file before and after.
class PixelStep : public QUndoCommand {
 public:
  // The picture is keyed by file while the slot only says where to show it, so both are kept: by
  // the time of an undo another slot may be current.
  PixelStep(TFormMirelo& form, int slot, std::filesystem::path file, mirelo::PictureChange change)
      : form_(form), slot_(slot), file_(std::move(file)), change_(std::move(change)) {}

  // The window already shows the picture after the change when the step is pushed.
  void redo() override {
    if (std::exchange(pushed_, false)) return;
    form_.ShowPixels(slot_, file_, change_.After);
  }
  void undo() override { form_.ShowPixels(slot_, file_, change_.Before); }

 private:
  TFormMirelo& form_;
  int slot_;
  std::filesystem::path file_;
  mirelo::PictureChange change_;
  // QUndoStack::push calls redo() at once; this flag swallows that one call, and later redos put
  // the picture back.
  bool pushed_ = true;
};

int Clamped(int v) { return std::clamp(v, mirelo::kMinCoord, mirelo::kMaxCoord); }

}  // namespace

// The view is built on the first call and kept. Its connections are made in the same branch,
// because making them again on a later call would redraw it twice for each change.
void TFormMirelo::ShowStudio() {
  if (!studio_) {
    studio_ = new LcdStudio(*this, pictures_->ImagePreView, this);
    // Whatever changes the project redraws the view: the bars, undo and redo, the slot shown.
    // (The editors' bars only: the view's own scroll area must not redraw it.)
    for (QWidget* panel : std::initializer_list<QWidget*>{configs_, pictures_}) {
      for (QScrollBar* bar : panel->findChildren<QScrollBar*>()) {
        connect(bar, &QScrollBar::valueChanged, studio_, &LcdStudio::Refresh);
      }
    }
    connect(undo_, &QUndoStack::indexChanged, studio_, &LcdStudio::Refresh);
    connect(pictures_->ImagePreView, &LcdView::SurfaceChanged, studio_, &LcdStudio::Refresh);
  }
  studio_->show();
  studio_->raise();
  studio_->activateWindow();
}

bool TFormMirelo::PreviewPlaying() { return preview_->Player().State() != mirelo::PlayerState::Idle; }

// Gives a null image when the slot is empty or its picture does not load. The edits go along with
// the project, so the loader has the touched-up pixels at hand and not just the file.
QImage TFormMirelo::CurrentPictureImage() {
  const int k = project_.CurrentPic;
  if (!project_.IsSlotUsed(k)) return {};
  PictureHolder holder;
  if (!LoadSlotPicture(project_, k, &holder, &edits_)) return {};
  return holder.Picture();
}

// Opens a step that stays open until EndMotionDrag. Scopes opened by the bars' handlers meanwhile
// nest inside it and push nothing, so the whole drag is one undo step. Raising run_ keeps that
// step from merging into an earlier one, since SnapshotStep merges only within the same run.
void TFormMirelo::BeginMotionDrag() {
  StopPreview();
  ++run_;
  motionStep_ = std::make_unique<StepScope>(*this, StepId::Command);
  // DragMotion adds its delta to these positions and not to the bars' present ones, so delta
  // counts from the press: from x 10, deltas of 5 and then 8 give 15 and then 18, not 23.
  motionStart_ = {Current().StartXValue(), Current().StartYValue()};
  motionEnd_ = {Current().EndXValue(), Current().EndYValue()};
}

void TFormMirelo::DragMotion(bool start, QPoint delta, bool alone) {
  if (!motionStep_) return;
  ConfigPanel* c = configs_;
  if (!start) {
    c->ScrollBarEndX->setValue(Clamped(motionEnd_.x() + delta.x()));
    c->ScrollBarEndY->setValue(Clamped(motionEnd_.y() + delta.y()));
    return;
  }
  const QPoint to(Clamped(motionStart_.x() + delta.x()), Clamped(motionStart_.y() + delta.y()));
  // As the start bars moved from where they stood at the press: the end comes along on each axis the
  // start left. With Alt the end stays where it was.
  c->ScrollBarStartX->setValue(to.x());
  c->ScrollBarStartY->setValue(to.y());
  // The end is set after the start, so its value here stands whatever the start bars' handlers did
  // to it. With start (10, 20), end (50, 60) and delta (5, 0), the start goes to (15, 20) and the
  // end to (15, 60); with Alt the end stays (50, 60). Dragging back to x 10 brings the end back to
  // 50.
  c->ScrollBarEndX->setValue(!alone && to.x() != motionStart_.x() ? to.x() : motionEnd_.x());
  c->ScrollBarEndY->setValue(!alone && to.y() != motionStart_.y() ? to.y() : motionEnd_.y());
}

void TFormMirelo::EndMotionDrag() {
  // Destroying the scope compares the document with its state at the press and pushes the step
  // only if they differ. Without a push indexChanged stays silent, hence the explicit refresh.
  motionStep_.reset();
  if (studio_) studio_->Refresh();
}

// Hands out the current slot's pixels inside edits_, so callers change them in place. Returns null
// for an empty slot, and for an unreadable file after telling the user.
mirelo::MonoImage* TFormMirelo::EditablePixels() {
  const int k = project_.CurrentPic;
  if (!project_.IsSlotUsed(k)) return nullptr;
  const std::filesystem::path& file = project_.PicFile[k];
  const mirelo::PicSizeBytes size = project_.PicSize[k];
  // Earlier edits are reused only while their size matches the slot's record; otherwise the file
  // is read again at the recorded size.
  if (const mirelo::MonoImage* edited = edits_.Find(file);
      edited && edited->Width == size.Width && edited->Height == size.Height) {
    return &edits_.Edit(file, *edited);
  }
  mirelo::MonoImage loaded;
  if (mirelo::ReadMonoPixels(file, size.Width, size.Height, loaded) != mirelo::PixelRead::Ok) {
    dialogs_.ShowMessage(this, UnreadablePictureMessage(file));
    return nullptr;
  }
  // Records what the file holds before any pixel changes, as the state that later edits are
  // unsaved against.
  edits_.Saved(file, loaded);
  return &edits_.Edit(file, loaded);
}

// Expects the edited slot to be current still. The picture is shown before the push because
// PixelStep skips its first redo. An edit that changed nothing, such as filling an area with its
// own tone, leaves no step.
void TFormMirelo::PushPixelStep(const mirelo::PictureChange& change) {
  ShowCurrentPic();
  if (!change.Changed()) return;
  undo_->push(new PixelStep(*this, project_.CurrentPic, project_.PicFile[project_.CurrentPic], change));
}

bool TFormMirelo::BeginStroke(mirelo::PixelPoint at, mirelo::Tone tone) {
  StopPreview();
  mirelo::MonoImage* pixels = EditablePixels();
  if (!pixels) return false;
  // EndStroke builds its step from this slot and file, not from whichever slot is current by then.
  strokeSlot_ = project_.CurrentPic;
  strokeFile_ = project_.PicFile[strokeSlot_];
  stroke_ = std::make_unique<mirelo::PixelStroke>(*pixels, at, tone);
  ShowCurrentPic();
  return true;
}

void TFormMirelo::ContinueStroke(mirelo::PixelPoint at, bool straight) {
  if (!stroke_) return;
  stroke_->MoveTo(at, straight);
  ShowCurrentPic();
}

void TFormMirelo::EndStroke() {
  if (!stroke_) return;
  const mirelo::PictureChange change = stroke_->Finish();
  // Dropped before the push, whose signals run at once and should find no stroke open.
  stroke_.reset();
  if (change.Changed()) undo_->push(new PixelStep(*this, strokeSlot_, strokeFile_, change));
  ShowCurrentPic();
}

void TFormMirelo::FillAt(mirelo::PixelPoint at, mirelo::Tone tone) {
  EditWholePicture([&](mirelo::MonoImage& pixels) { mirelo::FloodFill(pixels, at, tone); });
}

void TFormMirelo::InvertPicture() {
  EditWholePicture([](mirelo::MonoImage& pixels) { mirelo::Invert(pixels); });
}

void TFormMirelo::ClearPicture() {
  EditWholePicture([](mirelo::MonoImage& pixels) { mirelo::ClearPicture(pixels); });
}

void TFormMirelo::EditWholePicture(const std::function<void(mirelo::MonoImage&)>& edit) {
  StopPreview();
  mirelo::MonoImage* pixels = EditablePixels();
  if (!pixels) return;
  // The copy for undo has to be taken here, as edit changes the pixels in place.
  mirelo::PictureChange change{*pixels, {}};
  edit(*pixels);
  change.After = *pixels;
  PushPixelStep(change);
}

// Undo and redo of a PixelStep both end here. The window moves to the step's slot only if that
// slot still holds the file; otherwise the pixels are replaced and the current slot stays.
void TFormMirelo::ShowPixels(int slot, const std::filesystem::path& file, const mirelo::MonoImage& picture) {
  StopPreview();
  edits_.Set(file, picture);
  if (slot != project_.CurrentPic && project_.PicFile[slot] == file) {
    project_.CurrentPic = slot;
    pictures_->SpeedButtonPic[slot]->setChecked(true);
  }
  ShowCurrentPic(EmptySlot::ShowRecord);
  UpdateTitle();
  emit ProjectChanged();
}

void TFormMirelo::NewPicture() {
  StopPreview();
  const std::optional<QSize> size =
      dialogs_.GetNewPictureSize(this, QSize(project_.LcdWidth, project_.LcdHeight));
  if (!size) return;
  const mirelo::BitmapCheck check = mirelo::NewPictureSizeCheck(size->width(), size->height());
  if (check != mirelo::BitmapCheck::Accepted) {
    dialogs_.ShowMessage(this, mirelo::Utf8(mirelo::BitmapCheckMessage(check)));
    return;
  }
  const std::optional<mirelo::MonoImage> blank = mirelo::BlankPicture(size->width(), size->height());
  if (!blank) return;
  // Beside the project file, or beside the slot's picture, or in the home folder.
  QString folder = QDir::homePath();
  if (!projectPath_.isEmpty()) {
    folder = QFileInfo(projectPath_).absolutePath();
  } else if (project_.IsSlotUsed(project_.CurrentPic)) {
    folder = QFileInfo(mirelo::FromFsPath(project_.PicFile[project_.CurrentPic])).absolutePath();
  }
  const QString chosen = dialogs_.GetSavePictureFileName(this, mirelo::NewPicturePath(folder));
  if (chosen.isEmpty()) return;
  const QString path = QFileInfo(chosen).absoluteFilePath();
  if (RefuseOverInput(path, true)) return;
  const mirelo::SaveResult saved = mirelo::SavePicture(*blank, path);
  if (!saved.Ok()) {
    dialogs_.ShowMessage(this, mirelo::SaveResultMessage(saved));
    return;
  }
  // Opened only after the file is written: undo takes the picture out of the slot but leaves the
  // file on disk.
  StepScope step(*this, StepId::Command);
  if (!LoadIntoCurrentSlot(path)) return;
  // Lets SavePictureOf write later edits straight over this file without asking.
  edits_.MarkMadeHere(mirelo::ToFsPath(path));
  edits_.Saved(mirelo::ToFsPath(path), *blank);
  ShowCurrentPic();
}

bool TFormMirelo::SaveCurrentPicture() { return SavePictureOf(project_.CurrentPic); }

// True means nothing stands in the way of going on, which includes an empty slot and a picture
// without unsaved edits. False means the user cancelled or the write failed, and callers stop
// there.
bool TFormMirelo::SavePictureOf(int slot) {
  StopPreview();
  if (!project_.IsSlotUsed(slot)) return true;
  const std::filesystem::path file = project_.PicFile[slot];
  if (!edits_.Unsaved(file)) return true;
  // A copy, because edits_ is changed below while the picture is still needed.
  const mirelo::MonoImage picture = *edits_.Find(file);
  const QString source = mirelo::FromFsPath(file);
  QString target = source;
  if (!edits_.MadeHere(file)) {
    const QString copy = mirelo::EditedCopyPath(source);
    switch (dialogs_.AskPictureSave(this, source, copy)) {
      case PictureSaveChoice::Copy:
        target = copy;
        break;
      case PictureSaveChoice::Overwrite:
        break;
      case PictureSaveChoice::Cancel:
        return false;
    }
    if (target.isEmpty()) {
      dialogs_.ShowMessage(this, mirelo::SaveOutcomeMessage(mirelo::SaveOutcome::CannotCreate));
      return false;
    }
  }
  const mirelo::SaveResult saved = mirelo::SavePicture(picture, target);
  if (!saved.Ok()) {
    dialogs_.ShowMessage(this, mirelo::SaveResultMessage(saved));
    return false;
  }
  const std::filesystem::path written = mirelo::ToFsPath(target);
  // Only the written file counts as saved. After an overwrite that is the slot's own file; after a
  // copy the source remains unsaved.
  edits_.Saved(written, picture);
  if (written != file) {
    // The slot takes the copy; the source keeps its edits for an undo of this step.
    edits_.MarkMadeHere(written);
    StepScope step(*this, StepId::Command);
    project_.SetSlotPicture(slot, written, static_cast<std::uint8_t>(picture.Width),
                            static_cast<std::uint8_t>(picture.Height));
  }
  ShowCurrentPic(EmptySlot::ShowRecord);
  UpdateTitle();
  return true;
}

std::vector<int> TFormMirelo::SlotsWithUnsavedPictures() const {
  std::vector<int> unsaved;
  for (int k = 0; k < mirelo::kSlotCount; ++k) {
    if (project_.IsSlotUsed(k) && edits_.Unsaved(project_.PicFile[k])) unsaved.push_back(k);
  }
  return unsaved;
}

bool TFormMirelo::WriteUnsavedPictures() {
  // The list is fixed before the first save, and SavePictureOf checks each slot again. If two
  // slots share a file, overwriting it for the first leaves nothing to do for the second, while
  // saving a copy moves only the first slot and the second is asked about in turn. Pictures
  // written before a cancel stay written.
  for (int k : SlotsWithUnsavedPictures()) {
    if (!SavePictureOf(k)) return false;
  }
  return true;
}
