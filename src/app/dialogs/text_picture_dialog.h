#pragma once

// The text picture dialog: lines of text, font, size, bold and alignment, drawn straight to 1 bit and
// previewed live in device pixels as the import previews a picture. As marquee text the picture is a band
// as wide as the text, which scrolls across the LCD in several slots at a chosen speed.

#include <QDialog>
#include <optional>

#include "app/dialogs/dialog_memory.h"
#include "document/text_picture.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class MonoPreview;

// The family the dialog proposes: one with bitmaps of its own for small CJK text when it is installed.
QString DefaultTextFamily();

class TextPictureDialog : public QDialog {
  Q_OBJECT
 public:
  // With `memory`, the dialog starts with the font, size, boldness, alignment and size mode it was last
  // accepted with, and keeps them there when accepted again.
  TextPictureDialog(QWidget* parent, QSize lcd, QSettings* memory = nullptr);

  void done(int result) override;
  // The font, size, alignment and size mode of a first run; the text stays.
  void RestoreDefaults();

  mirelo::TextPictureSettings Settings() const;
  // The picture of the text as it stands; empty with the reason shown when it draws nothing.
  const std::optional<mirelo::TextPicture>& Result() const { return result_; }

 private:
  void Redraw();
  void Recall();

  QSize lcd_;
  DialogMemory memory_;
  std::optional<mirelo::TextPicture> result_;
  MonoPreview* preview_;
  QSpinBox* zoom_;
  QPlainTextEdit* text_;
  QFontComboBox* family_;
  QSpinBox* pixelSize_;
  QCheckBox* bold_;
  QComboBox* align_;
  QRadioButton* toText_;
  QRadioButton* toLcd_;
  QLabel* resultLabel_;
  QCheckBox* marquee_;
  QSpinBox* marqueeSpeed_;
  QPushButton* ok_;
};
