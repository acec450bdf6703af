/*
 * Rewrites a picture's grey levels in place, one float per pixel, with no state kept between
 * calls. AutoLevels only reads: it measures a black and a white point that ApplyLevels can then
 * stretch to the full range. Sharpen runs GaussianBlur on a copy and pushes each level away from
 * its blurred value. The two that look at neighbours need rows stored one after another, width x
 * height levels in all.
 */
#include "halftone/adjust.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace mirelo {

void ApplyLevels(std::span<float> levels, float black, float white) {
  if (black <= 0 && white >= 255) return;
  // At least 1, so that equal or crossed points give a steep step instead of a division by zero.
  // With 50 and 200, level 125 becomes 75 * 255 / 150 = 127.5.
  const float span = std::max(1.f, white - black);
  for (float& v : levels) v = std::clamp((v - black) * 255.f / span, 0.f, 255.f);
}

void AutoLevels(std::span<const float> levels, float& black, float& white) {
  std::array<std::size_t, 256> histogram{};
  for (const float v : levels) ++histogram[static_cast<std::size_t>(std::clamp(std::lround(v), 0L, 255L))];
  // Of 1000 pixels 5 may be clipped, so the sixth darkest sets `low` and the sixth lightest
  // `high`.
  const std::size_t clip = levels.size() / 200;
  std::size_t seen = 0;
  int low = 0, high = 255;
  for (; low < 255; ++low) {
    seen += histogram[static_cast<std::size_t>(low)];
    if (seen > clip) break;
  }
  seen = 0;
  for (; high > 0; --high) {
    seen += histogram[static_cast<std::size_t>(high)];
    if (seen > clip) break;
  }
  // A flat or empty picture has no range to stretch; 0 and 255 make ApplyLevels leave it alone.
  if (high <= low) {
    black = 0;
    white = 255;
    return;
  }
  black = static_cast<float>(low);
  white = static_cast<float>(high);
}

void ApplyGamma(std::span<float> levels, float gamma) {
  if (gamma == 1.f || gamma <= 0) return;
  std::array<float, 256> curve{};
  for (int i = 0; i < 256; ++i) curve[static_cast<std::size_t>(i)] = 255.f * std::pow(i / 255.f, 1.f / gamma);
  for (float& v : levels) {
    // Between the curve's whole levels.
    const float c = std::clamp(v, 0.f, 255.f);
    // Stops at 254 so that i + 1 stays in the table: level 255 gives i = 254, f = 1 and reads
    // curve[255].
    const int i = std::min(254, static_cast<int>(c));
    const float f = c - static_cast<float>(i);
    v = curve[static_cast<std::size_t>(i)] * (1 - f) + curve[static_cast<std::size_t>(i + 1)] * f;
  }
}

void GaussianBlur(std::span<float> levels, int width, int height, float sigma) {
  if (sigma <= 0 || width <= 0 || height <= 0) return;
  const int radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
  std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
  float sum = 0;
  for (int k = -radius; k <= radius; ++k) {
    sum += kernel[static_cast<std::size_t>(k + radius)] = std::exp(-static_cast<float>(k * k) / (2 * sigma * sigma));
  }
  // Weights that add up to one keep a flat area at its level.
  for (float& k : kernel) k /= sum;
  // Holds a finished row or column, since later pixels still need their neighbours' unblurred
  // levels.
  std::vector<float> line(static_cast<std::size_t>(std::max(width, height)));
  for (int y = 0; y < height; ++y) {
    float* row = levels.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      float s = 0;
      for (int k = -radius; k <= radius; ++k)
        s += kernel[static_cast<std::size_t>(k + radius)] * row[std::clamp(x + k, 0, width - 1)];
      line[static_cast<std::size_t>(x)] = s;
    }
    std::copy(line.begin(), line.begin() + width, row);
  }
  // The second pass blurs the first one's result, which equals a two-dimensional Gaussian at far
  // fewer reads.
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      float s = 0;
      for (int k = -radius; k <= radius; ++k) {
        s += kernel[static_cast<std::size_t>(k + radius)] *
             levels[static_cast<std::size_t>(std::clamp(y + k, 0, height - 1)) * width + x];
      }
      line[static_cast<std::size_t>(y)] = s;
    }
    for (int y = 0; y < height; ++y)
      levels[static_cast<std::size_t>(y) * width + x] = line[static_cast<std::size_t>(y)];
  }
}

void Sharpen(std::span<float> levels, int width, int height, float amount, float radius) {
  if (amount <= 0 || radius <= 0) return;
  std::vector<float> blurred(levels.begin(), levels.end());
  GaussianBlur(blurred, width, height, radius);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    levels[i] = std::clamp(levels[i] + amount * (levels[i] - blurred[i]), 0.f, 255.f);
  }
}

}  // namespace mirelo
