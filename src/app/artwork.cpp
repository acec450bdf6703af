/*
 * Paints the program's small pictures with QPainter at run time, so no image files are loaded for
 * them. Both functions start from a transparent pixmap, and what is drawn later covers what was
 * drawn before.
 */
#include "app/artwork.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>

QPixmap SlotTile(int number, bool used) {
  QPixmap tile(20, 20);
  tile.fill(Qt::transparent);
  QPainter p(&tile);
  const QColor face(64, 112, 208);
  const QColor light(168, 200, 248);
  const QColor shade(24, 56, 136);
  p.fillRect(0, 0, 20, 20, face);
  // Bevel: light on the top and left edges, shade on the bottom and right.
  p.setPen(light);
  // The light edge is two pixels wide and the shade one. The shade lines start at 1, which leaves
  // (19, 0) and (0, 19) light.
  p.drawLine(0, 0, 19, 0);
  p.drawLine(0, 1, 18, 1);
  p.drawLine(0, 0, 0, 19);
  p.drawLine(1, 0, 1, 18);
  p.setPen(shade);
  p.drawLine(1, 19, 19, 19);
  p.drawLine(19, 1, 19, 19);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(number >= 10 ? 10 : 12);
  font.setItalic(true);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRect(1, 1, 18, 18), Qt::AlignCenter, QString::number(number));
  if (used) {
    // A triangle in the corner of the bevel, drawn over nothing of the digits.
    const QPointF corner[] = {{12.0, 0.0}, {20.0, 0.0}, {20.0, 8.0}};
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(96, 64, 0));
    p.setBrush(QColor(255, 214, 0));
    p.drawPolygon(corner, 3);
  }
  return tile;
}

QIcon MireloIcon() {
  QPixmap pix(32, 32);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(16, 16);
  p.rotate(-30);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 200, 0));
  // Pins start at y = -8, -3, 2 and 7. The body is painted afterwards and hides the inner unit of
  // each pin.
  for (int i = 0; i < 4; ++i) {
    const int y = -8 + i * 5;
    p.drawRect(QRectF(-12, y, 5, 2.5));
    p.drawRect(QRectF(7, y, 5, 2.5));
  }
  p.setBrush(QColor(40, 40, 48));
  p.drawRect(QRectF(-8, -11, 16, 22));
  p.setBrush(QColor(110, 110, 120));
  p.drawEllipse(QPointF(-4, -7), 1.5, 1.5);
  QIcon icon;
  icon.addPixmap(pix);
  return icon;
}
