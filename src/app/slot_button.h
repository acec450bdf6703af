#pragma once

// A slot button: a speed button of the exclusive slot group that can also be dragged onto another slot
// button (to swap the two slots) and takes dropped files (pictures to load from this slot on, or a
// project or an animation file to open). The window decides what a drop does.

#include <QMimeData>
#include <QStringList>
#include <QToolButton>
#include <memory>

class SlotButton : public QToolButton {
  Q_OBJECT
 public:
  SlotButton(int slot, QWidget* parent);
  int Slot() const { return slot_; }

 signals:
  void SlotDropped(int from, int to);
  void FilesDropped(int slot, const QStringList& paths);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  int slot_;
  QPoint pressedAt_;
  bool pressed_ = false;
};

// What dragging a slot button carries, and the slot it came from (-1 when it carries none).
std::unique_ptr<QMimeData> SlotDragData(int slot);
int DraggedSlot(const QMimeData* data);
// The local files a drag carries, in their order.
QStringList DroppedFiles(const QMimeData* data);
