// convert: properties of the two tones it makes, the layout of the bitmap, and the size limit.

#include <QImage>

#include "bmp/mono_bitmap.h"
#include "cli_test_support.h"

namespace mirelo::cli::testing {
namespace {

class ConvertTest : public CliTest {
 protected:
  QString SavePicture(const QImage& image, const QString& name) {
    const QString path = Path(name);
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return path;
  }
  // Converts and reads the result back with the window's reader.
  MonoImage Convert(const QString& input, QStringList options) {
    const QString out = Path(QStringLiteral("out.bmp"));
    const CliResult r = RunCli(QStringList{QStringLiteral("convert"), input, QStringLiteral("-o"), out} + options);
    EXPECT_EQ(r.Code, 0) << r.Err;
    const Bytes bmp = ReadBytes(out);
    const BitmapCheckResult check = CheckMonoBitmapBytes(bmp);
    EXPECT_EQ(check.Check, BitmapCheck::Accepted);
    MonoImage image;
    ReadMonoPixelsBytes(bmp, check.Width, check.Height, image);
    return image;
  }
};

double DarkShare(const MonoImage& m) {
  int dark = 0;
  for (int y = 0; y < m.Height; ++y) {
    for (int x = 0; x < m.Width; ++x) dark += m.IsDark(x, y) ? 1 : 0;
  }
  return static_cast<double>(dark) / (m.Width * m.Height);
}

TEST_F(ConvertTest, dither_flatMiddleGrey_darkensHalfThePixels) {
  QImage grey(120, 90, QImage::Format_RGB32);
  grey.fill(qRgb(128, 128, 128));
  const QString input = SavePicture(grey, QStringLiteral("grey.png"));
  for (const char* method : {"floyd-steinberg", "atkinson", "ordered"}) {
    const MonoImage m = Convert(input, {QStringLiteral("--dither"), QString::fromUtf8(method)});
    ASSERT_EQ(m.Width, 120);
    EXPECT_NEAR(DarkShare(m), 0.5, 0.02) << method;
  }
}

TEST_F(ConvertTest, dither_flatGreys_followTheirLevel) {
  // A quarter grey (64) darkens about three quarters of the pixels, and so on; pure black and white stay pure.
  for (const int level : {0, 64, 192, 255}) {
    QImage grey(64, 64, QImage::Format_Grayscale8);
    grey.fill(level);
    const QString input = SavePicture(grey, QStringLiteral("g%1.png").arg(level));
    for (const char* method : {"floyd-steinberg", "ordered"}) {
      const MonoImage m = Convert(input, {QStringLiteral("--dither"), QString::fromUtf8(method)});
      EXPECT_NEAR(DarkShare(m), 1.0 - level / 255.0, 0.02) << method << " at " << level;
    }
  }
}

TEST_F(ConvertTest, threshold_gradient_splitsAtTheThresholdColumn) {
  // Column x has the grey level x.
  QImage ramp(200, 3, QImage::Format_Grayscale8);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 200; ++x) ramp.scanLine(y)[x] = static_cast<uchar>(x);
  }
  const QString input = SavePicture(ramp, QStringLiteral("ramp.png"));
  for (const int threshold : {1, 100, 128, 199}) {
    const MonoImage m = Convert(input, {QStringLiteral("--threshold"), QString::number(threshold)});
    for (int x = 0; x < 200; ++x) {
      ASSERT_EQ(m.IsDark(x, 1), x < threshold) << "column " << x << " at threshold " << threshold;
    }
  }
  const MonoImage inverted =
      Convert(input, {QStringLiteral("--threshold"), QStringLiteral("100"), QStringLiteral("--invert")});
  EXPECT_FALSE(inverted.IsDark(99, 0));
  EXPECT_TRUE(inverted.IsDark(100, 0));
}

TEST_F(ConvertTest, convert_transparentParts_countAsWhite) {
  QImage clear(10, 10, QImage::Format_ARGB32);
  clear.fill(qRgba(0, 0, 0, 0));
  clear.setPixel(2, 3, qRgba(0, 0, 0, 255));
  const MonoImage m = Convert(SavePicture(clear, QStringLiteral("clear.png")), {});
  EXPECT_TRUE(m.IsDark(2, 3));
  EXPECT_NEAR(DarkShare(m), 0.01, 1e-9);
}

TEST_F(ConvertTest, convert_output_isTheStandardLayoutWithBlackFirstAndZeroPadding) {
  QImage black(13, 2, QImage::Format_RGB32);
  black.fill(Qt::black);
  const QString out = Path(QStringLiteral("b.bmp"));
  ASSERT_EQ(
      RunCli({QStringLiteral("convert"), SavePicture(black, QStringLiteral("b.png")), QStringLiteral("-o"), out}).Code,
      0);
  const Bytes b = ReadBytes(out);
  ASSERT_EQ(b.size(), 62u + 2 * 4);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 2), (Bytes{'B', 'M'}));
  EXPECT_EQ(b[10], 62);
  EXPECT_EQ(b[14], 40);
  EXPECT_EQ(b[28], 1);
  EXPECT_EQ(Bytes(b.begin() + 54, b.begin() + 62), (Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}));
  // Every pixel dark (bit 0), and the padding of both rows zero.
  EXPECT_EQ(Bytes(b.begin() + 62, b.end()), Bytes(8, 0));
}

TEST_F(ConvertTest, convert_largerThan255_isRefusedUnlessFitted) {
  QImage wide(300, 120, QImage::Format_RGB32);
  wide.fill(Qt::white);
  const QString input = SavePicture(wide, QStringLiteral("wide.jpg"));  // through Qt's JPEG plug-in
  const CliResult refused =
      RunCli({QStringLiteral("convert"), input, QStringLiteral("-o"), Path(QStringLiteral("w.bmp"))});
  EXPECT_EQ(refused.Code, 1);
  EXPECT_NE(refused.Err.find("300x120 is larger than the 255x255 the window admits; --fit WxH scales it down"),
            std::string::npos)
      << refused.Err;
  const MonoImage fitted = Convert(input, {QStringLiteral("--fit"), QStringLiteral("150x96")});
  EXPECT_EQ(fitted.Width, 150);
  EXPECT_EQ(fitted.Height, 60);
}

TEST_F(ConvertTest, convert_unreadableInput_failsWithQtsReason) {
  WriteBytes(Path(QStringLiteral("junk.png")), Bytes{1, 2, 3});
  const CliResult r = RunCli({QStringLiteral("convert"), Path(QStringLiteral("junk.png")), QStringLiteral("-o"),
                              Path(QStringLiteral("j.bmp"))});
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("mirelo-ani convert: " + Path(QStringLiteral("junk.png")).toStdString() + ": "),
            std::string::npos)
      << r.Err;
}

}  // namespace
}  // namespace mirelo::cli::testing
