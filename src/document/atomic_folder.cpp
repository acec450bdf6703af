#include "document/atomic_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/file_sync.h"
#include "platform/folder_exchange.h"

namespace mirelo {

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

std::filesystem::path Fs(const QString& path) { return Native(path).toStdString(); }
QString FromFs(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

// The system's reason as the other file operations give it.
QString ErrorText(const std::error_code& error) {
  return error.category() == std::generic_category() ? SystemErrorText(error.value())
                                                     : QString::fromStdString(error.message());
}

// Writes a whole file of the staging folder, which nobody else sees: no temporary name of its own is
// needed, and its data is synced with the others' at the commit. 0 or the errno.
int WriteStaged(const QString& path, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  const std::uint8_t* at = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      ::close(fd);
      return err;
    }
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  return ::close(fd) == 0 ? 0 : errno;
}

// Syncs the files together: the file system commits syncs that wait at the same time in one go, where one
// after the other each would wait for a commit of its own. The index of the first that failed and its
// errno, or -1.
std::pair<int, int> SyncAll(const QStringList& paths) {
  const int n = static_cast<int>(paths.size());
  std::vector<int> errors(static_cast<std::size_t>(n), 0);
  const auto syncRange = [&](int from, int step) {
    for (int i = from; i < n; i += step) {
      const int fd = ::open(Native(paths[i]).constData(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) {
        errors[static_cast<std::size_t>(i)] = errno;
        continue;
      }
      errors[static_cast<std::size_t>(i)] = SyncFile(fd).value();
      ::close(fd);
    }
  };
  const int threads = std::min(n, 16);
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t) workers.emplace_back(syncRange, t, threads);
  syncRange(0, std::max(threads, 1));
  for (std::thread& w : workers) w.join();
  for (int i = 0; i < n; ++i) {
    if (errors[static_cast<std::size_t>(i)] != 0) return {i, errors[static_cast<std::size_t>(i)]};
  }
  return {-1, 0};
}

}  // namespace

namespace {

// "frames/" is shown as "frames", and its files as "frames/frame-00001.png".
QString WithoutTrailingSlashes(QString dir) {
  while (dir.size() > 1 && dir.endsWith(u'/')) dir.chop(1);
  return dir;
}

}  // namespace

AtomicFolder::AtomicFolder(const QString& dir)
    : shown_(WithoutTrailingSlashes(dir)),
      dir_(dir.isEmpty() ? QString() : QDir::cleanPath(QDir(dir).absolutePath())) {}

AtomicFolder::~AtomicFolder() { Cancel(); }

QString AtomicFolder::Shown(const QString& name) const { return QDir(shown_).filePath(name); }
QString AtomicFolder::InStaging(const QString& name) const { return staging_ + u'/' + name; }
QString AtomicFolder::InPlace(const QString& name) const { return dir_ + u'/' + name; }

bool AtomicFolder::Fail(SaveOutcome outcome, const QString& reason, const QString& shownPath) {
  return Fail(SaveResult{outcome, reason, -1}, shownPath);
}

bool AtomicFolder::Fail(const SaveResult& result, const QString& shownPath) {
  if (result_.Ok()) {
    result_ = result;
    failedPath_ = shownPath;
  }
  Cancel();
  return false;
}

