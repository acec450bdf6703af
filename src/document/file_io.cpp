#include "document/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace mirelo {

namespace {

QString SystemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// What a path names when it is not a regular file, in words.
QString KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("a folder");
  if (S_ISCHR(mode)) return QStringLiteral("a character device");
  if (S_ISBLK(mode)) return QStringLiteral("a block device");
  if (S_ISFIFO(mode)) return QStringLiteral("a FIFO");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket");
  return QStringLiteral("not a regular file");
}

// A file system that cannot sync (EINVAL) has nothing to report; any other error means the bytes may not
// be on the disk.
bool Synced(int fd, int& err) {
  if (::fsync(fd) == 0 || errno == EINVAL) return true;
  err = errno;
  return false;
}

// After the rename the folder's entry must reach the disk too, or a power loss could bring back the old file.
bool SyncFolder(const QString& folder, int& err) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return false;
  }
  const bool ok = Synced(fd, err);
  ::close(fd);
  return ok;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const QString& path, qint64 maxBytes, QString& error) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno == ENOENT ? QStringLiteral("no such file") : SystemReason(errno);
    return std::nullopt;
  }
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!regular) {
    ::close(fd);
    error = QStringLiteral("not a regular file");
    return std::nullopt;
  }
  if (st.st_size > maxBytes) {
    ::close(fd);
    error = QStringLiteral("%1 bytes is larger than the %2 bytes expected at most").arg(st.st_size).arg(maxBytes);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(maxBytes) + 1);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = SystemReason(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got > static_cast<std::size_t>(maxBytes)) {  // grew while it was read
    error = QStringLiteral("larger than the %1 bytes expected at most").arg(maxBytes);
    return std::nullopt;
  }
  bytes.resize(got);
  return bytes;
}

AtomicFile::AtomicFile(const QString& path) : path_(path) {}

AtomicFile::~AtomicFile() { Cancel(); }

bool AtomicFile::Fail(SaveOutcome outcome, const QString& reason) {
  if (result_.Ok()) result_ = {outcome, reason, -1};
  Cancel();
  return false;
}

bool AtomicFile::Open() {
  if (path_.isEmpty()) return Fail(SaveOutcome::CannotCreate, QStringLiteral("no file name"));
  // stat follows a symbolic link, as the save does: a link to a regular file has that file replaced.
  struct stat st {};
  if (::stat(QFile::encodeName(path_).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
    return Fail(SaveOutcome::NotRegularFile, KindOf(st.st_mode));
  }
  file_ = std::make_unique<QSaveFile>(path_);
  if (!file_->open(QIODevice::WriteOnly)) {
    const QString reason = file_->errorString();
    file_.reset();
    return Fail(SaveOutcome::CannotCreate, reason);
  }
  return true;
}

bool AtomicFile::Write(std::span<const std::uint8_t> bytes) {
  if (!file_) return false;
  const auto size = static_cast<qint64>(bytes.size());
  if (file_->write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
    return Fail(SaveOutcome::WriteFailed, file_->errorString());
  }
  return true;
}

bool AtomicFile::Commit() {
  if (!file_) return false;
  // QSaveFile::commit() ignores a failure of the flush it makes on closing (a small file is usually still
  // in its buffer then) and of the sync, and renames the short file over the old one all the same. Flush
  // and sync here, while the old file can still be kept.
  if (!file_->flush()) return Fail(SaveOutcome::WriteFailed, file_->errorString());
  int err = 0;
  if (!Synced(file_->handle(), err)) return Fail(SaveOutcome::WriteFailed, SystemReason(err));
  if (!file_->commit()) {
    const QString reason = file_->errorString();
    file_.reset();
    return Fail(SaveOutcome::WriteFailed, reason);
  }
  file_.reset();
  const QFileInfo written(QFileInfo(path_).canonicalFilePath());
  if (!SyncFolder(written.absolutePath(), err)) {
    return Fail(SaveOutcome::WriteFailed, QStringLiteral("the folder could not be synced: ") + SystemReason(err));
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
