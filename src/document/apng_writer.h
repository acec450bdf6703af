#pragma once

// An animated PNG of the LCD frames through FFmpeg's APNG encoder and muxer (libavcodec, libavformat; Debian's
// libpng has no APNG): lossless grey, each frame's delay the exact time the player shows it, in ms. Built
// with the video import's FFmpeg (MIRELO_HAVE_VIDEO); without it the writer refuses with
// ApngUnavailableReason().

#include <QString>

#include "document/recorder.h"

namespace mirelo {

bool ApngAvailable();

// Plays `project` into the APNG file `path` as RenderGif does: replaced once whole or left as it was, each LCD
// pixel scale x scale, looping for ever when the playback loops. The last frame of a run that ends (the one
// that stays) is given the delay of the frame before it: APNG's muxer has no delay of 0 for it.
Rendering RenderApng(const QString& path, AnimationProject& project, const PictureSource& pictures,
                     const PlaybackOptions& options, int scale);

QString ApngUnavailableReason();

}  // namespace mirelo
