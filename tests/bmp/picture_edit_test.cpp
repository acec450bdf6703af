// Pixel editing in memory: lines, the straight line's snap, fill, invert and clear, new pictures and the
// pencil's strokes, each against pictures drawn or built here without the code under test.

#include "bmp/picture_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "support/pixel_art.h"

namespace mirelo {

// GoogleTest finds this by argument-dependent lookup, so it stands in PixelPoint's own namespace
// and outside the unnamed one below. With it, a failed comparison of two points or two lists of
// points prints coordinates such as (4, 2) instead of raw bytes.
void PrintTo(const PixelPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }

namespace {

using testing_support::Art;
using testing_support::BlankArt;
using testing_support::FromArt;
using testing_support::ToArt;

// The true line rounded to the nearest pixel at each step along the longer axis, a half rounded away from
// `from`: taken from the line's equation, with no error term.
std::vector<PixelPoint> IdealLine(PixelPoint from, PixelPoint to) {
  // The signed differences give the direction of travel and n the number of steps, so a line has n
  // + 1 pixels: from (0, 0) to (4, 2), n is 4 and there are five. Along the longer axis |d| equals
  // n, and offset returns exactly i.
  const int dx = to.X - from.X;
  const int dy = to.Y - from.Y;
  const int n = std::max(std::abs(dx), std::abs(dy));
  // Both ends on one pixel make n zero, and offset would then divide by zero; the line is that
  // single pixel.
  if (n == 0) return {from};
  // Computes i * |d| / n rounded to the nearest whole number, in integers only: adding n before
  // dividing by 2n is adding one half. For (0, 0) to (4, 2), the y offsets are 4/8 + 1/2 = 1 at i
  // = 1, then 12/8 = 1, 16/8 = 2 and 20/8 = 2, so y runs 0, 1, 1, 2, 2.
  const auto offset = [n](int i, int d) {
    const int q = (2 * i * std::abs(d) + n) / (2 * n);
    // The sign is put back only after rounding. Dividing a negative sum would pull halves towards
    // `from`: with d = -2, n = 4 and i = 1 it would give (-4 + 4) / 8 = 0 where this gives -1.
    return d < 0 ? -q : q;
  };
  std::vector<PixelPoint> line;
  // The loop includes i = n, where both offsets equal the full differences, so the last pixel is
  // exactly `to`. The points come in drawing order and are not clipped to a picture.
  for (int i = 0; i <= n; ++i) line.push_back({from.X + offset(i, dx), from.Y + offset(i, dy)});
  return line;
}

// The art with the points made dark, those outside it left out.
Art WithPoints(Art art, const std::vector<PixelPoint>& points) {
  for (const PixelPoint p : points) {
    // The row is checked before art[0] is read, so an art without rows is not indexed. The sizes
    // are cast to int because a negative coordinate compared with an unsigned size would turn into
    // a huge number.
    if (p.Y >= 0 && p.Y < static_cast<int>(art.size()) && p.X >= 0 && p.X < static_cast<int>(art[0].size())) {
      // Y picks the row and X the character in it, so row 0 is the top and Y grows downwards. That
      // is the sense of the compass names in the cases below: south is a larger Y.
      art[p.Y][p.X] = '#';
    }
  }
  return art;
}

// ---- Lines ------------------------------------------------------------------------------------------------

// The reference itself, on two lines drawn by hand: a shallow one with halves at x = 1 and 3, and a steep
// one going up and left.
TEST(IdealLine, handDrawnLines_matchTheReference) {
  // With n = 4, the y offsets at x = 1 and x = 3 are exactly 0.5 and 1.5, and both go away from
  // the start, to 1 and 2. This fixes the tie rule that DrawLine and LinePixels are later held to.
  const Art shallow{
      "#....",  //
      ".##..",  //
      "...##",  //
  };
  EXPECT_EQ(WithPoints(BlankArt(5, 3), IdealLine({0, 0}, {4, 2})), shallow);
  // Here n is 5, so no step falls on a half. Going from the bottom right, the x offsets 0.4, 0.8,
  // 1.2, 1.6 and 2 round to 0, 1, 1, 2 and 2, which gives x = 2, 2, 1, 1, 0, 0 while y falls from
  // 5 to 0.
  const Art steepUpAndLeft{
      "#..",  //
      "#..",  //
      ".#.",  //
      ".#.",  //
      "..#",  //
      "..#",  //
  };
  EXPECT_EQ(WithPoints(BlankArt(3, 6), IdealLine({2, 5}, {0, 0})), steepUpAndLeft);
}

// One line to draw. The name becomes the end of the test's name, so it must be unique within its
// list and made of letters, digits and underscores.
struct LineCase {
  const char* name;
  PixelPoint from;
  PixelPoint to;
};
// PrintToStringParamName builds the test's name from this output, so it must print the bare name:
// a space or a bracket would make the test name invalid.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class DrawLineTest : public testing::TestWithParam<LineCase> {};

// On a 13 x 13 picture, lines from its centre into every octant, along the axes and diagonals, one pixel,
// and lines that run partly or wholly outside.
TEST_P(DrawLineTest, drawLine_blankPicture_darkensTheIdealLinesPixelsInside) {
  const LineCase& c = GetParam();
  MonoImage picture = FromArt(BlankArt(13, 13));
  // The ideal line is computed over its full length and clipped pixel by pixel, which is what
  // DrawLine has to match. Clipping the ends first would change the steps: (-5, 2) to (17, 9)
  // enters at (0, 4), leaves at (12, 7) and has y = 4 at x = 2, but a fresh line between those two
  // pixels has y = 5 there.
  const Art expected = WithPoints(BlankArt(13, 13), IdealLine(c.from, c.to));

  // DrawLine returns whether a pixel changed, not whether it was given a line. On a blank picture
  // that is true exactly when part of the line lies inside, so whollyOutside and onePixelOutside
  // expect false; x = 13 is the first column beyond a width of 13.
  EXPECT_EQ(DrawLine(picture, c.from, c.to, Tone::Dark), expected != BlankArt(13, 13));
  EXPECT_EQ(ToArt(picture), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawLineTest,
    testing::Values(LineCase{"octantEastSouthEast", {6, 6}, {12, 9}}, LineCase{"octantSouthSouthEast", {6, 6}, {9, 12}},
                    LineCase{"octantSouthSouthWest", {6, 6}, {3, 12}}, LineCase{"octantWestSouthWest", {6, 6}, {0, 9}},
                    LineCase{"octantWestNorthWest", {6, 6}, {0, 3}}, LineCase{"octantNorthNorthWest", {6, 6}, {3, 0}},
                    LineCase{"octantNorthNorthEast", {6, 6}, {9, 0}}, LineCase{"octantEastNorthEast", {6, 6}, {12, 3}},
                    LineCase{"east", {6, 6}, {12, 6}}, LineCase{"south", {6, 6}, {6, 12}},
                    LineCase{"west", {6, 6}, {0, 6}}, LineCase{"north", {6, 6}, {6, 0}},
                    LineCase{"southEast", {6, 6}, {12, 12}}, LineCase{"northWest", {6, 6}, {0, 0}},
                    LineCase{"northEast", {6, 6}, {12, 0}}, LineCase{"southWest", {6, 6}, {0, 12}},
                    LineCase{"onePixel", {6, 6}, {6, 6}}, LineCase{"oneStepAcross", {6, 6}, {7, 7}},
                    LineCase{"cornerToCorner", {12, 0}, {0, 12}}, LineCase{"throughThePicture", {-5, 2}, {17, 9}},
                    LineCase{"fromFarOutsideIn", {40, -30}, {6, 6}}, LineCase{"whollyOutside", {-6, -1}, {-1, -9}},
                    LineCase{"onePixelOutside", {13, 4}, {13, 4}}),
    testing::PrintToStringParamName());

// Every end within 9 pixels of three starts: the pixels in drawing order are the ideal line's, so each one
// is there once and both ends are in it.
TEST(LinePixels, everyNearbyEnd_givesTheIdealLineInOrder) {
  // The starts with negative coordinates show that LinePixels works on unbounded coordinates and
  // leaves clipping to others. Each start is paired with 19 x 19 = 361 ends, itself included,
  // which covers the one-pixel line as well.
  for (const PixelPoint from : {PixelPoint{0, 0}, PixelPoint{5, -3}, PixelPoint{-7, 11}}) {
    for (int dy = -9; dy <= 9; ++dy) {
      for (int dx = -9; dx <= 9; ++dx) {
        const PixelPoint to{from.X + dx, from.Y + dy};
        // The order of the arguments matters, because halves round away from the start. From (0,
        // 0) to (4, 2) the pixel at x = 3 has y = 2, but from (4, 2) back to (0, 0) it has y = 1.
        // Swapping the ends to simplify LinePixels would therefore fail here.
        ASSERT_EQ(LinePixels(from, to), IdealLine(from, to))
            << "from (" << from.X << ", " << from.Y << ") to (" << to.X << ", " << to.Y << ")";
      }
    }
  }
}

TEST(DrawLine, overPixelsOfTheTone_changesNothing) {
  const Art art{
      "#...",
      ".#..",
      "..#.",
  };
  // The order of the two draws counts: the dark one must leave the diagonal as it was, or the
  // light one would not start from the art above. On an exact diagonal no step falls on a half, so
  // drawing it backwards meets the same three pixels.
  MonoImage picture = FromArt(art);
  EXPECT_FALSE(DrawLine(picture, {0, 0}, {2, 2}, Tone::Dark));
  EXPECT_TRUE(DrawLine(picture, {2, 2}, {0, 0}, Tone::Light));
  EXPECT_EQ(ToArt(picture), BlankArt(4, 3));
}

// ---- The straight line of a Shift-held drag ---------------------------------------------------------------

struct SnapCase {
  // The name becomes part of the test's name, under the same limits as in LineCase.
  const char* name;
  PixelPoint pointer;  // the anchor is (10, 10)
  // Where the straight line must end. On the horizontal and vertical the pointer's other
  // coordinate is dropped. On a diagonal both sides become the mean of |dx| and |dy|, a half
  // rounded up: the pointer (14, 13) is 4 and 3 from the anchor, the mean is 3.5, and the end is
  // (14, 14). For (80, 39) the mean of 70 and 29 is 49.5, so the end is (60, 60).
  PixelPoint end;
};
void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }

class SnapStraightTest : public testing::TestWithParam<SnapCase> {};

TEST_P(SnapStraightTest, snapStraight_pointer_endsOnTheNearestDirection) {
  const SnapCase& c = GetParam();
  // The pointer and the end may lie outside any picture: SnapStraight is given no picture and so
  // cannot clip. For (-990, -10) the offsets are -1000 and -20, which is nearest to due west, and
  // the end keeps x = -990 and takes the anchor's y.
  EXPECT_EQ(SnapStraight({10, 10}, c.pointer), c.end);
}

// The direction changes at 22.5 and 67.5 degrees; the pairs near it sit on either side (tan 22.5 degrees is
// 0.41421: 12/29 = 0.41379 lies below it, 29/70 = 0.41429 above).
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapStraightTest,
    testing::Values(SnapCase{"onTheAnchor", {10, 10}, {10, 10}}, SnapCase{"east", {15, 10}, {15, 10}},
                    SnapCase{"eastAndALittleDown", {15, 11}, {15, 10}}, SnapCase{"at21Degrees", {15, 12}, {15, 10}},
                    SnapCase{"at31DegreesGoesDiagonal", {15, 13}, {14, 14}},
                    SnapCase{"justBelow22Point5Degrees", {39, 22}, {39, 10}},
                    SnapCase{"justAbove22Point5Degrees", {80, 39}, {60, 60}},
                    SnapCase{"diagonalHalfStepGoesOutwards", {14, 13}, {14, 14}},
                    SnapCase{"justDiagonalWithAHalfStep", {22, 15}, {19, 19}},
                    SnapCase{"at68DegreesGoesVertical", {12, 15}, {10, 15}}, SnapCase{"north", {10, 3}, {10, 3}},
                    SnapCase{"westAndALittleDown", {4, 12}, {4, 10}}, SnapCase{"northWestExactly", {6, 6}, {6, 6}},
                    SnapCase{"northEastSteep", {13, 5}, {14, 6}}, SnapCase{"southWestShallow", {5, 13}, {6, 14}},
                    SnapCase{"farOutsideThePicture", {-990, -10}, {-990, 10}}),
    testing::PrintToStringParamName());

// ---- Fill -----------------------------------------------------------------------------------------------

// A diagonal wall from (2, 0) to (7, 5) parts the picture: pixels on either side meet only at corners.
// Below it a ring holds one light pixel, (2, 4); the ring's pixel (3, 4) touches the rest only at corners.
const Art kWalls{
    "..#.....",  //
    "...#....",  //
    "....#...",  //
    ".##..#..",  //
    ".#.#..#.",  //
    ".##....#",  //
};

// One fill of kWalls. An expected art equal to kWalls stands for a fill that must change nothing,
// and the test takes the expected return value from that.
struct FillCase {
  const char* name;
  // May lie outside the picture: kWalls is 8 pixels wide, so (8, 0) is the first column past its
  // right edge.
  PixelPoint seed;
  Tone tone;
  Art expected;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FloodFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(FloodFillTest, floodFill_walls_fillsOnlyThe4ConnectedArea) {
  const FillCase& c = GetParam();
  // Each case starts from a fresh copy of the walls, so the cases do not depend on each other's
  // fills or on their order.
  MonoImage picture = FromArt(kWalls);
  // The area filled is that of the seed's own tone, dark or light. A light fill from (1, 3) clears
  // the five ring pixels joined by their sides and leaves (3, 4), which touches them only at
  // corners. A seed that already has the tone returns false.
  EXPECT_EQ(FloodFill(picture, c.seed, c.tone), c.expected != kWalls);
  EXPECT_EQ(ToArt(picture), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FloodFillTest,
                         testing::Values(FillCase{"belowTheWallKeepsTheHole",
                                                  {0, 0},
                                                  Tone::Dark,
                                                  {
                                                      "###.....",
                                                      "####....",
                                                      "#####...",
                                                      "######..",
                                                      "##.####.",
                                                      "########",
                                                  }},
                                         FillCase{"aboveTheWall",
                                                  {7, 0},
                                                  Tone::Dark,
                                                  {
                                                      "..######",
                                                      "...#####",
                                                      "....####",
                                                      ".##..###",
                                                      ".#.#..##",
                                                      ".##....#",
                                                  }},
                                         FillCase{"theHoleAlone",
                                                  {2, 4},
                                                  Tone::Dark,
                                                  {
                                                      "..#.....",
                                                      "...#....",
                                                      "....#...",
                                                      ".##..#..",
                                                      ".###..#.",
                                                      ".##....#",
                                                  }},
                                         FillCase{"aDiagonalWallPixelAlone",
                                                  {3, 1},
                                                  Tone::Light,
                                                  {
                                                      "..#.....",
                                                      "........",
                                                      "....#...",
                                                      ".##..#..",
                                                      ".#.#..#.",
                                                      ".##....#",
                                                  }},
                                         FillCase{"theRingWithoutItsCornerPixel",
                                                  {1, 3},
                                                  Tone::Light,
                                                  {
                                                      "..#.....",
                                                      "...#....",
                                                      "....#...",
                                                      ".....#..",
                                                      "...#..#.",
                                                      ".......#",
                                                  }},
                                         FillCase{"darkOnDarkChangesNothing", {1, 3}, Tone::Dark, kWalls},
                                         FillCase{"lightOnLightChangesNothing", {0, 0}, Tone::Light, kWalls},
                                         FillCase{"seedOutside", {8, 0}, Tone::Dark, kWalls},
                                         FillCase{"seedAboveThePicture", {0, -1}, Tone::Dark, kWalls}),
                         testing::PrintToStringParamName());

// The whole of the largest picture in one area: no recursion to run out of.
TEST(FloodFill, largestPicture_fillsEveryPixel) {
  MonoImage picture = FromArt(BlankArt(kMaxPictureSide, kMaxPictureSide));
  // The seed lies away from the edges, so the area has to spread up and left as well as down and
  // right. A fill that only worked forwards from the seed would leave the pixels before it light.
  ASSERT_TRUE(FloodFill(picture, {128, 128}, Tone::Dark));
  EXPECT_EQ(ToArt(picture), Art(kMaxPictureSide, std::string(kMaxPictureSide, '#')));
}

// ---- Invert and clear -----------------------------------------------------------------------------------

// Widths around the byte and row-padding edges, with every row byte (padding included) set from a pattern:
// the pixels change as asked and the padding stays exactly as it was.
class WholePictureTest : public testing::TestWithParam<int> {
 protected:
  // Builds the image by hand instead of through FromArt, because the art describes only pixels and
  // the padding bits must have known, mixed values too.
  static MonoImage Patterned(int width) {
    MonoImage picture;
    picture.Width = width;
    picture.Height = 3;
    picture.Stride = MonoStride(width);
    for (int i = 0; i < picture.Stride * picture.Height; ++i) {
      // The cast keeps the low byte of the product. As 37 is odd, i * 37 gives a different low
      // byte for each i below 256, so no two bytes of a picture are equal; the widest one here has
      // 32 x 3 = 96. A row mixed up with another therefore shows. ClearPicture's test also relies
      // on the pattern holding some dark pixel at each width.
      picture.Rows.push_back(static_cast<std::uint8_t>(0x5A ^ (i * 37)));
    }
    return picture;
  }
  // The row bits beyond the width.
  static std::vector<bool> Padding(const MonoImage& picture) {
    // Collected as one flat list, row after row, so that two pictures of the same size can be
    // compared at once. A width of 32 fills its 4-byte rows and gives an empty list; a width of 33
    // needs 8 bytes a row and gives 31 bits for each of the three rows.
    std::vector<bool> bits;
    for (int y = 0; y < picture.Height; ++y) {
      // IsDark is asked about x at and beyond Width on purpose, so this needs it to read the
      // stored bit without checking x against Width. If it answered the same for each such x, the
      // padding comparisons would pass whatever happened to the bits. x stays below Stride * 8 and
      // so within the row.
      for (int x = picture.Width; x < picture.Stride * 8; ++x) bits.push_back(!picture.IsDark(x, y));
    }
    return bits;
  }
};

TEST_P(WholePictureTest, invert_changesEveryPixelAndTwiceRestoresTheBytes) {
  const MonoImage original = Patterned(GetParam());
  MonoImage picture = original;
  Invert(picture);
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      ASSERT_NE(picture.IsDark(x, y), original.IsDark(x, y)) << "x " << x << " y " << y;
    }
  }
  // Checked between the two inversions, because a second one would also restore padding that the
  // first had wrongly flipped, and the byte comparison at the end would not notice.
  EXPECT_EQ(Padding(picture), Padding(original));
  Invert(picture);
  // Compares whole rows, padding included, so nothing may be lost on the way through the inverted
  // picture.
  EXPECT_EQ(picture.Rows, original.Rows);
}

TEST_P(WholePictureTest, clear_makesEveryPixelLightOnce) {
  const MonoImage original = Patterned(GetParam());
  MonoImage picture = original;
  // True means that at least one pixel was dark before. The second call below finds a light
  // picture and must return false, although the padding still holds zero and one bits: these must
  // not count as dark pixels.
  EXPECT_TRUE(ClearPicture(picture));
  EXPECT_EQ(ToArt(picture), BlankArt(original.Width, original.Height));
  EXPECT_EQ(Padding(picture), Padding(original));
  EXPECT_FALSE(ClearPicture(picture));
}

// The widths 32 and 255 are the extremes for padding: none at all, and a single bit at the end of
// a 32-byte row. Without a name generator the tests are numbered by their place in this list, so
// inserting a width renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Widths, WholePictureTest, testing::Values(1, 7, 8, 9, 31, 32, 33, 255));

// ---- New pictures ---------------------------------------------------------------------------------------

struct SizeCase {
  // Also the end of the test's name, so letters and digits only.
  const char* name;
  int width;
  int height;
  // The verdict expected from NewPictureSizeCheck; it also decides whether BlankPicture must
  // return a picture.
  BitmapCheck check;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class NewPictureTest : public testing::TestWithParam<SizeCase> {};

TEST_P(NewPictureTest, blankPicture_size_isMadeLightWithinTheLoadsLimits) {
  const SizeCase& c = GetParam();
  EXPECT_EQ(NewPictureSizeCheck(c.width, c.height), c.check);
  const std::optional<MonoImage> picture = BlankPicture(c.width, c.height);
  // The two functions must agree: a picture is returned exactly for the sizes the check accepts.
  // This is an ASSERT because the lines below read the picture.
  ASSERT_EQ(picture.has_value(), c.check == BitmapCheck::Accepted);
  // For a refused size the test is complete here; there is no picture to look into.
  if (!picture) return;
  EXPECT_EQ(picture->Width, c.width);
  EXPECT_EQ(picture->Height, c.height);
  // The stride is written out instead of calling MonoStride, so that an error there cannot hide
  // itself. Rows are whole groups of 32 bits: a width of 159 gives 190 / 32 = 5 groups, or 20
  // bytes, and with 96 rows 1920 bytes in all.
  EXPECT_EQ(picture->Stride, (c.width + 31) / 32 * 4);
  EXPECT_EQ(picture->Rows.size(), static_cast<std::size_t>(picture->Stride * c.height));
  EXPECT_EQ(ToArt(*picture), BlankArt(c.width, c.height));
}

// A size of 300 x 300 breaks both limits and must give TooWide, so the width is judged before the
// height. 255 and 256 stand on either side of the limit.
INSTANTIATE_TEST_SUITE_P(Cases, NewPictureTest,
                         testing::Values(SizeCase{"onePixel", 1, 1, BitmapCheck::Accepted},
                                         SizeCase{"lcdOfK10", 159, 96, BitmapCheck::Accepted},
                                         SizeCase{"largest", 255, 255, BitmapCheck::Accepted},
                                         SizeCase{"tooWide", 256, 10, BitmapCheck::TooWide},
                                         SizeCase{"tooTall", 10, 256, BitmapCheck::TooTall},
                                         SizeCase{"bothTooLargeIsTooWide", 300, 300, BitmapCheck::TooWide},
                                         SizeCase{"noWidth", 0, 5, BitmapCheck::InvalidSize},
                                         SizeCase{"noHeight", 5, 0, BitmapCheck::InvalidSize},
                                         SizeCase{"negativeWidth", -1, 5, BitmapCheck::InvalidSize},
                                         SizeCase{"negativeHeight", 5, -3, BitmapCheck::InvalidSize}),
                         testing::PrintToStringParamName());

// ---- Strokes ---------------------------------------------------------------------------------------------

struct Move {
  // The pointer's position, before any snapping; it may lie outside the picture.
  PixelPoint at;
  // True while Shift is held. The default lets the case lists write a freehand move as its point
  // alone.
  bool straight = false;
};

// One whole stroke: the picture it starts on, the press, the moves in order, and the picture it
// must leave. A stroke has a single tone from press to release.
struct StrokeCase {
  const char* name;
  Art start;
  PixelPoint press;
  Tone tone;
  std::vector<Move> moves;
  // Left empty in the case that cancels, where the result is compared with `start` instead.
  Art expected;
  bool cancel = false;
};
void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

class StrokeTest : public testing::TestWithParam<StrokeCase> {};

// The picture while the stroke is still held is the one it ends with; the change holds the picture before
// and after, and says whether they differ.
TEST_P(StrokeTest, stroke_pressMovesRelease_drawsAndReportsTheChange) {
  const StrokeCase& c = GetParam();
  MonoImage picture = FromArt(c.start);
  // The press pixel is drawn by the constructor: pressOnly has no moves, yet its pixel must be
  // there before Finish is called. The stroke edits `picture` in place, so the picture has to
  // outlive it.
  PixelStroke stroke(picture, c.press, c.tone);
  // A freehand move adds a line from the last end. A straight move snaps the pointer and replaces
  // the straight line drawn just before it, giving back the pixels that line covered, and starts
  // again from the point where Shift went down.
  for (const Move& m : c.moves) stroke.MoveTo(m.at, m.straight);
  if (c.cancel) {
    // Cancel must undo freehand and straight parts alike, back to the picture before the press.
    // The test stops here, since a cancelled stroke has no change to report.
    stroke.Cancel();
    EXPECT_EQ(ToArt(picture), c.start);
    return;
  }
  EXPECT_EQ(ToArt(picture), c.expected);

  const PictureChange change = stroke.Finish();
  EXPECT_EQ(ToArt(change.Before), c.start);
  EXPECT_EQ(ToArt(change.After), c.expected);
  // Compares the stored bytes, which the art above cannot do: the padding bits must agree as well.
  EXPECT_EQ(change.After.Rows, picture.Rows);
  // Changed is about the net result, not about whether something was drawn on the way. In
  // straightBackToTheStartChangesNothing pixels are darkened and given back, and the answer must
  // be false.
  EXPECT_EQ(change.Changed(), c.expected != c.start);
}

// Six pixels wide and five high, so x runs from 0 to 5 and y from 0 to 4. Several cases depend on
// these edges to cut a line off.
const Art kBlank = BlankArt(6, 5);
// In darkOverDarkChangesNothing the last move, from (5, 1) towards (2, 2), is 3 across and 1 down;
// it snaps to the horizontal and ends on (2, 1), so the stroke does not leave the bar.
const Art kBar{
    "......",  //
    "######",  //
    "......",  //
};
// Dark and light pixels alternate along the lines, so giving pixels back cannot be done by
// painting the opposite tone. The eraser's diagonal from (0, 0) to (4, 4) crosses dark pixels at
// 0, 2 and 4 and light ones at 1 and 3, and only the dark ones may return dark.
const Art kDots{
    "#.#.#.",  //
    "......",  //
    "#.#.#.",  //
    "......",  //
    "#.#.#.",  //
};

// The arts follow from the rounding and snapping rules. In freehandJoinsEachMoveWithALine the last
// line, (4, 2) to (0, 4), has its halves at x = 3 and x = 1 rounded away from (4, 2), so y is 3
// and 4 there. In shiftDownMidStroke the straight line starts at (2, 4); the pointer (5, 0) is 3
// and 4 away, the mean 3.5 becomes 4, and the end is (6, 0), one column outside, so the last pixel
// drawn is (5, 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, StrokeTest,
    testing::Values(
        StrokeCase{"pressOnly", kBlank, {2, 3}, Tone::Dark, {}, WithPoints(kBlank, {{2, 3}})},
        StrokeCase{"freehandJoinsEachMoveWithALine",
                   kBlank,
                   {0, 0},
                   Tone::Dark,
                   {{{4, 0}}, {{4, 2}}, {{0, 4}}},
                   {
                       "#####.",
                       "....#.",
                       "....#.",
                       "..##..",
                       "##....",
                   }},
        StrokeCase{"lightPencilErases",
                   kDots,
                   {0, 0},
                   Tone::Light,
                   {{{4, 4}}},
                   {
                       "..#.#.",
                       "......",
                       "#...#.",
                       "......",
                       "#.#...",
                   }},
        StrokeCase{"enteringFromOutside",
                   kBlank,
                   {-3, 1},
                   Tone::Dark,
                   {{{2, 1}}},
                   WithPoints(kBlank, {{0, 1}, {1, 1}, {2, 1}})},
        // Held from the press: only the last line stays, the earlier ones go without a trace.
        StrokeCase{"straightShowsOnlyTheLastLine",
                   kBlank,
                   {0, 0},
                   Tone::Dark,
                   {{{4, 4}, true}, {{1, 4}, true}, {{5, 1}, true}},
                   {
                       "######",
                       "......",
                       "......",
                       "......",
                       "......",
                   }},
        StrokeCase{"straightEraserGivesBackWhatItCrossed",
                   kDots,
                   {0, 0},
                   Tone::Light,
                   {{{4, 4}, true}, {{0, 4}, true}},
                   {
                       "..#.#.",
                       "......",
                       "..#.#.",
                       "......",
                       "..#.#.",
                   }},
        StrokeCase{"straightSnapsToTheDiagonal",
                   kBlank,
                   {0, 4},
                   Tone::Dark,
                   {{{3, 0}, true}},
                   WithPoints(kBlank, {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}})},
        // Shift down after a freehand part: the straight line starts where the freehand one ended.
        StrokeCase{"shiftDownMidStroke",
                   kBlank,
                   {0, 4},
                   Tone::Dark,
                   {{{2, 4}}, {{5, 0}, true}},
                   WithPoints(kBlank, {{0, 4}, {1, 4}, {2, 4}, {3, 3}, {4, 2}, {5, 1}})},
        // Shift up: the straight line stays, and the pencil goes on from its end.
        StrokeCase{"shiftUpMidStroke",
                   kBlank,
                   {0, 0},
                   Tone::Dark,
                   {{{3, 1}, true}, {{3, 3}}},
                   WithPoints(kBlank, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}})},
        StrokeCase{"darkOverDarkChangesNothing", kBar, {0, 1}, Tone::Dark, {{{5, 1}}, {{2, 2}, true}}, kBar},
        StrokeCase{"lightOnBlankChangesNothing", kBlank, {0, 0}, Tone::Light, {{{5, 4}}, {{0, 4}}}, kBlank},
        StrokeCase{"whollyOutsideChangesNothing", kBlank, {-2, -2}, Tone::Dark, {{{-2, 9}}, {{-9, 9}, true}}, kBlank},
        // The straight line crossed blank pixels and came back onto the dark press pixel.
        StrokeCase{"straightBackToTheStartChangesNothing",
                   kDots,
                   {2, 2},
                   Tone::Dark,
                   {{{5, 2}, true}, {{2, 4}, true}, {{2, 2}, true}},
                   kDots},
        StrokeCase{"cancelGivesBackThePicture", kDots, {0, 0}, Tone::Light, {{{5, 4}}, {{0, 4}, true}}, {}, true}),
    testing::PrintToStringParamName());

TEST(PixelStroke, afterTheEnd_movesAndASecondFinishChangeNothing) {
  MonoImage picture = FromArt(kBlank);
  PixelStroke stroke(picture, {0, 0}, Tone::Dark);
  // The press alone is a change; this Finish ends the stroke.
  EXPECT_TRUE(stroke.Finish().Changed());
  stroke.MoveTo({5, 4}, false);
  // Had the move been drawn after the end, a line to (5, 4) would show here or in the comparison
  // below.
  EXPECT_FALSE(stroke.Finish().Changed());
  // Cancelling a finished stroke must not take its pixel back: (0, 0) has to stay dark.
  stroke.Cancel();
  EXPECT_EQ(ToArt(picture), WithPoints(kBlank, {{0, 0}}));
}

}  // namespace
}  // namespace mirelo
