#pragma once

// What a name on the disk is, and files opened for reading only once they are known to be regular files,
// never by waiting: a FIFO or named pipe, a device or a folder is told apart before anything is read. The
// descriptors are the C runtime's, the kind QFile::open(int) takes on both systems.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

namespace mirelo {

enum class FileKind { Regular, Folder, CharacterDevice, BlockDevice, Fifo, Socket, Other };

struct FileStatus {
  // Set when the name cannot be looked at; std::errc::no_such_file_or_directory when it names nothing.
  std::error_code error;
  FileKind kind = FileKind::Other;
  std::uint64_t size = 0;  // of a regular file
};

// What `path` names, following symbolic links.
FileStatus StatusOf(const std::filesystem::path& path);

// The kind a POSIX st_mode names (the C runtime's on Windows).
FileKind FileKindOfMode(unsigned mode);

struct OpenedFile {
  int fd = -1;  // open for reading when the status is of a regular file, -1 otherwise
  FileStatus status;
};

// Opens `path` for reading when it is a regular file; anything else is closed again without a read.
OpenedFile OpenRegularForReading(const std::filesystem::path& path);

// Reads up to dst.size() bytes (fewer at the end of the file); `got` is 0 at the end.
std::error_code ReadFromDescriptor(int fd, std::span<std::uint8_t> dst, std::size_t& got);

void CloseDescriptor(int fd);

}  // namespace mirelo
