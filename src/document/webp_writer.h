#pragma once

// An animated WebP of the LCD frames through libwebp's animation encoder: lossless, two colours, each
// frame lasting exactly as long as the player shows it, in milliseconds (no rounding to hundredths as a
// GIF's delays need). Built only when pkg-config found libwebpmux (MIRELO_HAVE_WEBP); without it the
// writer refuses with WebpUnavailable and the callers say that this build writes no WebP.

#include <QString>

#include "document/recorder.h"

namespace mirelo {

// Whether this build carries the WebP encoder.
bool WebpAvailable();

// Plays `project` into the WebP file `path`, through the one atomic save, as RenderGif does: the file is
// replaced once it is whole, or left as it was; each LCD pixel becomes scale x scale pixels; a playback that
// loops gives a WebP that loops for ever, any other plays once. In a build without WebP nothing is written
// and Saved is WriteFailed with WebpUnavailableReason().
Rendering RenderWebp(const QString& path, AnimationProject& project, const PictureSource& pictures,
                     const PlaybackOptions& options, int scale);

// The reason a build without libwebp gives, in English under the context "Reason".
QString WebpUnavailableReason();

}  // namespace mirelo
