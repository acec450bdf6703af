#pragma once

// Reading a whole input file and the one atomic save that writes every file any command writes.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "document/save_outcome.h"

class QSaveFile;

namespace mirelo {

// The whole of a regular file of at most `maxBytes`; on failure `error` says why, without the name. A FIFO
// or a device is refused without being opened for reading, so it can neither block nor never end.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const QString& path, qint64 maxBytes, QString& error);

// A file written whole or not at all. Open() refuses to replace anything but a regular file (a device, a
// FIFO, a socket, a folder); Commit() flushes, syncs the data to the disk, renames it over the old file and
// syncs the folder, so that the old file is kept exactly as it was until the new one is safe. Destroying
// an uncommitted file leaves no trace of it.
class AtomicFile {
 public:
  explicit AtomicFile(const QString& path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool Open();
  bool Write(std::span<const std::uint8_t> bytes);
  bool Commit();
  void Cancel();
  // Saved until something fails; then the outcome and the system's reason.
  const SaveResult& Result() const { return result_; }

 private:
  bool Fail(SaveOutcome outcome, const QString& reason);

  QString path_;
  std::unique_ptr<QSaveFile> file_;
  SaveResult result_;
};

SaveResult WriteFileAtomically(const QString& path, std::span<const std::uint8_t> bytes);

}  // namespace mirelo
