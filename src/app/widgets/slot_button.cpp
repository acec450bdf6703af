#include "app/widgets/slot_button.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDrag>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

const QString kSlotFormat = QStringLiteral("application/x-mirelo-slot");

}  // namespace

void SlotButton::PaintOnDevicePixels(qreal ratio) {
  QPainter p(this);
  p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));  // device pixels from here on
  const QSize device = size() * ratio;
  const int line = static_cast<int>(ratio);  // the bevel's width, whole device pixels
  const bool down = isChecked();
  p.fillRect(QRect(QPoint(0, 0), device), QColor(down ? kSlotFaceDown : kSlotFace));
  // The tile as drawn for this ratio, pixel for pixel, centred in the bevel and cut by it as the style
  // places it.
  const QRect inside(line, line, device.width() - 2 * line, device.height() - 2 * line);
  QPixmap tile = icon().pixmap(iconSize(), ratio, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  tile.setDevicePixelRatio(1);
  p.setClipRect(inside);
  p.drawPixmap(inside.x() + (inside.width() - tile.width()) / 2, inside.y() + (inside.height() - tile.height()) / 2,
               tile);
  p.setClipping(false);
  const QColor topLeft(down ? kSlotFrameDark : kSlotFrameLight);
  const QColor bottomRight(down ? kSlotFrameLight : kSlotFrameDark);
  p.fillRect(0, 0, device.width(), line, topLeft);
  p.fillRect(0, 0, line, device.height(), topLeft);
  p.fillRect(line, device.height() - line, device.width() - line, line, bottomRight);
  p.fillRect(device.width() - line, line, line, device.height() - line, bottomRight);
}

std::unique_ptr<QMimeData> SlotDragData(int slot) {
  auto data = std::make_unique<QMimeData>();
  data->setData(kSlotFormat, QByteArray::number(slot));
  return data;
}

int DraggedSlot(const QMimeData* data) {
  if (!data || !data->hasFormat(kSlotFormat)) return -1;
  bool ok = false;
  const int slot = data->data(kSlotFormat).toInt(&ok);
  return ok ? slot : -1;
}

QStringList DroppedFiles(const QMimeData* data) {
  QStringList paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  return paths;
}

// Only the checked button is a tab stop, so the twenty slots are one stop and the arrows move within them;
// a click leaves the focus where it was, as a speed button's does.
SlotButton::SlotButton(int slot, QWidget* parent) : QToolButton(parent), slot_(slot) {
  setAcceptDrops(true);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QAbstractButton::toggled, this, [this](bool on) { setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus); });
}

// A speed button's bevel, drawn here rather than by a style sheet (which would put every widget of the panel
// under the slower style sheet style): raised, or sunken while checked; the tile in the middle of the face,
// cut to the inside of the border.
void SlotButton::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  if (ratio != std::floor(ratio)) {
    PaintOnDevicePixels(ratio);
  } else {
    PaintOnWholePixels();
  }
  // A bar on the edge a dragged slot would go between.
  if (dropEdge_ == 0) return;
  QPainter p(this);
  p.fillRect(dropEdge_ < 0 ? 0 : width() - 3, 0, 3, height(), palette().color(QPalette::Highlight));
}

void SlotButton::PaintOnWholePixels() {
  QPainter p(this);
  const bool down = isChecked();
  const int w = width();
  const int h = height();
  p.fillRect(rect(), QColor(down ? kSlotFaceDown : kSlotFace));
  const QColor topLeft(down ? kSlotFrameDark : kSlotFrameLight);
  const QColor bottomRight(down ? kSlotFrameLight : kSlotFrameDark);
  p.fillRect(0, 0, w, 1, topLeft);
  p.fillRect(0, 0, 1, h, topLeft);
  p.fillRect(1, h - 1, w - 1, 1, bottomRight);
  p.fillRect(w - 1, 1, 1, h - 1, bottomRight);
  // The tile as the style draws a tool button's label, on the face inside the border.
  QStyleOptionToolButton label;
  initStyleOption(&label);
  label.rect = rect().adjusted(1, 1, -1, -1);
  label.state &= ~(QStyle::State_Sunken | QStyle::State_On);  // the bevel shows it; the tile stays put
  p.setClipRect(label.rect);
  style()->drawControl(QStyle::CE_ToolButtonLabel, &label, &p, this);
}

