#include "document/picture_file.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "document/file_io.h"
#include "project/limits.h"

namespace mirelo {

std::optional<QImage> ReadPictureFile(const QString& path, QString& error) {
  QFile file;
  if (!OpenRegularFile(path, file, error)) return std::nullopt;
  // As Qt reads a named file: the extension's reader first (TGA has no signature that the others would
  // not claim), then whichever reader knows the content (a PNG named .jpg).
  const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
  QString firstError;
  if (!suffix.isEmpty()) {
    QImageReader bySuffix(&file, suffix);
    bySuffix.setAutoTransform(true);
    QImage image = bySuffix.read();
    if (!image.isNull()) return image;
    if (bySuffix.error() != QImageReader::UnsupportedFormatError) firstError = bySuffix.errorString();
    if (!file.seek(0)) {
      error = file.errorString();
      return std::nullopt;
    }
  }
  QImageReader byContent(&file);
  byContent.setAutoTransform(true);
  QImage image = byContent.read();
  if (!image.isNull()) return image;
  error = byContent.error() == QImageReader::UnsupportedFormatError && !firstError.isEmpty() ? firstError
                                                                                             : byContent.errorString();
  return std::nullopt;
}

QImage FitInside(const QImage& image, QSize box) {
  QImage flat(image.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter(&flat).drawImage(0, 0, image);
  return flat.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

std::optional<MonoImage> ToAdmittedMono(const QImage& image, const MonoOptions& options, std::optional<QSize> fit) {
  const QImage fitted = fit ? FitInside(image, *fit) : image;
  if (fitted.width() > kMaxPictureSide || fitted.height() > kMaxPictureSide) return std::nullopt;
  return ToMono(fitted, options);
}

}  // namespace mirelo
