/*
 * Stores the project held in memory as a JSON recovery file, reads such a file back, and hands out
 * the numbered names these files go by. Writer and reader share the key constants; the reader
 * passes the project through the description parser, both document paths through ProposedDocument,
 * and checks each picture's size against its rows. RecoverySlot pairs recovery-N.json with
 * recovery-N.lock: TakeNumber is where lock_ and path_ are set, together, and an empty path_ means
 * that no name was taken.
 */
#include "document/recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

#include "document/file_io.h"
#include "document/paths.h"

namespace mirelo {

namespace {

constexpr qint64 kMaxRecoverySize = 1 << 21;  // a description, three paths and 20 pictures of pixels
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
  // A missing size, or one that is not a whole number, becomes -1 and fails the range test below.
  const int width = o[kWidthKey].toInt(-1);
  const int height = o[kHeightKey].toInt(-1);
  if (!o[kFileKey].isString() || PathTooLong(o[kFileKey].toString()) || width < 1 || height < 1 ||
      width > kMaxPictureSide || height > kMaxPictureSide) {
    return std::nullopt;
  }
  const QByteArray rows = QByteArray::fromBase64(o[kRowsKey].toString().toLatin1());
  PixelEdit edit{ToFsPath(o[kFileKey].toString()), {width, height, MonoStride(width), {}}};
  // fromBase64 skips characters outside its alphabet without reporting them, so the byte count is
  // what reveals incomplete rows. The stride is computed from the width, not read from the file.
  if (rows.size() != static_cast<qsizetype>(edit.Picture.Stride) * height) return std::nullopt;
  edit.Picture.Rows.assign(rows.begin(), rows.end());
  return edit;
}

// The path a recovery file names, when it may be taken; a value too long for any path refuses the file.
bool TakePath(const QJsonObject& root, const QString& key, DocumentKind kind, RecoveredWork& work, QString& out,
              QString& error) {
  const QString value = root[key].toString();
  // A missing key, a value that is no string and an empty string all mean that there was no such
  // file, which is no error.
  if (value.isEmpty()) return true;
  ProposalProblem problem = ProposalProblem::None;
  const std::optional<QString> path = ProposedDocument(value, kind, problem);
  if (problem == ProposalProblem::TooLong) {
    error = QCoreApplication::translate("Reason", "%1: longer than any path the system opens").arg(key);
    return false;
  }
  if (path) {
    out = *path;
  } else {
    // The read goes on without this path, and `out` stays as it was.
    work.Loaded.Dropped.push_back({key, value, problem});
  }
  return true;
}

// A name this user may read and replace, or none at all: anything else is a stranger's.
bool FitForRecovery(const QString& path) {
  const QFileInfo info(path);
  // Tested before exists(), which follows links: a link to a missing target would otherwise pass
  // for a free name.
  if (info.isSymLink()) return false;
  if (!info.exists()) return true;
  return info.isFile() && info.isReadable() && info.isWritable();
}

}  // namespace

SaveResult WriteRecoveryFile(const QString& path, const ProjectState& state, const QString& projectPath,
                             const QString& animationPath, const QString& name,
                             const std::vector<PixelEdit>& pictures) {
  // No folder to be relative to: every path is absolute.
  const QByteArray description = WriteDescription(DescribeState(state, {}, animationPath));
  // The description comes as JSON text, so it is parsed back to be nested as an object rather than
  // as one long string.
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
  // Text that is not JSON, or whose top level is no object, gives an empty object here and fails
  // the next test.
  const QJsonObject root = doc.object();
  if (!root[kProjectKey].isObject() || !root[kNameKey].isString()) {
    error = QCoreApplication::translate("Reason", "not a recovery file");
    return std::nullopt;
  }
  // The title shows the name: a file name at most.
  if (PathTooLong(root[kNameKey].toString())) {
    error = QCoreApplication::translate("Reason", "%1: longer than any path the system opens").arg(kNameKey);
    return std::nullopt;
  }
  DescriptionError fault;
  std::optional<Description> description =
      ParseDescription(QJsonDocument(root[kProjectKey].toObject()).toJson(), fault, DescriptionUse::Project);
  if (!description) {
    error = fault.Text();
    return std::nullopt;
  }
  // The animation file is the recovery file's own key; the description's copy of it is not read.
  description->Animation.clear();
  RecoveredWork work;
  work.Loaded = StateFromDescription(*description, {});
  if (!TakePath(root, kProjectFileKey, DocumentKind::Project, work, work.ProjectPath, error) ||
      !TakePath(root, kAnimationFileKey, DocumentKind::Animation, work, work.AnimationPath, error)) {
    return std::nullopt;
  }
  work.Name = root[kNameKey].toString();
  for (const QJsonValue& entry : root[kPicturesKey].toArray()) {
    // An entry that fails its checks is skipped and the others are kept; a file without the key
    // gives an empty list.
    if (std::optional<PixelEdit> edit = PictureFrom(entry.toObject())) work.Pictures.push_back(std::move(*edit));
  }
  return work;
}

