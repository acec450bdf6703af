#pragma once

// The clock and the two one-shot timers the preview runs on, injected so tests can step time by hand.

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class PreviewClock {
 public:
  virtual ~PreviewClock() = default;
  // Milliseconds of the local time; only their hundredths of a second pace the steps.
  virtual qint64 NowMs() const = 0;
};

class OneShotTimer {
 public:
  virtual ~OneShotTimer() = default;
  virtual void Start(int milliseconds) = 0;
  virtual void Stop() = 0;
  virtual bool IsActive() const = 0;
  virtual int Interval() const = 0;
  std::function<void()> OnTimeout;
};

class SystemClock : public PreviewClock {
 public:
  qint64 NowMs() const override;
};

// A single-shot QTimer; precise, because the steps follow the clock's hundredths.
class QtOneShotTimer : public OneShotTimer {
 public:
  QtOneShotTimer(QObject* owner, const QString& name);
  void Start(int milliseconds) override;
  void Stop() override;
  bool IsActive() const override;
  int Interval() const override;

 private:
  QTimer* timer_;
};

struct PreviewTiming {
  std::unique_ptr<PreviewClock> Clock;
  std::unique_ptr<OneShotTimer> AniTimer;    // the start delay and the holds ("TimerAni")
  std::unique_ptr<OneShotTimer> StepTimer;   // the next step of a move
  std::unique_ptr<OneShotTimer> StudyTimer;  // the study player's next frame; made when first needed if none

  static PreviewTiming Real(QObject* owner);
};
