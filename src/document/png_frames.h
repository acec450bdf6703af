#pragma once

// The recorded LCD frames as numbered PNG files and an index of their durations.

#include <QImage>
#include <QString>

#include "document/recorder.h"

namespace mirelo {

// One frame as an image: light pixels white, dark ones black, each LCD pixel scale x scale.
QImage FrameImage(const Playback& playback, const LcdFrame& frame, int scale);

// frame-00001.png ... in `dir` (created when missing) and frames.txt with each name and its duration in ms.
// On failure `error` names the file and why.
bool WritePngFrames(const Playback& playback, const QString& dir, int scale, QString& error);

}  // namespace mirelo
