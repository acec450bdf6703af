// Animation files that are damaged, or were written by something other than the window.

#include <QFileInfo>
#include <QJsonArray>
#include <functional>
#include <random>

#include "cli_test_support.h"

namespace mirelo::cli::testing {
namespace {

// Two pictures, 13 x 12 and 8 x 5, with the model's orientation: horizontal blocks of 18 + 24 and
// 18 + 5 bytes (145 in all), vertical ones of 18 + 26 and 18 + 8 (150).
class AniFileTest : public CliTest {
 protected:
  // Builds a sound file through the build command. The model decides the orientation, and so the
  // size, after an 80-byte header. Horizontal rows are padded to bytes: 13 wide takes 2 * 12 = 24,
  // 8 wide 1 * 5 = 5. Vertical pages are 8 rows high: 12 high takes 2 * 13 = 26, 5 high 1 * 8 = 8.
  // The output's name fills the name field, so the default leaves "n" at offset 6 and a zero at 7,
  // which the cases below rely on.
  Bytes Build(const char* model, const char* name = "n.ani") {
    WriteBmp(QStringLiteral("a.bmp"), 13, 12);
    WriteBmp(QStringLiteral("b.bmp"), 8, 5);
    const QJsonObject slot1{{QStringLiteral("slot"), 1}, {QStringLiteral("picture"), QStringLiteral("a.bmp")}};
    const QJsonObject slot2{{QStringLiteral("slot"), 2}, {QStringLiteral("picture"), QStringLiteral("b.bmp")}};
    const QString out = Path(QString::fromUtf8(name));
    const CliResult r = RunCli({QStringLiteral("build"),
                                WriteDescription({{QStringLiteral("model"), QString::fromUtf8(model)},
                                                  {QStringLiteral("slots"), QJsonArray{slot1, slot2}}}),
                                QStringLiteral("-o"), out});
    EXPECT_EQ(r.Code, 0) << r.Err;
    return ReadBytes(out);
  }
};

// One way to spoil the sound file. Offset is where the readers must say it breaks, which need not
// be where Apply changed it: cutting the file to 108 bytes breaks block 1, reported at its start,
// 80.
struct Damage {
  const char* Name;
  std::function<void(Bytes&)> Apply;
  std::size_t Offset;   // where it breaks
  const char* Message;  // what info says of it
};
// googletest finds this by argument-dependent lookup and prints the case's name; otherwise it
// would dump the bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.Name; }

class DamagedFile : public AniFileTest, public ::testing::WithParamInterface<Damage> {};

// Runs info, extract and render on the same damaged file. All three have to name the same offset,
// and the two that write must leave no output behind.
TEST_P(DamagedFile, everyReader_damagedFile_reportsWhereItBreaksAndFails) {
  Bytes file = Build("K10");
  // The table's offsets and byte counts hold only for a file of this size, so a changed layout
  // stops here and does not fail case by case with confusing messages.
  ASSERT_EQ(file.size(), 145u);
  GetParam().Apply(file);
  const QString path = Path(QStringLiteral("damaged.ani"));
  WriteBytes(path, file);
  const std::string where = path.toStdString() + ": breaks at offset " + std::to_string(GetParam().Offset) + ": ";

  const CliResult info = RunCli({QStringLiteral("info"), path});
  EXPECT_EQ(info.Code, 1);
  EXPECT_EQ(info.Out, "");
  // Position 0, not merely found: the message has to start with the program, the command and the
  // place.
  EXPECT_EQ(info.Err.find("mirelo-ani info: " + where), 0u) << info.Err;
  EXPECT_NE(info.Err.find(GetParam().Message), std::string::npos) << info.Err;
  for (const QStringList& args :
       {QStringList{QStringLiteral("extract"), path, QStringLiteral("-o"), Path(QStringLiteral("x"))},
        QStringList{QStringLiteral("render"), path, QStringLiteral("-o"), Path(QStringLiteral("x.gif"))}}) {
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.Code, 1) << args.first().toStdString();
    EXPECT_NE(r.Err.find(where), std::string::npos) << r.Err;
  }
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("x"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("x.gif"))));
}

