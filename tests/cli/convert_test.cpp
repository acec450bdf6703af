// convert: properties of the two tones it makes, the layout of the bitmap, and the size limit.

#include <sys/stat.h>

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <functional>

#include "bmp/bmp_writer.h"
#include "bmp/mono_bitmap.h"
#include "cli_test_support.h"
#include "document/picture_convert.h"
#include "support/files.h"
#include "support/qt_files.h"

namespace mirelo::cli::testing {
namespace {

// Checks the convert command from the input picture to the finished 1-bit BMP. Some tests look at
// the pixels: Convert runs the command, reads the file back as a MonoImage and the test asks which
// pixels are dark. Others demand the very bytes that DecodePicture, ConvertFrame and
// StandardBmpBytes give for the same settings, which ties the options to the engine. The rest feed
// it wrong options, inputs that are not regular files, and damaged pictures, and check the exit
// code, the message and often that no output appears.
class ConvertTest : public CliTest {
 protected:
  QString SavePicture(const QImage& image, const QString& name) {
    const QString path = Path(name);
    // QImage picks the file format from the name's extension. A failure is only recorded, since
    // ASSERT cannot leave a function that returns a value.
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return path;
  }
  // Converts and reads the result back with the window's reader.
  MonoImage Convert(const QString& input, QStringList options) {
    // The name is the same on each call, so a test that converts in a loop relies on the command
    // replacing the earlier file.
    const QString out = Path(QStringLiteral("out.bmp"));
    const CliResult r = RunCli(QStringList{QStringLiteral("convert"), input, QStringLiteral("-o"), out} + options);
    EXPECT_EQ(r.Code, 0) << r.Err;
    const Bytes bmp = ReadBytes(out);
    const BitmapCheckResult check = CheckMonoBitmapBytes(bmp);
    // The check comes first because it supplies the width and height that the pixel reader is
    // given below.
    EXPECT_EQ(check.Check, BitmapCheck::Accepted);
    MonoImage image;
    ReadMonoPixelsBytes(bmp, check.Width, check.Height, image);
    return image;
  }
};

// Gives the dark pixels as a share from 0 to 1. An image without pixels gives 0/0, a NaN, which no
// EXPECT_NEAR accepts.
double DarkShare(const MonoImage& m) {
  int dark = 0;
  for (int y = 0; y < m.Height; ++y) {
    for (int x = 0; x < m.Width; ++x) dark += m.IsDark(x, y) ? 1 : 0;
  }
  // The cast must come before the division; in integers any share below 1 would be 0.
  return static_cast<double>(dark) / (m.Width * m.Height);
}

// Level 128 is 128 / 255 = 0.502 of full white, so about 0.498 of the pixels should be dark. The
// tolerance of 0.02 allows 216 of the 10800 pixels for what each method does at the edges and in
// its pattern.
TEST_F(ConvertTest, perceptualDither_flatMiddleGrey_darkensHalfThePixels) {
  QImage grey(120, 90, QImage::Format_RGB32);
  grey.fill(qRgb(128, 128, 128));
  const QString input = SavePicture(grey, QStringLiteral("grey.png"));
  for (const char* method : {"floyd-steinberg", "atkinson", "ordered"}) {
    const MonoImage m =
        Convert(input, {QStringLiteral("--dither"), QString::fromUtf8(method), QStringLiteral("--tone=perceptual")});
    ASSERT_EQ(m.Width, 120);
    EXPECT_NEAR(DarkShare(m), 0.5, 0.02) << method;
  }
}

TEST_F(ConvertTest, perceptualDither_flatGreys_followTheirLevel) {
  // A quarter grey (64) darkens about three quarters of the pixels, and so on; pure black and white stay pure.
  for (const int level : {0, 64, 192, 255}) {
    // In this format the fill value is the grey level itself, not a packed colour as in the RGB32
    // picture above.
    QImage grey(64, 64, QImage::Format_Grayscale8);
    grey.fill(level);
    const QString input = SavePicture(grey, QStringLiteral("g%1.png").arg(level));
    for (const char* method : {"floyd-steinberg", "ordered"}) {
      const MonoImage m =
          Convert(input, {QStringLiteral("--dither"), QString::fromUtf8(method), QStringLiteral("--tone=perceptual")});
      // The dark share falls in a straight line with the level: 64 gives 0.749, 192 gives 0.247,
      // and 0 and 255 give 1 and 0. On 64 x 64 pixels the tolerance is about 82 pixels.
      EXPECT_NEAR(DarkShare(m), 1.0 - level / 255.0, 0.02) << method << " at " << level;
    }
  }
}

TEST_F(ConvertTest, threshold_gradient_splitsAtTheThresholdColumn) {
  // Column x has the grey level x.
  QImage ramp(200, 3, QImage::Format_Grayscale8);
  // Writes the bytes of each row directly, which works because a Grayscale8 pixel is one byte. 200
  // columns keep x within it.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 200; ++x) ramp.scanLine(y)[x] = static_cast<uchar>(x);
  }
  const QString input = SavePicture(ramp, QStringLiteral("ramp.png"));
  for (const int threshold : {1, 100, 128, 199}) {
    const MonoImage m = Convert(input, {QStringLiteral("--threshold"), QString::number(threshold)});
    for (int x = 0; x < 200; ++x) {
      // The comparison is strict: a pixel at the threshold itself stays light. At threshold 1 only
      // column 0 is dark, and at 199 only column 199 is light.
      ASSERT_EQ(m.IsDark(x, 1), x < threshold) << "column " << x << " at threshold " << threshold;
    }
  }
  // Inverting swaps the sides but does not move the split: 99 is below 100 and would be dark, so
  // now it is light, and 100 is dark.
  const MonoImage inverted =
      Convert(input, {QStringLiteral("--threshold"), QStringLiteral("100"), QStringLiteral("--invert")});
  EXPECT_FALSE(inverted.IsDark(99, 0));
  EXPECT_TRUE(inverted.IsDark(100, 0));
}

TEST_F(ConvertTest, convert_transparentParts_countAsWhite) {
  QImage clear(10, 10, QImage::Format_ARGB32);
  // Transparent black, not transparent white: a converter that ignored alpha would turn the whole
  // picture dark.
  clear.fill(qRgba(0, 0, 0, 0));
  clear.setPixel(2, 3, qRgba(0, 0, 0, 255));
  const MonoImage m = Convert(SavePicture(clear, QStringLiteral("clear.png")), {});
  EXPECT_TRUE(m.IsDark(2, 3));
  // One pixel of 100. The tolerance only covers floating-point rounding.
  EXPECT_NEAR(DarkShare(m), 0.01, 1e-9);
}

TEST_F(ConvertTest, convert_output_isTheStandardLayoutWithBlackFirstAndZeroPadding) {
  // 13 pixels fill 2 bytes less 3 bits, and BMP rows are padded to 4 bytes, so each row has both
  // padding bits and padding bytes to check.
  QImage black(13, 2, QImage::Format_RGB32);
  black.fill(Qt::black);
  const QString out = Path(QStringLiteral("b.bmp"));
  ASSERT_EQ(
      RunCli({QStringLiteral("convert"), SavePicture(black, QStringLiteral("b.png")), QStringLiteral("-o"), out}).Code,
      0);
  const Bytes b = ReadBytes(out);
  // 14 bytes of file header, 40 of info header and two 4-byte palette entries make 62; two rows of
  // 4 bytes follow.
  ASSERT_EQ(b.size(), 62u + 2 * 4);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 2), (Bytes{'B', 'M'}));
  // In a BMP, byte 10 starts the offset of the pixels, byte 14 the size of the info header and
  // byte 28 the bits per pixel. They are little-endian, so these small values sit in the first
  // byte.
  EXPECT_EQ(b[10], 62);
  EXPECT_EQ(b[14], 40);
  EXPECT_EQ(b[28], 1);
  // Palette entries are stored blue, green, red and a reserved byte. Black comes first, so that
  // bit 0 means dark.
  EXPECT_EQ(Bytes(b.begin() + 54, b.begin() + 62), (Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}));
  // Every pixel dark (bit 0), and the padding of both rows zero.
  EXPECT_EQ(Bytes(b.begin() + 62, b.end()), Bytes(8, 0));
}

