#include "halftone/blue_noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace mirelo {

namespace {

constexpr int kSide = kBlueNoiseSide;
constexpr int kCount = kSide * kSide;
constexpr double kSigma = 1.5;  // of the filter that finds clusters and voids
constexpr int kInitialOnes = kCount / 10;
constexpr unsigned kSeed = 1993;
constexpr int kReach = 6;

// Each pixel's energy: the sum over the set pixels of a Gaussian of their distance, across the wrapped edges.
class Energy {
 public:
  Energy() : kernel_(kCount), energy_(kCount, 0.0) {
    for (int dy = 0; dy < kSide; ++dy) {
      for (int dx = 0; dx < kSide; ++dx) {
        const int wx = std::min(dx, kSide - dx), wy = std::min(dy, kSide - dy);
        kernel_[static_cast<std::size_t>(dy * kSide + dx)] = std::exp(-(wx * wx + wy * wy) / (2 * kSigma * kSigma));
      }
    }
  }
  // Only the pixels within kReach of p gain: beyond it the Gaussian is below 4e-4 of its peak.
  void Add(int p, double sign) {
    const int px = p % kSide, py = p / kSide;
    for (int dy = -kReach; dy <= kReach; ++dy) {
      const int y = (py + dy + kSide) % kSide;
      const double* k = kernel_.data() + static_cast<std::size_t>((dy + kSide) % kSide) * kSide;
      double* e = energy_.data() + static_cast<std::size_t>(y) * kSide;
      for (int dx = -kReach; dx <= kReach; ++dx) e[(px + dx + kSide) % kSide] += sign * k[(dx + kSide) % kSide];
    }
  }
  void Reset() { std::fill(energy_.begin(), energy_.end(), 0.0); }
  // The set pixel with the most energy (the tightest cluster) or the clear one with the least (the largest
  // void), of pixels whose state is `state`.
  int Extreme(const std::vector<std::uint8_t>& set, std::uint8_t state, bool most) const {
    int best = -1;
    for (int p = 0; p < kCount; ++p) {
      if (set[static_cast<std::size_t>(p)] != state) continue;
      if (best < 0 || (most ? energy_[static_cast<std::size_t>(p)] > energy_[static_cast<std::size_t>(best)]
                            : energy_[static_cast<std::size_t>(p)] < energy_[static_cast<std::size_t>(best)])) {
        best = p;
      }
    }
    return best;
  }

 private:
  std::vector<double> kernel_;
  std::vector<double> energy_;
};

std::vector<std::uint16_t> MakeRanks() {
  std::vector<std::uint8_t> initial(kCount, 0);
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<int> pick(0, kCount - 1);
  for (int placed = 0; placed < kInitialOnes;) {
    const int p = pick(random);
    if (initial[static_cast<std::size_t>(p)] == 0) {
      initial[static_cast<std::size_t>(p)] = 1;
      ++placed;
    }
  }
  Energy energy;
  for (int p = 0; p < kCount; ++p) {
    if (initial[static_cast<std::size_t>(p)] != 0) energy.Add(p, 1);
  }
  // Spread the initial pixels evenly: move the tightest cluster into the largest void until that changes nothing.
  for (int guard = 0; guard < kCount; ++guard) {
    const int cluster = energy.Extreme(initial, 1, true);
    initial[static_cast<std::size_t>(cluster)] = 0;
    energy.Add(cluster, -1);
    const int vacancy = energy.Extreme(initial, 0, false);
    initial[static_cast<std::size_t>(vacancy)] = 1;
    energy.Add(vacancy, 1);
    if (vacancy == cluster) break;
  }
  std::vector<std::uint16_t> rank(kCount, 0);
  // The initial pixels ranked by taking away the tightest cluster each time.
  {
    std::vector<std::uint8_t> set = initial;
    Energy e;
    for (int p = 0; p < kCount; ++p) {
      if (set[static_cast<std::size_t>(p)] != 0) e.Add(p, 1);
    }
    for (int r = kInitialOnes - 1; r >= 0; --r) {
      const int cluster = e.Extreme(set, 1, true);
      set[static_cast<std::size_t>(cluster)] = 0;
      e.Add(cluster, -1);
      rank[static_cast<std::size_t>(cluster)] = static_cast<std::uint16_t>(r);
    }
  }
  // Up to half: fill the largest void each time.
  std::vector<std::uint8_t> set = initial;
  int r = kInitialOnes;
  for (; r < kCount / 2; ++r) {
    const int vacancy = energy.Extreme(set, 0, false);
    set[static_cast<std::size_t>(vacancy)] = 1;
    energy.Add(vacancy, 1);
    rank[static_cast<std::size_t>(vacancy)] = static_cast<std::uint16_t>(r);
  }
  // Beyond half the clear pixels are the fewer: fill the tightest cluster of clear pixels each time.
  energy.Reset();
  for (int p = 0; p < kCount; ++p) {
    if (set[static_cast<std::size_t>(p)] == 0) energy.Add(p, 1);
  }
  for (; r < kCount; ++r) {
    const int cluster = energy.Extreme(set, 0, true);
    set[static_cast<std::size_t>(cluster)] = 1;
    energy.Add(cluster, -1);
    rank[static_cast<std::size_t>(cluster)] = static_cast<std::uint16_t>(r);
  }
  return rank;
}

}  // namespace

std::span<const std::uint16_t> BlueNoiseRanks() {
  static const std::vector<std::uint16_t> ranks = MakeRanks();
  return ranks;
}

}  // namespace mirelo
