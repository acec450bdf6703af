#include "preview/study.h"

#include <algorithm>

#include "preview/timeline.h"

namespace mirelo {

namespace {

// A checkpoint at most this many ticks of moves apart, so going back plays at most this many steps.
constexpr std::int64_t kCheckpointTicks = 32;

// A picture a byte a pixel. Declared outside the LCD: a class nested in one still being defined is not yet
// default-constructible for std::optional under clang.
struct Expanded {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Dark;
};

// Show again, and stop the timer when `stop`.
StudyDecision ShowAgain(bool stop) {
  StudyDecision d;
  d.Changed = true;
  d.CancelTimer = stop;
  return d;
}
}  // namespace

// The LCD as a 1-bit buffer and the timers as "what comes next", as the recorder keeps them.
class StudyRun::Lcd : public PlayerHost {
 public:
  enum class Next { Nothing, Step, Ani };

  // Each picture a byte a pixel, as the LCD is, so a frame is drawn a row at a time.
  Lcd(int width, int height, const StudyPictures& pictures)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, 0) {
    for (std::size_t k = 0; k < pictures.size(); ++k) {
      if (!pictures[k]) continue;
      const MonoImage& m = *pictures[k];
      Expanded& e = pictures_[k].emplace();
      e.Width = m.Width;
      e.Height = m.Height;
      e.Dark.resize(static_cast<std::size_t>(m.Width) * m.Height);
      for (int y = 0; y < m.Height; ++y)
        for (int x = 0; x < m.Width; ++x) e.Dark[static_cast<std::size_t>(y) * m.Width + x] = m.IsDark(x, y) ? 1 : 0;
    }
  }

  bool LoadPicture(int slot) override {
    if (!pictures_[static_cast<std::size_t>(slot)]) return false;
    picture_ = slot;
    return true;
  }
  void ClearPreview() override { std::fill(pixels_.begin(), pixels_.end(), 0); }
  void DrawFrame(const PixelRect& source, const PixelRect& destination) override {
    if (picture_ < 0) return;
    const Expanded& picture = *pictures_[static_cast<std::size_t>(picture_)];
    // The bounds the recorder keeps to pixel by pixel, worked out once for the rectangle's columns.
    const int skip = std::max({0, -destination.Left, -source.Left});
    const int count = std::min({destination.Width(), width_ - destination.Left, picture.Width - source.Left}) - skip;
    if (count <= 0) return;
    for (int j = 0; j < destination.Height(); ++j) {
      const int y = destination.Top + j;
      const int sy = source.Top + j;
      if (y < 0 || y >= height_ || sy < 0 || sy >= picture.Height) continue;
      std::copy_n(picture.Dark.data() + static_cast<std::size_t>(sy) * picture.Width + source.Left + skip, count,
                  pixels_.data() + static_cast<std::size_t>(y) * width_ + destination.Left + skip);
    }
  }
  void ShowPlaying(bool) override {}
  void ArmAniTimer(int milliseconds) override {
    next = Next::Ani;
    nextMs = milliseconds;
  }
  void DisableAniTimer() override {
    if (next == Next::Ani) next = Next::Nothing;
  }
  void ArmStepTimer() override {
    next = Next::Step;
    nextMs = kStepMs;
  }
  void CancelStepTimer() override {
    if (next == Next::Step) next = Next::Nothing;
  }

  Next next = Next::Nothing;
  int nextMs = 0;
  std::vector<std::uint8_t>& Pixels() { return pixels_; }
  int& Picture() { return picture_; }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  std::array<std::optional<Expanded>, kSlotCount> pictures_;
  int picture_ = -1;
};

struct StudyRun::Checkpoint {
  std::int64_t At = 0;
  std::int64_t Next = 0;
  Lcd::Next Armed = Lcd::Next::Nothing;
  int ArmedMs = 0;
  PlayRun Run;
  PreviewPlayer::Snapshot Player;
  std::vector<std::uint8_t> Pixels;
  int Picture = -1;
};

StudyRun::StudyRun(const AnimationProject& project, StudyPictures pictures)
    : project_(project),
      lcd_(std::make_unique<Lcd>(std::max(project.LcdWidth, 0), std::max(project.LcdHeight, 0), pictures)),
      player_(project_, run_, *lcd_),
      width_(std::max(project.LcdWidth, 0)),
      height_(std::max(project.LcdHeight, 0)) {
  // Passes follow each other here whatever the loop count, so the last picture is held as any other.
  project_.Header.Times = kEndlessTimes;
  starts_.fill(-1);
  const AnimationTiming timing = TimeAnimation(project_);
  for (const SlotTiming& st : timing.Slots) {
    starts_[static_cast<std::size_t>(st.Slot)] = length_;
    if (!st.Arrives || st.HoldEndless) {
      // The device stays in this turn: one round of the move's positions, or its arrival held for ever.
      length_ += st.Steps + 1;
      endless_ = true;
      break;
    }
    length_ += st.Steps + st.HoldMs / kStepMs;
  }
  Begin();
}

