#pragma once

// A new folder of files written whole or not at all: the files of an animation file opened for editing.

#include <QString>
#include <cstdint>
#include <vector>

#include "document/save_outcome.h"

namespace mirelo {

struct NamedBytes {
  QString Name;  // a bare file name
  std::vector<std::uint8_t> Bytes;
};

// What is at the name proposed for a new folder of pictures.
enum class FolderState {
  Free,        // nothing, or an empty folder: it can take the new files
  NotEmpty,    // a folder with something in it
  File,        // a regular file
  NotAFolder,  // something else: a FIFO, a device, a socket
};
FolderState PictureFolderState(const QString& folder);

// True when `folder` can take new files: it does not exist, or it is an empty folder.
inline bool IsFreeFolder(const QString& folder) { return PictureFolderState(folder) == FolderState::Free; }

// The files written as one set (see AtomicFolder): the folder appears with every file, or not at all,
// and nothing of a failed write remains.
SaveResult WriteNewFolder(const QString& folder, const std::vector<NamedBytes>& files);

}  // namespace mirelo
