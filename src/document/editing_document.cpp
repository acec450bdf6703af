/*
 * Holds the animation project being edited, with its undo history, paths and unsaved pixel edits.
 * Changes to slots, settings and the LCD run between BeginStep and EndStep, which compare two
 * snapshots of the state and push a SnapshotStep when they differ; drawing goes through
 * EditablePixels into edits_ and is pushed as a PixelStep. Undo and redo come back through Restore
 * and RestorePixels, which also emit the signals. Opening takes over a loaded state and then calls
 * Begin to drop the old history. origins_ and groups_ refer to slots by number, so whatever moves
 * slots has to move them too.
 */
#include "document/editing_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUndoCommand>
#include <algorithm>
#include <utility>

#include "bmp/mono_bitmap.h"
#include "document/ani_save.h"
#include "document/apng_writer.h"
#include "document/gif_writer.h"
#include "document/paths.h"
#include "document/picture_save.h"
#include "document/project_file.h"
#include "document/webp_writer.h"
#include "project/device_models.h"

namespace mirelo {

namespace {

// Keeps a dragged coordinate within the range a slot record may hold.
int Clamped(int v) { return std::clamp(v, kMinCoord, kMaxCoord); }

}  // namespace

// The caption of an undo step. Related edits share one text, so dragging a start and typing its X
// read the same. The macro only marks the text for extraction; the lookup at the end happens when
// the step is made, with the translator installed then.
QString EditText(Edit edit) {
  const char* text = "";
  switch (edit) {
    case Edit::Command:
      return {};
    case Edit::LcdWidth:
      text = QT_TRANSLATE_NOOP("EditingDocument", "修改 LCD 宽度");
      break;
    case Edit::LcdHeight:
      text = QT_TRANSLATE_NOOP("EditingDocument", "修改 LCD 高度");
      break;
    case Edit::StartX:
    case Edit::StartY:
    case Edit::MoveStart:
      text = QT_TRANSLATE_NOOP("EditingDocument", "移动起点");
      break;
    case Edit::EndX:
    case Edit::EndY:
    case Edit::MoveEnd:
      text = QT_TRANSLATE_NOOP("EditingDocument", "移动终点");
      break;
    case Edit::MoveX:
    case Edit::MoveY:
      text = QT_TRANSLATE_NOOP("EditingDocument", "修改步长");
      break;
    case Edit::Times:
      text = QT_TRANSLATE_NOOP("EditingDocument", "修改循环次数");
      break;
    case Edit::Delay:
    case Edit::AlwaysDelay:
      text = QT_TRANSLATE_NOOP("EditingDocument", "修改延时");
      break;
    case Edit::MoveClear:
    case Edit::DispClear:
      text = QT_TRANSLATE_NOOP("EditingDocument", "修改清屏方式");
      break;
    case Edit::Model:
      text = QT_TRANSLATE_NOOP("EditingDocument", "选择机型");
      break;
    case Edit::Orientation:
      text = QT_TRANSLATE_NOOP("EditingDocument", "修改方向");
      break;
    case Edit::LoadPictures:
      text = QT_TRANSLATE_NOOP("EditingDocument", "载入图片");
      break;
    case Edit::ClearSlot:
      text = QT_TRANSLATE_NOOP("EditingDocument", "清空位置");
      break;
    case Edit::SwapSlots:
      text = QT_TRANSLATE_NOOP("EditingDocument", "交换位置");
      break;
    case Edit::PasteMotion:
      text = QT_TRANSLATE_NOOP("EditingDocument", "粘贴运动");
      break;
    case Edit::Reset:
      text = QT_TRANSLATE_NOOP("EditingDocument", "复位");
      break;
    case Edit::LocatePictures:
      text = QT_TRANSLATE_NOOP("EditingDocument", "定位缺失的图片");
      break;
    case Edit::FitPictures:
      text = QT_TRANSLATE_NOOP("EditingDocument", "按 LCD 重新转换图片");
      break;
    case Edit::ImportFrames:
      text = QT_TRANSLATE_NOOP("EditingDocument", "导入图片");
      break;
    case Edit::NewPicture:
      text = QT_TRANSLATE_NOOP("EditingDocument", "新建图片");
      break;
    case Edit::SavePicture:
      text = QT_TRANSLATE_NOOP("EditingDocument", "保存图片");
      break;
    case Edit::Pencil:
      text = QT_TRANSLATE_NOOP("EditingDocument", "铅笔");
      break;
    case Edit::Fill:
      text = QT_TRANSLATE_NOOP("EditingDocument", "填充");
      break;
    case Edit::Invert:
      text = QT_TRANSLATE_NOOP("EditingDocument", "反色");
      break;
    case Edit::ClearPicture:
      text = QT_TRANSLATE_NOOP("EditingDocument", "清除图片");
      break;
    case Edit::SetSlotAside:
      text = QT_TRANSLATE_NOOP("EditingDocument", "停用位置");
      break;
    case Edit::BringSlotBack:
      text = QT_TRANSLATE_NOOP("EditingDocument", "启用位置");
      break;
    case Edit::MoveSlot:
      text = QT_TRANSLATE_NOOP("EditingDocument", "移动位置");
      break;
    case Edit::InsertSlot:
      text = QT_TRANSLATE_NOOP("EditingDocument", "插入空位置");
      break;
    case Edit::RemoveSlot:
      text = QT_TRANSLATE_NOOP("EditingDocument", "删除位置");
      break;
    case Edit::FitRun:
      text = QT_TRANSLATE_NOOP("EditingDocument", "调整总时长");
      break;
    case Edit::SlotsSetting:
      text = QT_TRANSLATE_NOOP("EditingDocument", "修改所选位置");
      break;
    case Edit::ApplyPreset:
      text = QT_TRANSLATE_NOOP("EditingDocument", "运动预设");
      break;
    case Edit::Marquee:
      text = QT_TRANSLATE_NOOP("EditingDocument", "滚动字幕");
      break;
  }
  return QCoreApplication::translate("EditingDocument", text);
}

// Relies on the order in which Edit is declared: the edits from LcdWidth to Orientation merge, so
// a new enumerator placed between them merges too.
bool EditMerges(Edit edit) { return edit >= Edit::LcdWidth && edit <= Edit::Orientation; }

// The pixels a slot shows: the edited picture if there is one, otherwise those of the file. Empty
// for a slot out of range or unused, and when the file cannot be read at the recorded size.
std::optional<MonoImage> SlotPixels(const AnimationProject& project, int slot, const PictureEdits* edits) {
  if (slot < 0 || slot >= kSlotCount || !project.IsSlotUsed(slot)) return std::nullopt;
  const PicSizeBytes size = project.PicSize[slot];
  // Edits are kept by file, not by slot, so an edited picture counts only while its size is the
  // one this slot recorded.
  if (const MonoImage* edited = edits ? edits->Find(project.PicFile[slot]) : nullptr;
      edited && edited->Width == size.Width && edited->Height == size.Height) {
    return *edited;
  }
  MonoImage image;
  if (ReadMonoPixels(project.PicFile[slot], size.Width, size.Height, image) != PixelRead::Ok) return std::nullopt;
  return image;
}

// The document before and after a change. When pushed the document already is as after.
class EditingDocument::SnapshotStep : public QUndoCommand {
 public:
  SnapshotStep(EditingDocument& doc, ProjectState before, ProjectState after, Edit edit, unsigned run)
      : QUndoCommand(EditText(edit)),
        doc_(doc),
        before_(std::move(before)),
        after_(std::move(after)),
        edit_(edit),
        run_(run) {}

