/*
 * Converts between Qt strings and filesystem paths, with UTF-8 as the step between.
 */
#include "document/paths.h"

#include "platform/paths.h"

namespace mirelo {

std::filesystem::path ToFsPath(const QString& path) { return PathFromUtf8(path.toStdString()); }

QString FromFsPath(const std::filesystem::path& path) { return QString::fromStdString(PathToUtf8(path)); }

}  // namespace mirelo
