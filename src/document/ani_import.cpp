/*
 * Unpacks a read animation into a folder of bitmaps and loads a project from them, so the folder
 * must be written before the state is built.
 */
#include "document/ani_import.h"

#include <QDir>
#include <QFileInfo>

#include "bmp/bmp_writer.h"
#include "document/picture_folder.h"

namespace mirelo {

QString ProposedPictureFolder(const QString& aniPath) {
  const QFileInfo file(aniPath);
  // completeBaseName cuts just the last suffix: "a.b.ani" proposes "a.b".
  return file.absoluteDir().filePath(file.completeBaseName());
}

std::optional<ImportedAni> ImportAni(const AniReading& reading, const QString& folder, SaveResult& written) {
  ImportedAni imported;
  imported.Recovery = RecoverDescription(reading);
  const Recovered& r = imported.Recovery;
  std::vector<NamedBytes> files;
  for (std::size_t i = 0; i < r.Pictures.size(); ++i) {
    files.push_back({r.Desc.Slots[i].Picture, StandardBmpBytes(r.Pictures[i])});
  }
  written = WriteNewFolder(folder, files);
  // On failure the caller finds the reason in written.
  if (!written.Ok()) return std::nullopt;
  imported.Loaded = StateFromDescription(r.Desc, QFileInfo(folder).absoluteFilePath());
  return imported;
}

}  // namespace mirelo
