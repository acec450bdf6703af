// Opening pictures for conversion: the PNG row reader against Qt's own reading, reduced decoding of large
// photos, the frames and delays of an animated GIF, hostile, damaged or cut files refused with their
// reason, and a reading stopped part way.

#include "document/picture_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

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

// A picture in any format Qt writes, from the busy pattern.
Bytes QtWritten(const char* format, QImage::Format pixels, int width = 120, int height = 80, bool progressive = false) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto p = Busy(x, y);
      image.setPixel(x, y, qRgba(p[0], p[1], p[2], 255));
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setProgressiveScanWrite(progressive);
  EXPECT_TRUE(writer.write(image.convertToFormat(pixels))) << format << ": " << writer.errorString().toStdString();
  return Bytes(bytes.begin(), bytes.end());
}

// An uncompressed 24-bit TGA, second version (Qt reads it, writes none).
Bytes Tga(int width, int height) {
  Bytes b(18, 0);
  b[2] = 2;
  b[12] = static_cast<std::uint8_t>(width);
  b[13] = static_cast<std::uint8_t>(width >> 8);
  b[14] = static_cast<std::uint8_t>(height);
  b[15] = static_cast<std::uint8_t>(height >> 8);
  b[16] = 24;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto p = Busy(x, y);
      b.insert(b.end(), {p[2], p[1], p[0]});
    }
  }
  // The footer of the format's second version, which Qt's reader wants.
  b.insert(b.end(), 8, 0);
  const std::string signature = "TRUEVISION-XFILE.";
  b.insert(b.end(), signature.begin(), signature.end());
  b.push_back(0);
  return b;
}

struct Whole {
  const char* Name;
  std::function<Bytes()> Make;
  const char* Extension = "";  // for a format without a signature
};
void PrintTo(const Whole& c, std::ostream* os) { *os << c.Name; }

// Every format the import reads, each as a good file that is then cut short.
std::vector<Whole> GoodFiles() {
  return {
      {"png", [] { return SmallPng(); }},
      {"pngInterlaced", [] { return fixtures::WritePng(64, 48, Busy, true); }},
      {"jpeg", [] { return SmallJpeg(); }},
      {"jpegProgressive", [] { return QtWritten("jpeg", QImage::Format_RGB32, 120, 80, true); }},
      {"gif",
       [] {
         return fixtures::WriteGif(40, 30, 40, 30, {5, 5});
       }},
      {"bmp1", [] { return fixtures::WriteBmp(61, 40, 1, Busy); }},
      {"bmp4", [] { return fixtures::WriteBmp(61, 40, 4, Busy); }},
      {"bmp8", [] { return fixtures::WriteBmp(61, 40, 8, Busy); }},
      {"bmp16", [] { return fixtures::WriteBmp(61, 40, 16, Busy); }},
      {"bmp24", [] { return fixtures::WriteBmp(61, 40, 24, Busy); }},
      {"bmp32", [] { return fixtures::WriteBmp(61, 40, 32, Busy); }},
      {"bmpRunLength8", [] { return fixtures::WriteBmp(61, 40, 8, Ramp, true); }},
      {"bmpRunLength4", [] { return fixtures::WriteBmp(61, 40, 4, Ramp, true); }},
      {"bmpByQt", [] { return QtWritten("bmp", QImage::Format_RGB32); }},
      {"tiff", [] { return QtWritten("tiff", QImage::Format_RGB32); }},
      {"webp", [] { return QtWritten("webp", QImage::Format_RGB32); }},
      {"ppm", [] { return QtWritten("ppm", QImage::Format_RGB32); }},
      {"pgm", [] { return QtWritten("pgm", QImage::Format_Grayscale8); }},
      {"pbm", [] { return QtWritten("pbm", QImage::Format_Mono); }},
      {"xbm", [] { return QtWritten("xbm", QImage::Format_Mono); }},
      {"xpm", [] { return QtWritten("xpm", QImage::Format_Indexed8); }},
      {"ico", [] { return QtWritten("ico", QImage::Format_ARGB32, 48, 48); }},
      {"tga", [] { return Tga(50, 30); }, ".tga"},
  };
}

class CutTest : public ImportTest, public ::testing::WithParamInterface<std::tuple<Whole, int>> {};

// Qt's readers of several formats return what they read of a cut file, the rest of the picture being
// memory they never filled; every format must refuse instead, and read the whole file as before.
TEST_P(CutTest, decode_fileCutShort_isRefusedAsDamaged) {
  const auto& [format, percent] = GetParam();
  const Bytes whole = format.Make();
  ASSERT_GT(whole.size(), 100u);
  QString error;
  ASSERT_TRUE(DecodePicture(Write(std::string("whole") + format.Extension, whole), error)) << error.toStdString();
  const std::optional<DecodedPicture> cut =
      DecodePicture(Write(std::string("cut") + format.Extension, Cut(whole, whole.size() * percent / 100)), error);
  EXPECT_FALSE(cut) << "read " << cut->Size.width() << " x " << cut->Size.height();
  EXPECT_TRUE(error.startsWith(u"damaged ")) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, CutTest,
                         ::testing::Combine(::testing::ValuesIn(GoodFiles()), ::testing::Values(30, 60, 95)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).Name) + "_at" +
                                  std::to_string(std::get<1>(info.param)) + "percent";
                         });

