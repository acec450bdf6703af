#pragma once

// A file opened for reading only when it is a regular file, and never by waiting: a FIFO, a named pipe,
// a device or a folder is given up at once, before anything is read from it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace mirelo {

class RegularFile {
 public:
  explicit RegularFile(const std::filesystem::path& path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  bool IsOpen() const;
  // The length when the file was opened.
  std::uint64_t Size() const { return size_; }

  // Reads up to dst.size() bytes at `offset`; fewer at the end of the file. Empty on a read error.
  std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<std::uint8_t> dst) const;

 private:
#ifdef _WIN32
  void* handle_ = nullptr;  // a HANDLE; null when nothing is open
#else
  int fd_ = -1;
#endif
  std::uint64_t size_ = 0;
};

}  // namespace mirelo
