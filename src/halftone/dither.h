#pragma once

// Turning grey levels into two tones. Every method has the same shape: it reads `width` x `height` levels
// (0 black .. 255 white, rows from the top; the levels may be perceptual or linear light, the method does
// not care), may change them as it goes, and sets `dark` to 1 where the pixel is dark.
//
// Three families:
//  - a plain threshold (a level below it is dark);
//  - error diffusion: each pixel's difference from the tone it gets is passed on to pixels not yet decided,
//    so that a flat grey keeps its share of light pixels; Atkinson passes on only six eighths of it, which
//    keeps flat areas clean and pushes near-black and near-white to pure; and a search that refines a
//    diffused result to the one closest to the picture as the eye blurs it;
//  - threshold maps: a fixed threshold per position, repeated across the picture, so that a pixel's tone
//    depends on its own level only and still parts of an animation stay still.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace mirelo {

enum class Dither : std::uint8_t {
  None,  // a plain threshold
  FloydSteinberg,
  Atkinson,
  Ordered,  // Bayer 8 x 8
  JarvisJudiceNinke,
  Stucki,
  Burkes,
  Sierra,
  TwoRowSierra,
  SierraLite,
  Ostromoukhov,
  ZhouFang,
  Riemersma,
  Bayer2,
  Bayer4,
  Bayer16,
  ClusteredDot,
  BlueNoise,
  DirectBinarySearch,
};

enum class DitherFamily : std::uint8_t { Threshold, Diffusion, Map };

struct DitherOptions {
  float Threshold = 128;   // the plain threshold's level
  bool Serpentine = true;  // error diffusion: every other row right to left, which breaks up diagonal worms
};

using DitherFunction = void (*)(std::span<float> levels, int width, int height, const DitherOptions& options,
                                std::span<std::uint8_t> dark);

struct DitherInfo {
  Dither Method;
  std::string_view Name;   // the command line's
  std::string_view Title;  // the gallery's
  DitherFamily Family;
  DitherFunction Run;
};

// Every method, in the gallery's order.
std::span<const DitherInfo> Dithers();
const DitherInfo& DitherInfoOf(Dither method);
// The method of a command-line name; "ordered" is Bayer 8 x 8.
std::optional<Dither> DitherByName(std::string_view name);

// Runs `method`; `dark` must hold width x height values.
void RunDither(Dither method, std::span<float> levels, int width, int height, const DitherOptions& options,
               std::span<std::uint8_t> dark);

// The threshold map of an ordered method (Bayer, clustered dot, blue noise) as ranks 0 .. side^2 - 1: a
// flat level v darkens the cells whose (rank + 0.5) * 256 / side^2 lies above v.
struct ThresholdMap {
  int Side = 0;
  std::span<const std::uint16_t> Rank;  // Side x Side, rows from the top
};
ThresholdMap MapOf(Dither method);

}  // namespace mirelo
