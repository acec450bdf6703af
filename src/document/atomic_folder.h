#pragma once

// A set of files written into one folder whole or not at all, as `extract` and `render` write them.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <span>

#include "document/file_io.h"

namespace mirelo {

// Every file of the set is written into a staging folder beside the folder, which nobody else looks into;
// Commit() syncs them all to the disk together and only then puts the folder in place. A folder that does
// not exist yet appears whole, by one rename of the staging folder. An existing folder is replaced whole:
// the staging folder gets links to the files of the old folder that the set does not name, and the two
// folders change places in one step (see platform/folder_exchange.h), so that a reader, or a run killed at
// any moment, sees either the whole old folder or the whole new one; the old one is removed after. An
// existing namesake that is not a regular file (a device, a FIFO, a socket, a folder) is refused, as the
// single file's save refuses it. Destroying an uncommitted set removes everything it wrote, the folders it
// made on the way included; what killed runs left beside the folder is removed by the next Open().
class AtomicFolder {
 public:
  explicit AtomicFolder(const QString& dir);
  ~AtomicFolder();
  AtomicFolder(const AtomicFolder&) = delete;
  AtomicFolder& operator=(const AtomicFolder&) = delete;

  bool Open();
  // A whole file of the set; `name` is a bare file name.
  bool Add(const QString& name, std::span<const std::uint8_t> bytes);
  // A file of the set written piece by piece; it is committed with the set.
  bool Append(const QString& name, std::span<const std::uint8_t> bytes);
  bool Commit();
  void Cancel();

  // Saved until something fails; then the outcome and the system's reason, and the file or folder that
  // failed, named as the caller named the folder.
  const SaveResult& Result() const { return result_; }
  const QString& FailedPath() const { return failedPath_; }

 private:
  bool Fail(SaveOutcome outcome, const QString& reason, const QString& shownPath);
  bool Fail(const SaveResult& result, const QString& shownPath);
  // A name the set may take: a bare name whose namesake in the folder, if any, is a regular file.
  bool Admits(const QString& name);
  bool CarryOverTheOldFolder();
  bool ReplaceExistingFolder();
  bool SyncParent();
  QString Shown(const QString& name) const;
  QString InStaging(const QString& name) const;
  QString InPlace(const QString& name) const;

  QString shown_;    // the folder as the caller named it
  QString dir_;      // the same, absolute
  QString staging_;  // empty before Open() and after Commit()
  bool existed_ = false;
  QStringList madeOnTheWay_;  // folders above a new folder that Open() made, outermost first
  QStringList names_;         // the files of the set, in the order they came
  QStringList unsynced_;      // those written whole by Add(), synced together by Commit()
  std::map<QString, std::unique_ptr<AtomicFile>> appending_;
  SaveResult result_;
  QString failedPath_;
};

}  // namespace mirelo
