// Text pictures: drawn in two tones only, Chinese text not blank, the bitmap font's own bitmaps used at
// its sizes, and the picture sized to the text or to the LCD with the lines aligned.

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>

#include "document/text_picture.h"

namespace mirelo {
namespace {

const QString kZenHei = QStringLiteral("WenQuanYi Zen Hei");
const QString kZenHeiSharp = QStringLiteral("WenQuanYi Zen Hei Sharp");
// The file the font database draws from: the package's on Linux, the one beside the program on Windows.
QByteArray ZenHeiFile() {
#ifdef _WIN32
  return QFile::encodeName(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kTextFontFile)));
#else
  return QByteArrayLiteral("/usr/share/fonts/truetype/wqy/") + kTextFontFile;
#endif
}

TextPictureSettings Text(const QString& text, const QString& family, int pixelSize) {
  TextPictureSettings s;
  s.Text = text;
  s.Family = family;
  s.PixelSize = pixelSize;
  return s;
}

TextPicture Render(const TextPictureSettings& s) {
  QString error;
  std::optional<TextPicture> p = RenderTextPicture(s, error);
  EXPECT_TRUE(p) << error.toStdString();
  return p.value_or(TextPicture{});
}

// The ink's box: left, top, right, bottom (inclusive); all -1 when blank.
std::array<int, 4> Ink(const MonoImage& m) {
  std::array<int, 4> box{m.Width, m.Height, -1, -1};
  for (int y = 0; y < m.Height; ++y) {
    for (int x = 0; x < m.Width; ++x) {
      if (!m.IsDark(x, y)) continue;
      box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    }
  }
  return box[2] < 0 ? std::array<int, 4>{-1, -1, -1, -1} : box;
}

class TextPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFontDatabase::families().contains(kZenHei)) GTEST_SKIP() << "fonts-wqy-zenhei is not installed";
  }
};

TEST_F(TextPictureTest, chineseLine_isNotBlank_andDrawnInTwoTonesOnly) {
  for (const bool bold : {false, true}) {
    TextPictureSettings s = Text(QStringLiteral("欢迎使用电子词典"), kZenHei, 16);
    s.Bold = bold;
    const QImage canvas = DrawTextPicture(s);
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        const QRgb p = canvas.pixel(x, y);
        ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << x << "," << y << " bold " << bold;
      }
    }
    const MonoImage m = Render(s).Picture;
    // Sized to the ink: it touches every edge, and eight glyphs of 16 pixels make it wide and short.
    EXPECT_EQ(Ink(m), (std::array<int, 4>{0, 0, m.Width - 1, m.Height - 1}));
    EXPECT_GT(m.Width, 8 * 12);
    EXPECT_LE(m.Height, 18);
    int dark = 0;
    for (int y = 0; y < m.Height; ++y) {
      for (int x = 0; x < m.Width; ++x) dark += m.IsDark(x, y);
    }
    EXPECT_GT(dark, m.Width * m.Height / 10);
  }
}

