/*
 * Takes a decoded grey frame to a packed 1-bit picture. ConvertFrame runs PrepareFrame, which
 * resamples, adjusts and puts the threshold on the scale of the levels, then FinishFrame, which
 * dithers a copy of those levels and packs the bits, so one PreparedFrame can be finished by
 * several methods. Linear mixing resamples light and goes over to perceptual levels only when an
 * adjustment is set; perceptual mixing dithers resampled levels. IsTwoTone and ProposedDither
 * judge the source levels apart from that path.
 */
#include "document/picture_convert.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>

#include "halftone/adjust.h"
#include "halftone/error_figure.h"

namespace mirelo {

namespace {

// A level's linear light times 255, and back.
struct LinearLevels {
  std::array<float, 256> Light{};
  LinearLevels() {
    for (int v = 0; v < 256; ++v) Light[static_cast<std::size_t>(v)] = static_cast<float>(Decode(v / 255.0) * 255.0);
  }
  // The sRGB curve on 0 .. 1, straight near black and a power above. Level 128 decodes to about
  // 0.216, so Light[128] is about 55.
  static double Decode(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
  static double Encode(double l) { return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055; }
};

const LinearLevels& Linear() {
  // Built on the first call and shared from then on; the language makes that initialisation happen
  // once even with several threads.
  static const LinearLevels table;
  return table;
}

// The levels as they are, for ToneMix::Perceptual.
const std::array<float, 256>& Identity() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int v = 0; v < 256; ++v) t[static_cast<std::size_t>(v)] = static_cast<float>(v);
    return t;
  }();
  return table;
}

// For each result pixel along one axis, the source pixels it is made of and their weights.
struct Axis {
  std::vector<int> First;
  std::vector<int> Count;
  std::vector<float> Weights;  // Count[i] weights from Offset[i]
  std::vector<int> Offset;
};

// Both lengths must be above zero. The weights of each result pixel add up to 1, so a flat area
// keeps its level. Taking 5 pixels to 2 gives f = 2.5: result 0 weighs pixels 0, 1, 2 by 0.4, 0.4,
// 0.2 and result 1 weighs pixels 2, 3, 4 by 0.2, 0.4, 0.4.
Axis MakeAxis(int source, int result) {
  Axis a;
  const double f = static_cast<double>(source) / result;
  for (int i = 0; i < result; ++i) {
    a.Offset.push_back(static_cast<int>(a.Weights.size()));
    if (f >= 1) {
      // The mean over the span [i f, (i + 1) f) of source pixels, each weighed by how much of it is covered.
      const double lo = i * f, hi = (i + 1) * f;
      const int first = static_cast<int>(std::floor(lo));
      // Rounding can carry hi just past the last pixel; the min keeps the span inside the source
      // row.
      const int end = std::min(source, static_cast<int>(std::ceil(hi)));
      a.First.push_back(first);
      for (int j = first; j < end; ++j) {
        a.Weights.push_back(static_cast<float>((std::min(hi, j + 1.0) - std::max(lo, static_cast<double>(j))) / f));
      }
      a.Count.push_back(end - first);
    } else {
      // Between the two nearest source pixel centres.
      const double c = (i + 0.5) * f - 0.5;
      // Taking 2 pixels to 4 gives f = 0.5: result 0 has c = -0.25, so both neighbours clamp to
      // pixel 0 and it gets the whole weight; result 1 has c = 0.25 and mixes pixels 0 and 1 by
      // 0.75 and 0.25.
      const int j = static_cast<int>(std::floor(c));
      const float t = static_cast<float>(c - j);
      const int left = std::clamp(j, 0, source - 1), right = std::clamp(j + 1, 0, source - 1);
      a.First.push_back(left);
      if (left == right) {
        a.Weights.push_back(1.f);
        a.Count.push_back(1);
      } else {
        a.Weights.push_back(1.f - t);
        a.Weights.push_back(t);
        a.Count.push_back(2);
      }
    }
  }
  return a;
}

// Lets linear mixing skip the trip to levels and back. The sharpening radius is not tested, since
// it means nothing while the amount is 0.
bool Adjusted(const ConvertSettings& s) {
  return s.AutoLevels || s.LevelsBlack > 0 || s.LevelsWhite < 255 || s.Gamma != 1.f || s.SharpenAmount > 0 ||
         s.Brightness != 0 || s.Contrast != 0;
}

// Steps 2 and 3 on perceptual levels.
void Adjust(std::vector<float>& levels, int width, int height, const ConvertSettings& s) {
  float black = static_cast<float>(s.LevelsBlack), white = static_cast<float>(s.LevelsWhite);
  if (s.AutoLevels) AutoLevels(levels, black, white);
  ApplyLevels(levels, black, white);
  ApplyGamma(levels, s.Gamma);
  Sharpen(levels, width, height, s.SharpenAmount, s.SharpenRadius);
  if (s.Brightness != 0 || s.Contrast != 0) {
    for (float& v : levels) v = ToneLevel(v, s.Brightness, s.Contrast);
  }
}

}  // namespace

