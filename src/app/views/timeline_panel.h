#pragma once

// The timeline: a strip of the 20 slots, each a sharp thumbnail of its picture with its move, its hold and
// its clears, and the length of one pass and of the whole run. The times are those the preview player
// plays (preview/timeline.h). Clicking a tile asks for its slot to be selected, dragging one onto another
// asks for the two to be swapped; the window decides, as it does for the slot buttons.

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "app/widgets/slot_button.h"
#include "document/picture_edits.h"
#include "project/animation_project.h"

class QScrollArea;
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
  void SetNeverArrives(bool never);
  void SetThumbnail(const QImage& thumbnail);

  QLabel* Number;
  QLabel* Picture;
  QLabel* Move;
  QLabel* Hold;
  QLabel* Clears;

 signals:
  void Clicked(int slot);
  // A key asks for another tile: the arrows, Home and End.
  void MoveTo(int slot);
  void SlotDropped(int from, int to);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  int slot_;
  SlotDragGesture gesture_;
};

class TimelinePanel : public QWidget {
  Q_OBJECT
 public:
  TimelinePanel(const mirelo::AnimationProject& project, QWidget* parent);

  // Shows the project as it is now: used slots, their pictures and times, the current slot.
  void Refresh();
  // Pictures touched up in memory, shown in place of their files.
  void SetEdits(const PictureEdits* edits) { edits_ = edits; }

  TimelineTile* Tile(int slot) { return tiles_[static_cast<std::size_t>(slot)]; }
  QLabel* PassTotal() { return pass_; }
  QLabel* RunTotal() { return run_; }
  // The study player's controls and position bar under the strip (study_controls.h).
  void AttachStudy(StudyDriver& driver, std::function<int()> currentSlot, std::function<void()> showFrames);
  StudyControls* Study() { return study_; }

 signals:
  void SlotClicked(int slot);
  void SlotDropped(int from, int to);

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

  const mirelo::AnimationProject& project_;
  const PictureEdits* edits_ = nullptr;
  std::array<TimelineTile*, mirelo::kSlotCount> tiles_{};
  std::array<Thumbnail, mirelo::kSlotCount> thumbnails_{};
  QLabel* pass_;
  QLabel* run_;
  QScrollArea* strip_;
  QVBoxLayout* column_;
  StudyControls* study_ = nullptr;
};
