#pragma once

// Pixel editing of a picture held in memory: the pencil's pixels and lines, the straight line of a
// Shift-held drag, fill, invert, clear and a new blank picture. The window drives it; nothing here knows a
// widget or a file. Edits touch only the picture's pixels: the padding bits of each row stay as they were.

#include <optional>
#include <vector>

#include "bmp/mono_bitmap.h"

namespace mirelo {

// A device pixel of the picture: (0, 0) is its top-left pixel, X grows to the right and Y downwards.
// Points outside the picture are allowed everywhere (a drag leaves the picture); they change nothing.
struct PixelPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// A pixel as the LCD shows it: dark is bit 0, light is bit 1.
enum class Tone { Dark, Light };

// Accepted when a new picture of width x height can be made, else the load command's refusal for a file of
// that size (TooWide, TooTall, InvalidSize), so both speak with the same words.
BitmapCheck NewPictureSizeCheck(int width, int height);
// A picture of light pixels; empty when NewPictureSizeCheck refuses the size.
std::optional<MonoImage> BlankPicture(int width, int height);

bool Contains(const MonoImage& picture, PixelPoint at);
// False when the pixel already has the tone or lies outside the picture.
bool SetPixel(MonoImage& picture, PixelPoint at, Tone tone);

// Every pixel of the line from `from` to `to` in drawing order, both ends included, each once: one pixel
// per step along the longer axis, the nearest to the true line. Where the true line passes midway between
// two pixels, the one farther from `from` is taken. Coordinates are meant for pointer positions (well
// within +-2^28).
std::vector<PixelPoint> LinePixels(PixelPoint from, PixelPoint to);
// Draws LinePixels, clipped to the picture; true when a pixel changed.
bool DrawLine(MonoImage& picture, PixelPoint from, PixelPoint to, Tone tone);

// The end of the straight line from `anchor` towards `pointer`: horizontal, vertical or at 45 degrees,
// whichever direction is nearest the pointer's, and on it the pixel nearest the pointer (of two equally
// near ones on a diagonal, the farther from the anchor).
PixelPoint SnapStraight(PixelPoint anchor, PixelPoint pointer);

// Gives the tone to the 4-connected area of pixels of the seed's tone around `seed` (a diagonal gap is a
// wall). False when the seed already has the tone or lies outside.
bool FloodFill(MonoImage& picture, PixelPoint seed, Tone tone);
// Every pixel to the other tone.
void Invert(MonoImage& picture);
// Every pixel light; false when all were light already.
bool ClearPicture(MonoImage& picture);

// One undo step's worth: the whole picture before and after (at most 255 rows of 32 bytes each).
struct PictureChange {
  MonoImage Before;
  MonoImage After;
  bool Changed() const;
};

// One stroke of the pencil, press to release. The pencil draws into `picture` as the pointer moves, so the
// view can show it at once, and keeps the picture as it was at the press for the undo step. A move with
// `straight` (Shift held) shows one straight line from where the straight part began (the press, or the
// last pixel drawn before Shift went down) to the snapped pointer, in place of the previous one; a move
// without it keeps that line and draws on freehand from its end.
class PixelStroke {
 public:
  // The press: the pixel under the pointer takes the tone at once.
  PixelStroke(MonoImage& picture, PixelPoint at, Tone tone);

  void MoveTo(PixelPoint at, bool straight);
  // The picture as it was at the press, again; the stroke is over.
  void Cancel();
  // The release: the picture before and after. A stroke that changed nothing gives Changed() false and
  // should make no undo step. The stroke is over.
  PictureChange Finish();

 private:
  MonoImage* picture_;
  Tone tone_;
  MonoImage before_;
  std::vector<std::uint8_t> straightBase_;  // the rows as the straight part began
  PixelPoint anchor_;                       // where the straight part began
  PixelPoint last_;                         // the last pixel drawn
  bool straight_ = false;
};

}  // namespace mirelo
