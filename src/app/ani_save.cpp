/*
 * Builds the animation in memory and hands the bytes to QSaveFile, which puts them under the
 * chosen name only at commit(). Each way to fail maps to one SaveOutcome, and SaveOutcomeMessage
 * turns that into the text for the user.
 */
#include "app/ani_save.h"

#include <QFileInfo>
#include <QSaveFile>

SaveOutcome SaveAniFile(const QString& path, mirelo::AnimationProject& project, mirelo::BuildChoices choices) {
  QSaveFile file(path);
  // Opening comes before the build, so an output that cannot be created is reported ahead of any
  // fault in the pictures.
  if (!file.open(QIODevice::WriteOnly)) return SaveOutcome::CannotCreate;
  choices.FileName = QFileInfo(path).fileName().toStdString();
  const mirelo::BuildResult built = mirelo::BuildAniFile(project, choices);
  switch (built.Error) {
    case mirelo::BuildError::None:
      break;
    case mirelo::BuildError::InputUnreadable:
      file.cancelWriting();
      return SaveOutcome::InputUnreadable;
    case mirelo::BuildError::NoModel:
    case mirelo::BuildError::NoPictures:
      file.cancelWriting();
      return SaveOutcome::NoPictures;
  }
  const auto size = static_cast<qint64>(built.Bytes.size());
  // A short write counts as a failure too, so a truncated animation is never committed.
  if (file.write(reinterpret_cast<const char*>(built.Bytes.data()), size) != size) {
    file.cancelWriting();
    return SaveOutcome::WriteFailed;
  }
  return file.commit() ? SaveOutcome::Saved : SaveOutcome::WriteFailed;
}

QString SaveOutcomeMessage(SaveOutcome outcome) {
  switch (outcome) {
    case SaveOutcome::Saved:
      return {};
    case SaveOutcome::NoPictures:
      return QStringLiteral("没有载入单色位图！");
    case SaveOutcome::CannotCreate:
      return QStringLiteral("打开输出文件出错！");
    case SaveOutcome::InputUnreadable:
      return QStringLiteral("打开输入文件出错！");
    case SaveOutcome::WriteFailed:
      return QStringLiteral("写入输出文件出错！");
  }
  return {};
}
