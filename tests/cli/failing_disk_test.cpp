// Every command that writes, against a real full disk, injected late failures, outputs that are not
// regular files and names the system cannot take: each fails with the window's message and exit code 1,
// and leaves what was there exactly as it was, with no temporary file.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <QImage>
#include <QJsonArray>
#include <cerrno>
#include <filesystem>
#include <map>

#include "cli_test_support.h"
#include "support/failing_io.h"
#include "support/files.h"
#include "support/small_disk.h"

namespace mirelo::cli::testing {
namespace {

namespace fs = std::filesystem;
using mirelo::testing_support::FailingIo;

// Every entry under `dir` with its bytes, or its kind for what is not a regular file.
std::map<std::string, std::string> Tree(const QString& dir) {
  std::map<std::string, std::string> tree;
  const fs::path root = QFile::encodeName(dir).toStdString();
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(e.path(), root).string();
    if (e.is_symlink() || !e.is_regular_file()) {
      tree[name] = "<" + std::to_string(static_cast<int>(e.symlink_status().type())) + ">";
    } else {
      const Bytes b = ReadBytes(QFile::decodeName(QByteArray::fromStdString(e.path().string())));
      tree[name] = std::string(b.begin(), b.end());
    }
  }
  return tree;
}

bool NoHiddenEntry(const std::map<std::string, std::string>& tree) {
  for (const auto& [name, bytes] : tree) {
    if (fs::path(name).filename().string().starts_with('.')) return false;
  }
  return true;
}

// A command that writes, as the tests run it.
struct Writer {
  const char* name;
  const char* command;
  const char* input;      // in the scratch folder, made by the fixture
  const char* output;     // in the disk folder
  const char* firstFile;  // for a set of files: the first one it writes
  // For a set: the file whose rename comes first, an index written piece by piece; without one the first
  // rename is the folder's own, into place or in exchange for the existing one.
  const char* firstRenamed;
};

const Writer kWriters[] = {
    {"build", "build", "d.json", "out.ani", nullptr, nullptr},
    {"convert", "convert", "photo.png", "out.bmp", nullptr, nullptr},
    {"extract", "extract", "in.ani", "set", "picture01.bmp", nullptr},
    {"renderGif", "render", "d.json", "out.gif", nullptr, nullptr},
    {"renderFrames", "render", "d.json", "frames", "frame-00001.png", "frames.txt"},
};

class WritingCommand : public CliTest {
 protected:
  void SetUp() override {
    WriteBmp(QStringLiteral("a.bmp"), 20, 10);
    WriteBmp(QStringLiteral("b.bmp"), 9, 9);
    const auto slot = [](int n, const char* picture) {
      return QJsonObject{{QStringLiteral("slot"), n},
                         {QStringLiteral("picture"), QString::fromUtf8(picture)},
                         {QStringLiteral("end"), QJsonArray{30, 20}},
                         {QStringLiteral("step"), QJsonArray{3, 2}}};
    };
    const QString description =
        WriteDescription({{QStringLiteral("model"), QStringLiteral("K10")},
                          {QStringLiteral("times"), 1},
                          {QStringLiteral("slots"), QJsonArray{slot(1, "a.bmp"), slot(2, "b.bmp")}}});
    ASSERT_EQ(RunCli({QStringLiteral("build"), description, QStringLiteral("-o"), Path(QStringLiteral("in.ani"))}).Code,
              0);
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    ASSERT_TRUE(photo.save(Path(QStringLiteral("photo.png"))));
    QDir().mkpath(Disk());
  }

