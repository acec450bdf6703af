#pragma once

// The conversion dialog of an import: size, tone and dither of the chosen pictures, with a live preview in
// device pixels of the frame shown (the first, and any other stepped to). Every change redraws at once, a
// slider while it is dragged, since a conversion of a decoded frame takes a few milliseconds.
//
// It opens with the command line's defaults (fit inside the LCD, linear light, each frame's own threshold
// for a two-tone drawing and the proposed dither for a photo, see ProposedDither), so that OK at once gives
// what `mirelo-ani convert IMAGE -o OUT.bmp --fit WxH` writes. Below, the gallery shows every method.
// With a memory it starts instead as it was last accepted: the size mode and box, a method chosen by hand
// (one left at the picture's proposal stays the proposal of each picture), a threshold set by hand, the
// mixing and the serpentine scan. Brightness, contrast and invert belong to one picture and start at
// their defaults; the defaults button brings every setting back to a first run's.

#include <QDialog>
#include <optional>
#include <vector>

#include "app/dialogs/dialog_memory.h"
#include "app/dialogs/import_sources.h"
#include "document/picture_convert.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class MonoPreview;
class DitherGallery;

// The dialog's settings before the user changes any, those of `convert --fit WxH` with the LCD's size, but
// for the method, which the dialog and convert both take from the picture (ProposedDither).
mirelo::ConvertSettings DefaultConvertSettings(QSize lcd);

class ImportPictureDialog : public QDialog {
  Q_OBJECT
 public:
  ImportPictureDialog(QWidget* parent, const ImportSources& sources, QSize lcd, QSettings* memory = nullptr);

  void done(int result) override;
  // The settings of a first run, for the pictures shown.
  void RestoreDefaults();

  mirelo::ConvertSettings Settings() const;
  // The frame shown, converted; empty with the reason shown in the dialog when it cannot be.
  const std::optional<mirelo::MonoImage>& Result() const { return result_; }
  int ShownFrame() const { return index_; }
  void ShowFrame(int index);

 private:
  void Redraw();
  void ThresholdMoved(int value);
  void AutoThresholdToggled(bool on);
  const mirelo::DecodedFrame& Frame() const;
  void Recall();
  void Remember();
  void ChooseMethod(mirelo::Dither method);

  const ImportSources& sources_;
  std::vector<ImportFrame> frames_;
  QSize lcd_;
  int index_ = 0;
  bool settingThreshold_ = false;
  mirelo::Dither proposed_ = mirelo::Dither::None;  // the pictures' own method, which the dialog opens on
  DialogMemory memory_;
  std::optional<mirelo::MonoImage> result_;

  MonoPreview* preview_;
  QSpinBox* zoom_;
  QRadioButton* fitLcd_;
  QRadioButton* fitBox_;
  QRadioButton* original_;
  QSpinBox* boxWidth_;
  QSpinBox* boxHeight_;
  QSlider* threshold_;
  QLabel* thresholdValue_;
  QCheckBox* autoThreshold_;
  QSlider* brightness_;
  QLabel* brightnessValue_;
  QSlider* contrast_;
  QLabel* contrastValue_;
  QCheckBox* invert_;
  QComboBox* dither_;
  QComboBox* tone_;
  QCheckBox* serpentine_;
  QLabel* flicker_;
  DitherGallery* gallery_;
  QPushButton* previous_;
  QPushButton* next_;
  QLabel* frameLabel_;
  QLabel* resultLabel_;
  QPushButton* ok_;
};
