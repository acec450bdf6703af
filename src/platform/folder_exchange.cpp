#include "platform/folder_exchange.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

namespace mirelo {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

using Pid = DWORD;
Pid OwnPid() { return ::GetCurrentProcessId(); }

bool ProcessLives(Pid pid) {
  const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  // A process we may not look at is somebody's, alive.
  if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  const bool lives = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  ::CloseHandle(process);
  return lives;
}

std::error_code LastError() { return {static_cast<int>(::GetLastError()), std::system_category()}; }

// A rename that never replaces, and is on the disk when it returns.
std::error_code Move(const fs::path& from, const fs::path& to) {
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
  return LastError();
}

// Windows cannot exchange two folders.
std::error_code Exchange(const fs::path&, const fs::path&) { return std::make_error_code(std::errc::not_supported); }

#else

using Pid = pid_t;
Pid OwnPid() { return ::getpid(); }

bool ProcessLives(Pid pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

std::error_code Errno() { return {errno, std::generic_category()}; }

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif

// renameat2(2); through the system call where the C library has no wrapper for it.
int RenameAt2(const fs::path& from, const fs::path& to, unsigned flags) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 28))
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
#elif defined(SYS_renameat2)
  return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags));
#else
  errno = ENOSYS;
  return -1;
#endif
}

bool Unsupported(int err) { return err == EINVAL || err == ENOSYS; }

// A rename that does not replace a folder that appeared at `to`. A file system without RENAME_NOREPLACE
// gets rename(2), which would replace an empty folder there (and refuses any other).
std::error_code Move(const fs::path& from, const fs::path& to) {
  if (RenameAt2(from, to, RENAME_NOREPLACE) == 0) return {};
  if (!Unsupported(errno)) return Errno();
  if (::rename(from.c_str(), to.c_str()) == 0) return {};
  return Errno();
}

std::error_code Exchange(const fs::path& a, const fs::path& b) {
  if (RenameAt2(a, b, RENAME_EXCHANGE) == 0) return {};
  return Unsupported(errno) ? std::make_error_code(std::errc::not_supported) : Errno();
}

#endif

const std::string kStage = ".mirelo-stage-";
const std::string kOld = ".mirelo-old-";

std::string RandomTag() {
  static std::mt19937_64 generator{std::random_device{}()};
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
  std::string tag;
  for (int i = 0; i < 8; ++i) tag += kLetters[pick(generator)];
  return tag;
}

fs::path Parent(const fs::path& target) {
  const fs::path parent = target.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// ".NAME" + kind + "<pid>-<random>" beside target.
fs::path OurName(const fs::path& target, const std::string& kind) {
  fs::path name = target.filename();
  name = fs::path(".") += name;
  name += kind + std::to_string(OwnPid()) + '-' + RandomTag();
  return Parent(target) / name;
}

// The pid in one of our names beside `target` of the given kind, or 0 for any other name. The names are
// compared as the system's strings (UTF-16 on Windows), so that no name needs converting.
Pid OwnerOf(const fs::path& entry, const fs::path& target, const std::string& kind) {
  fs::path prefix = fs::path(".") += target.filename();
  prefix += kind;
  const fs::path::string_type name = entry.filename().native();
  const fs::path::string_type& head = prefix.native();
  if (name.size() <= head.size() || name.compare(0, head.size(), head) != 0) return 0;
  std::uint64_t pid = 0;
  std::size_t at = head.size();
  for (; at < name.size() && name[at] >= '0' && name[at] <= '9' && pid <= 0xFFFFFFFF; ++at) {
    pid = pid * 10 + static_cast<std::uint64_t>(name[at] - '0');
  }
  if (at == head.size() || at + 1 >= name.size() || name[at] != '-' || pid > 0x7FFFFFFF) return 0;
  return static_cast<Pid>(pid);
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

}  // namespace

std::error_code MakeStagingFolder(const fs::path& target, fs::path& made) {
  std::error_code ec;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path name = OurName(target, kStage);
    if (fs::create_directory(name, ec)) {
      made = name;
      return {};
    }
    if (ec) return ec;  // create_directory says false without an error when the name was taken
  }
  return std::make_error_code(std::errc::file_exists);
}

std::error_code ExchangeFolders(const fs::path& staging, const fs::path& target, fs::path& old, FolderExchange& how) {
  std::error_code error = Exchange(staging, target);
  if (!error) {
    old = staging;
    how = FolderExchange::Atomic;
    return {};
  }
  if (error != std::errc::not_supported) return error;
  // Two steps: the old folder aside, then the new one in its place; a failure puts the old one back.
  const fs::path aside = OurName(target, kOld);
  if ((error = Move(target, aside))) return error;
  if ((error = Move(staging, target))) {
    Move(aside, target);
    return error;
  }
  old = aside;
  how = FolderExchange::TwoSteps;
  return {};
}

std::error_code MoveFolderIntoPlace(const fs::path& staging, const fs::path& target) { return Move(staging, target); }

std::error_code LinkEntries(const fs::path& from, const fs::path& to, const std::vector<fs::path>& skip) {
  std::error_code ec;
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path name = it->path().filename();
    if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
    const fs::path made = to / name;
    const fs::file_status status = it->symlink_status(ec);
    if (ec) return ec;
    if (status.type() == fs::file_type::directory) {
      if (!fs::create_directory(made, it->path(), ec) && !ec) ec = std::make_error_code(std::errc::file_exists);
      if (ec || (ec = LinkEntries(it->path(), made, {}))) return ec;
      continue;
    }
    fs::create_hard_link(it->path(), made, ec);
    // A file system without hard links (FAT) gets a copy of a file; what cannot be copied is an error.
    if (ec && status.type() == fs::file_type::regular) {
      ec.clear();
      fs::copy_file(it->path(), made, ec);
    }
    if (ec) return ec;
  }
  return ec;
}

int RemoveAbandoned(const fs::path& target) {
  std::vector<fs::path> stages;
  std::vector<fs::path> olds;
  std::error_code ec;
  for (fs::directory_iterator it(Parent(target), ec), end; !ec && it != end; it.increment(ec)) {
    for (const auto& [kind, list] : {std::pair{&kStage, &stages}, std::pair{&kOld, &olds}}) {
      const Pid pid = OwnerOf(it->path(), target, *kind);
      if (pid != 0 && pid != OwnPid() && !ProcessLives(pid)) list->push_back(it->path());
    }
  }
  int done = 0;
  for (const fs::path& old : olds) {
    // Killed between the two steps: the old folder goes back where it was.
    if (!Exists(target) && !MoveFolderIntoPlace(old, target)) {
      ++done;
      continue;
    }
    stages.push_back(old);
  }
  for (const fs::path& stage : stages) {
    std::error_code removed;
    fs::remove_all(stage, removed);
    if (!removed) ++done;
  }
  return done;
}

}  // namespace mirelo
