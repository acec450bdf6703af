#pragma once

// Small videos made at test time by ffmpeg's command line from raw grey frames: each frame one flat level
// (or with its left half black), so that a picked frame tells by its level which frame it was.
//
// Under wine a Windows program can start the Linux ffmpeg but can neither wait for it nor learn how it
// ended. There the videos come from the folder named by MIRELO_TEST_VIDEOS, where a Linux run of the same
// tests with the same variable left each video it made, named after what it was made from.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// The file in MIRELO_TEST_VIDEOS for the video ffmpeg makes into `out` with `options` from `input` (stdin's
// bytes, or the input file's); empty without the variable.
inline QString KeptVideo(const QStringList& options, const QByteArray& input, const QString& out) {
  const QString folder = qEnvironmentVariable("MIRELO_TEST_VIDEOS");
  if (folder.isEmpty()) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (const QString& option : options) hash.addData((option + u'\n').toUtf8());
  hash.addData(input);
  return QDir(folder).filePath(QString::fromLatin1(hash.result().toHex()) + u'.' + QFileInfo(out).suffix());
}

// ffmpeg reading `inputFile` (or `input` on stdin) read with `inputOptions`, writing `out` with
// `outputOptions`. Empty on success, else what went wrong.
inline QString RunFFmpeg(const QStringList& inputOptions, const QString& inputFile, const QByteArray& input,
                         const QStringList& outputOptions, const QString& out) {
  QByteArray made = input;
  if (!inputFile.isEmpty()) {
    QFile in(inputFile);
    if (!in.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read ") + inputFile;
    made = in.readAll();
  }
  const QString kept = KeptVideo(inputOptions + QStringList{QStringLiteral("|")} + outputOptions, made, out);
#ifdef _WIN32
  if (!kept.isEmpty()) {
    QFile::remove(out);
    if (!QFile::copy(kept, out)) return QStringLiteral("no video left by a Linux run as ") + kept;
    return {};
  }
#endif
  const QStringList args = QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                                       QStringLiteral("error"), QStringLiteral("-y")}
                           << inputOptions << QStringLiteral("-i")
                           << (inputFile.isEmpty() ? QStringLiteral("-") : inputFile) << outputOptions << out;
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"), args);
  if (!ffmpeg.waitForStarted()) return QStringLiteral("ffmpeg does not start: ") + ffmpeg.errorString();
  if (inputFile.isEmpty()) ffmpeg.write(input);
  ffmpeg.closeWriteChannel();
  ffmpeg.waitForFinished(60000);
  if (ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
    return QStringLiteral("ffmpeg failed: ") + QString::fromUtf8(ffmpeg.readAllStandardError());
  }
  // Tests side by side may make the same video: the first one kept serves.
  if (!kept.isEmpty() && !QFileInfo::exists(kept)) {
    QDir().mkpath(QFileInfo(kept).path());
    if (!QFile::copy(out, kept) && !QFileInfo::exists(kept)) return QStringLiteral("cannot keep the video as ") + kept;
  }
  return {};
}

// Writes `path` from raw grey frames of `width` x `height` at `fps`. Empty on success, else what ffmpeg said.
inline QString MakeVideoFromFrames(const QString& path, const QByteArray& raw, int width, int height, int fps,
                                   const QStringList& encoder, const QStringList& extra = {}) {
  const QStringList rawOptions = {QStringLiteral("-f"),       QStringLiteral("rawvideo"),
                                  QStringLiteral("-pix_fmt"), QStringLiteral("gray"),
                                  QStringLiteral("-s"),       QStringLiteral("%1x%2").arg(width).arg(height),
                                  QStringLiteral("-r"),       QString::number(fps)};
  return RunFFmpeg(rawOptions, {}, raw, encoder + extra, path);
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
  return RunFFmpeg({}, in, {}, QStringList{QStringLiteral("-c"), QStringLiteral("copy")} + args, out);
}

// Levels far enough apart that a lossy codec keeps each frame its own.
inline std::vector<int> RampLevels(int count) {
  std::vector<int> levels;
  for (int k = 0; k < count; ++k) levels.push_back(10 + 12 * k);
  return levels;
}

}  // namespace mirelo::testing_support
