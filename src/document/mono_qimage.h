#pragma once

// 1-bit pictures as Qt images.

#include <QImage>
#include <QString>

#include "bmp/mono_bitmap.h"

namespace mirelo {

// A 1-bit picture as the device shows it: bit 0 dark, bit 1 light (the reader has already taken the bits
// through the file's palette).
QImage ToQImage(const MonoImage& image);

// The picture for the open dialog's preview pane: a 1-bit bitmap the loader admits, as the device shows
// it; a null image for anything else.
QImage LoadMonoPicturePreview(const QString& path);

}  // namespace mirelo
