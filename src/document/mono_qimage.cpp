#include "document/mono_qimage.h"

#include <cstring>

#include "document/paths.h"

namespace mirelo {

QImage ToQImage(const MonoImage& image) {
  if (image.Width <= 0 || image.Height <= 0) return {};
  // Format_Mono keeps rows 32-bit aligned and the leftmost pixel in the top bit, as the bitmap does.
  QImage out(image.Width, image.Height, QImage::Format_Mono);
  out.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  const int rowBytes = std::min<int>(image.Stride, static_cast<int>(out.bytesPerLine()));
  for (int y = 0; y < image.Height; ++y) std::memcpy(out.scanLine(y), image.Row(y), rowBytes);
  return out;
}

QImage LoadMonoPicturePreview(const QString& path) {
  const std::filesystem::path fsPath = ToFsPath(path);
  const BitmapCheckResult check = CheckMonoBitmap(fsPath);
  MonoImage image;
  if (check.Check != BitmapCheck::Accepted ||
      ReadMonoPixels(fsPath, check.Width, check.Height, image) != PixelRead::Ok) {
    return {};
  }
  return ToQImage(image);
}

}  // namespace mirelo