TEST_F(ConvertTest, convert_largerThan255_isRefusedUnlessFitted) {
  QImage wide(300, 120, QImage::Format_RGB32);
  wide.fill(Qt::white);
  const QString input = SavePicture(wide, QStringLiteral("wide.jpg"));  // through Qt's JPEG plug-in
  // Only the width is over the limit; one side is enough to be refused.
  const CliResult refused =
      RunCli({QStringLiteral("convert"), input, QStringLiteral("-o"), Path(QStringLiteral("w.bmp"))});
  EXPECT_EQ(refused.Code, 1);
  EXPECT_NE(refused.Err.find("300x120 is larger than the 255x255 the window admits; --fit WxH scales it down"),
            std::string::npos)
      << refused.Err;
  // The smaller scale wins and the proportions stay: 150/300 = 0.5 and 96/120 = 0.8, so 300x120
  // becomes 150x60 and the box is not filled in height.
  const MonoImage fitted = Convert(input, {QStringLiteral("--fit"), QStringLiteral("150x96")});
  EXPECT_EQ(fitted.Width, 150);
  EXPECT_EQ(fitted.Height, 60);
}

TEST_F(ConvertTest, convert_unreadableInput_failsWithQtsReason) {
  WriteBytes(Path(QStringLiteral("junk.png")), Bytes{1, 2, 3});
  const CliResult r = RunCli({QStringLiteral("convert"), Path(QStringLiteral("junk.png")), QStringLiteral("-o"),
                              Path(QStringLiteral("j.bmp"))});
  EXPECT_EQ(r.Code, 1);
  // Only the part up to the reason is compared, because the rest is Qt's wording.
  EXPECT_NE(r.Err.find("mirelo-ani convert: " + Path(QStringLiteral("junk.png")).toStdString() + ": "),
            std::string::npos)
      << r.Err;
}

