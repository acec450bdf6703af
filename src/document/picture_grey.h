#pragma once

// A picture as grey levels, the form every decoded picture takes: what a person sees of its colours, laid
// over white, before any choice of size or tone.

#include <QImage>
#include <cstdint>
#include <vector>

namespace mirelo {

// Grey levels 0 (black) to 255 (white), rows from the top, no padding.
struct GreyImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Levels;

  std::uint8_t At(int x, int y) const { return Levels[static_cast<std::size_t>(y) * Width + x]; }
  const std::uint8_t* Row(int y) const { return Levels.data() + static_cast<std::size_t>(y) * Width; }
};

// The lightness of a colour as a person sees it: the relative luminance of the sRGB colour (its channels
// made linear and weighted 0.2126 red, 0.7152 green, 0.0722 blue) put back on the sRGB curve, so that a
// grey keeps its own level and pure blue (about 76) is darker than pure red (about 127) and green (about 220).
std::uint8_t Luminance(int red, int green, int blue);
// The same, laid over white by its opacity (0 clear, 255 opaque), as a viewer shows it.
std::uint8_t LuminanceOverWhite(int red, int green, int blue, int alpha);

// One row of pixels as grey levels. `channels` is 1 (grey), 2 (grey, alpha), 3 (RGB) or 4 (RGBA), 8 bits each.
void GreyRow(const std::uint8_t* pixels, int channels, int width, std::uint8_t* grey);

// Any QImage as grey levels, transparent parts over white, shrunk by a whole `factor` (see BoxReducer) a
// strip at a time, so that a large picture is never held twice.
GreyImage GreyLevels(const QImage& image, int factor = 1);

// Otsu's threshold: the level that splits the picture's levels into the two classes that differ most
// (the largest variance between them), as a threshold T where a level below T is dark; 1 .. 255. Where a
// range of splits is equally good (no level lies between two groups), the middle of the range. A picture
// of one level gives 128.
int OtsuThreshold(const GreyImage& image);

// Shrinks a picture by a whole factor while its rows arrive one at a time, so that a large picture never
// has to be held whole: each output pixel is the mean of a factor x factor block (smaller at the right and
// bottom edges). The result is ceil(width / factor) x ceil(height / factor).
class BoxReducer {
 public:
  BoxReducer(int width, int height, int factor);
  void AddRow(const std::uint8_t* grey);
  // The reduced picture, once all `height` rows have been added.
  GreyImage Take();

  static int OutputSide(int side, int factor) { return (side + factor - 1) / factor; }

 private:
  void Flush();

  int width_;
  int height_;
  int factor_;
  int rowsInBlock_ = 0;
  int rowsAdded_ = 0;
  std::vector<std::uint32_t> sums_;
  GreyImage out_;
};

}  // namespace mirelo
