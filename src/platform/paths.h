#pragma once

// File names as UTF-8 text and as the system's paths. On POSIX a path is bytes and they are kept
// unchanged both ways, so a name that is not UTF-8 survives; on Windows a path is UTF-16, and text that
// is not UTF-8 (or a path with a lone surrogate) gets U+FFFD where it breaks.

#include <filesystem>
#include <string>
#include <string_view>

namespace mirelo {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace mirelo
