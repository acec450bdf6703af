#pragma once

// Plays an animation the way the window's preview does, by driving the same PreviewPlayer, and hands
// over what the LCD shows after every step as a frame, as soon as its duration is known: only the frame
// being shown is kept, so a run of any length takes the memory of one frame. Time is counted, not
// waited: a step lasts 10 ms and a hold as long as the player arms TimerAni for.

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "bmp/mono_bitmap.h"
#include "document/save_outcome.h"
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
  // Set from another thread to end the run at the next step; the run then counts as refused.
  const std::atomic<bool>* Cancelled = nullptr;
};

struct Playback {
  int Width = 0;
  int Height = 0;
  int Frames = 0;      // handed over
  qint64 TotalMs = 0;  // their durations added up
  int Steps = 0;
  int Passes = 0;      // passes completed
  bool Loops = false;  // the animation goes on from the first frame after the last one's hold
  bool Capped = false;
  QString CapReason;
  int FailedSlot = -1;   // a picture could not be loaded: the run ends there, as in the window
  bool Refused = false;  // the frame sink said stop, or the run was cancelled
};

// The picture of a used slot, width x height as its PicSize says; nothing when it cannot be read.
using PictureSource = std::function<std::optional<MonoImage>(int slot)>;

// Each picture read once, on its first use: a source that gives the same pictures to two runs.
PictureSource ReadOnce(PictureSource pictures);

// Takes each frame once its duration is known, in order; false stops the run (a write failed).
using FrameSink = std::function<bool(const LcdFrame& frame)>;

// Plays `project` on an LCD of its LcdWidth x LcdHeight. The 100 ms between the start and the first
// picture is left out: the frames begin with the first picture. Without a sink nothing is drawn: the run
// only finds out how the playback ends (its steps, passes, whether it loops or is capped).
Playback Play(AnimationProject& project, const PictureSource& pictures, const PlaybackOptions& options,
              const FrameSink& sink = {});

// A playback written into a file or a folder of frames.
struct Rendering {
  Playback Run;
  // How the writing ended: InputUnreadable when a picture could not be read (Run.FailedSlot), and nothing
  // written; NoPictures when no slot holds a picture.
  SaveResult Saved;
  QString FailedPath;  // the file or folder that could not be written
};

// After the first run a file's writer makes to learn what its header says (whether it loops, its size):
// false when there is nothing to write, the run cancelled, a picture unreadable or nothing drawn, with
// `out.Saved` saying which (nothing for a cancel).
bool RunIsWorthWriting(Rendering& out);

}  // namespace mirelo
