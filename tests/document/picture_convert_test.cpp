// The conversion from grey levels to the LCD's two tones, on properties: where Otsu's threshold falls,
// how dark a flat grey dithers, where a ramp splits, what invert, fit, shrinking and transparency do, and
// that the result is a bitmap the load command admits.

#include "document/picture_convert.h"

#include <gtest/gtest.h>

#include <QImage>
#include <random>

#include "bmp/bmp_writer.h"

namespace mirelo {
namespace {

// Fills the levels row by row from the top, so a level function that draws random numbers is
// called in a fixed pixel order. The cast keeps the low eight bits: a level of 256 would be stored
// as 0, so callers keep to 0..255.
GreyImage Grey(int width, int height, const std::function<int(int, int)>& level) {
  GreyImage g;
  g.Width = width;
  g.Height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) g.Levels.push_back(static_cast<std::uint8_t>(level(x, y)));
  }
  return g;
}

// Makes a one-frame picture as a decoder would hand it over. The threshold is worked out before
// the grey is moved into the frame, as the move leaves the parameter without its levels.
DecodedPicture Picture(GreyImage grey) {
  DecodedPicture p;
  p.Size = QSize(grey.Width, grey.Height);
  DecodedFrame f;
  f.AutoThreshold = OtsuThreshold(grey);
  f.Grey = std::move(grey);
  p.Frames.push_back(std::move(f));
  return p;
}

// Converts frame 0 and reports a refusal with its text. A fatal assertion cannot be used in a
// function that returns a value, so a failed conversion gives an empty image and the calling test
// goes on.
MonoImage Convert(const DecodedPicture& picture, const ConvertSettings& settings) {
  QString error;
  const std::optional<MonoImage> m = ConvertFrame(picture, 0, settings, error);
  EXPECT_TRUE(m) << error.toStdString();
  return m.value_or(MonoImage{});
}

// Counts pixels up to Width, not up to the stride, so that padding bits, which read as dark, do
// not raise the share.
double DarkShare(const MonoImage& m) {
  int dark = 0;
  for (int y = 0; y < m.Height; ++y) {
    for (int x = 0; x < m.Width; ++x) dark += m.IsDark(x, y) ? 1 : 0;
  }
  return static_cast<double>(dark) / (m.Width * m.Height);
}

struct Modes {
  const char* Name;
  int Dark;
  int Light;
  int Spread;       // each pixel within +- Spread of its mode
  double DarkPart;  // of the pixels
};
// Without a PrintTo, GoogleTest would show the struct in its messages as raw bytes.
void PrintTo(const Modes& c, std::ostream* os) { *os << c.Name; }

class OtsuTest : public ::testing::TestWithParam<Modes> {};

// A level below the threshold turns dark, so the threshold must lie above the darkest mode's
// highest level and may equal the light mode's lowest. For "noisy" the levels are 15..65 and
// 175..225, which admits 66..175. The spreads also keep the levels inside 0..255, so none wraps in
// Grey.
TEST_P(OtsuTest, otsu_bimodalPicture_fallsBetweenItsModes) {
  const Modes m = GetParam();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> noise(-m.Spread, m.Spread);
  std::uniform_real_distribution<double> pick(0, 1);
  const GreyImage g =
      Grey(80, 60, [&](int, int) { return (pick(random) < m.DarkPart ? m.Dark : m.Light) + noise(random); });
  const int t = OtsuThreshold(g);
  EXPECT_GT(t, m.Dark + m.Spread) << t;
  EXPECT_LE(t, m.Light - m.Spread) << t;
}

