#pragma once

// The enlarged view's environment: what the view may ask of the program (views/studio_environment.h),
// answered from the document. A drag of an outline and each pencil stroke, fill, invert or clear of the
// current slot's picture is one intent of the document and one undo step.

#include "app/dialogs/ui_dialogs.h"
#include "app/views/studio_environment.h"
#include "app/window/command_environment.h"
#include "app/window/picture_writer.h"
#include "app/window/save_guard.h"
#include "document/editing_document.h"

class StudioHost : public StudioEnvironment {
 public:
  StudioHost(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env, SaveGuard& guard,
             PictureWriter& writer);

  mirelo::AnimationProject& Project() override { return document_.Project(); }
  PictureEdits& Edits() override { return document_.Edits(); }
  bool PreviewPlaying() override;
  QImage CurrentPictureImage() override;
  void BeginMotionDrag() override;
  void DragMotion(bool start, QPoint delta, bool alone) override;
  void EndMotionDrag() override;
  bool BeginStroke(mirelo::PixelPoint at, mirelo::Tone tone) override;
  void ContinueStroke(mirelo::PixelPoint at, bool straight) override;
  void EndStroke() override;
  void FillAt(mirelo::PixelPoint at, mirelo::Tone tone) override;
  void InvertPicture() override;
  void ClearPicture() override;
  // A blank picture of a chosen size, written where the user says and loaded into the current slot.
  void NewPicture() override;
  bool SaveCurrentPicture() override;
  StudyDriver& Study() override { return *study; }
  QSettings& Settings() override { return *settings; }
  // Given by the window before the view is made.
  StudyDriver* study = nullptr;
  QSettings* settings = nullptr;

 private:
  // The current slot is about to be edited in its pixels: false, after saying so, when its file is unreadable.
  bool PixelsEditable();

  mirelo::EditingDocument& document_;
  mirelo::AnimationProject& project_;
  UiDialogs& dialogs_;
  CommandEnvironment& env_;
  SaveGuard& guard_;
  PictureWriter& writer_;
  bool motionDrag_ = false;
};