TEST_F(ConvertTest, threshold_default_isThePicturesOwn) {
  // Two greys that the middle level 128 would both leave light; Otsu's threshold splits them.
  QImage pair(20, 4, QImage::Format_Grayscale8);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 20; ++x) pair.scanLine(y)[x] = x < 10 ? 150 : 230;
  }
  const MonoImage m = Convert(SavePicture(pair, QStringLiteral("pair.png")), {});
  // A pixel is dark when its level is below the threshold, so any threshold from 151 to 230
  // separates the two halves.
  EXPECT_TRUE(m.IsDark(0, 0));
  EXPECT_FALSE(m.IsDark(19, 0));
}

// A colour picture with a transparent corner, so that every step has something to do.
QImage Scene(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // In the top left corner alpha climbs from left to right: at width 200 it is 0 in column 0,
      // 127 in column 25 and 249 in column 49. A width below 4 makes width / 4 zero, but then the
      // first condition is false and the division is not reached.
      const int alpha = x < width / 4 && y < height / 4 ? 255 * x / (width / 4) : 255;
      // Red grows with x and green with y, while blue wraps at 256 and adds fine detail that a
      // flat ramp would lack.
      image.setPixel(x, y, qRgba(255 * x / width, 255 * y / height, (x * y) % 256, alpha));
    }
  }
  return image;
}

// One choice said twice: Args for the command line, Settings for the engine. A row proves
// something only while the two agree, so change them together. Fields that Settings leaves alone
// claim that the command uses the same defaults.
struct SameBytes {
  const char* Name;
  const char* Picture;  // "scene.png" (200 x 150) or "photo.jpg" (640 x 480)
  std::vector<const char*> Args;
  ConvertSettings Settings;  // what the dialog would hold for the same choices
};
void PrintTo(const SameBytes& c, std::ostream* os) { *os << c.Name; }

// Tone and two-tone choices, at the picture's own size.
ConvertSettings Tone(Dither method, int brightness = 0, int contrast = 0, std::optional<int> threshold = {},
                     bool invert = false) {
  // Starts from the defaults of ConvertSettings, so fields not named here keep them. An empty
  // threshold leaves the choice to the picture's own.
  ConvertSettings s;
  s.Method = method;
  s.Brightness = brightness;
  s.Contrast = contrast;
  s.Threshold = threshold;
  s.Invert = invert;
  return s;
}

// Takes the settings by value, so it can be wrapped around a Tone(...) and adds only the size to
// the copy.
ConvertSettings Fit(int w, int h, ConvertSettings s = {}) {
  s.Size = SizeMode::Fit;
  s.Box = QSize(w, h);
  return s;
}

// ConvertTest is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ConvertSameBytes : public ConvertTest, public ::testing::WithParamInterface<SameBytes> {};

TEST_P(ConvertSameBytes, convert_options_writeTheEnginesBytesForTheSameSettings) {
  const SameBytes& c = GetParam();
  SavePicture(Scene(200, 150), QStringLiteral("scene.png"));
  // JPEG stores no alpha, so the picture is made opaque first. Both pictures are written for each
  // case, although a case reads just one.
  SavePicture(Scene(640, 480).convertToFormat(QImage::Format_RGB32), QStringLiteral("photo.jpg"));
  const QString input = Path(QString::fromUtf8(c.Picture));
  QStringList args{QStringLiteral("convert"), input, QStringLiteral("-o"), Path(QStringLiteral("out.bmp"))};
  for (const char* a : c.Args) args.push_back(QString::fromUtf8(a));
  const CliResult r = RunCli(args);
  ASSERT_EQ(r.Code, 0) << r.Err;

  QString error;
  // The expected side decodes the saved file rather than taking the Scene in memory: JPEG changes
  // the pixels, and both sides must start from the same ones.
  const std::optional<DecodedPicture> picture = DecodePicture(input, error);
  ASSERT_TRUE(picture) << error.toStdString();
  const std::optional<MonoImage> mono = ConvertFrame(*picture, 0, c.Settings, error);
  ASSERT_TRUE(mono) << error.toStdString();
  // Compares whole files, headers and padding included, not only the pixels.
  EXPECT_EQ(ReadBytes(Path(QStringLiteral("out.bmp"))), StandardBmpBytes(*mono));
}

