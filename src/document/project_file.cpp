/*
 * Turns the window's state into a description and back, and keeps that description as a JSON file.
 * Saving shortens paths against the project file's folder in DescribeState, then writes the JSON
 * atomically. Opening reads the bytes under a size limit, parses them, and lets
 * StateFromDescription resolve paths against the same folder and check each picture. A missing
 * picture survives both directions with its slot's settings, while one refused for another reason
 * is only reported.
 */
#include "document/project_file.h"

#include <QDir>
#include <QFileInfo>

#include "document/file_io.h"
#include "document/paths.h"

namespace mirelo {

namespace {

// 1048576 bytes, passed to ReadWholeFile as the limit before any parsing.
constexpr qint64 kMaxProjectFileSize = 1 << 20;  // as a description: far more than 20 slots take

}  // namespace

bool IsProjectFileName(const QString& path) { return path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive); }

bool IsAnimationFileName(const QString& path) { return path.endsWith(QStringLiteral(".ani"), Qt::CaseInsensitive); }

QString PathInFolder(const QString& path, const QString& folder) {
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  if (folder.isEmpty()) return absolute;
  const QString relative = QDir(folder).relativeFilePath(absolute);
  // With folder "/p", "/p/img/a.bmp" gives "img/a.bmp", but "/q/a.bmp" gives "../q/a.bmp" and is
  // returned absolute. The slash in "../" matters: a file named "..a.bmp" inside the folder stays
  // relative. The result is still absolute when no relative path exists, as between two Windows
  // drives.
  if (QDir::isAbsolutePath(relative) || relative == u".." || relative.startsWith(QStringLiteral("../"))) {
    return absolute;
  }
  return relative;
}

Description DescribeState(const ProjectState& state, const QString& projectDir, const QString& animation) {
  const AnimationProject& p = state.Project;
  Description d;
  d.ModelRow = state.ModelRow;
  d.Horizontal = state.Horizontal;
  d.Times = p.Header.Times;
  d.Lcd = LcdSize{p.LcdWidth, p.LcdHeight};
  d.CurrentSlot = p.CurrentPic;
  if (!animation.isEmpty()) d.Animation = PathInFolder(animation, projectDir);
  d.Groups = state.Groups;
  // The used slots, and those whose picture is missing: they keep their path and settings until found.
  for (int k = 0; k < kSlotCount; ++k) {
    if (!p.IsSlotUsed(k) && !p.IsSlotMissing(k)) continue;
    // A copy, so that shortening Source below leaves the caller's state with its absolute path.
    std::optional<PictureOrigin> origin = state.Origins[static_cast<std::size_t>(k)];
    if (origin && !origin->Source.isEmpty()) origin->Source = PathInFolder(origin->Source, projectDir);
    d.Slots.push_back(
        {k, PathInFolder(FromFsPath(p.PicFile[k]), projectDir), p.Settings[k], std::move(origin), p.SetAside[k]});
  }
  return d;
}

SaveResult SaveProjectFile(const QString& path, const ProjectState& state, const QString& animation) {
  const QByteArray json = WriteDescription(DescribeState(state, QFileInfo(path).absolutePath(), animation));
  return WriteFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(json.constData()), static_cast<std::size_t>(json.size())));
}

LoadedProject StateFromDescription(const Description& description, const QString& baseDir) {
  LoadedProject loaded;
  ProjectState& state = loaded.State;
  AnimationProject& p = state.Project;
  state.ModelRow = description.ModelRow;
  state.Horizontal = description.Horizontal;
  p.Header.Times = description.Times;
  const LcdSize lcd = DescribedLcd(description);
  p.LcdWidth = lcd.Width;
  p.LcdHeight = lcd.Height;
  p.CurrentPic = description.CurrentSlot.value_or(0);
  state.Groups = description.Groups;
  if (!description.Animation.isEmpty()) {
    ProposalProblem problem = ProposalProblem::None;
    // A refused animation path does not stop the load: Animation stays empty and the value goes
    // into Dropped with its problem.
    const std::optional<QString> animation = ProposedAnimation(description.Animation, baseDir, problem);
    if (animation) {
      loaded.Animation = *animation;
    } else {
      loaded.Dropped.push_back({QStringLiteral("animation"), description.Animation, problem});
    }
  }
  for (const SlotDescription& slot : description.Slots) {
    const DescribedPicture picture = CheckDescribedPicture(slot, baseDir);
    // Only slots that will hold a picture or a missing one's path receive an origin; a slot that
    // ends up in Failures keeps none.
    if (picture.Problem == PictureProblem::None || picture.Problem == PictureProblem::Missing) {
      std::optional<PictureOrigin>& origin = state.Origins[static_cast<std::size_t>(slot.Slot)];
      origin = slot.Origin;
      if (origin && !origin->Source.isEmpty()) {
        // Undoes the shortening done by DescribeState; a Source that is already absolute is not
        // joined to baseDir, only cleaned.
        origin->Source = QDir::cleanPath(QDir(baseDir).absoluteFilePath(origin->Source));
      }
    }
    if (picture.Problem == PictureProblem::Missing) {
      // Kept as written: a picture that moved is located later, and saving the project loses nothing.
      p.PicFile[slot.Slot] = ToFsPath(picture.Path);
      // SetSlotPicture is not called for a missing picture, as it takes a measured width and
      // height. DescribeState later finds such a slot through IsSlotMissing.
      p.Settings[slot.Slot] = slot.Settings;
      p.SetAside[slot.Slot] = slot.Disabled;
      loaded.Missing.push_back(slot.Slot);
      continue;
    }
    if (picture.Problem != PictureProblem::None) {
      loaded.Failures.push_back({slot.Slot, picture.Path, picture.Problem, picture.Check.Check});
      continue;
    }
    p.SetSlotPicture(slot.Slot, ToFsPath(picture.Path), picture.Check.Width, picture.Check.Height);
    // Assigned after SetSlotPicture, so the description's values are the ones that remain,
    // whatever that call does to the slot.
    p.Settings[slot.Slot] = slot.Settings;
    p.SetAside[slot.Slot] = slot.Disabled;
  }
  return loaded;
}

std::optional<LoadedProject> OpenProjectFile(const QString& path, DescriptionError& error) {
  QString why;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, kMaxProjectFileSize, why);
  if (!bytes) {
    // The first field is left blank because a failed read has no place inside the file to point
    // to.
    error = {{}, why};
    return std::nullopt;
  }
  const std::optional<Description> description =
      ParseDescription(QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())),
                       error, DescriptionUse::Project);
  if (!description) return std::nullopt;
  // The same folder that SaveProjectFile shortens against, so a project moved together with its
  // pictures still finds them.
  return StateFromDescription(*description, QFileInfo(path).absolutePath());
}

}  // namespace mirelo
