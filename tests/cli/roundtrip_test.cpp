// build, extract, build again: the same bytes; and info reads back what build wrote.

#include <QDir>
#include <QJsonArray>
#include <algorithm>
#include <map>
#include <numeric>

#include "bmp/mono_bitmap.h"
#include "cli_test_support.h"
#include "document/paths.h"

namespace mirelo::cli::testing {
namespace {

// Runs the command line tool over a table of cases, each a model, an orientation and a few
// pictures. The fixture turns a case into input bitmaps plus a JSON description, and each
// parameterised test builds an .ani file from that before doing anything else. One test extracts
// and rebuilds to compare whole files, one compares the extracted bitmaps with the inputs pixel by
// pixel, and one checks the JSON that info prints against the description. The description is thus
// the reference for the values, and its slot numbers decide the order in which blocks are
// expected.
struct PictureCase {
  int Width;
  int Height;
  std::uint8_t Padding;
};

struct RoundTripCase {
  const char* Name;
  const char* Model;
  const char* Orientation;
  // At most 20 entries: the slot formula in Describe repeats after that, so a 21st picture would
  // claim slot 2 again.
  std::vector<PictureCase> Pictures;
  // Used only by the rebuild test; the other two build under fixed names.
  const char* OutputName;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of a dump of the struct's bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.Name; }

class RoundTrip : public CliTest, public ::testing::WithParamInterface<RoundTripCase> {
 protected:
  // A description of the case's pictures in slots 2, 5, 8 ... (and round), each with its own motion.
  QJsonObject Describe() {
    const RoundTripCase& c = GetParam();
    QJsonArray slots;
    for (std::size_t i = 0; i < c.Pictures.size(); ++i) {
      const PictureCase& p = c.Pictures[i];
      const QString name = QStringLiteral("in%1.bmp").arg(i);
      // Describe also writes the input files, so it has to run before build; the pixel test later
      // reads the same in0.bmp, in1.bmp ... back as its reference.
      WriteBmp(name, p.Width, p.Height, p.Padding);
      const int k = static_cast<int>(i);
      // Multiplying by 3, which shares no factor with 20, gives 20 pictures 20 different slots: k
      // = 6 lands in slot 20, k = 7 wraps to 3 and k = 13 takes 1. The first four pictures cover
      // all four pairs of clear flags, and the start and end values include negative coordinates.
      slots.push_back(QJsonObject{
          {QStringLiteral("slot"), (1 + 3 * k) % 20 + 1},
          {QStringLiteral("picture"), name},
          {QStringLiteral("start"), QJsonArray{-40 + k, 10 * k}},
          {QStringLiteral("end"), QJsonArray{k, -k}},
          {QStringLiteral("step"), QJsonArray{k % 33, 2}},
          {QStringLiteral("delay"), k == 1 ? QJsonValue(QStringLiteral("infinite")) : QJsonValue(17 * k)},
          {QStringLiteral("moveClear"), k % 2 == 0},
          {QStringLiteral("dispClear"), k % 3 == 0},
      });
    }
    return {{QStringLiteral("model"), QString::fromUtf8(c.Model)},
            {QStringLiteral("orientation"), QString::fromUtf8(c.Orientation)},
            {QStringLiteral("times"), 9},
            {QStringLiteral("slots"), slots}};
  }
};

TEST_P(RoundTrip, buildExtractBuild_windowFile_givesIdenticalBytes) {
  const QString firstFile = Path(QString::fromUtf8(GetParam().OutputName));
  ASSERT_EQ(RunCli({QStringLiteral("build"), WriteDescription(Describe()), QStringLiteral("-o"), firstFile}).Code, 0);
  // No orientation is passed, so a file that fits both may be unpacked as the other one. The
  // bitmaps can then differ from the inputs, but building them again must still give the same
  // bytes.
  const CliResult extracted =
      RunCli({QStringLiteral("extract"), firstFile, QStringLiteral("-o"), Path(QStringLiteral("x"))});
  ASSERT_EQ(extracted.Code, 0) << extracted.Err;
  EXPECT_EQ(extracted.Err, "");

  // The name to build under is the one extract gives.
  const std::string marker = "mirelo-ani build ";
  const std::size_t at = extracted.Out.find(marker);
  ASSERT_NE(at, std::string::npos) << extracted.Out;
  const std::string line = extracted.Out.substr(at + marker.size(), extracted.Out.find('\n', at) - at - marker.size());
  // Skips the four characters of " -o " and keeps the rest of the line as the file name.
  const std::string name = line.substr(line.find(" -o ") + 4);
  // A folder of its own lets the second build carry the printed name without overwriting the first
  // file, which is still needed for the comparison.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("again")));
  const QString secondFile = Path(QStringLiteral("again/") + QString::fromStdString(name));
  const CliResult rebuilt =
      RunCli({QStringLiteral("build"), Path(QStringLiteral("x/description.json")), QStringLiteral("-o"), secondFile});
  ASSERT_EQ(rebuilt.Code, 0) << rebuilt.Err;
  EXPECT_EQ(ReadBytes(secondFile), ReadBytes(firstFile));
}

TEST_P(RoundTrip, extract_windowFile_writesBitmapsInTheStandardLayoutWithTheSamePixels) {
  const QString file = Path(QStringLiteral("a.ani"));
  ASSERT_EQ(RunCli({QStringLiteral("build"), WriteDescription(Describe()), QStringLiteral("-o"), file}).Code, 0);
  // Forced, since a file whose sizes fit both orientations is otherwise read as its model's.
  ASSERT_EQ(RunCli({QStringLiteral("extract"), file, QStringLiteral("-o"), Path(QStringLiteral("x")),
                    QStringLiteral("--orientation"), QString::fromUtf8(GetParam().Orientation)})
                .Code,
            0);
  // Pairs picture01.bmp with in0.bmp and so on, which needs slots that rise in description order.
  // That holds for up to seven pictures (2, 5 ... 20); the twenty-picture case wraps, but its
  // pictures all share one size and padding.
  for (std::size_t i = 0; i < GetParam().Pictures.size(); ++i) {
    const PictureCase& p = GetParam().Pictures[i];
    const Bytes bmp = ReadBytes(Path(QStringLiteral("x/picture%1.bmp").arg(i + 1, 2, 10, QLatin1Char('0'))));
    // 62 is the 14-byte file header, the 40-byte information header and two 4-byte palette
    // entries; stopping here keeps the indexing below within the buffer.
    ASSERT_GE(bmp.size(), 62u);
    EXPECT_EQ(bmp[10], 62);                                             // pixels at byte 62
    EXPECT_EQ(bmp[14], 40);                                             // a 40-byte information header
    EXPECT_EQ(Bytes(bmp.begin() + 54, bmp.begin() + 58), Bytes(4, 0));  // entry 0 black
    EXPECT_EQ(CheckMonoBitmapBytes(bmp).Check, BitmapCheck::Accepted);
    MonoImage got, want;
    ASSERT_EQ(ReadMonoPixelsBytes(bmp, p.Width, p.Height, got), PixelRead::Ok);
    ASSERT_EQ(ReadMonoPixels(ToFsPath(Path(QStringLiteral("in%1.bmp").arg(i))), p.Width, p.Height, want),
              PixelRead::Ok);
    for (int y = 0; y < p.Height; ++y) {
      // Only columns below Width and rows below Height are compared, so padding takes no part.
      // ASSERT stops at the first wrong pixel; a 255 by 255 picture could otherwise report 65025
      // of them.
      for (int x = 0; x < p.Width; ++x) ASSERT_EQ(got.IsDark(x, y), want.IsDark(x, y)) << x << "," << y;
    }
  }
}

TEST_P(RoundTrip, info_builtFile_readsBackWhatBuildWrote) {
  const QJsonObject description = Describe();
  const QString file = Path(QStringLiteral("two words.ani"));
  ASSERT_EQ(RunCli({QStringLiteral("build"), WriteDescription(description), QStringLiteral("-o"), file}).Code, 0);
  const CliResult r = RunCli({QStringLiteral("info"), file, QStringLiteral("--json")});
  ASSERT_EQ(r.Code, 0) << r.Err;
  const QJsonObject info = QJsonDocument::fromJson(QByteArray::fromStdString(r.Out)).object();
  const QJsonObject header = info[QStringLiteral("header")].toObject();
  EXPECT_EQ(info[QStringLiteral("size")].toInteger(), static_cast<qint64>(ReadBytes(file).size()));
  EXPECT_EQ(header[QStringLiteral("name")].toString(), QStringLiteral("two words"));
  EXPECT_EQ(header[QStringLiteral("company")].toString(), QStringLiteral("ZEM LTD."));
  EXPECT_EQ(header[QStringLiteral("loopCount")].toInt(), 9);
  EXPECT_EQ(info[QStringLiteral("notes")].toArray().size(), 0);

  // Blocks follow in slot order, whatever the order of the description.
  std::vector<QJsonObject> slots;
  const std::vector<PictureCase>& pictures = GetParam().Pictures;
  for (const QJsonValue& v : description[QStringLiteral("slots")].toArray()) slots.push_back(v.toObject());
  // Holds description indices sorted by slot, so order[i] is the picture expected in block i. With
  // twenty pictures it begins 13, 0, 7, for slots 1, 2 and 3.
  std::vector<std::size_t> order(slots.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return slots[a][QStringLiteral("slot")].toInt() < slots[b][QStringLiteral("slot")].toInt();
  });
  const QJsonArray blocks = info[QStringLiteral("blocks")].toArray();
  ASSERT_EQ(header[QStringLiteral("pictureCount")].toInt(), static_cast<int>(slots.size()));
  // Both counts must match before the loop below pairs blocks with slots by index.
  ASSERT_EQ(static_cast<std::size_t>(blocks.size()), slots.size());
  // Where both orientations fit, the model's is read; otherwise the one the file was built with.
  const std::map<std::string, QString> modelOrientation{{"K10", QStringLiteral("horizontal")},
                                                        {"KT55(1260)", QStringLiteral("vertical")},
                                                        {"K40(1430, 1570)", QStringLiteral("horizontal")},
                                                        {"K90(1690)", QStringLiteral("vertical")}};
  // The map is consulted only when this is true, and at() throws for a model it lacks, so a new
  // case whose sizes fit both orientations needs its model listed there.
  const bool ambiguous = info[QStringLiteral("bothOrientationsFit")].toBool();
  EXPECT_EQ(info[QStringLiteral("orientation")].toString(),
            ambiguous ? modelOrientation.at(GetParam().Model) : description[QStringLiteral("orientation")].toString());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const QJsonObject& slot = slots[order[i]];
    const QJsonObject block = blocks[static_cast<qsizetype>(i)].toObject();
    const PictureCase& p = pictures[order[i]];
    EXPECT_EQ(block[QStringLiteral("width")].toInt(), p.Width);
    EXPECT_EQ(block[QStringLiteral("height")].toInt(), p.Height);
    for (const char* key : {"start", "end", "step"}) {
      EXPECT_EQ(block[QLatin1StringView(key)], slot[QLatin1StringView(key)]) << key << " of block " << i;
    }
    const QJsonValue delay = slot[QStringLiteral("delay")];
    // An infinite delay is a string in the description but 65535 in info's output; toInt() on the
    // string would give 0.
    EXPECT_EQ(block[QStringLiteral("delay")].toInt(), delay.isString() ? 0xFFFF : delay.toInt());
    // The description holds booleans and info prints numbers, hence the conversion before
    // comparing.
    EXPECT_EQ(block[QStringLiteral("moveClear")].toInt(), slot[QStringLiteral("moveClear")].toBool() ? 1 : 0);
    EXPECT_EQ(block[QStringLiteral("dispClear")].toInt(), slot[QStringLiteral("dispClear")].toBool() ? 1 : 0);
  }
  // Blocks must lie end to end after the first 80 bytes, each taking 18 bytes plus its data: with
  // a dataLength of 100, the first block ends at 198, where the next must start. The last end has
  // to equal the file size, which rules out gaps and trailing bytes.
  qint64 end = 80;
  for (const QJsonValue& b : blocks) {
    EXPECT_EQ(b[QStringLiteral("offset")].toInteger(), end);
    end += 18 + b[QStringLiteral("dataLength")].toInteger();
  }
  EXPECT_EQ(end, info[QStringLiteral("size")].toInteger());
}

// 16 two-byte characters: 32 bytes in GBK, so the 31-byte field ends inside the last one.
const char* const kSplitName = "一二三四五六七八九十甲乙丙丁戊己.ani";

// Each case runs through all three tests. Its Name becomes part of the test name, so it must be
// unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTrip,
    ::testing::Values(
        RoundTripCase{"horizontalOddWidthsSetPadding",
                      "K10",
                      "horizontal",
                      {{13, 12, 0xFF}, {33, 1, 0xA5}, {1, 9, 0x5A}},
                      "noname.ani"},
        RoundTripCase{
            "verticalOddHeights", "KT55(1260)", "vertical", {{13, 12, 0xFF}, {255, 255, 0x00}, {7, 3, 0x00}}, "x.ani"},
        // Every size a multiple of 8: both orientations fit, and the model's (horizontal) is read.
        RoundTripCase{
            "verticalUnderHorizontalModel", "K40(1430, 1570)", "vertical", {{16, 8, 0x00}, {8, 24, 0xFF}}, "开机.ani"},
        RoundTripCase{"horizontalUnderVerticalModel", "K90(1690)", "horizontal", {{40, 20, 0x0F}}, kSplitName},
        RoundTripCase{"twentyPictures", "K10", "horizontal", std::vector<PictureCase>(20, PictureCase{9, 9, 0x80}),
                      "a.ani"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace mirelo::cli::testing
