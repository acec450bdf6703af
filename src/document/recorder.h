#pragma once

// Plays an animation the way the window's preview does, by driving the same PreviewPlayer, and keeps
// what the LCD shows after every step as a frame. Time is counted, not waited: a step lasts 10 ms and a
// hold as long as the player arms TimerAni for.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "bmp/mono_bitmap.h"
#include "preview/motion.h"
#include "project/animation_project.h"

namespace mirelo {

struct LcdFrame {
  std::vector<std::uint8_t> Dark;  // Width x Height, row by row; 1 is a dark pixel
  int DurationMs = 0;              // 0 for the last frame of a run that ended: it stays
  PreviewMove Move;                // the player's position after the step that drew it
};

struct PlaybackOptions {
  int MaxPasses = 1;         // stop when this many passes have been played
  int MaxSteps = 20000;      // stop after this many steps, whatever is playing
  bool MergeRepeats = true;  // a step that changes nothing lengthens the frame before it
};

struct Playback {
  int Width = 0;
  int Height = 0;
  std::vector<LcdFrame> Frames;
  int Steps = 0;
  int Passes = 0;      // passes completed
  bool Loops = false;  // the animation goes on from the first frame after the last one's hold
  bool Capped = false;
  QString CapReason;
  int FailedSlot = -1;  // a picture could not be loaded: the run ends there, as in the window
};

// The picture of a used slot, width x height as its PicSize says; nothing when it cannot be read.
using PictureSource = std::function<std::optional<MonoImage>(int slot)>;

// Plays `project` on an LCD of its LcdWidth x LcdHeight. The 100 ms between the start and the first
// picture is left out: the frames begin with the first picture.
Playback Play(AnimationProject& project, const PictureSource& pictures, const PlaybackOptions& options);

}  // namespace mirelo
