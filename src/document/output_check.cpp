/*
 * Looks for a command's input that an output would replace, matching by identity on the disk.
 * InputAt judges one output name and turns to cleaned absolute paths only while that name has no
 * identity; InputInFolder goes through the entries of an existing folder.
 */
#include "document/output_check.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

#include "document/paths.h"
#include "platform/file_identity.h"

namespace mirelo {

namespace {

QString CleanAbsolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

}  // namespace

std::optional<QString> InputAt(const QString& output, const QStringList& inputs) {
  const std::optional<FileIdentity> out = IdentityOf(ToFsPath(output));
  const QString outPath = CleanAbsolute(output);
  for (const QString& input : inputs) {
    if (out) {
      // An input without an identity gives an empty optional, which never equals the set `out`.
      if (IdentityOf(ToFsPath(input)) == out) return input;
    } else if (CleanAbsolute(input) == outPath) {
      return input;
    }
  }
  return std::nullopt;
}

std::optional<QString> InputInFolder(const QString& dir, const QStringList& inputs,
                                     const std::function<bool(const QString& name)>& written) {
  const QDir folder(dir);
  if (!folder.exists()) return std::nullopt;  // a new folder holds nothing yet
  std::vector<std::pair<QString, FileIdentity>> read;
  for (const QString& input : inputs) {
    if (const std::optional<FileIdentity> id = IdentityOf(ToFsPath(input))) read.emplace_back(input, *id);
  }
  if (read.empty()) return std::nullopt;
  // Qt leaves hidden and system files out unless asked, yet these can be inputs too.
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (!written(name)) continue;
    const std::optional<FileIdentity> id = IdentityOf(ToFsPath(folder.filePath(name)));
    for (const auto& [input, inputId] : read) {
      if (id == inputId) return input;
    }
  }
  return std::nullopt;
}

}  // namespace mirelo
