#include "app/widgets/slot_button.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QUrl>

namespace {

const QString kSlotFormat = QStringLiteral("application/x-mirelo-slot");

}  // namespace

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

SlotButton::SlotButton(int slot, QWidget* parent) : QToolButton(parent), slot_(slot) { setAcceptDrops(true); }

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

void SlotButton::dragEnterEvent(QDragEnterEvent* event) {
  const int from = DraggedSlot(event->mimeData());
  if ((from >= 0 && from != slot_) || !DroppedFiles(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
    return;
  }
  event->ignore();
}

void SlotButton::dropEvent(QDropEvent* event) {
  const int from = DraggedSlot(event->mimeData());
  if (from >= 0) {
    if (from != slot_) emit SlotDropped(from, slot_);
  } else {
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty()) return;
    emit FilesDropped(slot_, files);
  }
  event->acceptProposedAction();
}
