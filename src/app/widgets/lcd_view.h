#pragma once

#include <QImage>
#include <QWidget>

#include "preview/motion.h"

// The LCD mock-up: a 200 x 120 white drawing surface, shown 1:1 through a widget sized to the LCD.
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
