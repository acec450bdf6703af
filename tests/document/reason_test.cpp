// The reasons the document layer gives come in the language a program installed, both ways, and every
// message table's translations keep the placeholders of their sources.
#include "document/reason.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <functional>

#include "document/ani_text.h"
#include "document/description.h"

namespace mirelo {
namespace {

// Checks the error texts of the description and animation loaders in two languages, then the
// translation tables themselves. A ReasonCase carries a function that prepares a broken or absent
// input in a temporary folder, passes it to DescriptionError or AniError and returns the text the
// loader gave. The language test runs that function under Chinese and again under English, because
// the installed language is shared state that decides the text when the failure happens. The table
// test needs no loader: it reads a .ts file as XML and compares placeholders.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  QFile file(dir.filePath(name));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  // The file closes as the helper returns, which flushes the bytes before a loader opens the path.
  return file.fileName();
}

struct ReasonCase {
  const char* Name;
  // A function rather than a finished text, since it must run after a language is installed and
  // once more after the switch.
  std::function<QString(const QTemporaryDir&)> Reason;  // the error the layer gives
  QString English;
  QString Chinese;
};

QString DescriptionError(const QString& path) {
  QString error;
  EXPECT_FALSE(LoadDescription(path, error));
  return error;
}

QString AniError(const QString& path) {
  QString error;
  EXPECT_FALSE(OpenAniFile(path, std::nullopt, error));
  return error;
}

class ReasonLanguageTest : public ::testing::TestWithParam<ReasonCase> {
 protected:
  // Runs even when an ASSERT leaves the test early, so Chinese doesn't stay installed for the next
  // test.
  void TearDown() override { InstallReasonTranslation(ReasonLanguage::English); }
};

TEST_P(ReasonLanguageTest, reason_speaksTheInstalledLanguage_andBackAgain) {
  QTemporaryDir dir;
  ASSERT_TRUE(InstallReasonTranslation(ReasonLanguage::Chinese));
  const QString chinese = GetParam().Reason(dir);
  EXPECT_TRUE(chinese.contains(GetParam().Chinese)) << chinese.toStdString();
  ASSERT_TRUE(InstallReasonTranslation(ReasonLanguage::English));  // replaces the Chinese, not stacked on it
  const QString english = GetParam().Reason(dir);
  EXPECT_TRUE(english.contains(GetParam().English)) << english.toStdString();
  static const QRegularExpression han(QStringLiteral("\\p{Han}"));
  EXPECT_FALSE(han.match(english).hasMatch()) << english.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, ReasonLanguageTest,
    ::testing::Values(
        ReasonCase{"missingFile",
                   [](const QTemporaryDir& dir) { return DescriptionError(dir.filePath(QStringLiteral("none.json"))); },
                   QStringLiteral("no such file"), QStringLiteral("文件不存在")},
        ReasonCase{"notJson",
                   [](const QTemporaryDir& dir) {
                     // The text is 12 characters long, so the parser runs out of input at column
                     // 13.
                     return DescriptionError(Write(dir, QStringLiteral("bad.json"), R"({"model": 0,)"));
                   },
                   QStringLiteral("not valid JSON at line 1, column 13"),
                   QStringLiteral("第 1 行第 13 列不是有效的 JSON")},
        ReasonCase{"unknownKey",
                   [](const QTemporaryDir& dir) {
                     // The expected fragments stop after the first known key, so the keys behind
                     // it may change without touching this case.
                     return DescriptionError(Write(dir, QStringLiteral("key.json"), R"({"frames": 3})"));
                   },
                   QStringLiteral("frames: unknown key (known keys: model,"),
                   QStringLiteral("frames: 未知的键（已知的键：model,")},
        ReasonCase{"cutAnimation",
                   [](const QTemporaryDir& dir) {
                     // The explicit 4 keeps the NUL in the magic; 4 + 46 gives 50 bytes, short of
                     // the 80-byte header.
                     return AniError(Write(dir, QStringLiteral("cut.ani"), QByteArray("ANI\0", 4) + QByteArray(46, 0)));
                   },
                   QStringLiteral("breaks at offset 50: truncated header: 50 bytes, the header alone takes 80"),
                   QStringLiteral("在偏移 50 处出错：文件头不完整：只有 50 字节，文件头就要 80 字节")},
        ReasonCase{"notAnimation",
                   [](const QTemporaryDir& dir) {
                     // 100 bytes is more than a header takes, so the refusal comes from the
                     // content and not from the length.
                     return AniError(Write(dir, QStringLiteral("text.ani"), QByteArray(100, 'x')));
                   },
                   QStringLiteral("not an animation file"), QStringLiteral("不是动画文件")}),
    [](const ::testing::TestParamInfo<ReasonCase>& info) { return std::string(info.param.Name); });

// A translation that drops or renumbers a %n puts the values in the wrong place, or none.
QSet<QString> Placeholders(const QString& text) {
  static const QRegularExpression marker(QStringLiteral("%\\d+"));
  // A set, so a translation may reorder or repeat its markers; %1 and %12 stay distinct because
  // the digits match greedily.
  QSet<QString> found;
  for (QRegularExpressionMatchIterator it = marker.globalMatch(text); it.hasNext();) found.insert(it.next().captured());
  return found;
}

class MessageTableTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MessageTableTest, everyTranslation_keepsItsSourcesPlaceholders) {
  QFile file(QStringLiteral(MIRELO_SOURCE_DIR "/translations/") + QString::fromLatin1(GetParam()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  QXmlStreamReader xml(&file);
  QString source;
  int messages = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"source") {
      source = xml.readElementText();
    } else if (xml.name() == u"translation") {
      const QString translation = xml.readElementText();
      ++messages;
      EXPECT_FALSE(translation.isEmpty()) << source.toStdString();
      EXPECT_EQ(Placeholders(translation), Placeholders(source))
          << source.toStdString() << " -> " << translation.toStdString();
    }
  }
  // atEnd() is also true after a parse error, so a broken table would otherwise pass on the
  // messages read before it.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_GT(messages, 0);
}

INSTANTIATE_TEST_SUITE_P(Tables, MessageTableTest, ::testing::Values("mirelo_en.ts", "mirelo_zh_CN.ts"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Skips the 7 characters of mirelo_ and looks at index 9: '.' in
                           // mirelo_en.ts gives en, '_' in mirelo_zh_CN.ts gives zh_CN.
                           return std::string(info.param).substr(7, info.param[7 + 2] == '_' ? 5 : 2);
                         });

}  // namespace
}  // namespace mirelo
