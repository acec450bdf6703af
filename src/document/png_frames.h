#pragma once

// The recorded LCD frames as numbered PNG files and an index of their durations.

#include <QImage>
#include <QString>

#include "document/recorder.h"

namespace mirelo {

// One frame as an image: light pixels white, dark ones black, each LCD pixel scale x scale.
QImage FrameImage(int width, int height, const LcdFrame& frame, int scale);

// Whether RenderPngFrames may write a file of this bare name: frames.txt or a frame, frame-00001.png ...
bool IsFrameFileName(const QString& name);

// Plays `project` into frame-00001.png ... in `dir` and frames.txt with each name and its duration in ms,
// each frame written as it is made. The frames are a set written whole or not at all (AtomicFolder): a
// missing folder is made (with the folders above it), an existing one keeps its other files.
Rendering RenderPngFrames(const QString& dir, AnimationProject& project, const PictureSource& pictures,
                          const PlaybackOptions& options, int scale);

}  // namespace mirelo
