// Opening pictures for conversion: the PNG row reader against Qt's own reading, reduced decoding of large
// photos, the frames and delays of an animated GIF, and hostile or damaged files refused with their reason.

#include "document/picture_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>

#include "picture_fixtures.h"
#include "support/files.h"

namespace mirelo {
namespace {

using fixtures::Bytes;
using testing_support::MakeFifo;
using testing_support::TempDir;

class ImportTest : public ::testing::Test {
 protected:
  QString Write(const std::string& name, const Bytes& bytes) {
    return QString::fromStdString(dir_.Write(name, bytes).string());
  }
  QString Path(const std::string& name) const { return QString::fromStdString((dir_ / name).string()); }

  TempDir dir_;
};

// A picture whose every pixel differs from its neighbours, in colour and in opacity.
std::array<std::uint8_t, 4> Busy(int x, int y) {
  return {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(x * y),
          static_cast<std::uint8_t>(255 - y * 3), static_cast<std::uint8_t>((x * 13 + y * 5) % 256)};
}

std::array<std::uint8_t, 4> Ramp(int x, int y) {
  const auto v = static_cast<std::uint8_t>((x + y) % 256);
  return {v, v, v, 255};
}

struct QtWritten {
  const char* Name;
  QImage::Format Format;
};
void PrintTo(const QtWritten& c, std::ostream* os) { *os << c.Name; }

class PngRowsTest : public ImportTest, public ::testing::WithParamInterface<QtWritten> {};

// Qt's writer picks the PNG colour type from the image's format; the row reader must see what Qt sees.
TEST_P(PngRowsTest, decode_pngOfEachColourType_readsAsQtReadsIt) {
  QImage source(37, 23, QImage::Format_ARGB32);
  for (int y = 0; y < source.height(); ++y) {
    for (int x = 0; x < source.width(); ++x) {
      const auto p = Busy(x, y);
      source.setPixel(x, y, qRgba(p[0], p[1], p[2], p[3]));
    }
  }
  const QString path = Path("p.png");
  ASSERT_TRUE(source.convertToFormat(GetParam().Format).save(path, "PNG"));
  QString error;
  const std::optional<DecodedPicture> picture = DecodePicture(path, error);
  ASSERT_TRUE(picture) << error.toStdString();
  const GreyImage expected = GreyLevels(QImage(path));
  ASSERT_EQ(picture->Frames.size(), 1u);
  const GreyImage& got = picture->Frames[0].Grey;
  ASSERT_EQ(got.Width, 37);
  ASSERT_EQ(got.Height, 23);
  for (int y = 0; y < got.Height; ++y) {
    for (int x = 0; x < got.Width; ++x) {
      // 16-bit channels are rounded to 8 bits by each reader in its own way.
      ASSERT_NEAR(got.At(x, y), expected.At(x, y), 1) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PngRowsTest,
    ::testing::Values(QtWritten{"rgb", QImage::Format_RGB32}, QtWritten{"rgba", QImage::Format_ARGB32},
                      QtWritten{"rgba16", QImage::Format_RGBA64}, QtWritten{"grey", QImage::Format_Grayscale8},
                      QtWritten{"grey16", QImage::Format_Grayscale16}, QtWritten{"palette", QImage::Format_Indexed8},
                      QtWritten{"mono", QImage::Format_Mono}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ImportTest, decode_interlacedPng_readsWholeAsQtDoes) {
  const QString path = Write("i.png", fixtures::WritePng(41, 29, Busy, true));
  QString error;
  const std::optional<DecodedPicture> picture = DecodePicture(path, error);
  ASSERT_TRUE(picture) << error.toStdString();
  const GreyImage expected = GreyLevels(QImage(path));
  EXPECT_EQ(picture->Frames[0].Grey.Levels, expected.Levels);
}

// Larger than Qt reads at all (48 megapixels of 4 bytes is over its 128 MB): the JPEG is decoded by the
// library at an eighth, the PNG shrunk row by row; both keep at least twice the largest result.
TEST_F(ImportTest, decode_cameraSizedJpegAndPng_areReducedButKeepEnoughPixels) {
  const QSize size(8000, 6000);
  const QSize largest(255, 191);  // the most any result of this aspect can be
  for (const auto& [name, bytes] :
       {std::pair{std::string("cam.jpg"), fixtures::WriteJpeg(size.width(), size.height(), Ramp, 50)},
        std::pair{std::string("cam.png"), fixtures::WritePng(size.width(), size.height(), Ramp, false, 1, 1)}}) {
    QString error;
    const std::optional<DecodedPicture> picture = DecodePicture(Write(name, bytes), error);
    ASSERT_TRUE(picture) << name << ": " << error.toStdString();
    EXPECT_EQ(picture->Size, size) << name;
    const GreyImage& grey = picture->Frames[0].Grey;
    EXPECT_GE(grey.Width, 2 * largest.width()) << name;
    EXPECT_GE(grey.Height, 2 * largest.height()) << name;
    EXPECT_LE(grey.Width, size.width() / 4) << name;
    // The ramp survives the reduction: dark at the top-left, light further on.
    EXPECT_LT(grey.At(0, 0), 20) << name;
    EXPECT_GT(grey.At(grey.Width / 8, grey.Height / 8), 100) << name;
  }
}

TEST_F(ImportTest, decode_jpegTurnedByItsOrientationTag_isUpright) {
  // Stored 1600 x 800, dark on the left; tag 6 turns it a quarter clockwise: upright it is 800 x 1600 and
  // dark at the top.
  const auto leftDark = [](int x, int) -> std::array<std::uint8_t, 4> {
    const std::uint8_t v = x < 800 ? 0 : 255;
    return {v, v, v, 255};
  };
  QString error;
  const std::optional<DecodedPicture> picture =
      DecodePicture(Write("turned.jpg", fixtures::WriteJpeg(1600, 800, leftDark, 90, 6)), error);
  ASSERT_TRUE(picture) << error.toStdString();
  EXPECT_EQ(picture->Size, QSize(800, 1600));
  const GreyImage& grey = picture->Frames[0].Grey;
  ASSERT_LT(grey.Width, grey.Height);
  EXPECT_LT(grey.At(grey.Width / 2, grey.Height / 4), 30);
  EXPECT_GT(grey.At(grey.Width / 2, grey.Height * 3 / 4), 225);
}

TEST_F(ImportTest, decode_animatedGif_givesEachFrameWithTheDelayItsFileHolds) {
  // Qt itself reports delays under two hundredths as a tenth; the file's own are wanted.
  QString error;
  const std::optional<DecodedPicture> picture =
      DecodePicture(Write("a.gif", fixtures::WriteGif(8, 6, 8, 6, {1, 2, 5, 0})), error);
  ASSERT_TRUE(picture) << error.toStdString();
  EXPECT_EQ(picture->Format, QStringLiteral("gif"));
  EXPECT_EQ(picture->FrameCount, 4);
  std::vector<int> delays;
  for (const DecodedFrame& f : picture->Frames) delays.push_back(f.DelayMs);
  EXPECT_EQ(delays, (std::vector<int>{10, 20, 50, 0}));
  // The frames differ: each is the checkerboard shifted by one.
  EXPECT_NE(picture->Frames[0].Grey.At(0, 0), picture->Frames[1].Grey.At(0, 0));
}

TEST_F(ImportTest, decode_longGif_readsAsManyFramesAsSlotsAndCountsTheRest) {
  QString error;
  const std::optional<DecodedPicture> picture =
      DecodePicture(Write("long.gif", fixtures::WriteGif(4, 4, 4, 4, std::vector<int>(30, 3))), error);
  ASSERT_TRUE(picture) << error.toStdString();
  EXPECT_EQ(picture->Frames.size(), static_cast<std::size_t>(kMaxPictureFrames));
  EXPECT_EQ(picture->FrameCount, 30);
}

struct Refusal {
  const char* Name;
  std::function<Bytes()> Make;
  const char* Message;
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.Name; }

Bytes Cut(Bytes b, std::size_t keep) {
  b.resize(keep);
  return b;
}

Bytes SmallPng() { return fixtures::WritePng(64, 48, Busy); }
Bytes SmallJpeg() { return fixtures::WriteJpeg(64, 48, Busy); }

// A byte of the first IDAT chunk's data changed: its CRC no longer matches.
Bytes DamagedPng() {
  Bytes b = SmallPng();
  for (std::size_t i = 8; i + 8 < b.size();) {
    const std::size_t length = (std::size_t{b[i]} << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3];
    if (std::string(b.begin() + i + 4, b.begin() + i + 8) == "IDAT") {
      b[i + 8 + length / 2] ^= 0x55;
      break;
    }
    i += 12 + length;
  }
  return b;
}

// The frame header's length field made too short for what follows.
Bytes DamagedJpeg() {
  Bytes b = SmallJpeg();
  for (std::size_t i = 2; i + 4 < b.size(); ++i) {
    if (b[i] == 0xFF && b[i + 1] == 0xC0) {
      b[i + 3] = 3;
      break;
    }
  }
  return b;
}

class RefusedTest : public ImportTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedTest, decode_hostileOrDamagedFile_isRefusedWithItsReason) {
  QString error;
  const std::optional<DecodedPicture> picture = DecodePicture(Write("f", GetParam().Make()), error);
  EXPECT_FALSE(picture);
  EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().Message))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedTest,
    ::testing::Values(
        Refusal{"pngBomb", [] { return fixtures::PngBomb(30000, 30000); },
                "30000 x 30000 is 900.0 megapixels, more than the 100 a picture may have"},
        Refusal{"gifBomb", [] { return fixtures::WriteGif(65535, 65535, 1, 1, {0}); },
                "65535 x 65535 is 4294.8 megapixels, more than the 100"},
        Refusal{"bmpTooLargeToReadWhole", [] { return fixtures::BmpHeaderOnly(8000, 6000); },
                "8000 x 6000 is 48.0 megapixels; a BMP picture cannot be read at a reduced size, and a picture read "
                "whole may have at most 32 megapixels"},
        Refusal{"truncatedPng", [] { return Cut(SmallPng(), SmallPng().size() / 2); },
                "damaged PNG: the file ends before its picture does"},
        Refusal{"damagedPng", DamagedPng, "damaged PNG: IDAT: CRC error"},
        Refusal{"truncatedJpeg", [] { return Cut(SmallJpeg(), SmallJpeg().size() / 2); },
                "damaged JPEG: the file ends before its picture does"},
        Refusal{"damagedJpeg", DamagedJpeg, "Bogus marker length"},
        Refusal{"truncatedGif",
                [] {
                  return Cut(fixtures::WriteGif(8, 6, 8, 6, {1, 2}), 30);
                },
                "damaged GIF: "},
        Refusal{"notAPicture", [] { return Bytes{'h', 'e', 'l', 'l', 'o', '\n'}; }, "not a picture Qt reads"},
        Refusal{"empty", [] { return Bytes{}; }, "the file is empty"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ImportTest, decode_fifoOrMissingFile_isRefusedWithoutBlocking) {
  const std::string fifo = (dir_ / "fifo.png").string();
  if (!MakeFifo(fifo)) GTEST_SKIP() << "no FIFOs on this system";
  QString error;
  EXPECT_FALSE(DecodePicture(QString::fromStdString(fifo), error));
  EXPECT_EQ(error, QStringLiteral("a FIFO, not a regular file"));
  EXPECT_FALSE(DecodePicture(Path("missing.png"), error));
  EXPECT_EQ(error, QStringLiteral("no such file"));
}

}  // namespace
}  // namespace mirelo
