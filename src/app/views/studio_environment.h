#pragma once

// What the enlarged view may ask of the program: the document it shows and the gestures it reports. The
// window gives it this and nothing more, so the view knows no window.

#include <QImage>
#include <QPoint>
#include <QSettings>

#include "bmp/picture_edit.h"
#include "document/picture_edits.h"
#include "project/animation_project.h"

class StudyDriver;

class StudioEnvironment {
 public:
  virtual mirelo::AnimationProject& Project() = 0;
  virtual PictureEdits& Edits() = 0;
  virtual bool PreviewPlaying() = 0;
  // The study player the view shows while it is on, and the settings the view remembers.
  virtual StudyDriver& Study() = 0;
  virtual QSettings& Settings() = 0;
  // The current slot's picture as every view draws it, edited pixels included; null when the slot is empty.
  virtual QImage CurrentPictureImage() = 0;
  // A drag of an outline and each pencil stroke, fill, invert or clear is one undo step.
  virtual void BeginMotionDrag() = 0;
  // Moves the start (with the end following on each axis the start left, unless `alone`) or the end by
  // `delta` device pixels from where they were at the press, within the editors' limits.
  virtual void DragMotion(bool start, QPoint delta, bool alone) = 0;
  virtual void EndMotionDrag() = 0;
  // Pencil and fill on the current slot's picture, in its own pixels; false when the slot is empty.
  virtual bool BeginStroke(mirelo::PixelPoint at, mirelo::Tone tone) = 0;
  virtual void ContinueStroke(mirelo::PixelPoint at, bool straight) = 0;
  virtual void EndStroke() = 0;
  virtual void FillAt(mirelo::PixelPoint at, mirelo::Tone tone) = 0;
  virtual void InvertPicture() = 0;
  virtual void ClearPicture() = 0;
  virtual void NewPicture() = 0;
  virtual bool SaveCurrentPicture() = 0;

 protected:
  ~StudioEnvironment() = default;
};
