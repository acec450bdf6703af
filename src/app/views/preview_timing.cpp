/*
 * Supplies the real clock and the QTimer-backed one-shot timers for the preview, bundled by Real,
 * whose owner becomes the QTimers' parent.
 */
#include "app/views/preview_timing.h"

#include <QDateTime>

qint64 SystemClock::NowMs() const {
  // Time zones shift by whole minutes, so the hundredths of the local time are those of UTC.
  return QDateTime::currentMSecsSinceEpoch();
}

QtOneShotTimer::QtOneShotTimer(QObject* owner, const QString& name) : timer_(new QTimer(owner)) {
  timer_->setObjectName(name);
  timer_->setSingleShot(true);
  timer_->setTimerType(Qt::PreciseTimer);
  // Interval() reports this value until the first Start.
  timer_->setInterval(10);
  // OnTimeout is looked up when the timer fires, so it can be assigned or replaced after
  // construction, and an empty one is skipped.
  QObject::connect(timer_, &QTimer::timeout, [this] {
    if (OnTimeout) OnTimeout();
  });
}

// Starting while active restarts the wait, so an earlier pending timeout is replaced, not added
// to.
void QtOneShotTimer::Start(int milliseconds) {
  timer_->setInterval(milliseconds);
  timer_->start();
}

void QtOneShotTimer::Stop() { timer_->stop(); }
bool QtOneShotTimer::IsActive() const { return timer_->isActive(); }
int QtOneShotTimer::Interval() const { return timer_->interval(); }

PreviewTiming PreviewTiming::Real(QObject* owner) {
  PreviewTiming t;
  t.Clock = std::make_unique<SystemClock>();
  t.AniTimer = std::make_unique<QtOneShotTimer>(owner, QStringLiteral("TimerAni"));
  t.StepTimer = std::make_unique<QtOneShotTimer>(owner, QStringLiteral("TimerStep"));
  t.StudyTimer = std::make_unique<QtOneShotTimer>(owner, QStringLiteral("TimerStudy"));
  return t;
}
