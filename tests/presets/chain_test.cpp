// Chains of slots: the positions the player goes through, and placing a chain among the other slots.

#include "presets/chain.h"

#include <gtest/gtest.h>

#include "played_ticks.h"

namespace mirelo {
namespace {

// Checks how pieces of motion, each a velocity and a number of ticks, become slots and how those
// slots fit into a project. ChainSlots' result is replayed through PlayedTicks and compared with
// ChainPositions. The later tests use projects with numbered pictures, so that after PlaceChain
// each slot's content tells where it came from. ChainRoom gives the longest chain that fits, and
// GroupHolds tells whether a placed group is still intact.
struct ChainCase {
  const char* Name;
  std::vector<ChainPiece> Pieces;
  int First;
};

class ChainSlotsTest : public ::testing::TestWithParam<ChainCase> {};

// The player, going through the slots one tick after another, passes exactly the positions of the pieces:
// no tick lost or repeated at a seam, a still piece held as long as it lasts.
TEST_P(ChainSlotsTest, chainSlots_playedTickByTick_followThePiecesPositions) {
  const ChainCase& c = GetParam();
  PictureSettings base;
  base.SetDelay(37);
  base.DispClear = 1;
  // 11 is the coordinate that stays fixed. The `true` puts the motion on X; the still-last-piece
  // test below passes false and reads its positions from Y.
  const std::vector<PictureSettings> slots = ChainSlots(c.Pieces, c.First, 11, true, base);
  ASSERT_EQ(slots.size(), c.Pieces.size());
  const std::vector<int> expected = ChainPositions(c.Pieces, c.First);
  const std::vector<PlayedTick> played = PlayedTicks(slots);
  // Stops here on a lost or extra tick, which also keeps the index into `expected` in range below.
  ASSERT_EQ(played.size(), expected.size());
  for (std::size_t t = 0; t < played.size(); ++t) {
    EXPECT_EQ(played[t].X, expected[t]) << "tick " << t;
    EXPECT_EQ(played[t].Y, 11) << "tick " << t;
  }
  for (std::size_t k = 0; k < slots.size(); ++k) {
    EXPECT_EQ(slots[k].MoveClear, 1);
    // base has DispClear 1, yet only the first slot may keep it; the slots that continue the chain
    // have 0.
    EXPECT_EQ(slots[k].DispClear, k == 0 ? 1 : 0) << "slot " << k;
    EXPECT_EQ(slots[k].MoveY, 0);
  }
  // A moving last piece leaves base's delay of 37 as it was. A still one adds its own ticks to the
  // delay, which the next test covers.
  if (c.Pieces.back().Velocity != 0) {
    EXPECT_EQ(slots.back().Delay(), 37);
  }
}

// "turning" starts at 20 and goes 6*5 up to 50, 6*10 down to -10, then 6*5 up to 20 again, so both
// seams change direction.
INSTANTIATE_TEST_SUITE_P(Pieces, ChainSlotsTest,
                         ::testing::Values(ChainCase{"one", {{4, 10}}, -40},
                                           ChainCase{"speedingUp", {{1, 3}, {2, 4}, {5, 6}}, 0},
                                           ChainCase{"turning", {{6, 5}, {-6, 10}, {6, 5}}, 20},
                                           ChainCase{"singleTicks", {{3, 1}, {-2, 1}, {7, 1}}, 0},
                                           ChainCase{"stillInTheMiddle", {{2, 4}, {0, 5}, {-3, 4}}, 0},
                                           ChainCase{"stillFirst", {{0, 3}, {5, 2}}, 100}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ChainSlotsTest, chainSlots_stillLastPiece_holdsItsTicksBeforeTheHold) {
  PictureSettings base;
  base.SetDelay(20);
  const std::vector<PictureSettings> slots = ChainSlots({{3, 4}, {0, 6}}, 0, 0, false, base);
  ASSERT_EQ(slots.size(), 2u);
  // The first piece ends at 0 + 3*4 = 12, and the still piece starts and ends there.
  EXPECT_EQ(slots[1].StartYValue(), 12);
  EXPECT_EQ(slots[1].EndYValue(), 12);
  // A slot that does not move can only last through its delay: 6 ticks less one, plus base's 20,
  // gives 25.
  EXPECT_EQ(slots[1].Delay(), 6 - 1 + 20);
}

AnimationProject WithPictures(std::initializer_list<int> used) {
  AnimationProject p;
  for (int k : used) {
    p.PicFile[k] = "pic" + std::to_string(k) + ".bmp";
    p.PicSize[k] = {8, 8};
    // StartX is set to the slot's own number, so a test can see that the settings moved together
    // with the picture.
    p.Settings[k].SetStartX(k);
  }
  return p;
}

TEST(ChainRoomTest, chainRoom_countsTheEmptySlotsAtTheEndAndTheReplacedOnes) {
  // Slots 3 to 19 are free, 17 of them, and the replaced one makes 18.
  EXPECT_EQ(ChainRoom(WithPictures({0, 1, 2}), 1, 1), 18);
  // Slot 19 is in use, so nothing is free at the end; the gaps between 0, 5 and 19 do not count.
  EXPECT_EQ(ChainRoom(WithPictures({0, 5, 19}), 0, 1), 1);
  EXPECT_EQ(ChainRoom(WithPictures({0, 5, 17}), 5, 1), 3);
  // Even in an empty project the room ends with the last slot: from slot 19 only one fits.
  EXPECT_EQ(ChainRoom(WithPictures({}), 19, 1), 1);
  EXPECT_EQ(ChainRoom(WithPictures({3, 4, 5, 6}), 3, 4), 17);
}

TEST(PlaceChainTest, placeChain_longer_movesTheFollowingSlotsDown) {
  AnimationProject p = WithPictures({0, 1, 2, 3});
  const std::vector<PictureSettings> chain(3);
  // Three slots replace one, so what follows moves down by two: slot 2 to 4 and slot 3 to 5.
  ASSERT_TRUE(PlaceChain(p, 1, 1, chain, "pic1.bmp", {8, 8}));
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(p.PicFile[k], "pic1.bmp");
  EXPECT_EQ(p.PicFile[4], "pic2.bmp");
  EXPECT_EQ(p.Settings[4].StartXValue(), 2);
  EXPECT_EQ(p.PicFile[5], "pic3.bmp");
  EXPECT_TRUE(p.PicFile[6].empty());
}

TEST(PlaceChainTest, placeChain_shorter_movesTheFollowingSlotsUpAndEmptiesTheEnd) {
  AnimationProject p = WithPictures({0, 1, 2, 3, 4, 19});
  // One slot replaces three, so what follows moves up by two: 4 to 2 and 19 to 17, leaving 18 and
  // 19 empty.
  ASSERT_TRUE(PlaceChain(p, 1, 3, std::vector<PictureSettings>(1), "new.bmp", {4, 4}));
  EXPECT_EQ(p.PicFile[1], "new.bmp");
  EXPECT_EQ(p.PicFile[2], "pic4.bmp");
  EXPECT_EQ(p.PicFile[17], "pic19.bmp");
  EXPECT_TRUE(p.PicFile[18].empty());
  EXPECT_TRUE(p.PicFile[19].empty());
}

// A slot set aside that moves along keeps its mark; the chain set down plays.
TEST(PlaceChainTest, placeChain_slotsSetAside_keepTheirMarkAsTheyMove) {
  AnimationProject p = WithPictures({0, 1, 2, 3});
  p.SetAside[1] = true;
  p.SetAside[3] = true;
  // Two slots replace one: old slot 2, unmarked, lands on 3, and old slot 3 takes its mark to 4.
  ASSERT_TRUE(PlaceChain(p, 1, 1, std::vector<PictureSettings>(2), "pic1.bmp", {8, 8}));
  EXPECT_FALSE(p.SetAside[1]);
  EXPECT_FALSE(p.SetAside[2]);
  EXPECT_FALSE(p.SetAside[3]);
  EXPECT_EQ(p.PicFile[4], "pic3.bmp");
  EXPECT_TRUE(p.SetAside[4]);
  p.PicFile[19] = "pic19.bmp";
  p.SetAside[19] = true;
  // Now the shift is two up, so the marks on 4 and 19 go to 2 and 17, and the places they left
  // must be cleared.
  ASSERT_TRUE(PlaceChain(p, 1, 3, std::vector<PictureSettings>(1), "new.bmp", {4, 4}));
  EXPECT_EQ(p.PicFile[2], "pic3.bmp");
  EXPECT_TRUE(p.SetAside[2]);
  EXPECT_FALSE(p.SetAside[4]);
  EXPECT_EQ(p.PicFile[17], "pic19.bmp");
  EXPECT_TRUE(p.SetAside[17]);
  EXPECT_FALSE(p.SetAside[18]);
  EXPECT_FALSE(p.SetAside[19]);
}

TEST(PlaceChainTest, placeChain_noRoom_changesNothing) {
  AnimationProject p = WithPictures({0, 1, 18});
  const AnimationProject before = p;
  // Only slot 19 is free, which with the replaced one gives room for two; three must be refused
  // before anything is moved.
  EXPECT_FALSE(PlaceChain(p, 1, 1, std::vector<PictureSettings>(3), "x.bmp", {4, 4}));
  EXPECT_EQ(p, before);
}

TEST(GroupHoldsTest, groupHolds_onlyWhileEverySlotShowsThePicture) {
  AnimationProject p = WithPictures({});
  ASSERT_TRUE(PlaceChain(p, 2, 1, std::vector<PictureSettings>(3), "a.bmp", {4, 4}));
  // First slot and count: slots 2, 3 and 4, just as placed above.
  const SlotGroup group{2, 3};
  EXPECT_TRUE(GroupHolds(p, group));
  p.PicFile[3] = "b.bmp";
  EXPECT_FALSE(GroupHolds(p, group));
  // This group would need slot 20, one past the last.
  EXPECT_FALSE(GroupHolds(p, SlotGroup{18, 3}));
}

}  // namespace
}  // namespace mirelo