  // QUndoStack tries to merge neighbouring commands only when their ids are equal and not -1, so
  // -1 keeps an edit as a step of its own.
  int id() const override { return EditMerges(edit_) ? static_cast<int>(edit_) : -1; }
  void redo() override {
    // QUndoStack::push calls redo at once. The document already has the new state then, so the
    // first call is swallowed and only later ones restore.
    if (std::exchange(pushed_, false)) return;
    doc_.Restore(after_);
  }
  void undo() override { doc_.Restore(before_); }
  // Called by the stack for a newer step with the same id, which can only be another SnapshotStep.
  // Keeping before_ and taking the newer after_ turns LCD widths 100 to 110 and 110 to 120 into
  // one step from 100 to 120.
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const SnapshotStep*>(other);
    // run_ grows at an undo, a redo and the start of a drag, so edits on either side of these stay
    // separate steps even if they are of the same kind.
    if (next->run_ != run_) return false;
    after_ = next->after_;
    // A bar dragged away and back is no step at all.
    setObsolete(before_ == after_);
    return true;
  }

 private:
  EditingDocument& doc_;
  ProjectState before_;
  ProjectState after_;
  Edit edit_;
  unsigned run_;
  bool pushed_ = true;
};

// One stroke, fill, invert or clear: the picture of one file before and after.
class EditingDocument::PixelStep : public QUndoCommand {
 public:
  // Keeps the default id of QUndoCommand, -1, so two strokes never merge. The file is kept beside
  // the slot because edits belong to the file, while the slot only tells where to show the change.
  PixelStep(EditingDocument& doc, Edit edit, int slot, std::filesystem::path file, PictureChange change)
      : QUndoCommand(EditText(edit)), doc_(doc), slot_(slot), file_(std::move(file)), change_(std::move(change)) {}

  void redo() override {
    if (std::exchange(pushed_, false)) return;
    doc_.RestorePixels(slot_, file_, change_.After);
  }
  void undo() override { doc_.RestorePixels(slot_, file_, change_.Before); }

 private:
  EditingDocument& doc_;
  int slot_;
  std::filesystem::path file_;
  PictureChange change_;
  bool pushed_ = true;
};

EditingDocument::EditingDocument(QObject* parent) : QObject(parent) {}

// The stack's commands refer to the document: they go first.
EditingDocument::~EditingDocument() { undo_.clear(); }

// Puts a whole state in place without a signal or an undo step. The new run number keeps the next
// edit from merging with a step made before the change.
void EditingDocument::Take(const ProjectState& state) {
  ++run_;
  project_ = state.Project;
  modelRow_ = state.ModelRow;
  horizontal_ = state.Horizontal;
  origins_ = state.Origins;
  groups_ = state.Groups;
}

// The way back for SnapshotStep. Restored goes out before Changed, when the whole state is already
// in place.
void EditingDocument::Restore(const ProjectState& state) {
  Take(state);
  emit Restored();
  emit Changed();
}