  QString Disk() const { return Path(QStringLiteral("disk")); }
  QString Out(const Writer& w) const { return Disk() + u'/' + QString::fromUtf8(w.output); }
  // What -o says: a folder of frames ends in '/' so that render takes it as one.
  CliResult Run(const Writer& w, const QString& out) {
    const bool frames = w.firstFile && QString::fromUtf8(w.command) == u"render";
    return RunCli({QString::fromUtf8(w.command), Path(QString::fromUtf8(w.input)), QStringLiteral("-o"),
                   frames ? out + u'/' : out});
  }
  // An old output: a file, or a folder with an old first file and a file of the user's.
  void MakeOld(const Writer& w) {
    if (!w.firstFile) {
      WriteBytes(Out(w), Bytes(300, 'o'));
      return;
    }
    QDir().mkpath(Out(w));
    WriteBytes(Out(w) + u'/' + QString::fromUtf8(w.firstFile), Bytes(300, 'o'));
    WriteBytes(Out(w) + QStringLiteral("/notes.txt"), Bytes(10, 'n'));
  }
};

// ---- Disks that fail --------------------------------------------------------------------------------------

enum class Fault {
  FullDisk,         // a real tmpfs filled to the last byte (root only)
  NoSpace,          // ENOSPC from every write
  SyncFails,        // EIO from every sync of a file
  RenameFails,      // EIO from every rename and link
  FolderSyncFails,  // EIO from the sync of the folder that holds the new output, after it is in place
};

struct DiskCase {
  const Writer* writer;
  Fault fault;
  bool existing;
};

std::string NameOf(const ::testing::TestParamInfo<DiskCase>& info) {
  static const char* const faults[] = {"fullDisk", "noSpace", "syncFails", "renameFails", "folderSyncFails"};
  return std::string(info.param.writer->name) + "_" + faults[static_cast<int>(info.param.fault)] +
         (info.param.existing ? "_overOld" : "_new");
}

std::vector<DiskCase> AllDiskCases() {
  std::vector<DiskCase> cases;
  for (const Writer& w : kWriters) {
    for (const Fault f :
         {Fault::FullDisk, Fault::NoSpace, Fault::SyncFails, Fault::RenameFails, Fault::FolderSyncFails}) {
      for (const bool existing : {true, false}) cases.push_back({&w, f, existing});
    }
  }
  return cases;
}

class FailingDisk : public WritingCommand, public ::testing::WithParamInterface<DiskCase> {};

TEST_P(FailingDisk, command_diskFails_reportsTheFailureAndLeavesTheOldOutput) {
  const Writer& w = *GetParam().writer;
  const Fault fault = GetParam().fault;
  const bool existing = GetParam().existing;
  if (fault == Fault::FullDisk && !mirelo::testing_support::IsRoot()) {
    GTEST_SKIP() << "mounting a tmpfs needs root; the injected cases cover the same failures";
  }
  if (fault != Fault::FullDisk && !FailingIo::Loaded()) {
    GTEST_SKIP() << "needs failing_io_shim preloaded (LD_PRELOAD), as ctest runs this program";
  }
  std::optional<mirelo::testing_support::TmpfsMount> mount;
  if (fault == Fault::FullDisk) {
    mount.emplace(QFile::encodeName(Disk()).toStdString(), "size=256k");
    if (!mount->Mounted()) {
      GTEST_SKIP() << "cannot mount a tmpfs here";
    }
  }
  if (existing) MakeOld(w);
  const std::string disk = QFile::encodeName(Disk()).toStdString();
  if (fault == Fault::FullDisk) mirelo::testing_support::FillUp(disk);
  const auto before = Tree(Disk());

  // The folder whose entry changes last: the one holding the file or the folder of a set, new or replaced.
  const std::string& synced = disk;
  switch (fault) {
    case Fault::FullDisk:
      break;
    case Fault::NoSpace:
      FailingIo::FailUnder(disk, mirelo::testing_support::kFailWrite, ENOSPC);
      break;
    case Fault::SyncFails:
      FailingIo::FailUnder(disk, mirelo::testing_support::kFailSync, EIO);
      break;
    case Fault::RenameFails:
      FailingIo::FailUnder(disk, mirelo::testing_support::kFailRename, EIO);
      break;
    case Fault::FolderSyncFails:
      FailingIo::FailExactly(synced, mirelo::testing_support::kFailSync, EIO);
      break;
  }
  const CliResult r = Run(w, Out(w));
  if (fault != Fault::FullDisk) {
    EXPECT_GT(FailingIo::Disarm(), 0) << "the failure was never reached";
  }

  const bool late = fault == Fault::FolderSyncFails;
  QString named = w.firstFile && !late ? Out(w) + u'/' + QString::fromUtf8(w.firstFile) : Out(w);
  if (fault == Fault::RenameFails && w.firstFile) {
    named = w.firstRenamed ? Out(w) + u'/' + QString::fromUtf8(w.firstRenamed) : Out(w);
  }
  const char* reason = fault == Fault::FullDisk || fault == Fault::NoSpace ? "No space left on device"
                       : late ? "the folder could not be synced: Input/output error"
                              : "Input/output error";
  EXPECT_EQ(r.Code, 1);
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(r.Err, "mirelo-ani " + std::string(w.command) + ": " + named.toStdString() +
                       ": writing the output file failed: " + reason + "\n");
  const auto after = Tree(Disk());
  if (late) {
    // Already in place when its folder's sync failed: kept, and reported, for a power loss could undo it.
    EXPECT_TRUE(NoHiddenEntry(after));
    EXPECT_NE(after, before);
  } else {
    EXPECT_EQ(after, before);
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, FailingDisk, ::testing::ValuesIn(AllDiskCases()), NameOf);

// ---- Outputs that are not regular files ------------------------------------------------------------------

enum class Node { Fifo, Socket, DevNullCopy, LinkToDevNull, FifoInsideTheFolder };

struct NodeCase {
  const Writer* writer;
  Node node;
};

std::string NodeName(const ::testing::TestParamInfo<NodeCase>& info) {
  static const char* const nodes[] = {"fifo", "socket", "devNullCopy", "linkToDevNull", "fifoInsideTheFolder"};
  return std::string(info.param.writer->name) + "_" + nodes[static_cast<int>(info.param.node)];
}

std::vector<NodeCase> AllNodeCases() {
  std::vector<NodeCase> cases;
  for (const Writer& w : kWriters) {
    for (const Node n : {Node::Fifo, Node::Socket, Node::DevNullCopy, Node::LinkToDevNull}) cases.push_back({&w, n});
    if (w.firstFile) cases.push_back({&w, Node::FifoInsideTheFolder});
  }
  return cases;
}

class NotARegularFile : public WritingCommand, public ::testing::WithParamInterface<NodeCase> {};

// Run as root, `-o` naming a copy of /dev/null would otherwise replace the device with a regular file.
TEST_P(NotARegularFile, command_outputIsANode_refusesAndLeavesTheNode) {
  const Writer& w = *GetParam().writer;
  const Node node = GetParam().node;
  if (node == Node::DevNullCopy && !mirelo::testing_support::IsRoot()) {
    GTEST_SKIP() << "mknod needs root";
  }
  QString target = Out(w);
  if (node == Node::FifoInsideTheFolder) {
    QDir().mkpath(Out(w));
    target = Out(w) + u'/' + QString::fromUtf8(w.firstFile);
  }
  const QByteArray native = QFile::encodeName(target);
  int socketFd = -1;
  switch (node) {
    case Node::Fifo:
    case Node::FifoInsideTheFolder:
      ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
      break;
    case Node::Socket: {
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      ASSERT_LT(static_cast<std::size_t>(native.size()), sizeof addr.sun_path);
      std::strcpy(addr.sun_path, native.constData());
      socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
      break;
    }
    case Node::DevNullCopy:
      ASSERT_EQ(::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
      break;
    case Node::LinkToDevNull:
      ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), target));
      break;
  }
  struct stat before {};
  ASSERT_EQ(::lstat(native.constData(), &before), 0);
  const auto tree = Tree(Disk());

