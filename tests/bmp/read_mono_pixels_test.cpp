#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bmp/mono_bitmap.h"
#include "bmp_test_support.h"
#include "support/pbm.h"

namespace mirelo {
namespace {

using namespace testing_support;

const fs::path kData = fs::path(MIRELO_TEST_DATA) / "bmp";
const fs::path kSuite = MIRELO_BMPSUITE_DIR;

// The rows a 1-bit BMP writer stores for this picture with black at palette index 0, top row first:
// white pixels are bit 1, padding bits and bytes are 0.
ByteVector StoredRows(const Pbm& pbm) {
  const int stride = MonoStride(pbm.Width);
  ByteVector rows(static_cast<std::size_t>(stride * pbm.Height), 0);
  for (int y = 0; y < pbm.Height; ++y) {
    for (int x = 0; x < pbm.Width; ++x) {
      if (!pbm.Black(x, y)) rows[y * stride + x / 8] |= 0x80 >> (x % 8);
    }
  }
  return rows;
}

// Picture rows (top first) stored in a file of the given row order.
ByteVector InFileOrder(const ByteVector& rows, std::size_t stride, bool topDown) {
  if (topDown) return rows;
  ByteVector stored;
  for (std::size_t k = rows.size() / stride; k-- > 0;) {
    stored.insert(stored.end(), rows.begin() + k * stride, rows.begin() + (k + 1) * stride);
  }
  return stored;
}

struct ToolCase {
  const char* name;
  const char* bmp;
  const char* pbm;
};
void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }

class ToolFileTest : public testing::TestWithParam<ToolCase> {};

// The fixtures are written from the PBMs by ImageMagick and netpbm, and netpbm decodes each back to its
// PBM (make_fixtures.sh): the rows read must be those of the PBM.
TEST_P(ToolFileTest, readMonoPixels_toolWrittenFile_givesTheSourcePicture) {
  const ToolCase& c = GetParam();
  const Pbm pbm = ReadPbm(kData / c.pbm);
  const fs::path bmp = kData / c.bmp;
  ASSERT_EQ(CheckMonoBitmap(bmp), (BitmapCheckResult{BitmapCheck::Accepted, static_cast<std::uint8_t>(pbm.Width),
                                                     static_cast<std::uint8_t>(pbm.Height)}));

  MonoImage image;
  ASSERT_EQ(ReadMonoPixels(bmp, pbm.Width, pbm.Height, image), PixelRead::Ok);
  EXPECT_EQ(image.Width, pbm.Width);
  EXPECT_EQ(image.Height, pbm.Height);
  EXPECT_EQ(image.Stride, MonoStride(pbm.Width));
  EXPECT_EQ(image.Rows, StoredRows(pbm));
  for (int y = 0; y < pbm.Height; ++y) {
    for (int x = 0; x < pbm.Width; ++x) {
      ASSERT_EQ(image.IsDark(x, y), pbm.Black(x, y)) << "x " << x << " y " << y;
    }
  }

  MonoImage fromBytes;
  ASSERT_EQ(ReadMonoPixelsBytes(ReadAll(bmp), pbm.Width, pbm.Height, fromBytes), PixelRead::Ok);
  EXPECT_EQ(fromBytes.Rows, image.Rows);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ToolFileTest,
    testing::Values(ToolCase{"imageMagick13x9_pixelsAt130", "pattern13x9-im.bmp", "pattern13x9.pbm"},
                    ToolCase{"imageMagickBmp3_13x9", "pattern13x9-im-bmp3.bmp", "pattern13x9.pbm"},
                    ToolCase{"netpbm13x9", "pattern13x9-netpbm.bmp", "pattern13x9.pbm"},
                    ToolCase{"imageMagick33x5_pixelsAt130", "pattern33x5-im.bmp", "pattern33x5.pbm"},
                    ToolCase{"imageMagickBmp3_33x5", "pattern33x5-im-bmp3.bmp", "pattern33x5.pbm"},
                    ToolCase{"netpbm33x5", "pattern33x5-netpbm.bmp", "pattern33x5.pbm"}),
    [](const testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

struct LayoutCase {
  const char* name;
  bool topDown;
  std::uint32_t pixelOffset;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class RowLayoutTest : public testing::TestWithParam<LayoutCase> {};

// The picture's rows carry set padding bits, which must come back as stored.
TEST_P(RowLayoutTest, readMonoPixels_rowOrderAndOffset_givesStoredBytesTopRowFirst) {
  const LayoutCase& c = GetParam();
  constexpr int kWidth = 33, kHeight = 7;
  const std::size_t stride = MonoStride(kWidth);
  const ByteVector rows = PatternBytes(stride * kHeight);
  const ByteVector bytes = MakeBmp({.Width = kWidth,
                                    .Height = c.topDown ? -kHeight : kHeight,
                                    .PixelOffset = c.pixelOffset,
                                    .Pixels = InFileOrder(rows, stride, c.topDown)});
  ASSERT_EQ(CheckMonoBitmapBytes(bytes), (BitmapCheckResult{BitmapCheck::Accepted, kWidth, kHeight}));

  MonoImage image;
  ASSERT_EQ(ReadMonoPixelsBytes(bytes, kWidth, kHeight, image), PixelRead::Ok);
  EXPECT_EQ(image.Rows, rows);
  const TempDir dir;
  ASSERT_EQ(ReadMonoPixels(dir.Write("layout.bmp", bytes), kWidth, kHeight, image), PixelRead::Ok);
  EXPECT_EQ(image.Rows, rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowLayoutTest,
                         testing::Values(LayoutCase{"bottomUpAt62", false, 62}, LayoutCase{"topDownAt62", true, 62},
                                         LayoutCase{"bottomUpAt130", false, 130}, LayoutCase{"topDownAt58", true, 58}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

struct PaletteCase {
  const char* name;
  std::optional<std::array<std::uint8_t, 8>> palette;  // blue, green, red, 0 of entries 0 and 1
  std::uint32_t coloursUsed;
  std::uint32_t pixelOffset;
  bool inverted;
};
void PrintTo(const PaletteCase& c, std::ostream* os) { *os << c.name; }

class PaletteTest : public testing::TestWithParam<PaletteCase> {};

// Bit 0 comes back as the darker of the two palette colours: a palette that puts the lighter first has
// every pixel bit read inverted, and the row padding bits beyond the width kept as stored; anything else
// keeps the bytes as stored. Bytes the file no longer holds stay blank.
TEST_P(PaletteTest, readMonoPixels_palette_givesTheDarkerColourAsBitZero) {
  const PaletteCase& c = GetParam();
  constexpr int kWidth = 13, kHeight = 9;
  const BmpFields picture = {.Width = kWidth,
                             .Height = kHeight,
                             .PixelOffset = c.pixelOffset,
                             .Palette = c.palette,
                             .ColoursUsed = c.coloursUsed};
  ByteVector expected = ExpectedRows(picture);
  if (c.inverted) {
    // 13 pixels a row: the first byte and the top five bits of the second.
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const std::size_t column = i % MonoStride(kWidth);
      expected[i] ^= column == 0 ? 0xFF : column == 1 ? 0xF8 : 0x00;
    }
  }
  MonoImage image;
  ASSERT_EQ(ReadMonoPixelsBytes(MakeBmp(picture), kWidth, kHeight, image), PixelRead::Ok);
  EXPECT_EQ(image.Rows, expected);

  // The file cut after its first stored row (the bottom one): the rows above it read blank.
  BmpFields cut = picture;
  cut.Length = c.pixelOffset + MonoStride(kWidth);
  ASSERT_EQ(ReadMonoPixelsBytes(MakeBmp(cut), kWidth, kHeight, image), PixelRead::Ok);
  const std::size_t stride = MonoStride(kWidth);
  EXPECT_EQ(ByteVector(image.Rows.begin(), image.Rows.end() - stride), ByteVector(expected.size() - stride, 0xFF));
  EXPECT_EQ(ByteVector(image.Rows.end() - stride, image.Rows.end()),
            ByteVector(expected.end() - stride, expected.end()));
}

using Entries = std::array<std::uint8_t, 8>;
INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteTest,
    testing::Values(
        PaletteCase{"blackFirst_asStored", std::nullopt, 0, 62, false},
        PaletteCase{"whiteFirst_inverted", Entries{0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}, 0, 62, true},
        PaletteCase{"blueThenGreen_asStored", Entries{0xFF, 0, 0, 0, 0, 0xFF, 0, 0}, 0, 62, false},
        PaletteCase{"greenThenBlue_inverted", Entries{0, 0xFF, 0, 0, 0xFF, 0, 0, 0}, 0, 62, true},
        // Equally light entries: nothing tells the colours apart, so bit 0 stays dark.
        PaletteCase{"twoEqualGreys_asStored", Entries{0x80, 0x80, 0x80, 0, 0x80, 0x80, 0x80, 0}, 0, 62, false},
        PaletteCase{"whiteFirstOneEntryDeclared_asStored", Entries{0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}, 1, 62, false},
        PaletteCase{"whiteFirstOneEntryRoom_asStored", Entries{0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}, 0, 58, false}),
    [](const testing::TestParamInfo<PaletteCase>& info) { return std::string(info.param.name); });

// The suite's accepted 1-bit files hold one picture with different palettes, offsets and header fields; the
// white-first file looks like the others through its palette.
TEST(ReadMonoPixelsSuite, readMonoPixels_bmpsuiteOneBitFiles_givePal1sPixelsAtTheirOwnOffsets) {
  MonoImage pal1;
  ASSERT_EQ(ReadMonoPixels(kSuite / "g/pal1.bmp", 127, 64, pal1), PixelRead::Ok);
  ASSERT_NE(pal1.Rows, ByteVector(pal1.Rows.size(), pal1.Rows[0])) << "a picture of one colour tests nothing";

  enum class Relation { Same, AllDark };
  const struct {
    const char* file;
    Relation relation;
  } files[] = {
      {"g/pal1bg.bmp", Relation::Same},      {"b/badheadersize.bmp", Relation::Same},
      {"b/badplanes.bmp", Relation::Same},   {"b/badbitssize.bmp", Relation::Same},
      {"b/badfilesize.bmp", Relation::Same}, {"b/baddens1.bmp", Relation::Same},
      {"b/baddens2.bmp", Relation::Same},    {"g/pal1wb.bmp", Relation::Same},
      {"q/pal1p1.bmp", Relation::AllDark},  // its one palette entry leaves every bit 0
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    MonoImage image;
    ASSERT_EQ(ReadMonoPixels(kSuite / f.file, 127, 64, image), PixelRead::Ok);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 127; ++x) {
        const bool expected = f.relation == Relation::AllDark || pal1.IsDark(x, y);
        ASSERT_EQ(image.IsDark(x, y), expected) << "x " << x << " y " << y;
      }
    }
  }
}

// The file is cut after it was loaded: its last stored rows are gone, the row it is cut in is partly there.
TEST(ReadMonoPixelsTruncated, readMonoPixels_fileCutAfterCheck_readsMissingBytesAsBlank) {
  constexpr int kWidth = 16, kHeight = 6;
  const std::size_t stride = MonoStride(kWidth);
  const ByteVector rows = PatternBytes(stride * kHeight);
  for (const bool topDown : {false, true}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    const TempDir dir;
    const ByteVector bytes = MakeBmp(
        {.Width = kWidth, .Height = topDown ? -kHeight : kHeight, .Pixels = InFileOrder(rows, stride, topDown)});
    const fs::path path = dir.Write("cut.bmp", bytes);
    ASSERT_EQ(CheckMonoBitmap(path), (BitmapCheckResult{BitmapCheck::Accepted, kWidth, kHeight}));

    // Keeps 3 whole stored rows and 2 bytes of the fourth.
    fs::resize_file(path, 62 + 3 * stride + 2);
    ByteVector stored = InFileOrder(rows, stride, topDown);
    std::fill(stored.begin() + 3 * stride + 2, stored.end(), 0xFF);
    const ByteVector expected = InFileOrder(stored, stride, topDown);  // the reversal is its own inverse

    MonoImage image;
    ASSERT_EQ(ReadMonoPixels(path, kWidth, kHeight, image), PixelRead::Ok);
    EXPECT_EQ(image.Rows, expected);
    EXPECT_EQ(CheckMonoBitmap(path).Check, BitmapCheck::Truncated);
  }
}

enum class Expect { Blank, Unchanged };

struct ChangeCase {
  const char* name;
  void (*change)(ByteVector& bytes);
  PixelRead read;
  Expect rows;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ChangedFileTest : public testing::TestWithParam<ChangeCase> {};

// A 13 x 9 picture loaded earlier, whose file was then rewritten.
TEST_P(ChangedFileTest, readMonoPixels_fileChangedAfterLoad_followsItsNewHeader) {
  const ChangeCase& c = GetParam();
  const BmpFields picture = {.Width = 13, .Height = 9};
  ByteVector changed = MakeBmp(picture);
  c.change(changed);

  const ByteVector rows = ExpectedRows(picture);
  const ByteVector expected = c.rows == Expect::Blank ? ByteVector(rows.size(), 0xFF) : rows;

  MonoImage image;
  EXPECT_EQ(ReadMonoPixelsBytes(changed, 13, 9, image), c.read);
  EXPECT_EQ(image.Rows, expected);
  const TempDir dir;
  EXPECT_EQ(ReadMonoPixels(dir.Write("changed.bmp", changed), 13, 9, image), c.read);
  EXPECT_EQ(image.Rows, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedFileTest,
    testing::Values(
        ChangeCase{"becameRgb24_notMonoBitmap", [](ByteVector& b) { Put16(b, 28, 24); }, PixelRead::NotMonoBitmap,
                   Expect::Blank},
        ChangeCase{"becameCompressed_notMonoBitmap", [](ByteVector& b) { Put32(b, 30, 1); }, PixelRead::NotMonoBitmap,
                   Expect::Blank},
        ChangeCase{"lostSignature_notMonoBitmap", [](ByteVector& b) { b[1] = 'A'; }, PixelRead::NotMonoBitmap,
                   Expect::Blank},
        ChangeCase{"cutTo53Bytes_notMonoBitmap", [](ByteVector& b) { b.resize(53); }, PixelRead::NotMonoBitmap,
                   Expect::Blank},
        ChangeCase{"offsetPastEnd_blank", [](ByteVector& b) { Put32(b, 10, 5000); }, PixelRead::Ok, Expect::Blank},
        ChangeCase{"offsetNear4G_blank", [](ByteVector& b) { Put32(b, 10, 0xFFFFFFFF); }, PixelRead::Ok, Expect::Blank},
        ChangeCase{"headerNowClaims300x300_readsRecordedSize",
                   [](ByteVector& b) {
                     Put32(b, 18, 300);
                     Put32(b, 22, 300);
                   },
                   PixelRead::Ok, Expect::Unchanged}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(ReadMonoPixelsSize, readMonoPixels_sizeZeroOrOutOfRange_givesEmptyOrClampedImage) {
  const ByteVector bytes = MakeBmp({.Width = 255, .Height = 255});
  const struct {
    int width, height;
    int expectedWidth, expectedHeight, expectedStride;
  } sizes[] = {{0, 0, 0, 0, 0}, {0, 5, 0, 5, 0}, {13, 0, 13, 0, 4}, {-3, -40, 0, 0, 0}, {1000, 1, 255, 1, 32}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    MonoImage image;
    ASSERT_EQ(ReadMonoPixelsBytes(bytes, s.width, s.height, image), PixelRead::Ok);
    EXPECT_EQ(image.Width, s.expectedWidth);
    EXPECT_EQ(image.Height, s.expectedHeight);
    EXPECT_EQ(image.Stride, s.expectedStride);
    EXPECT_EQ(image.Rows.size(), static_cast<std::size_t>(s.expectedHeight * s.expectedStride));
  }
}

}  // namespace
}  // namespace mirelo
