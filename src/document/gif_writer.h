#pragma once

// An animated GIF of the LCD frames: two colours, each frame as the rectangle that changed, delays in
// hundredths of a second; written frame by frame as the player makes them.

#include <QString>

#include "document/recorder.h"

namespace mirelo {

// Plays `project` into the GIF file `path`, through the one atomic save: the file is replaced once every
// frame is on the disk, or left as it was. Each LCD pixel becomes scale x scale GIF pixels. A playback
// that loops (an endless animation played to its last pass) gives a GIF that loops for ever; any other
// plays once and stays on its last frame. A cancelled run (see PlaybackOptions) writes nothing and comes
// back with Run.Refused set.
Rendering RenderGif(const QString& path, AnimationProject& project, const PictureSource& pictures,
                    const PlaybackOptions& options, int scale);

}  // namespace mirelo
