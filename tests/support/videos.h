#pragma once

// Small videos made at test time by ffmpeg's command line from raw grey frames: each frame one flat level
// (or with its left half black), so that a picked frame tells by its level which frame it was.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

namespace mirelo::testing_support {

struct VideoFormat {
  const char* Name;     // also the file's extension
  QStringList Encoder;  // ffmpeg's output options
};

// One per container the import reads; animated WebP is encoded losslessly, as that format allows.
inline std::vector<VideoFormat> VideoFormats() {
  return {
      {"mp4",
       {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")}},
      {"mov",
       {QStringLiteral("-c:v"), QStringLiteral("mjpeg"), QStringLiteral("-pix_fmt"), QStringLiteral("yuvj420p")}},
      {"webm", {QStringLiteral("-c:v"), QStringLiteral("libvpx-vp9")}},
      {"mkv", {QStringLiteral("-c:v"), QStringLiteral("libvpx")}},
      {"avi", {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-q:v"), QStringLiteral("2")}},
      {"webp",
       {QStringLiteral("-c:v"), QStringLiteral("libwebp_anim"), QStringLiteral("-lossless"), QStringLiteral("1"),
        QStringLiteral("-loop"), QStringLiteral("0")}},
  };
}

// Writes `path` from raw grey frames of `width` x `height` at `fps`. Empty on success, else what ffmpeg said.
inline QString MakeVideoFromFrames(const QString& path, const QByteArray& raw, int width, int height, int fps,
                                   const QStringList& encoder, const QStringList& extra = {}) {
  QProcess ffmpeg;
  QStringList args = {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                      QStringLiteral("error"),        QStringLiteral("-y"),
                      QStringLiteral("-f"),           QStringLiteral("rawvideo"),
                      QStringLiteral("-pix_fmt"),     QStringLiteral("gray"),
                      QStringLiteral("-s"),           QStringLiteral("%1x%2").arg(width).arg(height),
                      QStringLiteral("-r"),           QString::number(fps),
                      QStringLiteral("-i"),           QStringLiteral("-")};
  args << encoder << extra << path;
  ffmpeg.start(QStringLiteral("ffmpeg"), args);
  if (!ffmpeg.waitForStarted()) return QStringLiteral("ffmpeg does not start: ") + ffmpeg.errorString();
  ffmpeg.write(raw);
  ffmpeg.closeWriteChannel();
  ffmpeg.waitForFinished(60000);
  if (ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
    return QStringLiteral("ffmpeg failed: ") + QString::fromUtf8(ffmpeg.readAllStandardError());
  }
  return {};
}

// Writes `path` with one frame per level at `fps`; `halfDark` blackens each frame's left half. Empty on
// success, else what ffmpeg said.
inline QString MakeVideo(const QString& path, const std::vector<int>& levels, int width, int height, int fps,
                         const QStringList& encoder, bool halfDark = false, const QStringList& extra = {}) {
  QByteArray raw;
  for (int level : levels) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) raw.append(static_cast<char>(halfDark && x < width / 2 ? 0 : level));
    }
  }
  return MakeVideoFromFrames(path, raw, width, height, fps, encoder, extra);
}

// Copies the video's streams as they are into `out`, with ffmpeg's options `args` (metadata, say). Empty on
// success, else what ffmpeg said.
inline QString RemuxVideo(const QString& in, const QString& out, const QStringList& args) {
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"),
               QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                           QStringLiteral("-y"), QStringLiteral("-i"), in, QStringLiteral("-c"), QStringLiteral("copy")}
                   << args << out);
  ffmpeg.waitForFinished(60000);
  if (ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
    return QStringLiteral("ffmpeg failed: ") + QString::fromUtf8(ffmpeg.readAllStandardError());
  }
  return {};
}

// Levels far enough apart that a lossy codec keeps each frame its own.
inline std::vector<int> RampLevels(int count) {
  std::vector<int> levels;
  for (int k = 0; k < count; ++k) levels.push_back(10 + 12 * k);
  return levels;
}

}  // namespace mirelo::testing_support
