/*
 * Plays a project and stores each LCD frame as a PNG with a matching line in frames.txt. Play
 * drives the work through a callback that encodes the frame in memory and hands the bytes to an
 * AtomicFolder, returning false when either step fails. The folder must open before playing starts
 * and is committed only after a run without failure, so the result is settled at the end from the
 * run, the callback's note of an unencoded frame and the folder.
 */
#include "document/png_frames.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>

#include "document/atomic_folder.h"

namespace mirelo {

namespace {

std::span<const std::uint8_t> AsBytes(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

QImage FrameImage(int width, int height, const LcdFrame& frame, int scale) {
  QImage image(width, height, QImage::Format_Indexed8);
  image.setColorTable({qRgb(0xFF, 0xFF, 0xFF), qRgb(0, 0, 0)});
  // Copied row by row because QImage pads a scan line to four bytes while Dark is packed: at width
  // 130 a line takes 132 bytes, yet row 2 starts at byte 260 of Dark. Each byte is a colour index,
  // 0 white and 1 black.
  for (int y = 0; y < height; ++y) {
    std::memcpy(image.scanLine(y), frame.Dark.data() + static_cast<std::size_t>(y) * width, width);
  }
  if (scale == 1) return image;
  return image.scaled(width * scale, height * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool IsFrameFileName(const QString& name) {
  static const QRegularExpression frame(QStringLiteral("^frame-[0-9]{5,}\\.png$"));
  return name == u"frames.txt" || frame.match(name).hasMatch();
}

Rendering RenderPngFrames(const QString& dir, AnimationProject& project, const PictureSource& pictures,
                          const PlaybackOptions& options, int scale) {
  Rendering out;
  AtomicFolder folder(dir);
  if (!folder.Open()) {
    out.Saved = folder.Result();
    out.FailedPath = folder.FailedPath();
    return out;
  }
  const int width = std::max(project.LcdWidth, 0);
  const int height = std::max(project.LcdHeight, 0);
  QString unencoded;  // the frame that PNG could not take
  int number = 0;
  out.Run = Play(project, pictures, options, [&](const LcdFrame& frame) {
    const QString name = QStringLiteral("frame-%1.png").arg(++number, 5, 10, QLatin1Char('0'));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!FrameImage(width, height, frame, scale).save(&buffer, "PNG")) {
      unencoded = QDir(dir).filePath(name);
      return false;
    }
    const QByteArray line = QStringLiteral("%1 %2\n").arg(name).arg(frame.DurationMs).toUtf8();
    return folder.Add(name, AsBytes(png)) && folder.Append(QStringLiteral("frames.txt"), AsBytes(line));
  });
  // On any way out but the last, the folder is left as it was: the set is cancelled with `folder`.
  if (out.Run.FailedSlot >= 0) {
    out.Saved = {SaveOutcome::InputUnreadable, {}, out.Run.FailedSlot};
  } else if (out.Run.Steps == 0) {
    out.Saved = {SaveOutcome::NoPictures};
  } else if (!unencoded.isEmpty()) {
    // Tested before the folder's result, since the folder was never given this frame and has no
    // error for it.
    out.Saved = {SaveOutcome::WriteFailed, QStringLiteral("PNG encoding failed")};
    out.FailedPath = unencoded;
  } else if (out.Run.Refused || !folder.Commit()) {
    out.Saved = folder.Result();
    out.FailedPath = folder.FailedPath();
  }
  return out;
}

}  // namespace mirelo