std::optional<QSize> ResultSize(QSize size, const ConvertSettings& settings, QString& error) {
  // Fit needs no check of the picture's own sides, because the box bounds the result.
  if (settings.Size == SizeMode::Fit) return FitInside(size, settings.Box);
  if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
    // %3 stands twice in the text, so three arguments fill four places.
    error = QCoreApplication::translate("Reason", "%1x%2 is larger than the %3x%3 the window admits")
                .arg(size.width())
                .arg(size.height())
                .arg(kMaxPictureSide);
    return std::nullopt;
  }
  return size;
}

// Each source level goes through `value` before it is weighed, so the table decides what is
// averaged. A black and a white pixel shrunk to one give 127.5 with either table, but through
// Linear() that is light, which corresponds to a level of about 188.
static std::vector<float> ResampleThrough(const GreyImage& grey, QSize size, const std::array<float, 256>& value) {
  const int w = size.width(), h = size.height();
  const Axis ax = MakeAxis(grey.Width, w);
  const Axis ay = MakeAxis(grey.Height, h);
  // Across first, every source row, then down.
  std::vector<float> across(static_cast<std::size_t>(grey.Height) * w);
  for (int y = 0; y < grey.Height; ++y) {
    const std::uint8_t* in = grey.Row(y);
    float* out = across.data() + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      const float* weight = ax.Weights.data() + ax.Offset[x];
      const std::uint8_t* p = in + ax.First[x];
      float sum = 0;
      for (int k = 0; k < ax.Count[x]; ++k) sum += weight[k] * value[p[k]];
      out[x] = sum;
    }
  }
  // The second pass adds weighted rows into this buffer, so it has to start at zero.
  std::vector<float> result(static_cast<std::size_t>(w) * h, 0.f);
  for (int y = 0; y < h; ++y) {
    float* out = result.data() + static_cast<std::size_t>(y) * w;
    for (int k = 0; k < ay.Count[y]; ++k) {
      const float weight = ay.Weights[static_cast<std::size_t>(ay.Offset[y] + k)];
      const float* in = across.data() + static_cast<std::size_t>(ay.First[y] + k) * w;
      for (int x = 0; x < w; ++x) out[x] += weight * in[x];
    }
  }
  return result;
}

std::vector<float> Resample(const GreyImage& grey, QSize size) { return ResampleThrough(grey, size, Identity()); }

float ToneLevel(float level, int brightness, int contrast) {
  // This return also skips the clamp, so an untouched level comes back exactly as it was given.
  if (brightness == 0 && contrast == 0) return level;
  const float spread = std::exp2(static_cast<float>(contrast) / 25.f);
  // Level 100 with contrast 25 and brightness 10 becomes -28 * 2 + 128 + 25.5 = 97.5.
  return std::clamp((level - 128.f) * spread + 128.f + static_cast<float>(brightness) * 2.55f, 0.f, 255.f);
}

