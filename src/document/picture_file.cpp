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
  // As Qt reads a named file: by the extension's reader when that reader knows the content (TGA has no
  // signature, and the ICO reader would claim it), else by whichever reader does (a PNG named .jpg).
  const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
  QImageReader reader(&file, suffix);
  if (suffix.isEmpty() || !reader.canRead()) {
    if (!file.seek(0)) {
      error = file.errorString();
      return std::nullopt;
    }
    reader.setFormat({});
    reader.setDevice(&file);  // forgets the extension's reader
  }
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull()) {
    error = reader.errorString();
    return std::nullopt;
  }
  return image;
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
