// Control characters of a value (a file name, a JSON string, an animation's name field), and the invisible ones that
// reorder text, never reach the terminal raw, on either stream, whatever the command.

#include <QJsonArray>
#include <algorithm>

#include "cli/cli_common.h"
#include "cli_test_support.h"

namespace mirelo::cli::testing {
namespace {

struct EscapeCase {
  const char* name;
  const char16_t* text;
  const char* shown;
};
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class Escapes : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escapes, escaped_text_showsEachControlCharacterAsAnEscape) {
  EXPECT_EQ(Escaped(QString::fromUtf16(GetParam().text)).toStdString(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Escapes,
    ::testing::Values(EscapeCase{"plain", u"logo 1.bmp", "logo 1.bmp"},
                      EscapeCase{"chinese", u"开机动画.ani", "开机动画.ani"},
                      EscapeCase{"escapeSequence", u"a\x1b[31mb", "a\\x1b[31mb"},
                      EscapeCase{"newline", u"a\nb", "a\\nb"}, EscapeCase{"tabAndReturn", u"\t\r", "\\t\\r"},
                      EscapeCase{"bellAndVerticalTab", u"\a\v", "\\x07\\x0b"}, EscapeCase{"delete", u"\x7f", "\\x7f"},
                      // C1: an 8-bit CSI, which some terminals obey
                      EscapeCase{"c1", u"\u009b2J\u0085", "\\u009b2J\\u0085"},
                      EscapeCase{"justAboveC1", u"\u00a0é", "\u00a0é"},
                      // reorders what follows: "gpj.exe" reads as "exe.jpg"
                      EscapeCase{"rightToLeftOverride", u"a\u202egpj.exe", "a\\u202egpj.exe"},
                      EscapeCase{"isolateAndMark", u"\u2067x\u2069\u200f", "\\u2067x\\u2069\\u200f"},
                      EscapeCase{"zeroWidthAndBom", u"a\u200bb\ufeff", "a\\u200bb\\ufeff"}),
    [](const auto& info) { return std::string(info.param.name); });

// No control character but the line ends: in UTF-8, C1 is C2 80 .. C2 9F.
bool OnlyLineBreaks(const std::string& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) <= 0x9F) return false;
  }
  return true;
}

std::size_t Lines(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')); }

const QString kHostile = QStringLiteral("evil\x1b]0;owned\x07\n\u009b2J");
const std::string kHostileShown = "evil\\x1b]0;owned\\x07\\n\\u009b2J";

TEST_F(CliTest, failure_fileNameWithControls_isOneLineWithTheNameEscaped) {
  const QString missing = Path(kHostile + QStringLiteral(".ani"));
  const CliResult r = RunCli({QStringLiteral("info"), missing});
  EXPECT_EQ(r.Code, 1);
  EXPECT_TRUE(OnlyLineBreaks(r.Err)) << r.Err;
  EXPECT_EQ(Lines(r.Err), 1u);
  EXPECT_NE(r.Err.find(kHostileShown + ".ani"), std::string::npos) << r.Err;
}

TEST_F(CliTest, usageError_optionWithControls_isShownEscaped) {
  const CliResult r = RunCli({QStringLiteral("info"), QStringLiteral("a.ani"), QStringLiteral("--") + kHostile});
  EXPECT_EQ(r.Code, 2);
  EXPECT_TRUE(OnlyLineBreaks(r.Err)) << r.Err;
  EXPECT_NE(r.Err.find("unknown option --" + kHostileShown), std::string::npos) << r.Err;
}

TEST_F(CliTest, failure_jsonStringWithControls_isShownEscaped) {
  const QString description =
      WriteDescription({{QStringLiteral("model"), 0},
                        {QStringLiteral("slots"),
                         QJsonArray{QJsonObject{{QStringLiteral("slot"), 1},
                                                {QStringLiteral("picture"), kHostile + QStringLiteral(".bmp")}}}}});
  const CliResult r =
      RunCli({QStringLiteral("build"), description, QStringLiteral("-o"), Path(QStringLiteral("x.ani"))});
  EXPECT_EQ(r.Code, 1);
  EXPECT_TRUE(OnlyLineBreaks(r.Err)) << r.Err;
  EXPECT_EQ(Lines(r.Err), 1u);
  EXPECT_NE(r.Err.find(kHostileShown + ".bmp"), std::string::npos) << r.Err;
}

// The output's name gives the name field, control characters and all; info shows it, and the name of the
// file, escaped, in its text and in its JSON.
TEST_F(CliTest, info_nameFieldWithControls_isShownEscapedInTextAndJson) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows refuses control characters in file names";
#endif
  WriteBmp(QStringLiteral("a.bmp"), 8, 8);
  const QString description = WriteDescription(
      {{QStringLiteral("model"), 1},
       {QStringLiteral("slots"),
        QJsonArray{QJsonObject{{QStringLiteral("slot"), 1}, {QStringLiteral("picture"), QStringLiteral("a.bmp")}}}}});
  const QString ani = Path(QStringLiteral("a\x1b[2Jb\u0085.ani"));
  ASSERT_EQ(RunCli({QStringLiteral("build"), description, QStringLiteral("-o"), ani}).Code, 0);

  const CliResult text = RunCli({QStringLiteral("info"), ani});
  EXPECT_EQ(text.Code, 0) << text.Err;
  EXPECT_TRUE(OnlyLineBreaks(text.Out)) << text.Out;
  EXPECT_NE(text.Out.find("name         \"a\\x1b[2Jb"), std::string::npos) << text.Out;
  EXPECT_NE(text.Out.find("a\\x1b[2Jb\\u0085.ani: "), std::string::npos) << text.Out;

  const CliResult json = RunCli({QStringLiteral("info"), ani, QStringLiteral("--json")});
  EXPECT_EQ(json.Code, 0) << json.Err;
  EXPECT_TRUE(OnlyLineBreaks(json.Out)) << json.Out;
  EXPECT_NE(json.Out.find("a\\u001b[2Jb\\u0085.ani"), std::string::npos) << json.Out;
  // Still JSON, with the same strings.
  const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(json.Out)).object();
  EXPECT_EQ(root.value(QStringLiteral("file")).toString(), ani);
}

}  // namespace
}  // namespace mirelo::cli::testing
