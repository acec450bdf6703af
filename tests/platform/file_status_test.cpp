// What a name is, and a file opened for reading only when it is a regular one: every other kind is told
// apart without a read and without waiting, on each system with the kinds it has. A descriptor opened
// for reading is synced too (Windows flushes only through a handle that may write).

#include "platform/file_status.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/file_sync.h"
#include "platform/paths.h"
#include "support/files.h"

namespace mirelo {
namespace {

using namespace testing_support;

struct KindCase {
  const char* name;
  std::function<fs::path(const fs::path& dir)> make;  // the name to look at
  bool exists;
  FileKind kind;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class FileStatusKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(FileStatusKinds, statusAndOpen_eachKind_onlyARegularFileOpens) {
  const TempDir dir;
  const fs::path path = GetParam().make(dir.path());
  const FileStatus status = StatusOf(path);
  const OpenedFile opened = OpenRegularForReading(path);
  if (!GetParam().exists) {
    EXPECT_EQ(status.error, std::errc::no_such_file_or_directory) << status.error.message();
    EXPECT_EQ(opened.status.error, std::errc::no_such_file_or_directory);
    EXPECT_LT(opened.fd, 0);
    return;
  }
  ASSERT_FALSE(status.error) << status.error.message();
  EXPECT_EQ(status.kind, GetParam().kind);
  EXPECT_EQ(opened.status.kind, GetParam().kind);
  if (GetParam().kind != FileKind::Regular) {
    EXPECT_LT(opened.fd, 0);
    return;
  }
  ASSERT_GE(opened.fd, 0);
  EXPECT_EQ(status.size, 6u);
  std::vector<std::uint8_t> bytes(16);
  std::size_t got = 0;
  EXPECT_FALSE(ReadFromDescriptor(opened.fd, bytes, got));
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(got)), "mirelo");
  EXPECT_FALSE(SyncFile(opened.fd)) << "a descriptor opened for reading is synced too";
  CloseDescriptor(opened.fd);
}

fs::path Regular(const fs::path& dir) {
  const fs::path path = dir / PathFromUtf8("文件 a.bin");
  WriteAll(path, Text("mirelo"));
  return path;
}

const KindCase kKinds[] = {
    {"regularWithChineseName", Regular, true, FileKind::Regular},
    {"folder", [](const fs::path& d) { return d; }, true, FileKind::Folder},
    {"missing", [](const fs::path& d) { return d / "nothing"; }, false, FileKind::Other},
    {"missingFolderOnTheWay", [](const fs::path& d) { return d / "no" / "thing"; }, false, FileKind::Other},
#ifdef _WIN32
    // NUL is a device in every folder.
    {"nulDevice", [](const fs::path&) { return fs::path(L"NUL"); }, true, FileKind::CharacterDevice},
#else
    {"devNull", [](const fs::path&) { return fs::path("/dev/null"); }, true, FileKind::CharacterDevice},
    {"fifo",
     [](const fs::path& d) {
       MakeFifo(d / "pipe");
       return d / "pipe";
     },
     true, FileKind::Fifo},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, FileStatusKinds, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mirelo