// Pixel edits count apart from the undo stack, because saving the project marks the stack clean
// without writing the edited pictures.
bool EditingDocument::Modified() const { return !undo_.isClean() || !SlotsWithUnsavedPictures().empty(); }

std::vector<int> EditingDocument::SlotsWithUnsavedPictures() const {
  std::vector<int> unsaved;
  for (int k = 0; k < kSlotCount; ++k) {
    if (project_.IsSlotUsed(k) && edits_.Unsaved(project_.PicFile[k])) unsaved.push_back(k);
  }
  return unsaved;
}

std::vector<PixelEdit> EditingDocument::UnsavedPictures() const {
  std::vector<PixelEdit> pictures;
  for (int k : SlotsWithUnsavedPictures()) {
    const std::filesystem::path& file = project_.PicFile[k];
    // Several slots may show the same file; its picture is listed once. Find is dereferenced on
    // the ground that a file reported as unsaved has an edited picture.
    if (std::none_of(pictures.begin(), pictures.end(), [&](const PixelEdit& e) { return e.File == file; })) {
      pictures.push_back({file, *edits_.Find(file)});
    }
  }
  return pictures;
}

SaveResult EditingDocument::WriteRecovery(const QString& path) const {
  return WriteRecoveryFile(path, State(), projectPath_, animationPath_, name_, UnsavedPictures());
}

// Remembers where the animation was written. A project file stores this path, so with a project
// open a new path leaves it unsaved; without one the document merely takes the animation's name.
void EditingDocument::RecordAnimation(const QString& path) {
  if (path == animationPath_) return;
  animationPath_ = path;
  if (projectPath_.isEmpty()) {
    name_ = QFileInfo(path).fileName();
  } else {
    undo_.resetClean();
  }
}

// Starts a fresh history for a document just loaded. Clearing the stack also makes it clean, so a
// caller that wants the document to count as modified has to call resetClean afterwards.
void EditingDocument::Begin(const QString& projectPath, const QString& animationPath, const QString& name) {
  undo_.clear();
  edits_.Clear();  // another document: edits of the last one are gone with its undo steps
  projectPath_ = projectPath;
  animationPath_ = animationPath;
  name_ = name;
}

// Steps nest, and only the outermost takes the snapshot and becomes an undo step. It also gives
// the name: SavePicture calls SetSlotPicture, which opens LoadPictures inside, yet the step stays
// SavePicture. An outer Command has no name of its own and takes that of the first inner edit.
void EditingDocument::BeginStep(Edit edit) {
  if (stepDepth_++ == 0) {
    stepBefore_ = State();
    stepEdit_ = edit;
  } else if (stepEdit_ == Edit::Command) {
    stepEdit_ = edit;
  }
}

void EditingDocument::EndStep() {
  if (--stepDepth_ != 0) return;
  // A chain whose slots no longer all show its picture is a group no more.
  std::erase_if(groups_, [this](const SlotGroup& g) { return !GroupHolds(project_, g); });
  // Taken after the groups are pruned, so that undo and redo bring back the groups that belong to
  // each state.
  ProjectState after = State();
  // Emitted even if nothing differs, and before the push, so a directly connected listener sees
  // the new state while the stack does not hold the step yet.
  emit Changed();
  if (stepBefore_ == after) return;
  // The snapshot may be moved from here, as the next outermost BeginStep fills it again. The push
  // may merge the step into the one before it.
  undo_.push(new SnapshotStep(*this, std::move(stepBefore_), std::move(after), stepEdit_, run_));
}

// Width and height are narrowed to a byte, so the caller must pass sizes of at most 255. A caller
// that knows the picture's origin has to set it after this call, which clears it.
void EditingDocument::SetSlotPicture(int slot, const std::filesystem::path& file, int width, int height) {
  BeginStep(Edit::LoadPictures);
  project_.SetSlotPicture(slot, file, static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(height));
  origins_[static_cast<std::size_t>(slot)].reset();  // another picture; the caller says when it was made here
  EndStep();
}

// An unused slot counts as fitting, and so does a picture exactly as large as the LCD.
bool PictureFitsLcd(const AnimationProject& project, int slot) {
  if (!project.IsSlotUsed(slot)) return true;
  const PicSizeBytes size = project.PicSize[slot];
  return size.Width <= project.LcdWidth && size.Height <= project.LcdHeight;
}

std::vector<int> EditingDocument::MissingSlots() const {
  std::vector<int> missing;
  for (int k = 0; k < kSlotCount; ++k) {
    if (project_.IsSlotMissing(k)) missing.push_back(k);
  }
  return missing;
}

