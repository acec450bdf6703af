#include "halftone/dither.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>
#include <vector>

#include "halftone/blue_noise.h"

namespace mirelo {

namespace {

using Levels = std::span<float>;
using Dark = std::span<std::uint8_t>;

std::size_t At(int x, int y, int width) { return static_cast<std::size_t>(y) * width + x; }

void Threshold(Levels level, int, int, const DitherOptions& o, Dark dark) {
  for (std::size_t i = 0; i < level.size(); ++i) dark[i] = level[i] < o.Threshold;
}

// --- Error diffusion -------------------------------------------------------------------------------------

struct Spread {
  int Dx;
  int Dy;
  float Weight;
};

// Where each kernel passes a pixel's error, to the right and to the rows below (mirrored on a row scanned
// right to left).
constexpr float F(int n, int d) { return static_cast<float>(n) / static_cast<float>(d); }
constexpr std::array<Spread, 4> kFloydSteinberg{
    {{1, 0, F(7, 16)}, {-1, 1, F(3, 16)}, {0, 1, F(5, 16)}, {1, 1, F(1, 16)}}};
constexpr std::array<Spread, 6> kAtkinson{
    {{1, 0, F(1, 8)}, {2, 0, F(1, 8)}, {-1, 1, F(1, 8)}, {0, 1, F(1, 8)}, {1, 1, F(1, 8)}, {0, 2, F(1, 8)}}};
constexpr std::array<Spread, 12> kJarvisJudiceNinke{{{1, 0, F(7, 48)},
                                                     {2, 0, F(5, 48)},
                                                     {-2, 1, F(3, 48)},
                                                     {-1, 1, F(5, 48)},
                                                     {0, 1, F(7, 48)},
                                                     {1, 1, F(5, 48)},
                                                     {2, 1, F(3, 48)},
                                                     {-2, 2, F(1, 48)},
                                                     {-1, 2, F(3, 48)},
                                                     {0, 2, F(5, 48)},
                                                     {1, 2, F(3, 48)},
                                                     {2, 2, F(1, 48)}}};
constexpr std::array<Spread, 12> kStucki{{{1, 0, F(8, 42)},
                                          {2, 0, F(4, 42)},
                                          {-2, 1, F(2, 42)},
                                          {-1, 1, F(4, 42)},
                                          {0, 1, F(8, 42)},
                                          {1, 1, F(4, 42)},
                                          {2, 1, F(2, 42)},
                                          {-2, 2, F(1, 42)},
                                          {-1, 2, F(2, 42)},
                                          {0, 2, F(4, 42)},
                                          {1, 2, F(2, 42)},
                                          {2, 2, F(1, 42)}}};
constexpr std::array<Spread, 7> kBurkes{{{1, 0, F(8, 32)},
                                         {2, 0, F(4, 32)},
                                         {-2, 1, F(2, 32)},
                                         {-1, 1, F(4, 32)},
                                         {0, 1, F(8, 32)},
                                         {1, 1, F(4, 32)},
                                         {2, 1, F(2, 32)}}};
constexpr std::array<Spread, 10> kSierra{{{1, 0, F(5, 32)},
                                          {2, 0, F(3, 32)},
                                          {-2, 1, F(2, 32)},
                                          {-1, 1, F(4, 32)},
                                          {0, 1, F(5, 32)},
                                          {1, 1, F(4, 32)},
                                          {2, 1, F(2, 32)},
                                          {-1, 2, F(2, 32)},
                                          {0, 2, F(3, 32)},
                                          {1, 2, F(2, 32)}}};
constexpr std::array<Spread, 7> kTwoRowSierra{{{1, 0, F(4, 16)},
                                               {2, 0, F(3, 16)},
                                               {-2, 1, F(1, 16)},
                                               {-1, 1, F(2, 16)},
                                               {0, 1, F(3, 16)},
                                               {1, 1, F(2, 16)},
                                               {2, 1, F(1, 16)}}};
constexpr std::array<Spread, 3> kSierraLite{{{1, 0, F(2, 4)}, {-1, 1, F(1, 4)}, {0, 1, F(1, 4)}}};

// Error diffusion with a fixed kernel. The error beyond the picture's edges is dropped.
template <std::size_t N>
void Diffuse(Levels level, int width, int height, const std::array<Spread, N>& spread, bool serpentine, Dark dark) {
  for (int y = 0; y < height; ++y) {
    const bool back = serpentine && (y & 1) != 0;
    for (int k = 0; k < width; ++k) {
      const int x = back ? width - 1 - k : k;
      const std::size_t i = At(x, y, width);
      dark[i] = level[i] < 128.f;
      const float error = level[i] - (dark[i] ? 0.f : 255.f);
      for (const Spread& s : spread) {
        const int nx = back ? x - s.Dx : x + s.Dx;
        const int ny = y + s.Dy;
        if (nx < 0 || nx >= width || ny >= height) continue;
        level[At(nx, ny, width)] += error * s.Weight;
      }
    }
  }
}

template <const auto& Kernel>
void Kernel_(Levels level, int width, int height, const DitherOptions& o, Dark dark) {
  Diffuse(level, width, height, Kernel, o.Serpentine, dark);
}

// Ostromoukhov's variable coefficients: right, down-left and down, as whole numbers over their sum, for the
// levels 0 .. 127 (the levels above mirror them). Chosen level by level so that each grey's pattern is as
// close to blue noise as three coefficients allow.
struct Coefficients {
  std::uint16_t Right;
  std::uint16_t DownLeft;
  std::uint16_t Down;
};
constexpr std::array<Coefficients, 128> kOstromoukhov{{
    {13, 0, 5},      {13, 0, 5},      {21, 0, 10},    {7, 0, 4},       {8, 0, 5},       {47, 3, 28},
    {23, 3, 13},     {15, 3, 8},      {22, 6, 11},    {43, 15, 20},    {7, 3, 3},       {501, 224, 211},
    {249, 116, 103}, {165, 80, 67},   {123, 62, 49},  {489, 256, 191}, {81, 44, 31},    {483, 272, 181},
    {60, 35, 22},    {53, 32, 19},    {237, 148, 83}, {471, 304, 161}, {3, 2, 1},       {459, 304, 161},
    {38, 25, 14},    {453, 296, 175}, {225, 146, 91}, {149, 96, 63},   {111, 71, 49},   {63, 40, 29},
    {73, 46, 35},    {435, 272, 217}, {108, 67, 56},  {13, 8, 7},      {213, 130, 119}, {423, 256, 245},
    {5, 3, 3},       {281, 173, 162}, {141, 89, 78},  {283, 183, 150}, {71, 47, 36},    {285, 193, 138},
    {13, 9, 6},      {41, 29, 18},    {36, 26, 15},   {289, 213, 114}, {145, 109, 54},  {291, 223, 102},
    {73, 57, 24},    {293, 233, 90},  {21, 17, 6},    {295, 243, 78},  {37, 31, 9},     {27, 23, 6},
    {149, 129, 30},  {299, 263, 54},  {75, 67, 12},   {43, 39, 6},     {151, 139, 18},  {303, 283, 30},
    {38, 36, 3},     {305, 293, 18},  {153, 149, 6},  {307, 303, 6},   {1, 1, 0},       {101, 105, 2},
    {49, 53, 2},     {95, 107, 6},    {23, 27, 2},    {89, 109, 10},   {43, 55, 6},     {83, 111, 14},
    {5, 7, 1},       {172, 181, 37},  {97, 76, 22},   {72, 41, 17},    {119, 47, 29},   {4, 1, 1},
    {4, 1, 1},       {4, 1, 1},       {4, 1, 1},      {4, 1, 1},       {4, 1, 1},       {4, 1, 1},
    {4, 1, 1},       {4, 1, 1},       {65, 18, 17},   {95, 29, 26},    {185, 62, 53},   {30, 11, 9},
    {35, 14, 11},    {85, 37, 28},    {55, 26, 19},   {80, 41, 29},    {155, 86, 59},   {5, 3, 2},
    {5, 3, 2},       {5, 3, 2},       {5, 3, 2},      {5, 3, 2},       {5, 3, 2},       {5, 3, 2},
    {5, 3, 2},       {5, 3, 2},       {5, 3, 2},      {5, 3, 2},       {5, 3, 2},       {5, 3, 2},
    {305, 176, 119}, {155, 86, 59},   {105, 56, 39},  {80, 41, 29},    {65, 32, 23},    {55, 26, 19},
    {335, 152, 113}, {85, 37, 28},    {115, 48, 37},  {35, 14, 11},    {355, 136, 109}, {30, 11, 9},
    {365, 128, 107}, {185, 62, 53},   {25, 8, 7},     {95, 29, 26},    {385, 112, 103}, {65, 18, 17},
    {395, 104, 101}, {4, 1, 1},
}};

// Zhou and Fang's refinement: coefficients given at key levels and interpolated between them, and a
// threshold moved at random by a level-dependent strength, which breaks up the regular patterns that
// variable coefficients still leave in the middle tones.
struct KeyLevel {
  int Level;
  float Right;
  float DownLeft;
  float Down;
  float Strength;
};
constexpr std::array<KeyLevel, 18> kZhouFang{{
    {0, 13, 0, 5, 0.f},
    {1, 1300249, 0, 499250, 0.f},
    {2, 213113, 287, 99357, 0.f},
    {3, 351854, 0, 199965, 0.f},
    {4, 801100, 0, 490999, 0.f},
    {10, 704075, 297466, 303694, 0.f},
    {22, 46613, 31917, 21469, 0.f},
    {32, 47482, 30617, 21900, 0.f},
    {44, 43024, 42131, 14826, 0.34f},
    {64, 36411, 43219, 20369, 0.50f},
    {72, 38477, 53843, 7678, 0.50f},
    {77, 40503, 51547, 7948, 0.50f},
    {85, 35865, 34108, 30026, 1.00f},
    {95, 34117, 36899, 28983, 0.17f},
    {102, 35464, 35049, 29485, 0.50f},
    {107, 16477, 18810, 14712, 0.70f},
    {112, 33360, 37954, 28685, 0.79f},
    {127, 35269, 36066, 28664, 1.00f},
}};

struct Variable {
  float Right, DownLeft, Down, Strength;
};

std::array<Variable, 256> OstromoukhovTable() {
  std::array<Variable, 256> t{};
  for (int v = 0; v < 128; ++v) {
    const Coefficients& c = kOstromoukhov[static_cast<std::size_t>(v)];
    const float sum = static_cast<float>(c.Right + c.DownLeft + c.Down);
    t[static_cast<std::size_t>(v)] =
        t[static_cast<std::size_t>(255 - v)] = {c.Right / sum, c.DownLeft / sum, c.Down / sum, 0};
  }
  return t;
}

std::array<Variable, 256> ZhouFangTable() {
  std::array<Variable, 256> t{};
  for (int v = 0; v < 128; ++v) {
    std::size_t k = 0;
    while (k + 1 < kZhouFang.size() && kZhouFang[k + 1].Level <= v) ++k;
    const KeyLevel& a = kZhouFang[k];
    const KeyLevel& b = kZhouFang[std::min(k + 1, kZhouFang.size() - 1)];
    const float f = b.Level == a.Level ? 0.f : static_cast<float>(v - a.Level) / static_cast<float>(b.Level - a.Level);
    const float sa = a.Right + a.DownLeft + a.Down, sb = b.Right + b.DownLeft + b.Down;
    const auto mix = [&](float x, float y) { return x / sa * (1 - f) + y / sb * f; };
    const Variable c{mix(a.Right, b.Right), mix(a.DownLeft, b.DownLeft), mix(a.Down, b.Down),
                     a.Strength * (1 - f) + b.Strength * f};
    t[static_cast<std::size_t>(v)] = t[static_cast<std::size_t>(255 - v)] = c;
  }
  return t;
}

// Variable-coefficient diffusion: the coefficients are those of the pixel's own level before any error
// reached it. With `modulate`, the threshold is moved by up to +-64 levels times the level's strength.
void DiffuseVariable(Levels level, int width, int height, const std::array<Variable, 256>& table, bool modulate,
                     bool serpentine, Dark dark) {
  const std::vector<float> original(level.begin(), level.end());
  std::minstd_rand random(20);  // a fixed seed: the same picture gives the same bytes
  std::uniform_real_distribution<float> shift(-64.f, 64.f);
  for (int y = 0; y < height; ++y) {
    const bool back = serpentine && (y & 1) != 0;
    const int step = back ? -1 : 1;
    for (int k = 0; k < width; ++k) {
      const int x = back ? width - 1 - k : k;
      const std::size_t i = At(x, y, width);
      const int key = static_cast<int>(std::clamp(std::lround(original[i]), 0L, 255L));
      const Variable& c = table[static_cast<std::size_t>(key)];
      const float threshold = modulate ? 128.f + c.Strength * shift(random) : 128.f;
      dark[i] = level[i] < threshold;
      const float error = level[i] - (dark[i] ? 0.f : 255.f);
      const int nx = x + step, bx = x - step;
      if (nx >= 0 && nx < width) level[i + static_cast<std::size_t>(step)] += error * c.Right;
      if (y + 1 < height) {
        if (bx >= 0 && bx < width) level[At(bx, y + 1, width)] += error * c.DownLeft;
        level[At(x, y + 1, width)] += error * c.Down;
      }
    }
  }
}

void Ostromoukhov(Levels level, int width, int height, const DitherOptions& o, Dark dark) {
  static const std::array<Variable, 256> table = OstromoukhovTable();
  DiffuseVariable(level, width, height, table, false, o.Serpentine, dark);
}

void ZhouFang(Levels level, int width, int height, const DitherOptions& o, Dark dark) {
  static const std::array<Variable, 256> table = ZhouFangTable();
  DiffuseVariable(level, width, height, table, true, o.Serpentine, dark);
}

// Riemersma: the pixels are visited along a Hilbert curve, and each carries the errors of the last
// kHistory pixels before it, the newest weighed kRatio^-1 times the oldest; the weights add up to one, so
// every error is passed on whole. The curve keeps the errors local in every direction.
constexpr int kHistory = 16;
constexpr float kRatio = 1.f / 16.f;

// The point at distance `d` along the Hilbert curve that fills a `side` x `side` square (side a power of 2).
void HilbertPoint(int side, int d, int& x, int& y) {
  x = y = 0;
  for (int s = 1, t = d; s < side; s *= 2, t /= 4) {
    const int rx = 1 & (t / 2);
    const int ry = 1 & (t ^ rx);
    if (ry == 0) {
      if (rx == 1) {
        x = s - 1 - x;
        y = s - 1 - y;
      }
      std::swap(x, y);
    }
    x += s * rx;
    y += s * ry;
  }
}

void Riemersma(Levels level, int width, int height, const DitherOptions&, Dark dark) {
  static const std::array<float, kHistory> weight = [] {
    std::array<float, kHistory> w{};
    float sum = 0;
    for (int i = 0; i < kHistory; ++i)
      sum += w[static_cast<std::size_t>(i)] = std::pow(kRatio, 1.f - static_cast<float>(i) / (kHistory - 1));
    for (float& v : w) v /= sum;
    return w;
  }();  // oldest first
  int side = 1;
  while (side < std::max(width, height)) side *= 2;
  std::array<float, kHistory> history{};
  std::size_t newest = 0;  // history is a ring: history[newest] is the newest error
  const long long points = static_cast<long long>(side) * side;
  for (long long d = 0; d < points; ++d) {
    int x, y;
    HilbertPoint(side, static_cast<int>(d), x, y);
    if (x >= width || y >= height) continue;
    float carried = 0;
    for (int k = 0; k < kHistory; ++k) {
      // k = 0 is the oldest.
      carried += history[(newest + 1 + static_cast<std::size_t>(k)) % kHistory] * weight[static_cast<std::size_t>(k)];
    }
    const std::size_t i = At(x, y, width);
    const float v = level[i] + carried;
    dark[i] = v < 128.f;
    newest = (newest + 1) % kHistory;
    history[newest] = v - (dark[i] ? 0.f : 255.f);
  }
}

// Direct binary search: from Sierra Lite's result, each pixel is flipped wherever that brings the result,
// blurred as the eye blurs it (a Gaussian of kSearchSigma pixels), closer to the picture blurred the same
// way, pass after pass until no flip helps. The blurred error's change for a flip at p is the flip times
// the autocorrelation A of the blur, so the search keeps c = A * (picture - result) and reads each flip's
// gain from it.
constexpr double kSearchSigma = 1.2;
constexpr int kSearchPasses = 8;

void DirectBinarySearch(Levels level, int width, int height, const DitherOptions& o, Dark dark) {
  const std::vector<float> target(level.begin(), level.end());
  Diffuse(level, width, height, kSierraLite, o.Serpentine, dark);
  constexpr int r = 4, ar = 2 * r;  // the blur's reach and its autocorrelation's
  std::array<double, 2 * r + 1> g{};
  double sum = 0;
  for (int k = -r; k <= r; ++k)
    sum += g[static_cast<std::size_t>(k + r)] = std::exp(-k * k / (2 * kSearchSigma * kSearchSigma));
  for (double& v : g) v /= sum;
  // The 1-D autocorrelation; the 2-D one is its product across and down.
  std::array<double, 2 * ar + 1> a1{};
  for (int d = -ar; d <= ar; ++d) {
    for (int k = -r; k <= r; ++k) {
      if (k + d >= -r && k + d <= r)
        a1[static_cast<std::size_t>(d + ar)] +=
            g[static_cast<std::size_t>(k + r)] * g[static_cast<std::size_t>(k + d + r)];
    }
  }
  const auto A = [&](int dx, int dy) {
    return a1[static_cast<std::size_t>(dx + ar)] * a1[static_cast<std::size_t>(dy + ar)];
  };
  const std::size_t n = static_cast<std::size_t>(width) * height;
  std::vector<double> c(n, 0.0);
  const auto spread = [&](int px, int py, double amount) {
    for (int y = std::max(0, py - ar); y <= std::min(height - 1, py + ar); ++y) {
      for (int x = std::max(0, px - ar); x <= std::min(width - 1, px + ar); ++x)
        c[At(x, y, width)] += amount * A(x - px, y - py);
    }
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t i = At(x, y, width);
      const double d = std::clamp(target[i] / 255.0, 0.0, 1.0) - (dark[i] ? 0.0 : 1.0);
      if (d != 0) spread(x, y, d);
    }
  }
  const double self = A(0, 0);
  for (int pass = 0; pass < kSearchPasses; ++pass) {
    bool changed = false;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::size_t i = At(x, y, width);
        // Flipping a dark pixel light lowers the difference by one; a light one dark raises it by one.
        const double step = dark[i] ? -1.0 : 1.0;
        if (2 * step * c[i] + self < -1e-9) {
          dark[i] = dark[i] ? 0 : 1;
          spread(x, y, step);
          changed = true;
        }
      }
    }
    if (!changed) break;
  }
}

