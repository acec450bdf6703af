#pragma once

// A real disk that is full or read-only: a small tmpfs mounted for one test (root only, Linux only: on
// Windows nothing is ever mounted and the tests that need it skip).

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

namespace mirelo::testing_support {

#ifdef _WIN32

inline bool IsRoot() { return false; }

class TmpfsMount {
 public:
  TmpfsMount(const std::string&, const char*) {}
  bool Mounted() const { return false; }
  bool MakeReadOnly() { return false; }
};

inline void FillUp(const std::string&) {}

#else

inline bool IsRoot() { return ::geteuid() == 0; }

// Mounted at `where` (made when missing) with `options` ("size=64k"), unmounted when it goes, whatever
// happened.
class TmpfsMount {
 public:
  TmpfsMount(const std::string& where, const char* options) : where_(where) {
    std::error_code ec;
    std::filesystem::create_directories(where, ec);
    mounted_ = ::mount("tmpfs", where_.c_str(), "tmpfs", 0, options) == 0;
  }
  ~TmpfsMount() {
    if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool Mounted() const { return mounted_; }
  bool MakeReadOnly() { return ::mount("tmpfs", where_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

 private:
  std::string where_;
  bool mounted_ = false;
};

// Fills the file system of `folder` to the last byte, with a file named "filler".
inline void FillUp(const std::string& folder) {
  const int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  const std::string chunk(4096, 'f');
  while (::write(fd, chunk.data(), chunk.size()) > 0) {
  }
  for (int i = 0; i < 4096 && ::write(fd, chunk.data(), 1) == 1; ++i) {
  }
  ::close(fd);
}

#endif

}  // namespace mirelo::testing_support
