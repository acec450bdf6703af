/*
 * Answers the enlarged view by turning its gestures into calls on the document and then showing
 * the result. Outline drags and pencil strokes span several calls, so the document's own begin and
 * end calls bracket them instead of a StepScope. Pixel edits first pass PixelsEditable, which
 * stops the preview and checks that the slot's picture can be edited. NewPicture instead asks for
 * a size and a path, and opens its StepScope only when both are settled.
 */
#include "app/window/studio_host.h"

#include <QDir>
#include <QFileInfo>

#include "app/texts/editor_texts.h"
#include "app/views/preview_driver.h"
#include "app/window/step_scope.h"
#include "document/mono_qimage.h"
#include "document/paths.h"
#include "document/picture_save.h"
#include "document/utf8.h"

StudioHost::StudioHost(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env, SaveGuard& guard,
                       PictureWriter& writer)
    : document_(document), project_(document.Project()), dialogs_(dialogs), env_(env), guard_(guard), writer_(writer) {}

bool StudioHost::PreviewPlaying() { return env_.PreviewRunning(); }

QImage StudioHost::CurrentPictureImage() {
  const int k = project_.CurrentPic;
  // An empty slot and a picture that cannot be loaded both give a null image, which the caller
  // must expect.
  if (!project_.IsSlotUsed(k)) return {};
  PictureHolder holder;
  if (!LoadSlotPicture(project_, k, &holder, &document_.Edits())) return {};
  return holder.Picture();
}

// The flag set here lets DragMotion and EndMotionDrag ignore calls that belong to no drag.
void StudioHost::BeginMotionDrag() {
  env_.StopPreview();
  motionDrag_ = true;
  document_.BeginMove();
}

// The bars show where the drag has put the outlines, as undo shows a state: no handler writes them again.
void StudioHost::DragMotion(bool start, QPoint delta, bool alone) {
  if (!motionDrag_) return;
  document_.Move(start, delta.x(), delta.y(), alone);
  env_.ShowSlotSettings();
}

void StudioHost::EndMotionDrag() {
  // Reads and clears the flag in one go, so a second end finds it false and EndMove is not called
  // again.
  if (!std::exchange(motionDrag_, false)) return;
  document_.EndMove();
  env_.AnnounceChange();  // the views redraw the outlines where the drag left them
}

// The preview stops even when the answer is no. An empty slot is refused silently; only a picture
// that cannot be read brings a message.
bool StudioHost::PixelsEditable() {
  env_.StopPreview();
  if (!project_.IsSlotUsed(project_.CurrentPic)) return false;
  if (document_.EditablePixels()) return true;
  dialogs_.ShowMessage(env_.DialogParent(), UnreadablePictureMessage(project_.PicFile[project_.CurrentPic]));
  return false;
}

bool StudioHost::BeginStroke(mirelo::PixelPoint at, mirelo::Tone tone) {
  // The order matters: the document is asked to start a stroke only once the pixels are known to
  // be editable. False tells the view that no stroke has begun.
  if (!PixelsEditable() || !document_.BeginStroke(at, tone)) return false;
  env_.ShowCurrentPic();
  return true;
}

// Editability is not asked again here, so call this only after BeginStroke has returned true.
void StudioHost::ContinueStroke(mirelo::PixelPoint at, bool straight) {
  document_.ContinueStroke(at, straight);
  env_.ShowCurrentPic();
}

void StudioHost::EndStroke() {
  document_.EndStroke();
  env_.ShowCurrentPic();
}

void StudioHost::FillAt(mirelo::PixelPoint at, mirelo::Tone tone) {
  // The window is refreshed only if the document reports that the fill took effect; Invert and
  // ClearPicture follow the same pattern.
  if (PixelsEditable() && document_.Fill(at, tone)) env_.ShowCurrentPic();
}

void StudioHost::InvertPicture() {
  if (PixelsEditable() && document_.Invert()) env_.ShowCurrentPic();
}

void StudioHost::ClearPicture() {
  if (PixelsEditable() && document_.ClearPicture()) env_.ShowCurrentPic();
}

void StudioHost::NewPicture() {
  env_.StopPreview();
  const std::optional<QSize> size =
      dialogs_.GetNewPictureSize(env_.DialogParent(), QSize(project_.LcdWidth, project_.LcdHeight));
  if (!size) return;
  // Checked before a blank is made, so a size out of range is explained to the user and not just
  // dropped.
  const mirelo::BitmapCheck check = mirelo::NewPictureSizeCheck(size->width(), size->height());
  if (check != mirelo::BitmapCheck::Accepted) {
    dialogs_.ShowMessage(env_.DialogParent(), mirelo::Utf8(mirelo::BitmapCheckMessage(check)));
    return;
  }
  const std::optional<mirelo::MonoImage> blank = mirelo::BlankPicture(size->width(), size->height());
  if (!blank) return;
  // Beside the project file, or beside the slot's picture, or in the home folder.
  QString folder = QDir::homePath();
  if (!document_.ProjectPath().isEmpty()) {
    folder = QFileInfo(document_.ProjectPath()).absolutePath();
  } else if (project_.IsSlotUsed(project_.CurrentPic)) {
    folder = QFileInfo(mirelo::FromFsPath(project_.PicFile[project_.CurrentPic])).absolutePath();
  }
  const QString chosen = dialogs_.GetSavePictureFileName(env_.DialogParent(), mirelo::NewPicturePath(folder));
  if (chosen.isEmpty()) return;
  const QString path = QFileInfo(chosen).absoluteFilePath();
  // The last way out before the step opens: up to here a cancel or refusal leaves the document and
  // the disk as they were.
  if (guard_.RefuseOverInput(path, true)) return;
  StepScope step(document_, env_, StepId::NewPicture);
  const mirelo::SaveResult saved = document_.NewPicture(path, *blank);
  // A failed save also returns through the scope's destructor, so the step is closed on this path
  // too.
  if (!saved.Ok()) {
    dialogs_.ShowMessage(env_.DialogParent(), mirelo::SaveResultMessage(saved));
    return;
  }
  env_.ShowCurrentPic();
}

bool StudioHost::SaveCurrentPicture() { return writer_.SavePictureOf(project_.CurrentPic); }
