#pragma once

// Files written whole in one go by a caller that makes them durable later, all together: the files of a
// staging folder, which nobody else sees until it takes its place. Errors are the C runtime's errno
// values (std::generic_category) on both systems, so a full disk reads the same everywhere.

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

namespace mirelo {

// Creates `path` (or truncates it) and writes `bytes` to it, as bytes: no line ends are translated.
std::error_code WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Flushes the data of the file `path` to the disk (SyncFile on a descriptor opened for it).
std::error_code SyncFileAt(const std::filesystem::path& path);

}  // namespace mirelo
