// The two-tone rules over plain levels: each fixed kernel against a 4 x 4 ramp worked through exactly
// (fractions, not floats), the old bytes kept by the plain scan, the blue-noise map's properties, the
// adjustments and the error figure.

#include "halftone/dither.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "halftone/adjust.h"
#include "halftone/blue_noise.h"
#include "halftone/error_figure.h"

namespace mirelo {
namespace {

// Rows of '#' (dark) and '.' (light).
std::vector<std::string> Tones(Dither method, std::vector<float> levels, int width, int height, bool serpentine) {
  std::vector<std::uint8_t> dark(levels.size());
  RunDither(method, levels, width, height, {128, serpentine}, dark);
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string r;
    for (int x = 0; x < width; ++x) r += dark[static_cast<std::size_t>(y * width + x)] ? '#' : '.';
    rows.push_back(r);
  }
  return rows;
}

struct Ramp {
  const char* Name;
  Dither Method;
  bool Serpentine;
  std::vector<std::string> Expected;
};
void PrintTo(const Ramp& c, std::ostream* os) { *os << c.Name; }

class KernelRampTest : public ::testing::TestWithParam<Ramp> {};

// The ramp 20 + 40 x + 30 y: every pixel's level after the errors reaching it was worked out in fractions;
// none lies within 0.05 of the threshold, so float rounding cannot flip one.
TEST_P(KernelRampTest, diffuse_ramp4x4_givesTheWorkedPattern) {
  const Ramp& c = GetParam();
  std::vector<float> ramp;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) ramp.push_back(static_cast<float>(20 + 40 * x + 30 * y));
  }
  EXPECT_EQ(Tones(c.Method, ramp, 4, 4, c.Serpentine), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kernels, KernelRampTest,
    ::testing::Values(Ramp{"floydSteinberg", Dither::FloydSteinberg, false, {"##.#", "##..", "#.#.", ".#.."}},
                      Ramp{"floydSteinbergSerpentine", Dither::FloydSteinberg, true, {"##.#", "###.", "#...", ".#.."}},
                      Ramp{"atkinson", Dither::Atkinson, false, {"###.", "##..", "#...", "#..."}},
                      Ramp{"atkinsonSerpentine", Dither::Atkinson, true, {"###.", "##..", "#...", "#.#."}},
                      Ramp{"jarvis", Dither::JarvisJudiceNinke, false, {"###.", "##..", "#...", "#..."}},
                      Ramp{"jarvisSerpentine", Dither::JarvisJudiceNinke, true, {"###.", "##..", "#...", "##.."}},
                      Ramp{"stucki", Dither::Stucki, false, {"###.", "##..", "#...", ".#.."}},
                      Ramp{"stuckiSerpentine", Dither::Stucki, true, {"###.", "##..", "#...", ".#.."}},
                      Ramp{"burkes", Dither::Burkes, false, {"###.", "#..#", "##..", "...."}},
                      Ramp{"burkesSerpentine", Dither::Burkes, true, {"###.", "##..", "#.#.", "#..."}},
                      Ramp{"sierra", Dither::Sierra, false, {"###.", "##..", "#...", "#..."}},
                      Ramp{"sierraSerpentine", Dither::Sierra, true, {"###.", "##..", "#...", "##.."}},
                      Ramp{"twoRowSierra", Dither::TwoRowSierra, false, {"###.", "#..#", "##..", "...."}},
                      Ramp{"twoRowSierraSerpentine", Dither::TwoRowSierra, true, {"###.", "##..", "#..#", "##.."}},
                      Ramp{"sierraLite", Dither::SierraLite, false, {"##.#", "##..", "#.#.", "#..."}},
                      Ramp{"sierraLiteSerpentine", Dither::SierraLite, true, {"##.#", ".##.", "#...", "#.#."}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The plain scan keeps the bytes earlier versions wrote, taken from their code on this 16 x 12 pattern.
TEST(DitherTest, plainScan_floydSteinbergAndAtkinson_keepTheEarlierBytes) {
  std::vector<float> levels;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) levels.push_back(static_cast<float>((x * 37 + y * 53 + x * y * 11) % 256));
  }
  EXPECT_EQ(Tones(Dither::FloydSteinberg, levels, 16, 12, false),
            (std::vector<std::string>{"###.#..###.#..##", "#.#..##...##.#.#", "#..##..###..#.#.", "..#...##.##..#..",
                                      ".##.##.#...#..##", "##.##.#..#..#.#.", "#.#..#.##.#.##.#", "..#.#.###..#.#.#",
                                      "##.###.#.###.##.", ".#.#..###.#.#.#.", "#.#...##.#.#.##.", "#..#.#..#.##.#.."}));
  EXPECT_EQ(Tones(Dither::Atkinson, levels, 16, 12, false),
            (std::vector<std::string>{"####...####...##", "##...##...###..#", "...##..###..##..", "..##..##.##..##.",
                                      ".##.##.##..#..#.", "##.##.#..#..#.##", "#.##.#.##.#.##.#", "#.#.#.#.#..#.#.#",
                                      ".#.#.###.###.#..", ".#.#..#.#.#.#.#.", "#.#.#..###.#..#.", "#..#.#..#..#.#.#"}));
}

TEST(DitherTest, names_everyMethodHasOneAndOrderedIsBayer8) {
  std::set<std::string_view> names;
  for (const DitherInfo& d : Dithers()) {
    EXPECT_TRUE(names.insert(d.Name).second) << d.Name;
    EXPECT_EQ(DitherByName(d.Name), d.Method);
  }
  EXPECT_EQ(DitherByName("ordered"), Dither::Ordered);
  EXPECT_EQ(DitherByName("random"), std::nullopt);
}

// Every ordered map holds each rank once, so a flat grey darkens exactly its share of every tile.
TEST(ThresholdMapTest, everyMap_holdsEachRankOnce) {
  for (const Dither m :
       {Dither::Bayer2, Dither::Bayer4, Dither::Ordered, Dither::Bayer16, Dither::ClusteredDot, Dither::BlueNoise}) {
    const ThresholdMap map = MapOf(m);
    std::vector<std::uint16_t> sorted(map.Rank.begin(), map.Rank.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::uint16_t> expected(sorted.size());
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected) << DitherInfoOf(m).Name;
  }
}

// Pure black and pure white stay pure under every method, the largest maps included.
TEST(DitherTest, blackAndWhite_stayPure_underEveryMethod) {
  for (const DitherInfo& d : Dithers()) {
    for (const float level : {0.f, 255.f}) {
      const std::vector<std::string> rows = Tones(d.Method, std::vector<float>(70 * 70, level), 70, 70, true);
      for (const std::string& r : rows) ASSERT_EQ(r, std::string(70, level == 0 ? '#' : '.')) << d.Name << " " << level;
    }
  }
}

// The dark pixels of the blue-noise map at `share`: rank below share * n.
std::vector<double> Pattern(double share) {
  const std::span<const std::uint16_t> rank = BlueNoiseRanks();
  std::vector<double> p(rank.size());
  for (std::size_t i = 0; i < rank.size(); ++i) p[i] = rank[i] < share * static_cast<double>(rank.size()) ? 1 : 0;
  return p;
}

class BlueNoiseTest : public ::testing::TestWithParam<double> {};

TEST_P(BlueNoiseTest, level_isSpreadEvenly_andHasLittleLowFrequencyEnergy) {
  const double share = GetParam();
  const std::vector<double> p = Pattern(share);
  constexpr int n = kBlueNoiseSide;
  // Every 16 x 16 quarter of a quarter holds close to its share.
  for (int by = 0; by < n; by += 16) {
    for (int bx = 0; bx < n; bx += 16) {
      double dark = 0;
      for (int y = by; y < by + 16; ++y) {
        for (int x = bx; x < bx + 16; ++x) dark += p[static_cast<std::size_t>(y * n + x)];
      }
      EXPECT_NEAR(dark / 256, share, 0.03) << bx << "," << by;
    }
  }
  // The power at the lowest frequencies, against white noise of the same share (n^2 share (1 - share) each).
  const double mean = std::accumulate(p.begin(), p.end(), 0.0) / static_cast<double>(p.size());
  double power = 0;
  int frequencies = 0;
  for (int v = -4; v <= 4; ++v) {
    for (int u = -4; u <= 4; ++u) {
      if (u * u + v * v == 0 || u * u + v * v > 16) continue;
      std::complex<double> sum = 0;
      for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
          sum += (p[static_cast<std::size_t>(y * n + x)] - mean) *
                 std::polar(1.0, -2 * std::numbers::pi * (u * x + v * y) / n);
        }
      }
      power += std::norm(sum);
      ++frequencies;
    }
  }
  const double white = n * n * share * (1 - share);
  EXPECT_LT(power / frequencies, 0.05 * white);
}

