/*
 * Checks which verdict a BMP file gets before it is loaded as a monochrome picture, and the
 * message that belongs to each verdict. Table cases describe a header, the helpers turn it into
 * bytes, and the result is compared as a whole, verdict and size together. Cases with two faults
 * at once pin down the order of the tests: signature, bit count, size, compression, then length. A
 * folder of sample files is run through the same functions at the end, with a verdict expected for
 * every file found there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "bmp/mono_bitmap.h"
#include "bmp_test_support.h"

namespace mirelo {
namespace {

using namespace testing_support;
using enum BitmapCheck;

// Its absolute value does not fit in 32 bits, so negating it as a height would overflow. The
// height case also brings its own 4 bytes of pixels, because MakeBmp would otherwise build a
// pattern of 2^31 rows of 4 bytes.
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// One header and the result it must give.
struct CheckCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters, digits
  // and underscores.
  const char* name;
  // Names only the fields that matter; the rest stay at an accepted 8 x 8 picture with one bit per
  // pixel.
  BmpFields fields;
  // A refused case gives the verdict alone, which leaves width and height at their defaults, so
  // those are compared as well.
  BitmapCheckResult expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of a dump of the
// bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Needs no state of its own; it ties the table to the test body.
class CheckHeaderTest : public testing::TestWithParam<CheckCase> {};

// The in-memory and the on-disk check must agree on every file.
TEST_P(CheckHeaderTest, checkMonoBitmap_headerFields_givesFirstFailingTest) {
  const CheckCase& c = GetParam();
  const ByteVector bytes = MakeBmp(c.fields);
  // The offset near 4G shows why the end of the pixels must be computed in more than 32 bits. At
  // 255 x 255 they take 255 * 32 = 8160 bytes; 0xFFFFFFF0 + 8160 would wrap to 8144, which lies
  // within the 8222 bytes of the file, and the picture would be accepted.
  EXPECT_EQ(CheckMonoBitmapBytes(bytes), c.expected);
  const TempDir dir;
  EXPECT_EQ(CheckMonoBitmap(dir.Write("picture.bmp", bytes)), c.expected);
}

// 13 x 9 has a stride of 4: 36 bytes of pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckHeaderTest,
    testing::Values(
        CheckCase{"empty_unreadable", {.Length = 0}, {Unreadable}},
        CheckCase{"oneByte_notBmp", {.Length = 1}, {NotBmp}},
        CheckCase{"fiftyThreeBytes_notBmp", {.Length = 53}, {NotBmp}},
        CheckCase{"signatureBA_notBmp", {.Signature = "BA"}, {NotBmp}},
        CheckCase{"bitCount4_notMonochrome", {.BitsPerPixel = 4}, {NotMonochrome}},
        CheckCase{"rgb24Width300_notMonochromeBeforeSize", {.Width = 300, .BitsPerPixel = 24}, {NotMonochrome}},
        CheckCase{"size255x255_accepted", {.Width = 255, .Height = 255}, {Accepted, 255, 255}},
        CheckCase{"width256_tooWide", {.Width = 256, .Height = 10}, {TooWide}},
        CheckCase{"height256_tooTall", {.Width = 10, .Height = 256}, {TooTall}},
        CheckCase{"size300x300_tooWideOnly", {.Width = 300, .Height = 300}, {TooWide}},
        CheckCase{"heightMinus255_acceptsAbsoluteValue", {.Width = 9, .Height = -255}, {Accepted, 9, 255}},
        CheckCase{"heightMinus256_tooTall", {.Width = 9, .Height = -256}, {TooTall}},
        CheckCase{"heightInt32Min_tooTall", {.Height = kInt32Min, .Pixels = ByteVector(4)}, {TooTall}},
        CheckCase{"width0_invalidSize", {.Width = 0}, {InvalidSize}},
        CheckCase{"widthMinus127_invalidSize", {.Width = -127}, {InvalidSize}},
        CheckCase{"widthInt32Min_invalidSize", {.Width = kInt32Min}, {InvalidSize}},
        CheckCase{"height0_invalidSize", {.Height = 0, .Pixels = ByteVector(4)}, {InvalidSize}},
        CheckCase{"width256Compressed_tooWideBeforeCompression", {.Width = 256, .Compression = 1}, {TooWide}},
        CheckCase{"width0Compressed_invalidSizeBeforeCompression", {.Width = 0, .Compression = 1}, {InvalidSize}},
        CheckCase{"rle8_compressed", {.Compression = 1}, {Compressed}},
        CheckCase{"compressedAndShort_compressedBeforeTruncated", {.Compression = 3, .Length = 70}, {Compressed}},
        CheckCase{"exactPixelArea_accepted", {.Width = 13, .Height = 9}, {Accepted, 13, 9}},
        CheckCase{"trailingBytes_accepted", {.Width = 13, .Height = 9, .Length = 62 + 36 + 100}, {Accepted, 13, 9}},
        CheckCase{"lastRowOneByteShort_truncated", {.Width = 13, .Height = 9, .Length = 62 + 36 - 1}, {Truncated}},
        CheckCase{"headersOnly_truncated", {.Length = 54}, {Truncated}},
        // The pixel offset is the file's own, never a fixed 62.
        CheckCase{"pixelsAt58_accepted", {.Width = 13, .Height = 9, .PixelOffset = 58}, {Accepted, 13, 9}},
        CheckCase{"pixelsAt130CutShort_truncated",
                  {.Width = 13, .Height = 9, .PixelOffset = 130, .Length = 130 + 36 - 4},
                  {Truncated}},
        CheckCase{"offsetPastEnd_truncated", {.OffsetField = 5000}, {Truncated}},
        CheckCase{"offsetNear4G_truncatedWithoutWrapAround",
                  {.Width = 255, .Height = 255, .OffsetField = 0xFFFFFFF0},
                  {Truncated}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Holds finished bytes rather than fields, since MakeOs2Bmp takes plain arguments and some cases
// are cut afterwards.
struct Os2Case {
  const char* name;
  ByteVector bytes;
  BitmapCheckResult expected;
};
void PrintTo(const Os2Case& c, std::ostream* os) { *os << c.name; }

// A separate suite, because the parameter type differs from that of the other table.
class CheckOs2Test : public testing::TestWithParam<Os2Case> {};

// The 12-byte OS/2 header holds its 16-bit size and its bit count at other places, with the same tests.
TEST_P(CheckOs2Test, checkMonoBitmap_os2Header_readsItsOwnFields) {
  // Only the check in memory runs here; nothing is written to disk.
  EXPECT_EQ(CheckMonoBitmapBytes(GetParam().bytes), GetParam().expected);
}

// Works on its own copy, so a freshly made picture can be passed in and comes back shortened. A
// length above the size would add zero bytes instead.
ByteVector Cut(ByteVector b, std::size_t n) {
  b.resize(n);
  return b;
}

// A 13 x 9 picture takes 32 + 9 * 4 = 68 bytes, so the cut to 67 loses one byte of the last row.
// The file header and this header take 14 + 12 = 26 bytes, so 25 is one too few to be taken for a
// BMP.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckOs2Test,
    testing::Values(Os2Case{"oneBit13x9_accepted", MakeOs2Bmp(13, 9), {Accepted, 13, 9}},
                    Os2Case{"whiteFirst255x255_accepted", MakeOs2Bmp(255, 255, 1, true), {Accepted, 255, 255}},
                    // 1 x 1 with one row of 4 bytes: 36 bytes, shorter than a 40-byte header alone.
                    Os2Case{"oneByOne36Bytes_accepted", MakeOs2Bmp(1, 1), {Accepted, 1, 1}},
                    Os2Case{"eightBit_notMonochrome", MakeOs2Bmp(13, 9, 8), {NotMonochrome}},
                    Os2Case{"width256_tooWide", MakeOs2Bmp(256, 9), {TooWide}},
                    Os2Case{"height300_tooTall", MakeOs2Bmp(13, 300), {TooTall}},
                    Os2Case{"width0_invalidSize", MakeOs2Bmp(0, 9), {InvalidSize}},
                    Os2Case{"lastRowCut_truncated", Cut(MakeOs2Bmp(13, 9), 32 + 36 - 1), {Truncated}},
                    Os2Case{"headerCut_notBmp", Cut(MakeOs2Bmp(13, 9), 25), {NotBmp}}),
    [](const testing::TestParamInfo<Os2Case>& info) { return std::string(info.param.name); });

TEST(CheckMonoBitmapMessage, bitmapCheckMessage_eachResult_givesTheLoadCommandsText) {
  // Unreadable has an empty text just like Accepted, so an empty message alone does not mean that
  // the picture was accepted.
  const std::map<BitmapCheck, std::string_view> texts = {
      {Accepted, ""},
      {Unreadable, ""},
      {NotBmp, "正在打开的文件不是 BMP 位图！"},
      {NotMonochrome, "正在打开的文件不是单色位图！"},
      {TooWide, "位图长度太大！"},
      {TooTall, "位图宽度太大！"},
      {InvalidSize, "位图尺寸无效！"},
      {Compressed, "不支持压缩的位图！"},
      {Truncated, "位图数据不完整！"},
  };
  for (const auto& [check, text] : texts) {
    // Names the verdict in a failure, which would otherwise show two texts only.
    SCOPED_TRACE(Name(check));
    EXPECT_EQ(BitmapCheckMessage(check), text);
  }
}

// Every file of the suite, each with its verdict; the files not listed hold more than one bit per pixel
// (or an OS/2 header, whose bit count is elsewhere) and are refused as not monochrome.
TEST(CheckMonoBitmapSuite, checkMonoBitmap_bmpsuiteFile_givesExpectedResult) {
  // Keys are folder and file name. For 127 x 64 a row takes 16 bytes, so a whole file with its
  // pixels at 62 has 62 + 64 * 16 = 1086 bytes.
  const std::map<std::string, BitmapCheckResult> special = {
      {"g/pal1.bmp", {Accepted, 127, 64}},
      {"g/pal1wb.bmp", {Accepted, 127, 64}},
      {"g/pal1bg.bmp", {Accepted, 127, 64}},
      {"q/pal1p1.bmp", {Accepted, 127, 64}},         // pixels at 58
      {"q/pal1huffmsb.bmp", {Compressed}},           // Huffman coded
      {"b/badheadersize.bmp", {Accepted, 127, 64}},  // pixels at 88
      {"b/badplanes.bmp", {Accepted, 127, 64}},
      {"b/badbitssize.bmp", {Accepted, 127, 64}},
      {"b/badfilesize.bmp", {Accepted, 127, 64}},
      {"b/baddens1.bmp", {Accepted, 127, 64}},
      {"b/baddens2.bmp", {Accepted, 127, 64}},
      {"b/badwidth.bmp", {InvalidSize}},  // width -127
      {"b/shortfile.bmp", {Truncated}},   // 273 of 1086 bytes
      {"x/ba-bm.bmp", {NotBmp}},
  };
  // The folder comes from the build as a macro. A missing folder makes the iterator throw, which
  // fails the test instead of passing with nothing checked.
  const fs::path suite = MIRELO_BMPSUITE_DIR;
  std::set<std::string> seen;
  for (const char* folder : {"g", "q", "b", "x"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(suite / folder)) {
      // Joined with a plain slash so that the name matches the keys on every platform.
      const std::string name = std::string(folder) + "/" + entry.path().filename().string();
      SCOPED_TRACE(name);
      seen.insert(name);
      const auto it = special.find(name);
      // A file without an entry must be refused as not monochrome, so a new sample that gets
      // another verdict fails until it is listed.
      const BitmapCheckResult expected = it != special.end() ? it->second : BitmapCheckResult{NotMonochrome};
      EXPECT_EQ(CheckMonoBitmap(entry.path()), expected);
      EXPECT_EQ(CheckMonoBitmapBytes(ReadAll(entry.path())), expected);
    }
  }
  // The loop above sees only files that exist, so a listed sample that is absent would otherwise
  // go unnoticed.
  for (const auto& [name, result] : special) EXPECT_TRUE(seen.contains(name)) << name << " is missing";
}

}  // namespace
}  // namespace mirelo
