// UTF-8 names and the system's paths: Chinese and characters outside the Basic Multilingual Plane come
// back unchanged and name the same file as the standard library's own UTF-8 paths.

#include "platform/paths.h"

#include <gtest/gtest.h>

#include <string>

#include "support/files.h"

namespace mirelo {
namespace {

using namespace testing_support;

struct RoundTripCase {
  const char* name;
  std::string utf8;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class PathRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(PathRoundTripTest, pathFromUtf8_thenBack_givesTheSameText) {
  EXPECT_EQ(PathToUtf8(PathFromUtf8(GetParam().utf8)), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, PathRoundTripTest,
                         testing::Values(RoundTripCase{"empty", ""}, RoundTripCase{"ascii", "boot/noname.ani"},
                                         RoundTripCase{"chinese", "开机动画/第 1 张 图片.bmp"},
                                         RoundTripCase{"hangulAndEmoji", "한국 😀.bmp"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected forms are written out here, not converted.
TEST(PathFromUtf8Test, pathFromUtf8_chinese_givesTheSystemsOwnForm) {
#ifdef _WIN32
  EXPECT_EQ(PathFromUtf8("开机😀").native(), std::wstring(L"\u5F00\u673A\xD83D\xDE00"));
#else
  EXPECT_EQ(PathFromUtf8("开机😀").native(), "\xE5\xBC\x80\xE6\x9C\xBA\xF0\x9F\x98\x80");
#endif
}

// POSIX names are bytes and keep them; Windows names are UTF-16 and cannot hold them.
TEST(PathFromUtf8Test, pathFromUtf8_bytesThatAreNotUtf8_keptOnPosixReplacedOnWindows) {
  const std::string notUtf8 = "a\xFF\xE5\xBC.bmp";
#ifdef _WIN32
  EXPECT_EQ(PathToUtf8(PathFromUtf8(notUtf8)), "a\uFFFD\uFFFD.bmp");
#else
  EXPECT_EQ(PathToUtf8(PathFromUtf8(notUtf8)), notUtf8);
#endif
}

TEST(PathFromUtf8Test, pathFromUtf8_fileWrittenThere_isFoundByItsUtf8Name) {
  const TempDir dir;
  WriteAll(dir / PathFromUtf8("第 1 张 😀.bmp"), Text("x"));
  EXPECT_TRUE(fs::exists(dir / fs::path(u8"第 1 张 😀.bmp")));
  ASSERT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  EXPECT_EQ(PathToUtf8(fs::directory_iterator(dir.path())->path().filename()), "第 1 张 😀.bmp");
}

}  // namespace
}  // namespace mirelo
