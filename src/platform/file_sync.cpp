#include "platform/file_sync.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>

namespace mirelo {

#ifdef _WIN32

std::error_code SyncFile(int fd) {
  // A negative descriptor is refused here, before the C runtime's handler for invalid ones could end
  // the program.
  const auto handle = fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return std::make_error_code(std::errc::bad_file_descriptor);
  if (::FlushFileBuffers(handle)) return {};
  // Windows flushes only through a handle that may write; fsync takes any descriptor. A descriptor
  // opened for reading is flushed through a second handle on the same file.
  if (::GetLastError() == ERROR_ACCESS_DENIED) {
    const HANDLE writable =
        ::ReOpenFile(handle, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
    if (writable != INVALID_HANDLE_VALUE) {
      const bool flushed = ::FlushFileBuffers(writable);
      const DWORD err = ::GetLastError();
      ::CloseHandle(writable);
      if (flushed) return {};
      return {static_cast<int>(err), std::system_category()};
    }
  }
  return {static_cast<int>(::GetLastError()), std::system_category()};
}

std::error_code SyncFolder(const std::filesystem::path& folder) {
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return {static_cast<int>(::GetLastError()), std::system_category()};
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::make_error_code(std::errc::not_a_directory);
  return {};
}

#else

std::error_code SyncFile(int fd) {
  if (::fsync(fd) == 0 || errno == EINVAL) return {};
  return {errno, std::generic_category()};
}

std::error_code SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {errno, std::generic_category()};
  const std::error_code error = SyncFile(fd);
  ::close(fd);
  return error;
}

#endif

}  // namespace mirelo
