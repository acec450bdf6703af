#include "platform/stderr_capture.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <mutex>

namespace mirelo {

namespace {

// Held by the capture that has the standard error; the same thread may nest captures.
std::recursive_mutex gHeld;

#ifdef _WIN32

int Dup(int fd) { return ::_dup(fd); }
int Dup2(int from, int to) { return ::_dup2(from, to); }
int Close(int fd) { return ::_close(fd); }
long long Seek(int fd, long long offset) { return ::_lseeki64(fd, offset, SEEK_SET); }
long long Read(int fd, char* buffer, unsigned size) { return ::_read(fd, buffer, size); }

// A temporary file that goes when it is closed, as a C runtime descriptor.
int TemporaryFile() {
  wchar_t folder[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  if (!::GetTempPathW(MAX_PATH + 1, folder) || !::GetTempFileNameW(folder, L"mir", 0, name)) return -1;
  const HANDLE h = ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return -1;
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDWR | _O_BINARY);
  if (fd < 0) ::CloseHandle(h);
  return fd;
}

#else

int Dup(int fd) { return ::dup(fd); }
int Dup2(int from, int to) { return ::dup2(from, to); }
int Close(int fd) { return ::close(fd); }
long long Seek(int fd, long long offset) { return ::lseek(fd, static_cast<off_t>(offset), SEEK_SET); }
long long Read(int fd, char* buffer, unsigned size) { return ::read(fd, buffer, size); }

// A temporary file without a name: nothing to remove, whatever happens.
int TemporaryFile() {
  std::FILE* file = std::tmpfile();
  if (!file) return -1;
  const int fd = Dup(::fileno(file));
  std::fclose(file);
  return fd;
}

#endif

}  // namespace

struct StderrCapture::State {
  std::unique_lock<std::recursive_mutex> Lock{gHeld};
  int Saved = -1;  // the standard error as it was
  int File = -1;   // where it goes meanwhile
};

StderrCapture::StderrCapture() : state_(std::make_unique<State>()) {
  std::fflush(stderr);
  state_->File = TemporaryFile();
  if (state_->File >= 0) state_->Saved = Dup(2);
  if (state_->Saved < 0 || Dup2(state_->File, 2) < 0) {
    if (state_->Saved >= 0) Close(state_->Saved);
    if (state_->File >= 0) Close(state_->File);
    state_->Saved = state_->File = -1;
  }
}

StderrCapture::~StderrCapture() { Stop(); }

std::vector<std::string> StderrCapture::Stop() {
  std::vector<std::string> lines;
  if (!state_ || state_->Saved < 0) return lines;
  std::fflush(stderr);
  Dup2(state_->Saved, 2);
  Close(state_->Saved);
  state_->Saved = -1;
  std::string all;
  if (Seek(state_->File, 0) == 0) {
    char buffer[4096];
    // Enough for any library's messages; a flood beyond it is cut.
    for (long long n; all.size() < (1u << 16) && (n = Read(state_->File, buffer, sizeof buffer)) > 0;) {
      all.append(buffer, static_cast<std::size_t>(n));
    }
  }
  Close(state_->File);
  state_->File = -1;
  state_->Lock.unlock();
  std::size_t from = 0;
  while (from < all.size()) {
    std::size_t end = all.find('\n', from);
    if (end == std::string::npos) end = all.size();
    std::string line = all.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    from = end + 1;
  }
  return lines;
}

}  // namespace mirelo