// The standard fixes the output of mt19937 for a given seed, so a case gets the same bytes on each
// platform and its expected offset stays valid.
Bytes RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  Bytes b(count);
  for (auto& v : b) v = static_cast<std::uint8_t>(random());
  return b;
}

// In the sound horizontal file block 1 starts at 80, its data at 98, block 2 at 80 + 18 + 24 =
// 122, and the file ends at 145. A cut header is reported at the file's length, a bad signature at
// 0. With a count of 3 the third head is sought at 145; with a count of 1 the blocks end at 122
// and 145 - 122 = 23 bytes are left over. When neither orientation fits, the message gives a
// reason for each.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        Damage{"empty", [](Bytes& b) { b.clear(); }, 0, "truncated header: 0 bytes"},
        Damage{"headerCut", [](Bytes& b) { b.resize(79); }, 79,
               "truncated header: 79 bytes, the header alone takes 80"},
        Damage{"noSignature", [](Bytes& b) { b[2] = 'X'; }, 0, "not an animation file"},
        Damage{"randomBytes", [](Bytes& b) { b = RandomBytes(300, 7); }, 0, "not an animation file"},
        Damage{
            "blockHeadCut", [](Bytes& b) { b.resize(90); }, 80,
            "neither orientation; horizontal: block 1 of 2 needs an 18-byte head at offset 80 (0x50), 10 bytes remain"},
        Damage{"blockDataCut", [](Bytes& b) { b.resize(108); }, 80,
               "horizontal: block 1 of 2 at offset 80 (0x50) is 13x12: needs 24 data bytes, 10 remain; "
               "vertical: block 1 of 2 at offset 80 (0x50) is 13x12: needs 26 data bytes, 10 remain"},
        Damage{"countLargerThanBlocks", [](Bytes& b) { b[64] = 3; }, 145,
               "horizontal: block 3 of 3 needs an 18-byte head at offset 145 (0x91), 0 bytes remain"},
        Damage{"countSmallerThanBlocks", [](Bytes& b) { b[64] = 1; }, 122,
               "horizontal: 23 bytes follow the last of the 1 blocks at offset 122 (0x7a)"},
        Damage{"byteAfterTheEnd", [](Bytes& b) { b.push_back(0); }, 145,
               "horizontal: 1 bytes follow the last of the 2 blocks at offset 145 (0x91)"},
        Damage{"randomAfterHeader",
               [](Bytes& b) {
                 const Bytes noise = RandomBytes(200, 11);
                 // Keeps the sound header, so the signature passes and the noise is read as
                 // blocks. The count byte at 64 is raised to match the "of 20" in the message.
                 b.resize(80);
                 b[64] = 20;
                 b.insert(b.end(), noise.begin(), noise.end());
               },
               80, "block 1 of 20 at offset 80"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Read as vertical, block 1 takes 18 + 26 bytes and not 18 + 24, so block 2 is sought at 80 + 44 =
// 124, two bytes past its real start at 122.
TEST_F(AniFileTest, info_forcedOrientationThatDoesNotFit_failsWithTheReason) {
  WriteBytes(Path(QStringLiteral("h.ani")), Build("K10"));
  const CliResult r = RunCli({QStringLiteral("info"), Path(QStringLiteral("h.ani")), QStringLiteral("--orientation"),
                              QStringLiteral("vertical")});
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("the blocks do not fit the file as vertical: block 2 of 2 at offset 124"), std::string::npos)
      << r.Err;
}

TEST_F(AniFileTest, info_otherOrientationThanTheModels_saysWhichFits) {
  // The lambda writes the file, changes its model code and returns its path, all while the
  // argument list is being built, so the file is ready before the command starts.
  const CliResult r = RunCli({QStringLiteral("info"), [&] {
                                WriteBytes(Path(QStringLiteral("h.ani")), Build("K10"));
                                Bytes b = ReadBytes(Path(QStringLiteral("h.ani")));
                                b[4] = 0x20;  // a vertical model's code on horizontal blocks
                                WriteBytes(Path(QStringLiteral("h.ani")), b);
                                return Path(QStringLiteral("h.ani"));
                              }()});
  // A model code that disagrees with the blocks is not damage: info goes by the orientation that
  // fits and only mentions the difference.
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_NE(r.Out.find("orientation  horizontal (not the model code's); only this orientation fits"), std::string::npos)
      << r.Out;
  EXPECT_NE(r.Out.find("model code   0x0020 (K90(1690))"), std::string::npos) << r.Out;
}

