#pragma once

// Where a slot's picture came from when this program made it: a picture or a video converted by the
// import, or a text drawn by the text picture dialog, with the frame taken and every setting of the
// conversion. With it the picture can be made again for another LCD (see picture_refit.h). A project file
// keeps it as a slot's optional "source" object; the animation file knows nothing of it.

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

#include "bmp/mono_bitmap.h"
#include "document/picture_convert.h"
#include "document/text_picture.h"
#include "document/video_frames.h"

namespace mirelo {

enum class OriginKind { Picture, Video, Text };

struct PictureOrigin {
  OriginKind Kind = OriginKind::Picture;
  QString Source;            // Picture and Video: the file converted (absolute in a document)
  int Frame = 0;             // Picture and Video: which frame of it, counted from 0 (a video's picked frames)
  ConvertSettings Convert;   // Picture and Video
  VideoRequest Video;        // Video: the frames picked
  TextPictureSettings Text;  // Text
  // Of the pixels as they were made: a picture changed since (edited here or elsewhere) is not made again,
  // which would lose the change.
  QByteArray Digest;

  bool operator==(const PictureOrigin&) const = default;
};

// The digest of a picture's pixels (size and rows, padding included).
QByteArray PixelsDigest(const MonoImage& picture);

// The "source" object of a slot; Source as given (the caller makes it relative).
QJsonObject WriteOrigin(const PictureOrigin& origin);
// The origin a "source" object gives, Source as written; nothing when the value is not such an object or
// holds anything out of range. An origin only allows making the picture again, so a slot whose origin is
// dropped keeps its picture and is only not made again.
std::optional<PictureOrigin> ReadOrigin(const QJsonValue& value);

}  // namespace mirelo
