#pragma once

// Making written bytes durable: the data of a file, and after a rename the folder entry that names it.
// Each gives an empty error code on success and the system's error otherwise.

#include <filesystem>
#include <system_error>

namespace mirelo {

// Flushes the file's buffers to the disk. `fd` is a C runtime descriptor, as QFileDevice::handle() gives
// on both systems. A file system that cannot sync has nothing to report.
std::error_code SyncFile(int fd);

// Makes the entries of `folder` durable, so that a file renamed into it is found there after a power
// loss. Windows writes folder entries through by itself: there only a folder that is not one fails.
std::error_code SyncFolder(const std::filesystem::path& folder);

}  // namespace mirelo
