#pragma once

// A picture file of any format Qt reads, and its way to a 1-bit bitmap the window admits.

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

#include "bmp/mono_bitmap.h"
#include "document/picture_convert.h"

namespace mirelo {

// The picture in `path`, turned as its EXIF orientation says. The file is checked to be a regular file
// without blocking before any reader sees it; its format is the extension's when that reader knows the
// content, or else the one its content shows. On failure `error` says why, without the name.
std::optional<QImage> ReadPictureFile(const QString& path, QString& error);

// The image scaled to fit inside `box`, keeping its aspect, on a white ground: transparent edges blend
// towards the LCD's light background.
QImage FitInside(const QImage& image, QSize box);

// The 1-bit bitmap of the image, fitted inside `fit` first when given; nothing when it is larger than the
// window admits (kMaxPictureSide on either side).
std::optional<MonoImage> ToAdmittedMono(const QImage& image, const MonoOptions& options, std::optional<QSize> fit);

}  // namespace mirelo
