#pragma once

// File names as UTF-8 text and as the system's paths. On POSIX a path is bytes and they are kept
// unchanged both ways, so a name that is not UTF-8 survives; on Windows a path is UTF-16, and text that
// is not UTF-8 (or a path with a lone surrogate) gets U+FFFD where it breaks.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace mirelo {

// The longest path the system opens, in the units of its native paths: bytes on POSIX (PATH_MAX less its
// terminating NUL), UTF-16 code units on Windows (its long-path limit, less the NUL). A longer value read
// from a file cannot name anything, and is refused before any other work is spent on it.
#ifdef _WIN32
inline constexpr std::size_t kMaxPathUnits = 32767 - 1;
#else
inline constexpr std::size_t kMaxPathUnits = 4096 - 1;
#endif

bool PathLengthAllowed(const std::filesystem::path& path);

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace mirelo
