#pragma once

// Paths that a file proposes: a project's animation file, a recovery file's project and animation files,
// the recently used files of the settings. Anyone may write such a file, so a path in it is only a
// proposal: it is taken when it names a file of the kind it stands for, and a save never replaces an
// existing file unasked unless this session opened or saved as that very file.

#include <QSet>
#include <QString>
#include <optional>

namespace mirelo {

// True when `path` is longer than any path the system opens: no file has that name.
bool PathTooLong(const QString& path);

// Why a proposed path is not taken.
enum class ProposalProblem {
  None,
  NotAnimationName,  // not a ".ani" name
  NotProjectName,    // not a ".json" name
  NotDocumentName,   // neither
  LeavesFolder,      // reaches outside its project's folder with ".."
  NotAbsolute,       // relative where only an absolute path is written
  TooLong,           // longer than any path the system opens
};

// A value of a file that was not taken, and why: "animation", "../sentinel.txt", NotAnimationName.
struct DroppedValue {
  QString Key;
  QString Value;
  ProposalProblem Problem = ProposalProblem::None;
};

// The animation file a project's "animation" value names, absolute: a ".ani" name, absolute or relative to
// `projectDir` without reaching out of it ("a/../b.ani" stays inside). With no `projectDir` only an absolute
// path is taken. Nothing when it is not taken; `problem` says why.
std::optional<QString> ProposedAnimation(const QString& value, const QString& projectDir, ProposalProblem& problem);

enum class DocumentKind { Project, Animation, Either };

// An absolute path of a document of `kind`, as a recovery file and the recent files hold them, cleaned.
std::optional<QString> ProposedDocument(const QString& value, DocumentKind kind, ProposalProblem& problem);

// The files this session opened or saved as: the only existing files a save replaces without asking.
class SessionFiles {
 public:
  void Add(const QString& path);
  // True when writing `path` would replace an existing regular file (a link's target included) that this
  // session neither opened nor saved as.
  bool ReplacesUnknown(const QString& path) const;

 private:
  QSet<QString> files_;
};

}  // namespace mirelo