// Looks for each missing picture by its own file name in one folder. `place` may be that folder or
// a file in it: with /b/y.bmp chosen, a slot that wants /a/x.bmp is tried with /b/x.bmp. Returns
// the slots found.
std::vector<int> EditingDocument::LocateMissingPictures(const QString& place) {
  const QFileInfo info(place);
  const QDir folder(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
  std::vector<int> found;
  BeginStep(Edit::LocatePictures);
  for (int k : MissingSlots()) {
    const QString name = QFileInfo(FromFsPath(project_.PicFile[k])).fileName();
    const QString candidate = QDir::cleanPath(folder.absoluteFilePath(name));
    const BitmapCheckResult check = CheckMonoBitmap(ToFsPath(candidate));
    if (check.Check != BitmapCheck::Accepted) continue;
    // Set on the project directly, not through the member SetSlotPicture, which would drop the
    // origin: this is meant as the same picture in another place.
    project_.SetSlotPicture(k, ToFsPath(candidate), check.Width, check.Height);
    found.push_back(k);
  }
  EndStep();
  return found;
}

// The slot is emptied as a reset empties every slot: no picture, the default settings.
void EditingDocument::ClearSlot(int slot) {
  BeginStep(Edit::ClearSlot);
  project_.PicFile[slot].clear();
  project_.Settings[slot] = PictureSettings{};
  project_.SetAside[slot] = false;
  origins_[static_cast<std::size_t>(slot)].reset();
  EndStep();
}

void EditingDocument::SwapSlots(int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= kSlotCount || to >= kSlotCount) return;
  BeginStep(Edit::SwapSlots);
  // These arrays and origins_ together make up a slot, so all of them have to be exchanged. The
  // groups are left alone; EndStep drops a chain that the swap has broken.
  std::swap(project_.PicFile[from], project_.PicFile[to]);
  std::swap(project_.PicSize[from], project_.PicSize[to]);
  std::swap(project_.Settings[from], project_.Settings[to]);
  std::swap(project_.SetAside[from], project_.SetAside[to]);
  std::swap(origins_[static_cast<std::size_t>(from)], origins_[static_cast<std::size_t>(to)]);
  project_.CurrentPic = to;
  EndStep();
}

void EditingDocument::PasteMotion(int slot) {
  // Nothing copied means no step. Otherwise the whole settings record is replaced, delay and
  // clearing included, while the picture stays.
  if (!copiedMotion_) return;
  BeginStep(Edit::PasteMotion);
  project_.Settings[slot] = *copiedMotion_;
  EndStep();
}

namespace {

// One setting of a slot record as its control sets it: a new start moves the end there too. False for a
// setting that is not the record's.
bool SetRecordSetting(PictureSettings& s, Edit setting, int value) {
  switch (setting) {
    case Edit::StartX:
      s.SetStartX(value);
      s.SetEndX(value);
      return true;
    case Edit::StartY:
      s.SetStartY(value);
      s.SetEndY(value);
      return true;
    case Edit::EndX:
      s.SetEndX(value);
      return true;
    case Edit::EndY:
      s.SetEndY(value);
      return true;
    case Edit::MoveX:
      s.MoveX = static_cast<std::uint8_t>(value);
      return true;
    case Edit::MoveY:
      s.MoveY = static_cast<std::uint8_t>(value);
      return true;
    case Edit::Delay:
      s.SetDelay(static_cast<std::uint16_t>(value));
      return true;
    case Edit::AlwaysDelay:
      // The value is a switch here, not a delay. Turning it off gives the default delay, since the
      // delay before it was turned on is not remembered.
      s.SetDelay(value != 0 ? kEndlessDelay : kDefaultDelay);
      return true;
    case Edit::MoveClear:
      s.MoveClear = static_cast<std::uint8_t>(value);
      return true;
    case Edit::DispClear:
      s.DispClear = static_cast<std::uint8_t>(value);
      return true;
    default:
      return false;
  }
}

}  // namespace

// Sets one value from its control. The current slot's record is tried first; a setting that is not
// part of it belongs to the document and is handled below. Values are not checked against a range
// here.
void EditingDocument::SetSetting(Edit setting, int value) {
  BeginStep(setting);
  if (!SetRecordSetting(project_.Settings[project_.CurrentPic], setting, value)) {
    switch (setting) {
      case Edit::LcdWidth:
        project_.LcdWidth = value;
        break;
      case Edit::LcdHeight:
        project_.LcdHeight = value;
        break;
      case Edit::Times:
        project_.Header.Times = static_cast<std::uint8_t>(value);
        break;
      case Edit::Model:
        modelRow_ = value;
        // Choosing a model also sets its LCD size and orientation, all within one undo step. A
        // value that is no model row, such as -1, is stored but leaves these as they were.
        if (IsModelRow(value)) {
          const AniVerPreset& preset = AniVerPresets[value];
          project_.LcdWidth = preset.LcdWidth;
          project_.LcdHeight = preset.LcdHeight;
          horizontal_ = preset.Horizontal;
        }
        break;
      case Edit::Orientation:
        horizontal_ = value != 0;
        break;
      default:
        break;
    }
  }
  EndStep();
}

// Applies one slot setting to several slots as a single step. Slot numbers out of range are
// skipped, and a setting of the document, such as the LCD width, changes nothing here.
void EditingDocument::SetSettingOfSlots(Edit setting, int value, const std::vector<int>& chosen) {
  BeginStep(Edit::SlotsSetting);
  for (const int k : chosen) {
    if (k >= 0 && k < kSlotCount) SetRecordSetting(project_.Settings[k], setting, value);
  }
  EndStep();
}

void EditingDocument::SetSlotAside(int slot, bool aside) {
  if (slot < 0 || slot >= kSlotCount) return;
  BeginStep(aside ? Edit::SetSlotAside : Edit::BringSlotBack);
  project_.SetAside[slot] = aside;
  EndStep();
}

// A motion preset's group moves with its slots; one that a slot left or came into holds its chain no
// more, and EndStep lets it go.
void EditingDocument::MoveGroups(int from, int to) {
  // Only the first slot of a group is adjusted. Whether the slots after it still form the chain is
  // decided in EndStep.
  for (SlotGroup& g : groups_) g.First = SlotAfterMove(g.First, from, to);
}

