// The conversion's dithers through ConvertFrame: how much light a flat grey keeps in linear light for every
// method and every grey, that a shared threshold map keeps the still parts of an animation still, what the
// gallery proposes for drawings, photos and animations, and that its tiles are what ConvertFrame gives.

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <iostream>
#include <random>

#include "document/dither_gallery.h"
#include "document/picture_convert.h"

namespace mirelo {
namespace {

GreyImage Flat(int width, int height, int level) {
  GreyImage g;
  g.Width = width;
  g.Height = height;
  g.Levels.assign(static_cast<std::size_t>(width) * height, static_cast<std::uint8_t>(level));
  return g;
}

DecodedPicture Picture(std::vector<GreyImage> frames) {
  DecodedPicture p;
  p.Size = QSize(frames[0].Width, frames[0].Height);
  p.FrameCount = static_cast<int>(frames.size());
  for (GreyImage& g : frames) {
    DecodedFrame f;
    f.AutoThreshold = OtsuThreshold(g);
    f.Grey = std::move(g);
    p.Frames.push_back(std::move(f));
  }
  return p;
}

double LightShare(const MonoImage& m) {
  int light = 0;
  for (int y = 0; y < m.Height; ++y) {
    for (int x = 0; x < m.Width; ++x) light += m.IsDark(x, y) ? 0 : 1;
  }
  return static_cast<double>(light) / (m.Width * m.Height);
}

// The light an sRGB grey stands for, as a share of white's.
double LinearLight(int level) {
  const double c = level / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

MonoImage Convert(const DecodedPicture& p, std::size_t frame, const ConvertSettings& s) {
  QString error;
  const std::optional<MonoImage> m = ConvertFrame(p, frame, s, error);
  EXPECT_TRUE(m) << error.toStdString();
  return m.value_or(MonoImage{});
}

struct ToneCase {
  Dither Method;
  double Tolerance;
};
void PrintTo(const ToneCase& c, std::ostream* os) { *os << DitherInfoOf(c.Method).Name; }

class LinearToneTest : public ::testing::TestWithParam<ToneCase> {};

// Every grey 0 .. 255 as a flat 96 x 96 picture.
TEST_P(LinearToneTest, flatGrey_keepsTheShareOfLightItStandsFor) {
  const ToneCase c = GetParam();
  ConvertSettings s;
  s.Method = c.Method;
  double worst = 0;
  for (int level = 0; level < 256; ++level) {
    const double share = LightShare(Convert(Picture({Flat(96, 96, level)}), 0, s));
    EXPECT_NEAR(share, LinearLight(level), c.Tolerance) << "grey " << level;
    worst = std::max(worst, std::abs(share - LinearLight(level)));
  }
  std::cout << DitherInfoOf(c.Method).Name << ": at most " << worst * 100 << " % off\n";
}

INSTANTIATE_TEST_SUITE_P(
    EveryMethod, LinearToneTest,
    ::testing::Values(ToneCase{Dither::FloydSteinberg, 0.02}, ToneCase{Dither::JarvisJudiceNinke, 0.02},
                      ToneCase{Dither::Stucki, 0.02}, ToneCase{Dither::Burkes, 0.02}, ToneCase{Dither::Sierra, 0.02},
                      ToneCase{Dither::TwoRowSierra, 0.02}, ToneCase{Dither::SierraLite, 0.02},
                      ToneCase{Dither::Ostromoukhov, 0.02}, ToneCase{Dither::ZhouFang, 0.02},
                      ToneCase{Dither::Riemersma, 0.02}, ToneCase{Dither::Ordered, 0.02},
                      ToneCase{Dither::Bayer16, 0.02}, ToneCase{Dither::ClusteredDot, 0.02},
                      ToneCase{Dither::BlueNoise, 0.02},
                      // The small maps have only 4 and 16 steps: each grey is held to the nearest of them.
                      // The search weighs a lone light dot in the dark (or a dark one in the light) by the eye's
                      // blur, which finds it costlier than its light: the far ends thin out a little.
                      ToneCase{Dither::DirectBinarySearch, 0.03}, ToneCase{Dither::Bayer2, 0.125 + 0.005},
                      ToneCase{Dither::Bayer4, 1 / 32.0 + 0.005}),
    [](const auto& info) { return std::to_string(static_cast<int>(info.param.Method)); });

// Atkinson passes on six eighths of each error. Over a flat area of light v (of white's) that stays dark,
// each pixel gathers six eighths of its own sum again: u = v + 3u/4, so u = 4v, which stays below the middle
// while v < 1/8. So greys of less than an eighth of white's light stay black, and likewise those within an
// eighth of white stay white; between, the share follows the light within an eighth.
TEST(AtkinsonToneTest, flatGrey_blackAndWhiteWithinAnEighth_andCloseBetween) {
  ConvertSettings s;
  s.Method = Dither::Atkinson;
  for (int level = 0; level < 256; ++level) {
    const double light = LinearLight(level);
    const double share = LightShare(Convert(Picture({Flat(96, 96, level)}), 0, s));
    if (light < 0.12) {
      EXPECT_EQ(share, 0) << "grey " << level;
    } else if (light > 0.88) {
      EXPECT_EQ(share, 1) << "grey " << level;
    } else {
      EXPECT_NEAR(share, light, 0.125) << "grey " << level;
    }
  }
}

// A still background of a photo-like texture, and a dark square moving across it, one frame to the next.
std::vector<GreyImage> MovingSquare(int frames) {
  std::vector<GreyImage> out;
  for (int f = 0; f < frames; ++f) {
    GreyImage g = Flat(120, 80, 0);
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 120; ++x) {
        const bool square = x >= 10 + 12 * f && x < 30 + 12 * f && y >= 30 && y < 50;
        g.Levels[static_cast<std::size_t>(y * 120 + x)] =
            static_cast<std::uint8_t>(square ? 10 : 60 + (x * 3 + y * 5 + (x * y) % 37) % 160);
      }
    }
    out.push_back(std::move(g));
  }
  return out;
}

struct StillCase {
  Dither Method;
  bool Shared;  // a threshold map shared by every frame
  std::optional<int> Threshold = std::nullopt;
};
void PrintTo(const StillCase& c, std::ostream* os) { *os << DitherInfoOf(c.Method).Name; }

class StillFramesTest : public ::testing::TestWithParam<StillCase> {};

// The share of pixels that change between consecutive frames where the source does not change.
TEST_P(StillFramesTest, animation_stillParts_stayStillUnderASharedMap) {
  const StillCase c = GetParam();
  const DecodedPicture p = Picture(MovingSquare(6));
  ConvertSettings s;
  s.Method = c.Method;
  s.Threshold = c.Threshold;
  double changed = 0, still = 0;
  MonoImage before = Convert(p, 0, s);
  for (std::size_t f = 1; f < p.Frames.size(); ++f) {
    const MonoImage now = Convert(p, f, s);
    for (int y = 0; y < now.Height; ++y) {
      for (int x = 0; x < now.Width; ++x) {
        if (p.Frames[f].Grey.At(x, y) != p.Frames[f - 1].Grey.At(x, y)) continue;
        ++still;
        changed += now.IsDark(x, y) != before.IsDark(x, y) ? 1 : 0;
      }
    }
    before = now;
  }
  std::cout << DitherInfoOf(c.Method).Name << ": " << 100 * changed / still << " % of still pixels change\n";
  if (c.Shared) {
    EXPECT_EQ(changed, 0);
  } else {
    EXPECT_GT(changed, 0);  // error diffusion carries the moving part's errors into the still ones
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, StillFramesTest,
                         ::testing::Values(StillCase{Dither::BlueNoise, true}, StillCase{Dither::Ordered, true},
                                           StillCase{Dither::ClusteredDot, true}, StillCase{Dither::None, true, 128},
                                           // Each frame's own threshold moves with what moves in it.
                                           StillCase{Dither::None, false}, StillCase{Dither::FloydSteinberg, false},
                                           StillCase{Dither::Ostromoukhov, false}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.Method)) +
                                  (info.param.Threshold ? "_fixed" : "");
                         });

