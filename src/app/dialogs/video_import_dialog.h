#pragma once

// The first dialog of a video's import: which part of the video, how many frames (at most the free
// slots) and how they are picked. The frames it gives then go through the conversion dialog as an
// animation's frames do.

#include <QDialog>

#include "document/video_frames.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The progress label of reading a video.
QString VideoDecodingLabel();

class VideoImportDialog : public QDialog {
  Q_OBJECT
 public:
  // `room`: the slots from the chosen one to the last.
  VideoImportDialog(QWidget* parent, const QString& path, const mirelo::VideoInfo& info, int room);

  mirelo::VideoRequest Request() const;

 private:
  void Update();

  mirelo::VideoInfo info_;
  QDoubleSpinBox* from_;
  QDoubleSpinBox* to_;
  QSpinBox* frames_;
  QRadioButton* even_;
  QRadioButton* scenes_;
  QLabel* summary_;
  QPushButton* ok_;
};
