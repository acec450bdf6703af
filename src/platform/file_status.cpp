/*
 * Classifies what a path names and opens regular files for reading through C descriptors, once for
 * Windows and once for POSIX. OpenRegularForReading opens first and then classifies the open
 * handle or descriptor, not the path again, so the kind and size it reports belong to the file
 * that will be read even if the name is changed meanwhile. A descriptor of 0 or above then goes to
 * ReadFromDescriptor until it yields no bytes, and finally to CloseDescriptor.
 */
#include "platform/file_status.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>

namespace mirelo {

#ifdef _WIN32

namespace {

std::error_code LastError() {
  // Read before anything else, since a later system call, CloseHandle included, may overwrite it.
  const DWORD err = ::GetLastError();
  // Not every C++ runtime maps these to the portable condition, and the callers ask for it.
  if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND || err == ERROR_INVALID_NAME) {
    return std::make_error_code(std::errc::no_such_file_or_directory);
  }
  return {static_cast<int>(err), std::system_category()};
}

// The kind of an open handle: GetFileType tells pipes and character devices (NUL, CON, COM1) from files
// on a disk, whose attributes tell folders from files.
FileStatus StatusOfHandle(HANDLE h) {
  FileStatus status;
  switch (::GetFileType(h)) {
    case FILE_TYPE_CHAR:
      status.kind = FileKind::CharacterDevice;
      return status;
    case FILE_TYPE_PIPE:
      status.kind = FileKind::Fifo;
      return status;
    case FILE_TYPE_DISK:
      break;
    default:
      return status;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) {
    status.error = LastError();
    return status;
  }
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    status.kind = FileKind::Folder;
  } else {
    status.kind = FileKind::Regular;
    // Widened before the shift, because a 32-bit value cannot be shifted by 32: high 1 and low 5
    // give 4294967301.
    status.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  }
  return status;
}

// Opening a pipe or a device does not wait; backup semantics let a folder be opened to be told apart.
HANDLE Open(const std::filesystem::path& path, DWORD access) {
  return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

FileStatus StatusOf(const std::filesystem::path& path) {
  // Access 0 asks for attributes only, so no right to read the contents is needed.
  const HANDLE h = Open(path, 0);
  if (h == INVALID_HANDLE_VALUE) return {LastError()};
  const FileStatus status = StatusOfHandle(h);
  ::CloseHandle(h);
  return status;
}

FileKind FileKindOfMode(unsigned mode) {
  // The mask drops the permission bits: 0x81A4 & 0xF000 is 0x8000, a regular file.
  switch (mode & _S_IFMT) {
    case _S_IFREG:
      return FileKind::Regular;
    case _S_IFDIR:
      return FileKind::Folder;
    case _S_IFCHR:
      return FileKind::CharacterDevice;
    case _S_IFIFO:
      return FileKind::Fifo;
    default:
      return FileKind::Other;
  }
}

OpenedFile OpenRegularForReading(const std::filesystem::path& path) {
  const HANDLE h = Open(path, GENERIC_READ);
  if (h == INVALID_HANDLE_VALUE) return {-1, {LastError()}};
  OpenedFile opened{-1, StatusOfHandle(h)};
  // Something other than a regular file leaves the error unset; the caller learns of it from the
  // descriptor -1 and the kind.
  if (opened.status.error || opened.status.kind != FileKind::Regular) {
    ::CloseHandle(h);
    return opened;
  }
  // On success the descriptor owns the handle, and closing the one closes the other; only on
  // failure must the handle be closed here.
  opened.fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
  if (opened.fd < 0) {
    opened.status.error = std::error_code(errno, std::generic_category());
    ::CloseHandle(h);
  }
  return opened;
}

std::error_code ReadFromDescriptor(int fd, std::span<std::uint8_t> dst, std::size_t& got) {
  got = 0;
  // _read returns an int, so one call asks for at most INT_MAX bytes and a larger span is filled
  // only in part. Zero bytes without an error means the end of the file, or an empty span.
  const int n = ::_read(fd, dst.data(), static_cast<unsigned>(std::min<std::size_t>(dst.size(), INT_MAX)));
  if (n < 0) return {errno, std::generic_category()};
  got = static_cast<std::size_t>(n);
  return {};
}

void CloseDescriptor(int fd) { ::_close(fd); }

#else

namespace {

FileStatus StatusOfStat(const struct stat& st) {
  FileStatus status;
  status.kind = FileKindOfMode(st.st_mode);
  if (status.kind == FileKind::Regular) status.size = static_cast<std::uint64_t>(st.st_size);
  return status;
}

}  // namespace

FileStatus StatusOf(const std::filesystem::path& path) {
  struct stat st {};
  // stat follows symbolic links: a link to a folder counts as a folder, and one that leads nowhere
  // is an error.
  if (::stat(path.c_str(), &st) != 0) return {std::error_code(errno, std::generic_category())};
  return StatusOfStat(st);
}

FileKind FileKindOfMode(unsigned mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISCHR(mode)) return FileKind::CharacterDevice;
  if (S_ISBLK(mode)) return FileKind::BlockDevice;
  if (S_ISFIFO(mode)) return FileKind::Fifo;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  return FileKind::Other;
}

// O_NONBLOCK keeps the open of a FIFO from waiting for a writer; a regular file never blocks, so reads go
// on as usual once fstat has said what it is.
OpenedFile OpenRegularForReading(const std::filesystem::path& path) {
  // O_CLOEXEC keeps the descriptor from leaking into programs this process starts.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {-1, {std::error_code(errno, std::generic_category())}};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved before close, which may change errno.
    const std::error_code error(errno, std::generic_category());
    ::close(fd);
    return {-1, {error}};
  }
  OpenedFile opened{-1, StatusOfStat(st)};
  if (opened.status.kind != FileKind::Regular) {
    ::close(fd);
    return opened;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Handed out only now, so every earlier return carries -1 and the caller has nothing to close.
  opened.fd = fd;
  return opened;
}

std::error_code ReadFromDescriptor(int fd, std::span<std::uint8_t> dst, std::size_t& got) {
  got = 0;
  for (;;) {
    const ssize_t n = ::read(fd, dst.data(), dst.size());
    // A signal came before any byte was read; nothing is lost by asking again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {errno, std::generic_category()};
    got = static_cast<std::size_t>(n);
    return {};
  }
}

void CloseDescriptor(int fd) { ::close(fd); }

#endif

}  // namespace mirelo
