// What the check and the reader do with paths that are not plain BMP files, and with names and sizes that
// the file system allows.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>

#include "bmp/mono_bitmap.h"
#include "bmp_test_support.h"

namespace mirelo {
namespace {

using namespace testing_support;
using namespace std::chrono_literals;

const BmpFields kPicture = {.Width = 13, .Height = 9};

struct PathCase {
  const char* name;
  fs::path (*make)(const TempDir& dir);
  BitmapCheckResult check;
  PixelRead read;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PathKindTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathKindTest, checkAndRead_pathKind_refuseWithoutBlockingOrReadThePicture) {
  const PathCase& c = GetParam();
  const TempDir dir;
  const fs::path path = c.make(dir);

  const std::optional<BitmapCheckResult> check = WithoutBlocking(path, [&] { return CheckMonoBitmap(path); });
  ASSERT_TRUE(check) << "CheckMonoBitmap blocked";
  EXPECT_EQ(*check, c.check);

  MonoImage image;
  const std::optional<PixelRead> read =
      WithoutBlocking(path, [&] { return ReadMonoPixels(path, kPicture.Width, kPicture.Height, image); });
  ASSERT_TRUE(read) << "ReadMonoPixels blocked";
  EXPECT_EQ(*read, c.read);

  const ByteVector rows = ExpectedRows(kPicture);
  EXPECT_EQ(image.Rows, c.read == PixelRead::Ok ? rows : ByteVector(rows.size(), 0xFF));
}

INSTANTIATE_TEST_SUITE_P(Cases, PathKindTest,
                         testing::Values(PathCase{"missingFile_unreadable",
                                                  [](const TempDir& d) { return d.path() / "absent.bmp"; },
                                                  {BitmapCheck::Unreadable},
                                                  PixelRead::CannotOpen},
                                         PathCase{"emptyFile_unreadable",
                                                  [](const TempDir& d) { return d.Write("empty.bmp", {}); },
                                                  {BitmapCheck::Unreadable},
                                                  PixelRead::NotMonoBitmap},
                                         PathCase{"directory_unreadable",
                                                  [](const TempDir& d) {
                                                    fs::create_directory(d.path() / "folder.bmp");
                                                    return d.path() / "folder.bmp";
                                                  },
                                                  {BitmapCheck::Unreadable},
                                                  PixelRead::CannotOpen},
                                         PathCase{"fifo_unreadableWithoutBlocking",
                                                  [](const TempDir& d) {
                                                    const fs::path p = d.path() / "pipe.bmp";
                                                    EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
                                                    return p;
                                                  },
                                                  {BitmapCheck::Unreadable},
                                                  PixelRead::CannotOpen},
                                         PathCase{"devNull_unreadable",
                                                  [](const TempDir&) { return fs::path("/dev/null"); },
                                                  {BitmapCheck::Unreadable},
                                                  PixelRead::CannotOpen},
                                         PathCase{"symlinkToBitmap_accepted",
                                                  [](const TempDir& d) {
                                                    fs::create_symlink(d.Write("target.bmp", MakeBmp(kPicture)),
                                                                       d.path() / "link.bmp");
                                                    return d.path() / "link.bmp";
                                                  },
                                                  {BitmapCheck::Accepted, 13, 9},
                                                  PixelRead::Ok},
                                         PathCase{"chineseNameWithSpaces_accepted",
                                                  [](const TempDir& d) {
                                                    fs::create_directory(d.path() / fs::path(u8"开机 动画"));
                                                    return d.Write(
                                                        fs::path(u8"开机 动画") / fs::path(u8"第 1 张 图片.bmp"),
                                                        MakeBmp(kPicture));
                                                  },
                                                  {BitmapCheck::Accepted, 13, 9},
                                                  PixelRead::Ok}),
                         [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// Only the headers and the pixel area are read: a whole-file read of this file could never succeed.
TEST(HugeFile, checkAndRead_terabyteSparseFile_readOnlyWhatTheyNeed) {
  const TempDir dir;
  const ByteVector bytes = MakeBmp(kPicture);
  const fs::path path = dir.Write("huge.bmp", bytes);
  std::error_code ec;
  fs::resize_file(path, std::uintmax_t{1} << 40, ec);
  if (ec) GTEST_SKIP() << "the file system cannot hold a sparse terabyte: " << ec.message();

  EXPECT_EQ(CheckMonoBitmap(path), (BitmapCheckResult{BitmapCheck::Accepted, 13, 9}));
  MonoImage image;
  ASSERT_EQ(ReadMonoPixels(path, 13, 9, image), PixelRead::Ok);
  EXPECT_EQ(image.Rows, ExpectedRows(kPicture));
}

}  // namespace
}  // namespace mirelo
