#pragma once

// Turning a decoded picture (see picture_import.h) into the two tones of the LCD: the fast part, run on
// every change of a setting. The import dialog and `mirelo-ani convert` both call ConvertFrame, so the
// same settings give the same bytes.
//
// The steps, in order:
//  1. size: the picture's own size (at most kMaxPictureSide a side) or the largest of its aspect inside a
//     box (the LCD, or any W x H up to kMaxPictureSide); shrinking takes the mean of the area each result
//     pixel covers, enlarging goes linearly between pixels. With ToneMix::Linear the mean is one of light
//     (the levels decoded from sRGB), as the eye mixes neighbouring pixels; with ToneMix::Perceptual one of levels;
//  2. adjustments, on levels: black and white points (or the picture's own, AutoLevels), gamma, an unsharp
//     mask, which keep small text legible at the LCD's size;
//  3. tone: contrast spreads the levels around the middle grey, brightness shifts them:
//       level' = (level - 128) * 2^(contrast / 25) + 128 + brightness * 2.55, held to 0 .. 255,
//     so contrast 25 doubles the spread and -25 halves it, and brightness 100 turns everything white;
//  4. two tones (halftone/dither.h): a threshold (a level below it is dark; by default the frame's own,
//     Otsu's, found from its levels before the tone step, so that brightness and contrast move the picture
//     against it), or a dither. With ToneMix::Linear the dither works on linear light, so that a flat grey's
//     share of light pixels is the share of white's light that grey stands for (22 % for a grey of 128);
//     ToneMix::Perceptual dithers the levels themselves (50 % for 128);
//  5. invert swaps dark and light; the bits are packed with bit 0 dark and the row padding zero.

#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "bmp/mono_bitmap.h"
#include "document/picture_import.h"
#include "halftone/dither.h"

namespace mirelo {

enum class SizeMode { Original, Fit };
enum class ToneMix { Linear, Perceptual };

inline constexpr int kMinThreshold = 0;
inline constexpr int kMaxThreshold = 255;
inline constexpr int kMinBrightness = -100;
inline constexpr int kMaxBrightness = 100;
inline constexpr int kMinContrast = -100;
inline constexpr int kMaxContrast = 100;
inline constexpr float kMinGamma = 0.1f;
inline constexpr float kMaxGamma = 10.f;
inline constexpr float kMaxSharpenAmount = 10.f;
inline constexpr float kMinSharpenRadius = 0.1f;
inline constexpr float kMaxSharpenRadius = 10.f;
inline constexpr float kDefaultSharpenRadius = 1.f;

struct ConvertSettings {
  SizeMode Size = SizeMode::Original;
  QSize Box;                     // with SizeMode::Fit: each side 1 .. kMaxPictureSide
  std::optional<int> Threshold;  // with Dither::None; empty for the frame's own (DecodedFrame::AutoThreshold)
  int Brightness = 0;            // kMinBrightness .. kMaxBrightness
  int Contrast = 0;              // kMinContrast .. kMaxContrast
  Dither Method = Dither::None;
  bool Invert = false;
  ToneMix Mix = ToneMix::Linear;
  bool Serpentine = true;   // error diffusion: every other row right to left
  bool AutoLevels = false;  // black and white points of the picture's own; LevelsBlack and LevelsWhite unused
  int LevelsBlack = 0;      // 0 .. LevelsWhite - 1
  int LevelsWhite = 255;    // LevelsBlack + 1 .. 255
  float Gamma = 1.f;        // kMinGamma .. kMaxGamma
  float SharpenAmount = 0;  // 0 (off) .. kMaxSharpenAmount
  float SharpenRadius = kDefaultSharpenRadius;

  bool operator==(const ConvertSettings&) const = default;
};

// The size of the result for a picture of `size`; empty with `error` when the picture is too large to be
// kept at its own size.
std::optional<QSize> ResultSize(QSize size, const ConvertSettings& settings, QString& error);

// The levels of `grey` at `size`, rows from the top.
std::vector<float> Resample(const GreyImage& grey, QSize size);

// Step 2 for one level.
float ToneLevel(float level, int brightness, int contrast);

// Steps 4 and 5 over levels of width x height (already toned), dithering the levels as they are.
MonoImage TwoTones(std::vector<float> levels, int width, int height, int threshold, Dither method, bool invert,
                   bool serpentine = false);

// A frame taken through steps 1 to 3, ready for any method.
struct PreparedFrame {
  int Width = 0;
  int Height = 0;
  std::vector<float> Levels;  // 0 .. 255: perceptual levels, or linear light times 255 with ToneMix::Linear
  std::vector<float> Seen;    // the frame's linear light before any adjustment, 0 .. 1 (see ErrorFigure)
  float Threshold = 128;      // on the same scale as Levels
};
std::optional<PreparedFrame> PrepareFrame(const DecodedPicture& picture, std::size_t frame,
                                          const ConvertSettings& settings, QString& error);
// Steps 4 and 5 by `method` (the settings' own unless given); `figure` gets the error figure.
MonoImage FinishFrame(const PreparedFrame& frame, const ConvertSettings& settings, std::optional<Dither> method = {},
                      double* figure = nullptr);

// All steps for frame `frame` of `picture`; `figure`, if given, gets the result's error figure.
std::optional<MonoImage> ConvertFrame(const DecodedPicture& picture, std::size_t frame, const ConvertSettings& settings,
                                      QString& error, double* figure = nullptr);

// Whether the frame is a two-tone drawing (a logo, text): its levels form two tight clusters, so a plain
// threshold keeps its edges, where a dither would only add noise.
inline constexpr double kTwoToneShare = 0.92;  // of the levels' variance that two classes explain
bool IsTwoTone(const GreyImage& grey);
// The dither with the lowest error figure on photos (bench/dither_figures.sh).
inline constexpr Dither kPhotoDither = Dither::DirectBinarySearch;
// The method the gallery proposes: a plain threshold for a two-tone drawing, otherwise the dither that comes
// closest to photos by the error figure; a shared threshold map for frames of an animation, which keeps
// still parts still.
Dither ProposedDither(const GreyImage& grey, bool animation);

}  // namespace mirelo
