/*
 * Turns 1-bit pictures into Qt images and converts file names between Qt and the filesystem
 * library. The preview loader checks the file first and reads the pixels with the size that check
 * found.
 */
#include "app/mono_qimage.h"

#include <QFile>
#include <cstring>

QImage ToQImage(const mirelo::MonoImage& image) {
  if (image.Width <= 0 || image.Height <= 0) return {};
  // Format_Mono keeps rows 32-bit aligned and the leftmost pixel in the top bit, as the bitmap does.
  QImage out(image.Width, image.Height, QImage::Format_Mono);
  out.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  // Row lengths can differ through padding; the shorter one keeps the copy inside both buffers. A
  // picture 10 pixels wide takes 4 bytes a row in the QImage.
  const int rowBytes = std::min<int>(image.Stride, static_cast<int>(out.bytesPerLine()));
  for (int y = 0; y < image.Height; ++y) std::memcpy(out.scanLine(y), image.Row(y), rowBytes);
  return out;
}

std::filesystem::path ToFsPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString FromFsPath(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

QImage LoadMonoPicturePreview(const QString& path) {
  const std::filesystem::path fsPath = ToFsPath(path);
  const mirelo::BitmapCheckResult check = mirelo::CheckMonoBitmap(fsPath);
  mirelo::MonoImage image;
  if (check.Check != mirelo::BitmapCheck::Accepted ||
      mirelo::ReadMonoPixels(fsPath, check.Width, check.Height, image) != mirelo::PixelRead::Ok) {
    return {};
  }
  return ToQImage(image);
}
