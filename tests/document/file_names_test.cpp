// The names Windows refuses, and the saves that refuse them there while Linux takes them as given.
#include "document/file_names.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>

#include "document/atomic_folder.h"
#include "document/file_io.h"

namespace mirelo {
namespace {

struct NameCase {
  const char* Name;
  QString File;
  QString Reason;  // a part of the reason given; empty when Windows takes the name
};

class WindowsNames : public testing::TestWithParam<NameCase> {};

TEST_P(WindowsNames, refusedWithItsReason_orTaken) {
  const NameCase& c = GetParam();
  const std::optional<QString> reason = WindowsRefusedName(c.File);
  if (c.Reason.isEmpty()) {
    EXPECT_FALSE(reason.has_value()) << reason->toStdString();
  } else {
    ASSERT_TRUE(reason.has_value());
    EXPECT_TRUE(reason->contains(c.Reason)) << reason->toStdString();
  }
}

const NameCase kNameCases[] = {
    {"device", QStringLiteral("CON"), QStringLiteral("CON is the name of a device")},
    {"deviceWithExtension", QStringLiteral("nul.ani"), QStringLiteral("NUL is the name of a device")},
    {"deviceWithTwoExtensions", QStringLiteral("Aux.tar.gz"), QStringLiteral("AUX")},
    {"deviceSpaceBeforeDot", QStringLiteral("PRN .txt"), QStringLiteral("PRN")},
    {"numberedDevice", QStringLiteral("com7.png"), QStringLiteral("COM7")},
    {"printerPort", QStringLiteral("LPT9"), QStringLiteral("LPT9")},
    {"portZeroIsAName", QStringLiteral("COM0.ani"), QString()},
    {"deviceInsideAName", QStringLiteral("CONSOLE.ani"), QString()},
    {"deviceAfterTheDot", QStringLiteral("boot.con"), QString()},
    {"trailingDot", QStringLiteral("boot."), QStringLiteral("ends in a dot or a space")},
    {"trailingSpace", QStringLiteral("boot.ani "), QStringLiteral("ends in a dot or a space")},
    {"lessThan", QStringLiteral("a<b.ani"), QStringLiteral("the character <")},
    {"colon", QStringLiteral("boot:1.ani"), QStringLiteral("the character :")},
    {"quote", QStringLiteral("\"boot\".ani"), QStringLiteral("the character \"")},
    {"bar", QStringLiteral("a|b"), QStringLiteral("the character |")},
    {"question", QStringLiteral("what?.ani"), QStringLiteral("the character ?")},
    {"star", QStringLiteral("*.ani"), QStringLiteral("the character *")},
    {"tab", QStringLiteral("a\tb.ani"), QStringLiteral("control characters")},
    {"escape", QStringLiteral("a\x1b.ani"), QStringLiteral("control characters")},
    {"ordinary", QStringLiteral("boot.ani"), QString()},
    {"chinese", QStringLiteral("开机动画.ani"), QString()},
    {"leadingDotAndSpaces", QStringLiteral(".hidden name.ani"), QString()},
};

INSTANTIATE_TEST_SUITE_P(Cases, WindowsNames, testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.Name); });

#ifdef _WIN32
constexpr bool kRefused = true;
#else
constexpr bool kRefused = false;  // Linux takes these names: the save makes the file as named
#endif

// Both kinds of save: the one file and the set of files in a folder, a name refused before anything is
// written (on Windows NUL.ani would write into the device and say it saved).
TEST(WindowsNamesSave, refusedOnWindowsBeforeWriting_savedAsNamedOnLinux) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::array<std::uint8_t, 3> bytes{1, 2, 3};

  AtomicFile file(dir.filePath(QStringLiteral("NUL.ani")));
  const bool saved = file.Open() && file.Write(bytes) && file.Commit();
  EXPECT_EQ(saved, !kRefused);
  if (kRefused) {
    EXPECT_TRUE(file.Result().Reason.contains(QStringLiteral("device")));
  }

  AtomicFolder folder(dir.filePath(QStringLiteral("frames")));
  const bool folderSaved = folder.Open() && folder.Add(QStringLiteral("frame?.png"), bytes) && folder.Commit();
  EXPECT_EQ(folderSaved, !kRefused);
  EXPECT_EQ(QFile::exists(dir.filePath(QStringLiteral("frames/frame?.png"))), !kRefused);

  AtomicFolder named(dir.filePath(QStringLiteral("frames.")));
  EXPECT_EQ(named.Open(), !kRefused);
}

}  // namespace
}  // namespace mirelo
