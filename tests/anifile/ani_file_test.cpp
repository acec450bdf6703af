/*
 * Builds whole animation files from a project's slots and compares them byte for byte with an
 * expected 80 byte header and one picture block per slot, in slot order. The shared fixture writes
 * pictures to a temporary directory, records them in the project and calls the builder, which
 * reads the picture files again at build time. That is why tests can delete, overwrite or truncate
 * a file between loading and building and see the effect. Expected blocks come from a separate
 * reference encoder, so the encoders are not checked against themselves. Later suites feed in
 * bitmaps written by other tools and white-first files.
 */
#include "anifile/ani_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <ostream>
#include <string>

#include "anifile/encoders.h"
#include "file_test_support.h"
#include "reference_encoding.h"

namespace mirelo {
namespace {

using testing::ElementsAreArray;
using namespace testing_support;

const fs::path kData = fs::path(MIRELO_TEST_DATA) / "anifile";
const fs::path kSuite = MIRELO_BMPSUITE_DIR;

// Taking the first operand by value lets a chain such as header + block + block build up one
// vector without touching the named operands.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Zeros(std::size_t n) { return Bytes(n, 0); }

// The array has the size of the struct, so a comparison covers the whole record as it lies in
// memory; bit_cast compiles only while the header stays trivially copyable.
Bytes HeaderBytes(const AniFileHeader& h) {
  const auto a = std::bit_cast<std::array<std::uint8_t, sizeof(AniFileHeader)>>(h);
  return Bytes(a.begin(), a.end());
}

// Cutting at the shorter of 80 and the file's length keeps the iterator in range for a result that
// is empty or shorter than a header.
Bytes Head(const Bytes& file) { return Bytes(file.begin(), file.begin() + std::min<std::size_t>(80, file.size())); }

Bytes Reference(bool horizontal, const PictureSettings& s, const MonoImage& img) {
  return horizontal ? ReferenceHorizontal(s, img) : ReferenceVertical(s, img);
}

// GoogleTest makes a new fixture for each test, so a test starts with its own directory and
// project, and nothing a build leaves in the live header reaches the next test.
class BuildTest : public testing::Test {
 protected:
  // Writes a picture of its own for `slot` and loads it there, with settings that differ from slot to slot.
  MonoImage Load(int slot, int width = 21, int height = 13) {
    // The pattern is shifted by the slot number (slot 2 samples at x + 14, y + 2), so that a block
    // made from another slot's picture can be told apart.
    const MonoImage img = MakeImage(width, height, [slot](int x, int y) { return Speckled(x + 7 * slot, y + slot); });
    // The name depends on the slot alone: loading a slot again writes to the same path and
    // replaces the earlier picture.
    const fs::path path = dir_ / ("picture" + std::to_string(slot) + ".bmp");
    WriteAll(path, MonoBmpBytes(img));
    // The slot takes each side as one byte, so a side above 255 would wrap here; callers stay
    // within kMaxPictureSide.
    project_.SetSlotPicture(slot, path, static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(height));
    // Slot 4 gets StartX -4, EndY 12, MoveX 4 and a delay of 104. Even slot 19 stays inside the
    // limits: EndY 57, step 19, delay 119.
    PictureSettings& s = project_.Settings[slot];
    s.SetStartX(-slot);
    s.SetEndY(3 * slot);
    s.MoveX = static_cast<std::uint8_t>(slot);
    s.SetDelay(static_cast<std::uint16_t>(100 + slot));
    return img;
  }

  // Besides returning the bytes, a build writes into project_.Header, which some tests read
  // afterwards.
  BuildResult Build(int modelRow = 0, bool horizontal = false, std::string fileName = "noname.ani",
                    std::uint8_t times = 255) {
    return BuildAniFile(project_, {modelRow, horizontal, times, std::move(fileName)});
  }