StudyRun::~StudyRun() = default;

std::int64_t StudyRun::SlotEnd(int slot) const {
  if (SlotStart(slot) < 0) return -1;
  for (int k = slot + 1; k < kSlotCount; ++k) {
    if (starts_[static_cast<std::size_t>(k)] >= 0) return starts_[static_cast<std::size_t>(k)];
  }
  return length_;
}

int StudyRun::SlotAt(std::int64_t tick) const {
  if (tick < 0 || tick >= length_) return -1;
  int found = -1;
  for (int k = 0; k < kSlotCount; ++k) {
    const std::int64_t start = starts_[static_cast<std::size_t>(k)];
    if (start >= 0 && start <= tick) found = k;
  }
  return found;
}

// The player starts as the recorder starts it: the click, then at once the first picture's turn.
void StudyRun::Begin() {
  player_.ButtonPreViewAniClick();
  if (lcd_->next != Lcd::Next::Ani) {
    next_ = -1;
    return;
  }
  lcd_->next = Lcd::Next::Nothing;
  player_.TimerAniTimer();
  at_ = 0;
  next_ = lcd_->next == Lcd::Next::Nothing ? -1 : lcd_->nextMs / kStepMs;
  ++serial_;
  Save();
}

void StudyRun::AdvanceTo(std::int64_t tick) {
  while (next_ >= 0 && next_ <= tick) {
    const std::int64_t now = next_;
    const Lcd::Next fired = std::exchange(lcd_->next, Lcd::Next::Nothing);
    if (fired == Lcd::Next::Step) {
      player_.StepTimer();
    } else {
      player_.TimerAniTimer();
    }
    ++serial_;
    next_ = lcd_->next == Lcd::Next::Nothing ? -1 : now + lcd_->nextMs / kStepMs;
    at_ = now;
    // Past the last checkpoint only: those before were made on the way there and still hold.
    if (now - checkpoints_.back().At >= kCheckpointTicks) Save();
  }
  at_ = std::max(at_, tick);
}

void StudyRun::Save() {
  checkpoints_.push_back(
      Checkpoint{at_, next_, lcd_->next, lcd_->nextMs, run_, player_.Save(), lcd_->Pixels(), lcd_->Picture()});
}

const StudyRun::Checkpoint& StudyRun::NearestBefore(std::int64_t tick) const {
  auto after = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), tick,
                                [](std::int64_t t, const Checkpoint& c) { return t < c.At; });
  return *std::prev(after);  // the first is at tick 0
}

void StudyRun::RestoreBefore(std::int64_t tick) {
  const Checkpoint& c = NearestBefore(tick);
  at_ = c.At;
  next_ = c.Next;
  lcd_->next = c.Armed;
  lcd_->nextMs = c.ArmedMs;
  run_ = c.Run;
  player_.Restore(c.Player);
  lcd_->Pixels() = c.Pixels;
  lcd_->Picture() = c.Picture;
  ++serial_;
}

const std::vector<std::uint8_t>& StudyRun::FrameAt(std::int64_t tick) {
  if (length_ <= 0 || checkpoints_.empty()) return lcd_->Pixels();
  tick = std::clamp<std::int64_t>(tick, 0, length_ - 1);
  // Back, or far ahead over ground already played: from the checkpoint nearest before the tick.
  if (tick < at_ || NearestBefore(tick).At > at_) RestoreBefore(tick);
  AdvanceTo(tick);
  return lcd_->Pixels();
}

StudyDecision StudyPlayer::Load(const AnimationProject& project, StudyPictures pictures, std::int64_t nowMs) {
  run_ = std::make_unique<StudyRun>(project, std::move(pictures));
  position_ = Held(position_);
  StudyDecision d;
  if (state_ == StudyState::Playing) {
    Anchor(nowMs);
    d = ArmNext(nowMs);
  }
  d.Changed = true;
  return d;
}

std::int64_t StudyPlayer::Held(std::int64_t tick) const {
  return std::clamp<std::int64_t>(tick, 0, std::max<std::int64_t>(Length() - 1, 0));
}

const std::vector<std::uint8_t>& StudyPlayer::Frame() { return run_ ? run_->FrameAt(position_) : none_; }

std::optional<std::pair<std::int64_t, std::int64_t>> StudyPlayer::LoopTicks() const {
  if (!loop_ || !run_) return std::nullopt;
  std::int64_t first = -1;
  std::int64_t end = -1;
  for (int k = std::max(loop_->First, 0); k <= std::min(loop_->Last, kSlotCount - 1); ++k) {
    if (run_->SlotStart(k) < 0) continue;
    if (first < 0) first = run_->SlotStart(k);
    end = run_->SlotEnd(k);
  }
  if (first < 0) return std::nullopt;
  return std::pair{first, end};
}