// Defaulted here rather than in the header, where QLockFile is only declared: the unique_ptr needs
// the full type to delete it.
RecoverySlot::RecoverySlot() = default;
RecoverySlot::~RecoverySlot() = default;
RecoverySlot::RecoverySlot(RecoverySlot&&) noexcept = default;
RecoverySlot& RecoverySlot::operator=(RecoverySlot&&) noexcept = default;

namespace {

QString NumberedName(int n, const char* suffix) {
  return QStringLiteral("recovery-%1.%2").arg(n).arg(QLatin1String(suffix));
}

}  // namespace

// Gives up the name held before, even when `path` then matches nothing. The file name must equal a
// generated one: recovery-3.json fits, while recovery-03.json and recovery-9.json do not, as the
// numbers run from 1 to 8.
bool RecoverySlot::TakeExactly(const QString& path) {
  const QFileInfo info(path);
  folder_ = info.absolutePath();
  lock_.reset();
  path_.clear();
  for (int n = 1; n <= kCount; ++n) {
    if (info.fileName() == NumberedName(n, "json")) return TakeNumber(n);
  }
  return false;
}

std::vector<RecoverySlot> RecoverySlot::TakeLeftOver(const QString& folder) {
  std::vector<RecoverySlot> left;
  for (int n = 1; n <= kCount; ++n) {
    RecoverySlot slot;
    slot.folder_ = folder;
    // A number that has no recovery file is locked only for this test: the slot goes out of scope
    // and its lock is released.
    if (slot.TakeNumber(n) && QFileInfo::exists(slot.path_)) left.push_back(std::move(slot));
  }
  return left;
}

bool RecoverySlot::Take(const QString& folder) {
  folder_ = folder;
  return TakeFrom(1);
}

// Path() may name another file after a true result, so a caller must read it again before writing.
bool RecoverySlot::StillFit() {
  if (path_.isEmpty()) return false;
  if (FitForRecovery(path_)) return true;
  return TakeFrom(1);  // the stranger's name is passed over like any other taken one
}

bool RecoverySlot::TakeFrom(int first) {
  // The old lock goes before the search, so this slot's own number can be taken again if it is
  // fit.
  lock_.reset();
  path_.clear();
  for (int n = first; n <= kCount; ++n) {
    if (TakeNumber(n)) return true;
  }
  return false;
}

bool RecoverySlot::TakeNumber(int n) {
  const QDir dir(folder_);
  auto lock = std::make_unique<QLockFile>(dir.filePath(NumberedName(n, "lock")));
  lock->setStaleLockTime(0);  // held for the window's whole life; only a dead holder makes it stale
  if (!lock->tryLock(0)) return false;
  const QString path = dir.filePath(NumberedName(n, "json"));
  // Checked while the lock is held. On refusal the local lock is destroyed, which releases it, and
  // lock_ and path_ are left as they were.
  if (!FitForRecovery(path)) return false;
  lock_ = std::move(lock);
  path_ = path;
  return true;
}

}  // namespace mirelo