// --- Threshold maps --------------------------------------------------------------------------------------

std::vector<std::uint16_t> BayerRanks(int side) {
  // Each doubling puts the 2 x 2 Bayer order on top of the smaller matrix: neighbours as far apart as can be.
  std::vector<std::uint16_t> m{0};
  for (int n = 1; n < side; n *= 2) {
    std::vector<std::uint16_t> next(static_cast<std::size_t>(4 * n * n));
    constexpr int kTwo[2][2] = {{0, 2}, {3, 1}};
    for (int y = 0; y < 2 * n; ++y) {
      for (int x = 0; x < 2 * n; ++x) {
        next[At(x, y, 2 * n)] = static_cast<std::uint16_t>(kTwo[y & 1][x & 1] * n * n + m[At(x >> 1, y >> 1, n)]);
      }
    }
    m = std::move(next);
  }
  return m;
}

// A clustered-dot screen at 45 degrees: two dots in each 8 x 8 cell that grow from their centres as the grey
// darkens, which keep their shape where a dispersed pattern would break up.
constexpr int kClusterSide = 8;
std::vector<std::uint16_t> ClusteredRanks() {
  constexpr int n = kClusterSide * kClusterSide;
  std::vector<double> spot(n);

  for (int y = 0; y < kClusterSide; ++y) {
    for (int x = 0; x < kClusterSide; ++x) {
      const double u = 2 * std::numbers::pi * (x + 0.5) / kClusterSide,
                   v = 2 * std::numbers::pi * (y + 0.5) / kClusterSide;
      spot[At(x, y, kClusterSide)] = std::cos(u) + std::cos(v);
    }
  }
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return spot[a] > spot[b]; });
  // The highest spot turns dark first, so it holds the highest threshold.
  std::vector<std::uint16_t> rank(n);
  for (int r = 0; r < n; ++r) rank[static_cast<std::size_t>(order[r])] = static_cast<std::uint16_t>(n - 1 - r);
  return rank;
}