// The first row shows that without options this picture gets kPhotoDither. The LCD rows show that
// a model name stands for its size, in lower case too: K10 is 159x96 and kt55 is 130x64. Fitting
// the 640x480 photo into 159x96 scales by 0.2, the smaller of 0.248 and 0.2, and gives 128x96.
// Negative values such as -30 appear as words of their own, so they must not be taken for options.
INSTANTIATE_TEST_SUITE_P(
    Settings, ConvertSameBytes,
    ::testing::Values(SameBytes{"defaultsProposeTheDitherOfPhotos", "scene.png", {}, Tone(kPhotoDither)},
                      SameBytes{"fitBox", "scene.png", {"--fit", "100x100", "--dither", "threshold"}, Fit(100, 100)},
                      SameBytes{"lcdOfModel", "photo.jpg", {"--lcd", "K10", "--dither=threshold"}, Fit(159, 96)},
                      SameBytes{"lcdOfShortName", "photo.jpg", {"--lcd", "kt55", "--dither=threshold"}, Fit(130, 64)},
                      SameBytes{"lcdSizeAtkinson",
                                "photo.jpg",
                                {"--lcd", "130x64", "--dither", "atkinson"},
                                Fit(130, 64, Tone(Dither::Atkinson))},
                      SameBytes{"thresholdInverted",
                                "scene.png",
                                {"--threshold", "90", "--invert"},
                                Tone(Dither::None, 0, 0, 90, true)},
                      SameBytes{"toneOnTheOwnThreshold",
                                "scene.png",
                                {"--brightness", "-30", "--contrast", "40", "--dither", "threshold"},
                                Tone(Dither::None, -30, 40)},
                      SameBytes{"orderedBrighter",
                                "photo.jpg",
                                {"--fit", "255x255", "--dither", "ordered", "--brightness=20"},
                                Fit(255, 255, Tone(Dither::Ordered, 20))},
                      SameBytes{"floydSteinbergOnTheLcd",
                                "photo.jpg",
                                {"--fit", "159x96", "--dither", "floyd-steinberg", "--contrast", "-25"},
                                Fit(159, 96, Tone(Dither::FloydSteinberg, 0, -25))}),
    [](const auto& info) { return std::string(info.param.Name); });

struct Wrong {
  const char* Name;
  std::vector<const char*> Args;
  const char* Message;
};
void PrintTo(const Wrong& c, std::ostream* os) { *os << c.Name; }

// Needs no scratch folder: a.png is never created, and each case must be refused on its options
// alone.
class ConvertRefuses : public ::testing::TestWithParam<Wrong> {};

TEST_P(ConvertRefuses, convert_optionOutOfRange_isAUsageError) {
  QStringList args{QStringLiteral("convert"), QStringLiteral("a.png"), QStringLiteral("-o"), QStringLiteral("a.bmp")};
  for (const char* a : GetParam().Args) args.push_back(QString::fromUtf8(a));
  const CliResult r = RunCli(args);
  EXPECT_EQ(r.Code, 2);
  EXPECT_NE(r.Err.find(GetParam().Message), std::string::npos) << r.Err;
}

