/*
 * Judges paths read from files and remembers which files the session has used. Both proposal
 * functions test the length first, then the name's ending, then where the path points, and the
 * first failed test sets the problem. They look at the text alone and do not ask whether the file
 * exists. SessionFiles does consult the disk, and compares paths in one cleaned absolute form.
 */
#include "document/proposals.h"

#include <QDir>
#include <QFileInfo>

#include "document/paths.h"
#include "document/project_file.h"
#include "platform/paths.h"

namespace mirelo {

namespace {

// Links are not resolved, so a file and a link to it are two entries in SessionFiles.
QString Cleaned(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

bool IsKind(const QString& path, DocumentKind kind) {
  switch (kind) {
    case DocumentKind::Project:
      return IsProjectFileName(path);
    case DocumentKind::Animation:
      return IsAnimationFileName(path);
    case DocumentKind::Either:
      break;
  }
  return IsProjectFileName(path) || IsAnimationFileName(path);
}

ProposalProblem WrongName(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::Project:
      return ProposalProblem::NotProjectName;
    case DocumentKind::Animation:
      return ProposalProblem::NotAnimationName;
    case DocumentKind::Either:
      break;
  }
  return ProposalProblem::NotDocumentName;
}

}  // namespace

bool PathTooLong(const QString& path) {
  // A UTF-16 unit is never more than one unit of either system's paths: the size alone settles most.
  if (static_cast<std::size_t>(path.size()) > kMaxPathUnits) return true;
  // The rest is measured in the system's own units: where paths are UTF-8, 2000 Chinese characters
  // are 2000 UTF-16 units but 6000 bytes.
  return !PathLengthAllowed(ToFsPath(path));
}

std::optional<QString> ProposedAnimation(const QString& value, const QString& projectDir, ProposalProblem& problem) {
  problem = ProposalProblem::None;
  if (PathTooLong(value)) {
    problem = ProposalProblem::TooLong;
  } else if (!IsAnimationFileName(value)) {
    problem = ProposalProblem::NotAnimationName;
  } else if (QDir::isAbsolutePath(value)) {
    return QDir::cleanPath(value);
  } else if (projectDir.isEmpty()) {
    problem = ProposalProblem::NotAbsolute;
  } else {
    // Cleaned before the test, because "a/../../b.ani" does not begin with "../" until it has
    // become "../b.ani".
    const QString inside = QDir::cleanPath(value);
    if (inside == u".." || inside.startsWith(QStringLiteral("../"))) {
      problem = ProposalProblem::LeavesFolder;
    } else {
      return QDir::cleanPath(QDir(projectDir).absoluteFilePath(inside));
    }
  }
  return std::nullopt;
}

std::optional<QString> ProposedDocument(const QString& value, DocumentKind kind, ProposalProblem& problem) {
  problem = ProposalProblem::None;
  if (PathTooLong(value)) {
    problem = ProposalProblem::TooLong;
  } else if (!IsKind(value, kind)) {
    problem = WrongName(kind);
  } else if (!QDir::isAbsolutePath(value)) {
    problem = ProposalProblem::NotAbsolute;
  } else {
    return QDir::cleanPath(value);
  }
  return std::nullopt;
}

void SessionFiles::Add(const QString& path) { files_.insert(Cleaned(path)); }

// A path that names nothing gives false: a new file replaces nothing.
bool SessionFiles::ReplacesUnknown(const QString& path) const {
  // Only a regular file is ever replaced: anything else the save refuses with its own reason.
  return QFileInfo(path).isFile() && !files_.contains(Cleaned(path));
}

}  // namespace mirelo
