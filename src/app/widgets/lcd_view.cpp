#include "app/widgets/lcd_view.h"

#include <QPaintEvent>
#include <QPainter>

LcdView::LcdView(QWidget* parent) : QWidget(parent), surface_(kSurfaceWidth, kSurfaceHeight, QImage::Format_RGB32) {
  surface_.fill(Qt::white);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void LcdView::ClearArea(int width, int height) {
  if (width <= 0 || height <= 0) return;
  QPainter p(&surface_);
  p.fillRect(QRect(0, 0, width, height), Qt::white);
  update();
  emit SurfaceChanged();
}

void LcdView::CopyRect(const QImage& picture, const mirelo::PixelRect& source, const mirelo::PixelRect& destination) {
  if (source.Empty() || destination.Empty() || picture.isNull()) return;
  QPainter p(&surface_);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(QPoint(destination.Left, destination.Top), picture,
              QRect(source.Left, source.Top, source.Width(), source.Height()));
  update(QRect(destination.Left, destination.Top, destination.Width(), destination.Height()));
  emit SurfaceChanged();
}

// On a high-density screen each LCD pixel becomes a block of whole device pixels: the surface is scaled by
// nearest neighbour, and always as a whole, so a partial update at a fractional ratio cannot seam.
void LcdView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect all(QPoint(0, 0), size().boundedTo(surface_.size()));
  p.drawImage(all, surface_, all);
}

PictureHolder::PictureHolder(QWidget* parent) : QWidget(parent) { setVisible(false); }