std::int64_t StudyPlayer::StartOf(int slot) const {
  for (int k = std::max(slot, 0); run_ && k < kSlotCount; ++k) {
    if (run_->SlotStart(k) >= 0) return run_->SlotStart(k);
  }
  return 0;
}

StudyDecision StudyPlayer::PlayFrom(int slot, std::int64_t nowMs) {
  if (!run_ || Length() == 0) return {};
  position_ = StartOf(slot);
  state_ = StudyState::Paused;
  return Resume(nowMs);
}

StudyDecision StudyPlayer::SeekSlot(int slot) { return Seek(StartOf(slot)); }

StudyDecision StudyPlayer::Resume(std::int64_t nowMs) {
  if (!run_ || Length() == 0) return {};
  if (const auto ticks = LoopTicks()) {
    if (position_ < ticks->first || position_ >= ticks->second) position_ = ticks->first;
  } else if (position_ >= Length() - 1) {
    position_ = 0;
  }
  state_ = StudyState::Playing;
  Anchor(nowMs);
  StudyDecision d = ArmNext(nowMs);
  d.Changed = true;
  return d;
}

StudyDecision StudyPlayer::Pause(std::int64_t nowMs) {
  if (state_ != StudyState::Playing) return {};
  (void)TimerFired(nowMs);  // the position the clock has reached; the timer is stopped whatever it decided
  state_ = StudyState::Paused;
  return ShowAgain(true);
}

StudyDecision StudyPlayer::Seek(std::int64_t tick) {
  if (!run_) return {};
  const bool wasPlaying = state_ == StudyState::Playing;
  state_ = StudyState::Paused;
  position_ = Held(tick);
  return ShowAgain(wasPlaying);
}

StudyDecision StudyPlayer::Step(int ticks, std::int64_t nowMs) {
  const StudyDecision paused = Pause(nowMs);
  StudyDecision d = Seek(position_ + ticks);
  d.Changed = d.Changed || paused.Changed;
  d.CancelTimer = d.CancelTimer || paused.CancelTimer;
  return d;
}

StudyDecision StudyPlayer::Stop() {
  if (state_ == StudyState::Off) return {};
  state_ = StudyState::Off;
  return ShowAgain(true);
}

StudyDecision StudyPlayer::SetSpeed(int quarters, std::int64_t nowMs) {
  StudyDecision d;
  if (state_ == StudyState::Playing) d = TimerFired(nowMs);
  speed_ = std::clamp(quarters, kStudySlowest, kStudyFastest);
  if (state_ == StudyState::Playing) {
    Anchor(nowMs);
    d.ArmMs = ArmNext(nowMs).ArmMs;
  }
  return d;
}

StudyDecision StudyPlayer::SetLoop(std::optional<StudyLoop> loop, std::int64_t nowMs) {
  loop_ = loop;
  if (state_ != StudyState::Playing) return {};
  if (const auto ticks = LoopTicks(); ticks && (position_ < ticks->first || position_ >= ticks->second)) {
    position_ = ticks->first;
    Anchor(nowMs);
    StudyDecision d = ArmNext(nowMs);
    d.Changed = true;
    return d;
  }
  return {};
}

void StudyPlayer::Anchor(std::int64_t nowMs) {
  anchorMs_ = nowMs;
  anchorTick_ = position_;
}

StudyDecision StudyPlayer::TimerFired(std::int64_t nowMs) {
  if (state_ != StudyState::Playing || !run_) return {};
  std::int64_t tick = anchorTick_ + (nowMs - anchorMs_) * speed_ / (kStepMs * kStudyNormal);
  bool rested = false;
  if (const auto ticks = LoopTicks()) {
    if (tick >= ticks->second) {
      // Round the loop, as often as the time passed goes round it.
      tick = ticks->first + (tick - ticks->first) % (ticks->second - ticks->first);
      anchorTick_ = tick;
      anchorMs_ = nowMs;
    }
  } else if (tick >= Length() - 1) {
    tick = Length() - 1;
    rested = true;
  }
  position_ = tick;
  StudyDecision d;
  if (rested) {
    state_ = StudyState::Paused;
    d.CancelTimer = true;
  } else {
    d = ArmNext(nowMs);
  }
  d.Changed = true;
  return d;
}

StudyDecision StudyPlayer::ArmNext(std::int64_t nowMs) const {
  // When the next tick falls due, but never sooner than a frame apart.
  const std::int64_t ahead = position_ + 1 - anchorTick_;
  const std::int64_t dueMs = anchorMs_ + (ahead * kStepMs * kStudyNormal + speed_ - 1) / speed_;
  return {.ArmMs = static_cast<int>(std::max<std::int64_t>(dueMs - nowMs, kMinWaitMs))};
}

}  // namespace mirelo
