#pragma once

// A blue-noise threshold map made by Ulichney's void-and-cluster method: every threshold level's dark
// pixels are spread as evenly as they can be, with no pattern a viewer picks out (little energy at low
// frequencies), and every level's pixels include the darker levels' ones. Made once on first use from a
// fixed seed, so that every run gives the same map.

#include <cstdint>
#include <span>

namespace mirelo {

inline constexpr int kBlueNoiseSide = 64;

// Ranks 0 .. kBlueNoiseSide^2 - 1, each once, rows from the top; the map wraps around at its edges.
std::span<const std::uint16_t> BlueNoiseRanks();

}  // namespace mirelo
