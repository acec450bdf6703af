// Reordering slots: each slot's picture, size, settings and set-aside mark go together, and the current
// slot follows the slot it was on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/animation_project.h"

namespace mirelo {
namespace {

// Slots 0..5 hold pictures "a".."f", each with a delay and a size of its own; slot 2 is set aside.
AnimationProject Lettered() {
  AnimationProject p;
  for (int k = 0; k < 6; ++k) {
    p.PicFile[k] = std::string(1, static_cast<char>('a' + k));
    p.PicSize[k] = {static_cast<std::uint8_t>(10 + k), static_cast<std::uint8_t>(20 + k)};
    p.Settings[k].SetDelay(static_cast<std::uint16_t>(100 + k));
  }
  p.SetAside[2] = true;
  return p;
}

// The first eight slots as letters, "." for an empty one, an upper-case letter for one set aside; every
// slot's size and delay must still be its letter's.
std::string Order(const AnimationProject& p) {
  std::string s;
  for (int k = 0; k < 8; ++k) {
    if (p.PicFile[k].empty()) {
      EXPECT_EQ(p.Settings[k], PictureSettings{}) << "slot " << k;
      s += '.';
      continue;
    }
    const char letter = p.PicFile[k].string()[0];
    const int i = letter - 'a';
    EXPECT_EQ(p.PicSize[k].Width, 10 + i) << "slot " << k;
    EXPECT_EQ(p.Settings[k].Delay(), 100 + i) << "slot " << k;
    s += p.SetAside[k] ? static_cast<char>(letter - 'a' + 'A') : letter;
  }
  return s;
}

enum class Op { Move, Insert, Remove };

struct OrderCase {
  const char* name;
  Op op;
  int a, b;
  int current;
  std::string order;
  int currentAfter;
  bool lastTaken = false;  // the last slot holds a picture
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class SlotOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(SlotOrderTest, reorder_slots_everyPartTravelsWithItsSlot) {
  const OrderCase& c = GetParam();
  AnimationProject p = Lettered();
  if (c.lastTaken) p.PicFile[kSlotCount - 1] = "z";
  p.CurrentPic = c.current;
  const AnimationProject before = p;
  bool done = true;
  switch (c.op) {
    case Op::Move:
      p.MoveSlot(c.a, c.b);
      break;
    case Op::Insert:
      done = p.InsertEmptySlot(c.a);
      break;
    case Op::Remove:
      p.RemoveSlot(c.a);
      break;
  }
  EXPECT_EQ(done, !c.lastTaken);
  if (c.lastTaken) {
    EXPECT_EQ(p, before);
    return;
  }
  EXPECT_EQ(Order(p), c.order);
  EXPECT_EQ(p.CurrentPic, c.currentAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlotOrderTest,
    testing::Values(OrderCase{"moveForward_othersShiftBack", Op::Move, 0, 3, 0, "bCdaef..", 3},
                    OrderCase{"moveBack_othersShiftOn", Op::Move, 4, 1, 4, "aebCdf..", 1},
                    OrderCase{"moveForward_currentBetweenShiftsBack", Op::Move, 0, 3, 2, "bCdaef..", 1},
                    OrderCase{"moveBack_currentBetweenShiftsOn", Op::Move, 4, 1, 1, "aebCdf..", 2},
                    OrderCase{"moveSetAside_keepsItsMark", Op::Move, 2, 5, 5, "abdefC..", 4},
                    OrderCase{"moveToAnEmptySlotFarAway", Op::Move, 1, 7, 1, "aCdef..b", 7},
                    OrderCase{"insert_followingMoveDown", Op::Insert, 2, -1, 4, "ab.Cdef.", 2},
                    OrderCase{"insertFirst", Op::Insert, 0, -1, 0, ".abCdef.", 0},
                    OrderCase{"insert_lastSlotTaken_refused", Op::Insert, 2, -1, 0, "", 0, true},
                    OrderCase{"remove_followingMoveUp", Op::Remove, 1, -1, 4, "aCdef...", 3},
                    OrderCase{"remove_currentStaysOnItsPlace", Op::Remove, 2, -1, 2, "abdef...", 2},
                    OrderCase{"remove_currentBeforeStays", Op::Remove, 3, -1, 1, "abCef...", 1}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(SlotOrderTest, canInsertSlot_missingPictureInTheLastSlot_stillHoldsIt) {
  AnimationProject p;
  EXPECT_TRUE(p.CanInsertSlot());
  p.PicFile[kSlotCount - 1] = "/no/such/picture.bmp";  // missing, but kept with its settings
  EXPECT_FALSE(p.CanInsertSlot());
}

}  // namespace
}  // namespace mirelo
