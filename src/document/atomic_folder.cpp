#include "document/atomic_folder.h"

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

#include "document/file_names.h"
#include "document/paths.h"
#include "platform/file_status.h"
#include "platform/file_sync.h"
#include "platform/folder_exchange.h"
#include "platform/whole_file.h"

namespace mirelo {

namespace {

std::filesystem::path Fs(const QString& path) { return ToFsPath(path); }
QString FromFs(const std::filesystem::path& path) { return FromFsPath(path); }

// The system's reason as the other file operations give it.
QString ErrorText(const std::error_code& error) {
  return error.category() == std::generic_category() ? SystemErrorText(error.value())
                                                     : QString::fromStdString(error.message());
}

// Writes a whole file of the staging folder, which nobody else sees: no temporary name of its own is
// needed, and its data is synced with the others' at the commit. 0 or the errno.
int WriteStaged(const QString& path, std::span<const std::uint8_t> bytes) {
  return WriteWholeFile(Fs(path), bytes).value();
}

// A full disk or a failing one: the bytes could not be written, as opposed to a file that could not be made.
bool IsWriteError(int err) {
#ifdef EDQUOT  // not every C library has it
  if (err == EDQUOT) return true;
#endif
  return err == ENOSPC || err == EIO;
}

// Syncs the files together: the file system commits syncs that wait at the same time in one go, where one
// after the other each would wait for a commit of its own. The index of the first that failed and its
// errno, or -1.
std::pair<int, int> SyncAll(const QStringList& paths) {
  const int n = static_cast<int>(paths.size());
  std::vector<int> errors(static_cast<std::size_t>(n), 0);
  const auto syncRange = [&](int from, int step) {
    for (int i = from; i < n; i += step) {
      errors[static_cast<std::size_t>(i)] = SyncFileAt(Fs(paths[i])).value();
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
  if (const auto refused = RefusedName(QFileInfo(dir_).fileName())) {
    return Fail(SaveOutcome::CannotCreate, *refused, shown_);
  }
  const FileStatus status = StatusOf(Fs(dir_));
  if (!status.error) {
    if (status.kind != FileKind::Folder) {
      return Fail(SaveOutcome::CannotCreate,
                  FileKindText(status.kind) + QCoreApplication::translate("Reason", ", not a folder"), shown_);
    }
    existed_ = true;
  } else if (status.error == std::errc::no_such_file_or_directory) {
    // The folders above it that are missing are made now and removed again if the set fails.
    const QFileInfo info(dir_);
    QStringList missing;
    for (QString up = info.absolutePath(); !QFileInfo::exists(up); up = QFileInfo(up).absolutePath()) {
      missing.prepend(up);
    }
    for (const QString& folder : missing) {
      if (const auto refused = RefusedName(QFileInfo(folder).fileName())) {
        return Fail(SaveOutcome::CannotCreate, *refused, shown_);
      }
    }
    for (const QString& folder : missing) {
      std::error_code error;
      if (!std::filesystem::create_directory(Fs(folder), error) || error) {
        return Fail(SaveOutcome::CannotCreate,
                    SystemErrorText(error ? error : std::make_error_code(std::errc::file_exists)), shown_);
      }
      madeOnTheWay_ << folder;
    }
  } else {
    return Fail(SaveOutcome::CannotCreate, SystemErrorText(status.error), shown_);
  }
  // What runs that were killed left beside the folder goes before this run adds its own.
  RemoveAbandoned(Fs(dir_));
  std::filesystem::path made;
  if (const std::error_code error = MakeStagingFolder(Fs(dir_), made)) {
    return Fail(SaveOutcome::CannotCreate, ErrorText(error), shown_);
  }
  staging_ = FromFs(made);
  // The new folder takes the old one's place, and its permissions.
  if (existed_) {
    std::error_code ignored;
    const auto permissions = std::filesystem::status(Fs(dir_), ignored).permissions();
    if (!ignored) std::filesystem::permissions(made, permissions, ignored);
  }
  return true;
}

bool AtomicFolder::Admits(const QString& name) {
  if (!result_.Ok() || staging_.isEmpty()) return false;
  if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") {
    return Fail(SaveOutcome::CannotCreate, QCoreApplication::translate("Reason", "not a bare file name"), Shown(name));
  }
  if (const auto refused = RefusedName(name)) return Fail(SaveOutcome::CannotCreate, *refused, Shown(name));
  if (!existed_) return true;
  const FileStatus status = StatusOf(Fs(InPlace(name)));
  if (!status.error) {
    if (status.kind != FileKind::Regular)
      return Fail(SaveOutcome::NotRegularFile, FileKindText(status.kind), Shown(name));
  } else if (status.error != std::errc::no_such_file_or_directory) {
    return Fail(SaveOutcome::CannotCreate, SystemErrorText(status.error), Shown(name));
  }
  return true;
}

bool AtomicFolder::Add(const QString& name, std::span<const std::uint8_t> bytes) {
  if (!Admits(name)) return false;
  appending_.erase(name);  // a whole file takes the place of one being appended to
  if (const int err = WriteStaged(InStaging(name), bytes); err != 0) {
    return Fail(IsWriteError(err) ? SaveOutcome::WriteFailed : SaveOutcome::CannotCreate, SystemErrorText(err),
                Shown(name));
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
    const FileStatus status = StatusOf(Fs(InPlace(name)));
    if (!status.error && status.kind != FileKind::Regular) {
      return Fail(SaveOutcome::NotRegularFile, FileKindText(status.kind), Shown(name));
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
    std::error_code ignored;
    std::filesystem::remove(Fs(*folder), ignored);  // only while empty: a folder someone filled stays
  }
  madeOnTheWay_.clear();
}

}  // namespace mirelo