// A file whose blocks can be read but which holds a value that a description cannot express, so
// that extracting and building again would give different bytes.
struct Foreign {
  const char* Name;
  std::function<void(Bytes&)> Apply;
  const char* Message;  // what extract says it cannot carry
};
void PrintTo(const Foreign& f, std::ostream* os) { *os << f.Name; }

// Kept apart from the damaged files because the outcome differs: there nothing is written, here
// the output is written and the loss reported.
class ForeignFile : public AniFileTest, public ::testing::WithParamInterface<Foreign> {};

TEST_P(ForeignFile, extract_valueNoDescriptionHolds_namesItWritesTheRestAndFails) {
  // Vertical, so that the 13 x 12 picture's last page has four unused bits per column.
  Bytes file = Build("K90(1690)");
  // 80 + 44 + 26 = 150; the offsets of the table below count on this vertical layout.
  ASSERT_EQ(file.size(), 150u);
  GetParam().Apply(file);
  const QString path = Path(QStringLiteral("foreign.ani"));
  WriteBytes(path, file);

  const CliResult r = RunCli({QStringLiteral("extract"), path, QStringLiteral("-o"), Path(QStringLiteral("x"))});
  // Fails although the files are written, so that a script notices that the set will not reproduce
  // the original.
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("will not give back this file:\n"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find(GetParam().Message), std::string::npos) << r.Err;
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("x/description.json"))));
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("x/picture02.bmp"))));
  // info shows the same as a note, and still succeeds.
  const CliResult info = RunCli({QStringLiteral("info"), path});
  EXPECT_EQ(info.Code, 0);
  // The message is searched for from this position on, so it has to stand in a note and not
  // somewhere earlier in the listing. If there is no note, the search starts at npos and fails as
  // well.
  const std::size_t note = info.Out.find("\nnote: ");
  EXPECT_NE(note, std::string::npos) << info.Out;
  EXPECT_NE(info.Out.find(GetParam().Message, note), std::string::npos) << info.Out;
}

