#pragma once

// The export dialog: the GIF file, the scale, and the passes of an endless animation.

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
  void Browse();

  QLineEdit* path_;
  QSpinBox* scale_;
  QSpinBox* passes_;
};