void EditingDocument::MoveSlot(int from, int to) {
  BeginStep(Edit::MoveSlot);
  // The project's arrays, the origins and the groups have to go through the same move, or an
  // origin would end up at another slot's picture.
  project_.MoveSlot(from, to);
  MoveSlotEntry(origins_, from, to);
  MoveGroups(from, to);
  // As a swap: the slot moved is the one the user was handling.
  if (from >= 0 && from < kSlotCount && to >= 0 && to < kSlotCount) project_.CurrentPic = to;
  EndStep();
}

bool EditingDocument::InsertSlot(int at) {
  // Refused before a step begins when there is no room for another slot.
  if (!project_.CanInsertSlot()) return false;
  BeginStep(Edit::InsertSlot);
  const bool inserted = project_.InsertEmptySlot(at);
  if (inserted) {
    // An insertion is done as a move of the last entry to `at`. The entry is emptied first, so the
    // new slot arrives there without an origin.
    origins_[kSlotCount - 1].reset();
    MoveSlotEntry(origins_, kSlotCount - 1, at);
    MoveGroups(kSlotCount - 1, at);
  }
  EndStep();
  return inserted;
}

void EditingDocument::RemoveSlot(int at) {
  BeginStep(Edit::RemoveSlot);
  project_.RemoveSlot(at);
  if (at >= 0 && at < kSlotCount) {
    // The reverse of an insertion: the removed entry goes to the end and is cleared there.
    // Clearing the last entry before the move would instead lose the origin of the slot that was
    // last.
    MoveSlotEntry(origins_, at, kSlotCount - 1);
    origins_[kSlotCount - 1].reset();
    MoveGroups(at, kSlotCount - 1);
  }
  EndStep();
}

RunFit EditingDocument::FitRun(std::int64_t targetMs) {
  // The qualified name reaches the free function, which the member of the same name hides. It
  // returns new settings without applying them, so a refusal leaves the document and its history
  // untouched.
  const RunFit fit = mirelo::FitRun(project_, targetMs);
  if (fit.Refusal != FitRefusal::None) return fit;
  BeginStep(Edit::FitRun);
  project_.Settings = fit.Settings;
  EndStep();
  return fit;
}

// Opens a step that stays open until the matching EndMove, so a whole drag is undone at once.
// Calls nest and only the first one counts. The positions at the press are kept because Move gets
// its distances from there, not from the previous call.
void EditingDocument::BeginMove() {
  if (moveDepth_++ != 0) return;
  ++run_;
  BeginStep(Edit::Command);
  const PictureSettings& s = project_.Settings[project_.CurrentPic];
  moveStartX_ = s.StartXValue();
  moveStartY_ = s.StartYValue();
  moveEndX_ = s.EndXValue();
  moveEndY_ = s.EndYValue();
}

void EditingDocument::Move(bool start, int dx, int dy, bool alone) {
  if (moveDepth_ == 0) return;
  // The first movement names the step; later ones within the same drag leave the name as it is.
  if (stepEdit_ == Edit::Command) stepEdit_ = start ? Edit::MoveStart : Edit::MoveEnd;
  PictureSettings& s = project_.Settings[project_.CurrentPic];
  if (!start) {
    s.SetEndX(Clamped(moveEndX_ + dx));
    s.SetEndY(Clamped(moveEndY_ + dy));
    emit Changed();
    return;
  }
  const int x = Clamped(moveStartX_ + dx);
  const int y = Clamped(moveStartY_ + dy);
  // As the start bars moved from where they stood at the press: the end comes along on each axis the
  // start left; alone, the end stays where it was.
  s.SetStartX(x);
  s.SetStartY(y);
  // With a start X of 10 and an end X of 30, dx = 5 puts both at 15. With dx = 0 the end goes back
  // to 30, even if an earlier call in this drag had pulled it along, and with `alone` it stays at
  // 30 throughout.
  s.SetEndX(!alone && x != moveStartX_ ? x : moveEndX_);
  s.SetEndY(!alone && y != moveStartY_ ? y : moveEndY_);
  emit Changed();
}

void EditingDocument::EndMove() {
  // An EndMove without a BeginMove is ignored. A drag that ends where it began leaves equal
  // snapshots, so no undo step comes of it.
  if (moveDepth_ == 0 || --moveDepth_ != 0) return;
  EndStep();
}

// Gives the current slot's pixels for changing in place within edits_. An edited picture of the
// right size is taken as it is; otherwise the file is read. Null when the slot is unused or its
// file cannot be read, and the callers then refuse the edit.
MonoImage* EditingDocument::EditablePixels() {
  const int k = project_.CurrentPic;
  if (!project_.IsSlotUsed(k)) return nullptr;
  const std::filesystem::path& file = project_.PicFile[k];
  const PicSizeBytes size = project_.PicSize[k];
  if (const MonoImage* edited = edits_.Find(file);
      edited && edited->Width == size.Width && edited->Height == size.Height) {
    return &edits_.Edit(file, *edited);
  }
  MonoImage loaded;
  if (ReadMonoPixels(file, size.Width, size.Height, loaded) != PixelRead::Ok) return nullptr;
  // The file's own pixels are recorded as the saved ones before the working copy is handed out, so
  // that later changes can be told from what is on disk.
  edits_.Saved(file, loaded);
  return &edits_.Edit(file, loaded);
}

