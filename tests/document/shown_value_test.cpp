// A value of a file as a message shows it: whole and escaped while it is short, cut in the middle with its
// length once it is too long to read, never splitting a character.

#include "document/shown_value.h"

#include <gtest/gtest.h>

namespace mirelo {
namespace {

struct ShownCase {
  const char* name;
  QString value;
  QString shown;
};
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class Shown : public ::testing::TestWithParam<ShownCase> {};

TEST_P(Shown, shownValue_value_isEscapedAndCutWhenTooLong) {
  EXPECT_EQ(ShownValue(GetParam().value).toStdString(), GetParam().shown.toStdString());
}

const QString kLongest(kMaxShownValueLength, u'a');
constexpr qsizetype kTail = kMaxShownValueLength / 3;
constexpr qsizetype kHead = kMaxShownValueLength - kTail;
// A character outside the BMP: two UTF-16 units that must stay together.
const QString kClef = QString::fromUcs4(U"\U0001D11E");

INSTANTIATE_TEST_SUITE_P(
    Cases, Shown,
    ::testing::Values(ShownCase{"short", QStringLiteral("logo.bmp"), QStringLiteral("logo.bmp")},
                      ShownCase{"controls", QStringLiteral("a\u202eb\x1b"), QStringLiteral("a\\u202eb\\x1b")},
                      ShownCase{"longestWhole", kLongest, kLongest},
                      ShownCase{"oneTooLong", QString(kHead, u'h') + u'x' + QString(kTail, u't'),
                                QString(kHead, u'h') + QStringLiteral("…") + QString(kTail, u't') +
                                    QStringLiteral(" (%1 characters)").arg(kMaxShownValueLength + 1)},
                      ShownCase{"huge", QString(900000, u'm'),
                                QString(kHead, u'm') + QStringLiteral("…") + QString(kTail, u'm') +
                                    QStringLiteral(" (900000 characters)")},
                      // The head ends before the pair, the tail begins with it.
                      ShownCase{
                          "pairAtTheCuts",
                          QString(kHead - 1, u'h') + kClef + QString(200, u'm') + kClef + QString(kTail - 1, u't'),
                          QString(kHead - 1, u'h') + QStringLiteral("…") + kClef + QString(kTail - 1, u't') +
                              QStringLiteral(" (%1 characters)").arg(kHead + 200 + kTail + 2)},
                      ShownCase{"controlsInTheKeptEnds", u'\n' + QString(500, u'm') + u'\x07',
                                QStringLiteral("\\n") + QString(kHead - 1, u'm') + QStringLiteral("…") +
                                    QString(kTail - 1, u'm') + QStringLiteral("\\x07 (502 characters)")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShownValueTest, shownValue_lengthNote_isTheCallersWords) {
  EXPECT_TRUE(
      ShownValue(QString(200, u'z'), QStringLiteral("共 %1 个字符")).endsWith(QStringLiteral(" (共 200 个字符)")));
}

}  // namespace
}  // namespace mirelo