INSTANTIATE_TEST_SUITE_P(Pictures, OtsuTest,
                         ::testing::Values(Modes{"twoLevels", 60, 190, 0, 0.5}, Modes{"noisy", 40, 200, 25, 0.3},
                                           Modes{"lightPair", 150, 230, 10, 0.7},
                                           Modes{"mostlyLight", 20, 120, 15, 0.1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Thresholds from 61 to 190 split 60 and 190 equally well; the middle of that tie, (60 + 190) / 2
// = 125, is expected. A flat picture has no split to find and falls back to 128.
TEST(OtsuTest, otsu_twoExactLevels_splitsMidway_andOneLevelGivesTheMiddle) {
  EXPECT_EQ(OtsuThreshold(Grey(10, 10, [](int x, int) { return x < 5 ? 60 : 190; })), 125);
  EXPECT_EQ(OtsuThreshold(Grey(10, 10, [](int, int) { return 77; })), 128);
}

// Tolerance is the allowed error in the share of dark pixels, from 0 to 1; 0.01 of the 96x96 test
// picture is about 92 pixels.
struct FlatGrey {
  Dither Method;
  int Level;
  double Tolerance;
};
void PrintTo(const FlatGrey& c, std::ostream* os) { *os << static_cast<int>(c.Method) << "_" << c.Level; }

class DitherTest : public ::testing::TestWithParam<FlatGrey> {};

// With the perceptual mix the dark share follows the stored level directly: level 64 must darken
// (255 - 64) / 255, about 0.749 of the pixels. The ends count too: level 0 must come out dark and
// 255 light, within the tolerance.
TEST_P(DitherTest, perceptualDither_flatGrey_darkensItsShareOfLevels) {
  const FlatGrey c = GetParam();
  ConvertSettings s;
  s.Method = c.Method;
  s.Mix = ToneMix::Perceptual;
  const MonoImage m = Convert(Picture(Grey(96, 96, [&](int, int) { return c.Level; })), s);
  EXPECT_NEAR(DarkShare(m), (255.0 - c.Level) / 255.0, c.Tolerance);
}

std::vector<FlatGrey> FlatGreys() {
  std::vector<FlatGrey> cases;
  for (const int level : {0, 16, 64, 128, 192, 240, 255}) {
    cases.push_back({Dither::FloydSteinberg, level, 0.01});
    cases.push_back({Dither::Ordered, level, 0.01});
    // Atkinson drops a quarter of each error, so it rounds light greys up to white and dark ones to black.
    cases.push_back({Dither::Atkinson, level, 0.08});
  }
  return cases;
}
INSTANTIATE_TEST_SUITE_P(Levels, DitherTest, ::testing::ValuesIn(FlatGreys()));

// Each column's level is its own number, so the split shows the comparison to be strict: at
// threshold 100, column 99 is dark and column 100 light. Threshold 0 darkens nothing and 255 the
// whole ramp. The ramp stops at 255 columns because the default size mode refuses a wider picture.
TEST(ConvertTest, threshold_ramp_splitsAtTheThresholdColumn) {
  const DecodedPicture ramp = Picture(Grey(255, 3, [](int x, int) { return x; }));
  for (const int t : {0, 1, 100, 128, 255}) {
    ConvertSettings s;
    s.Threshold = t;
    const MonoImage m = Convert(ramp, s);
    for (int x = 0; x < 255; ++x) ASSERT_EQ(m.IsDark(x, 1), x < t) << "column " << x << " at " << t;
  }
}

TEST(ConvertTest, threshold_default_isThePicturesOwn) {
  // Two greys that a fixed middle threshold would both leave light.
  const DecodedPicture p = Picture(Grey(20, 4, [](int x, int) { return x < 10 ? 150 : 230; }));
  // Empty settings set no threshold, so the frame's AutoThreshold decides; for two equal halves of
  // 150 and 230 that is the midpoint, 190.
  const MonoImage m = Convert(p, {});
  EXPECT_TRUE(m.IsDark(0, 0));
  EXPECT_FALSE(m.IsDark(19, 0));
}

// A width of 45 is no multiple of 8, so the rows end in padding bits. A zero bit reads as dark,
// which is why the padding must still be dark after inverting: flipping whole bytes would set
// those bits. The contrast is there to show that the swap holds with a tone change as well.
TEST(ConvertTest, invert_everySetting_swapsEveryPixelAndKeepsThePaddingZero) {
  std::mt19937 random(3);
  const DecodedPicture p = Picture(Grey(45, 31, [&](int, int) { return static_cast<int>(random() % 256); }));
  for (const Dither method : {Dither::None, Dither::FloydSteinberg, Dither::Atkinson, Dither::Ordered}) {
    ConvertSettings s;
    s.Method = method;
    s.Contrast = 20;
    const MonoImage plain = Convert(p, s);
    s.Invert = true;
    const MonoImage inverted = Convert(p, s);
    for (int y = 0; y < plain.Height; ++y) {
      for (int x = 0; x < plain.Width; ++x) ASSERT_NE(plain.IsDark(x, y), inverted.IsDark(x, y));
      for (int x = plain.Width; x < plain.Stride * 8; ++x) ASSERT_TRUE(inverted.IsDark(x, y)) << "padding bit " << x;
    }
  }
}

// Contrast scales the distance from 128: at 25, level 100 goes to 128 - 28 * 2 = 72; at -25, level
// 160 goes to 128 + 32 / 2 = 144. The brightness limits reach far enough to turn black white and
// white black.
TEST(ConvertTest, tone_brightnessAndContrast_moveTheLevelsAsDocumented) {
  EXPECT_EQ(ToneLevel(77.f, 0, 0), 77.f);
  EXPECT_FLOAT_EQ(ToneLevel(100.f, 0, 25), 72.f);    // twice as far below the middle
  EXPECT_FLOAT_EQ(ToneLevel(160.f, 0, -25), 144.f);  // half as far above it
  EXPECT_EQ(ToneLevel(0.f, kMaxBrightness, 0), 255.f);
  EXPECT_EQ(ToneLevel(255.f, kMinBrightness, 0), 0.f);
  // The grey sits exactly on the threshold, so one step of brightness either way must tip the
  // whole picture.
  const DecodedPicture mid = Picture(Grey(8, 8, [](int, int) { return 128; }));
  ConvertSettings s;
  s.Threshold = 128;
  s.Brightness = -1;
  EXPECT_EQ(DarkShare(Convert(mid, s)), 1.0);
  s.Brightness = 1;
  EXPECT_EQ(DarkShare(Convert(mid, s)), 0.0);
}

struct Fit {
  QSize Picture;
  QSize Box;
};
void PrintTo(const Fit& c, std::ostream* os) {
  *os << c.Picture.width() << "x" << c.Picture.height() << "_in_" << c.Box.width() << "x" << c.Box.height();
}

class FitTest : public ::testing::TestWithParam<Fit> {};

// One side must touch the box, so small pictures are enlarged: 32x32 becomes 96x96 in 159x96. A
// refusal becomes an invalid QSize and stops the test before the sizes are compared.
TEST_P(FitTest, fit_keepsTheAspectAndStaysInsideTheBox) {
  const auto [picture, box] = GetParam();
  ConvertSettings s;
  s.Size = SizeMode::Fit;
  s.Box = box;
  QString error;
  const QSize r = ResultSize(picture, s, error).value_or(QSize());
  ASSERT_TRUE(r.isValid());
  EXPECT_LE(r.width(), box.width());
  EXPECT_LE(r.height(), box.height());
  EXPECT_TRUE(r.width() == box.width() || r.height() == box.height());
  // The other side is the exact one rounded to the nearest pixel, and at least one pixel.
  const double exactW = static_cast<double>(r.height()) * picture.width() / picture.height();
  const double exactH = static_cast<double>(r.width()) * picture.height() / picture.width();
  // The side that touches the box is exact, so the rounding is checked on the other one. 1024x768
  // in 130x64 is held by its height, and 64 * 1024 / 768 = 85.33 gives a width of 85. For 5000x3
  // the exact height is 0.153, which the max raises to 1.
  if (r.width() == box.width()) {
    EXPECT_LE(std::abs(r.height() - std::max(1.0, exactH)), 0.5 + 1e-9);
  } else {
    EXPECT_LE(std::abs(r.width() - std::max(1.0, exactW)), 0.5 + 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FitTest,
                         ::testing::Values(Fit{{6000, 4000}, {159, 96}}, Fit{{4000, 6000}, {159, 96}},
                                           Fit{{1024, 768}, {130, 64}}, Fit{{32, 32}, {159, 96}},
                                           Fit{{5000, 3}, {255, 255}}, Fit{{159, 96}, {159, 96}},
                                           Fit{{1, 1000}, {200, 120}}));

// Default settings keep the original size. One pixel too many on one side is enough for a refusal,
// while the limit itself is admitted.
TEST(ConvertTest, size_originalOver255_isRefused) {
  ConvertSettings s;
  QString error;
  EXPECT_FALSE(ResultSize(QSize(256, 10), s, error));
  EXPECT_EQ(error, QStringLiteral("256x10 is larger than the 255x255 the window admits"));
  EXPECT_EQ(ResultSize(QSize(255, 255), s, error), QSize(255, 255));
}

// The sizes are mostly no whole fraction of 211x97, so source pixels are shared between results;
// uneven weights would shift the mean.
TEST(ConvertTest, resample_shrinkingOrEnlarging_keepsTheMeanAndTheRange) {
  std::mt19937 random(11);
  const GreyImage g = Grey(211, 97, [&](int, int) { return static_cast<int>(random() % 200) + 20; });
  double mean = 0;
  for (const std::uint8_t v : g.Levels) mean += v;
  mean /= static_cast<double>(g.Levels.size());
  for (const QSize size : {QSize(159, 96), QSize(70, 31), QSize(13, 5), QSize(211, 97)}) {
    const std::vector<float> r = Resample(g, size);
    double m = 0;
    for (const float v : r) m += v;
    EXPECT_NEAR(m / static_cast<double>(r.size()), mean, 1.0) << size.width();
  }
  // Enlarging may not overshoot the source's 20..219, as a filter with negative weights would at
  // sharp edges.
  for (const float v : Resample(g, QSize(250, 240))) {
    ASSERT_GE(v, 20.f - 1e-3f);
    ASSERT_LE(v, 219.f + 1e-3f);
  }
  // Halving puts two black and two white pixels in each 2x2 block, hence 127.5; picking single
  // pixels would give 0 or 255.
  const GreyImage checker = Grey(64, 64, [](int x, int y) { return (x + y) % 2 ? 255 : 0; });
  for (const float v : Resample(checker, QSize(32, 32))) ASSERT_NEAR(v, 127.5f, 1e-3f);
}

// Equal channels must come back exactly, without a rounding step lost for one of the 256 levels.
// The colours are checked mainly by their order. The bound on blue rules out a plain weighted sum:
// with the common weight of 0.114 it would be 29.
TEST(GreyTest, luminance_greysKeepTheirLevel_andColoursGoAsAPersonSeesThem) {
  for (int v = 0; v < 256; ++v) ASSERT_EQ(Luminance(v, v, v), v);
  const int blue = Luminance(0, 0, 255), red = Luminance(255, 0, 0), green = Luminance(0, 255, 0);
  EXPECT_LT(blue, red);
  EXPECT_LT(red, green);
  EXPECT_LT(Luminance(255, 255, 0), 255);  // yellow, lighter than green, darker than white
  EXPECT_GT(Luminance(255, 255, 0), green);
  // Pure blue is far from black to the eye: more than a quarter of the way to white.
  EXPECT_GT(blue, 64);
}

// Black at alpha 85 over white gives 255 - 85 = 170, so the mixing is done on the stored levels.
// The premultiplied copy must agree, and a fully clear pixel must be white whatever colour it
// still carries.
TEST(GreyTest, transparency_isLaidOverWhite) {
  QImage image(4, 1, QImage::Format_ARGB32);
  for (int x = 0; x < 4; ++x) image.setPixel(x, 0, qRgba(0, 0, 0, x * 85));  // clear to opaque black
  const GreyImage g = GreyLevels(image);
  EXPECT_EQ(g.Levels, (std::vector<std::uint8_t>{255, 170, 85, 0}));
  const GreyImage premultiplied = GreyLevels(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  EXPECT_EQ(premultiplied.Levels, g.Levels);
  EXPECT_EQ(LuminanceOverWhite(0, 0, 255, 0), 255);
}

// Neither side divides by 3, so the result is rounded up to 4x3 and the edge blocks are smaller.
// The corner block is the single pixel (9, 6) with level 198; dividing by a full block's 9 would
// give 22. The seven rows go in from the top before the result is taken.
TEST(GreyTest, boxReducer_eachPixelIsTheMeanOfItsBlock) {
  const GreyImage g = Grey(10, 7, [](int x, int y) { return x * 20 + y * 3; });
  BoxReducer reducer(10, 7, 3);
  for (int y = 0; y < 7; ++y) reducer.AddRow(g.Row(y));
  const GreyImage r = reducer.Take();
  ASSERT_EQ(r.Width, 4);
  ASSERT_EQ(r.Height, 3);
  for (int by = 0; by < 3; ++by) {
    for (int bx = 0; bx < 4; ++bx) {
      double sum = 0;
      int count = 0;
      for (int y = by * 3; y < std::min(7, by * 3 + 3); ++y) {
        for (int x = bx * 3; x < std::min(10, bx * 3 + 3); ++x, ++count) sum += g.At(x, y);
      }
      EXPECT_NEAR(r.At(bx, by), sum / count, 0.5) << bx << "," << by;
    }
  }
}

// The source is wider than 255, which is admitted because the limit applies to the result: 300x200
// in 159x96 is held by its height and becomes 96 * 300 / 200 = 144 wide. The size found by the
// check is what the pixel reader is given, as when a file is loaded.
TEST(ConvertTest, bitmap_everyDither_isAdmittedByTheLoadCheckAndReadsBackAsConverted) {
  const DecodedPicture p = Picture(Grey(300, 200, [](int x, int y) { return (x * y) % 256; }));
  for (const Dither method : {Dither::None, Dither::FloydSteinberg, Dither::Atkinson, Dither::Ordered}) {
    ConvertSettings s;
    s.Size = SizeMode::Fit;
    s.Box = QSize(159, 96);
    s.Method = method;
    const MonoImage m = Convert(p, s);
    const std::vector<std::uint8_t> bmp = StandardBmpBytes(m);
    const BitmapCheckResult check = CheckMonoBitmapBytes(bmp);
    ASSERT_EQ(check.Check, BitmapCheck::Accepted);
    EXPECT_EQ(check.Width, 144);
    EXPECT_EQ(check.Height, 96);
    MonoImage back;
    ASSERT_EQ(ReadMonoPixelsBytes(bmp, check.Width, check.Height, back), PixelRead::Ok);
    EXPECT_EQ(back.Rows, m.Rows);
  }
}

}  // namespace
}  // namespace mirelo
