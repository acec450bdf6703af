// A folder replaced whole by one built beside it, the carrying over of entries the new folder does not
// name, and the removal of what runs that died left beside a folder.

#include "platform/folder_exchange.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <map>
#include <string>

#include "support/files.h"

namespace mirelo {
namespace {

using namespace testing_support;

// Every entry under `dir` with its bytes, "<folder>" for a folder.
std::map<std::string, std::string> Tree(const fs::path& dir) {
  std::map<std::string, std::string> tree;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(e.path(), dir).generic_string();
    if (e.is_directory()) {
      tree[name] = "<folder>";
    } else {
      const Bytes b = ReadAll(e.path());
      tree[name] = std::string(b.begin(), b.end());
    }
  }
  return tree;
}

// No process has this pid: beyond Linux's largest, and not one Windows gives out.
constexpr long long kDeadPid = 2147483644;

long long OwnPid() {
#ifdef _WIN32
  return ::GetCurrentProcessId();
#else
  return ::getpid();
#endif
}

// Another process that lives: the one that started the tests (on Windows, this one).
long long LivePid() {
#ifdef _WIN32
  return ::GetCurrentProcessId();
#else
  return ::getppid();
#endif
}

TEST(FolderExchange, exchange_existingFolder_newInPlaceAndOldBesideUnderOurName) {
  const TempDir dir;
  fs::create_directory(dir / "set");
  dir.Write("set/a.txt", Text("old"));
  fs::path staging;
  ASSERT_FALSE(MakeStagingFolder(dir / "set", staging));
  EXPECT_EQ(staging.parent_path(), dir.path());
  EXPECT_EQ(staging.filename().string().rfind(".set.mirelo-stage-" + std::to_string(OwnPid()) + "-", 0), 0u) << staging;
  WriteAll(staging / "b.txt", Text("new"));

  fs::path old;
  FolderExchange how{};
  ASSERT_FALSE(ExchangeFolders(staging, dir / "set", old, how));
  EXPECT_EQ(Tree(dir / "set"), (std::map<std::string, std::string>{{"b.txt", "new"}}));
  EXPECT_EQ(Tree(old), (std::map<std::string, std::string>{{"a.txt", "old"}}));
  EXPECT_EQ(old.parent_path(), dir.path());
#ifdef _WIN32
  EXPECT_EQ(how, FolderExchange::TwoSteps);
#endif
  // The old one is debris of a live run: the next run leaves it to its owner.
  EXPECT_EQ(RemoveAbandoned(dir / "set"), 0);
  EXPECT_TRUE(fs::exists(old));
}

TEST(FolderExchange, exchange_targetMissing_failsAndMovesNothing) {
  const TempDir dir;
  fs::path staging;
  ASSERT_FALSE(MakeStagingFolder(dir / "set", staging));
  WriteAll(staging / "b.txt", Text("new"));
  fs::path old;
  FolderExchange how{};
  EXPECT_TRUE(ExchangeFolders(staging, dir / "set", old, how));
  EXPECT_EQ(Tree(dir.path()), (std::map<std::string, std::string>{{staging.filename().string(), "<folder>"},
                                                                  {staging.filename().string() + "/b.txt", "new"}}));
}

TEST(FolderExchange, moveIntoPlace_folderAppearedMeanwhile_isNotReplaced) {
  const TempDir dir;
  fs::path staging;
  ASSERT_FALSE(MakeStagingFolder(dir / "set", staging));
  fs::create_directory(dir / "set");
  EXPECT_TRUE(MoveFolderIntoPlace(staging, dir / "set"));
  EXPECT_TRUE(fs::exists(staging));
  fs::remove(dir / "set");
  EXPECT_FALSE(MoveFolderIntoPlace(staging, dir / "set"));
  EXPECT_TRUE(fs::is_directory(dir / "set"));
}

TEST(FolderExchange, linkEntries_carriesEveryUnnamedEntryAndLeavesTheSourceAlone) {
  const TempDir dir;
  fs::create_directories(dir / "old" / "sub" / "deeper");
  dir.Write("old/notes.txt", Text("the user's"));
  dir.Write("old/picture01.bmp", Text("old picture"));
  dir.Write("old/sub/deeper/x", Text("x"));
  fs::create_directory(dir / "new");
  dir.Write("new/picture01.bmp", Text("new picture"));
  const auto before = Tree(dir / "old");

  ASSERT_FALSE(LinkEntries(dir / "old", dir / "new", {"picture01.bmp"}));
  EXPECT_EQ(Tree(dir / "new"), (std::map<std::string, std::string>{{"notes.txt", "the user's"},
                                                                   {"picture01.bmp", "new picture"},
                                                                   {"sub", "<folder>"},
                                                                   {"sub/deeper", "<folder>"},
                                                                   {"sub/deeper/x", "x"}}));
  EXPECT_EQ(Tree(dir / "old"), before);
  // The same file, not a copy, where the file system links.
  EXPECT_TRUE(fs::equivalent(dir / "old" / "notes.txt", dir / "new" / "notes.txt"));
}

TEST(FolderExchange, linkEntries_nameTakenInTheNewFolder_isAnError) {
  const TempDir dir;
  fs::create_directories(dir / "old");
  fs::create_directories(dir / "new");
  dir.Write("old/notes.txt", Text("the user's"));
  dir.Write("new/notes.txt", Text("ours"));
  EXPECT_TRUE(LinkEntries(dir / "old", dir / "new", {}));
  EXPECT_EQ(Tree(dir / "new"), (std::map<std::string, std::string>{{"notes.txt", "ours"}}));
}

// ---- What runs that died left beside the folder ---------------------------------------------------------

struct Leftover {
  const char* name;
  std::string entry;  // beside "set", a folder holding one file "f"
  bool targetExists;  // "set" holds "f" = "current"
  std::map<std::string, std::string> after;
};
void PrintTo(const Leftover& c, std::ostream* os) { *os << c.name; }

std::string Ours(const char* kind, long long pid) {
  return ".set.mirelo-" + std::string(kind) + "-" + std::to_string(pid) + "-k3x9";
}

class RemoveAbandonedTest : public ::testing::TestWithParam<Leftover> {};

TEST_P(RemoveAbandonedTest, leftover_nextRun_removesOnlyWhatDeadRunsLeft) {
  const Leftover& c = GetParam();
  const TempDir dir;
  fs::create_directory(dir / c.entry);
  dir.Write(fs::path(c.entry) / "f", Text("left"));
  if (c.targetExists) {
    fs::create_directory(dir / "set");
    dir.Write("set/f", Text("current"));
  }
  RemoveAbandoned(dir / "set");
  EXPECT_EQ(Tree(dir.path()), c.after);
}

const std::map<std::string, std::string> kCurrent{{"set", "<folder>"}, {"set/f", "current"}};
std::map<std::string, std::string> Plus(std::map<std::string, std::string> tree, const std::string& entry) {
  tree[entry] = "<folder>";
  tree[entry + "/f"] = "left";
  return tree;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveAbandonedTest,
    ::testing::Values(
        Leftover{"deadStaging", Ours("stage", kDeadPid), true, kCurrent},
        Leftover{"deadStagingNoFolder", Ours("stage", kDeadPid), false, {}},
        // Killed between the two steps of a move aside: the old folder is the folder again.
        Leftover{"deadOldFolderMissing", Ours("old", kDeadPid), false, {{"set", "<folder>"}, {"set/f", "left"}}},
        Leftover{"deadOldFolderInPlace", Ours("old", kDeadPid), true, kCurrent},
        Leftover{"liveOwner", Ours("stage", LivePid()), true, Plus(kCurrent, Ours("stage", LivePid()))},
        Leftover{"ownPid", Ours("old", OwnPid()), false, Plus({}, Ours("old", OwnPid()))},
        Leftover{"anotherFolders", ".other.mirelo-stage-2147483644-k3x9", true,
                 Plus(kCurrent, ".other.mirelo-stage-2147483644-k3x9")},
        Leftover{"noPid", ".set.mirelo-stage-k3x9", true, Plus(kCurrent, ".set.mirelo-stage-k3x9")},
        Leftover{"noTag", ".set.mirelo-stage-2147483644", true, Plus(kCurrent, ".set.mirelo-stage-2147483644")},
        Leftover{"userFolder", "set.mirelo-stage-2147483644-k3x9", true,
                 Plus(kCurrent, "set.mirelo-stage-2147483644-k3x9")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mirelo