void EditingDocument::PushPixelStep(Edit edit, int slot, const std::filesystem::path& file,
                                    const PictureChange& change) {
  // The pixels were changed in place already, so listeners are told in either case; only a real
  // difference becomes an undo step.
  emit Changed();
  if (change.Changed()) undo_.push(new PixelStep(*this, edit, slot, file, change));
}

bool EditingDocument::BeginStroke(PixelPoint at, Tone tone) {
  MonoImage* pixels = EditablePixels();
  if (!pixels) return false;
  // Slot and file are remembered from the start of the stroke, since the current slot may be
  // another one by the time it ends.
  strokeSlot_ = project_.CurrentPic;
  strokeFile_ = project_.PicFile[strokeSlot_];
  stroke_ = std::make_unique<PixelStroke>(*pixels, at, tone);
  emit Changed();
  return true;
}

void EditingDocument::ContinueStroke(PixelPoint at, bool straight) {
  if (!stroke_) return;
  stroke_->MoveTo(at, straight);
  emit Changed();
}

void EditingDocument::EndStroke() {
  if (!stroke_) return;
  // The change has to be taken from the stroke before the stroke is destroyed.
  const PictureChange change = stroke_->Finish();
  stroke_.reset();
  PushPixelStep(Edit::Pencil, strokeSlot_, strokeFile_, change);
}

bool EditingDocument::EditWholePicture(Edit edit, const std::function<bool(MonoImage&)>& change) {
  MonoImage* pixels = EditablePixels();
  if (!pixels) return false;
  // The picture is copied before it is changed in place. What `change` returns is ignored:
  // PushPixelStep compares the two copies, so the result true means only that there was a picture
  // to edit, not that a pixel changed.
  PictureChange step{*pixels, {}};
  change(*pixels);
  step.After = *pixels;
  PushPixelStep(edit, project_.CurrentPic, project_.PicFile[project_.CurrentPic], step);
  return true;
}

bool EditingDocument::Fill(PixelPoint at, Tone tone) {
  return EditWholePicture(Edit::Fill, [&](MonoImage& pixels) { return FloodFill(pixels, at, tone); });
}

bool EditingDocument::Invert() {
  return EditWholePicture(Edit::Invert, [](MonoImage& pixels) {
    // Without the qualifier the name would mean this member, which takes no picture.
    mirelo::Invert(pixels);
    return true;
  });
}

bool EditingDocument::ClearPicture() {
  return EditWholePicture(Edit::ClearPicture, [](MonoImage& pixels) { return mirelo::ClearPicture(pixels); });
}

void EditingDocument::RestorePixels(int slot, const std::filesystem::path& file, const MonoImage& picture) {
  edits_.Set(file, picture);
  // Undoing a stroke shows the slot it was drawn in, but only if that slot still holds the file.
  // The pixels are put back either way.
  if (slot != project_.CurrentPic && project_.PicFile[slot] == file) project_.CurrentPic = slot;
  emit PixelsRestored(slot, file);
  emit Changed();
}

namespace {

QString Beside(const QString& path, const QString& suffix) {
  const QFileInfo file(path);
  return file.absoluteDir().filePath(file.completeBaseName() + suffix);
}

QString NewName(const QString& folder, const QString& name) {
  return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

}  // namespace

// The animation's own path comes first, then the project's name with the other ending, then a
// default name in the folder of the last picture.
QString EditingDocument::ProposedAnimationPath() const {
  if (!animationPath_.isEmpty()) return animationPath_;
  if (!projectPath_.isEmpty()) return Beside(projectPath_, QStringLiteral(".ani"));
  return NewName(LastPictureFolder(), QStringLiteral("noname.ani"));
}

QString EditingDocument::ProposedProjectPath() const {
  if (!projectPath_.isEmpty()) return projectPath_;
  if (!animationPath_.isEmpty()) return Beside(animationPath_, QStringLiteral(".json"));
  return NewName(LastPictureFolder(), QStringLiteral("noname.json"));
}

QString EditingDocument::LastPictureFolder() const {
  // Searched from the last slot down, so the highest slot with an absolute path decides. Relative
  // paths are passed over because they name no definite folder.
  for (int k = kSlotCount - 1; k >= 0; --k) {
    const std::filesystem::path& file = project_.PicFile[static_cast<std::size_t>(k)];
    if (!file.empty() && file.is_absolute()) return QFileInfo(FromFsPath(file)).absolutePath();
  }
  return {};
}

}  // namespace mirelo

