#pragma once

// Which file a name stands for on the disk, so that two names of one file (a hard link, a symbolic link,
// "./a" and "a", another case of letters on a file system that ignores it) are known as the same file.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace mirelo {

// The device (volume) and the file's number on it; a symbolic link stands for the file it leads to.
struct FileIdentity {
  std::uint64_t Device = 0;
  std::uint64_t File = 0;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Nothing when no file (or folder) of that name exists or the system does not say.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

}  // namespace mirelo