struct Map {
  int Side;
  std::vector<std::uint16_t> Rank;
};

// Each map is made on its first use only: the blue-noise one takes a few tens of milliseconds.
const Map& MapFor(Dither method) {
  switch (method) {
    case Dither::Bayer2: {
      static const Map m{2, BayerRanks(2)};
      return m;
    }
    case Dither::Bayer4: {
      static const Map m{4, BayerRanks(4)};
      return m;
    }
    case Dither::Bayer16: {
      static const Map m{16, BayerRanks(16)};
      return m;
    }
    case Dither::ClusteredDot: {
      static const Map m{kClusterSide, ClusteredRanks()};
      return m;
    }
    case Dither::BlueNoise: {
      static const Map m{kBlueNoiseSide, std::vector<std::uint16_t>(BlueNoiseRanks().begin(), BlueNoiseRanks().end())};
      return m;
    }
    default: {
      static const Map m{8, BayerRanks(8)};
      return m;
    }
  }
}

template <Dither Method>
void Ordered(Levels level, int width, int height, const DitherOptions&, Dark dark) {
  const Map& m = MapFor(Method);
  const float step = 256.f / static_cast<float>(m.Side * m.Side);
  for (int y = 0; y < height; ++y) {
    const std::uint16_t* row = m.Rank.data() + static_cast<std::size_t>(y % m.Side) * m.Side;
    for (int x = 0; x < width; ++x) {
      const std::size_t i = At(x, y, width);
      // Rank k of n stands for the grey (k + 0.5) * 256 / n: a flat grey g darkens about (256 - g) / 256 of the
      // cells. Held below white, so that white stays white in the maps of more than 256 cells.
      dark[i] = level[i] < std::min(255.f, (static_cast<float>(row[x % m.Side]) + 0.5f) * step);
    }
  }
}

