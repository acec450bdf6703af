#pragma once

// Opening any picture for conversion: the slow part, done once when a file is chosen. Every frame comes
// out as grey levels, shrunk at once where it is much larger than any result can be, so that what follows
// (see picture_convert.h) is fast enough to run on every change of a setting.
//
// Hostile files are bounded before anything large is allocated: the size the header promises is checked
// first; JPEG is decoded by the library at a reduced size and PNG a row at a time, and every other format
// must be small enough to be read whole.

#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "bmp/mono_bitmap.h"
#include "document/picture_grey.h"
#include "project/limits.h"

namespace mirelo {

// A picture whose header promises more pixels than this is refused unread.
inline constexpr qint64 kMaxPictureMegapixels = 100;
// A picture in a format that must be decoded whole may have at most this many (a million pixels each):
// as 4-byte pixels they stay within the 128 MiB Qt's readers allocate at most for one picture.
inline constexpr qint64 kMaxWholeReadMegapixels = 32;
// Frames of an animation read at most: no animation holds more pictures than it has slots.
inline constexpr int kMaxPictureFrames = kSlotCount;
// Frames of an animated GIF counted at most, to say how many were left out.
inline constexpr int kMaxCountedFrames = 10000;

struct DecodedFrame {
  GreyImage Grey;           // the frame's grey levels over white, possibly shrunk (see DecodeTarget)
  int DelayMs = 0;          // how long the frame is shown, as the file says; 0 for a still picture
  int AutoThreshold = 128;  // Otsu's threshold of the frame's grey levels (see OtsuThreshold)
};

struct DecodedPicture {
  QString Format;      // "png", "jpeg", "gif", ... as Qt names it
  QSize Size;          // the picture's own size, upright (a photo's orientation tag applied)
  int FrameCount = 1;  // frames the file holds (counted up to kMaxCountedFrames); Frames has the first ones
  std::vector<DecodedFrame> Frames;
};

// Whether the import reads `path` as a picture (by its name's reader or by its content): what the load
// command refuses may still come in this way.
bool ImportReads(const QString& path);
// Whether the import takes a picture the load command refused as `refused`: one of another kind (not a
// 1-bit BMP, compressed, or too large) that the import reads.
bool ImportTakesRefused(BitmapCheck refused, const QString& path);

// A frame's delay as a slot's hold, in hundredths of a second within the editor's range.
std::uint16_t FrameHold(int delayMs);

// The largest size of the picture's aspect inside `box`: one side the box's, the other rounded to the
// nearest pixel (at least 1). Smaller pictures are enlarged.
QSize FitInside(QSize size, QSize box);

// How much a picture of `size` may be shrunk while it is decoded: every result is at most
// kMaxPictureSide on a side, and the decoded frames keep at least twice as many pixels as the largest
// result on each side (or the whole picture, when it is smaller).
QSize DecodeTarget(QSize size);

// Asked again and again while a picture is read (before each row, frame and read of the file); once it
// says yes, the reading stops at the next of them.
using StopRequest = std::function<bool()>;
// The reason a stopped reading gives.
inline constexpr char16_t kDecodeCancelled[] = u"cancelled";

// Reads the picture at `path` (a regular file; a FIFO or a device is refused without blocking). On
// failure `error` says why, without the file's name. A file that ends before its header's promise is
// refused as damaged, in every format.
std::optional<DecodedPicture> DecodePicture(const QString& path, QString& error, const StopRequest& stop = {});

}  // namespace mirelo
