#pragma once

// A scratch folder per test and whole-file reads and writes, for the window-free tests.

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirelo::testing_support {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A new empty folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    // The clock keeps two test programs running at once apart; the counter keeps one program's folders apart.
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (;;) {
      path_ = fs::temp_directory_path() / ("mirelo-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
      if (fs::create_directory(path_)) break;
    }
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const fs::path& name) const { return path_ / name; }
  // Writes the file and gives its path.
  fs::path Write(const fs::path& name, const Bytes& bytes) const {
    WriteAll(path_ / name, bytes);
    return path_ / name;
  }

 private:
  fs::path path_;
};

// Runs `f` on another thread. If it is still stuck after a few seconds (a blocking open of a FIFO waits for
// a writer, a read of a pipe for data), `release` must let it go, so the test fails instead of hanging.
template <class F>
auto WithoutBlocking(F f, const std::function<void()>& release) -> std::optional<decltype(f())> {
  std::future<decltype(f())> result = std::async(std::launch::async, f);
  if (result.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return result.get();
  if (release) release();
  result.wait();
  return std::nullopt;
}

// FIFOs are POSIX's: false on Windows, where the tests that need one skip (named pipes are not files on
// a disk there; the platform tests have their own rows for them).
inline bool MakeFifo(const std::filesystem::path& path) {
#ifdef _WIN32
  (void)path;
  return false;
#else
  return ::mkfifo(path.c_str(), 0600) == 0;
#endif
}

#ifndef _WIN32
// The same where the path may be a FIFO: opening it for writing lets a blocked reader go.
template <class F>
auto WithoutBlocking(const fs::path& path, F f) -> std::optional<decltype(f())> {
  return WithoutBlocking(f, [path] {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
}
#endif

}  // namespace mirelo::testing_support
