// What the check and the reader do with paths that are not plain BMP files, and with names and sizes that
// the file system allows.

#include <gtest/gtest.h>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <winioctl.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "bmp/mono_bitmap.h"
#include "bmp_test_support.h"
#include "platform/paths.h"

namespace mirelo {
namespace {

using namespace testing_support;
using namespace std::chrono_literals;

// A scratch folder, and what lets a call go that waits on a path made in it.
class Scratch : public TempDir {
 public:
  ~Scratch() {
    if (release) release();
  }
  std::function<void()> release;
};

// Runs `f` without letting a blocked call hang the test: the scratch folder's release lets it go.
template <class F>
auto WithoutBlocking(Scratch& scratch, F f) -> std::optional<decltype(f())> {
  return testing_support::WithoutBlocking(f, [&scratch] {
    if (scratch.release) std::exchange(scratch.release, nullptr)();
  });
}

#ifdef _WIN32

const char* const kNoFifo = "Windows has no FIFOs; its named pipes are the namedPipe row";
const char* const kNoNamedPipe = nullptr;
const char* const kNoSymlink = "this C++ library cannot create symbolic links on Windows";

fs::path MakeFifo(Scratch&) { return {}; }

// A pipe whose server never writes: reading from it would wait for ever. Two instances, one for the
// check and one for the read, as each open takes one.
fs::path MakeNamedPipe(Scratch& scratch) {
  static std::atomic<unsigned> counter{0};
  const std::wstring name = L"\\\\.\\pipe\\mirelo-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                            std::to_wstring(counter++) + L".bmp";
  std::array<HANDLE, 2> servers{};
  for (HANDLE& server : servers) {
    server = ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 2, 0, 0, 0, nullptr);
    EXPECT_NE(server, INVALID_HANDLE_VALUE);
  }
  scratch.release = [servers] {
    for (const HANDLE server : servers) ::CloseHandle(server);
  };
  return fs::path(name);
}

fs::path NullDevice() { return "NUL"; }

#else

const char* const kNoFifo = nullptr;
const char* const kNoNamedPipe = "named pipes under \\\\.\\pipe are Windows'; FIFOs are the fifo row";
const char* const kNoSymlink = nullptr;

fs::path MakeFifo(Scratch& scratch) {
  const fs::path p = scratch / "pipe.bmp";
  EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
  // Opening it for writing lets a blocked open for reading go.
  scratch.release = [p] {
    const int fd = ::open(p.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  };
  return p;
}

fs::path MakeNamedPipe(Scratch&) { return {}; }

fs::path NullDevice() { return "/dev/null"; }

#endif

const BmpFields kPicture = {.Width = 13, .Height = 9};

struct PathCase {
  const char* name;
  fs::path (*make)(Scratch& dir);
  BitmapCheckResult check;
  PixelRead read;
  const char* absentHere = nullptr;  // why this system has no such path
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PathKindTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathKindTest, checkAndRead_pathKind_refuseWithoutBlockingOrReadThePicture) {
  const PathCase& c = GetParam();
  if (c.absentHere) GTEST_SKIP() << c.absentHere;
  Scratch dir;
  const fs::path path = c.make(dir);

  const std::optional<BitmapCheckResult> check = WithoutBlocking(dir, [&] { return CheckMonoBitmap(path); });
  ASSERT_TRUE(check) << "CheckMonoBitmap blocked";
  EXPECT_EQ(*check, c.check);

  MonoImage image;
  const std::optional<PixelRead> read =
      WithoutBlocking(dir, [&] { return ReadMonoPixels(path, kPicture.Width, kPicture.Height, image); });
  ASSERT_TRUE(read) << "ReadMonoPixels blocked";
  EXPECT_EQ(*read, c.read);

  const ByteVector rows = ExpectedRows(kPicture);
  EXPECT_EQ(image.Rows, c.read == PixelRead::Ok ? rows : ByteVector(rows.size(), 0xFF));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathKindTest,
    testing::Values(
        PathCase{"missingFile_unreadable",
                 [](Scratch& d) { return d / "absent.bmp"; },
                 {BitmapCheck::Unreadable},
                 PixelRead::CannotOpen},
        PathCase{"emptyFile_unreadable",
                 [](Scratch& d) { return d.Write("empty.bmp", {}); },
                 {BitmapCheck::Unreadable},
                 PixelRead::NotMonoBitmap},
        PathCase{"directory_unreadable",
                 [](Scratch& d) {
                   fs::create_directory(d / "folder.bmp");
                   return d / "folder.bmp";
                 },
                 {BitmapCheck::Unreadable},
                 PixelRead::CannotOpen},
        PathCase{"fifo_unreadableWithoutBlocking", MakeFifo, {BitmapCheck::Unreadable}, PixelRead::CannotOpen, kNoFifo},
        PathCase{"namedPipe_unreadableWithoutBlocking",
                 MakeNamedPipe,
                 {BitmapCheck::Unreadable},
                 PixelRead::CannotOpen,
                 kNoNamedPipe},
        PathCase{"nullDevice_unreadable",
                 [](Scratch&) { return NullDevice(); },
                 {BitmapCheck::Unreadable},
                 PixelRead::CannotOpen},
        PathCase{"symlinkToBitmap_accepted",
                 [](Scratch& d) {
                   fs::create_symlink(d.Write("target.bmp", MakeBmp(kPicture)), d / "link.bmp");
                   return d / "link.bmp";
                 },
                 {BitmapCheck::Accepted, 13, 9},
                 PixelRead::Ok,
                 kNoSymlink},
        PathCase{"chineseNameWithSpaces_accepted",
                 [](Scratch& d) {
                   fs::create_directory(d / fs::path(u8"开机 动画"));
                   return d.Write(fs::path(u8"开机 动画") / fs::path(u8"第 1 张 图片.bmp"), MakeBmp(kPicture));
                 },
                 {BitmapCheck::Accepted, 13, 9},
                 PixelRead::Ok},
        // Hangul is in no Chinese code page and the emoji is outside UTF-16's first plane: on Windows only
        // the wide calls can open this name.
        PathCase{"nameOutsideAnyCodePage_accepted",
                 [](Scratch& d) { return d.Write(PathFromUtf8("한국 😀 图片.bmp"), MakeBmp(kPicture)); },
                 {BitmapCheck::Accepted, 13, 9},
                 PixelRead::Ok}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// Makes the file `size` bytes long without writing them, where the file system can.
std::error_code ResizeSparse(const fs::path& path, std::uint64_t size) {
#ifdef _WIN32
  // This C++ library's resize_file does not grow a file to a terabyte on Windows; the system's calls do.
  const HANDLE h =
      ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {static_cast<int>(::GetLastError()), std::system_category()};
  DWORD unused = 0;
  ::DeviceIoControl(h, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &unused, nullptr);  // not every file system can
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  std::error_code ec;
  if (!::SetFilePointerEx(h, end, nullptr, FILE_BEGIN) || !::SetEndOfFile(h)) {
    ec = {static_cast<int>(::GetLastError()), std::system_category()};
  }
  ::CloseHandle(h);
  return ec;
#else
  std::error_code ec;
  fs::resize_file(path, size, ec);
  return ec;
#endif
}

// Only the headers and the pixel area are read: a whole-file read of this file could never succeed.
TEST(HugeFile, checkAndRead_terabyteSparseFile_readOnlyWhatTheyNeed) {
  const TempDir dir;
  const ByteVector bytes = MakeBmp(kPicture);
  const fs::path path = dir.Write("huge.bmp", bytes);
  const std::uint64_t terabyte = std::uint64_t{1} << 40;
  if (const std::error_code ec = ResizeSparse(path, terabyte)) {
    GTEST_SKIP() << "the file system cannot hold a sparse terabyte: " << ec.message();
  }
  ASSERT_EQ(fs::file_size(path), terabyte);

  EXPECT_EQ(CheckMonoBitmap(path), (BitmapCheckResult{BitmapCheck::Accepted, 13, 9}));
  MonoImage image;
  ASSERT_EQ(ReadMonoPixels(path, 13, 9, image), PixelRead::Ok);
  EXPECT_EQ(image.Rows, ExpectedRows(kPicture));
}

}  // namespace
}  // namespace mirelo
