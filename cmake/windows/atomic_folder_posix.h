// Stopgap for the Windows build only: the POSIX calls of src/document/atomic_folder.cpp on the C runtime
// and Win32, until they move into src/platform. Force-included into that one file by
// src/document/CMakeLists.txt; nothing else sees it.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

// Every file there is written and read as bytes: the C runtime's text mode would turn \n into \r\n.
#define O_CLOEXEC _O_BINARY
#define AT_FDCWD (-100)
#define EDQUOT ENOSPC  // no quotas in the C runtime's errors
#define RENAME_NOREPLACE 1u
#define RENAME_EXCHANGE 2u

inline int mkdir(const char* path, int /*mode*/) { return ::_mkdir(path); }
inline int lstat(const char* path, struct stat* st) { return ::stat(path, st); }

// MoveFileEx replaces a file only when asked; it cannot exchange two names, which the caller hears as
// EINVAL (what a Linux file system without the flag says) and handles.
inline int renameat2(int, const char* from, int, const char* to, unsigned flags) {
  if (flags & RENAME_EXCHANGE) {
    errno = EINVAL;
    return -1;
  }
  DWORD how = MOVEFILE_WRITE_THROUGH;
  if (!(flags & RENAME_NOREPLACE)) how |= MOVEFILE_REPLACE_EXISTING;
  if (::MoveFileExA(from, to, how)) return 0;
  switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      errno = ENOENT;
      break;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      errno = EEXIST;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      errno = EACCES;
      break;
    default:
      errno = EIO;
  }
  return -1;
}
