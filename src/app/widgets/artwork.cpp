#include "app/widgets/artwork.h"

#include <QApplication>
#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPolygonF>
#include <QStyle>
#include <QStyleOption>
#include <vector>

QPixmap SlotTile(int number, bool used) { return SlotTile(number, used, 1.0); }

QPixmap SlotTile(int number, bool used, qreal pixelRatio, bool missing, bool setAside) {
  const int side = qRound(20 * pixelRatio);
  QPixmap tile(side, side);
  tile.setDevicePixelRatio(pixelRatio);
  tile.fill(Qt::transparent);
  QPainter p(&tile);
  // A slot set aside is grey, out of play, its corner still saying what it holds.
  const QColor face = setAside ? QColor(150, 150, 156) : QColor(64, 112, 208);
  const QColor light = setAside ? QColor(210, 210, 214) : QColor(168, 200, 248);
  const QColor shade = setAside ? QColor(90, 90, 96) : QColor(24, 56, 136);
  p.fillRect(0, 0, 20, 20, face);
  // Bevel: light on the top and left edges, shade on the bottom and right.
  // Filled rectangles rather than lines: at any pixel ratio they cover whole device pixels.
  p.fillRect(0, 0, 20, 1, light);
  p.fillRect(0, 1, 19, 1, light);
  p.fillRect(0, 0, 1, 20, light);
  p.fillRect(1, 0, 1, 19, light);
  p.fillRect(1, 19, 19, 1, shade);
  p.fillRect(19, 1, 1, 19, shade);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(number >= 10 ? 10 : 12);
  font.setItalic(true);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRect(1, 1, 18, 18), Qt::AlignCenter, QString::number(number));
  if (used || missing) {
    // A triangle in the corner of the bevel, drawn over nothing of the digits.
    const QPointF corner[] = {{12.0, 0.0}, {20.0, 0.0}, {20.0, 8.0}};
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(missing ? QColor(96, 0, 0) : QColor(96, 64, 0));
    p.setBrush(missing ? QColor(224, 32, 32) : QColor(255, 214, 0));
    p.drawPolygon(corner, 3);
  }
  if (setAside) {
    // A stroke through the number, below the corner.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(60, 60, 64), 1.5));
    p.drawLine(QPointF(3, 16), QPointF(16, 5));
  }
  return tile;
}

namespace {

// A slot tile drawn when a size and pixel ratio is first asked for, not for every ratio up front: twenty
// buttons need it at the one ratio of their screen.
class SlotTileEngine : public QIconEngine {
 public:
  SlotTileEngine(int number, bool used, bool missing, bool setAside)
      : number_(number), used_(used), missing_(missing), setAside_(setAside) {}
  QIconEngine* clone() const override { return new SlotTileEngine(number_, used_, missing_, setAside_); }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size.boundedTo(QSize(20, 20)); }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  QPixmap scaledPixmap(const QSize&, QIcon::Mode mode, QIcon::State, qreal scale) override {
    for (const Drawn& d : drawn_) {
      if (d.Scale == scale && d.Mode == mode) return d.Pixmap;
    }
    QPixmap tile = SlotTile(number_, used_, scale, missing_, setAside_);
    if (mode == QIcon::Disabled) {
      QStyleOption option;
      tile = QApplication::style()->generatedIconPixmap(mode, tile, &option);
    }
    drawn_.push_back({scale, mode, tile});
    return tile;
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
  }

 private:
  struct Drawn {
    qreal Scale;
    QIcon::Mode Mode;
    QPixmap Pixmap;
  };
  int number_;
  bool used_;
  bool missing_;
  bool setAside_;
  std::vector<Drawn> drawn_;
};

}  // namespace

QIcon SlotTileIcon(int number, bool used, bool missing, bool setAside) {
  return QIcon(new SlotTileEngine(number, used, missing, setAside));
}

namespace {

const QColor kPin(240, 200, 0);
const QColor kBody(40, 40, 48);
const QColor kMark(110, 110, 120);

// A chip standing upright on whole pixels: four pins on each side, the pin-1 mark at the top left.
struct UprightChip {
  QRect body;
  int pinWidth;
  int pinHeight;
  std::array<int, 4> pinTops;
  QRect mark;
};

void DrawUpright(QPainter& p, const UprightChip& chip) {
  for (int top : chip.pinTops) {
    p.fillRect(chip.body.left() - chip.pinWidth, top, chip.pinWidth, chip.pinHeight, kPin);
    p.fillRect(chip.body.right() + 1, top, chip.pinWidth, chip.pinHeight, kPin);
  }
  p.fillRect(chip.body, kBody);
  p.fillRect(chip.mark, kMark);
}

// The tilted chip on a 32 x 32 grid, scaled to the pixmap; at 32 pixels this is the window's own icon.
void DrawTilted(QPainter& p, int size) {
  const qreal scale = size / 32.0;
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(size / 2.0, size / 2.0);
  p.scale(scale, scale);
  p.rotate(-30);
  // Larger sizes outline the pins and the body with one device pixel, which keeps their edges sharp where
  // a scaled picture would only grow softer.
  const bool edged = size >= 48;
  QPen edge(Qt::NoPen);
  if (edged) {
    edge = QPen(kPin.darker(130), 1);
    edge.setCosmetic(true);
  }
  p.setPen(edge);
  p.setBrush(kPin);
  for (int i = 0; i < 4; ++i) {
    const int y = -8 + i * 5;
    p.drawRect(QRectF(-12, y, 5, 2.5));
    p.drawRect(QRectF(7, y, 5, 2.5));
  }
  if (edged) edge.setColor(kBody.lighter(180));
  p.setPen(edge);
  p.setBrush(kBody);
  p.drawRect(QRectF(-8, -11, 16, 22));
  p.setPen(Qt::NoPen);
  p.setBrush(kMark);
  p.drawEllipse(QPointF(-4, -7), 1.5, 1.5);
}

}  // namespace

QPixmap MireloIconPixmap(int size) {
  QPixmap pix(size, size);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  if (size == 16) {
    DrawUpright(p, {QRect(4, 1, 8, 13), 3, 2, {2, 5, 8, 11}, QRect(5, 2, 2, 2)});
  } else if (size == 24) {
    DrawUpright(p, {QRect(6, 2, 12, 20), 3, 3, {3, 8, 13, 18}, QRect(8, 4, 3, 3)});
  } else {
    DrawTilted(p, size);
  }
  return pix;
}

namespace {

// The program's icon, drawn in all its sizes when it is first looked at (a desktop that shows it, a test),
// not while the window is being built: an offscreen window or a platform that asks later costs nothing.
class MireloIconEngine : public QIconEngine {
 public:
  QIconEngine* clone() const override { return new MireloIconEngine(*this); }
  QString key() const override { return QStringLiteral("MireloIconEngine"); }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Drawn().availableSizes(mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Drawn().actualSize(size, mode, state);
  }
  // `size` is in device pixels: the picture drawn for that size, as the pixmaps' own engine gives it.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Drawn().pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
    return Drawn().pixmap(size, 1.0, mode, state);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
  }

 private:
  QIcon& Drawn() {
    if (drawn_.isNull()) {
      for (int size : kMireloIconSizes) drawn_.addPixmap(MireloIconPixmap(size));
    }
    return drawn_;
  }
  QIcon drawn_;
};

}  // namespace

QIcon MireloIcon() { return QIcon(new MireloIconEngine); }
