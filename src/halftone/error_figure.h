#pragma once

// How close a two-tone result is to the picture as the eye sees it at the LCD's size: both are taken in
// linear light and blurred by a Gaussian of sigma kErrorFigureSigma pixels (what the eye mixes of
// neighbouring pixels at a normal viewing distance), and the figure is the root mean square of the
// difference, in percent of white. Lower is closer; 0 only for a picture that is already two tones.

#include <cstdint>
#include <span>

namespace mirelo {

inline constexpr float kErrorFigureSigma = 1.2f;

// `seen`: the picture's linear light, 0 .. 1; `light`: 1 where the result is light.
double ErrorFigure(std::span<const float> seen, std::span<const std::uint8_t> light, int width, int height);

}  // namespace mirelo
