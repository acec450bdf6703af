#pragma once

// A slot button: a speed button of the exclusive slot group that can also be dragged onto another slot
// button (to swap the two slots) or onto the edge between two (to move it there), and takes dropped files (pictures to
// load from this slot on, or a project or an animation file to open). The window decides what a drop does.

#include <QMimeData>
#include <QPixmap>
#include <QPoint>
#include <QRgb>
#include <QStringList>
#include <QToolButton>
#include <memory>

class QMouseEvent;

// A left-button press on a slot's widget that becomes a drag of the slot once the mouse has moved the
// system's drag distance; until then it may still be a click.
class SlotDragGesture {
 public:
  void Press(const QMouseEvent* event);
  // True for the move that starts the drag; the press is used up by it, so its release is no click.
  bool StartsDrag(const QMouseEvent* event);
  bool Pressed() const { return pressed_; }
  void Release() { pressed_ = false; }

 private:
  QPoint pressedAt_;
  bool pressed_ = false;
};

// The slot a key moves to from `slot` among `count` slots laid out in rows of `row`: the arrows move along
// a row and between rows, Home and End go to the first and the last; -1 for any other key.
int NeighbourSlot(int slot, int key, int count, int row);

// Where a slot dropped at `x` on a slot's widget `width` wide lands: on its outer quarters it goes between
// that slot and its neighbour on that side, in the middle onto the slot itself.
enum class SlotDropPlace { Before, On, After };
SlotDropPlace SlotDropPlaceAt(int x, int width);

// Drags `slot` away from `source` with `pixmap` under the mouse (none when it is null) until it is dropped.
void DragSlot(QWidget* source, int slot, const QPixmap& pixmap);

// The look of a slot button, a speed button's: a face with a one-pixel bevel, light on the top and left
// and dark on the bottom and right, the other way round and a darker face when it is down (checked).
inline constexpr QRgb kSlotFrameLight = 0xfff4f4f4;
inline constexpr QRgb kSlotFrameDark = 0xff404040;
inline constexpr QRgb kSlotFace = 0xffd4d0c8;
inline constexpr QRgb kSlotFaceDown = 0xffa8a4a0;

class SlotButton : public QToolButton {
  Q_OBJECT
 public:
  SlotButton(int slot, QWidget* parent);
  int Slot() const { return slot_; }

 signals:
  void SlotDropped(int from, int to);
  // A slot dropped on an edge: `gap` is the place before slot `gap` (20 after the last).
  void SlotDroppedBetween(int from, int gap);
  void FilesDropped(int slot, const QStringList& paths);

 protected:
  // On a screen of a fractional pixel ratio the style would draw the bevel across device pixels, blending
  // it into the face, and scale the tile: there the button draws both on whole device pixels itself.
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void MarkDrop(int edge);
  void PaintOnDevicePixels(qreal ratio);
  void PaintOnWholePixels();
  int slot_;
  SlotDragGesture gesture_;
  int dropEdge_ = 0;  // -1 or 1: a slot dragged over the button would go before or after it
};

// What dragging a slot button carries, and the slot it came from (-1 when it carries none).
std::unique_ptr<QMimeData> SlotDragData(int slot);
int DraggedSlot(const QMimeData* data);
// The local files a drag carries, in their order.
QStringList DroppedFiles(const QMimeData* data);