// Offsets below 80 are in the header: model code at 4, name from 6 to 37, company from 38, block
// count at 64, loop count at 65. From 80 on they are in block 1's head, where a coordinate is a
// sign byte followed by its size: start x at 80, start y at 82, end x at 84. The delay at 92 is
// low byte first, so 0x34, 0x12 is 0x1234 = 4660. In the last case 12 rows use four bits of the
// second page, and 0x80 sets one of the other four.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignFile,
    ::testing::Values(
        Foreign{"unknownModel", [](Bytes& b) { b[4] = 0x40; }, "model code 0x0040 belongs to no model"},
        Foreign{"nameGoesOnAfterZero", [](Bytes& b) { b[8] = 'b'; },
                "name field (offset 6) cannot come from a file name: it has nonzero bytes after its first zero byte "
                "(at offset 7)"},
        Foreign{"nameFillsField", [](Bytes& b) { std::fill(b.begin() + 6, b.begin() + 38, 'a'); },
                "it fills all 32 bytes"},
        Foreign{"nameWithSlash", [](Bytes& b) { b[6] = '/'; }, "it holds a '/'"},
        Foreign{"nameNotGbk", [](Bytes& b) { b[6] = 0xFF; }, "its bytes are not a name in code page 936 (GBK)"},
        Foreign{"company", [](Bytes& b) { b[38] = 'X'; }, "the company field (offset 38) is not \"ZEM LTD.\""},
        Foreign{"headerReserved", [](Bytes& b) { b[50] = 1; }, "reserved header bytes 47 to 63 are not all zero"},
        Foreign{"headerReservedEnd", [](Bytes& b) { b[79] = 1; }, "reserved header bytes 66 to 79 are not all zero"},
        Foreign{"loopCountZero", [](Bytes& b) { b[65] = 0; }, "loop count 0 is outside 1 to 255; written as 1"},
        Foreign{"oddSignByte", [](Bytes& b) { b[80] = 0x01; }, "block 1 (offset 80): start x has the sign byte 0x01"},
        Foreign{"minusZero", [](Bytes& b) { b[84] = 0xFF; },
                "block 1 (offset 80): end x is stored as minus zero (FF 00)"},
        Foreign{"coordBeyondRange", [](Bytes& b) { b[83] = 251; },
                "start y is 251, outside -250 to 250; written as 250"},
        Foreign{"stepBeyondRange", [](Bytes& b) { b[89] = 40; }, "step y is 40, outside 0 to 32; written as 32"},
        Foreign{"settingsReserved", [](Bytes& b) { b[95] = 7; },
                "reserved bytes 10 and 15 of its settings are 0x00 and 0x07"},
        Foreign{"clearFlagTwo", [](Bytes& b) { b[91] = 2; }, "moveClear is 2 (only 0 and 1 are written)"},
        Foreign{"delayBeyondRange", [](Bytes& b) { b[92] = 0x34, b[93] = 0x12; },
                "delay 4660 is neither 0 to 1000 nor infinite"},
        // Block 1's data starts at 98; its second page (rows 8 to 11) at 111.
        Foreign{"verticalPadding", [](Bytes& b) { b[111] |= 0x80; },
                "its last page has set bits below the picture's last row"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Expects no particular message, only that each command ends with 0 or 1 and explains a 1. The
// fixed seed makes a failing round repeatable.
TEST_F(AniFileTest, allReaders_randomlyDamagedFiles_neverCrashAndFailCleanly) {
  const Bytes good = Build("K10");
  std::mt19937 random(2024);
  const QString path = Path(QStringLiteral("m.ani"));
  for (int round = 0; round < 300; ++round) {
    // Each round starts again from the sound file, so damage does not pile up and the size below
    // is never zero.
    Bytes b = good;
    // Overwrites one to four bytes. A byte may get its old value back or land in picture data,
    // which is why success is an accepted result.
    for (int flips = 1 + static_cast<int>(random() % 4); flips > 0; --flips) {
      b[random() % b.size()] = static_cast<std::uint8_t>(random());
    }
    // Every third round also gets a new length from 0 to 184, as 145 + 40 = 185: shorter cuts the
    // file, longer fills up with 0xEE.
    if (round % 3 == 0) b.resize(random() % (b.size() + 40), 0xEE);
    // Random hits on the count byte are rare, so every fifth round sets it to 0 to 29. The size
    // check is needed because the line above may have cut the file before offset 64.
    if (round % 5 == 0 && b.size() > 64) b[64] = static_cast<std::uint8_t>(random() % 30);
    WriteBytes(path, b);
    // The small LCD and the frame limit keep render short even when the damage produces a large
    // loop count or many steps.
    for (const QStringList& args :
         {QStringList{QStringLiteral("info"), path, QStringLiteral("--json")},
          QStringList{QStringLiteral("extract"), path, QStringLiteral("-o"), Path(QStringLiteral("x"))},
          QStringList{QStringLiteral("render"), path, QStringLiteral("-o"), Path(QStringLiteral("x.gif")),
                      QStringLiteral("--lcd"), QStringLiteral("32x16"), QStringLiteral("--max-frames"),
                      QStringLiteral("300")}}) {
      const CliResult r = RunCli(args);
      // Code 2 would mean that the command line was refused and the file not tested at all.
      ASSERT_TRUE(r.Code == 0 || r.Code == 1)
          << "round " << round << " " << args.first().toStdString() << ": " << r.Err;
      if (r.Code == 1) {
        ASSERT_FALSE(r.Err.empty());
      }
    }
  }
}

}  // namespace
}  // namespace mirelo::cli::testing
