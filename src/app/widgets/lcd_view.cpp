#include "app/widgets/lcd_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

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
  // At a fractional ratio the surface is drawn off the widget's own grid: the whole of it is painted.
  if (WholeScale(devicePixelRatioF()) == devicePixelRatioF()) {
    update(QRect(destination.Left, destination.Top, destination.Width(), destination.Height()));
  } else {
    update();
  }
  emit SurfaceChanged();
}

// On a high-density screen each LCD pixel becomes a block of whole device pixels: the surface is scaled by
// nearest neighbour, and always as a whole, so a partial update at a fractional ratio cannot seam.
QColor LcdView::MarginColour() const {
  const QWidget* under = parentWidget();
  return under ? under->palette().color(under->backgroundRole()) : palette().color(backgroundRole());
}

int LcdView::WholeScale(qreal ratio) { return std::max(1, static_cast<int>(std::floor(ratio + 1e-6))); }

void LcdView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect all(QPoint(0, 0), size().boundedTo(surface_.size()));
  const qreal ratio = devicePixelRatioF();
  const int scale = WholeScale(ratio);
  if (scale == ratio) {
    p.drawImage(all, surface_, all);
    return;
  }
  // In device pixels: the widget's, as a grab counts them, and the LCD's blocks of `scale` centred in them.
  p.fillRect(rect(), MarginColour());
  p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
  const QSize device = size() * ratio;
  const QSize shown = all.size() * scale;
  const QPoint origin((device.width() - shown.width()) / 2, (device.height() - shown.height()) / 2);
  p.drawImage(QRect(origin, shown), surface_, all);
}

PictureHolder::PictureHolder(QWidget* parent) : QWidget(parent) { setVisible(false); }
