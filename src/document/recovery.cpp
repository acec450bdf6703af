#include "document/recovery.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "document/file_io.h"
#include "document/paths.h"

namespace mirelo {

namespace {

constexpr qint64 kMaxRecoverySize = 1 << 21;  // a description and three paths
const QString kProjectKey = QStringLiteral("project");
const QString kProjectFileKey = QStringLiteral("projectFile");
const QString kAnimationFileKey = QStringLiteral("animationFile");
const QString kNameKey = QStringLiteral("name");
const QString kPicturesKey = QStringLiteral("pictures");
const QString kFileKey = QStringLiteral("file");
const QString kWidthKey = QStringLiteral("width");
const QString kHeightKey = QStringLiteral("height");
const QString kRowsKey = QStringLiteral("rows");

// The rows as MonoImage holds them, padding included, in base64.
QJsonObject PictureObject(const PixelEdit& edit) {
  const QByteArray rows(reinterpret_cast<const char*>(edit.Picture.Rows.data()),
                        static_cast<qsizetype>(edit.Picture.Rows.size()));
  return {{kFileKey, FromFsPath(edit.File)},
          {kWidthKey, edit.Picture.Width},
          {kHeightKey, edit.Picture.Height},
          {kRowsKey, QString::fromLatin1(rows.toBase64())}};
}

// Nothing for an entry of another size than its rows or beyond a picture's limits.
std::optional<PixelEdit> PictureFrom(const QJsonObject& o) {
  const int width = o[kWidthKey].toInt(-1);
  const int height = o[kHeightKey].toInt(-1);
  if (!o[kFileKey].isString() || width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) {
    return std::nullopt;
  }
  const QByteArray rows = QByteArray::fromBase64(o[kRowsKey].toString().toLatin1());
  PixelEdit edit{ToFsPath(o[kFileKey].toString()), {width, height, MonoStride(width), {}}};
  if (rows.size() != static_cast<qsizetype>(edit.Picture.Stride) * height) return std::nullopt;
  edit.Picture.Rows.assign(rows.begin(), rows.end());
  return edit;
}

}  // namespace

SaveResult WriteRecoveryFile(const QString& path, const ProjectState& state, const QString& projectPath,
                             const QString& animationPath, const QString& name,
                             const std::vector<PixelEdit>& pictures) {
  // No folder to be relative to: every path is absolute.
  const QByteArray description = WriteDescription(DescribeState(state, {}, animationPath));
  QJsonObject root{{kProjectKey, QJsonDocument::fromJson(description).object()}, {kNameKey, name}};
  if (!projectPath.isEmpty()) root[kProjectFileKey] = projectPath;
  if (!animationPath.isEmpty()) root[kAnimationFileKey] = animationPath;
  if (!pictures.empty()) {
    QJsonArray list;
    for (const PixelEdit& edit : pictures) list.append(PictureObject(edit));
    root[kPicturesKey] = list;
  }
  const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Indented);
  return WriteFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(json.constData()), static_cast<std::size_t>(json.size())));
}

std::optional<RecoveredWork> ReadRecoveryFile(const QString& path, QString& error) {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, kMaxRecoverySize, error);
  if (!bytes) return std::nullopt;
  const QJsonDocument doc = QJsonDocument::fromJson(
      QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())));
  const QJsonObject root = doc.object();
  if (!root[kProjectKey].isObject() || !root[kNameKey].isString()) {
    error = QStringLiteral("not a recovery file");
    return std::nullopt;
  }
  DescriptionError fault;
  const std::optional<Description> description =
      ParseDescription(QJsonDocument(root[kProjectKey].toObject()).toJson(), fault, DescriptionUse::Project);
  if (!description) {
    error = fault.Text();
    return std::nullopt;
  }
  RecoveredWork work;
  work.Loaded = StateFromDescription(*description, {});
  work.ProjectPath = root[kProjectFileKey].toString();
  work.AnimationPath = root[kAnimationFileKey].toString();
  work.Name = root[kNameKey].toString();
  for (const QJsonValue& entry : root[kPicturesKey].toArray()) {
    if (std::optional<PixelEdit> edit = PictureFrom(entry.toObject())) work.Pictures.push_back(std::move(*edit));
  }
  return work;
}

}  // namespace mirelo
