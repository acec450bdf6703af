/*
 * Checks the two picture encoders, which append a block of an 18 byte head and the packed pixels
 * to a byte vector. The vertical one packs eight rows of a column into a byte, page by page; the
 * horizontal one packs eight neighbouring pixels of a row. Known bytes for a small picture come
 * first, then block lengths, then comparisons with a pixel by pixel reference encoder over many
 * shapes, and at the end images that hold less than the size they are encoded for.
 */
#include "anifile/encoders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "reference_encoding.h"

namespace mirelo {
namespace {

using testing::ElementsAreArray;
using namespace testing_support;

using Bytes = std::vector<std::uint8_t>;

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The recorded size is taken from the image, so the two agree here. The test where they must
// differ calls the writers directly.
Bytes EncodeVertical(const PictureSettings& s, const MonoImage& img) {
  Bytes out;
  WriteVerticalPic(s, {static_cast<std::uint8_t>(img.Width), static_cast<std::uint8_t>(img.Height)}, img, out);
  return out;
}

Bytes EncodeHorizontal(const PictureSettings& s, const MonoImage& img) {
  Bytes out;
  WriteHorizontalPic(s, {static_cast<std::uint8_t>(img.Width), static_cast<std::uint8_t>(img.Height)}, img, out);
  return out;
}

// The 10 x 10 picture whose top row, left column and bottom-right pixel are dark.
bool FramedCorner(int x, int y) { return y == 0 || x == 0 || (x == 9 && y == 9); }

// Fits a 10 x 10 picture only, as the last two bytes are its width and height. 0x14, 0 is the
// default delay of 20, low byte first.
const Bytes kDefaultHead = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x14, 0, 0, 0, 0x0A, 0x0A};

// One vertical result serves both cases, as the padding bits at the end of a row belong to no
// column; just the horizontal data differ.
struct WorkedCase {
  const char* name;
  Padding padding;
  Bytes horizontalData;
};
void PrintTo(const WorkedCase& c, std::ostream* os) { *os << c.name; }

class WorkedExampleTest : public testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedExampleTest, encode_framedCorner10x10_givesKnownBytes) {
  const MonoImage img = MakeImage(10, 10, FramedCorner, GetParam().padding);
  // One byte per column with the top row in the lowest bit: column 0 is dark throughout, so 0xFF
  // and then 0x03 for rows 8 and 9, and the corner pixel alone gives 0x02 in column 9.
  const Bytes vertical = {0xFF, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,   // rows 0-7
                          0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02};  // rows 8-9
  EXPECT_THAT(EncodeVertical(PictureSettings{}, img), ElementsAreArray(Cat(kDefaultHead, vertical)));
  EXPECT_THAT(EncodeHorizontal(PictureSettings{}, img), ElementsAreArray(Cat(kDefaultHead, GetParam().horizontalData)));
}

