// Which file a name stands for: every name of one file gives one identity, another file another one.

#include "platform/file_identity.h"

#include <gtest/gtest.h>

#include "support/files.h"

namespace mirelo {
namespace {

using namespace testing_support;

// Checks IdentityOf by giving one file two names and comparing what comes back. A case's Make
// function adds a second path beside a.bin in a fresh folder, and the parameterised test compares
// both identities against Same. Make may instead fill `skip` when the system can't build that kind
// of name. A plain test at the end covers a name with nothing behind it.
struct SecondName {
  const char* Name;
  // Makes a second name in `dir` for dir/a.bin (or a different file) and gives it; empty to skip.
  fs::path (*Make)(const fs::path& dir, std::string& skip);
  bool Same;
};
// Found by GoogleTest through the parameter's type, so a failure shows the case name instead of
// raw bytes.
void PrintTo(const SecondName& c, std::ostream* os) { *os << c.Name; }

class FileIdentityTest : public ::testing::TestWithParam<SecondName> {};

TEST_P(FileIdentityTest, identityOf_secondName_matchesOnlyTheSameFile) {
  TempDir dir;
  WriteAll(dir / "a.bin", Text("picture"));
  std::string skip;
  const fs::path other = GetParam().Make(dir.path(), skip);
  // Has to come before IdentityOf: when the link could not be made, there is no file at `other` to
  // identify.
  if (!skip.empty()) GTEST_SKIP() << skip;
  const std::optional<FileIdentity> a = IdentityOf(dir / "a.bin");
  const std::optional<FileIdentity> b = IdentityOf(other);
  // Both must hold a value before the dereference below; this also requires a folder to have an
  // identity.
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(*a == *b, GetParam().Same);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileIdentityTest,
    ::testing::Values(SecondName{"samePath", [](const fs::path& d, std::string&) { return d / "a.bin"; }, true},
                      SecondName{"dotSegments",
                                 [](const fs::path& d, std::string&) {
                                   fs::create_directory(d / "sub");
                                   // operator/ does not normalise, so the dots reach IdentityOf as
                                   // written. "sub" must exist because POSIX looks it up before
                                   // going back through "..".
                                   return d / "." / "sub" / ".." / "a.bin";
                                 },
                                 true},
                      SecondName{"hardLink",
                                 [](const fs::path& d, std::string&) {
                                   // Without an error_code this throws, so a file system that has
                                   // no hard links fails the case instead of skipping it.
                                   fs::create_hard_link(d / "a.bin", d / "b.bin");
                                   return d / "b.bin";
                                 },
                                 true},
                      SecondName{"symbolicLink",
                                 [](const fs::path& d, std::string& skip) {
                                   std::error_code ec;
                                   fs::create_symlink(d / "a.bin", d / "link.bin", ec);
                                   if (ec) skip = "no symbolic links here: " + ec.message();
                                   return d / "link.bin";
                                 },
                                 true},
                      SecondName{"copy",
                                 [](const fs::path& d, std::string&) {
                                   // Same bytes in another file: an identity taken from the
                                   // contents would wrongly match here.
                                   fs::copy_file(d / "a.bin", d / "copy.bin");
                                   return d / "copy.bin";
                                 },
                                 false},
                      SecondName{"folder",
                                 [](const fs::path& d, std::string&) {
                                   fs::create_directory(d / "sub");
                                   return d / "sub";
                                 },
                                 false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FileIdentityTest, identityOf_missingFile_isNothing) {
  TempDir dir;
  EXPECT_FALSE(IdentityOf(dir / "gone.bin"));
  // The folder itself has an identity, so the empty result above comes from the missing name and
  // not from the place.
  EXPECT_TRUE(IdentityOf(dir.path()));
}

}  // namespace
}  // namespace mirelo
