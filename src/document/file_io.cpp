#include "document/file_io.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "document/file_names.h"
#include "document/paths.h"
#include "platform/file_status.h"
#include "platform/file_sync.h"

namespace mirelo {

namespace {

// Any error means the bytes may not be on the disk (a file system that cannot sync reports none).
bool Synced(int fd, int& err) {
  const std::error_code ec = SyncFile(fd);
  err = ec.value();
  return !ec;
}

// A descriptor for reading `path`, opened without blocking and checked to be a regular file.
int OpenRegular(const QString& path, std::uint64_t& size, QString& error) {
  const OpenedFile opened = OpenRegularForReading(ToFsPath(path));
  if (opened.status.error) {
    error = opened.status.error == std::errc::no_such_file_or_directory
                ? QCoreApplication::translate("Reason", "no such file")
                : SystemErrorText(opened.status.error);
    return -1;
  }
  if (opened.fd < 0) {
    error = FileKindText(opened.status.kind) + QCoreApplication::translate("Reason", ", not a regular file");
    return -1;
  }
  size = opened.status.size;
  return opened.fd;
}

}  // namespace

bool SyncFolder(const QString& folder, int& err) {
  const std::error_code ec = SyncFolder(ToFsPath(folder));
  err = ec.value();
  return !ec;
}

QString SystemErrorText(int err) {
  // The common ones in both languages, in the C library's English words; the others as the C library
  // words them in the process's locale.
  switch (err) {
    case ENOENT:
      return QCoreApplication::translate("Reason", "No such file or directory");
    case EACCES:
      return QCoreApplication::translate("Reason", "Permission denied");
    case EPERM:
      return QCoreApplication::translate("Reason", "Operation not permitted");
    case ENOSPC:
      return QCoreApplication::translate("Reason", "No space left on device");
    case EROFS:
      return QCoreApplication::translate("Reason", "Read-only file system");
    case EISDIR:
      return QCoreApplication::translate("Reason", "Is a directory");
    case ENOTDIR:
      return QCoreApplication::translate("Reason", "Not a directory");
    case EEXIST:
      return QCoreApplication::translate("Reason", "File exists");
    case ENAMETOOLONG:
      return QCoreApplication::translate("Reason", "File name too long");
    case EIO:
      return QCoreApplication::translate("Reason", "Input/output error");
#ifdef EDQUOT  // not every C library has it
    case EDQUOT:
      return QCoreApplication::translate("Reason", "Disk quota exceeded");
#endif
    default:
      return QString::fromLocal8Bit(std::strerror(err));
  }
}

QString SystemErrorText(const std::error_code& error) {
  if (error.category() == std::generic_category()) return SystemErrorText(error.value());
  return QString::fromLocal8Bit(error.message()).trimmed();  // Windows' own words end with a line break
}

QString FileKindText(FileKind kind) {
  switch (kind) {
    case FileKind::Regular:
      return QCoreApplication::translate("Reason", "a regular file");
    case FileKind::Folder:
      return QCoreApplication::translate("Reason", "a folder");
    case FileKind::CharacterDevice:
      return QCoreApplication::translate("Reason", "a character device");
    case FileKind::BlockDevice:
      return QCoreApplication::translate("Reason", "a block device");
    case FileKind::Fifo:
      return QCoreApplication::translate("Reason", "a FIFO");
    case FileKind::Socket:
      return QCoreApplication::translate("Reason", "a socket");
    case FileKind::Other:
      break;
  }
  return QCoreApplication::translate("Reason", "not a regular file");
}

QString FileKindText(unsigned mode) { return FileKindText(FileKindOfMode(mode)); }

bool OpenRegularFile(const QString& path, QFile& file, QString& error) {
  std::uint64_t size = 0;
  const int fd = OpenRegular(path, size, error);
  if (fd < 0) return false;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    error = file.errorString();
    CloseDescriptor(fd);
    return false;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const QString& path, qint64 maxBytes, QString& error) {
  std::uint64_t size = 0;
  const int fd = OpenRegular(path, size, error);
  if (fd < 0) return std::nullopt;
  if (size > static_cast<std::uint64_t>(maxBytes)) {
    CloseDescriptor(fd);
    error = QCoreApplication::translate("Reason", "%1 bytes is larger than the %2 bytes expected at most")
                .arg(size)
                .arg(maxBytes);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(maxBytes) + 1);
  std::size_t got = 0;
  while (got < bytes.size()) {
    std::size_t n = 0;
    if (const std::error_code ec = ReadFromDescriptor(fd, std::span(bytes).subspan(got), n)) {
      error = SystemErrorText(ec);
      CloseDescriptor(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += n;
  }
  CloseDescriptor(fd);
  if (got > static_cast<std::size_t>(maxBytes)) {  // grew while it was read
    error = QCoreApplication::translate("Reason", "larger than the %1 bytes expected at most").arg(maxBytes);
    return std::nullopt;
  }
  bytes.resize(got);
  return bytes;
}

AtomicFile::AtomicFile(const QString& path, FolderSync sync) : path_(path), sync_(sync) {}

AtomicFile::~AtomicFile() { Cancel(); }

bool AtomicFile::Fail(SaveOutcome outcome, const QString& reason) {
  if (result_.Ok()) result_ = {outcome, reason, -1};
  Cancel();
  return false;
}

QString AtomicFile::Reason(int err) const {
  static const QString unknown = QFile().errorString();  // what Qt says when it has nothing to say
  if (file_ && file_->error() != QFileDevice::NoError && file_->errorString() != unknown) return file_->errorString();
  if (err != 0) return SystemErrorText(err);
  return unknown;
}

bool AtomicFile::Open() {
  if (path_.isEmpty()) return Fail(SaveOutcome::CannotCreate, QCoreApplication::translate("Reason", "no file name"));
  if (const auto refused = RefusedName(QFileInfo(path_).fileName())) return Fail(SaveOutcome::CannotCreate, *refused);
  // stat follows a symbolic link, as the save does: a link to a regular file has that file replaced. A name
  // the system cannot take (too long, a file for a folder on the way) is refused here with its reason: the
  // temporary file may well be created where the final name never could be.
  const FileStatus status = StatusOf(ToFsPath(path_));
  if (!status.error) {
    if (status.kind != FileKind::Regular) return Fail(SaveOutcome::NotRegularFile, FileKindText(status.kind));
  } else if (status.error != std::errc::no_such_file_or_directory) {
    return Fail(SaveOutcome::CannotCreate, SystemErrorText(status.error));
  }
  file_ = std::make_unique<QSaveFile>(path_);
  errno = 0;
  if (!file_->open(QIODevice::WriteOnly)) return Fail(SaveOutcome::CannotCreate, Reason(errno));
  return true;
}

bool AtomicFile::Write(std::span<const std::uint8_t> bytes) {
  if (!file_) return false;
  const auto size = static_cast<qint64>(bytes.size());
  errno = 0;
  if (file_->write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
    return Fail(SaveOutcome::WriteFailed, Reason(errno));
  }
  return true;
}

bool AtomicFile::Commit() {
  if (!file_) return false;
  // QSaveFile::commit() ignores a failure of the flush it makes on closing (a small file is usually still
  // in its buffer then) and of the sync, and renames the short file over the old one all the same. Flush
  // and sync here, while the old file can still be kept.
  errno = 0;
  if (!file_->flush()) return Fail(SaveOutcome::WriteFailed, Reason(errno));
  int err = 0;
  if (!Synced(file_->handle(), err)) return Fail(SaveOutcome::WriteFailed, SystemErrorText(err));
  errno = 0;
  if (!file_->commit()) return Fail(SaveOutcome::WriteFailed, Reason(errno));
  file_.reset();
  if (sync_ == FolderSync::ByCaller) return true;
  const QFileInfo written(QFileInfo(path_).canonicalFilePath());
  if (!SyncFolder(written.absolutePath(), err)) {
    return Fail(SaveOutcome::WriteFailed,
                QCoreApplication::translate("Reason", "the folder could not be synced: ") + SystemErrorText(err));
  }
  return true;
}

void AtomicFile::Cancel() {
  if (!file_) return;
  file_->cancelWriting();
  file_.reset();  // the temporary file goes with it
}

SaveResult WriteFileAtomically(const QString& path, std::span<const std::uint8_t> bytes) {
  AtomicFile file(path);
  if (file.Open() && file.Write(bytes)) file.Commit();
  return file.Result();
}

}  // namespace mirelo