namespace {

MonoImage Pack(const std::vector<std::uint8_t>& dark, int width, int height, bool invert) {
  MonoImage out;
  out.Width = width;
  out.Height = height;
  out.Stride = MonoStride(width);
  // Pack only ever sets bits, so this fill is what leaves dark pixels and the row padding at zero.
  out.Rows.assign(static_cast<std::size_t>(out.Stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = out.Rows.data() + static_cast<std::size_t>(y) * out.Stride;
    const std::uint8_t* d = dark.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      // A bit is set for a light pixel, or for a dark one when inverting. Pixel 10 is mask 0x20 in
      // byte 1 of its row.
      if ((d[x] != 0) == invert) row[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
    }
  }
  return out;
}

}  // namespace

MonoImage TwoTones(std::vector<float> levels, int width, int height, int threshold, Dither method, bool invert,
                   bool serpentine) {
  std::vector<std::uint8_t> dark(levels.size());
  RunDither(method, levels, width, height, {static_cast<float>(threshold), serpentine}, dark);
  return Pack(dark, width, height, invert);
}

std::optional<PreparedFrame> PrepareFrame(const DecodedPicture& picture, std::size_t frame,
                                          const ConvertSettings& settings, QString& error) {
  if (frame >= picture.Frames.size()) {
    error = QCoreApplication::translate("Reason", "the picture has no frame %1").arg(frame + 1);
    return std::nullopt;
  }
  const std::optional<QSize> size = ResultSize(picture.Size, settings, error);
  if (!size) return std::nullopt;
  const DecodedFrame& f = picture.Frames[frame];
  PreparedFrame p;
  p.Width = size->width();
  p.Height = size->height();
  // With linear mixing this is looked up as light further down: 128 becomes about 55, while 256 or
  // more becomes 256, above white's 255, so that even white falls below it.
  const int threshold = settings.Threshold.value_or(f.AutoThreshold);
  const LinearLevels& linear = Linear();
  std::vector<float> light = ResampleThrough(f.Grey, *size, linear.Light);
  // Taken from the light before Adjust runs, and with either mix, so that error figures of
  // different settings are measured against the same unadjusted frame.
  p.Seen.resize(light.size());
  for (std::size_t i = 0; i < light.size(); ++i) p.Seen[i] = light[i] / 255.f;
  if (settings.Mix == ToneMix::Perceptual) {
    p.Levels = Resample(f.Grey, *size);
    Adjust(p.Levels, p.Width, p.Height, settings);
    p.Threshold = static_cast<float>(threshold);
    return p;
  }
  if (Adjusted(settings)) {
    // The adjustments are made on levels, as a person sees them, and the result taken back to light.
    for (float& v : light) v = static_cast<float>(LinearLevels::Encode(std::clamp(v / 255.0, 0.0, 1.0)) * 255.0);
    Adjust(light, p.Width, p.Height, settings);
    // Without brightness or contrast Adjust does not end in ToneLevel's clamp, so the range is
    // held here.
    for (float& v : light) v = static_cast<float>(LinearLevels::Decode(std::clamp(v / 255.0, 0.0, 1.0)) * 255.0);
  }
  p.Levels = std::move(light);
  // A level below the threshold is dark; in light, one below the threshold's light.
  p.Threshold = threshold >= 256 ? 256.f : linear.Light[static_cast<std::size_t>(std::clamp(threshold, 0, 255))];
  return p;
}

MonoImage FinishFrame(const PreparedFrame& frame, const ConvertSettings& settings, std::optional<Dither> method,
                      double* figure) {
  // A copy, since the frame may be finished again by another method.
  std::vector<float> levels = frame.Levels;
  std::vector<std::uint8_t> dark(levels.size());
  RunDither(method.value_or(settings.Method), levels, frame.Width, frame.Height, {frame.Threshold, settings.Serpentine},
            dark);
  if (figure != nullptr) {
    std::vector<std::uint8_t> light(dark.size());
    // The same test as in Pack, so the figure judges the pixels as they are written, inversion
    // included.
    for (std::size_t i = 0; i < dark.size(); ++i) light[i] = (dark[i] != 0) == settings.Invert;
    *figure = ErrorFigure(frame.Seen, light, frame.Width, frame.Height);
  }
  return Pack(dark, frame.Width, frame.Height, settings.Invert);
}

std::optional<MonoImage> ConvertFrame(const DecodedPicture& picture, std::size_t frame, const ConvertSettings& settings,
                                      QString& error, double* figure) {
  const std::optional<PreparedFrame> p = PrepareFrame(picture, frame, settings, error);
  if (!p) return std::nullopt;
  return FinishFrame(*p, settings, std::nullopt, figure);
}

bool IsTwoTone(const GreyImage& grey) {
  // Otsu's measure of how well two classes explain the levels: the variance between them over the whole.
  std::array<double, 256> histogram{};
  for (const std::uint8_t v : grey.Levels) histogram[v] += 1;
  const double n = static_cast<double>(grey.Levels.size());
  // An empty picture counts as two-tone, which also keeps n out of the divisions below.
  if (n == 0) return true;
  double mean = 0;
  for (int i = 0; i < 256; ++i) mean += i * histogram[static_cast<std::size_t>(i)];
  mean /= n;
  double total = 0;
  for (int i = 0; i < 256; ++i) total += (i - mean) * (i - mean) * histogram[static_cast<std::size_t>(i)];
  // A variance below 1 ends here, so `total` cannot be zero in the last division.
  if (total < n) return true;  // one level, give or take
  const int t = OtsuThreshold(grey);
  double below = 0, sumBelow = 0;
  for (int i = 0; i < t; ++i) {
    below += histogram[static_cast<std::size_t>(i)];
    sumBelow += i * histogram[static_cast<std::size_t>(i)];
  }
  const double above = n - below;
  // With all pixels on one side of the threshold, one class would have no mean to divide out.
  if (below == 0 || above == 0) return true;
  const double gap = sumBelow / below - (mean * n - sumBelow) / above;
  const double between = below * above * gap * gap / n;
  // Two pixels of 0 and two of 200 give 40000 / 40000 = 1, a two-tone drawing. All 256 levels
  // equally often, split at 128, give about 0.75, below kTwoToneShare.
  return between / total >= kTwoToneShare;
}

Dither ProposedDither(const GreyImage& grey, bool animation) {
  // Tested before `animation`, so a two-tone frame of an animation gets the plain threshold as
  // well.
  if (IsTwoTone(grey)) return Dither::None;
  return animation ? Dither::BlueNoise : kPhotoDither;
}

}  // namespace mirelo
