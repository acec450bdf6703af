#pragma once

// The layout of a GIF read without decoding a pixel: the canvas, the frames and each frame's own delay.
// Qt's reader shows a delay under two hundredths of a second as a tenth, as browsers do; the animation
// needs the delays the file holds.

#include <QIODevice>
#include <QString>
#include <optional>
#include <vector>

namespace mirelo {

struct GifLayout {
  int ScreenWidth = 0;
  int ScreenHeight = 0;
  // The largest width and height any frame reaches from the canvas's top-left corner.
  int ExtentWidth = 0;
  int ExtentHeight = 0;
  std::vector<int> DelaysMs;  // one per frame, in order, as the file holds them
};

// Reads `device` from its current position to the GIF's end, or to `maxFrames` frames. On failure `error`
// says why.
std::optional<GifLayout> ScanGif(QIODevice& device, int maxFrames, QString& error);

}  // namespace mirelo
