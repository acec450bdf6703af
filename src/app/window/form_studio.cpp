// The enlarged LCD view's commands: dragging the motion's outlines and touching up the current slot's
// picture in memory, each gesture one intent of the document and one undo step.

#include <QDir>
#include <QFileInfo>

#include "app/views/lcd_studio.h"
#include "app/window/form_mirelo.h"
#include "document/mono_qimage.h"
#include "document/paths.h"
#include "document/picture_save.h"
#include "document/utf8.h"

void TFormMirelo::ShowStudio() {
  if (!studio_) {
    studio_ = new LcdStudio(*this, pictures_->ImagePreView, this);
    ShareCommands(studio_);
    // Whatever changes the document redraws the view: an edit, undo and redo, the slot shown.
    connect(document_, &mirelo::EditingDocument::Changed, studio_, &LcdStudio::Refresh);
    connect(this, &TFormMirelo::ProjectChanged, studio_, &LcdStudio::Refresh);
    connect(undo_, &QUndoStack::indexChanged, studio_, &LcdStudio::Refresh);
    connect(pictures_->ImagePreView, &LcdView::SurfaceChanged, studio_, &LcdStudio::Refresh);
    // Outlines and path come back as soon as a preview stops or ends, not at the next change.
    preview_->OnPlaying = [this](bool) { studio_->Refresh(); };
  }
  studio_->show();
  studio_->raise();
  studio_->activateWindow();
}

// A stopped move still has its last step to come, which only clears the LCD: it no longer plays.
bool TFormMirelo::PreviewPlaying() { return preview_->Run().Playing != 0; }

QImage TFormMirelo::CurrentPictureImage() {
  const int k = project_.CurrentPic;
  if (!project_.IsSlotUsed(k)) return {};
  PictureHolder holder;
  if (!LoadSlotPicture(project_, k, &holder, &edits_)) return {};
  return holder.Picture();
}

void TFormMirelo::BeginMotionDrag() {
  StopPreview();
  motionDrag_ = true;
  document_->BeginMove();
}

// The bars show where the drag has put the outlines, as undo shows a state: no handler writes them again.
void TFormMirelo::DragMotion(bool start, QPoint delta, bool alone) {
  if (!motionDrag_) return;
  document_->Move(start, delta.x(), delta.y(), alone);
  ShowSlotSettings(Current());
}

void TFormMirelo::EndMotionDrag() {
  if (!std::exchange(motionDrag_, false)) return;
  emit ProjectChanged();
  document_->EndMove();
  if (studio_) studio_->Refresh();
}

bool TFormMirelo::PixelsEditable() {
  StopPreview();
  if (!project_.IsSlotUsed(project_.CurrentPic)) return false;
  if (document_->EditablePixels()) return true;
  dialogs_.ShowMessage(this, UnreadablePictureMessage(project_.PicFile[project_.CurrentPic]));
  return false;
}

bool TFormMirelo::BeginStroke(mirelo::PixelPoint at, mirelo::Tone tone) {
  if (!PixelsEditable() || !document_->BeginStroke(at, tone)) return false;
  ShowCurrentPic();
  return true;
}

void TFormMirelo::ContinueStroke(mirelo::PixelPoint at, bool straight) {
  document_->ContinueStroke(at, straight);
  ShowCurrentPic();
}

void TFormMirelo::EndStroke() {
  document_->EndStroke();
  ShowCurrentPic();
}

void TFormMirelo::FillAt(mirelo::PixelPoint at, mirelo::Tone tone) {
  if (PixelsEditable() && document_->Fill(at, tone)) ShowCurrentPic();
}

void TFormMirelo::InvertPicture() {
  if (PixelsEditable() && document_->Invert()) ShowCurrentPic();
}

void TFormMirelo::ClearPicture() {
  if (PixelsEditable() && document_->ClearPicture()) ShowCurrentPic();
}

void TFormMirelo::ShowPixels(int slot) {
  StopPreview();
  if (project_.CurrentPic == slot) pictures_->SpeedButtonPic[slot]->setChecked(true);
  ShowCurrentPic(EmptySlot::ShowRecord);
  UpdateTitle();
  emit ProjectChanged();
}

void TFormMirelo::NewPicture() {
  StopPreview();
  const std::optional<QSize> size = dialogs_.GetNewPictureSize(this, QSize(project_.LcdWidth, project_.LcdHeight));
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
  if (!document_->ProjectPath().isEmpty()) {
    folder = QFileInfo(document_->ProjectPath()).absolutePath();
  } else if (project_.IsSlotUsed(project_.CurrentPic)) {
    folder = QFileInfo(mirelo::FromFsPath(project_.PicFile[project_.CurrentPic])).absolutePath();
  }
  const QString chosen = dialogs_.GetSavePictureFileName(this, mirelo::NewPicturePath(folder));
  if (chosen.isEmpty()) return;
  const QString path = QFileInfo(chosen).absoluteFilePath();
  if (RefuseOverInput(path, true)) return;
  StepScope step(*this, StepId::NewPicture);
  const mirelo::SaveResult saved = document_->NewPicture(path, *blank);
  if (!saved.Ok()) {
    dialogs_.ShowMessage(this, mirelo::SaveResultMessage(saved));
    return;
  }
  ShowCurrentPic();
}

bool TFormMirelo::SaveCurrentPicture() { return SavePictureOf(project_.CurrentPic); }

bool TFormMirelo::SavePictureOf(int slot) {
  StopPreview();
  if (!project_.IsSlotUsed(slot)) return true;
  const std::filesystem::path file = project_.PicFile[slot];
  if (!edits_.Unsaved(file)) return true;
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
  const mirelo::SaveResult saved = document_->SavePicture(slot, target);
  if (!saved.Ok()) {
    dialogs_.ShowMessage(this, mirelo::SaveResultMessage(saved));
    return false;
  }
  ShowCurrentPic(EmptySlot::ShowRecord);
  UpdateTitle();
  return true;
}

bool TFormMirelo::WriteUnsavedPictures() {
  for (int k : SlotsWithUnsavedPictures()) {
    if (!SavePictureOf(k)) return false;
  }
  return true;
}
