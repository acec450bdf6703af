#include "document/recovery.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "document/file_io.h"

namespace mirelo {

namespace {

constexpr qint64 kMaxRecoverySize = 1 << 21;  // a description and three paths
const QString kProjectKey = QStringLiteral("project");
const QString kProjectFileKey = QStringLiteral("projectFile");
const QString kAnimationFileKey = QStringLiteral("animationFile");
const QString kNameKey = QStringLiteral("name");

}  // namespace

SaveResult WriteRecoveryFile(const QString& path, const ProjectState& state, const QString& projectPath,
                             const QString& animationPath, const QString& name) {
  // No folder to be relative to: every path is absolute.
  const QByteArray description = WriteDescription(DescribeState(state, {}, animationPath));
  QJsonObject root{{kProjectKey, QJsonDocument::fromJson(description).object()}, {kNameKey, name}};
  if (!projectPath.isEmpty()) root[kProjectFileKey] = projectPath;
  if (!animationPath.isEmpty()) root[kAnimationFileKey] = animationPath;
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
  return work;
}

}  // namespace mirelo
