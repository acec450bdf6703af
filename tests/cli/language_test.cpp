// mirelo-ani's languages: which one the locale and --lang choose; every text of the command line's and
// the reasons' tables in both languages, each in one language; what the commands say, in either; and the
// files they write, the same bytes in both.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>

#include "anifile/ani_file.h"
#include "cli/cli_common.h"
#include "cli/cli_language.h"
#include "cli_test_support.h"

namespace mirelo::cli::testing {
namespace {

struct Message {
  QString Context;
  QString Source;
};

// Every text the Chinese translation holds, as its .ts in the checkout lists them (the test
// reason_translations_complete holds the .ts to the sources).
std::vector<Message> Messages() {
  QFile file(QStringLiteral(MIRELO_SOURCE_DIR "/translations/mirelo_zh_CN.ts"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  std::vector<Message> all;
  QString context;
  while (!xml.atEnd()) {
    if (!xml.readNextStartElement()) continue;
    if (xml.name() == u"name") context = xml.readElementText();
    if (xml.name() == u"source") all.push_back({context, xml.readElementText()});
  }
  return all;
}

const QRegularExpression kHan(QStringLiteral("[\\x{3000}-\\x{303F}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
// Three plain words in a row: a sentence, where names, options, numbers and file names stand alone.
const QRegularExpression kEnglishRun(QStringLiteral("(?<![-.\\w])[a-z]{2,}(?: [a-z]{2,}){2,}(?![-.\\w])"));
const QRegularExpression kLatinWord(QStringLiteral("[A-Za-z][A-Za-z0-9'-]*"));
// The libraries a Chinese reason names where the English one says "the system" or leaves it out.
const QStringList kLibraryNames{QStringLiteral("Qt"), QStringLiteral("FFmpeg")};

// What the command line shows as messages and help: its own texts and the reasons of the layers below.
bool IsCommandLineText(const Message& m) { return m.Context == u"Cli" || m.Context == u"Reason"; }

TEST(CliLanguage, localeAndOption_chooseTheLanguage) {
  for (const auto& [name, language] :
       {std::pair{"zh_CN.UTF-8", ReasonLanguage::Chinese}, std::pair{"zh_TW", ReasonLanguage::Chinese},
        std::pair{"zh", ReasonLanguage::Chinese}, std::pair{"en_US.UTF-8", ReasonLanguage::English},
        std::pair{"de_DE", ReasonLanguage::English}, std::pair{"C", ReasonLanguage::English},
        std::pair{"POSIX", ReasonLanguage::English}, std::pair{"C.UTF-8", ReasonLanguage::English}}) {
    EXPECT_EQ(LanguageOfLocaleName(QString::fromLatin1(name)), language) << name;
  }
  EXPECT_EQ(LanguageFromOption(QStringLiteral("zh")), ReasonLanguage::Chinese);
  EXPECT_EQ(LanguageFromOption(QStringLiteral("en")), ReasonLanguage::English);
  EXPECT_EQ(LanguageFromOption(QStringLiteral("EN")), std::nullopt);
  EXPECT_EQ(LanguageFromOption(QString()), std::nullopt);
}

// The real program, its locale set as the C library reads it: LC_ALL over LC_MESSAGES over LANG, and
// --lang over all of them.
TEST(CliLanguage, program_speaksTheLocalesLanguage_andLangOverridesIt) {
  struct Case {
    QMap<QString, QString> Locale;
    QStringList Lang;
    bool Chinese;
  };
  const auto env = [](std::initializer_list<std::pair<const char*, const char*>> vars) {
    QMap<QString, QString> m;
    for (const auto& [k, v] : vars) m.insert(QString::fromLatin1(k), QString::fromLatin1(v));
    return m;
  };
  const std::vector<Case> cases{
      {env({{"LC_ALL", "C"}}), {}, false},
      {env({{"LANG", "zh_CN.UTF-8"}}), {}, true},
      {env({{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}), {}, true},
      {env({{"LC_ALL", "C"}, {"LANG", "zh_CN.UTF-8"}}), {}, false},
      {env({{"LANG", "en_GB.UTF-8"}}), {}, false},
      {env({}), {}, false},
      {env({{"LC_ALL", "C"}}), {QStringLiteral("--lang"), QStringLiteral("zh")}, true},
      {env({{"LANG", "zh_CN.UTF-8"}}), {QStringLiteral("--lang=en")}, false},
  };
  for (const Case& c : cases) {
    const CliResult r = RunBinary(c.Lang + QStringList{QStringLiteral("build")}, c.Locale);
    EXPECT_EQ(r.Code, kExitUsage);
    EXPECT_EQ(kHan.match(QString::fromStdString(r.Err)).hasMatch(), c.Chinese)
        << c.Lang.join(u' ').toStdString() << ": " << r.Err;
  }
  // --lang anywhere before "--", after the command too; a wrong value is a wrong command line.
  EXPECT_TRUE(kHan.match(QString::fromStdString(
                             RunCli({QStringLiteral("build"), QStringLiteral("--lang"), QStringLiteral("zh")}).Err))
                  .hasMatch());
  const CliResult wrong = RunCli({QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("info")});
  EXPECT_EQ(wrong.Code, kExitUsage);
  EXPECT_NE(wrong.Err.find("--lang takes zh or en"), std::string::npos) << wrong.Err;
  EXPECT_EQ(RunCli({QStringLiteral("--lang")}).Code, kExitUsage);
}

// Every text of the tables: English without Chinese in it, and a Chinese translation that says it in
// Chinese, carries over no English sentence and no word its source does not have (the Latin words left
// are names, options, keywords and file names).
TEST(CliLanguage, everyText_isTranslated_andEachLanguageIsItsOwn) {
  QTranslator chinese;
  ASSERT_TRUE(chinese.load(QStringLiteral("mirelo_zh_CN"), QStringLiteral(":/i18n")));
  int checked = 0;
  for (const Message& m : Messages()) {
    if (!IsCommandLineText(m)) continue;
    ++checked;
    const std::string what = m.Context.toStdString() + ": " + m.Source.left(70).toStdString();
    EXPECT_FALSE(kHan.match(m.Source).hasMatch()) << what;
    const QString zh = chinese.translate(m.Context.toUtf8().constData(), m.Source.toUtf8().constData());
    if (!QString(m.Source).remove(QRegularExpression(QStringLiteral("%\\d+|\\W"))).isEmpty()) {
      EXPECT_FALSE(zh.isEmpty()) << "no Chinese: " << what;
      EXPECT_TRUE(kHan.match(zh).hasMatch()) << what << " -> " << zh.toStdString();
    }
    const QRegularExpressionMatch run = kEnglishRun.match(zh);
    EXPECT_FALSE(run.hasMatch()) << what << " -> English left: " << run.captured().toStdString();
    for (auto it = kLatinWord.globalMatch(zh); it.hasNext();) {
      const QString word = it.next().captured();
      EXPECT_TRUE(m.Source.contains(word) || kLibraryNames.contains(word))
          << what << " -> '" << word.toStdString() << "' is not its source's";
    }
  }
  EXPECT_GT(checked, 0);
}

// Each message a command gives, in each language: English without Chinese; Chinese with no English sentence
// left (the reasons of the layers below included), whatever the names and values in it.
class CliMessages : public CliTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CliMessages, everyMessage_speaksOneLanguage) {
  WriteBmp(QStringLiteral("a.bmp"), 8, 8);
  const QString description = WriteDescription(
      {{QStringLiteral("model"), QStringLiteral("K10")},
       {QStringLiteral("slots"),
        QJsonArray{QJsonObject{{QStringLiteral("slot"), 1}, {QStringLiteral("picture"), QStringLiteral("a.bmp")}}}}});
  const QString ani = Path(QStringLiteral("a.ani"));
  ASSERT_EQ(RunCli({QStringLiteral("build"), description, QStringLiteral("-o"), ani}).Code, 0);
  Bytes cut = ReadBytes(ani);
  cut.resize(cut.size() - 3);
  const QString damaged = Path(QStringLiteral("d.ani"));
  WriteBytes(damaged, cut);
  Bytes foreign = ReadBytes(ani);
  foreign[kCompanyOffset] = 0x77;  // a company field build does not write: extract notes what it cannot keep
  const QString odd = Path(QStringLiteral("o.ani"));
  WriteBytes(odd, foreign);
  const QString missing = Path(QStringLiteral("missing.json"));
  const QString notJson = Path(QStringLiteral("n.json"));
  WriteBytes(notJson, {'{', 'x'});
  // A PNG cut short (a fault the picture reader words itself), a file no image reader takes and a JSON
  // array never closed (both worded by Qt, in Chinese from Qt's own translation where the system has it).
  const QString cutPng = Path(QStringLiteral("cut.png"));
  {
    QImage grey(40, 30, QImage::Format_Grayscale8);
    grey.fill(128);
    ASSERT_TRUE(grey.save(cutPng));
    Bytes bytes = ReadBytes(cutPng);
    bytes.resize(bytes.size() / 2);
    WriteBytes(cutPng, bytes);
  }
  const QString noPicture = Path(QStringLiteral("p.png"));
  WriteBytes(noPicture, {'n', 'o', 'p', 'e'});
  const QString openArray = Path(QStringLiteral("a.json"));
  WriteBytes(openArray, {'{', '"', 's', 'l', 'o', 't', 's', '"', ':', '['});
  const bool qtSpeaksChinese =
      QTranslator().load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  const QString o = QStringLiteral("-o");
  std::vector<QStringList> lines{
      {},
      {QStringLiteral("--help")},
      {QStringLiteral("frobnicate")},
      {QStringLiteral("help"), QStringLiteral("frobnicate")},
      {QStringLiteral("build")},
      {QStringLiteral("build"), description, QStringLiteral("--bogus")},
      {QStringLiteral("build"), description, o},
      {QStringLiteral("build"), description, o, Path(QStringLiteral("x.txt"))},
      {QStringLiteral("build"), description, o, description},
      {QStringLiteral("build"), missing, o, Path(QStringLiteral("x.ani"))},
      {QStringLiteral("build"), notJson, o, Path(QStringLiteral("x.ani"))},
      {QStringLiteral("info"), damaged},
      {QStringLiteral("info"), odd},
      {QStringLiteral("info"), ani, QStringLiteral("--orientation"), QStringLiteral("up")},
      {QStringLiteral("extract"), odd, o, Path(QStringLiteral("x"))},
      {QStringLiteral("render"), ani, o, Path(QStringLiteral("x.txt"))},
      {QStringLiteral("render"), ani, o, Path(QStringLiteral("r.gif")), QStringLiteral("--scale"),
       QStringLiteral("99")},
      {QStringLiteral("render"), ani, o, Path(QStringLiteral("r.gif"))},
      {QStringLiteral("convert"), Path(QStringLiteral("a.bmp")), o, Path(QStringLiteral("c.bmp")),
       QStringLiteral("--dither"), QStringLiteral("x")},
      {QStringLiteral("convert"), Path(QStringLiteral("a.bmp")), o, Path(QStringLiteral("c.bmp")),
       QStringLiteral("--fit"), QStringLiteral("x"), QStringLiteral("--lcd"), QStringLiteral("y")},
      {QStringLiteral("convert"), missing, o, Path(QStringLiteral("c.bmp"))},
      {QStringLiteral("convert"), Path(QStringLiteral("v.mp4")), o, Path(QStringLiteral("v"))},
      {QStringLiteral("convert"), cutPng, o, Path(QStringLiteral("c.bmp"))},
  };
  if (qtSpeaksChinese) {
    lines.push_back({QStringLiteral("convert"), noPicture, o, Path(QStringLiteral("c.bmp"))});
    lines.push_back({QStringLiteral("build"), openArray, o, Path(QStringLiteral("x.ani"))});
  }
  const QString lang = QString::fromLatin1(GetParam());
  // The names of this test's files hold English words of their own (the scratch folder's): they go.
  const QString folder = QDir::toNativeSeparators(dir_.path());
  for (const QStringList& line : lines) {
    const CliResult r = RunCli(QStringList{QStringLiteral("--lang"), lang} + line);
    QString said = QString::fromStdString(r.Out + r.Err);
    said.remove(folder).remove(dir_.path());
    const std::string what = line.join(u' ').toStdString() + ":\n" + said.toStdString();
    if (lang == u"en") {
      EXPECT_FALSE(kHan.match(said).hasMatch()) << what;
      continue;
    }
    EXPECT_TRUE(kHan.match(said).hasMatch()) << what;
    for (const QString& text : said.split(u'\n')) {
      const QRegularExpressionMatch run = kEnglishRun.match(text);
      EXPECT_FALSE(run.hasMatch()) << what << "\nEnglish left: " << run.captured().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, CliMessages, ::testing::Values("en", "zh"));

// What a command writes is the same in either language: the description's and the pictures' bytes.
TEST_F(CliTest, writtenFiles_areTheSameBytesInEitherLanguage) {
  WriteBmp(QStringLiteral("a.bmp"), 13, 12);
  const QString description = WriteDescription(
      {{QStringLiteral("model"), QStringLiteral("K10")},
       {QStringLiteral("slots"),
        QJsonArray{QJsonObject{{QStringLiteral("slot"), 1}, {QStringLiteral("picture"), QStringLiteral("a.bmp")}}}}});
  std::map<QString, std::map<QString, Bytes>> written;
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    const QString out = Path(lang);
    QDir().mkpath(out);
    const QString ani = out + QStringLiteral("/boot.ani");
    ASSERT_EQ(
        RunCli({QStringLiteral("--lang"), lang, QStringLiteral("build"), description, QStringLiteral("-o"), ani}).Code,
        0);
    Bytes foreign = ReadBytes(ani);
    foreign[kCompanyOffset] = 0x77;
    WriteBytes(out + QStringLiteral("/odd.ani"), foreign);
    EXPECT_EQ(RunCli({QStringLiteral("--lang"), lang, QStringLiteral("extract"), out + QStringLiteral("/odd.ani"),
                      QStringLiteral("-o"), out + QStringLiteral("/x")})
                  .Code,
              1);
    EXPECT_EQ(RunCli({QStringLiteral("--lang"), lang, QStringLiteral("render"), ani, QStringLiteral("-o"),
                      out + QStringLiteral("/frames/")})
                  .Code,
              0);
    for (QDirIterator it(out, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
      const QString file = it.next();
      written[lang][QDir(out).relativeFilePath(file)] = ReadBytes(file);
    }
  }
  EXPECT_GT(written[QStringLiteral("en")].size(), 4u);
  EXPECT_EQ(written[QStringLiteral("en")], written[QStringLiteral("zh")]);
}

}  // namespace
}  // namespace mirelo::cli::testing
