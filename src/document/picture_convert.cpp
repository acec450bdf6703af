#include "document/picture_convert.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>

namespace mirelo {

namespace {

struct Spread {
  int Dx;
  int Dy;
  float Weight;
};

// Where an error-diffusion dither passes a pixel's error, to the right and to the rows below.
constexpr std::array<Spread, 4> kFloydSteinberg{
    {{1, 0, 7 / 16.f}, {-1, 1, 3 / 16.f}, {0, 1, 5 / 16.f}, {1, 1, 1 / 16.f}}};
constexpr std::array<Spread, 6> kAtkinson{
    {{1, 0, 1 / 8.f}, {2, 0, 1 / 8.f}, {-1, 1, 1 / 8.f}, {0, 1, 1 / 8.f}, {1, 1, 1 / 8.f}, {0, 2, 1 / 8.f}}};

// The 8 x 8 Bayer matrix: each level 0 .. 63 once, neighbours as far apart as they can be.
constexpr std::array<std::array<int, 8>, 8> kBayer{{{0, 32, 8, 40, 2, 34, 10, 42},
                                                    {48, 16, 56, 24, 50, 18, 58, 26},
                                                    {12, 44, 4, 36, 14, 46, 6, 38},
                                                    {60, 28, 52, 20, 62, 30, 54, 22},
                                                    {3, 35, 11, 43, 1, 33, 9, 41},
                                                    {51, 19, 59, 27, 49, 17, 57, 25},
                                                    {15, 47, 7, 39, 13, 45, 5, 37},
                                                    {63, 31, 55, 23, 61, 29, 53, 21}}};

template <std::size_t N>
void Diffuse(std::vector<float>& level, int width, int height, const std::array<Spread, N>& spread,
             std::vector<std::uint8_t>& dark) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      dark[i] = level[i] < 128.f;
      const float error = level[i] - (dark[i] ? 0.f : 255.f);
      for (const Spread& s : spread) {
        const int nx = x + s.Dx;
        const int ny = y + s.Dy;
        if (nx < 0 || nx >= width || ny >= height) continue;
        level[static_cast<std::size_t>(ny) * width + nx] += error * s.Weight;
      }
    }
  }
}

// For each result pixel along one axis, the source pixels it is made of and their weights.
struct Axis {
  std::vector<int> First;
  std::vector<int> Count;
  std::vector<float> Weights;  // Count[i] weights from Offset[i]
  std::vector<int> Offset;
};

Axis MakeAxis(int source, int result) {
  Axis a;
  const double f = static_cast<double>(source) / result;
  for (int i = 0; i < result; ++i) {
    a.Offset.push_back(static_cast<int>(a.Weights.size()));
    if (f >= 1) {
      // The mean over the span [i f, (i + 1) f) of source pixels, each weighed by how much of it is covered.
      const double lo = i * f, hi = (i + 1) * f;
      const int first = static_cast<int>(std::floor(lo));
      const int end = std::min(source, static_cast<int>(std::ceil(hi)));
      a.First.push_back(first);
      for (int j = first; j < end; ++j) {
        a.Weights.push_back(static_cast<float>((std::min(hi, j + 1.0) - std::max(lo, static_cast<double>(j))) / f));
      }
      a.Count.push_back(end - first);
    } else {
      // Between the two nearest source pixel centres.
      const double c = (i + 0.5) * f - 0.5;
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

}  // namespace

std::optional<QSize> ResultSize(QSize size, const ConvertSettings& settings, QString& error) {
  if (settings.Size == SizeMode::Fit) return FitInside(size, settings.Box);
  if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
    error = QCoreApplication::translate("Reason", "%1x%2 is larger than the %3x%3 the window admits")
                .arg(size.width())
                .arg(size.height())
                .arg(kMaxPictureSide);
    return std::nullopt;
  }
  return size;
}

std::vector<float> Resample(const GreyImage& grey, QSize size) {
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
      for (int k = 0; k < ax.Count[x]; ++k) sum += weight[k] * p[k];
      out[x] = sum;
    }
  }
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

float ToneLevel(float level, int brightness, int contrast) {
  if (brightness == 0 && contrast == 0) return level;
  const float spread = std::exp2(static_cast<float>(contrast) / 25.f);
  return std::clamp((level - 128.f) * spread + 128.f + static_cast<float>(brightness) * 2.55f, 0.f, 255.f);
}

MonoImage TwoTones(std::vector<float> levels, int width, int height, int threshold, Dither method, bool invert) {
  std::vector<std::uint8_t> dark(levels.size());
  switch (method) {
    case Dither::None:
      for (std::size_t i = 0; i < levels.size(); ++i) dark[i] = levels[i] < static_cast<float>(threshold);
      break;
    case Dither::FloydSteinberg:
      Diffuse(levels, width, height, kFloydSteinberg, dark);
      break;
    case Dither::Atkinson:
      Diffuse(levels, width, height, kAtkinson, dark);
      break;
    case Dither::Ordered:
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * width + x;
          // Level k of 64 stands for the grey (k + 0.5) * 4: a flat grey g darkens about (256 - g) / 4 of 64 cells.
          dark[i] = levels[i] < (kBayer[y % 8][x % 8] + 0.5f) * 4.f;
        }
      }
      break;
  }
  MonoImage out;
  out.Width = width;
  out.Height = height;
  out.Stride = MonoStride(width);
  out.Rows.assign(static_cast<std::size_t>(out.Stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = out.Rows.data() + static_cast<std::size_t>(y) * out.Stride;
    const std::uint8_t* d = dark.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      if ((d[x] != 0) == invert) row[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
    }
  }
  return out;
}

std::optional<MonoImage> ConvertFrame(const DecodedPicture& picture, std::size_t frame, const ConvertSettings& settings,
                                      QString& error) {
  if (frame >= picture.Frames.size()) {
    error = QCoreApplication::translate("Reason", "the picture has no frame %1").arg(frame + 1);
    return std::nullopt;
  }
  const std::optional<QSize> size = ResultSize(picture.Size, settings, error);
  if (!size) return std::nullopt;
  const DecodedFrame& f = picture.Frames[frame];
  std::vector<float> levels = Resample(f.Grey, *size);
  if (settings.Brightness != 0 || settings.Contrast != 0) {
    for (float& v : levels) v = ToneLevel(v, settings.Brightness, settings.Contrast);
  }
  return TwoTones(std::move(levels), size->width(), size->height(), settings.Threshold.value_or(f.AutoThreshold),
                  settings.Method, settings.Invert);
}

}  // namespace mirelo
