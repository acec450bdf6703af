/*
 * Runs the study player against a clock and one timer, and paints its frames. Playing, seeking and
 * stepping first reload a stale project, then hand the player's decision to Apply, which sets the
 * timer and emits the signal. Each timeout asks the player for its next decision the same way.
 */
#include "app/views/study_driver.h"

#include <QTimer>
#include <utility>

#include "document/editing_document.h"

StudyDriver::StudyDriver(const mirelo::AnimationProject& project, const PictureEdits* edits, const PreviewClock& clock,
                         OneShotTimer& timer, QObject* parent)
    : QObject(parent), project_(project), edits_(edits), clock_(clock), timer_(timer) {
  timer_.OnTimeout = [this] { Apply(player_.TimerFired(clock_.NowMs())); };
}

void StudyDriver::Apply(const mirelo::StudyDecision& decision) {
  // A new delay wins over a cancel; with neither, a running timer is left alone.
  if (decision.ArmMs) {
    timer_.Start(*decision.ArmMs);
  } else if (decision.CancelTimer) {
    timer_.Stop();
  }
  if (decision.Changed) emit Changed();
}

void StudyDriver::LoadIfStale() {
  if (!stale_) return;
  // Cleared before Apply, whose signal may lead a listener back here through Player() and would
  // otherwise load again.
  stale_ = false;
  mirelo::StudyPictures pictures;
  for (int k = 0; k < mirelo::kSlotCount; ++k) {
    if (project_.IsSlotUsed(k)) pictures[static_cast<std::size_t>(k)] = mirelo::SlotPixels(project_, k, edits_);
  }
  Apply(player_.Load(project_, std::move(pictures), clock_.NowMs()));
}

void StudyDriver::DocumentChanged() {
  stale_ = true;
  // The flag is set only while the study is active, so it is never left true without a queued call
  // to clear it. Three announcements in one event queue one reload.
  if (!player_.Active() || std::exchange(reloadPending_, true)) return;
  QTimer::singleShot(0, this, [this] {
    reloadPending_ = false;
    if (player_.Active()) LoadIfStale();
  });
}

void StudyDriver::PlayFrom(int slot) {
  LoadIfStale();
  Apply(player_.PlayFrom(slot, clock_.NowMs()));
}

void StudyDriver::PlayOrPause(int slot) {
  LoadIfStale();
  switch (player_.State()) {
    case mirelo::StudyState::Off:
      Apply(player_.PlayFrom(slot, clock_.NowMs()));
      break;
    case mirelo::StudyState::Paused:
      Apply(player_.Resume(clock_.NowMs()));
      break;
    case mirelo::StudyState::Playing:
      Apply(player_.Pause(clock_.NowMs()));
      break;
  }
}

void StudyDriver::Seek(qint64 tick) {
  LoadIfStale();
  Apply(player_.Seek(tick));
}

void StudyDriver::Step(int ticks, int slot) {
  LoadIfStale();
  if (!player_.Active()) {
    Apply(player_.SeekSlot(slot));
    return;
  }
  Apply(player_.Step(ticks, clock_.NowMs()));
}

void StudyDriver::Stop() { Apply(player_.Stop()); }

void StudyDriver::SetLoop(std::optional<mirelo::StudyLoop> loop) {
  Apply(player_.SetLoop(loop, clock_.NowMs()));
  // Emitted even when the decision reports no change, so listeners may hear it twice.
  emit Changed();
}

QImage StudyDriver::FrameImage() {
  LoadIfStale();
  mirelo::StudyRun* run = player_.Run();
  if (!run) return {};
  const std::vector<std::uint8_t>& dark = player_.Frame();
  if (run->FrameSerial() == frameSerial_ && player_.Position() == framePosition_ && !frame_.isNull()) return frame_;
  frameSerial_ = run->FrameSerial();
  framePosition_ = player_.Position();
  // A fresh image each time leaves copies returned earlier untouched.
  frame_ = QImage(run->Width(), run->Height(), QImage::Format_RGB32);
  for (int y = 0; y < run->Height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(frame_.scanLine(y));
    // Source rows are packed one byte a pixel: at width 100, row 2 starts at byte 200.
    const std::uint8_t* row = dark.data() + static_cast<std::size_t>(y) * run->Width();
    for (int x = 0; x < run->Width(); ++x) line[x] = row[x] ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
  }
  return frame_;
}

int StudyDriver::ShownSlot() {
  LoadIfStale();
  mirelo::StudyRun* run = player_.Run();
  return run ? run->SlotAt(player_.Position()) : -1;
}
