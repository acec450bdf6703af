# Cross-compiling for 64-bit Windows with Debian's mingw-w64. The posix flavour of the compiler carries
# std::thread and std::async, which the tests use; the runtime is linked in statically so that the
# core's programs run under wine (or on Windows) without any DLL beside them (script/windows-build turns
# that off: beside Qt's DLLs the programs share their C++ runtime). Tests run through wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# MIRELO_WINDOWS_PREFIX: where script/windows-qt installed Qt, libpng and giflib for Windows.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${MIRELO_WINDOWS_PREFIX})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MIRELO_WINDOWS_PREFIX)
if(MIRELO_WINDOWS_PREFIX)
  list(APPEND CMAKE_PREFIX_PATH ${MIRELO_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(MIRELO_WINE NAMES wine64 wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MIRELO_WINE})