constexpr std::array<DitherInfo, 19> kDithers{{
    {Dither::None, "threshold", "Threshold", DitherFamily::Threshold, Threshold},
    {Dither::FloydSteinberg, "floyd-steinberg", "Floyd-Steinberg", DitherFamily::Diffusion, Kernel_<kFloydSteinberg>},
    {Dither::JarvisJudiceNinke, "jarvis", "Jarvis-Judice-Ninke", DitherFamily::Diffusion, Kernel_<kJarvisJudiceNinke>},
    {Dither::Stucki, "stucki", "Stucki", DitherFamily::Diffusion, Kernel_<kStucki>},
    {Dither::Burkes, "burkes", "Burkes", DitherFamily::Diffusion, Kernel_<kBurkes>},
    {Dither::Sierra, "sierra", "Sierra", DitherFamily::Diffusion, Kernel_<kSierra>},
    {Dither::TwoRowSierra, "sierra2", "Two-row Sierra", DitherFamily::Diffusion, Kernel_<kTwoRowSierra>},
    {Dither::SierraLite, "sierra-lite", "Sierra Lite", DitherFamily::Diffusion, Kernel_<kSierraLite>},
    {Dither::Atkinson, "atkinson", "Atkinson", DitherFamily::Diffusion, Kernel_<kAtkinson>},
    {Dither::Ostromoukhov, "ostromoukhov", "Ostromoukhov", DitherFamily::Diffusion, Ostromoukhov},
    {Dither::ZhouFang, "zhou-fang", "Zhou-Fang", DitherFamily::Diffusion, ZhouFang},
    {Dither::Riemersma, "riemersma", "Riemersma", DitherFamily::Diffusion, Riemersma},
    {Dither::DirectBinarySearch, "dbs", "Direct binary search", DitherFamily::Diffusion, DirectBinarySearch},
    {Dither::Bayer2, "bayer2", "Bayer 2x2", DitherFamily::Map, Ordered<Dither::Bayer2>},
    {Dither::Bayer4, "bayer4", "Bayer 4x4", DitherFamily::Map, Ordered<Dither::Bayer4>},
    {Dither::Ordered, "bayer8", "Bayer 8x8", DitherFamily::Map, Ordered<Dither::Ordered>},
    {Dither::Bayer16, "bayer16", "Bayer 16x16", DitherFamily::Map, Ordered<Dither::Bayer16>},
    {Dither::ClusteredDot, "clustered", "Clustered dot", DitherFamily::Map, Ordered<Dither::ClusteredDot>},
    {Dither::BlueNoise, "blue-noise", "Blue noise", DitherFamily::Map, Ordered<Dither::BlueNoise>},
}};

}  // namespace

std::span<const DitherInfo> Dithers() { return kDithers; }

const DitherInfo& DitherInfoOf(Dither method) {
  for (const DitherInfo& d : kDithers) {
    if (d.Method == method) return d;
  }
  return kDithers[0];
}

std::optional<Dither> DitherByName(std::string_view name) {
  if (name == "ordered") return Dither::Ordered;
  for (const DitherInfo& d : kDithers) {
    if (d.Name == name) return d.Method;
  }
  return std::nullopt;
}

void RunDither(Dither method, std::span<float> levels, int width, int height, const DitherOptions& options,
               std::span<std::uint8_t> dark) {
  DitherInfoOf(method).Run(levels, width, height, options, dark);
}

ThresholdMap MapOf(Dither method) {
  const Map& m = MapFor(method);
  return {m.Side, m.Rank};
}

}  // namespace mirelo