namespace mirelo {

std::optional<LoadedProject> EditingDocument::OpenProject(const QString& path, DescriptionError& error) {
  const QString file = QFileInfo(path).absoluteFilePath();
  std::optional<LoadedProject> loaded = OpenProjectFile(file, error);
  // Returning before Take leaves the present document, with its history, as it was when the file
  // cannot be opened.
  if (!loaded) return std::nullopt;
  Take(loaded->State);
  Begin(file, loaded->Animation, QFileInfo(file).fileName());
  // What was loaded differs from the file when something failed or was dropped, so the document
  // starts as modified. This must follow Begin, which makes the stack clean.
  if (!loaded->Failures.empty() || !loaded->Dropped.empty()) undo_.resetClean();
  return loaded;
}

std::optional<ImportedAni> EditingDocument::OpenAnimation(const QString& path, const AniReading& reading,
                                                          const QString& folder, SaveResult& written) {
  std::optional<ImportedAni> imported = ImportAni(reading, folder, written);
  if (!imported) return std::nullopt;
  const QString file = QFileInfo(path).absoluteFilePath();
  Take(imported->Loaded.State);
  // The project path stays empty: an opened animation is not a project yet, so a later save
  // proposes a .json name beside it.
  Begin({}, file, QFileInfo(file).fileName());
  return imported;
}

SaveResult EditingDocument::SaveProject(const QString& path) {
  const QString file = QFileInfo(path).absoluteFilePath();
  const SaveResult saved = SaveProjectFile(file, State(), animationPath_);
  // Path, name and clean mark change only after a successful write, so a failed save leaves the
  // document modified under its old name.
  if (!saved.Ok()) return saved;
  projectPath_ = file;
  name_ = QFileInfo(file).fileName();
  undo_.setClean();
  return saved;
}

SaveResult EditingDocument::SaveAnimation(const QString& path) {
  // The conditions are checked before anything is written: a model must be chosen, and at least
  // one slot must be played. Slots that hold a picture but are set aside do not count.
  if (modelRow_ < 0) return SaveOutcome::NoModel;
  bool anyPlayed = false;
  for (int k = 0; k < kSlotCount && !anyPlayed; ++k) anyPlayed = project_.IsSlotPlayed(k);
  if (!anyPlayed) return SaveOutcome::NoPictures;
  BuildChoices choices;
  choices.ModelRow = modelRow_;
  choices.Horizontal = horizontal_;
  choices.Times = static_cast<std::uint8_t>(project_.Header.Times);
  const QString file = QFileInfo(path).absoluteFilePath();
  // The builder fills the header it writes in place; the document's own header keeps only its loop count,
  // so saving changes nothing that undo and "modified" compare.
  AnimationProject built = project_;
  const SaveResult saved = SaveAniFile(file, built, choices);
  // The stack is not marked clean here, because writing the animation does not save the project.
  if (saved.Ok()) RecordAnimation(file);
  return saved;
}

namespace {

using Renderer = Rendering (*)(const QString&, AnimationProject&, const PictureSource&, const PlaybackOptions&, int);

// The recorder drives a player of its own over a copy; the document stays as it is.
Rendering Export(Renderer render, const AnimationProject& project, const PictureEdits& edits, const QString& path,
                 int passes, int scale, const std::atomic<bool>* cancelled) {
  AnimationProject played = project;
  const PictureEdits copied = edits;
  PlaybackOptions options;
  // `passes` limits only an endless animation. One with its own loop count gets the largest count
  // as its limit, so that its own number decides when it ends.
  options.MaxPasses = played.Header.Times == kEndlessTimes ? passes : kMaxTimes;
  options.Cancelled = cancelled;
  // The source refers to the two local copies, so it may be used only while this function runs.
  const PictureSource pictures = [&played, &copied](int slot) { return SlotPixels(played, slot, &copied); };
  return render(QFileInfo(path).absoluteFilePath(), played, pictures, options, scale);
}

}  // namespace

Rendering EditingDocument::ExportGif(const QString& path, int passes, int scale,
                                     const std::atomic<bool>* cancelled) const {
  return Export(RenderGif, project_, edits_, path, passes, scale, cancelled);
}

Rendering EditingDocument::ExportWebp(const QString& path, int passes, int scale,
                                      const std::atomic<bool>* cancelled) const {
  return Export(RenderWebp, project_, edits_, path, passes, scale, cancelled);
}

Rendering EditingDocument::ExportApng(const QString& path, int passes, int scale,
                                      const std::atomic<bool>* cancelled) const {
  return Export(RenderApng, project_, edits_, path, passes, scale, cancelled);
}

// Writes the edited picture of a slot to `target`, which may be its own file or a new one. An
// unused slot or one without unsaved edits writes nothing and gives a default result.
SaveResult EditingDocument::SavePicture(int slot, const QString& target) {
  if (!project_.IsSlotUsed(slot)) return {};
  const std::filesystem::path file = project_.PicFile[slot];
  if (!edits_.Unsaved(file)) return {};
  // Copied out of edits_, because the calls below change that store while the picture is still
  // needed.
  const MonoImage picture = *edits_.Find(file);
  const SaveResult saved = mirelo::SavePicture(picture, target);
  if (!saved.Ok()) return saved;
  const std::filesystem::path written = ToFsPath(target);
  edits_.Saved(written, picture);
  // Saving over the slot's own file changes no state that undo covers, so a step is made only when
  // the slot moves to another file.
  if (written != file) {
    // The slot takes the copy; the source keeps its edits for an undo of this step.
    edits_.MarkMadeHere(written);
    BeginStep(Edit::SavePicture);
    SetSlotPicture(slot, written, picture.Width, picture.Height);
    EndStep();
  }
  return saved;
}

// Loads pictures into consecutive slots from `slot` on, as one undo step. The current slot moves
// along and ends after the last picture loaded. With three pictures from index 18, slots 18 and 19
// are filled and the third is left out, so Loaded is 2.
LoadedPictures EditingDocument::LoadPictures(int slot, const std::vector<PictureLoad>& pictures, Edit edit) {
  LoadedPictures loaded;
  if (slot < 0 || slot >= kSlotCount) return loaded;
  BeginStep(edit);
  project_.CurrentPic = slot;
  for (const PictureLoad& load : pictures) {
    const std::filesystem::path path = ToFsPath(QFileInfo(load.Path).absoluteFilePath());
    const BitmapCheckResult check = CheckMonoBitmap(path);
    if (check.Check != BitmapCheck::Accepted) {
      // The first refused picture ends the loading. Those before it stay, and the result carries
      // both their number and the reason.
      loaded.Refused = check.Check;
      break;
    }
    const int k = project_.CurrentPic;
    // Has to come before the origin is set below, since it clears the slot's origin.
    SetSlotPicture(k, path, check.Width, check.Height);
    project_.SetAside[k] = false;  // a picture loaded is one to play
    PictureSettings& s = project_.Settings[k];
    if (load.Delay) s.SetDelay(*load.Delay);
    if (load.Still) {
      // A still picture ends where it starts; the start itself keeps the value the slot had.
      s.SetEndX(s.StartXValue());
      s.SetEndY(s.StartYValue());
    }
    if (load.Origin) {
      // Made here: the digest of what was made tells later whether the picture changed since.
      PictureOrigin& origin = origins_[static_cast<std::size_t>(k)].emplace(*load.Origin);
      // Read back through the slot, after the picture is in place, so the digest covers the pixels
      // the slot really shows. It stays empty when they cannot be read.
      const std::optional<MonoImage> pixels = Pixels(k);
      origin.Digest = pixels ? PixelsDigest(*pixels) : QByteArray();
    }
    ++loaded.Loaded;
    if (k == kSlotCount - 1) break;  // the last slot stays current
    ++project_.CurrentPic;
  }
  EndStep();
  return loaded;
}

SaveResult EditingDocument::AddPicture(const QString& path, const MonoImage& picture,
                                       const std::optional<PictureOrigin>& origin) {
  const SaveResult saved = mirelo::SavePicture(picture, path);
  if (!saved.Ok()) return saved;
  PictureLoad load(path);
  load.Origin = origin;
  // The written file goes through the same check as any other picture. If it is refused, the file
  // stays on disk but the slot is not filled.
  if (LoadPictures(project_.CurrentPic, {load}).Loaded == 0) return SaveOutcome::InputUnreadable;
  return saved;
}

std::vector<int> EditingDocument::TakeRefitted(const RefitWork& work, SaveResult& written, QString& failedPath) {
  std::vector<int> taken;
  written = {};
  BeginStep(Edit::FitPictures);
  for (const RefitPicture& made : work.Pictures) {
    const int k = made.Slot;
    // The slots are looked at again here, because the work may have been made from an earlier
    // state in which this slot was still used.
    if (!project_.IsSlotUsed(k)) continue;
    const QString old = FromFsPath(project_.PicFile[static_cast<std::size_t>(k)]);
    const QString path = RefitPicturePath(old, project_.LcdWidth, project_.LcdHeight);
    // An empty path means that no name could be found for the new file, which is reported like a
    // file that cannot be created. The first failure ends the loop; slots already taken keep their
    // new pictures and form the undo step.
    written = path.isEmpty() ? SaveResult(SaveOutcome::CannotCreate) : mirelo::SavePicture(made.Picture, path);
    if (!written.Ok()) {
      failedPath = path.isEmpty() ? old : path;
      break;
    }
    const std::filesystem::path file = ToFsPath(QFileInfo(path).absoluteFilePath());
    // The project is set directly, and the origin that came with the refitted picture replaces the
    // old one.
    project_.SetSlotPicture(k, file, static_cast<std::uint8_t>(made.Picture.Width),
                            static_cast<std::uint8_t>(made.Picture.Height));
    origins_[static_cast<std::size_t>(k)] = made.Origin;
    taken.push_back(k);
  }
  EndStep();
  return taken;
}

std::vector<int> EditingDocument::FitPictures(RefitWork& work, SaveResult& written, QString& failedPath) {
  // Passing the edits lets unsaved drawing go into the refitted pictures.
  work = RefitPictures(State(), &edits_);
  return TakeRefitted(work, written, failedPath);
}

SaveResult EditingDocument::NewPicture(const QString& path, const MonoImage& picture) {
  const SaveResult saved = mirelo::SavePicture(picture, path);
  if (!saved.Ok()) return saved;
  const std::filesystem::path file = ToFsPath(QFileInfo(path).absoluteFilePath());
  // The file is checked as written before the step begins, so a failure up to here leaves the
  // document unchanged.
  const BitmapCheckResult check = CheckMonoBitmap(file);
  if (check.Check != BitmapCheck::Accepted) return SaveOutcome::InputUnreadable;
  BeginStep(Edit::NewPicture);
  SetSlotPicture(project_.CurrentPic, file, check.Width, check.Height);
  edits_.MarkMadeHere(file);
  edits_.Saved(file, picture);
  EndStep();
  return saved;
}

// Resetting is an ordinary undoable step. The model row, the orientation and the paths are kept,
// and the pixel edits stay in edits_, so an undo finds the edited pictures again.
void EditingDocument::Reset() {
  BeginStep(Edit::Reset);
  project_.ResetProject();
  origins_ = {};
  groups_.clear();
  EndStep();
}

}  // namespace mirelo
