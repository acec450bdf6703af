#include "platform/console.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace mirelo {

#ifdef _WIN32

// Only for a real console: a pipe or a file takes the bytes as they are.
void UseUtf8Console() {
  ::SetConsoleOutputCP(CP_UTF8);
  ::SetConsoleCP(CP_UTF8);
}

#else

void UseUtf8Console() {}

#endif

}  // namespace mirelo
