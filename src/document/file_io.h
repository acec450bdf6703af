#pragma once

// Reading a whole input file and the one atomic save that writes every file any command writes.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "document/save_outcome.h"
#include "platform/file_status.h"

class QFile;
class QFileDevice;
class QSaveFile;

namespace mirelo {

// The whole of a regular file of at most `maxBytes`; on failure `error` says why, without the name. A FIFO
// or a device is refused without being opened for reading, so it can neither block nor never end.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const QString& path, qint64 maxBytes, QString& error);

// Opens `file` for reading on `path` once it is known to be a regular file, checked without blocking (a
// FIFO with no writer would block a plain open for ever); on failure `error` says why, without the name.
bool OpenRegularFile(const QString& path, QFile& file, QString& error);

// After a rename the folder's entry must reach the disk too, or a power loss could bring back the old
// file. False with the errno in `err` when the sync fails.
bool SyncFolder(const QString& folder, int& err);

// The system's words for an errno value, or for any error the platform layer gives.
QString SystemErrorText(int err);
QString SystemErrorText(const std::error_code& error);
// "a FIFO", "a folder", ...: what a name is, for a refusal; from a kind or from a st_mode.
QString FileKindText(FileKind kind);
QString FileKindText(unsigned mode);

// A file written whole or not at all. Open() refuses to replace anything but a regular file (a device, a
// FIFO, a socket, a folder); Commit() flushes, syncs the data to the disk, renames it over the old file and
// syncs the folder, so that the old file is kept exactly as it was until the new one is safe. Destroying
// an uncommitted file leaves no trace of it.
class AtomicFile {
 public:
  // Whether Commit() syncs the folder; a set of files in one folder (AtomicFolder) syncs it once.
  enum class FolderSync { AfterRename, ByCaller };

  explicit AtomicFile(const QString& path, FolderSync sync = FolderSync::AfterRename);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool Open();
  bool Write(std::span<const std::uint8_t> bytes);
  bool Commit();
  void Cancel();
  // Saved until something fails; then the outcome and the system's reason.
  const SaveResult& Result() const { return result_; }
  const QString& Path() const { return path_; }

 private:
  bool Fail(SaveOutcome outcome, const QString& reason);
  // Qt's words for the last failure of the file, or the errno's when Qt has none ("Unknown error").
  QString Reason(int err) const;

  QString path_;
  FolderSync sync_;
  std::unique_ptr<QSaveFile> file_;
  SaveResult result_;
};

SaveResult WriteFileAtomically(const QString& path, std::span<const std::uint8_t> bytes);

}  // namespace mirelo
