// The command line itself: help, version, wrong usage, and the program as it is started.

#include <QJsonArray>

#include "cli_test_support.h"
#include "project/device_models.h"
#include "project/limits.h"
#include "support/qt_files.h"

namespace mirelo::cli::testing {
namespace {

// Runs mirelo-ani as a user would and checks the exit code, stdout and stderr together. Help and
// version end with 0 and text on stdout, wrong usage ends with 2 and a message on stderr, and a
// readable file of the wrong kind ends with 1. Wrong usage is a table of WrongUsage rows that one
// parameterised test feeds through RunCli in-process, while the last three tests start the real
// program through RunBinary. One further test compares README phrases with the program's
// constants, so that neither can change alone.
TEST(CommandLine, help_everyCommand_printsItsUsageOnStdout) {
  for (const char* command : {"build", "info", "extract", "render", "convert"}) {
    for (const char* flag : {"--help", "-h"}) {
      const CliResult r = RunCli({QString::fromUtf8(command), QString::fromUtf8(flag)});
      EXPECT_EQ(r.Code, 0) << command;
      // rfind with position 0 can match only at the very start, so this is a "starts with" test.
      // The space after the command keeps a longer word from passing for it.
      EXPECT_EQ(r.Out.rfind(std::string("Usage: mirelo-ani ") + command + " ", 0), 0u) << r.Out;
      EXPECT_EQ(r.Err, "");
    }
    // Both ways of asking must give the same text. Only stdout is compared, so the exit code of
    // the `help` form is not covered here.
    EXPECT_EQ(RunCli({QStringLiteral("help"), QString::fromUtf8(command)}).Out,
              RunCli({QString::fromUtf8(command), QStringLiteral("--help")}).Out);
  }
  const CliResult overview = RunCli({QStringLiteral("--help")});
  EXPECT_EQ(overview.Code, 0);
  // The spaces count: realigning the command list in the help text fails this line.
  EXPECT_NE(overview.Out.find("  render   Play an animation"), std::string::npos) << overview.Out;
}

// The README's account of a description states the limits the program holds; a changed limit shows here.
TEST(CommandLine, readme_descriptionLimits_areThePrograms) {
  // simplified() turns each run of white space, line breaks included, into one space, so a phrase
  // is found even where the README wraps it.
  const QString readme =
      QString::fromUtf8(mirelo::testing_support::ReadFile(QStringLiteral(MIRELO_SOURCE_DIR "/README.md"))).simplified();
  // Stops on an empty text, which would otherwise report each phrase below as missing.
  ASSERT_FALSE(readme.isEmpty());
  // The numbers come from the constants and the words from the README, so an edit to either side
  // alone fails. Rows count from 0, which makes the last one kModelCount - 1. In the last phrase a
  // single arg() fills both places of %1.
  const QStringList expected{
      QStringLiteral("its row 0 to %1;").arg(kModelCount - 1),
      QStringLiteral("`times` is %1 to %2 (%3 loops for ever)").arg(kMinTimes).arg(kMaxTimes).arg(kEndlessTimes),
      QStringLiteral("`slot` 1 to %1;").arg(kSlotCount),
      QStringLiteral("`start` and `end` %1 to %2, `step` %3 to %4, `delay` %5 to %6 (10 ms units)")
          .arg(kMinCoord)
          .arg(kMaxCoord)
          .arg(kMinStep)
          .arg(kMaxStep)
          .arg(kMinDelay)
          .arg(kMaxDelay),
      QStringLiteral("is out of range %1 to %2").arg(kMinStep).arg(kMaxStep),
      QStringLiteral("at most %1 × %1").arg(kMaxPictureSide),
  };
  // EXPECT rather than ASSERT, so one run lists every phrase that no longer matches.
  for (const QString& e : expected) EXPECT_TRUE(readme.contains(e)) << e.toStdString();
}

// One refused command line. Name becomes the end of the test's name, so it must be unique in the
// table and hold only letters, digits and underscores. Args are the words after the program's
// name, and Message is a piece of the expected stderr.
struct WrongUsage {
  const char* Name;
  std::vector<const char*> Args;
  const char* Message;
};
// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of a dump
// of the struct's bytes.
void PrintTo(const WrongUsage& c, std::ostream* os) { *os << c.Name; }

class CommandLineRefuses : public ::testing::TestWithParam<WrongUsage> {};

// The test creates none of the files that the table names. Exit code 2 therefore depends on the
// arguments being judged before an input is opened, and a new row needs no scratch folder.
TEST_P(CommandLineRefuses, run_wrongUsage_exitsWith2AndSaysWhy) {
  QStringList args;
  for (const char* a : GetParam().Args) args.push_back(QString::fromUtf8(a));
  const CliResult r = RunCli(args);
  EXPECT_EQ(r.Code, 2);
  EXPECT_EQ(r.Out, "");
  EXPECT_NE(r.Err.find(GetParam().Message), std::string::npos) << r.Err;
}

// Messages are matched as fragments, so a row may leave out the program's prefix. Limits are tried
// one step outside: 201x96 breaks only the width and 200x121 only the height, while 159*96 has
// both numbers in range and fails on its separator alone. Empty values are tried both as a word of
// their own and after an equals sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefuses,
    ::testing::Values(
        WrongUsage{"nothing", {}, "Usage: mirelo-ani [--lang zh|en] COMMAND"},
        WrongUsage{"unknownCommand", {"bulid"}, "mirelo-ani: no command 'bulid'"},
        WrongUsage{"noOutput", {"build", "d.json"}, "mirelo-ani build: -o OUT.ani is needed"},
        WrongUsage{"noInput", {"info"}, "mirelo-ani info: missing argument; usage: mirelo-ani info FILE.ani"},
        WrongUsage{"twoInputs", {"info", "a.ani", "b.ani"}, "mirelo-ani info: unexpected argument b.ani"},
        WrongUsage{"unknownOption", {"info", "a.ani", "--xml"}, "mirelo-ani info: unknown option --xml"},
        WrongUsage{"optionTwice", {"build", "d.json", "-o", "a", "-o", "b"}, "-o is given twice"},
        WrongUsage{"valueMissing", {"build", "d.json", "-o"}, "mirelo-ani build: -o needs a value"},
        WrongUsage{"flagWithValue", {"info", "a.ani", "--json=yes"}, "--json takes no value"},
        WrongUsage{
            "badOrientation", {"info", "a.ani", "--orientation", "up"}, "--orientation takes horizontal or vertical"},
        WrongUsage{"badLcd",
                   {"render", "a.ani", "-o", "x.gif", "--lcd", "159*96"},
                   "--lcd takes WxH, W 1 to 200 and H 1 to 120"},
        // No larger than the window's LCD size bars go.
        WrongUsage{"lcdWiderThanTheWindows",
                   {"render", "a.ani", "-o", "x.gif", "--lcd", "201x96"},
                   "--lcd takes WxH, W 1 to 200 and H 1 to 120"},
        WrongUsage{"lcdTallerThanTheWindows",
                   {"render", "a.ani", "-o", "x.gif", "--lcd", "200x121"},
                   "--lcd takes WxH, W 1 to 200 and H 1 to 120"},
        WrongUsage{"buildEmptyOutput", {"build", "d.json", "-o", ""}, "build: -o needs a value that is not empty"},
        WrongUsage{"extractEmptyOutput", {"extract", "a.ani", "-o", ""}, "extract: -o needs a value that is not empty"},
        WrongUsage{"renderEmptyOutput", {"render", "a.ani", "-o", ""}, "render: -o needs a value that is not empty"},
        WrongUsage{"convertEmptyOutput", {"convert", "a.png", "-o", ""}, "convert: -o needs a value that is not empty"},
        WrongUsage{
            "emptyInlineValue", {"render", "a.ani", "-o", "x.gif", "--lcd="}, "--lcd needs a value that is not empty"},
        WrongUsage{"renderToABmp",
                   {"render", "a.ani", "-o", "x.bmp"},
                   "render: -o x.bmp: render writes OUT.gif, OUT.webp, OUT.apng, or PNG frames into DIR/ (or into the "
                   "folder NAME for "
                   "NAME.png)"},
        WrongUsage{
            "renderToNoExtension", {"render", "a.ani", "-o", "preview"}, "render: -o preview: render writes OUT.gif"},
        WrongUsage{"convertToAPng",
                   {"convert", "a.png", "-o", "n.png"},
                   "convert: -o n.png: convert writes a 1-bit BMP only; give a name ending in .bmp"},
        WrongUsage{"zeroScale", {"render", "a.ani", "-o", "x.gif", "--scale", "0"}, "--scale takes 1 to 32"},
        WrongUsage{
            "loopsTooMany", {"render", "a.ani", "-o", "x.gif", "--loops=256"}, "--loops takes a number of passes"},
        WrongUsage{"thresholdAndDither",
                   {"convert", "a.png", "-o", "a.bmp", "--threshold", "9", "--dither", "ordered"},
                   "--threshold and --dither exclude each other"},
        WrongUsage{"unknownDither",
                   {"convert", "a.png", "-o", "a.bmp", "--dither", "random"},
                   "--dither takes threshold, floyd-steinberg"},
        WrongUsage{
            "fitTooLarge", {"convert", "a.png", "-o", "a.bmp", "--fit", "256x10"}, "--fit takes WxH, each 1 to 255"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Program, version_printsTheProjectVersion) {
  const CliResult r = RunBinary({QStringLiteral("--version")});
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Out, std::string("mirelo-ani ") + MIRELO_VERSION + "\n");
}

// The same refusal as the row "nothing" above, but through a started process, so the code must
// also reach the system as the exit status.
TEST(Program, run_withoutArguments_exitsWith2) {
  const CliResult r = RunBinary({});
  EXPECT_EQ(r.Code, 2);
  EXPECT_NE(r.Err.find("Usage: mirelo-ani [--lang zh|en] COMMAND"), std::string::npos) << r.Err;
}

// RunBinary uses the C locale by default, so this also shows that a Chinese file name gets through
// the arguments, the file system and stdout when the locale says nothing of UTF-8.
TEST_F(CliTest, program_buildAndInfo_workAsStarted) {
  WriteBmp(QStringLiteral("a.bmp"), 10, 10);
  const QString description = WriteDescription(
      {{QStringLiteral("model"), QStringLiteral("KT55(1260)")},
       {QStringLiteral("slots"),
        QJsonArray{QJsonObject{{QStringLiteral("slot"), 7}, {QStringLiteral("picture"), QStringLiteral("a.bmp")}}}}});
  const QString ani = Path(QStringLiteral("启动.ani"));
  const CliResult built = RunBinary({QStringLiteral("build"), description, QStringLiteral("-o"), ani});
  ASSERT_EQ(built.Code, 0) << built.Err;
  // 118 bytes in all. The picture is 10 x 10, and 10 one-bit pixels fit in 2 bytes, hence 2 * 10;
  // a BMP row would be padded to 4.
  EXPECT_EQ(ReadBytes(ani).size(), 80u + 18 + 2 * 10);
  const CliResult info = RunBinary({QStringLiteral("info"), ani});
  EXPECT_EQ(info.Code, 0) << info.Err;
  // The description gives no name, so these characters can come only from the output file's name.
  // Two characters count as 4 bytes here, where UTF-8 would need 6.
  EXPECT_NE(info.Out.find("name         \"启动\" (4 bytes)"), std::string::npos) << info.Out;
  // The description exists and can be read, so what fails is its content: exit code 1, not the 2
  // of wrong usage.
  const CliResult broken = RunBinary({QStringLiteral("info"), description});
  EXPECT_EQ(broken.Code, 1);
  EXPECT_NE(broken.Err.find("not an animation file"), std::string::npos) << broken.Err;
}

}  // namespace
}  // namespace mirelo::cli::testing
