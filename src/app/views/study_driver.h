#pragma once

// The Qt side of the study player (preview/study.h): the clock and the one timer it runs on, injected as
// the preview's are, and the document it studies. Every decision and every frame is the core's; this
// hands the player the clock, carries out what it decides (arms or stops the timer, says when anything
// changed), reads the pictures (edited pixels included) and turns the frame into a picture of the LCD.
// The project is read again after each change of the document while the study is on.

#include <QImage>
#include <QObject>

#include "app/views/preview_timing.h"
#include "document/picture_edits.h"
#include "preview/study.h"

class StudyDriver : public QObject {
  Q_OBJECT
 public:
  StudyDriver(const mirelo::AnimationProject& project, const PictureEdits* edits, const PreviewClock& clock,
              OneShotTimer& timer, QObject* parent);

  // The player, to read, with the project read again first when it has changed meanwhile.
  const mirelo::StudyPlayer& Player() {
    LoadIfStale();
    return player_;
  }
  bool Active() const { return player_.Active(); }
  // The project changed: read again while the study is on (once for the changes of one event, which the
  // document, the window and the undo stack each announce), else when it starts.
  void DocumentChanged();
  // The commands of the controls; each reads the project first when it has changed meanwhile.
  void PlayFrom(int slot);
  void PlayOrPause(int slot);  // from the slot when off, else on from the position, or paused
  void Seek(qint64 tick);
  // A tick either way; from the first tick of `slot` when the study is off.
  void Step(int ticks, int slot);
  void Stop();
  void SetSpeed(int quarters) {
    Apply(player_.SetSpeed(quarters, clock_.NowMs()));
    emit Changed();  // every control shows the one speed
  }
  void SetLoop(std::optional<mirelo::StudyLoop> loop);
  // The LCD at the position, as the mock-up draws it.
  QImage FrameImage();
  // The slot whose turn the position is in; -1 when none.
  int ShownSlot();

 signals:
  void Changed();

 private:
  void Apply(const mirelo::StudyDecision& decision);
  void LoadIfStale();

  const mirelo::AnimationProject& project_;
  const PictureEdits* edits_;
  const PreviewClock& clock_;
  OneShotTimer& timer_;
  mirelo::StudyPlayer player_;
  bool stale_ = true;
  bool reloadPending_ = false;
  QImage frame_;
  std::uint64_t frameSerial_ = ~std::uint64_t{0};
  qint64 framePosition_ = -1;
};
