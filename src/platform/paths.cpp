/*
 * Converts file names between UTF-8 text and native paths, and checks a path's length against the
 * limit. The Windows conversions call the system twice, first for the size and then to fill a
 * string of that size; elsewhere the bytes are copied.
 */
#include "platform/paths.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <climits>
#endif

namespace mirelo {

#if defined(PATH_MAX) && !defined(_WIN32)
// PATH_MAX counts the terminating NUL, so a system whose limit differs from the header's stops the
// build here.
static_assert(kMaxPathUnits == PATH_MAX - 1, "the system's path limit");
#endif

bool PathLengthAllowed(const std::filesystem::path& path) { return path.native().size() <= kMaxPathUnits; }

#ifdef _WIN32

// Without MB_ERR_INVALID_CHARS both calls put U+FFFD where the input breaks instead of failing.
std::filesystem::path PathFromUtf8(std::string_view utf8) {
  // The system call fails on a length of 0, so empty text returns before it.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return std::filesystem::path(std::move(wide));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // With an explicit length no NUL is counted: the single unit U+20AC asks for 3 bytes.
  std::string utf8(
      static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)),
      '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
  return utf8;
}

#else

std::filesystem::path PathFromUtf8(std::string_view utf8) { return std::filesystem::path(std::string(utf8)); }

std::string PathToUtf8(const std::filesystem::path& path) { return path.native(); }

#endif

}  // namespace mirelo
