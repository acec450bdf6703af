#pragma once

// A 1-bit picture in device pixels (bit 0 dark), enlarged by a whole zoom with nearest-neighbour scaling,
// inside an outline of the LCD: what lies outside the LCD is shown faded, as the device would not show it.

#include <QImage>
#include <QString>
#include <QWidget>

#include "bmp/mono_bitmap.h"

class QHBoxLayout;
class QScrollArea;
class QSpinBox;

class MonoPreview : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinZoom = 1;
  static constexpr int kMaxZoom = 8;

  explicit MonoPreview(QWidget* parent = nullptr);

  void SetLcd(QSize lcd);
  void SetZoom(int zoom);
  // An empty picture shows the LCD alone.
  void SetPicture(const mirelo::MonoImage& picture);
  // The picture shown, one image pixel per device pixel.
  const QImage& Picture() const { return picture_; }
  int Zoom() const { return zoom_; }
  // The largest zoom at which a picture of `size` on an LCD of `lcd` fits into `room`.
  static int ZoomToFit(QSize size, QSize lcd, QSize room);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSize Area() const;

  QImage picture_;
  QSize lcd_;
  int zoom_ = 2;
};

// The preview of a picture dialog: the picture centred in a scroll area, and a row with the zoom box, which
// starts at the largest zoom that shows a picture of `picture` whole and drives the preview.
struct ZoomedPreview {
  MonoPreview* Preview;
  QScrollArea* Scroll;
  QSpinBox* Zoom;
  QHBoxLayout* ZoomRow;  // the label and the box; the dialog may add its own controls after them
};
ZoomedPreview MakeZoomedPreview(QWidget* dialog, const QString& objectName, QSize lcd, QSize picture);