// Numbers lie just outside their range: 256, 101, -101 and a width of 201. "--levels 200,100" has
// two valid numbers in the wrong order. "--sharpen -1" must be read as a bad value, not as an
// unknown option.
INSTANTIATE_TEST_SUITE_P(
    Options, ConvertRefuses,
    ::testing::Values(Wrong{"thresholdOver255", {"--threshold", "256"}, "--threshold takes a grey level 0 to 255"},
                      Wrong{"brightnessOver", {"--brightness", "101"}, "--brightness takes -100 to 100"},
                      Wrong{"contrastUnder", {"--contrast=-101"}, "--contrast takes -100 to 100"},
                      Wrong{"lcdTooWide", {"--lcd", "201x96"}, "--lcd takes WxH (up to 200x120) or a model: K10, KT55"},
                      Wrong{"lcdUnknownModel", {"--lcd", "K99"}, "--lcd takes WxH"},
                      Wrong{"fitAndLcd", {"--fit", "10x10", "--lcd", "K10"}, "--fit and --lcd exclude each other"},
                      Wrong{"toneUnknown", {"--tone", "gamma"}, "--tone takes linear or perceptual"},
                      Wrong{"serpentineBothWays", {"--serpentine", "--no-serpentine"}, "exclude each other"},
                      Wrong{"levelsReversed", {"--levels", "200,100"}, "--levels takes B,W"},
                      Wrong{"levelsOneNumber", {"--levels", "20"}, "--levels takes B,W"},
                      Wrong{"gammaZero", {"--gamma", "0"}, "--gamma takes 0.1 to 10"},
                      Wrong{"gammaText", {"--gamma", "bright"}, "--gamma takes"},
                      Wrong{"sharpenNegative", {"--sharpen", "-1"}, "--sharpen takes AMOUNT"},
                      Wrong{"sharpenRadiusZero", {"--sharpen", "1,0"}, "--sharpen takes AMOUNT"},
                      Wrong{"sharpenThreeParts", {"--sharpen", "1,1,1"}, "--sharpen takes AMOUNT"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Every method by its name, and the shading options, write the engine's bytes for the same settings.
TEST_F(ConvertTest, convert_everyMethodAndShadingOption_writesTheEnginesBytes) {
  const QString input = SavePicture(Scene(200, 150), QStringLiteral("scene.png"));
  QString error;
  const std::optional<DecodedPicture> picture = DecodePicture(input, error);
  ASSERT_TRUE(picture) << error.toStdString();
  // Args and Set say the same thing to the command and to the engine, as in SameBytes.
  struct Shading {
    std::vector<const char*> Args;
    std::function<void(ConvertSettings&)> Set;
  };
  // The empty entry tries each method alone. The last one passes --serpentine but sets nothing for
  // it, so it also holds that serpentine is on by default; its --sharpen has no radius and must
  // keep the default one. 1.5 and 0.5 are exact in binary, so the way the text is parsed cannot
  // change the settings.
  const std::vector<Shading> shadings{
      {{}, [](ConvertSettings&) {}},
      {{"--no-serpentine", "--tone", "perceptual"},
       [](ConvertSettings& s) {
         s.Serpentine = false;
         s.Mix = ToneMix::Perceptual;
       }},
      {{"--levels", "30,220", "--gamma", "1.5", "--sharpen", "2,1.5"},
       [](ConvertSettings& s) {
         s.LevelsBlack = 30;
         s.LevelsWhite = 220;
         s.Gamma = 1.5f;
         s.SharpenAmount = 2;
         s.SharpenRadius = 1.5f;
       }},
      {{"--levels=auto", "--serpentine", "--sharpen", "0.5"},
       [](ConvertSettings& s) {
         s.AutoLevels = true;
         s.SharpenAmount = 0.5f;
       }},
  };
  // Goes through the engine's own list, so a method added there is tested under each shading
  // without a change here.
  for (const DitherInfo& d : Dithers()) {
    for (const Shading& shading : shadings) {
      QStringList args{
          QStringLiteral("convert"),  input,
          QStringLiteral("-o"),       Path(QStringLiteral("out.bmp")),
          QStringLiteral("--lcd"),    QStringLiteral("K10"),
          QStringLiteral("--dither"), QString::fromUtf8(d.Name.data(), static_cast<qsizetype>(d.Name.size()))};
      for (const char* a : shading.Args) args.push_back(QString::fromUtf8(a));
      const CliResult r = RunCli(args);
      ASSERT_EQ(r.Code, 0) << r.Err;
      // Built afresh on each turn, so that one shading's changes do not carry over to the next.
      ConvertSettings s = Fit(159, 96, Tone(d.Method));
      shading.Set(s);
      const std::optional<MonoImage> mono = ConvertFrame(*picture, 0, s, error);
      ASSERT_TRUE(mono);
      EXPECT_EQ(ReadBytes(Path(QStringLiteral("out.bmp"))), StandardBmpBytes(*mono))
          << d.Name << " " << args.join(u' ').toStdString();
    }
  }
}

TEST_F(ConvertTest, convert_reportAndGallery_printTheFigureAndWriteEveryMethod) {
  const QString input = SavePicture(Scene(200, 150), QStringLiteral("scene.png"));
  const QString gallery = Path(QStringLiteral("methods.png"));
  // --report and --gallery are given along with a normal conversion, so the command has three
  // results to deliver: the BMP, a line on stdout and the gallery picture.
  const CliResult r =
      RunCli({QStringLiteral("convert"), input, QStringLiteral("-o"), Path(QStringLiteral("out.bmp")),
              QStringLiteral("--lcd"), QStringLiteral("159x96"), QStringLiteral("--dither"),
              QStringLiteral("blue-noise"), QStringLiteral("--report"), QStringLiteral("--gallery"), gallery});
  ASSERT_EQ(r.Code, 0) << r.Err;
  QString error;
  const std::optional<DecodedPicture> picture = DecodePicture(input, error);
  ASSERT_TRUE(picture);
  double figure = 0;
  // The engine works out the figure for the same settings, and the printed one must agree with it
  // to two decimals.
  ASSERT_TRUE(ConvertFrame(*picture, 0, Fit(159, 96, Tone(Dither::BlueNoise)), error, &figure));
  // The whole of stdout is compared, so writing the gallery must not print a line of its own.
  EXPECT_EQ(r.Out, Path(QStringLiteral("out.bmp")).toStdString() + ": error figure " +
                       QString::number(figure, 'f', 2).toStdString() + " (blue-noise)\n");
  const QImage image(gallery);
  ASSERT_FALSE(image.isNull());
  // Three tiles of 128 x 96 across at twice the size, six rows, each with its label.
  EXPECT_GE(image.width(), 3 * 2 * 128);
  // 200x150 fitted into 159x96 scales by 0.64 to 128x96, which is where the tile size comes from.
  // The tiles alone need 768 x 1152 pixels; labels make the picture larger, hence "at least".
  EXPECT_GE(image.height(), 6 * 2 * 96);
  // A gallery that cannot be written fails the command, after nothing else is lost.
  const CliResult bad = RunCli({QStringLiteral("convert"), input, QStringLiteral("-o"), Path(QStringLiteral("b.bmp")),
                                QStringLiteral("--gallery"), Path(QStringLiteral("missing/m.png"))});
  EXPECT_EQ(bad.Code, 1);
  // The folder "missing" does not exist, and the message must name the gallery's path.
  EXPECT_NE(bad.Err.find("missing/m.png"), std::string::npos) << bad.Err;
}

// The README's account of convert states the limits the program holds.
TEST(ConvertReadme, readme_convertLimits_areThePrograms) {
  const QString readme =
      QString::fromUtf8(mirelo::testing_support::ReadFile(QStringLiteral(MIRELO_SOURCE_DIR "/README.md"))).simplified();
  // As in the command line's README test, these phrases join fixed words with the program's
  // constants, so a changed limit or a reworded sentence fails.
  const QStringList expected{
      QStringLiteral("at most %1 × %1").arg(kMaxPictureSide),
      QStringLiteral("up to %1 × %2").arg(kMaxLcdWidth).arg(kMaxLcdHeight),
      QStringLiteral("`--brightness` %1 to %2").arg(kMinBrightness).arg(kMaxBrightness),
      QStringLiteral("`--contrast` %1 to %2").arg(kMinContrast).arg(kMaxContrast),
      QStringLiteral("more than %1 megapixels").arg(kMaxPictureMegapixels),
      QStringLiteral("at most %1 megapixels").arg(kMaxWholeReadMegapixels),
  };
  for (const QString& e : expected) EXPECT_TRUE(readme.contains(e)) << e.toStdString();
}
// The input is read from the descriptor that was checked, yet as Qt reads a named file: by the reader of
// its extension (TGA, which other readers claim by content and then fail), or else by its content (a
// PNG named .jpg).
TEST_F(ConvertTest, convert_formatByExtensionOrContent_isReadEitherWay) {
  // 3 x 2, uncompressed true colour, top row first: black, white, black / white, black, white; the
  // TrueVision 2.0 footer that Qt's reader asks for.
  Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 0x20};
  // Each pixel is three equal bytes, so the order of the colour channels cannot matter.
  for (const bool dark : {true, false, true, false, true, false}) tga.insert(tga.end(), 3, dark ? 0x00 : 0xFF);
  // The footer is 26 bytes: two 4-byte offsets, zero because the areas they point to are absent,
  // and then the 18-byte signature.
  tga.insert(tga.end(), 8, 0);
  // The length is given because the signature ends with a zero byte; a string_view made from the
  // literal alone would stop before it.
  for (const char c : std::string_view("TRUEVISION-XFILE.\0", 18)) tga.push_back(static_cast<std::uint8_t>(c));
  WriteBytes(Path(QStringLiteral("pic.tga")), tga);
  QImage png(3, 2, QImage::Format_RGB32);
  // Counts the pixels row by row, even ones black, which gives the same pattern as the TGA: black,
  // white, black over white, black, white.
  for (int i = 0; i < 6; ++i) png.setPixel(i % 3, i / 3, i % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  // The explicit format wins over the extension, so the file named .jpg holds PNG data.
  ASSERT_TRUE(png.save(Path(QStringLiteral("pic.jpg")), "PNG"));
  for (const QString& name : {QStringLiteral("pic.tga"), QStringLiteral("pic.jpg")}) {
    const MonoImage m = Convert(Path(name), {});
    ASSERT_EQ(m.Width, 3) << name.toStdString();
    ASSERT_EQ(m.Height, 2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.IsDark(i % 3, i / 3), i % 2 == 0) << name.toStdString() << " " << i;
  }
}

#ifndef _WIN32  // FIFOs and /dev/zero; on Windows the platform tests try a named pipe and NUL
// `make` puts the node at the path it is given. It is a plain function pointer, so the lambdas in
// the table cannot capture anything. `reason` is the full text after the path, not a fragment.
struct InputNode {
  const char* name;
  void (*make)(const QString& path);
  const char* reason;
};
void PrintTo(const InputNode& c, std::ostream* os) { *os << c.name; }

class ConvertInput : public ConvertTest, public ::testing::WithParamInterface<InputNode> {};

// A FIFO with no writer would block a reader for ever: every input is checked, without blocking, to be a
// regular file before a picture reader sees it.
TEST_P(ConvertInput, convert_inputNotARegularFile_isRefusedWithoutBlocking) {
  const QString input = Path(QStringLiteral("in.png"));
  GetParam().make(input);
  const QString out = Path(QStringLiteral("out.bmp"));
  // An empty result means that the call blocked, which is why it is checked before its fields are
  // read.
  const std::optional<CliResult> r =
      mirelo::testing_support::WithoutBlocking(QFile::encodeName(input).toStdString(), [&] {
        return RunCli({QStringLiteral("convert"), input, QStringLiteral("-o"), out});
      });
  ASSERT_TRUE(r) << "blocked";
  EXPECT_EQ(r->Code, 1);
  // Compared in full: one line, with nothing from a picture reader around it.
  EXPECT_EQ(r->Err, "mirelo-ani convert: " + input.toStdString() + ": " + GetParam().reason + "\n");
  EXPECT_FALSE(QFile::exists(out));
}

// The link is judged by what it leads to, so the reason names a character device. "missing" makes
// nothing and leaves the path free.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertInput,
    ::testing::Values(InputNode{"fifo", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); },
                                "a FIFO, not a regular file"},
                      InputNode{"folder", [](const QString& p) { QDir().mkdir(p); }, "a folder, not a regular file"},
                      InputNode{"linkToDevZero", [](const QString& p) { QFile::link(QStringLiteral("/dev/zero"), p); },
                                "a character device, not a regular file"},
                      InputNode{"missing", [](const QString&) {}, "no such file"}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

// ---- What the libraries under Qt's readers print ---------------------------------------------------------

// A 4 x 4 grey TIFF, uncompressed, with a tag libtiff does not know (it warns); cut inside its strip.
Bytes Tiff(bool cut) {
  // "II" marks little-endian order, 42 is the TIFF number, and 8 is the offset of the directory,
  // which follows at once.
  Bytes b = {'I', 'I', 42, 0, 8, 0, 0, 0};
  const auto u16 = [&](unsigned v) { b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); };
  const auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
  // Tag, type and value, sorted by tag as TIFF requires; type 3 is 16 bits and type 4 is 32. Tag
  // 273 is the strip's offset: 8 + 2 + 10 * 12 + 4 = 134. Adding or removing an entry moves the
  // strip by 12, so this value and the count written below must change with it.
  const unsigned entries[][3] = {{256, 3, 4},   {257, 3, 4}, {258, 3, 8}, {259, 3, 1},  {262, 3, 1},
                                 {273, 4, 134}, {277, 3, 1}, {278, 3, 4}, {279, 4, 16}, {65000, 3, 7}};
  u16(10);
  for (const auto& [tag, type, value] : entries) {
    u16(tag), u16(type), u32(1);
    // The value field is always 4 bytes. A 16-bit value takes the first two, and the zero fills
    // the rest.
    type == 3 ? (u16(value), u16(0)) : u32(value);
  }
  // No further directory follows.
  u32(0);
  for (int i = 0; i < 16; ++i) b.push_back(static_cast<std::uint8_t>(i * 16));
  // The whole file is 134 + 16 = 150 bytes. Cutting 13 leaves 137, so the directory is intact and
  // only 3 of the 16 pixels remain.
  if (cut) b.resize(b.size() - 13);
  return b;
}

// A 4 x 4 grey interlaced PNG with an sRGB chunk of a wrong length (libpng warns); cut inside its image
// data.
Bytes InterlacedPng(bool cut) {
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto chunk = [&](const char* type, QByteArray data) {
    // The checksum covers the type and the data but not the length, so these two are joined first.
    const QByteArray body = QByteArray(type, 4) + data;
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : body) {
      // char may be signed; without the cast a byte of 0x80 or more would also flip the upper bits
      // of the checksum.
      crc ^= static_cast<std::uint8_t>(c);
      for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    crc = ~crc;
    // PNG numbers are stored with the highest byte first, unlike those of the TIFF above.
    const auto be = [&](std::uint32_t v) {
      b.insert(b.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
    };
    be(static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), body.begin(), body.end());
    be(crc);
  };
  // 4 x 4 pixels, 8 bits, grey, and the final 1 for interlacing. The length 13 is needed because
  // the data is full of zero bytes.
  chunk("IHDR", QByteArray("\0\0\0\4\0\0\0\4\x08\0\0\0\x01", 13));
  // A valid sRGB chunk holds one byte; this has two. Its checksum is right, so the length is the
  // only thing to warn about.
  chunk("sRGB", QByteArray("\x07\x07", 2));
  // Interlaced, the picture needs 23 bytes: 16 pixels and a filter byte for each of the 7 rows in
  // its passes. 40 zeros are enough.
  const QByteArray rows = qCompress(QByteArray(40, '\0')).mid(4);  // the zlib stream, without Qt's length
  // Only the compressed stream is shortened. The chunk's length and checksum fit the 5 bytes, so
  // the reader fails for lack of image data and not on a broken chunk.
  chunk("IDAT", cut ? rows.left(5) : rows);
  chunk("IEND", {});
  return b;
}

// `bytes` is called with `cut` to make the content of `file`, whose extension matches that
// content.
struct LibraryMessage {
  const char* name;
  const char* file;
  Bytes (*bytes)(bool);
  bool cut;
  const char* reason;  // in the one line convert writes; none when it converts
};
void PrintTo(const LibraryMessage& c, std::ostream* os) { *os << c.name; }

class LibraryMessages : public CliTest, public ::testing::WithParamInterface<LibraryMessage> {};

// The real program, for libtiff and libpng print to the process's standard error.
TEST_P(LibraryMessages, convert_libraryWarnsOrFails_printsNothingAheadOfItsOwnMessage) {
  const LibraryMessage& c = GetParam();
  const QString input = Path(QString::fromUtf8(c.file));
  WriteBytes(input, c.bytes(c.cut));
  const CliResult r =
      RunBinary({QStringLiteral("convert"), input, QStringLiteral("-o"), Path(QStringLiteral("o.bmp"))});
  // Without a reason the picture converts, and a library's warning must not reach stderr at all.
  if (!c.reason) {
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Err, "");
    return;
  }
  EXPECT_EQ(r.Code, 1);
  const std::string own = "mirelo-ani convert: " + input.toStdString() + ": ";
  EXPECT_EQ(r.Err.rfind(own, 0), 0u) << r.Err;
  // Together with the prefix above, a single line break means that no library line comes before or
  // after convert's own.
  EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
  EXPECT_NE(r.Err.find(c.reason), std::string::npos) << r.Err;
}

