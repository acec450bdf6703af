#include "document/picture_save.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "bmp/bmp_writer.h"
#include "document/file_io.h"

namespace mirelo {

namespace {

// Far more names than anyone keeps beside one picture; past it the search gives up instead of running on.
constexpr int kMaxNumber = 9999;

// Anything at all under the name, a dangling symbolic link included: the save would write through it.
bool Taken(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

// "<stem>.<suffix>", then "<stem>-2.<suffix>", ...: the first in `dir` that is free and not `except`.
QString FreeName(const QDir& dir, const QString& stem, const QString& suffix, const QString& except) {
  for (int n = 1; n <= kMaxNumber; ++n) {
    const QString name = n == 1 ? stem : stem + u'-' + QString::number(n);
    const QString path = dir.filePath(name + u'.' + suffix);
    if (path != except && !Taken(path)) return path;
  }
  return {};
}

}  // namespace

QString EditedCopyPath(const QString& source) {
  const QFileInfo info(source);
  static const QRegularExpression copy(QStringLiteral("^(.*)-edited(?:-[0-9]+)?$"));
  QString stem = info.completeBaseName();
  if (const QRegularExpressionMatch m = copy.match(stem); m.hasMatch()) stem = m.captured(1);
  const QString suffix =
      info.suffix().compare(QStringLiteral("bmp"), Qt::CaseInsensitive) == 0 ? info.suffix() : QStringLiteral("bmp");
  return FreeName(info.dir(), stem + QStringLiteral("-edited"), suffix, info.filePath());
}

QString NewPicturePath(const QString& folder) {
  return FreeName(QDir(folder), QStringLiteral("picture"), QStringLiteral("bmp"), {});
}

QString ConvertedPicturePath(const QString& source) {
  const QFileInfo info(source);
  QString stem = info.completeBaseName();
  const QFileInfo own(info.dir().filePath(stem + QStringLiteral(".bmp")));
  if (own.absoluteFilePath() == info.absoluteFilePath()) stem += QStringLiteral("-1bit");
  return FreeName(info.dir(), stem, QStringLiteral("bmp"), {});
}

QString RefitPicturePath(const QString& old, int lcdWidth, int lcdHeight) {
  const QFileInfo info(old);
  static const QRegularExpression fitted(QStringLiteral("^(.*)-[0-9]+x[0-9]+(?:-[0-9]+)?$"));
  QString stem = info.completeBaseName();
  if (const QRegularExpressionMatch m = fitted.match(stem); m.hasMatch()) stem = m.captured(1);
  return FreeName(info.dir(), stem + QStringLiteral("-%1x%2").arg(lcdWidth).arg(lcdHeight), QStringLiteral("bmp"),
                  info.filePath());
}

QString PictureSavePath(const QString& source, const QString& folder, bool overSource) {
  if (source.isEmpty()) return NewPicturePath(folder);
  return overSource ? source : EditedCopyPath(source);
}

SaveResult SavePicture(const MonoImage& picture, const QString& path) {
  return WriteFileAtomically(path, StandardBmpBytes(picture));
}

}  // namespace mirelo
