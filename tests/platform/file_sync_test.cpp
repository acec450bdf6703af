// The sync calls of the atomic save: a written file and a folder are synced; what is not one fails with
// the system's reason instead of passing for synced.

#include "platform/file_sync.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <optional>
#include <string>

#include "platform/paths.h"
#include "support/files.h"

namespace mirelo {
namespace {

using namespace testing_support;

// A C runtime descriptor of a new file, as the atomic save holds one.
class WrittenFile {
 public:
  // Reports nothing itself: a failed open leaves fd_ at -1 and written_ false, which the test
  // asserts on before it syncs.
  explicit WrittenFile(const fs::path& path) {
#ifdef _WIN32
    fd_ = ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    // A short write counts as a failure too, since only the full 6 bytes set written_.
    if (fd_ >= 0) written_ = ::_write(fd_, "mirelo", 6) == 6;
#else
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd_ >= 0) written_ = ::write(fd_, "mirelo", 6) == 6;
#endif
  }
  // Closes only what was opened; 0 is a valid descriptor, hence the test for >= 0.
  ~WrittenFile() {
#ifdef _WIN32
    if (fd_ >= 0) ::_close(fd_);
#else
    if (fd_ >= 0) ::close(fd_);
#endif
  }
  // A copy would close the same descriptor a second time, perhaps after the number had been given
  // to another file.
  WrittenFile(const WrittenFile&) = delete;
  WrittenFile& operator=(const WrittenFile&) = delete;

  int fd() const { return fd_; }
  bool written() const { return written_; }

 private:
  int fd_ = -1;
  bool written_ = false;
};

TEST(SyncFileTest, syncFile_writtenFile_succeeds) {
  const TempDir dir;
  // Declared after `dir`, so the descriptor is closed before the folder object is destroyed.
  const WrittenFile file(dir / "saved.ani");
  ASSERT_TRUE(file.written());
  EXPECT_FALSE(SyncFile(file.fd()));
  // Read back by name while the descriptor is still open: syncing neither changed nor cut the
  // contents.
  EXPECT_EQ(ReadAll(dir / "saved.ani"), Text("mirelo"));
}

TEST(SyncFileTest, syncFile_noDescriptor_failsAsBadDescriptor) {
  // Comparing with std::errc goes through the portable error condition, so the system's own error
  // number need not be the same on each platform.
  EXPECT_EQ(SyncFile(-1), std::errc::bad_file_descriptor);
}

struct FolderCase {
  const char* name;
  // Takes the TempDir and not just its path, because the regular file case creates its file
  // through Write.
  fs::path (*make)(const TempDir& dir);
  std::optional<std::errc> error;  // none: synced
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class SyncFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(SyncFolderTest, syncFolder_path_syncsFoldersOnly) {
  const TempDir dir;
  // make runs first and may create the entry; the folder to sync is whatever path it returns.
  const std::error_code error = SyncFolder(GetParam().make(dir));
  if (GetParam().error) {
    // The message is printed because a mismatch alone would not show which reason the system gave.
    EXPECT_EQ(error, *GetParam().error) << error.message();
  } else {
    EXPECT_FALSE(error) << error.message();
  }
}

// The two failing cases differ in their reason: a name that is absent, and one that exists but is
// a regular file.
INSTANTIATE_TEST_SUITE_P(
    Paths, SyncFolderTest,
    testing::Values(FolderCase{"folder_synced", [](const TempDir& d) { return d.path(); }, std::nullopt},
                    FolderCase{"chineseFolder_synced",
                               [](const TempDir& d) {
                                 fs::create_directory(d / PathFromUtf8("开机 动画"));
                                 return d / PathFromUtf8("开机 动画");
                               },
                               std::nullopt},
                    FolderCase{"missingFolder_noSuchFile", [](const TempDir& d) { return d / "absent"; },
                               std::errc::no_such_file_or_directory},
                    FolderCase{"regularFile_notAFolder",
                               [](const TempDir& d) { return d.Write("file.ani", Text("x")); },
                               std::errc::not_a_directory}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mirelo
