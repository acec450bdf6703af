#pragma once

// The export dialog: the format (GIF or WebP), the file, the scale, and the passes of an endless
// animation. Choosing a format gives the file name that format's suffix.

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>

#include "app/dialogs/ui_dialogs.h"

class GifExportDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMaxScale = 8;

  GifExportDialog(QWidget* parent, const QString& proposed, bool endless);
  GifExportChoice Choice() const;

 private:
  ExportFormat Format() const;
  void FormatChosen();
  void Browse();

  QComboBox* format_;
  QLineEdit* path_;
  QSpinBox* scale_;
  QSpinBox* passes_;
};
