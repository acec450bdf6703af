#include "document/png_frames.h"

#include <QBuffer>
#include <QDir>
#include <cstring>

#include "document/file_io.h"

namespace mirelo {

namespace {

std::span<const std::uint8_t> AsBytes(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

QImage FrameImage(const Playback& p, const LcdFrame& frame, int scale) {
  QImage image(p.Width, p.Height, QImage::Format_Indexed8);
  image.setColorTable({qRgb(0xFF, 0xFF, 0xFF), qRgb(0, 0, 0)});
  for (int y = 0; y < p.Height; ++y) {
    std::memcpy(image.scanLine(y), frame.Dark.data() + static_cast<std::size_t>(y) * p.Width, p.Width);
  }
  if (scale == 1) return image;
  return image.scaled(p.Width * scale, p.Height * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool WritePngFrames(const Playback& p, const QString& dir, int scale, QString& error) {
  if (!QDir().mkpath(dir)) {
    error = dir + QStringLiteral(": cannot create the folder");
    return false;
  }
  QByteArray index;
  for (std::size_t i = 0; i < p.Frames.size(); ++i) {
    const QString name = QStringLiteral("frame-%1.png").arg(i + 1, 5, 10, QLatin1Char('0'));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    FrameImage(p, p.Frames[i], scale).save(&buffer, "PNG");
    const QString file = QDir(dir).filePath(name);
    const SaveResult written = WriteFileAtomically(file, AsBytes(png));
    if (!written.Ok()) {
      error = file + QStringLiteral(": ") + SaveResultMessage(written);
      return false;
    }
    index += QStringLiteral("%1 %2\n").arg(name).arg(p.Frames[i].DurationMs).toUtf8();
  }
  const QString file = QDir(dir).filePath(QStringLiteral("frames.txt"));
  const SaveResult written = WriteFileAtomically(file, AsBytes(index));
  if (!written.Ok()) {
    error = file + QStringLiteral(": ") + SaveResultMessage(written);
    return false;
  }
  return true;
}

}  // namespace mirelo
