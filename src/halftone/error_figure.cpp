#include "halftone/error_figure.h"

#include <cmath>
#include <vector>

#include "halftone/adjust.h"

namespace mirelo {

double ErrorFigure(std::span<const float> seen, std::span<const std::uint8_t> light, int width, int height) {
  const std::size_t n = static_cast<std::size_t>(width) * height;
  if (n == 0) return 0;
  std::vector<float> difference(n);
  for (std::size_t i = 0; i < n; ++i) difference[i] = seen[i] - (light[i] != 0 ? 1.f : 0.f);
  // The blur is linear: blurring the difference is the difference of the blurred pictures.
  GaussianBlur(difference, width, height, kErrorFigureSigma);
  double sum = 0;
  for (const float d : difference) sum += static_cast<double>(d) * d;
  return 100.0 * std::sqrt(sum / static_cast<double>(n));
}

}  // namespace mirelo
