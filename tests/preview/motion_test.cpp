/*
 * Checks the motion arithmetic of the preview without a player or a timer: decoding a slot's
 * coordinates, stepping a picture towards its end, and cutting it to the LCD. The stepping cases
 * run a move frame by frame from BeginMove through Arrived and StepAxis. The clipping cases take
 * one axis at a time, then FrameRects combines both axes into a source and a destination
 * rectangle. Each table row becomes its own named test, and the tests share no state.
 */
#include "preview/motion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace mirelo {
namespace {

using Frame = std::pair<int, int>;

// Takes start, end and step for X, then the same three for Y. Everything else in the slot keeps
// its default.
PictureSettings Motion(int startX, int endX, std::uint8_t moveX, int startY, int endY, std::uint8_t moveY) {
  PictureSettings s;
  s.SetStartX(startX);
  s.SetEndX(endX);
  s.SetStartY(startY);
  s.SetEndY(endY);
  s.MoveX = moveX;
  s.MoveY = moveY;
  return s;
}

// The sign byte negates the value byte; the pair is not a two's complement number. FF 07 therefore
// means -7, where two's complement would give -249. A value byte above 127 stays positive under
// sign 00: 00 FA is 250, and FF FA is -250.
TEST(BeginMoveTest, beginMove_signedPairs_decodeStartAndTarget) {
  PictureSettings s;
  s.StartXSign = 0xFF;  // FF 07 -> 00 07 on X
  s.StartX = 0x07;
  s.EndXSign = 0x00;
  s.EndX = 0x07;
  s.StartYSign = 0x00;
  s.StartY = 0xFA;
  s.EndYSign = 0xFF;
  s.EndY = 0xFA;
  const PreviewMove move = BeginMove(s);
  EXPECT_EQ(move.X, -7);
  EXPECT_EQ(move.TargetX, 7);
  EXPECT_EQ(move.Y, 250);
  EXPECT_EQ(move.TargetY, -250);
}

struct SteppingCase {
  const char* name;
  PictureSettings settings;
  std::vector<Frame> frames;  // the first frames drawn, in order
  int arrivesAtFrame;         // 1-based; 0 when the move never arrives
};

// GoogleTest finds this by argument-dependent lookup and prints the name in a failure instead of
// the raw bytes of the case.
void PrintTo(const SteppingCase& c, std::ostream* os) { *os << c.name; }

class SteppingTest : public testing::TestWithParam<SteppingCase> {};

// Runs the move as the player does: draw the frame, test arrival, then step both axes.
TEST_P(SteppingTest, stepping_fromStartToEnd_drawsTheseFramesAndArrivesAsListed) {
  const SteppingCase& c = GetParam();
  PreviewMove move = BeginMove(c.settings);
  std::vector<Frame> drawn;
  int arrivedAt = 0;
  // The list of expected frames also bounds the loop, so a move that never arrives still ends the
  // test. Such a case must list enough frames to show the swing repeating.
  for (std::size_t frame = 1; frame <= c.frames.size() && arrivedAt == 0; ++frame) {
    drawn.emplace_back(move.X, move.Y);
    // Arrival is tested after drawing and before stepping, so a move whose start equals its end
    // still draws one frame.
    if (Arrived(move)) {
      arrivedAt = static_cast<int>(frame);
      break;
    }
    // Both axes step until both are on target together. An axis already there leaves again: with a
    // target of 10 and a step of 3 it goes 10, 7, 10.
    move.X = StepAxis(move.X, move.TargetX, c.settings.MoveX);
    move.Y = StepAxis(move.Y, move.TargetY, c.settings.MoveY);
  }
  // A move that arrives too early fails here as well, since it has drawn fewer frames than listed.
  EXPECT_EQ(drawn, c.frames);
  EXPECT_EQ(arrivedAt, c.arrivesAtFrame);
}

// In "axesOutOfPhase" X is on 10 in odd frames, while Y reaches 12 in frame 4 and then in even
// frames only, so the two never meet. With the Y target at 8, both are on target in frame 3.
INSTANTIATE_TEST_SUITE_P(
    Moves, SteppingTest,
    testing::Values(
        SteppingCase{
            "reachesEndOnX", Motion(0, 20, 4, 0, 0, 0), {{0, 0}, {4, 0}, {8, 0}, {12, 0}, {16, 0}, {20, 0}}, 6},
        SteppingCase{"overshootsAndSwings",
                     Motion(0, 10, 4, 0, 0, 0),
                     {{0, 0}, {4, 0}, {8, 0}, {12, 0}, {8, 0}, {12, 0}, {8, 0}, {12, 0}},
                     0},
        SteppingCase{"zeroStepShortOfEnd", Motion(0, 20, 0, 0, 0, 0), {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0},
        SteppingCase{"finishedAxisSwingsUntilOtherArrives", Motion(10, 10, 3, 0, 8, 4), {{10, 0}, {7, 4}, {10, 8}}, 3},
        SteppingCase{"axesOutOfPhase",
                     Motion(10, 10, 3, 0, 12, 4),
                     {{10, 0}, {7, 4}, {10, 8}, {7, 12}, {10, 8}, {7, 12}, {10, 8}},
                     0},
        SteppingCase{"startEqualsEnd", Motion(5, 5, 3, 5, 5, 3), {{5, 5}}, 1},
        SteppingCase{"negativeToPositive", Motion(-7, 7, 7, 0, 0, 0), {{-7, 0}, {0, 0}, {7, 0}}, 3},
        SteppingCase{"movesUpAndLeft", Motion(20, -20, 20, 30, 0, 15), {{20, 30}, {0, 15}, {-20, 0}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClipCase {
  const char* name;
  int position;
  int pictureSize;
  int lcdSize;
  AxisSpan span;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class ClipAxisTest : public testing::TestWithParam<ClipCase> {};

// For a 100-pixel picture at -50, the first 50 columns are cut: source 50 to 99 lands on 0 to 49.
TEST_P(ClipAxisTest, clipAxis_positionAndSizes_giveVisibleSpan) {
  const ClipCase& c = GetParam();
  const AxisSpan span = ClipAxis(c.position, c.pictureSize, c.lcdSize);
  EXPECT_EQ(span, c.span);
  // The spans must be equally long, or the picture would be scaled. This holds for empty spans
  // too, where last is one less than first on both sides.
  EXPECT_EQ(span.DstLast - span.DstFirst, span.SrcLast - span.SrcFirst);
}

// Spans are {SrcFirst, SrcLast, DstFirst, DstLast}, all inclusive, on a 159-pixel axis unless said.
INSTANTIATE_TEST_SUITE_P(Spans, ClipAxisTest,
                         testing::Values(ClipCase{"leftPartOff", -50, 100, 159, {50, 99, 0, 49}},
                                         ClipCase{"widerThanLcdOnBothSides", -20, 200, 159, {20, 178, 0, 158}},
                                         ClipCase{"wholeOnLcd", 30, 100, 159, {0, 99, 30, 129}},
                                         ClipCase{"rightPartOff", 100, 100, 159, {0, 58, 100, 158}},
                                         ClipCase{"rightEdgeOnLcdEdge", 59, 100, 159, {0, 99, 59, 158}},
                                         ClipCase{"negativeAndRightEdgeOnLcdEdge", -41, 200, 159, {41, 199, 0, 158}},
                                         ClipCase{"exactlyLcdSize", 0, 159, 159, {0, 158, 0, 158}},
                                         ClipCase{"onePixelWiderAtZero", 0, 160, 159, {0, 158, 0, 158}},
                                         ClipCase{"onePixelWiderAtMinusOne", -1, 160, 159, {1, 159, 0, 158}},
                                         ClipCase{"wholeLeftOff", -100, 100, 159, {100, 99, 0, -1}},
                                         ClipCase{"wholeRightOff", 159, 100, 159, {0, -1, 159, 158}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FrameCase {
  const char* name;
  int width;
  int height;
  Frame position;
  int lcdWidth;
  int lcdHeight;
  PixelRect source;  // an empty expectation means both rectangles are the canonical empty one
  PixelRect destination;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FrameRectsTest : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameRectsTest, frameRects_pictureAtPosition_givesSourceAndDestination) {
  const FrameCase& c = GetParam();
  // Only the position varies between cases; the target is simply left at 0.
  const PreviewMove move{c.position.first, c.position.second, 0, 0};
  const FrameRectPair rects = FrameRects(move, c.width, c.height, c.lcdWidth, c.lcdHeight);
  EXPECT_EQ(rects.Source, c.source);
  EXPECT_EQ(rects.Destination, c.destination);
  EXPECT_EQ(rects.Source.Empty(), rects.Destination.Empty());
  if (!rects.Source.Empty()) {
    EXPECT_EQ(rects.Source.Width(), rects.Destination.Width());
    EXPECT_EQ(rects.Source.Height(), rects.Destination.Height());
  }
}

// If either axis is empty, both rectangles must equal this one. At x = 159 the rows would still be
// visible, yet no half-filled rectangle may come back.
constexpr PixelRect kEmpty{};

// Edges are inclusive. In "rightAndBottomOff" columns 100 to 158 and rows 80 to 95 remain, which
// is 59 by 16 pixels taken from the picture's top left corner.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameRectsTest,
    testing::Values(
        FrameCase{"leftPartOff", 100, 40, {-50, 10}, 159, 96, {50, 0, 99, 39}, {0, 10, 49, 49}},
        FrameCase{"rightAndBottomOff", 100, 40, {100, 80}, 159, 96, {0, 0, 58, 15}, {100, 80, 158, 95}},
        FrameCase{"largerThanLcd", 200, 130, {-20, -5}, 159, 96, {20, 5, 178, 100}, {0, 0, 158, 95}},
        FrameCase{"exactlyLcdSizeCoversLastColumnAndRow", 159, 96, {0, 0}, 159, 96, {0, 0, 158, 95}, {0, 0, 158, 95}},
        FrameCase{"pastRightEdge", 100, 40, {159, 0}, 159, 96, kEmpty, kEmpty},
        FrameCase{"aboveTopEdge", 100, 40, {30, -40}, 159, 96, kEmpty, kEmpty},
        FrameCase{"firstColumnSlidingIn", 10, 10, {-9, 0}, 159, 96, {9, 0, 9, 9}, {0, 0, 0, 9}},
        FrameCase{"lcdWidthZero", 10, 10, {0, 0}, 0, 96, kEmpty, kEmpty},
        FrameCase{"lcdHeightZero", 10, 10, {5, 5}, 159, 0, kEmpty, kEmpty},
        FrameCase{"lcdZeroPictureLeftOff", 10, 10, {-5, -5}, 0, 0, kEmpty, kEmpty}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mirelo