TEST_F(ImportTest, decode_bmpHeaderPromisingMoreThanTheFileHolds_isRefusedUnread) {
  // 70 bytes that promise 5000 x 6000 24-bit pixels: within the pictures read whole, and 90 MB short.
  Bytes b = fixtures::BmpHeaderOnly(5000, 6000);
  b.resize(70, 0x5A);
  QString error;
  EXPECT_FALSE(DecodePicture(Write("short.bmp", b), error));
  EXPECT_EQ(error, QStringLiteral("damaged BMP: the file ends before its picture does (its header promises 90000054 "
                                  "bytes, the file has 70)"));
}

// A header whose width, height and depth multiply past what 64 bits hold is refused as the short file it
// is, not counted with an overflow.
TEST_F(ImportTest, decode_bmpHeaderPromisingMoreThanAnyFile_isRefusedWithoutOverflow) {
  Bytes b = fixtures::BmpHeaderOnly(1, 1);
  const auto put = [&b](std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put(18, 0x7FFFFFFF, 4);  // width
  put(22, 0x7FFFFFFF, 4);  // height
  put(28, 0xFFFF, 2);      // bits per pixel
  b.resize(100, 0);
  QString error;
  EXPECT_FALSE(DecodePicture(Write("absurd.bmp", b), error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("damaged BMP"))) << error.toStdString();
}

// The stream of a 100 x 100 picture goes on after its last row for a gigabyte of zeros: it was inflated to
// its end, seconds of work for nothing; reading now ends after the last row and refuses the file.
TEST_F(ImportTest, decode_pngWhoseDataGoesOnPastItsLastRow_isRefusedWithoutInflatingTheRest) {
  for (const bool interlaced : {false, true}) {
    const Bytes bomb = fixtures::PngWithDataPastRows(100, 100, interlaced, 1024);
    ASSERT_LT(bomb.size(), 2u << 20);
    QString error;
    EXPECT_FALSE(DecodePicture(Write("bomb.png", bomb), error)) << interlaced;
    EXPECT_EQ(error, QStringLiteral("damaged PNG: the compressed data goes on past the last row")) << interlaced;
    // The same picture ending where it should is read.
    const std::optional<DecodedPicture> fine =
        DecodePicture(Write("fine.png", fixtures::PngWithDataPastRows(100, 100, interlaced, 0)), error);
    ASSERT_TRUE(fine) << error.toStdString();
    EXPECT_EQ(fine->Frames[0].Grey.At(99, 99), 128);
  }
}

struct Stoppable {
  const char* Name;
  std::function<Bytes()> Make;
};
void PrintTo(const Stoppable& c, std::ostream* os) { *os << c.Name; }

class StopTest : public ImportTest, public ::testing::WithParamInterface<Stoppable> {};

// The request is asked before each row, frame or read: told to stop at its 40th question, a reading of
// a picture that needs many more gives up at once, asking at most a few more times (each a row or a read
// it would otherwise have gone on to).
TEST_P(StopTest, decode_stopRequestedPartWay_endsCancelledAtOnce) {
  const QString path = Write("big", GetParam().Make());
  constexpr int kStopAt = 40;
  int asked = 0;
  QString error;
  const std::optional<DecodedPicture> picture = DecodePicture(path, error, [&] { return ++asked >= kStopAt; });
  EXPECT_FALSE(picture);
  EXPECT_EQ(error, QStringLiteral("cancelled"));
  EXPECT_GE(asked, kStopAt);
  EXPECT_LE(asked, kStopAt + 4);
}

INSTANTIATE_TEST_SUITE_P(
    Decoders, StopTest,
    ::testing::Values(Stoppable{"pngRows", [] { return fixtures::WritePng(1200, 900, Ramp, false, 1, 1); }},
                      Stoppable{"pngInterlaced", [] { return fixtures::WritePng(600, 400, Ramp, true, 1, 1); }},
                      Stoppable{"jpegScaled", [] { return fixtures::WriteJpeg(4000, 3000, Busy, 90); }},
                      Stoppable{"gifFrames",
                                [] { return fixtures::WriteGif(300, 300, 300, 300, std::vector<int>(20, 5)); }},
                      Stoppable{"bmpByQt", [] { return fixtures::WriteBmp(1200, 900, 24, Busy); }},
                      Stoppable{"tiffByQt", [] { return QtWritten("tiff", QImage::Format_RGB32, 1200, 900); }}),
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