bool AtomicFolder::Open() {
  if (dir_.isEmpty())
    return Fail(SaveOutcome::CannotCreate, QCoreApplication::translate("Reason", "no folder name"), shown_);
  struct stat st {};
  if (::stat(Native(dir_).constData(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) {
      return Fail(SaveOutcome::CannotCreate,
                  FileKindText(st.st_mode) + QCoreApplication::translate("Reason", ", not a folder"), shown_);
    }
    existed_ = true;
  } else if (errno == ENOENT) {
    // The folders above it that are missing are made now and removed again if the set fails.
    const QFileInfo info(dir_);
    QStringList missing;
    for (QString up = info.absolutePath(); !QFileInfo::exists(up); up = QFileInfo(up).absolutePath()) {
      missing.prepend(up);
    }
    for (const QString& folder : missing) {
      if (::mkdir(Native(folder).constData(), 0777) != 0) {
        return Fail(SaveOutcome::CannotCreate, SystemErrorText(errno), shown_);
      }
      madeOnTheWay_ << folder;
    }
  } else {
    return Fail(SaveOutcome::CannotCreate, SystemErrorText(errno), shown_);
  }
  // What runs that were killed left beside the folder goes before this run adds its own.
  RemoveAbandoned(Fs(dir_));
  std::filesystem::path made;
  if (const std::error_code error = MakeStagingFolder(Fs(dir_), made)) {
    return Fail(SaveOutcome::CannotCreate, ErrorText(error), shown_);
  }
  staging_ = FromFs(made);
  // The new folder takes the old one's place, and its permissions.
  if (existed_) ::chmod(Native(staging_).constData(), st.st_mode & 07777);
  return true;
}

bool AtomicFolder::Admits(const QString& name) {
  if (!result_.Ok() || staging_.isEmpty()) return false;
  if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") {
    return Fail(SaveOutcome::CannotCreate, QCoreApplication::translate("Reason", "not a bare file name"), Shown(name));
  }
  if (!existed_) return true;
  struct stat st {};
  if (::stat(Native(InPlace(name)).constData(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return Fail(SaveOutcome::NotRegularFile, FileKindText(st.st_mode), Shown(name));
  } else if (errno != ENOENT) {
    return Fail(SaveOutcome::CannotCreate, SystemErrorText(errno), Shown(name));
  }
  return true;
}

bool AtomicFolder::Add(const QString& name, std::span<const std::uint8_t> bytes) {
  if (!Admits(name)) return false;
  appending_.erase(name);  // a whole file takes the place of one being appended to
  if (const int err = WriteStaged(InStaging(name), bytes); err != 0) {
    return Fail(err == ENOSPC || err == EIO || err == EDQUOT ? SaveOutcome::WriteFailed : SaveOutcome::CannotCreate,
                SystemErrorText(err), Shown(name));
  }
  if (!names_.contains(name)) names_ << name;
  if (!unsynced_.contains(name)) unsynced_ << name;
  return true;
}

bool AtomicFolder::Append(const QString& name, std::span<const std::uint8_t> bytes) {
  auto it = appending_.find(name);
  if (it == appending_.end()) {
    if (!Admits(name)) return false;
    auto file = std::make_unique<AtomicFile>(InStaging(name), AtomicFile::FolderSync::ByCaller);
    if (!file->Open()) return Fail(file->Result(), Shown(name));
    it = appending_.emplace(name, std::move(file)).first;
    if (!names_.contains(name)) names_ << name;
  }
  if (!it->second->Write(bytes)) return Fail(it->second->Result(), Shown(name));
  return true;
}

bool AtomicFolder::Commit() {
  if (!result_.Ok() || staging_.isEmpty()) return false;
  QStringList staged;
  for (const QString& name : unsynced_) staged << InStaging(name);
  if (const auto [failed, syncErr] = SyncAll(staged); failed >= 0) {
    return Fail(SaveOutcome::WriteFailed, SystemErrorText(syncErr), Shown(unsynced_[failed]));
  }
  unsynced_.clear();
  for (auto& [name, file] : appending_) {
    if (!file->Commit()) return Fail(file->Result(), Shown(name));
  }
  appending_.clear();
  if (existed_ && !CarryOverTheOldFolder()) return false;
  int err = 0;
  if (!SyncFolder(staging_, err)) {
    return Fail(SaveOutcome::WriteFailed,
                QCoreApplication::translate("Reason", "the folder could not be synced: ") + SystemErrorText(err),
                shown_);
  }
  if (existed_) return ReplaceExistingFolder();
  // A folder that appeared meanwhile is not replaced, even an empty one.
  if (const std::error_code error = MoveFolderIntoPlace(Fs(staging_), Fs(dir_))) {
    return Fail(SaveOutcome::WriteFailed, ErrorText(error), shown_);
  }
  staging_.clear();
  madeOnTheWay_.clear();
  return SyncParent();
}

bool AtomicFolder::SyncParent() {
  int err = 0;
  if (!SyncFolder(QFileInfo(dir_).absolutePath(), err)) {
    return Fail(SaveOutcome::WriteFailed,
                QCoreApplication::translate("Reason", "the folder could not be synced: ") + SystemErrorText(err),
                shown_);
  }
  return true;
}

bool AtomicFolder::CarryOverTheOldFolder() {
  // Looked at again: a namesake may have changed since its file was added.
  std::vector<std::filesystem::path> ours;
  for (const QString& name : names_) {
    struct stat st {};
    if (::stat(Native(InPlace(name)).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
      return Fail(SaveOutcome::NotRegularFile, FileKindText(st.st_mode), Shown(name));
    }
    ours.push_back(Fs(name));
  }
  // The files of the old folder that the set does not name go into the new one too, as links to the same
  // files: nothing of the user's is lost with the old folder.
  if (const std::error_code error = LinkEntries(Fs(dir_), Fs(staging_), ours)) {
    return Fail(SaveOutcome::WriteFailed, ErrorText(error), shown_);
  }
  return true;
}

bool AtomicFolder::ReplaceExistingFolder() {
  std::filesystem::path old;
  FolderExchange how{};
  if (const std::error_code error = ExchangeFolders(Fs(staging_), Fs(dir_), old, how)) {
    return Fail(SaveOutcome::WriteFailed, ErrorText(error), shown_);
  }
  staging_.clear();
  // Whatever was put into the old folder after its files were linked is moved over before it goes.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(old, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path moved = Fs(dir_) / it->path().filename();
    std::error_code there;
    if (std::filesystem::symlink_status(moved, there).type() == std::filesystem::file_type::not_found) {
      std::filesystem::rename(it->path(), moved, there);
    }
  }
  std::filesystem::remove_all(old, ec);  // what is left is a later run's to remove
  return SyncParent();
}

void AtomicFolder::Cancel() {
  appending_.clear();  // each uncommitted file removes its temporary file
  if (!staging_.isEmpty()) QDir(staging_).removeRecursively();
  staging_.clear();
  for (auto folder = madeOnTheWay_.rbegin(); folder != madeOnTheWay_.rend(); ++folder) {
    ::rmdir(Native(*folder).constData());
  }
  madeOnTheWay_.clear();
}

}  // namespace mirelo
