#pragma once

// An animated GIF of the LCD frames: two colours, each frame as the rectangle that changed, delays in
// hundredths of a second.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "document/recorder.h"

namespace mirelo {

// Each LCD pixel becomes scale x scale GIF pixels. A looping playback loops for ever; any other plays once
// and stays on its last frame.
std::optional<std::vector<std::uint8_t>> EncodeGif(const Playback& playback, int scale, QString& error);

}  // namespace mirelo