// A row is two bytes, leftmost pixel in the highest bit, with six padding bits at the end. A
// stored 0 comes out as 1, so zero padding turns the last row's 0x40 into 0x7F.
INSTANTIATE_TEST_SUITE_P(
    Paddings, WorkedExampleTest,
    testing::Values(
        WorkedCase{"zeroPadding", Padding::Zero, {0xFF, 0xFF, 0x80, 0x3F, 0x80, 0x3F, 0x80, 0x3F, 0x80, 0x3F,
                                                  0x80, 0x3F, 0x80, 0x3F, 0x80, 0x3F, 0x80, 0x3F, 0x80, 0x7F}},
        WorkedCase{"paddingBitsSet", Padding::Ones, {0xFF, 0xC0, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00,
                                                     0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x40}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SizeCase {
  const char* name;
  int width;
  int height;
  std::size_t verticalBlock;
  std::size_t horizontalBlock;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class BlockSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(BlockSizeTest, encode_size_givesBlockOfFormatLength) {
  const SizeCase& c = GetParam();
  const MonoImage img = MakeImage(c.width, c.height, Speckled);
  EXPECT_EQ(EncodeVertical(PictureSettings{}, img).size(), c.verticalBlock);
  EXPECT_EQ(EncodeHorizontal(PictureSettings{}, img).size(), c.horizontalBlock);
  // The size functions are held to the same numbers as the encoders, so that a length worked out
  // without encoding agrees with the block written.
  EXPECT_EQ(kBlockHeadSize + VerticalDataSize(c.width, c.height), c.verticalBlock);
  EXPECT_EQ(kBlockHeadSize + HorizontalDataSize(c.width, c.height), c.horizontalBlock);
}

// 159 x 96 gives 12 pages of 159 bytes or 96 rows of 20, each plus 18. A side of zero leaves just
// the head.
INSTANTIATE_TEST_SUITE_P(Sizes, BlockSizeTest,
                         testing::Values(SizeCase{"k10Lcd159x96", 159, 96, 1926, 1938},
                                         SizeCase{"kt55Lcd130x64", 130, 64, 1058, 18 + 64 * 17},
                                         SizeCase{"largest255x255", 255, 255, 18 + 32 * 255, 18 + 255 * 32},
                                         SizeCase{"widthZero", 0, 10, 18, 18}, SizeCase{"heightZero", 10, 0, 18, 18}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShapeCase {
  const char* name;
  int width;
  int height;
  Padding padding;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ReferenceTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ReferenceTest, encode_speckledPicture_matchesPixelByPixelEncoding) {
  const ShapeCase& c = GetParam();
  const MonoImage img = MakeImage(c.width, c.height, Speckled, c.padding);
  const PictureSettings s = DistinctSettings();
  EXPECT_THAT(EncodeVertical(s, img), ElementsAreArray(ReferenceVertical(s, img)));
  EXPECT_THAT(EncodeHorizontal(s, img), ElementsAreArray(ReferenceHorizontal(s, img)));
}

TEST_P(ReferenceTest, encode_allDarkPicture_matchesPixelByPixelEncoding) {
  const ShapeCase& c = GetParam();
  // With each pixel dark, bits below the picture stand out: a height of 5 must give 0x1F in each
  // vertical byte, with the three upper bits clear.
  const MonoImage img = MakeImage(
      c.width, c.height, [](int, int) { return true; }, c.padding);
  const PictureSettings s = DistinctSettings();
  EXPECT_THAT(EncodeVertical(s, img), ElementsAreArray(ReferenceVertical(s, img)));
  EXPECT_THAT(EncodeHorizontal(s, img), ElementsAreArray(ReferenceHorizontal(s, img)));
}

// Widths 31, 32 and 33 lie around the four byte step of a bitmap's stride: a row of 33 pixels is
// padded to 8 bytes there but takes 5 in the block.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ReferenceTest,
    testing::Values(ShapeCase{"onePixel", 1, 1, Padding::Zero}, ShapeCase{"onePixelPaddingSet", 1, 1, Padding::Ones},
                    ShapeCase{"onePage8x8", 8, 8, Padding::Zero}, ShapeCase{"worked10x10", 10, 10, Padding::Ones},
                    ShapeCase{"twelveRows", 20, 12, Padding::Zero}, ShapeCase{"fewRows", 13, 5, Padding::Ones},
                    ShapeCase{"columns31", 31, 17, Padding::Zero},
                    ShapeCase{"columns31PaddingSet", 31, 17, Padding::Ones},
                    ShapeCase{"columns32", 32, 16, Padding::Zero}, ShapeCase{"columns33", 33, 9, Padding::Zero},
                    ShapeCase{"columns33PaddingSet", 33, 9, Padding::Ones},
                    ShapeCase{"oneColumnTall", 1, 255, Padding::Ones},
                    ShapeCase{"largest255x255", 255, 255, Padding::Zero},
                    ShapeCase{"largest255x255PaddingSet", 255, 255, Padding::Ones}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncoderTest, encode_outputHoldsEarlierBlocks_appendsAfterThem) {
  const MonoImage img = MakeImage(10, 10, FramedCorner);
  // These bytes must still stand in front after both calls; a writer that cleared the vector or
  // wrote from its start would lose them.
  const Bytes earlier = {0x41, 0x4E, 0x49, 0x00, 0x10};
  Bytes out = earlier;
  WriteVerticalPic(PictureSettings{}, {10, 10}, img, out);
  WriteHorizontalPic(PictureSettings{}, {10, 10}, img, out);
  EXPECT_THAT(out, ElementsAreArray(Cat(Cat(earlier, ReferenceVertical(PictureSettings{}, img)),
                                        ReferenceHorizontal(PictureSettings{}, img))));
}

// A picture file cut short after it was loaded yields fewer rows (or a shorter stride) than the size
// recorded for the slot; the block still has the recorded size and the missing pixels are blank.
struct ShortCase {
  const char* name;
  int heldWidth;
  int heldHeight;
  std::size_t heldRowBytes;  // of the image's Rows, at its stride
};
void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

class ShortImageTest : public testing::TestWithParam<ShortCase> {};

TEST_P(ShortImageTest, encode_imageSmallerThanRecordedSize_writesMissingPixelsBlank) {
  const ShortCase& c = GetParam();
  constexpr int kWidth = 20;
  constexpr int kHeight = 11;
  MonoImage held = MakeImage(c.heldWidth, c.heldHeight, [](int, int) { return true; });
  // The minimum makes this a cut only: a plain resize could also lengthen the rows with zero
  // bytes, which would read as dark.
  held.Rows.resize(std::min(held.Rows.size(), c.heldRowBytes));
  // What the held bytes cover is dark, everything else reads as bit 1.
  const auto covered = [&](int x, int y) {
    // With 22 bytes at a stride of 4, rows 0 to 4 are whole and row 5 holds 2 bytes, so its pixels
    // 0 to 15 are covered and 16 to 19 are not.
    const std::size_t byte = static_cast<std::size_t>(y) * held.Stride + x / 8;
    return y < c.heldHeight && x < std::min(c.heldWidth, held.Stride * 8) && byte < held.Rows.size();
  };
  const MonoImage expected = MakeImage(kWidth, kHeight, covered, Padding::Ones);
  const PictureSettings s = DistinctSettings();
  Bytes vertical;
  Bytes horizontal;
  // The size passed in sets the block's length, whatever the image holds: 18 + 40 bytes vertical
  // and 18 + 33 horizontal for 20 x 11.
  WriteVerticalPic(s, {kWidth, kHeight}, held, vertical);
  WriteHorizontalPic(s, {kWidth, kHeight}, held, horizontal);
  EXPECT_THAT(vertical, ElementsAreArray(ReferenceVertical(s, expected)));
  EXPECT_THAT(horizontal, ElementsAreArray(ReferenceHorizontal(s, expected)));
}

INSTANTIATE_TEST_SUITE_P(Shortfalls, ShortImageTest,
                         testing::Values(ShortCase{"fewerRows", 20, 6, 6 * 4},
                                         ShortCase{"rowsCutMidway", 20, 11, 5 * 4 + 2},
                                         ShortCase{"narrowerStride", 8, 11, 11 * 4}, ShortCase{"noRows", 20, 11, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mirelo