void SlotDragGesture::Press(const QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  pressedAt_ = event->position().toPoint();
}

bool SlotDragGesture::StartsDrag(const QMouseEvent* event) {
  if (!pressed_ || !(event->buttons() & Qt::LeftButton) ||
      (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
    return false;
  }
  pressed_ = false;
  return true;
}

void DragSlot(QWidget* source, int slot, const QPixmap& pixmap) {
  auto* drag = new QDrag(source);
  drag->setMimeData(SlotDragData(slot).release());
  if (!pixmap.isNull()) drag->setPixmap(pixmap);
  drag->exec(Qt::MoveAction);
}

void SlotButton::mousePressEvent(QMouseEvent* event) {
  gesture_.Press(event);
  QToolButton::mousePressEvent(event);
}

void SlotButton::mouseMoveEvent(QMouseEvent* event) {
  if (!gesture_.StartsDrag(event)) {
    QToolButton::mouseMoveEvent(event);
    return;
  }
  // A drag is no click: the button comes up without selecting its slot.
  setDown(false);
  DragSlot(this, slot_, icon().pixmap(iconSize()));
}

int NeighbourSlot(int slot, int key, int count, int row) {
  int to = slot;
  switch (key) {
    case Qt::Key_Left:
      to = slot - 1;
      break;
    case Qt::Key_Right:
      to = slot + 1;
      break;
    case Qt::Key_Up:
      to = slot - row;
      break;
    case Qt::Key_Down:
      to = slot + row;
      break;
    case Qt::Key_Home:
      to = 0;
      break;
    case Qt::Key_End:
      to = count - 1;
      break;
    default:
      return -1;
  }
  return std::clamp(to, 0, count - 1);
}

void SlotButton::keyPressEvent(QKeyEvent* event) {
  QButtonGroup* buttons = group();
  const int to = buttons && event->modifiers() == Qt::NoModifier
                     ? NeighbourSlot(slot_, event->key(), static_cast<int>(buttons->buttons().size()), 10)
                     : -1;
  if (to < 0) {
    QToolButton::keyPressEvent(event);
    return;
  }
  if (QAbstractButton* next = buttons->button(to); next && next != this) {
    next->click();
    next->setFocus(Qt::TabFocusReason);
  }
  event->accept();
}

SlotDropPlace SlotDropPlaceAt(int x, int width) {
  const int edge = width / 4;
  if (x < edge) return SlotDropPlace::Before;
  if (x >= width - edge) return SlotDropPlace::After;
  return SlotDropPlace::On;
}

namespace {
int EdgeOf(SlotDropPlace place) { return place == SlotDropPlace::Before ? -1 : place == SlotDropPlace::After ? 1 : 0; }
}  // namespace

void SlotButton::MarkDrop(int edge) {
  if (edge == dropEdge_) return;
  dropEdge_ = edge;
  update();
}

void SlotButton::dragEnterEvent(QDragEnterEvent* event) {
  const int from = DraggedSlot(event->mimeData());
  if ((from >= 0 && from != slot_) || !DroppedFiles(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
    if (from >= 0) MarkDrop(EdgeOf(SlotDropPlaceAt(event->position().toPoint().x(), width())));
    return;
  }
  event->ignore();
}

void SlotButton::dragMoveEvent(QDragMoveEvent* event) {
  if (DraggedSlot(event->mimeData()) >= 0) MarkDrop(EdgeOf(SlotDropPlaceAt(event->position().toPoint().x(), width())));
  event->acceptProposedAction();
}

void SlotButton::dragLeaveEvent(QDragLeaveEvent* event) {
  MarkDrop(0);
  QToolButton::dragLeaveEvent(event);
}

void SlotButton::dropEvent(QDropEvent* event) {
  MarkDrop(0);
  const int from = DraggedSlot(event->mimeData());
  if (from >= 0) {
    switch (SlotDropPlaceAt(event->position().toPoint().x(), width())) {
      case SlotDropPlace::On:
        if (from != slot_) emit SlotDropped(from, slot_);
        break;
      case SlotDropPlace::Before:
        emit SlotDroppedBetween(from, slot_);
        break;
      case SlotDropPlace::After:
        emit SlotDroppedBetween(from, slot_ + 1);
        break;
    }
  } else {
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty()) return;
    emit FilesDropped(slot_, files);
  }
  event->acceptProposedAction();
}
