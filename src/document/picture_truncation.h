#pragma once

// Pictures cut short. Qt's readers of some formats return a picture when the file ends early, with the
// rows they never read left as whatever the picture's memory held and no error: for those formats the
// file is measured against what its header promises before it is read.

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace mirelo {

// Why the picture on `device` (of `format`, as Qt names it) ends before its header's promise; empty when
// it holds what it promises, or is a format whose reader finds that itself. Reads from the start of the
// device and leaves its position where it was.
QString MissingPictureData(QIODevice& device, const QByteArray& format);

}  // namespace mirelo
