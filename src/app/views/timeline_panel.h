#pragma once

// The timeline: a strip of the 20 slots, each a sharp thumbnail of its picture with its move, its hold and
// its clears, and the length of one pass and of the whole run. The times are those the preview player
// plays (preview/timeline.h). Clicking a tile asks for its slot to be selected, dragging one onto another
// asks for the two to be swapped, and onto the edge between two tiles for it to be moved there; the window
// decides, as it does for the slot buttons. Ctrl- and Shift-clicks add tiles to a selection of several
// slots, which the panel keeps: the current slot and the tiles added to it. A slot set aside is drawn
// faded with its own times, which the totals leave out.

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "app/widgets/slot_button.h"
#include "document/picture_edits.h"
#include "presets/chain.h"
#include "project/animation_project.h"

class QScrollArea;
class QToolButton;
class QVBoxLayout;
class StudyControls;
class StudyDriver;

// The box a thumbnail fits in.
inline constexpr int kThumbnailWidth = 72;
inline constexpr int kThumbnailHeight = 44;

// A 1-bit picture fitted into `box` with its pixels kept sharp: enlarged by a whole factor, or reduced
// by picking pixels; never blended.
QImage SharpThumbnail(const QImage& picture, QSize box);

class TimelineTile : public QFrame {
  Q_OBJECT
 public:
  TimelineTile(int slot, QWidget* parent);
  int Slot() const { return slot_; }
  void SetCurrent(bool current);
  // One of several slots selected together: its number is marked as the current one's is.
  void SetSelected(bool selected);
  void SetNeverArrives(bool never);
  void SetSetAside(bool aside);
  // The slot's number, and whether it is set aside.
  QString NumberText() const;
  void SetThumbnail(const QImage& thumbnail);

  // Where a drop at `at` lands (SlotDropPlaceAt).
  SlotDropPlace PlaceAt(QPoint at) const { return SlotDropPlaceAt(at.x(), width()); }

  QLabel* Number;
  QLabel* Picture;
  QLabel* Move;
  QLabel* Hold;
  QLabel* Clears;

 signals:
  void Clicked(int slot);
  // A click with Ctrl (toggles the tile in the selection) or Shift (selects up to it).
  void ClickedWith(int slot, Qt::KeyboardModifiers modifiers);
  // A key asks for another tile: the arrows, Home and End.
  void MoveTo(int slot);
  void SlotDropped(int from, int to);
  // A slot dropped between two tiles: `gap` is the place before slot `gap` (20 after the last).
  void SlotDroppedBetween(int from, int gap);
  void MenuAsked(int slot, QPoint global);
  void DoubleClicked(int slot);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void MarkDrop(std::optional<SlotDropPlace> place);
  int slot_;
  SlotDragGesture gesture_;
  bool current_ = false;
  bool selected_ = false;
  bool aside_ = false;
  std::optional<SlotDropPlace> dropMark_;  // where a drag hovering over the tile would land
};

class TimelinePanel : public QWidget {
  Q_OBJECT
 public:
  TimelinePanel(const mirelo::AnimationProject& project, QWidget* parent);

  // Shows the project as it is now: used slots, their pictures and times, the current slot.
  void Refresh();
  // Pictures touched up in memory, shown in place of their files.
  void SetEdits(const PictureEdits* edits) { edits_ = edits; }
  // The chains of the motion presets, marked along the strip.
  void SetGroups(const std::vector<mirelo::SlotGroup>* groups) { groups_ = groups; }

  TimelineTile* Tile(int slot) { return tiles_[static_cast<std::size_t>(slot)]; }
  QLabel* PassTotal() { return pass_; }
  QLabel* RunTotal() { return run_; }
  QToolButton* FitButton() { return fit_; }

  // The slots selected together, in order: the current slot and those Ctrl- or Shift-clicked with it.
  std::vector<int> Selection() const;
  // Back to the current slot alone.
  void ClearSelection();
  // The study player's controls and position bar under the strip (study_controls.h).
  void AttachStudy(StudyDriver& driver, std::function<int()> currentSlot, std::function<void()> showFrames);
  StudyControls* Study() { return study_; }

 signals:
  void SlotClicked(int slot);
  void SlotDropped(int from, int to);
  // Slot `from` to go where gap `gap` is, the slots between shifting.
  void SlotMoved(int from, int gap);
  void MenuAsked(int slot, QPoint global);
  void FitAsked();
  // A double click on a tile of a motion preset's group asks for the group to be edited.
  void GroupEditRequested(int slot);

 private:
  // A slot's thumbnail, read again only when its file, its recorded size or the file on disk change.
  struct Thumbnail {
    std::filesystem::path File;
    int Width = -1;
    int Height = -1;
    std::filesystem::file_time_type Written{};
    std::uintmax_t Bytes = 0;
    QImage Image;
  };
  const QImage& ThumbnailOf(int slot);
  void ClickedWith(int slot, Qt::KeyboardModifiers modifiers);

  const mirelo::AnimationProject& project_;
  const PictureEdits* edits_ = nullptr;
  const std::vector<mirelo::SlotGroup>* groups_ = nullptr;
  void MarkGroups();
  std::array<TimelineTile*, mirelo::kSlotCount> tiles_{};
  std::array<Thumbnail, mirelo::kSlotCount> thumbnails_{};
  QLabel* pass_;
  QLabel* run_;
  QToolButton* fit_;
  QScrollArea* strip_;
  std::array<bool, mirelo::kSlotCount> selected_{};  // besides the current slot
  int selectedWith_ = -1;  // the current slot the tiles were selected with; another one drops them
  QVBoxLayout* column_;
  StudyControls* study_ = nullptr;
};