QImage TextPicture() {
  QImage image(400, 160, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font = painter.font();
  font.setPixelSize(40);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QRect(10, 10, 380, 140), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Hello mirelo 1234"));
  return image;
}

GreyImage GreyOf(const QImage& image) { return GreyLevels(image); }

GreyImage PhotoLike() {
  std::mt19937 random(5);
  std::normal_distribution<double> noise(0, 12);
  GreyImage g = Flat(200, 150, 0);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      const double v = 128 + 90 * std::sin(x / 23.0) * std::cos(y / 17.0) + noise(random);
      g.Levels[static_cast<std::size_t>(y * 200 + x)] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
    }
  }
  return g;
}

GreyImage Logo() {
  // Two flat tones with smoothed edges, as a drawn logo scaled down has.
  GreyImage g = Flat(160, 100, 235);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 160; ++x) {
      const double d = std::hypot(x - 80.0, y - 50.0) - 35;
      const double t = std::clamp(0.5 - d / 2, 0.0, 1.0);  // 1 inside the disc, a two-pixel edge
      g.Levels[static_cast<std::size_t>(y * 160 + x)] = static_cast<std::uint8_t>(std::lround(235 - t * 205));
    }
  }
  return g;
}

TEST(ProposedDitherTest, drawingsGetTheThreshold_photosTheDither_animationsTheSharedMap) {
  EXPECT_EQ(ProposedDither(GreyOf(TextPicture()), false), Dither::None);
  EXPECT_EQ(ProposedDither(Logo(), false), Dither::None);
  EXPECT_EQ(ProposedDither(Logo(), true), Dither::None);
  EXPECT_EQ(ProposedDither(PhotoLike(), false), kPhotoDither);
  EXPECT_EQ(ProposedDither(PhotoLike(), true), Dither::BlueNoise);
  EXPECT_EQ(ProposedDither(Flat(10, 10, 90), false), Dither::None);
}