// The Sharp face carries bitmaps drawn for 12 to 16 pixels; at those sizes they, not the outlines, must
// reach the LCD. FreeType gives the bitmap of the face directly.
TEST_F(TextPictureTest, bitmapFontAtItsSize_usesItsOwnBitmaps) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(library, ZenHeiFile().constData(), 2, &face), 0);  // face 2 of the collection: Zen Hei Sharp
  ASSERT_EQ(QString::fromUtf8(face->family_name), kZenHeiSharp);
  for (const int size : {12, 16}) {
    for (const char32_t glyph : {U'画', U'典'}) {
      ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)), 0);
      ASSERT_EQ(FT_Load_Char(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
      const FT_Bitmap& b = face->glyph->bitmap;
      const MonoImage m = Render(Text(QString::fromUcs4(&glyph, 1), kZenHeiSharp, size)).Picture;
      // Both trimmed to their ink.
      const std::array<int, 4> ink = Ink(m);
      int top = static_cast<int>(b.rows), left = static_cast<int>(b.width), right = -1, bottom = -1;
      auto bit = [&](int x, int y) { return (b.buffer[y * b.pitch + x / 8] & (0x80 >> (x % 8))) != 0; };
      for (int y = 0; y < static_cast<int>(b.rows); ++y) {
        for (int x = 0; x < static_cast<int>(b.width); ++x) {
          if (!bit(x, y)) continue;
          top = std::min(top, y), left = std::min(left, x), right = std::max(right, x), bottom = std::max(bottom, y);
        }
      }
      ASSERT_EQ(ink[2] - ink[0], right - left) << size;
      ASSERT_EQ(ink[3] - ink[1], bottom - top) << size;
      for (int y = 0; y <= bottom - top; ++y) {
        for (int x = 0; x <= right - left; ++x) {
          ASSERT_EQ(m.IsDark(ink[0] + x, ink[1] + y), bit(left + x, top + y)) << size << " at " << x << "," << y;
        }
      }
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

TEST_F(TextPictureTest, lcdSized_picturesHaveTheLcdsSize_andLinesFollowTheAlignment) {
  std::array<int, 4> left{}, centre{}, right{};
  for (const auto& [align, ink] : {std::pair{TextAlign::Left, &left}, std::pair{TextAlign::Center, &centre},
                                   std::pair{TextAlign::Right, &right}}) {
    TextPictureSettings s = Text(QStringLiteral("启动\n电子词典"), kZenHei, 16);
    s.Lcd = QSize(159, 96);
    s.Align = align;
    const TextPicture p = Render(s);
    EXPECT_FALSE(p.Clipped);
    ASSERT_EQ(p.Picture.Width, 159);
    ASSERT_EQ(p.Picture.Height, 96);
    *ink = Ink(p.Picture);
  }
  EXPECT_LE(left[0], 2);
  EXPECT_GE(right[2], 159 - 3);
  EXPECT_NEAR((centre[0] + centre[2]) / 2.0, 79, 2);
  // Two lines centred from top to bottom.
  EXPECT_GT(left[3] - left[1], 16 + 8);
  EXPECT_NEAR((left[1] + left[3]) / 2.0, 47.5, 3);
}

TEST_F(TextPictureTest, textWiderThanTheLcd_isClipped_andNoTextIsRefused) {
  TextPictureSettings s = Text(QStringLiteral("这一行字比液晶屏宽得多了"), kZenHei, 16);
  s.Lcd = QSize(130, 64);
  EXPECT_TRUE(Render(s).Clipped);
  QString error;
  EXPECT_FALSE(RenderTextPicture(Text(QStringLiteral("  \n "), kZenHei, 16), error));
  EXPECT_EQ(error, QStringLiteral("the text draws nothing"));
  EXPECT_FALSE(RenderTextPicture(Text(QStringLiteral("字"), kZenHei, kMinTextPixelSize - 1), error));
}

}  // namespace
}  // namespace mirelo

namespace mirelo {
namespace {

// A text picture has the same pixels wherever it is drawn: the Linux and the Windows programs draw it
// with the same font file and the same FreeType drawing, checked against drawings made once, one text
// file per case (# dark, . light), at the Sharp face's own bitmap sizes and at an outline size.
struct SameBitsCase {
  const char* Name;
  QString Family;
  int PixelSize;
  bool Bold;
};

void PrintTo(const SameBitsCase& c, std::ostream* os) { *os << c.Name; }

class TextPictureBits : public TextPictureTest, public testing::WithParamInterface<SameBitsCase> {};

QString Drawing(const MonoImage& m) {
  QString rows;
  for (int y = 0; y < m.Height; ++y) {
    for (int x = 0; x < m.Width; ++x) rows += m.IsDark(x, y) ? u'#' : u'.';
    rows += u'\n';
  }
  return rows;
}

TEST_P(TextPictureBits, sameBitsAsTheDrawingMadeOnce) {
  const SameBitsCase& c = GetParam();
  TextPictureSettings s = Text(QStringLiteral("开机画面 Boot 1.0\n欢迎使用"), c.Family, c.PixelSize);
  s.Bold = c.Bold;
  s.Align = TextAlign::Center;
  const QString got = Drawing(Render(s).Picture);
  QFile file(QStringLiteral(MIRELO_SOURCE_DIR "/tests/data/text/") + QString::fromLatin1(c.Name) +
             QStringLiteral(".txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  EXPECT_EQ(got, QString::fromLatin1(file.readAll())) << "drawn:\n" << got.toStdString();
}

const SameBitsCase kSameBitsCases[] = {
    {"sharp16", kZenHeiSharp, 16, false},
    {"sharp12Bold", kZenHeiSharp, 12, true},
    {"outline24", kZenHei, 24, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextPictureBits, testing::ValuesIn(kSameBitsCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace mirelo
