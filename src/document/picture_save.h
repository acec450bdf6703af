#pragma once

// Where an edited or new picture is written, and the writing: a standard 1-bit BMP through the one atomic
// save. A picture that came from elsewhere is never written over its source unless the caller asks.

#include <QString>

#include "bmp/mono_bitmap.h"
#include "document/save_outcome.h"

namespace mirelo {

// A free name for an edited copy of `source`, in its folder: "logo.bmp" gives "logo-edited.bmp", then
// "logo-edited-2.bmp", ... the first that names nothing on disk (not even a dangling link). A source that
// is such a copy already is counted on rather than suffixed again ("logo-edited.bmp" gives
// "logo-edited-2.bmp"). The copy is always a ".bmp" (in the case of the source's own ".bmp"). Never
// `source` itself; empty when every number is taken.
QString EditedCopyPath(const QString& source);

// A free name for a new picture in `folder`: "picture.bmp", then "picture-2.bmp", ...; empty when every
// number is taken.
QString NewPicturePath(const QString& folder);

// A free name for a picture converted from `source` (any format), beside it: "logo.png" gives "logo.bmp", then
// "logo-2.bmp", ...; a 1-bit BMP's own name is never proposed over it ("scan.bmp" gives "scan-1bit.bmp").
// Empty when every number is taken.
QString ConvertedPicturePath(const QString& source);

// A free name for a picture made again for an LCD of `lcd`, beside the picture `old` it replaces: "logo.bmp"
// gives "logo-96x64.bmp", then "logo-96x64-2.bmp", ...; the size of an earlier fit is replaced rather than
// added to ("logo-160x80.bmp" gives "logo-96x64.bmp"). Empty when every number is taken.
QString RefitPicturePath(const QString& old, int lcdWidth, int lcdHeight);

// Where saving writes: a picture made new (no `source`) goes into `folder`; one from a file goes over it
// only with `overSource`, else into a free copy beside it.
QString PictureSavePath(const QString& source, const QString& folder, bool overSource);

// The picture as a standard 1-bit BMP (the layout the load command admits), written whole or not at all.
SaveResult SavePicture(const MonoImage& picture, const QString& path);

}  // namespace mirelo
