// The one atomic save against real file-system nodes, a real full disk and injected late failures, and the
// check that an input is a regular file, made without blocking.

#include "document/file_io.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <functional>

#include "support/failing_io.h"
#include "support/files.h"
#include "support/small_disk.h"

namespace mirelo {
namespace {

namespace fs = std::filesystem;
using testing_support::Bytes;
using testing_support::FailingIo;
using testing_support::ReadAll;
using testing_support::TempDir;

QString Q(const fs::path& p) { return QFile::decodeName(QByteArray::fromStdString(p.string())); }

// Everything in the folder, hidden names and what lies in subfolders included.
std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(dir)) names.push_back(fs::relative(e.path(), dir).string());
  std::sort(names.begin(), names.end());
  return names;
}

// A bound socket, closed when it goes (the node stays).
class Socket {
 public:
  explicit Socket(const fs::path& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  }
  ~Socket() { ::close(fd_); }

 private:
  int fd_ = -1;
};

// ---- Outputs that are refused before anything is written ---------------------------------------------

struct Refusal {
  const char* name;
  fs::path (*make)(const TempDir& dir);  // the output path, and whatever it names made
  SaveOutcome outcome;
  const char* reason;
  bool needsRoot = false;
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class AtomicFileRefusal : public ::testing::TestWithParam<Refusal> {};

// The node, or whatever stood in the way, is exactly as it was, and nothing else is left in the folder.
TEST_P(AtomicFileRefusal, writeFileAtomically_refusedOutput_namesTheReasonAndTouchesNothing) {
  const Refusal& c = GetParam();
  if (c.needsRoot && !testing_support::IsRoot()) {
    GTEST_SKIP() << "making a device node needs root";
  }
  const TempDir dir;
  const fs::path out = c.make(dir);
  const std::vector<std::string> before = Listing(dir.path());
  struct stat old {};
  const bool existed = ::lstat(out.c_str(), &old) == 0;

  const SaveResult saved = WriteFileAtomically(Q(out), testing_support::Text("new bytes"));
  EXPECT_EQ(saved.Outcome, c.outcome);
  EXPECT_EQ(saved.Reason.toStdString(), c.reason);
  EXPECT_EQ(Listing(dir.path()), before);
  if (existed) {
    struct stat now {};
    ASSERT_EQ(::lstat(out.c_str(), &now), 0);
    EXPECT_EQ(now.st_mode, old.st_mode);
    EXPECT_EQ(now.st_ino, old.st_ino);
    EXPECT_EQ(now.st_rdev, old.st_rdev);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileRefusal,
                         ::testing::Values(
                             // 300 bytes: the unnamed temporary file could be made, the name never could.
                             Refusal{"nameTooLong", [](const TempDir& d) { return d / std::string(300, 'a'); },
                                     SaveOutcome::CannotCreate, "File name too long"},
                             Refusal{"fileWhereAFolderShouldBe",
                                     [](const TempDir& d) {
                                       return d.Write("plain", testing_support::Text("x")) / "out.ani";
                                     },
                                     SaveOutcome::CannotCreate, "Not a directory"},
                             Refusal{"missingFolder", [](const TempDir& d) { return d / "gone" / "out.ani"; },
                                     SaveOutcome::CannotCreate, "No such file or directory"},
                             Refusal{"fifo",
                                     [](const TempDir& d) {
                                       ::mkfifo((d / "out.ani").c_str(), 0600);
                                       return d / "out.ani";
                                     },
                                     SaveOutcome::NotRegularFile, "a FIFO"},
                             Refusal{"folder",
                                     [](const TempDir& d) {
                                       fs::create_directory(d / "out.ani");
                                       return d / "out.ani";
                                     },
                                     SaveOutcome::NotRegularFile, "a folder"},
                             Refusal{"socket",
                                     [](const TempDir& d) {
                                       Socket s(d / "out.ani");
                                       return d / "out.ani";
                                     },
                                     SaveOutcome::NotRegularFile, "a socket"},
                             Refusal{"linkToDevNull",
                                     [](const TempDir& d) {
                                       fs::create_symlink("/dev/null", d / "out.ani");
                                       return d / "out.ani";
                                     },
                                     SaveOutcome::NotRegularFile, "a character device"},
                             Refusal{"copyOfDevFull",
                                     [](const TempDir& d) {
                                       ::mknod((d / "out.ani").c_str(), S_IFCHR | 0666, makedev(1, 7));
                                       return d / "out.ani";
                                     },
                                     SaveOutcome::NotRegularFile, "a character device", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Disks that fail late -------------------------------------------------------------------------------

enum class Fault { FullTmpfs, Injected };

struct LateFailure {
  const char* name;
  Fault fault;
  int op;               // for an injected failure
  int error;            // its errno
  bool onFolderItself;  // the folder's own sync, not its files
  std::size_t size;     // of the new file: small ones stay in Qt's buffer until the final flush
  const char* reason;
};
void PrintTo(const LateFailure& c, std::ostream* os) { *os << c.name; }

class AtomicFileLateFailure : public ::testing::TestWithParam<LateFailure> {};

// The failure is reported with the system's reason, never Qt's "Unknown error". Up to the rename the old
// file is kept exactly and no temporary file is left; a failed sync of the folder comes after the rename,
// so the new file is in place, and the save still fails: it may not survive a power loss.
TEST_P(AtomicFileLateFailure, writeFileAtomically_lateFailure_isReportedWithTheSystemsReason) {
  const LateFailure& c = GetParam();
  if (c.fault == Fault::Injected && !FailingIo::Loaded()) {
    GTEST_SKIP() << "needs failing_io_shim preloaded";
  }
  if (c.fault == Fault::FullTmpfs && !testing_support::IsRoot()) {
    GTEST_SKIP() << "mounting a tmpfs needs root";
  }
  const TempDir dir;
  const fs::path disk = dir / "disk";
  fs::create_directory(disk);
  std::optional<testing_support::TmpfsMount> mount;
  if (c.fault == Fault::FullTmpfs) {
    mount.emplace(disk.string(), "size=64k");
    if (!mount->Mounted()) {
      GTEST_SKIP() << "cannot mount a tmpfs here";
    }
  }
  const Bytes old = testing_support::Text("the old file");
  const fs::path out = disk / "out.bin";
  testing_support::WriteAll(out, old);
  if (c.fault == Fault::FullTmpfs) testing_support::FillUp(disk.string());
  const std::vector<std::string> before = Listing(disk);

  if (c.fault == Fault::Injected) {
    if (c.onFolderItself) {
      FailingIo::FailExactly(disk.string(), c.op, c.error);
    } else {
      FailingIo::FailUnder(disk.string(), c.op, c.error);
    }
  }
  const SaveResult saved = WriteFileAtomically(Q(out), Bytes(c.size, 0x5A));
  if (c.fault == Fault::Injected) {
    EXPECT_GT(FailingIo::Disarm(), 0) << "the failure was never reached";
  }

  EXPECT_EQ(saved.Outcome, SaveOutcome::WriteFailed);
  EXPECT_EQ(saved.Reason.toStdString(), c.reason);
  EXPECT_EQ(Listing(disk), before);
  EXPECT_EQ(ReadAll(out), c.onFolderItself ? Bytes(c.size, 0x5A) : old);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileLateFailure,
    ::testing::Values(
        LateFailure{"fullDiskSmallFile", Fault::FullTmpfs, 0, 0, false, 100, "No space left on device"},
        LateFailure{"fullDiskLargeFile", Fault::FullTmpfs, 0, 0, false, 200000, "No space left on device"},
        LateFailure{"noSpaceSmallFile", Fault::Injected, testing_support::kFailWrite, ENOSPC, false, 100,
                    "No space left on device"},
        LateFailure{"noSpaceLargeFile", Fault::Injected, testing_support::kFailWrite, ENOSPC, false, 200000,
                    "No space left on device"},
        LateFailure{"syncFails", Fault::Injected, testing_support::kFailSync, EIO, false, 100, "Input/output error"},
        LateFailure{"renameFails", Fault::Injected, testing_support::kFailRename, EIO, false, 100,
                    "Input/output error"},
        LateFailure{"folderSyncFails", Fault::Injected, testing_support::kFailSync, EIO, true, 100,
                    "the folder could not be synced: Input/output error"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Inputs ---------------------------------------------------------------------------------------------

struct InputKind {
  const char* name;
  fs::path (*make)(const TempDir& dir);
  const char* error;  // empty: opened
};
void PrintTo(const InputKind& c, std::ostream* os) { *os << c.name; }

class RegularInput : public ::testing::TestWithParam<InputKind> {};

// A FIFO with no writer would block a plain open for ever; it is refused at once, as are a folder and a
// device behind a link, and a regular file is opened for reading from its start.
TEST_P(RegularInput, openRegularFile_pathKind_opensOnlyARegularFileWithoutBlocking) {
  const InputKind& c = GetParam();
  const TempDir dir;
  const fs::path path = c.make(dir);
  QFile file;
  QString error;
  const std::optional<bool> opened =
      testing_support::WithoutBlocking(path, [&] { return OpenRegularFile(Q(path), file, error); });
  ASSERT_TRUE(opened) << "blocked";
  EXPECT_EQ(error.toStdString(), c.error);
  EXPECT_EQ(*opened, std::string(c.error).empty());
  if (*opened) {
    EXPECT_EQ(file.readAll(), QByteArray("picture"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegularInput,
    ::testing::Values(InputKind{"regularFile",
                                [](const TempDir& d) { return d.Write("in.png", testing_support::Text("picture")); },
                                ""},
                      InputKind{"fifoWithoutWriter",
                                [](const TempDir& d) {
                                  ::mkfifo((d / "in.png").c_str(), 0600);
                                  return d / "in.png";
                                },
                                "a FIFO, not a regular file"},
                      InputKind{"folder",
                                [](const TempDir& d) {
                                  fs::create_directory(d / "in.png");
                                  return d / "in.png";
                                },
                                "a folder, not a regular file"},
                      InputKind{"linkToDevZero",
                                [](const TempDir& d) {
                                  fs::create_symlink("/dev/zero", d / "in.png");
                                  return d / "in.png";
                                },
                                "a character device, not a regular file"},
                      InputKind{"missing", [](const TempDir& d) { return d / "in.png"; }, "no such file"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mirelo
