/*
 * Writes a buffer to a path and flushes a file's data to the disk over raw descriptors, with thin
 * wrappers that give the Windows C runtime and POSIX the same shape. Both public functions open,
 * work and close within one call, so no descriptor outlives them. Writing doesn't flush: a caller
 * that needs the data to last calls SyncFileAt after WriteWholeFile has returned.
 */
#include "platform/whole_file.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_sync.h"

namespace mirelo {

namespace {

#ifdef _WIN32
// Wide names reach every file name the user can type; binary mode keeps \n a single byte.
int OpenForWriting(const std::filesystem::path& path) {
  return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
int OpenForReading(const std::filesystem::path& path) {
  return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int WriteSome(int fd, const std::uint8_t* at, std::size_t n) {
  // _write takes an unsigned count and returns an int, so one request stops at 1 GiB and
  // WriteWholeFile's loop sends the rest.
  return ::_write(fd, at, static_cast<unsigned>(std::min<std::size_t>(n, 1u << 30)));
}
int CloseFile(int fd) { return ::_close(fd); }
#else
int OpenForWriting(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}
int OpenForReading(const std::filesystem::path& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }
ssize_t WriteSome(int fd, const std::uint8_t* at, std::size_t n) { return ::write(fd, at, n); }
int CloseFile(int fd) { return ::close(fd); }
#endif

std::error_code Errno(int err) { return {err, std::generic_category()}; }

}  // namespace

std::error_code WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const int fd = OpenForWriting(path);
  if (fd < 0) return Errno(errno);
  const std::uint8_t* at = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const auto n = WriteSome(fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Taken before CloseFile, which may overwrite errno; a write of zero bytes sets none, so EIO
      // ends the loop.
      const int err = n < 0 ? errno : EIO;
      CloseFile(fd);
      return Errno(err);
    }
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  // Closing can report a delayed write error, so its result counts.
  return CloseFile(fd) == 0 ? std::error_code() : Errno(errno);
}

std::error_code SyncFileAt(const std::filesystem::path& path) {
  const int fd = OpenForReading(path);
  if (fd < 0) return Errno(errno);
  const std::error_code error = SyncFile(fd);
  CloseFile(fd);
  return error;
}

}  // namespace mirelo
