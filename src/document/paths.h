#pragma once

// The platform path of a Qt file name, and back, without loss for any characters.

#include <QString>
#include <filesystem>

namespace mirelo {

std::filesystem::path ToFsPath(const QString& path);
QString FromFsPath(const std::filesystem::path& path);

}  // namespace mirelo
