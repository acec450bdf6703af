#pragma once

#include <QImage>
#include <QWidget>

#include "preview/motion.h"

// The LCD mock-up: a 200 x 120 white drawing surface, shown 1:1 through a widget sized to the LCD. On a
// screen of a fractional pixel ratio every LCD pixel is the same block of whole device pixels: the
// surface is drawn at the largest whole scale that fits the widget, centred in it.
class LcdView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSurfaceWidth = 200;
  static constexpr int kSurfaceHeight = 120;

  explicit LcdView(QWidget* parent = nullptr);

  // Fills (0, 0) to (width - 1, height - 1) white; nothing when either is 0.
  void ClearArea(int width, int height);
  // Copies the inclusive source rectangle of `picture` onto the inclusive destination rectangle.
  void CopyRect(const QImage& picture, const mirelo::PixelRect& source, const mirelo::PixelRect& destination);
  const QImage& Surface() const { return surface_; }
  // The device pixels of one LCD pixel on a screen of `ratio`: its whole part, at least 1.
  static int WholeScale(qreal ratio);
  // Around the LCD where it is drawn smaller than the widget: what the widget lies on.
  QColor MarginColour() const;

 signals:
  // After every drawing on the surface, so views of it can follow.
  void SurfaceChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage surface_;
};

// The hidden picture holder shared by the still display and the preview: it always holds the picture
// loaded last by either of them.
class PictureHolder : public QWidget {
  Q_OBJECT
 public:
  explicit PictureHolder(QWidget* parent = nullptr);
  void SetPicture(QImage picture) { picture_ = std::move(picture); }
  const QImage& Picture() const { return picture_; }

 private:
  QImage picture_;
};
