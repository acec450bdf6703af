// A set of files written into one folder whole or not at all: a new folder, an existing one with files of
// its own, and failures at every stage, real and injected.

#include "document/atomic_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <cerrno>
#include <map>

#include "support/failing_io.h"
#include "support/files.h"

namespace mirelo {
namespace {

namespace fs = std::filesystem;
using testing_support::Bytes;
using testing_support::FailingIo;
using testing_support::MakeFifo;
using testing_support::TempDir;
using testing_support::Text;

QString Q(const fs::path& p) { return QFile::decodeName(QByteArray::fromStdString(p.string())); }

// Every entry under `dir` with its bytes, "<folder>" or "<fifo>": two equal trees hold the same.
std::map<std::string, std::string> Tree(const fs::path& dir) {
  std::map<std::string, std::string> tree;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(e.path(), dir).generic_string();  // "/" on both systems
    if (e.is_directory()) {
      tree[name] = "<folder>";
    } else if (e.is_fifo()) {
      tree[name] = "<fifo>";
    } else {
      const Bytes b = testing_support::ReadAll(e.path());
      tree[name] = std::string(b.begin(), b.end());
    }
  }
  return tree;
}

const Bytes kFirst = Text("first, new");
const Bytes kSecond = Text("second, new");

// Writes the set of two whole files and an index written in two pieces.
bool WriteSet(AtomicFolder& set) {
  return set.Open() && set.Add(QStringLiteral("first.bin"), kFirst) &&
         set.Append(QStringLiteral("index.txt"), Text("a")) && set.Add(QStringLiteral("second.bin"), kSecond) &&
         set.Append(QStringLiteral("index.txt"), Text("b"));
}

// An existing set folder: an old first.bin, an old second.bin, and a file of its own.
fs::path OldSet(const TempDir& dir) {
  fs::create_directory(dir / "set");
  dir.Write("set/first.bin", Text("first, old"));
  dir.Write("set/second.bin", Text("second, old"));
  dir.Write("set/notes.txt", Text("the user's"));
  return dir / "set";
}

TEST(AtomicFolder, newFolder_commit_appearsWholeWithEveryFileAndTheFoldersAboveIt) {
  const TempDir dir;
  const fs::path set = dir / "made" / "on the way" / "set";
  AtomicFolder folder(Q(set));
  ASSERT_TRUE(WriteSet(folder));
  EXPECT_FALSE(fs::exists(set)) << "visible before it was complete";
  ASSERT_TRUE(folder.Commit()) << folder.Result().Reason.toStdString();
  EXPECT_EQ(Tree(dir.path()), (std::map<std::string, std::string>{{"made", "<folder>"},
                                                                  {"made/on the way", "<folder>"},
                                                                  {"made/on the way/set", "<folder>"},
                                                                  {"made/on the way/set/first.bin", "first, new"},
                                                                  {"made/on the way/set/index.txt", "ab"},
                                                                  {"made/on the way/set/second.bin", "second, new"}}));
  // A new folder's permissions, not those of a private temporary one.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(fs::status(set).permissions(), fs::perms(0777 & ~mask));
}

TEST(AtomicFolder, existingFolder_commit_replacesTheNamesakesAndKeepsTheOtherFiles) {
  const TempDir dir;
  AtomicFolder folder(Q(OldSet(dir)));
  ASSERT_TRUE(WriteSet(folder));
  ASSERT_TRUE(folder.Commit()) << folder.Result().Reason.toStdString();
  EXPECT_EQ(Tree(dir.path()), (std::map<std::string, std::string>{{"set", "<folder>"},
                                                                  {"set/first.bin", "first, new"},
                                                                  {"set/index.txt", "ab"},
                                                                  {"set/notes.txt", "the user's"},
                                                                  {"set/second.bin", "second, new"}}));
}

// The folder is replaced whole, but what the user keeps in it goes along: folders of theirs, and the
// folder's own permissions.
TEST(AtomicFolder, existingFolder_commit_keepsTheUsersFoldersAndThePermissions) {
  const TempDir dir;
  const fs::path set = OldSet(dir);
  fs::create_directories(set / "mine" / "deeper");
  dir.Write("set/mine/deeper/kept.txt", Text("kept"));
  fs::permissions(set, fs::perms(0750));
  AtomicFolder folder(Q(set));
  ASSERT_TRUE(WriteSet(folder));
  ASSERT_TRUE(folder.Commit()) << folder.Result().Reason.toStdString();
  EXPECT_EQ(Tree(dir.path()), (std::map<std::string, std::string>{{"set", "<folder>"},
                                                                  {"set/first.bin", "first, new"},
                                                                  {"set/index.txt", "ab"},
                                                                  {"set/mine", "<folder>"},
                                                                  {"set/mine/deeper", "<folder>"},
                                                                  {"set/mine/deeper/kept.txt", "kept"},
                                                                  {"set/notes.txt", "the user's"},
                                                                  {"set/second.bin", "second, new"}}));
#ifndef _WIN32  // Windows has no mode bits to keep
  EXPECT_EQ(fs::status(set).permissions(), fs::perms(0750));
#endif
}

TEST(AtomicFolder, uncommittedSet_goes_withEverythingItMade) {
  const TempDir dir;
  {
    AtomicFolder folder(Q(dir / "made" / "set"));
    ASSERT_TRUE(WriteSet(folder));
  }
  EXPECT_TRUE(Tree(dir.path()).empty());
}

TEST(AtomicFolder, open_somethingElseThanAFolder_isRefused) {
  const TempDir dir;
  if (!MakeFifo(dir / "set")) GTEST_SKIP() << "no FIFOs on this system";
  AtomicFolder folder(Q(dir / "set"));
  EXPECT_FALSE(folder.Open());
  EXPECT_EQ(folder.Result().Outcome, SaveOutcome::CannotCreate);
  EXPECT_EQ(folder.Result().Reason.toStdString(), "a FIFO, not a folder");
  EXPECT_EQ(Tree(dir.path()), (std::map<std::string, std::string>{{"set", "<fifo>"}}));
}

// ---- Failures: the tree is as it was, whatever stage failed --------------------------------------------

enum class Fault {
  WritesFail,           // every write under the scratch folder: the first file fails
  SyncsFail,            // every file's sync
  RenameOfFolderFails,  // the new folder's one rename, or the exchange with the existing one
  SecondIsAFifo,        // the existing folder holds a FIFO named second.bin
  SecondBecomesAFifo,   // ... made after second.bin was added, before the commit
};

struct SetFailure {
  const char* name;
  bool existing;
  Fault fault;
  const char* failed;  // the path the failure names, under the scratch folder
  SaveOutcome outcome;
  const char* reason;
};
void PrintTo(const SetFailure& c, std::ostream* os) { *os << c.name; }

class AtomicFolderFailure : public ::testing::TestWithParam<SetFailure> {};

TEST_P(AtomicFolderFailure, writeSet_failure_leavesTheTreeAsItWasAndNamesTheFile) {
  const SetFailure& c = GetParam();
  const bool injected = c.fault != Fault::SecondIsAFifo && c.fault != Fault::SecondBecomesAFifo;
  if (injected && !FailingIo::Loaded()) {
    GTEST_SKIP() << "needs failing_io_shim preloaded";
  }
#ifdef _WIN32
  if (!injected) GTEST_SKIP() << "no FIFOs on this system";
#endif
  const TempDir dir;
  const fs::path set = c.existing ? OldSet(dir) : dir / "set";
  if (c.fault == Fault::SecondIsAFifo) {
    fs::remove(set / "second.bin");
    ASSERT_TRUE(MakeFifo(set / "second.bin"));
  }
  const auto before = Tree(dir.path());
  switch (c.fault) {
    case Fault::WritesFail:
      FailingIo::FailUnder(dir.path().string(), testing_support::kFailWrite, ENOSPC);
      break;
    case Fault::SyncsFail:
      FailingIo::FailUnder(dir.path().string(), testing_support::kFailSync, EIO);
      break;
    case Fault::RenameOfFolderFails:
      FailingIo::FailExactly(set.string(), testing_support::kFailRename, EIO);
      break;
    case Fault::SecondIsAFifo:
    case Fault::SecondBecomesAFifo:
      break;
  }
  AtomicFolder folder(Q(set));
  bool ok = WriteSet(folder);
  if (c.fault == Fault::SecondBecomesAFifo) {
    fs::remove(set / "second.bin");
    ASSERT_TRUE(MakeFifo(set / "second.bin"));
  }
  ok = ok && folder.Commit();
  if (injected) {
    EXPECT_GT(FailingIo::Disarm(), 0) << "the failure was never reached";
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(folder.Result().Outcome, c.outcome);
  EXPECT_EQ(folder.Result().Reason.toStdString(), c.reason);
  EXPECT_EQ(folder.FailedPath(), Q(dir / c.failed));
  auto expected = before;
  if (c.fault == Fault::SecondBecomesAFifo) expected["set/second.bin"] = "<fifo>";
  EXPECT_EQ(Tree(dir.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFolderFailure,
                         ::testing::Values(SetFailure{"newFolderWritesFail", false, Fault::WritesFail, "set/first.bin",
                                                      SaveOutcome::WriteFailed, "No space left on device"},
                                           SetFailure{"existingFolderWritesFail", true, Fault::WritesFail,
                                                      "set/first.bin", SaveOutcome::WriteFailed,
                                                      "No space left on device"},
                                           SetFailure{"newFolderSyncsFail", false, Fault::SyncsFail, "set/first.bin",
                                                      SaveOutcome::WriteFailed, "Input/output error"},
                                           SetFailure{"existingFolderSyncsFail", true, Fault::SyncsFail,
                                                      "set/first.bin", SaveOutcome::WriteFailed, "Input/output error"},
                                           SetFailure{"existingFolderExchangeFails", true, Fault::RenameOfFolderFails,
                                                      "set", SaveOutcome::WriteFailed, "Input/output error"},
                                           SetFailure{"newFolderRenameFails", false, Fault::RenameOfFolderFails, "set",
                                                      SaveOutcome::WriteFailed, "Input/output error"},
                                           SetFailure{"existingFifoNamesake", true, Fault::SecondIsAFifo,
                                                      "set/second.bin", SaveOutcome::NotRegularFile, "a FIFO"},
                                           SetFailure{"namesakeBecomesAFifo", true, Fault::SecondBecomesAFifo,
                                                      "set/second.bin", SaveOutcome::NotRegularFile, "a FIFO"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The folder's own sync comes after the set is in place: the set stays, and the failure is reported, for
// it may not survive a power loss.
TEST(AtomicFolder, commit_folderSyncFails_keepsTheSetAndReportsIt) {
  if (!FailingIo::Loaded()) {
    GTEST_SKIP() << "needs failing_io_shim preloaded";
  }
  for (const bool existing : {false, true}) {
    const TempDir dir;
    const fs::path set = existing ? OldSet(dir) : dir / "set";
    // The folder whose entries changed: the one above, where the new folder took its place.
    FailingIo::FailExactly(dir.path().string(), testing_support::kFailSync, EIO);
    AtomicFolder folder(Q(set));
    const bool ok = WriteSet(folder) && folder.Commit();
    EXPECT_GT(FailingIo::Disarm(), 0);
    EXPECT_FALSE(ok) << existing;
    EXPECT_EQ(folder.Result().Reason.toStdString(), "the folder could not be synced: Input/output error");
    EXPECT_EQ(folder.FailedPath(), Q(set));
    EXPECT_EQ(Tree(dir.path())["set/second.bin"], "second, new") << existing;
    EXPECT_EQ(Tree(set).size(), existing ? 4u : 3u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "a staging folder is left";
  }
}

}  // namespace
}  // namespace mirelo
