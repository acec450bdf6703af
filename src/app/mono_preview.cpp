/*
 * Paints a 1-bit picture over a white LCD area, enlarged by a whole factor. Each setter stores its
 * value, then resizes the widget to its size hint and repaints, so size and drawing follow the
 * same state.
 */
#include "app/mono_preview.h"

#include <QPainter>
#include <algorithm>

#include "document/mono_qimage.h"

namespace {

// Room for the outline, which lies just outside the LCD.
constexpr int kBorder = 2;

}  // namespace

MonoPreview::MonoPreview(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }

void MonoPreview::SetLcd(QSize lcd) {
  lcd_ = lcd;
  updateGeometry();
  resize(sizeHint());
  update();
}

void MonoPreview::SetZoom(int zoom) {
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  updateGeometry();
  resize(sizeHint());
  update();
}

void MonoPreview::SetPicture(const mirelo::MonoImage& picture) {
  picture_ = mirelo::ToQImage(picture);
  updateGeometry();
  resize(sizeHint());
  update();
}

// For a 128x64 picture and LCD in a room of 520x300, 516 / 128 and 296 / 64 both give 4. A room
// too small yields zero or less, which the clamp raises to kMinZoom.
int MonoPreview::ZoomToFit(QSize size, QSize lcd, QSize room) {
  const QSize area = size.expandedTo(lcd).expandedTo(QSize(1, 1));
  const int zoom = std::min((room.width() - 2 * kBorder) / area.width(), (room.height() - 2 * kBorder) / area.height());
  return std::clamp(zoom, kMinZoom, kMaxZoom);
}

QSize MonoPreview::Area() const { return picture_.size().expandedTo(lcd_).expandedTo(QSize(1, 1)); }

QSize MonoPreview::sizeHint() const { return Area() * zoom_ + QSize(2 * kBorder, 2 * kBorder); }

void MonoPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Whole blocks of device pixels: no smoothing however the screen scales.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.fillRect(rect(), palette().color(QPalette::Mid));
  const QRect lcd(kBorder, kBorder, lcd_.width() * zoom_, lcd_.height() * zoom_);
  if (!lcd.isEmpty()) painter.fillRect(lcd, Qt::white);
  if (!picture_.isNull()) {
    const QRect target(kBorder, kBorder, picture_.width() * zoom_, picture_.height() * zoom_);
    painter.setOpacity(0.35);  // beyond the LCD
    painter.drawImage(target, picture_);
    painter.setOpacity(1.0);
    // The second pass covers the faint one inside the LCD, leaving only the overhang pale.
    painter.setClipRect(lcd);
    painter.drawImage(target, picture_);
    painter.setClipping(false);
  }
  if (!lcd.isEmpty()) {
    painter.setPen(QPen(QColor(0x20, 0x60, 0xd0), 1));
    // drawRect reaches one pixel past its width: for an LCD 100 pixels wide, filling columns 2 to
    // 101, the lines fall on 1 and 102.
    painter.drawRect(lcd.adjusted(-1, -1, 0, 0));
  }
}
