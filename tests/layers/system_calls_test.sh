#!/usr/bin/env bash
# Only src/platform speaks to the operating system: every other folder of src/ builds unchanged for Linux
# and for Windows. Fails, naming the file and line, when one includes a POSIX or Win32 header or calls
# the C library's file functions at global scope (::open, ::stat, ...). --check names a folder to check
# instead, to show that the check finds what it should.
#   system_calls_test.sh SRC_FOLDER [--check FOLDER]
set -euo pipefail
src=$1
shift
check=$src
while [ $# -gt 0 ]; do
  case $1 in
    --check) check=$2 ;;
  esac
  shift 2
done

headers='unistd|fcntl|dirent|sys/[a-z_]+|windows|winbase|fileapi|io|direct|share|shlobj|shellapi|pwd|grp|dlfcn|poll|termios'
calls='open|openat|close|read|write|pread|pwrite|lseek|stat|fstat|lstat|fstatat|fsync|fdatasync|fcntl|ioctl|mkdir|rmdir|unlink|unlinkat|rename|renameat|renameat2|link|symlink|readlink|opendir|readdir|dup|dup2|pipe|mkfifo|access|chmod|_wopen|_open|_close|_read|_write|_wstat|_get_osfhandle|_open_osfhandle|CreateFileW|CreateFileA|MoveFileExW|ReplaceFileW|GetFileInformationByHandle|GetFileType|FlushFileBuffers|GetLastError|DeleteFileW'

found=$(find "$check" -type f \( -name '*.cpp' -o -name '*.h' \) ! -path "$src/platform/*" -print0 |
  xargs -0 grep -nHE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($headers)\.h>|(^|[^[:alnum:]_:])::($calls)[[:space:]]*\(" || true)
if [ -n "$found" ]; then
  echo "System calls outside src/platform (move them into a src/platform file with both branches):"
  echo "$found"
  exit 1
fi
echo "No system call outside src/platform"
