// A disk that fails late, for the save tests. Preloaded (LD_PRELOAD) into a test program, it stands
// between Qt and the C library and, once armed, makes chosen operations on files under one folder (or on
// one exact path: a single file, or a folder's own sync) fail with a chosen errno: the write that empties
// Qt's buffer, the sync, or the final rename (or link). Disarmed, it only forwards. The window's tests and
// the command line's use it alike (tests/support/failing_io.h arms it). Local file systems rarely fail this way, but
// network shares, full quotas and dying USB sticks do, and these are the failures that a save sees only after every
// write() has "succeeded".

// Windows has no preloading: there the library is empty and the tests that arm it skip themselves.
#ifndef _WIN32

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

enum : int { kWrite = 1, kSync = 2, kRename = 4 };

char armedDir[PATH_MAX];    // without the trailing slash; empty when disarmed
bool armedExactly = false;  // the path itself, not what lies under it
std::atomic<int> armedOps{0};
std::atomic<int> armedErrno{0};
std::atomic<int> failures{0};

bool IsUnder(const char* path) {
  const std::size_t n = std::strlen(armedDir);
  if (n == 0 || path == nullptr || std::strncmp(path, armedDir, n) != 0) return false;
  return armedExactly ? path[n] == '\0' : path[n] == '/';
}

bool FdIsUnder(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[PATH_MAX];
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  if (n <= 0) return false;
  target[n] = '\0';
  return IsUnder(target);
}

bool Fails(int op, bool under) {
  if ((armedOps.load() & op) == 0 || !under) return false;
  ++failures;
  errno = armedErrno.load();
  return true;
}

template <class Fn>
Fn Next(const char* name) {
  return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

int Arm(const char* dir, int ops, int error, bool exactly) {
  armedOps = 0;
  armedExactly = exactly;
  if (dir != nullptr) {
    std::snprintf(armedDir, sizeof armedDir, "%s", dir);
    armedErrno = error;
    armedOps = ops;
  } else {
    armedDir[0] = '\0';
  }
  return failures.exchange(0);
}

}  // namespace

extern "C" {

// Operations `ops` (1 write, 2 sync, 4 rename or link) on files under the absolute folder `dir` fail with `error`
// from now on; a null `dir` disarms. Returns how many calls failed since the previous call.
__attribute__((visibility("default"))) int mirelo_failing_io_arm(const char* dir, int ops, int error) {
  return Arm(dir, ops, error, false);
}

// The same for operations on exactly `path`: writes and syncs of a descriptor open on it (a folder's own
// sync among them), renames and links to or from it.
__attribute__((visibility("default"))) int mirelo_failing_io_arm_path(const char* path, int ops, int error) {
  return Arm(path, ops, error, true);
}

ssize_t write(int fd, const void* buf, size_t count) {
  static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
  if ((armedOps.load() & kWrite) && Fails(kWrite, FdIsUnder(fd))) return -1;
  return real(fd, buf, count);
}

int fsync(int fd) {
  static const auto real = Next<int (*)(int)>("fsync");
  if ((armedOps.load() & kSync) && Fails(kSync, FdIsUnder(fd))) return -1;
  return real(fd);
}

int fdatasync(int fd) {
  static const auto real = Next<int (*)(int)>("fdatasync");
  if ((armedOps.load() & kSync) && Fails(kSync, FdIsUnder(fd))) return -1;
  return real(fd);
}

int rename(const char* from, const char* to) {
  static const auto real = Next<int (*)(const char*, const char*)>("rename");
  if (Fails(kRename, IsUnder(from) || IsUnder(to))) return -1;
  return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  static const auto real = Next<int (*)(int, const char*, int, const char*)>("renameat");
  if (Fails(kRename, IsUnder(from) || IsUnder(to))) return -1;
  return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  static const auto real = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  if (Fails(kRename, IsUnder(from) || IsUnder(to))) return -1;
  return real(fromDir, from, toDir, to, flags);
}

// A new file is written unnamed (O_TMPFILE) and given its name by a link: that link is its rename.
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  static const auto real = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
  if (Fails(kRename, IsUnder(to))) return -1;
  return real(fromDir, from, toDir, to, flags);
}

}  // extern "C"

#endif  // _WIN32
