#pragma once

// Frames of a short video (MP4, MOV, WebM, Matroska, AVI) picked for consecutive slots, through FFmpeg's
// demuxers and decoders. A time range and a count of frames are chosen; the frames are picked evenly
// over the range or where the picture changes most, and each frame holds until the next one's time, so
// that the slots play the range in its own time. The result is a DecodedPicture as a picture's import
// gives (see picture_import.h): the same conversion turns its frames into two tones.
//
// Hostile files are bounded: only the demuxers and decoders of the formats above are admitted, a frame
// larger than kMaxVideoMegapixels is refused by the decoder before it is allocated, the decoder runs on
// the calling thread alone, one decoded frame is held at a time (besides the picked ones, each shrunk at
// once to DecodeTarget's size) and every FFmpeg message is kept for the error text instead of reaching
// the terminal. The work looks at a cancel flag between frames.
//
// Without FFmpeg at build time VideoSupported() is false and every call fails saying so.

#include <QSize>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>

#include "document/picture_import.h"

namespace mirelo {

// A frame of more pixels than this (an 8K frame has 33 million) is refused.
inline constexpr qint64 kMaxVideoMegapixels = 36;
// The range ends within the video's first day, whatever length the file claims.
inline constexpr double kMaxVideoSeconds = 24 * 3600;
// Frames decoded at most while picking; a range that holds more is refused before anything is picked.
inline constexpr qint64 kMaxVideoFramesRead = 100000;

bool VideoSupported();
// The extensions of the containers read, lower case: what the import's file dialog offers.
QStringList VideoFileSuffixes();
// Whether the file's name says it is a video this import reads (by its extension).
bool IsVideoFileName(const QString& path);

struct VideoInfo {
  QSize Size;            // as shown: the pixel aspect and a rotation applied
  double DurationS = 0;  // 0 when the file does not say
  double FrameRate = 0;  // frames per second, 0 when the file does not say
  QString Container;     // "mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm", "avi"
  QString Codec;         // "h264", "vp9", ...
};

enum class FramePick { Even, Scenes };

struct VideoRequest {
  double FromS = 0;
  std::optional<double> ToS;  // empty: to the end
  int Frames = 1;             // 1 .. kSlotCount
  FramePick Pick = FramePick::Even;
  qint64 MaxPixels = kMaxVideoMegapixels * 1000000;  // per frame

  bool operator==(const VideoRequest&) const = default;
};

// The video's size, length and codec, read from its header and first frame.
std::optional<VideoInfo> ProbeVideo(const QString& path, QString& error);

// The picked frames, each at DecodeTarget of the shown size, each DelayMs its hold in whole hundredths of
// a second (the holds add up to the range), all with one threshold: Otsu's over every picked frame, so
// that a part that stays still keeps its two tones. Fewer frames than asked come back when the range
// holds fewer. With `cancelled` set it stops between frames and gives nothing, with an empty `error`.
std::optional<DecodedPicture> DecodeVideoFrames(const QString& path, const VideoRequest& request,
                                                const std::atomic<bool>* cancelled, QString& error);
// The same over a file held in memory: what the fuzzer drives.
std::optional<DecodedPicture> DecodeVideoBytes(std::span<const std::uint8_t> bytes, const VideoRequest& request,
                                               const std::atomic<bool>* cancelled, QString& error);

}  // namespace mirelo