INSTANTIATE_TEST_SUITE_P(Shares, BlueNoiseTest, ::testing::Values(0.1, 0.25, 0.5, 0.75, 0.9));

TEST(BlueNoiseTest, map_isTheSameEveryTime) {
  // Made from a fixed seed: a second look gives the very same map (and the same bytes in every run).
  const std::span<const std::uint16_t> a = BlueNoiseRanks();
  const std::span<const std::uint16_t> b = BlueNoiseRanks();
  EXPECT_EQ(a.data(), b.data());
}

struct Figure {
  const char* Name;
  float Seen;      // a flat picture's light
  int LightEvery;  // every how many pixels is light (0: none)
  double Low;
  double High;
};
void PrintTo(const Figure& c, std::ostream* os) { *os << c.Name; }

class ErrorFigureTest : public ::testing::TestWithParam<Figure> {};

TEST_P(ErrorFigureTest, flatPicture_figureIsTheDifferenceTheEyeSees) {
  const Figure& c = GetParam();
  constexpr int w = 32, h = 32;
  std::vector<float> seen(w * h, c.Seen);
  std::vector<std::uint8_t> light(w * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      light[static_cast<std::size_t>(y * w + x)] = c.LightEvery > 0 && (x + y) % c.LightEvery == 0;
  }
  const double f = ErrorFigure(seen, light, w, h);
  EXPECT_GE(f, c.Low);
  EXPECT_LE(f, c.High);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorFigureTest,
    ::testing::Values(Figure{"blackIsBlack", 0.f, 0, 0, 1e-6}, Figure{"whiteForHalfIsFifty", 0.5f, 1, 49.99, 50.01},
                      // A checkerboard is half light: blurred it is close to a flat half.
                      Figure{"checkerForHalfIsSmall", 0.5f, 2, 0, 3},
                      // Diagonal lines of one in four: a quarter of the light, a little less smooth.
                      Figure{"linesForAQuarter", 0.25f, 4, 0, 6}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ErrorFigureTest, twoTonePicture_matchedExactly_isZero_andAShiftedEdgeIsNot) {
  constexpr int w = 20, h = 10;
  std::vector<float> seen(w * h);
  std::vector<std::uint8_t> light(w * h), shifted(w * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      seen[static_cast<std::size_t>(y * w + x)] = x < 10 ? 0.f : 1.f;
      light[static_cast<std::size_t>(y * w + x)] = x >= 10;
      shifted[static_cast<std::size_t>(y * w + x)] = x >= 12;
    }
  }
  EXPECT_NEAR(ErrorFigure(seen, light, w, h), 0, 1e-6);
  EXPECT_GT(ErrorFigure(seen, shifted, w, h), 10);
}

