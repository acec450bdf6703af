/*
 * Refuses a target that is not free, then adds the files one by one to an AtomicFolder, whose
 * Result is the answer on every path after that check.
 */
#include "document/picture_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "document/atomic_folder.h"

namespace mirelo {

FolderState PictureFolderState(const QString& folder) {
  const QFileInfo info(folder);
  if (!info.exists()) return FolderState::Free;
  if (info.isFile()) return FolderState::File;
  if (!info.isDir()) return FolderState::NotAFolder;
  // Hidden and system entries count too, so a folder holding just a dotfile is NotEmpty.
  return QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
             ? FolderState::Free
             : FolderState::NotEmpty;
}

SaveResult WriteNewFolder(const QString& folder, const std::vector<NamedBytes>& files) {
  if (!IsFreeFolder(folder))
    return {SaveOutcome::CannotCreate, QCoreApplication::translate("Reason", "the folder is not empty")};
  AtomicFolder set(folder);
  if (!set.Open()) return set.Result();
  for (const NamedBytes& f : files) {
    if (!set.Add(f.Name, f.Bytes)) return set.Result();
  }
  set.Commit();
  return set.Result();
}

}  // namespace mirelo
