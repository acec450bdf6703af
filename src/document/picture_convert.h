#pragma once

// Turning a decoded picture (see picture_import.h) into the two tones of the LCD: the fast part, run on
// every change of a setting. The import dialog and `mirelo-ani convert` both call ConvertFrame, so the
// same settings give the same bytes.
//
// The steps, in order:
//  1. size: the picture's own size (at most kMaxPictureSide a side) or the largest of its aspect inside a
//     box (the LCD, or any W x H up to kMaxPictureSide); shrinking takes the mean of the area each result
//     pixel covers, enlarging goes linearly between pixels;
//  2. tone: contrast spreads the levels around the middle grey, brightness shifts them:
//       level' = (level - 128) * 2^(contrast / 25) + 128 + brightness * 2.55, held to 0 .. 255,
//     so contrast 25 doubles the spread and -25 halves it, and brightness 100 turns everything white;
//  3. two tones: a threshold (a level below it is dark; by default the frame's own, Otsu's, found from
//     its levels before the tone step, so that brightness and contrast move the picture against it), or
//     a dither: Floyd-Steinberg, Atkinson (which passes on only six eighths of the error and keeps flat
//     areas clean) or ordered (an 8 x 8 Bayer matrix);
//  4. invert swaps dark and light; the bits are packed with bit 0 dark and the row padding zero.

#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "bmp/mono_bitmap.h"
#include "document/picture_import.h"

namespace mirelo {

enum class Dither { None, FloydSteinberg, Atkinson, Ordered };
enum class SizeMode { Original, Fit };

inline constexpr int kMinThreshold = 0;
inline constexpr int kMaxThreshold = 255;
inline constexpr int kMinBrightness = -100;
inline constexpr int kMaxBrightness = 100;
inline constexpr int kMinContrast = -100;
inline constexpr int kMaxContrast = 100;

struct ConvertSettings {
  SizeMode Size = SizeMode::Original;
  QSize Box;                     // with SizeMode::Fit: each side 1 .. kMaxPictureSide
  std::optional<int> Threshold;  // with Dither::None; empty for the frame's own (DecodedFrame::AutoThreshold)
  int Brightness = 0;            // kMinBrightness .. kMaxBrightness
  int Contrast = 0;              // kMinContrast .. kMaxContrast
  Dither Method = Dither::None;
  bool Invert = false;

  bool operator==(const ConvertSettings&) const = default;
};

// The size of the result for a picture of `size`; empty with `error` when the picture is too large to be
// kept at its own size.
std::optional<QSize> ResultSize(QSize size, const ConvertSettings& settings, QString& error);

// The levels of `grey` at `size`, rows from the top.
std::vector<float> Resample(const GreyImage& grey, QSize size);

// Step 2 for one level.
float ToneLevel(float level, int brightness, int contrast);

// Steps 3 and 4 over levels of width x height (already toned).
MonoImage TwoTones(std::vector<float> levels, int width, int height, int threshold, Dither method, bool invert);

// All four steps for frame `frame` of `picture`.
std::optional<MonoImage> ConvertFrame(const DecodedPicture& picture, std::size_t frame, const ConvertSettings& settings,
                                      QString& error);

}  // namespace mirelo
