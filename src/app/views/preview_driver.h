#pragma once

// The Qt side of the preview player: draws on the LCD mock-up, sets the button's caption and arms the
// timers the player asks for. Every decision is the player's.

#include <QPushButton>
#include <functional>

#include "app/views/preview_timing.h"
#include "app/widgets/lcd_view.h"
#include "document/picture_edits.h"
#include "preview/player.h"

class PreviewDriver : public mirelo::PlayerHost {
 public:
  PreviewDriver(mirelo::AnimationProject& project, LcdView* lcd, PictureHolder* holder, QPushButton* button,
                std::function<void(const QString&)> report, PreviewTiming timing);

  mirelo::PreviewPlayer& Player() { return player_; }
  const mirelo::PlayRun& Run() const { return run_; }
  OneShotTimer& AniTimer() { return *timing_.AniTimer; }
  OneShotTimer& StepTimer() { return *timing_.StepTimer; }
  PreviewTiming& Timing() { return timing_; }
  // Told each time the button's caption changes: the run started, stopped or ended.
  std::function<void(bool playing)> OnPlaying;
  qint64 FramesDrawn() const { return framesDrawn_; }
  // Pictures edited in memory, which the preview plays in place of their files.
  void SetEdits(const PictureEdits* edits) { edits_ = edits; }

  bool LoadPicture(int slot) override;
  void ClearPreview() override;
  void DrawFrame(const mirelo::PixelRect& source, const mirelo::PixelRect& destination) override;
  void ShowPlaying(bool playing) override;
  void ArmAniTimer(int milliseconds) override;
  void DisableAniTimer() override;
  void ArmStepTimer() override;
  void CancelStepTimer() override;

 private:
  void StepTimeout();
  int MsToNextHundredth() const;

  mirelo::AnimationProject& project_;
  LcdView* lcd_;
  PictureHolder* holder_;
  QPushButton* button_;
  std::function<void(const QString&)> report_;
  PreviewTiming timing_;
  mirelo::PlayRun run_;  // before player_, which holds it
  mirelo::PreviewPlayer player_;
  qint64 stepHundredth_ = 0;
  qint64 framesDrawn_ = 0;
  const PictureEdits* edits_ = nullptr;
};

// The picture of a slot as the holder keeps it (its edited pixels when `edits` has them); false when the
// file cannot be read as a 1-bit bitmap.
bool LoadSlotPicture(const mirelo::AnimationProject& project, int slot, PictureHolder* holder,
                     const PictureEdits* edits = nullptr);
QString UnreadablePictureMessage(const std::filesystem::path& path);
