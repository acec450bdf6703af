#include "document/picture_convert.h"

#include <array>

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
// Atkinson passes on only six eighths of the error, which keeps flat areas clean.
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
void Diffuse(std::vector<float>& grey, int width, int height, const std::array<Spread, N>& spread,
             std::vector<bool>& dark) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      dark[i] = grey[i] < 128.f;
      const float error = grey[i] - (dark[i] ? 0.f : 255.f);
      for (const Spread& s : spread) {
        const int nx = x + s.Dx;
        const int ny = y + s.Dy;
        if (nx < 0 || nx >= width || ny >= height) continue;
        grey[static_cast<std::size_t>(ny) * width + nx] += error * s.Weight;
      }
    }
  }
}

}  // namespace

std::vector<float> GreyLevels(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  std::vector<float> grey(static_cast<std::size_t>(argb.width()) * argb.height());
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb p = row[x];
      // Rec. 601 luma, then over a white ground by the pixel's opacity.
      const float luma = 0.299f * qRed(p) + 0.587f * qGreen(p) + 0.114f * qBlue(p);
      const float alpha = qAlpha(p) / 255.f;
      grey[static_cast<std::size_t>(y) * argb.width() + x] = luma * alpha + 255.f * (1.f - alpha);
    }
  }
  return grey;
}

MonoImage ToMono(const QImage& image, const MonoOptions& options) {
  const int width = image.width();
  const int height = image.height();
  std::vector<float> grey = GreyLevels(image);
  std::vector<bool> dark(grey.size());
  switch (options.Method) {
    case Dither::None:
      for (std::size_t i = 0; i < grey.size(); ++i) dark[i] = grey[i] < static_cast<float>(options.Threshold);
      break;
    case Dither::FloydSteinberg:
      Diffuse(grey, width, height, kFloydSteinberg, dark);
      break;
    case Dither::Atkinson:
      Diffuse(grey, width, height, kAtkinson, dark);
      break;
    case Dither::Ordered:
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * width + x;
          // Level k of 64 stands for the grey (k + 0.5) * 4: a flat grey g darkens about (256 - g) / 4 of 64 cells.
          dark[i] = grey[i] < (kBayer[y % 8][x % 8] + 0.5f) * 4.f;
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
    for (int x = 0; x < width; ++x) {
      const bool isDark = dark[static_cast<std::size_t>(y) * width + x] != options.Invert;
      if (!isDark) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return out;
}

}  // namespace mirelo
