#pragma once

// Adjustments of grey levels (0 black .. 255 white, perceptual) before they are made two tones.

#include <span>

namespace mirelo {

// Black and white points: levels at or below `black` become 0, at or above `white` 255, linear between.
void ApplyLevels(std::span<float> levels, float black, float white);
// The black and white points that clip half a percent of the pixels at each end.
void AutoLevels(std::span<const float> levels, float& black, float& white);
// Gamma: v' = 255 (v / 255)^(1 / gamma), so a gamma above 1 lightens the middle tones.
void ApplyGamma(std::span<float> levels, float gamma);
// Unsharp mask: v' = v + amount (v - blur(v)), the blur a Gaussian of sigma `radius` pixels; held to 0 .. 255.
void Sharpen(std::span<float> levels, int width, int height, float amount, float radius);
// A Gaussian blur of sigma `sigma`, the picture's edge pixels repeated outwards.
void GaussianBlur(std::span<float> levels, int width, int height, float sigma);

}  // namespace mirelo