  TempDir dir_;
  AnimationProject project_;
};

TEST_F(BuildTest, build_nonameThreePictures_writesExampleHeaderIntoFileAndLiveRecord) {
  for (int slot = 0; slot < 3; ++slot) Load(slot);
  const BuildResult r = Build(0, false, "noname.ani", 255);
  ASSERT_EQ(r.Error, BuildError::None);
  // Four bytes of magic, the code 0x0010 low byte first, the name field (6 + 26), the company text
  // with its zeros (8 + 1 + 17), count 3, loop count 0xFF and 14 zeros: 4 + 2 + 32 + 26 + 2 + 14 =
  // 80.
  const Bytes example = Bytes{0x41, 0x4E, 0x49, 0x00, 0x10, 0x00} + Text("noname") + Zeros(26) + Text("ZEM LTD.") +
                        Zeros(1) + Zeros(17) + Bytes{0x03, 0xFF} + Zeros(14);
  EXPECT_THAT(Head(r.Bytes), ElementsAreArray(example));
  EXPECT_THAT(HeaderBytes(project_.Header), ElementsAreArray(example));
}

TEST_F(BuildTest, build_modelRowOutOfRange_refusesBeforeLookingAtPictures) {
  // A refusal for the model must leave the live header as it was, unlike the refusal for no
  // pictures, which sets the count to zero.
  const Bytes before = HeaderBytes(project_.Header);
  EXPECT_EQ(Build(-1).Error, BuildError::NoModel);  // no picture either: the model is asked for first
  Load(0);
  // The rows just outside the table, which has rows 0 to 3.
  for (const int row : {-1, 4}) {
    const BuildResult r = Build(row);
    EXPECT_EQ(r.Error, BuildError::NoModel) << row;
    EXPECT_TRUE(r.Bytes.empty()) << row;
  }
  EXPECT_THAT(HeaderBytes(project_.Header), ElementsAreArray(before));
}

TEST_F(BuildTest, build_noSlotWithExistingFile_refusesWithNoPicturesAndCountZero) {
  EXPECT_EQ(Build().Error, BuildError::NoPictures);
  Load(4);
  // A stale count shows that the refusal itself writes the zero; a header that simply started at
  // zero would prove nothing.
  project_.Header.PicCount = 7;
  fs::remove(project_.PicFile[4]);
  const BuildResult r = Build();
  EXPECT_EQ(r.Error, BuildError::NoPictures);
  EXPECT_TRUE(r.Bytes.empty());
  EXPECT_EQ(project_.Header.PicCount, 0);
}

TEST_F(BuildTest, build_deletedPicture_isNeitherCountedNorWritten) {
  const MonoImage one = Load(1);
  Load(3);
  const MonoImage four = Load(4, 9, 30);
  // Slot 3 keeps its entry in the project and loses just its file, so the count falls to 2 and the
  // block of slot 4 directly follows that of slot 1.
  fs::remove(project_.PicFile[3]);
  const BuildResult r = Build();
  ASSERT_EQ(r.Error, BuildError::None);
  EXPECT_THAT(r.Bytes,
              ElementsAreArray(ExpectedHeader(0x0010, "noname", 2, 255) + ReferenceVertical(project_.Settings[1], one) +
                               ReferenceVertical(project_.Settings[4], four)));
}

TEST_F(BuildTest, build_headerHeldJunk_setsEveryByteAfresh) {
  Load(0);
  // With 0xAA in each byte, a field or filler the build skipped would show up. The one-letter name
  // leaves 31 bytes of its field to be cleared.
  std::memset(static_cast<void*>(&project_.Header), 0xAA, sizeof project_.Header);
  const BuildResult r = Build(1, false, "x.ani", 7);
  ASSERT_EQ(r.Error, BuildError::None);
  EXPECT_THAT(Head(r.Bytes), ElementsAreArray(ExpectedHeader(0x0030, "x", 1, 7)));
}

TEST_F(BuildTest, build_twice_givesIdenticalBytes) {
  Load(0);
  // The first build fills the live header, so the second starts from other contents than the first
  // did; the result must not depend on that.
  Load(6, 255, 255);
  const BuildResult first = Build(3, false);
  const BuildResult second = Build(3, false);
  ASSERT_EQ(first.Error, BuildError::None);
  EXPECT_EQ(first.Bytes, second.Bytes);
}

TEST_F(BuildTest, build_pictureNoLongerBmp_failsNamingTheSlot) {
  Load(0);
  Load(3);
  // A file that exists but can't be read is an error, where a missing one is merely skipped. Slot
  // 0 is still good, yet no partial file comes back.
  WriteAll(project_.PicFile[3], Text("not a picture any more"));
  const BuildResult r = Build();
  EXPECT_EQ(r.Error, BuildError::InputUnreadable);
  EXPECT_EQ(r.FailedSlot, 3);
  EXPECT_TRUE(r.Bytes.empty());
}

// The name becomes the suffix of the test's name, so it must be unique in its list and made of
// letters and digits.
struct ModelCase {
  const char* name;
  int row;
  std::uint16_t aniVer;
};
// GoogleTest finds PrintTo through the argument's namespace and shows the case name on a failure
// in place of the raw bytes of the struct.
void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

// BuildTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ModelRowTest : public BuildTest, public testing::WithParamInterface<ModelCase> {};

TEST_P(ModelRowTest, build_modelRow_writesItsCode) {
  Load(0);
  const BuildResult r = Build(GetParam().row);
  ASSERT_EQ(r.Error, BuildError::None);
  EXPECT_THAT(Head(r.Bytes), ElementsAreArray(ExpectedHeader(GetParam().aniVer, "noname", 1, 255)));
}

// Rows 0 and 2 share a code, so the header can't tell K10 from K40.
INSTANTIATE_TEST_SUITE_P(Rows, ModelRowTest,
                         testing::Values(ModelCase{"k10", 0, 0x0010}, ModelCase{"kt55", 1, 0x0030},
                                         ModelCase{"k40", 2, 0x0010}, ModelCase{"k90", 3, 0x0020}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
  const char* name;
  std::string fileName;   // UTF-8, as the dialog gives it
  std::string nameField;  // the GBK bytes expected in the header
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class FileNameTest : public BuildTest, public testing::WithParamInterface<NameCase> {};

TEST_P(FileNameTest, build_fileName_fillsNameFieldAndKeepsCompany) {
  Load(0);
  // The comparison covers the bytes after the name field too, so a long name that ran over into
  // the company text would fail here.
  const BuildResult r = Build(0, false, GetParam().fileName);
  ASSERT_EQ(r.Error, BuildError::None);
  EXPECT_THAT(Head(r.Bytes), ElementsAreArray(ExpectedHeader(0x0010, GetParam().nameField, 1, 255)));
}

// The 40 byte name would leave 36 bytes without its extension and is cut to 31, while ".ani"
// leaves nothing. The emoji takes four UTF-8 bytes and becomes one question mark.
INSTANTIATE_TEST_SUITE_P(Names, FileNameTest,
                         testing::Values(NameCase{"chinese", "开机动画.ani", "\xBF\xAA\xBB\xFA\xB6\xAF\xBB\xAD"},
                                         NameCase{"notInGbk", "a😀b.ani", "a?b"},
                                         NameCase{"fortyBytes", "abcdefghijklmnopqrstuvwxyz0123456789.ani",
                                                  "abcdefghijklmnopqrstuvwxyz01234"},
                                         NameCase{"fourBytes", ".ani", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

class OrientationTest : public BuildTest, public testing::WithParamInterface<bool> {};

TEST_P(OrientationTest, build_slots2And5And9_writesHeaderThenBlocksInSlotOrder) {
  const bool horizontal = GetParam();
  // The vertical data take 20, 99 and 8160 bytes (33 x 17 needs three pages of eight rows), so a
  // block of the wrong length shifts everything after it.
  const MonoImage two = Load(2, 10, 10);
  const MonoImage five = Load(5, 33, 17);
  const MonoImage nine = Load(9, 255, 255);
  // The table lists row 2 as a horizontal model, yet it is built both ways here: the flag passed
  // in picks the encoding, not the row.
  const BuildResult r = Build(2, horizontal, "three.ani", 5);
  ASSERT_EQ(r.Error, BuildError::None);
  EXPECT_EQ(project_.Header.PicCount, 3);
  EXPECT_THAT(r.Bytes, ElementsAreArray(ExpectedHeader(0x0010, "three", 3, 5) +
                                        Reference(horizontal, project_.Settings[2], two) +
                                        Reference(horizontal, project_.Settings[5], five) +
                                        Reference(horizontal, project_.Settings[9], nine)));
}

// Truncating the file after loading takes away the last stored rows, which are the top of the picture.
TEST_P(OrientationTest, build_pictureCutShortAfterLoading_writesMissingPixelsBlank) {
  const bool horizontal = GetParam();
  const MonoImage full = Load(0, 40, 12);
  // 40 pixels fill 5 bytes and a bitmap pads its rows to a multiple of four, so the stride is 8
  // and 62 + 40 + 3 = 105 bytes stay.
  const std::size_t stride = static_cast<std::size_t>(full.Stride);
  const std::size_t kept = 62 + 5 * stride + 3;  // stored rows 0 to 4 and 3 bytes of row 5
  fs::resize_file(project_.PicFile[0], kept);
  MonoImage expected = full;
  for (int y = 0; y < full.Height; ++y) {
    for (std::size_t i = 0; i < stride; ++i) {
      // Bitmaps store the bottom row first: y = 11 starts at byte 62 and y = 6 at byte 102, of
      // which bytes 102 to 104 survive. The rest of that row and the rows above it become 0xFF,
      // since a set bit is blank here.
      if (62 + (full.Height - 1 - y) * stride + i >= kept) expected.Rows[y * stride + i] = 0xFF;
    }
  }
  const BuildResult r = Build(0, horizontal);
  ASSERT_EQ(r.Error, BuildError::None);
  EXPECT_THAT(r.Bytes, ElementsAreArray(ExpectedHeader(0x0010, "noname", 1, 255) +
                                        Reference(horizontal, project_.Settings[0], expected)));
}

// The length the budget shows without reading a picture is the length of the file built, odd sizes and a
// deleted picture included; twenty pictures of the largest size give the longest file.
TEST_P(OrientationTest, fileSize_ofTheSlotsSaved_isTheLengthBuilt) {
  const bool horizontal = GetParam();
  const Orientation orientation = horizontal ? Orientation::Horizontal : Orientation::Vertical;
  // Vertical data take width x pages and horizontal data height x row bytes: 1 + 9 + 544 + 255 =
  // 809 or 1 + 14 + 765 + 256 = 1036 for the four pictures that stay. With 80 bytes of header and
  // four heads of 18, the files are 961 and 1188 bytes long.
  Load(0, 1, 1);
  Load(3, 9, 7);
  Load(4, 17, 255);
  Load(7, 255, 8);
  Load(8, 30, 30);
  fs::remove(project_.PicFile[8]);
  EXPECT_EQ(SavedSlots(project_), (std::vector<int>{0, 3, 4, 7}));
  EXPECT_EQ(AniFileSize(project_, SavedSlots(project_), orientation), Build(0, horizontal).Bytes.size());
  // This also writes slot 8's file again, so all twenty slots count: 80 + 20 x (18 + 32 x 255) =
  // 163640 bytes, the same in both orientations because the pictures are square.
  for (int k = 0; k < kSlotCount; ++k) Load(k, kMaxPictureSide, kMaxPictureSide);
  EXPECT_EQ(Build(0, horizontal).Bytes.size(), MaxAniFileSize());
  EXPECT_EQ(AniFileSize(project_, SavedSlots(project_), orientation), MaxAniFileSize());
}

INSTANTIATE_TEST_SUITE_P(Orientations, OrientationTest, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "horizontal" : "vertical"); });

// Files written by ImageMagick and netpbm, whose pixels are the PBM they were made from (1 = black =
// bitmap bit 0, as these tools put black first in the palette and leave the padding 0).
struct ToolCase {
  const char* name;
  const char* bmp;
  const char* pbm;
};
void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }

class ToolFileTest : public BuildTest, public testing::WithParamInterface<ToolCase> {};

TEST_P(ToolFileTest, build_toolWrittenBmp_encodesThePbmPixels) {
  const Pbm pbm = ReadPbm(kData / GetParam().pbm);
  // The slot's recorded size comes from this check, so it is held against the PBM's size before
  // any pixels are compared.
  const BitmapCheckResult check = CheckMonoBitmap(kData / GetParam().bmp);
  ASSERT_EQ(check.Check, BitmapCheck::Accepted);
  ASSERT_EQ(check.Width, pbm.Width);
  ASSERT_EQ(check.Height, pbm.Height);
  project_.SetSlotPicture(0, kData / GetParam().bmp, check.Width, check.Height);
  const MonoImage expected = MakeImage(pbm.Width, pbm.Height, [&pbm](int x, int y) { return pbm.Black(x, y); });
  for (const bool horizontal : {false, true}) {
    const BuildResult r = Build(0, horizontal);
    ASSERT_EQ(r.Error, BuildError::None);
    // Dropping the 80 header bytes leaves the one picture block. The ASSERT has to come first: a
    // failed build returns no bytes, and begin() + 80 would lie outside the vector.
    EXPECT_THAT(Bytes(r.Bytes.begin() + 80, r.Bytes.end()),
                ElementsAreArray(Reference(horizontal, project_.Settings[0], expected)))
        << (horizontal ? "horizontal" : "vertical");
  }
}

// A width of 37 leaves 3 unused bits in the fifth byte of a row and 130 leaves 6 in the
// seventeenth; heights of 21 and 9 end in a partly filled page.
INSTANTIATE_TEST_SUITE_P(Tools, ToolFileTest,
                         testing::Values(ToolCase{"imageMagickFrame", "frame_37x21_im.bmp", "frame_37x21.pbm"},
                                         ToolCase{"imageMagickBmp3Frame", "frame_37x21_im3.bmp", "frame_37x21.pbm"},
                                         ToolCase{"netpbmFrame", "frame_37x21_netpbm.bmp", "frame_37x21.pbm"},
                                         ToolCase{"imageMagickStripes", "stripes_130x9_im.bmp", "stripes_130x9.pbm"},
                                         ToolCase{"imageMagickBmp3Stripes", "stripes_130x9_im3.bmp",
                                                  "stripes_130x9.pbm"},
                                         ToolCase{"netpbmStripes", "stripes_130x9_netpbm.bmp", "stripes_130x9.pbm"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The one-bit files of the public BMP suite that the loader admits, against the reference encoding of
// their rows as this test reads them from each file's own pixel offset.
struct SuiteCase {
  const char* name;
  const char* file;
};
void PrintTo(const SuiteCase& c, std::ostream* os) { *os << c.name; }

class SuiteFileTest : public BuildTest, public testing::WithParamInterface<SuiteCase> {};

TEST_P(SuiteFileTest, build_suiteFile_matchesReferenceEncoding) {
  const fs::path path = kSuite / GetParam().file;
  const BitmapCheckResult check = CheckMonoBitmap(path);
  ASSERT_EQ(check.Check, BitmapCheck::Accepted) << path;
  project_.SetSlotPicture(0, path, check.Width, check.Height);
  const MonoImage rows = ReadBmpRows(path);
  for (const bool horizontal : {false, true}) {
    const BuildResult r = Build(0, horizontal);
    ASSERT_EQ(r.Error, BuildError::None);
    EXPECT_THAT(Bytes(r.Bytes.begin() + 80, r.Bytes.end()),
                ElementsAreArray(Reference(horizontal, project_.Settings[0], rows)))
        << (horizontal ? "horizontal" : "vertical");
  }
}

INSTANTIATE_TEST_SUITE_P(Suite, SuiteFileTest,
                         testing::Values(SuiteCase{"blackFirst", "g/pal1.bmp"}, SuiteCase{"whiteFirst", "g/pal1wb.bmp"},
                                         SuiteCase{"blueGreen", "g/pal1bg.bmp"},
                                         SuiteCase{"onePaletteEntry", "q/pal1p1.bmp"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same picture stored with white first (every bit inverted, the palette swapped) is read through its
// palette, so it encodes as it looks: the same bytes (127 x 64 uses every bit of every page).
TEST_F(BuildTest, build_whiteFirstPalette_encodesThePictureAsItLooks) {
  project_.SetSlotPicture(0, kSuite / "g/pal1.bmp", 127, 64);
  const Bytes blackFirst = Build().Bytes;
  project_.SetSlotPicture(0, kSuite / "g/pal1wb.bmp", 127, 64);
  const Bytes whiteFirst = Build().Bytes;
  // Two failed builds would both be empty and compare equal, so the length is pinned first: 80 +
  // 18 + 8 pages of 127 bytes = 1114.
  ASSERT_EQ(blackFirst.size(), 80 + 18 + 8 * 127u);
  EXPECT_EQ(whiteFirst, blackFirst);
}

// A white-first file and its black-first twin as a tool writes them (the pixel bits inverted, the row
// padding zero in both) build to the same bytes in both orientations, padding bits included: the padding
// is no colour, and the black-first twin's zero padding bits are a set bit in a horizontal row.
struct TwinCase {
  const char* name;
  int width;
  int height;
  bool horizontal;
};
void PrintTo(const TwinCase& c, std::ostream* os) { *os << c.name; }

class WhiteFirstTwinTest : public BuildTest, public testing::WithParamInterface<TwinCase> {};

TEST_P(WhiteFirstTwinTest, build_whiteFirstAndBlackFirstTwins_giveTheReferenceBytes) {
  const TwinCase& c = GetParam();
  const auto dark = [](int x, int y) { return (x * 3 + y * 5) % 7 < 3; };
  // Inverting the pixels and the palette order together gives a picture that looks the same as the
  // black-first file.
  fixtures::MonoBmpLayout whiteFirst;
  whiteFirst.WhiteFirst = true;
  WriteAll(dir_ / "white.bmp", fixtures::MonoBmp(
                                   c.width, c.height, [&](int x, int y) { return !dark(x, y); }, whiteFirst));
  WriteAll(dir_ / "black.bmp", fixtures::MonoBmp(c.width, c.height, dark));
  const PictureSettings settings;
  // The horizontal reference asks for columns past the width as well and gets them as dark: at
  // width 5 the last three bits of each row's byte are 1. A vertical byte belongs to a single
  // column, so there are no columns to pad.
  const Bytes expected = c.horizontal ? ReferenceHorizontal(settings, c.width, c.height,
                                                            [&](int x, int y) { return x >= c.width || dark(x, y); })
                                      : ReferenceVertical(settings, c.width, c.height, dark);
  for (const char* file : {"black.bmp", "white.bmp"}) {
    project_.SetSlotPicture(0, dir_ / file, static_cast<std::uint8_t>(c.width), static_cast<std::uint8_t>(c.height));
    const BuildResult r = Build(0, c.horizontal);
    ASSERT_EQ(r.Error, BuildError::None);
    EXPECT_THAT(Bytes(r.Bytes.begin() + 80, r.Bytes.end()), ElementsAreArray(expected)) << file;
  }
}

// Unused bits per row run from none (width 8) and one (127) through three and four (5 and 12) to
// seven (33), where the last byte holds a single pixel.
INSTANTIATE_TEST_SUITE_P(Widths, WhiteFirstTwinTest,
                         testing::Values(TwinCase{"w5Horizontal", 5, 3, true}, TwinCase{"w5Vertical", 5, 3, false},
                                         TwinCase{"w12Horizontal", 12, 9, true}, TwinCase{"w12Vertical", 12, 9, false},
                                         TwinCase{"w33Horizontal", 33, 10, true},
                                         TwinCase{"w33Vertical", 33, 10, false},
                                         TwinCase{"w127Horizontal", 127, 4, true},
                                         TwinCase{"w8NoPaddingBitsHorizontal", 8, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mirelo