// The two reasons are libtiff's and libpng's own words, so a library that words them differently
// fails these rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryMessages,
    ::testing::Values(LibraryMessage{"tiffUnknownTag", "warns.tif", Tiff, false, nullptr},
                      LibraryMessage{"tiffCut", "cut.tif", Tiff, true, "TIFFFillStrip: Read error"},
                      LibraryMessage{"pngBadChunk", "warns.png", InterlacedPng, false, nullptr},
                      LibraryMessage{"pngCut", "cut.png", InterlacedPng, true, "Not enough image data"}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture to write and then cut. Pixels decides the depth the writer stores, as the three BMP
// rows show, and Progressive may be left out.
struct CutInput {
  const char* Name;
  const char* Format;  // as Qt's writer names it
  QImage::Format Pixels;
  bool Progressive = false;
};
void PrintTo(const CutInput& c, std::ostream* os) { *os << c.Name; }

class ConvertCut : public ConvertTest, public ::testing::WithParamInterface<CutInput> {};

// Qt's readers of these formats give back what they read of a file cut in half, the rest of the picture
// being memory they never filled: convert refuses the file as damaged and writes nothing.
TEST_P(ConvertCut, convert_inputCutInHalf_isRefusedAsDamagedAndWritesNothing) {
  QImage picture(90, 60, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    // From column 86 on x * 3 passes 255; qRgb keeps the low 8 bits, so 258 becomes 2. The colours
    // vary throughout, so the file has real content in its second half.
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 3, y * 4, (x * y) % 256));
  }
  // Neither this name nor "cut" has an extension, so the writer needs its format named and convert
  // has to go by the content.
  const QString whole = Path(QStringLiteral("whole"));
  QImageWriter writer(whole, GetParam().Format);
  writer.setProgressiveScanWrite(GetParam().Progressive);
  ASSERT_TRUE(writer.write(picture.convertToFormat(GetParam().Pixels))) << writer.errorString().toStdString();
  Bytes bytes = ReadBytes(whole);
  // Half keeps the headers and loses pixel data. The 1-bit BMP, for example, has 62 + 60 * 12 =
  // 782 bytes and is cut to 391.
  bytes.resize(bytes.size() / 2);
  const QString input = Path(QStringLiteral("cut"));
  WriteBytes(input, bytes);
  const QString out = Path(QStringLiteral("out.bmp"));
  const CliResult r = RunCli({QStringLiteral("convert"), input, QStringLiteral("-o"), out});
  EXPECT_EQ(r.Code, 1);
  // Found at 0 means that stderr begins with this text, so nothing a library prints may come
  // first.
  EXPECT_EQ(r.Err.find("mirelo-ani convert: " + input.toStdString() + ": damaged "), 0u) << r.Err;
  EXPECT_FALSE(QFile::exists(out));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ConvertCut,
    ::testing::Values(CutInput{"bmp24", "bmp", QImage::Format_RGB32}, CutInput{"bmp8", "bmp", QImage::Format_Indexed8},
                      CutInput{"bmp1", "bmp", QImage::Format_Mono}, CutInput{"xbm", "xbm", QImage::Format_Mono},
                      CutInput{"jpegProgressive", "jpeg", QImage::Format_RGB32, true},
                      CutInput{"png", "png", QImage::Format_RGB32}, CutInput{"webp", "webp", QImage::Format_RGB32}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace mirelo::cli::testing
