/*
 * Checks what becomes of a file name on its way into the header: text is converted from UTF-8 to
 * GBK, then cut to fit the zero-filled 32 byte name field, and such bytes can be turned back into
 * UTF-8. The cutting works on bytes and knows nothing of characters, so it takes text that is
 * already GBK. Three tables of cases cover the steps one by one, and a last test chains them for a
 * name cut in the middle of a character.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "anifile/ani_file.h"

namespace mirelo {
namespace {

using testing::ElementsAreArray;

// Unused bytes stay zero, so a comparison also proves that the tail is clear. The text must fit in
// 32 bytes, as the loop has no bound of its own.
std::array<std::uint8_t, 32> Field(std::string_view bytes) {
  std::array<std::uint8_t, 32> f{};
  for (std::size_t i = 0; i < bytes.size(); ++i) f[i] = static_cast<std::uint8_t>(bytes[i]);
  return f;
}

struct NameCase {
  const char* name;
  std::string fileName;  // bytes as they go into the header
  std::string field;     // the name bytes expected in the 32-byte field
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class AniNameTest : public testing::TestWithParam<NameCase> {};

// At most the first 35 bytes count, and the last four of those are dropped: 40 bytes give 31, 10
// give 6, and 4 or fewer give nothing. The field thus keeps at least one zero at its end.
TEST_P(AniNameTest, makeAniName_fileName_keepsFirstMin35Less4Bytes) {
  EXPECT_THAT(MakeAniName(GetParam().fileName), ElementsAreArray(Field(GetParam().field)));
}

const std::string k28 = "abcdefghijklmnopqrstuvwxyz01";
// Must stay below k28: globals of one source file are initialised in the order they are written.
const std::string k31 = k28 + "234";

// The four bytes go whatever they are: "bootscreen" has no extension and still loses "reen".
INSTANTIATE_TEST_SUITE_P(
    Lengths, AniNameTest,
    testing::Values(NameCase{"empty", "", ""}, NameCase{"oneByte", "a", ""}, NameCase{"extensionOnly", ".ani", ""},
                    NameCase{"fiveBytes", "a.ani", "a"}, NameCase{"usual", "noname.ani", "noname"},
                    NameCase{"otherExtension", "boot.bin", "boot"}, NameCase{"noExtension", "bootscreen", "bootsc"},
                    NameCase{"thirtyTwoBytes", k28 + ".ani", k28}, NameCase{"thirtyFiveBytes", k31 + ".ani", k31},
                    NameCase{"fortyBytes", k31 + "56789.ani", k31},
                    // GBK of 开机动画.ani
                    NameCase{"chinese", "\xBF\xAA\xBB\xFA\xB6\xAF\xBB\xAD.ani", "\xBF\xAA\xBB\xFA\xB6\xAF\xBB\xAD"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both directions use this type, each with its own table, because a question mark or a replacement
// character can't be turned back into what it stood for.
struct ConvertCase {
  const char* name;
  std::string utf8;
  std::string gbk;
};
void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.name; }

class Utf8ToGbkTest : public testing::TestWithParam<ConvertCase> {};

TEST_P(Utf8ToGbkTest, utf8ToGbk_text_givesCodePage936Bytes) { EXPECT_EQ(Utf8ToGbk(GetParam().utf8), GetParam().gbk); }

// An unrepresentable character gives one question mark however many UTF-8 bytes it has. The
// malformed literal is split after \xFF because the hex escape would take the following b as
// another digit.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8ToGbkTest,
                         testing::Values(ConvertCase{"ascii", "noname.ani", "noname.ani"},
                                         ConvertCase{"chinese", "开机动画.ani", "\xBF\xAA\xBB\xFA\xB6\xAF\xBB\xAD.ani"},
                                         ConvertCase{"euroOfCodePage936", "€", "\x80"},
                                         ConvertCase{"hangulNotInGbk", "a한b", "a?b"},
                                         ConvertCase{"emojiNotInGbk", "😀😀.ani", "??.ani"},
                                         ConvertCase{"unrepresentableBetweenChinese", "开😀机", "\xBF\xAA?\xBB\xFA"},
                                         ConvertCase{"malformedByte",
                                                     "a\xFF"
                                                     "b",
                                                     "a?b"},
                                         ConvertCase{"cutCharacterAtEnd", "a\xE5\xBC", "a?"},
                                         // Windows would write a look-alike (\xA8\xA4, a small a with grave).
                                         ConvertCase{"noLookAlikeForCapitalWithGrave", "\u00C0", "?"},
                                         // Windows gives the Private Use Area user-defined codes (\xAA\xA1).
                                         ConvertCase{"privateUseNotInGbk", "a\uE000b", "a?b"},
                                         // glibc writes nothing for a tag character.
                                         ConvertCase{"tagCharacterNotInGbk", "a\U000E0041b", "a?b"}),
                         [](const auto& info) { return std::string(info.param.name); });

class GbkToUtf8Test : public testing::TestWithParam<ConvertCase> {};

TEST_P(GbkToUtf8Test, gbkToUtf8_bytes_giveUtf8OrReplacementCharacters) {
  EXPECT_EQ(GbkToUtf8(GetParam().gbk), GetParam().utf8);
}

// \x81 before a space gives one replacement character and keeps the space, while the two bytes of
// \xAA\xA1 give one each.
INSTANTIATE_TEST_SUITE_P(Bytes, GbkToUtf8Test,
                         testing::Values(ConvertCase{"chinese", "开机动画.ani", "\xBF\xAA\xBB\xFA\xB6\xAF\xBB\xAD.ani"},
                                         ConvertCase{"euroOfCodePage936", "€", "\x80"},
                                         ConvertCase{"undecodableByte", "a\uFFFDb",
                                                     "a\xFF"
                                                     "b"},
                                         ConvertCase{"leadBeforeAscii", "\uFFFD ", "\x81 "},
                                         // A name cut inside its last character.
                                         ConvertCase{"cutCharacterAtEnd", "开\uFFFD", "\xBF\xAA\xBB"},
                                         // Windows reads the user-defined codes as the Private Use Area.
                                         ConvertCase{"userDefinedCode", "\uFFFD\uFFFD", "\xAA\xA1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// 17 Chinese characters and ".ani" are 38 GBK bytes; the field keeps 31, ending in half a character.
TEST(AniNameTest, makeAniName_longChineseName_cutsInsideTwoByteCharacter) {
  // 35 bytes less four leave 31: fifteen whole characters and the first byte of the sixteenth,
  // which reads back as one replacement character.
  const std::string gbk = Utf8ToGbk("一二三四五六七八九十百千万亿兆京垓.ani");
  ASSERT_EQ(gbk.size(), 38u);
  const std::array<std::uint8_t, 32> field = MakeAniName(gbk);
  EXPECT_THAT(field, ElementsAreArray(Field(gbk.substr(0, 31))));
  EXPECT_EQ(GbkToUtf8(gbk.substr(0, 31)), "一二三四五六七八九十百千万亿兆\uFFFD");
}

}  // namespace
}  // namespace mirelo
