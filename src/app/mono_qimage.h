#pragma once

#include <QImage>
#include <QString>

#include "bmp/mono_bitmap.h"

// A 1-bit picture as the device shows it: bit 0 dark, bit 1 light, whatever the file's palette says.
QImage ToQImage(const mirelo::MonoImage& image);

// The picture for the open dialog's preview pane: a 1-bit bitmap the loader admits, as the device shows
// it; a null image for anything else.
QImage LoadMonoPicturePreview(const QString& path);

// The platform path of a Qt file name, and back, without loss for any characters.
std::filesystem::path ToFsPath(const QString& path);
QString FromFsPath(const std::filesystem::path& path);
