#include "document/picture_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

namespace mirelo {

namespace {

QString SystemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A file system that cannot sync (EINVAL) has nothing to report.
bool Sync(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

bool SyncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = Sync(fd);
  ::close(fd);
  return ok;
}

}  // namespace

bool IsFreeFolder(const QString& folder) {
  const QFileInfo info(folder);
  if (!info.exists()) return true;
  return info.isDir() && QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

SaveResult WriteNewFolder(const QString& folder, const std::vector<NamedBytes>& files) {
  const QFileInfo target(folder);
  const QString parent = target.absolutePath();
  if (!IsFreeFolder(folder)) return {SaveOutcome::CannotCreate, QStringLiteral("the folder is not empty")};
  QTemporaryDir temp(QDir(parent).filePath(u'.' + target.fileName() + QStringLiteral("-XXXXXX")));
  if (!temp.isValid()) return {SaveOutcome::CannotCreate, temp.errorString()};
  for (const NamedBytes& f : files) {
    QFile file(temp.filePath(f.Name));
    if (!file.open(QIODevice::WriteOnly)) return {SaveOutcome::CannotCreate, file.errorString()};
    const auto size = static_cast<qint64>(f.Bytes.size());
    if (file.write(reinterpret_cast<const char*>(f.Bytes.data()), size) != size || !file.flush()) {
      return {SaveOutcome::WriteFailed, file.errorString()};
    }
    // Every byte is on the disk before the folder can appear under its name.
    if (!Sync(file.handle())) return {SaveOutcome::WriteFailed, SystemReason()};
  }
  if (!SyncFolder(temp.path())) return {SaveOutcome::WriteFailed, SystemReason()};
  if (target.exists() && !QDir(parent).rmdir(target.fileName())) {
    return {SaveOutcome::CannotCreate, QStringLiteral("the empty folder cannot be replaced")};
  }
  if (!QDir(parent).rename(QFileInfo(temp.path()).fileName(), target.fileName())) {
    return {SaveOutcome::CannotCreate, QStringLiteral("the folder cannot be renamed into place")};
  }
  temp.setAutoRemove(false);
  if (!SyncFolder(parent)) return {SaveOutcome::WriteFailed, QStringLiteral("the folder could not be synced")};
  return {};
}

}  // namespace mirelo