  const std::optional<CliResult> r =
      mirelo::testing_support::WithoutBlocking(native.toStdString(), [&] { return Run(w, Out(w)); });
  if (socketFd >= 0) ::close(socketFd);
  ASSERT_TRUE(r) << "blocked on the FIFO";

  const char* kind = node == Node::Socket                                      ? "a socket"
                     : node == Node::Fifo || node == Node::FifoInsideTheFolder ? "a FIFO"
                                                                               : "a character device";
  const std::string expected =
      w.firstFile && node != Node::FifoInsideTheFolder
          ? "the output file cannot be created: " + std::string(kind) + ", not a folder"
          : "the output is not a regular file, and only a regular file is ever replaced: " + std::string(kind);
  EXPECT_EQ(r->Code, 1);
  EXPECT_EQ(r->Err, "mirelo-ani " + std::string(w.command) + ": " + target.toStdString() + ": " + expected + "\n");
  struct stat after {};
  ASSERT_EQ(::lstat(native.constData(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  EXPECT_EQ(Tree(Disk()), tree);
}

INSTANTIATE_TEST_SUITE_P(Commands, NotARegularFile, ::testing::ValuesIn(AllNodeCases()), NodeName);

// ---- Names the system cannot take ---------------------------------------------------------------------

class NameTooLong : public WritingCommand, public ::testing::WithParamInterface<const Writer*> {};

// 300 bytes, more than a folder takes for one name: the reason is named, not just "cannot be written".
TEST_P(NameTooLong, command_outputNameTooLong_saysSo) {
  const Writer& w = *GetParam();
  const QString out = Disk() + u'/' + QString(300, u'n') + QString::fromUtf8(w.output).mid(3);
  const CliResult r = Run(w, out);
  EXPECT_EQ(r.Code, 1);
  EXPECT_EQ(r.Err, "mirelo-ani " + std::string(w.command) + ": " + out.toStdString() +
                       ": the output file cannot be created: File name too long\n");
  EXPECT_TRUE(Tree(Disk()).empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, NameTooLong,
                         ::testing::Values(&kWriters[0], &kWriters[1], &kWriters[2], &kWriters[3], &kWriters[4]),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace mirelo::cli::testing