TEST(GalleryTest, everyMethod_isConvertFramesResult_withItsFigure) {
  const DecodedPicture p = Picture({PhotoLike()});
  ConvertSettings s;
  s.Size = SizeMode::Fit;
  s.Box = QSize(159, 96);
  QString error;
  const std::vector<GalleryTile> tiles = MakeGallery(p, 0, s, error);
  ASSERT_EQ(tiles.size(), Dithers().size());
  for (const GalleryTile& t : tiles) {
    s.Method = t.Method;
    double figure = -1;
    const std::optional<MonoImage> m = ConvertFrame(p, 0, s, error, &figure);
    ASSERT_TRUE(m);
    EXPECT_EQ(t.Image.Rows, m->Rows) << DitherInfoOf(t.Method).Name;
    EXPECT_DOUBLE_EQ(t.Figure, figure);
    EXPECT_GT(t.Figure, 0);
  }
  const QImage image = GalleryImage(tiles, 2, Dither::None);
  EXPECT_GE(image.width(), 3 * 128 * 2);  // 200 x 150 fitted: 128 x 96
  EXPECT_GE(image.height(), 6 * 96 * 2);
  std::atomic<bool> cancel = true;
  EXPECT_TRUE(MakeGallery(p, 0, s, error, &cancel).empty());
}

// Levels, gamma and sharpening left at rest change nothing, in either mix.
TEST(AdjustmentsTest, atRest_changeNoByte_andEachMovesTheResult) {
  const DecodedPicture p = Picture({PhotoLike()});
  for (const ToneMix mix : {ToneMix::Linear, ToneMix::Perceptual}) {
    ConvertSettings base;
    base.Method = Dither::FloydSteinberg;
    base.Mix = mix;
    const MonoImage plain = Convert(p, 0, base);
    ConvertSettings rest = base;
    rest.LevelsBlack = 0;
    rest.LevelsWhite = 255;
    rest.Gamma = 1;
    rest.SharpenAmount = 0;
    EXPECT_EQ(Convert(p, 0, rest).Rows, plain.Rows);
    for (const auto& change : std::vector<std::function<void(ConvertSettings&)>>{
             [](ConvertSettings& s) { s.LevelsBlack = 40; }, [](ConvertSettings& s) { s.LevelsWhite = 200; },
             [](ConvertSettings& s) { s.AutoLevels = true; }, [](ConvertSettings& s) { s.Gamma = 1.8f; },
             [](ConvertSettings& s) { s.SharpenAmount = 1.5f; }}) {
      ConvertSettings s = base;
      change(s);
      EXPECT_NE(Convert(p, 0, s).Rows, plain.Rows);
    }
  }
}

}  // namespace
}  // namespace mirelo