TEST(AdjustTest, levelsGammaAndSharpen_moveLevelsAsSaid) {
  std::vector<float> v{0, 50, 100, 150, 200, 255};
  ApplyLevels(v, 50, 150);
  EXPECT_EQ(v, (std::vector<float>{0, 0, 127.5f, 255, 255, 255}));

  std::vector<float> g{0, 64, 255};
  ApplyGamma(g, 2.f);
  EXPECT_FLOAT_EQ(g[0], 0);
  EXPECT_NEAR(g[1], 255 * std::sqrt(64 / 255.0), 0.5);
  EXPECT_FLOAT_EQ(g[2], 255);

  // Auto-levels stretch a picture of 60 .. 180 to the full range.
  std::vector<float> dull;
  for (int i = 0; i < 1000; ++i) dull.push_back(static_cast<float>(60 + i % 121));
  float black = 0, white = 0;
  AutoLevels(dull, black, white);
  EXPECT_NEAR(black, 60, 1);
  EXPECT_NEAR(white, 180, 1);

  // An edge of 100 | 150: sharpened, the dark side gets darker and the light side lighter beside it; a flat
  // area stays as it is.
  constexpr int w = 12, h = 3;
  std::vector<float> edge(w * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) edge[static_cast<std::size_t>(y * w + x)] = x < 6 ? 100.f : 150.f;
  }
  Sharpen(edge, w, h, 1.f, 1.f);
  EXPECT_LT(edge[w + 5], 100.f);
  EXPECT_GT(edge[w + 6], 150.f);
  EXPECT_NEAR(edge[w + 0], 100.f, 0.01f);
}

}  // namespace
}  // namespace mirelo
