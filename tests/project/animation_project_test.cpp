/*
 * Pins down the stored form of an animation project and the rules of its state. Coordinates and
 * slot settings are compared byte by byte with records written out by hand, so a change of layout
 * shows here. The project tests put small files into a temporary folder, hand their paths to slots
 * and check that use is judged from the disk at each call, while sizes and settings are kept in
 * the project. The model tests tie the preset rows to the names by which they are found.
 */
#include "project/animation_project.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/paths.h"
#include "support/files.h"

namespace mirelo {
namespace {

namespace fs = std::filesystem;

// Bytes 12 and 13 hold the delay, low byte first: 0x14, 0x00 is 20, a hold of 200 ms.
const std::array<std::uint8_t, 16> kDefaultRecord = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x14, 0, 0, 0};

using testing_support::TempDir;

// The content does not matter to these tests, as the picture's size is passed to SetSlotPicture
// separately.
fs::path File(const TempDir& dir, const std::string& name) { return dir.Write(name, testing_support::Text("x")); }

struct CoordCase {
  const char* name;
  int value;
  CoordBytes bytes;
};

class CoordTest : public testing::TestWithParam<CoordCase> {};

// The sign byte is 0xFF for a negative value and 0x00 otherwise, and the second byte is the
// absolute value, not two's complement: -37 gives FF 25, where a 16-bit two's complement would
// give FF DB.
TEST_P(CoordTest, encodeCoord_value_givesSignAndMagnitudeAndDecodesBack) {
  const CoordCase& c = GetParam();
  EXPECT_EQ(EncodeCoord(c.value), c.bytes);
  EXPECT_EQ(DecodeCoord(c.bytes.Sign, c.bytes.Magnitude), c.value);
}

INSTANTIATE_TEST_SUITE_P(Values, CoordTest,
                         testing::Values(CoordCase{"minus1", -1, {0xFF, 0x01}}, CoordCase{"minus37", -37, {0xFF, 0x25}},
                                         CoordCase{"minus250", -250, {0xFF, 0xFA}}, CoordCase{"zero", 0, {0x00, 0x00}},
                                         CoordCase{"plus250", 250, {0x00, 0xFA}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureSettingsTest, defaultRecord_isZeroBut20InDelay) { EXPECT_EQ(PictureSettings{}.Bytes(), kDefaultRecord); }

TEST(PictureSettingsTest, setters_storeEachFieldAtItsByte) {
  PictureSettings s;
  s.SetStartX(-37);
  s.SetStartY(5);
  s.SetEndX(250);
  s.SetEndY(-250);
  s.MoveX = 32;
  s.MoveY = 4;
  s.MoveClear = 1;
  s.SetDelay(kEndlessDelay);
  s.DispClear = 1;
  // Four sign and magnitude pairs come first, in the order start x, start y, end x, end y. Then
  // follow MoveX at 8, MoveY at 9, MoveClear at 11, the delay at 12 and 13 and DispClear at 14;
  // bytes 10 and 15 stay zero.
  const std::array<std::uint8_t, 16> expected = {0xFF, 0x25, 0x00, 0x05, 0x00, 0xFA, 0xFF, 0xFA,
                                                 0x20, 0x04, 0x00, 0x01, 0xFF, 0xFF, 0x01, 0x00};
  EXPECT_EQ(s.Bytes(), expected);
  EXPECT_EQ(s.StartXValue(), -37);
  EXPECT_EQ(s.EndYValue(), -250);
  EXPECT_EQ(s.Delay(), 0xFFFF);
}

TEST(AniVerPresetsTest, rows_giveLcdOrientationAndCode) {
  EXPECT_EQ(AniVerPresets[1].LcdWidth, 130);
  EXPECT_EQ(AniVerPresets[1].LcdHeight, 64);
  EXPECT_FALSE(AniVerPresets[1].Horizontal);
  EXPECT_EQ(AniVerPresets[1].AniVer, 0x0030);
  // These two rows share size, orientation and code, so the code alone does not tell which of them
  // was chosen.
  for (int row : {0, 2}) {
    EXPECT_EQ(AniVerPresets[row].LcdWidth, 159);
    EXPECT_EQ(AniVerPresets[row].LcdHeight, 96);
    EXPECT_TRUE(AniVerPresets[row].Horizontal);
    EXPECT_EQ(AniVerPresets[row].AniVer, 0x0010);
  }
  EXPECT_FALSE(AniVerPresets[3].Horizontal);
  EXPECT_EQ(AniVerPresets[3].AniVer, 0x0020);
  EXPECT_EQ(AniVerPresets[0].ItemText, "K10");
  EXPECT_EQ(AniVerPresets[2].ItemText, "K40(1430, 1570)");
  EXPECT_EQ(AniVerPresets[3].ItemText, "K90(1690)");
}

TEST(AnimationProjectTest, newProject_hasTheDefaults) {
  const AnimationProject p;
  for (int k = 0; k < kSlotCount; ++k) {
    EXPECT_FALSE(p.IsSlotUsed(k));
    EXPECT_EQ(p.Settings[k].Bytes(), kDefaultRecord);
  }
  // 255 stands for looping for ever, not for 255 passes.
  EXPECT_EQ(p.Header.Times, 255);
  EXPECT_EQ(p.Header.PicCount, 0);
  EXPECT_EQ(p.LcdWidth, 200);
  EXPECT_EQ(p.LcdHeight, 120);
  EXPECT_EQ(p.CurrentPic, 0);
  EXPECT_EQ(p.Playing, 0);
}

TEST(AnimationProjectTest, resetProject_afterEdits_restoresDefaultsButKeepsLcdAndSizes) {
  TempDir dir;
  AnimationProject p;
  for (int k = 0; k < 5; ++k) {
    p.SetSlotPicture(k, File(dir, "p" + std::to_string(k) + ".bmp"), static_cast<std::uint8_t>(10 + k), 20);
    p.Settings[k].SetStartX(-100);
    p.Settings[k].SetDelay(kEndlessDelay);
  }
  p.Header.Times = 3;
  p.CurrentPic = 4;
  p.Playing = 1;
  p.LcdWidth = 130;
  p.LcdHeight = 64;

  p.ResetProject();

  for (int k = 0; k < kSlotCount; ++k) {
    // Nothing in this test removes the files, so a slot can only become unused through the reset
    // itself.
    EXPECT_FALSE(p.IsSlotUsed(k));
    EXPECT_EQ(p.Settings[k].Bytes(), kDefaultRecord);
  }
  EXPECT_EQ(p.Header.Times, 255);
  EXPECT_EQ(p.CurrentPic, 0);
  EXPECT_EQ(p.Playing, 0);
  EXPECT_EQ(p.LcdWidth, 130);
  EXPECT_EQ(p.LcdHeight, 64);
  // Slot 3 was given width 10 + 3 = 13; the size outlives the picture it came from.
  EXPECT_EQ(p.PicSize[3].Width, 13);
  EXPECT_EQ(p.PicSize[3].Height, 20);
}

TEST(AnimationProjectTest, isSlotUsed_followsTheFileOnDisk) {
  TempDir dir;
  AnimationProject p;
  const fs::path file = File(dir, "picture.bmp");
  p.SetSlotPicture(2, file, 8, 8);
  EXPECT_TRUE(p.IsSlotUsed(2));

  // Moving the file away and back without touching the project shows that the answer is not
  // remembered from SetSlotPicture.
  fs::rename(file, dir.path() / "moved.bmp");
  EXPECT_FALSE(p.IsSlotUsed(2));
  fs::rename(dir.path() / "moved.bmp", file);
  EXPECT_TRUE(p.IsSlotUsed(2));
  EXPECT_EQ(p.PicSize[2].Width, 8);
}

struct NotRegularCase {
  const char* name;
  // Called inside the test with its own folder, so nothing is created while the cases are being
  // registered. A plain function pointer takes only lambdas without captures.
  fs::path (*make)(const TempDir& dir);
  const char* absentHere = nullptr;  // why this system has no such path
};
void PrintTo(const NotRegularCase& c, std::ostream* os) { *os << c.name; }

#ifdef _WIN32
const char* const kNoFifo = "Windows has no FIFOs";
// Lets the case table compile on Windows too; the test skips before it would call this.
fs::path MakeFifo(const TempDir&) { return {}; }
fs::path NullDevice() { return "NUL"; }
#else
const char* const kNoFifo = nullptr;
fs::path MakeFifo(const TempDir& dir) {
  const fs::path fifo = dir / "fifo.bmp";
  // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
  EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  return fifo;
}
fs::path NullDevice() { return "/dev/null"; }
#endif

class NotRegularTest : public testing::TestWithParam<NotRegularCase> {};

// A folder, a FIFO and a device all exist, so a check for mere existence would accept them. The
// file type has to decide, without opening the path: opening a FIFO for reading can block until a
// writer comes.
TEST_P(NotRegularTest, isSlotUsed_notARegularFile_isNeverUsed) {
  // Has to come before make, which has no usable path to give where a reason is set.
  if (GetParam().absentHere) GTEST_SKIP() << GetParam().absentHere;
  TempDir dir;
  AnimationProject p;
  p.SetSlotPicture(0, GetParam().make(dir), 1, 1);
  EXPECT_FALSE(p.IsSlotUsed(0));
}

INSTANTIATE_TEST_SUITE_P(Paths, NotRegularTest,
                         testing::Values(NotRegularCase{"folder",
                                                        [](const TempDir& d) {
                                                          fs::create_directory(d / "folder.bmp");
                                                          return d / "folder.bmp";
                                                        }},
                                         NotRegularCase{"fifo", MakeFifo, kNoFifo},
                                         NotRegularCase{"nullDevice", [](const TempDir&) { return NullDevice(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationProjectTest, picFile_longChinesePath_readsBackTheSame) {
  TempDir dir;
  fs::path deep = dir.path();
  // Each folder name is 9 characters of 3 bytes plus 2, or 29 bytes; ten of them with separators
  // come to 300 bytes, though no single name is long.
  for (int i = 0; i < 10; ++i) deep /= PathFromUtf8("开机动画图片文件夹-" + std::to_string(i));
  fs::create_directories(deep);
  const fs::path file = deep / PathFromUtf8("第一张 图片.bmp");
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // looked up.
  std::ofstream(file) << "x";
  // Fatal, since a shorter path would leave the rest of the test proving nothing about long ones.
  ASSERT_GT(PathToUtf8(file).size(), 255u);  // well over 255 bytes of UTF-8
  AnimationProject p;
  p.SetSlotPicture(0, file, 1, 1);
  EXPECT_EQ(p.PicFile[0], file);
  EXPECT_TRUE(p.IsSlotUsed(0));
}

struct ModelNameCase {
  const char* name;
  std::string_view typed;
  int row;
};

class ModelNameTest : public ::testing::TestWithParam<ModelNameCase> {};

// A name matches as a whole, either the box text or the short name, with case ignored. Nothing is
// trimmed or matched by prefix: "K100" does not find K10, nor does "K10 " with its space, and no
// match gives -1.
TEST_P(ModelNameTest, modelRowByName_typedName_findsTheRowOrNone) {
  EXPECT_EQ(ModelRowByName(GetParam().typed), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Names, ModelNameTest,
                         ::testing::Values(ModelNameCase{"boxText", "KT55(1260)", 1},
                                           ModelNameCase{"boxTextWithSpace", "K40(1430, 1570)", 2},
                                           ModelNameCase{"shortName", "K90", 3}, ModelNameCase{"lowerShort", "k10", 0},
                                           ModelNameCase{"mixedShort", "kT55", 1},
                                           ModelNameCase{"lowerBoxText", "k90(1690)", 3},
                                           ModelNameCase{"unknown", "K50", -1}, ModelNameCase{"prefixOnly", "K", -1},
                                           ModelNameCase{"longer", "K100", -1}, ModelNameCase{"empty", "", -1},
                                           ModelNameCase{"trailingSpace", "K10 ", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModelNameTest, modelShortNames_listEveryRowInOrder) { EXPECT_EQ(ModelShortNames(), "K10, KT55, K40, K90"); }

}  // namespace
}  // namespace mirelo
