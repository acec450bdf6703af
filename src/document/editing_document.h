#pragma once

// The document the user edits, below every window: the project's document part (slots, settings, model,
// orientation, LCD, loop count), the pictures' unsaved pixel edits, the undo stack, the project's files and
// what "modified" means. The user's intents are its methods, each one undo step with the text the edit
// menu shows; the views read it and redraw on its signals. Nothing here knows a widget, so a whole editing
// session runs without a window.
//
// Undo keeps whole snapshots: a step holds the document before and after. Everything changed between the
// outermost BeginStep and its EndStep is one step (an intent the window wraps in a step of its own joins
// it); steps of one setting merge while it keeps changing in one run (a bar dragged, a key held), and a
// new press of a key or a mouse button starts a new run.

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "bmp/picture_edit.h"
#include "document/ani_import.h"
#include "document/picture_edits.h"
#include "document/picture_refit.h"
#include "document/project_state.h"
#include "document/recorder.h"
#include "document/recovery.h"
#include "presets/marquee.h"
#include "presets/motion_preset.h"
#include "preview/run_fit.h"

namespace mirelo {

// What one undo step did: its text, and for the settings what it merges with.
enum class Edit {
  Command = -1,  // a step the window names by the intent it wraps
  LcdWidth,
  LcdHeight,
  StartX,
  StartY,
  EndX,
  EndY,
  MoveX,
  MoveY,
  Times,
  Delay,
  AlwaysDelay,
  MoveClear,
  DispClear,
  Model,
  Orientation,
  // Never merged.
  LoadPictures,
  ClearSlot,
  SwapSlots,
  PasteMotion,
  Reset,
  ImportFrames,
  MoveStart,
  MoveEnd,
  NewPicture,
  SavePicture,
  Pencil,
  Fill,
  Invert,
  ClearPicture,
  LocatePictures,
  SetSlotAside,
  BringSlotBack,
  MoveSlot,
  InsertSlot,
  RemoveSlot,
  FitRun,
  SlotsSetting,
  FitPictures,
  ApplyPreset,
  Marquee,
};

// The step's name in the edit menu ("移动终点"), in the window's language.
QString EditText(Edit edit);
// The settings merge with a step of the same setting in the same run.
bool EditMerges(Edit edit);

// A slot's pixels as every reader takes them: the unsaved edit of its file when there is one of the slot's
// size, else the file as it is now. Nothing when the slot is empty or its file cannot be read.
std::optional<MonoImage> SlotPixels(const AnimationProject& project, int slot, const PictureEdits* edits);

// A picture file to load into a slot, and what the slot takes besides.
struct PictureLoad {
  explicit PictureLoad(QString path) : Path(std::move(path)) {}
  QString Path;
  std::optional<std::uint16_t> Delay;   // an animation's frame keeps its own hold
  bool Still = false;                   // no motion: the end stays at the start
  std::optional<PictureOrigin> Origin;  // made here (converted, drawn): what it was made from
};

struct LoadedPictures {
  int Loaded = 0;                               // the first this many, into consecutive slots
  BitmapCheck Refused = BitmapCheck::Accepted;  // why the next one was not loaded, when one was refused
};

// Whether the picture of a used slot fits the LCD; one larger on either side is cut when it is shown.
bool PictureFitsLcd(const AnimationProject& project, int slot);

class EditingDocument : public QObject {
  Q_OBJECT
 public:
  explicit EditingDocument(QObject* parent = nullptr);
  ~EditingDocument() override;

  // The project as the views read it. Besides the document part it carries the preview player's fields,
  // which no step compares or keeps.
  AnimationProject& Project() { return project_; }
  const AnimationProject& Project() const { return project_; }
  int ModelRow() const { return modelRow_; }
  bool Horizontal() const { return horizontal_; }
  ProjectState State() const { return {project_, modelRow_, horizontal_, origins_, groups_}; }
  // What the picture of `slot` was made from, when this program made it.
  const std::optional<PictureOrigin>& Origin(int slot) const { return origins_[static_cast<std::size_t>(slot)]; }
  const std::vector<SlotGroup>& Groups() const { return groups_; }
  // The group that holds `slot`, when its chain is still whole.
  std::optional<SlotGroup> GroupOf(int slot) const;
  // Takes the document part of `state` without a step (a file opened, undo and redo); Restore also says so.
  void Take(const ProjectState& state);
  void Restore(const ProjectState& state);

  QUndoStack& UndoStack() { return undo_; }
  PictureEdits& Edits() { return edits_; }
  const PictureEdits& Edits() const { return edits_; }
  // Unsaved: a step since the last save, or a used slot's picture with pixels not yet written.
  bool Modified() const;
  std::vector<int> SlotsWithUnsavedPictures() const;
  // The unsaved pictures' pixels, each file once: what a recovery file keeps besides the state.
  std::vector<PixelEdit> UnsavedPictures() const;
  // Writes the recovery file of the document as it is now.
  SaveResult WriteRecovery(const QString& path) const;

  // The project file (empty while it has none), the animation file it was last saved as or opened from,
  // and the name a title shows.
  const QString& ProjectPath() const { return projectPath_; }
  const QString& AnimationPath() const { return animationPath_; }
  const QString& Name() const { return name_; }
  void SetProjectPath(const QString& path) { projectPath_ = path; }
  void SetAnimationPath(const QString& path) { animationPath_ = path; }
  void SetName(const QString& name) { name_ = name; }
  // The animation was saved as `path`, and the project records it: a project file that names another
  // animation no longer holds the document (Modified), and a project without a file is known by the
  // animation's name.
  void RecordAnimation(const QString& path);
  // Where the save dialogs start: the file the document already has, else one named after the other
  // file beside it (boot.ani beside boot.json and back), else a new name in the folder of the last
  // picture loaded, else a bare new name.
  QString ProposedAnimationPath() const;
  QString ProposedProjectPath() const;
  // The folder of the picture last loaded into a slot (the highest used slot); empty when there is none.
  QString LastPictureFolder() const;
  // A document as its file has it: no step to undo, no pixel edit, nothing modified.
  void Begin(const QString& projectPath, const QString& animationPath, const QString& name);

  // File commands. The questions (which file, whether to replace one, the orientation, the pictures'
  // folder) are the caller's: these take the answers and do the work, or say why they could not.
  //
  // The project file `path` as the document. Nothing changes when it cannot be read (`error` says why);
  // slots it could not load and values it could not take are in the result, and leave the document
  // modified, since saving it would leave them out.
  std::optional<LoadedProject> OpenProject(const QString& path, DescriptionError& error);
  // The animation file `path`, read as `reading` (its orientation chosen), as the document: its pictures
  // are written into `folder`, which must be free. Nothing changes when they cannot be (`written` says why).
  std::optional<ImportedAni> OpenAnimation(const QString& path, const AniReading& reading, const QString& folder,
                                           SaveResult& written);
  // Writes the project file and makes it the document's file, saved. It names the picture files: the
  // unsaved pictures are the caller's to write first (SavePicture), since each may ask where.
  SaveResult SaveProject(const QString& path);
  // Writes the animation file from the picture files with the document's model, orientation and loop
  // count (NoModel without a model, NoPictures without a used slot), and records it (RecordAnimation).
  SaveResult SaveAnimation(const QString& path);
  // Plays the document (unsaved pixels included) into a GIF: an endless animation for `passes` passes,
  // any other as often as it plays. The work reads copies of its own, so it may run on another thread.
  Rendering ExportGif(const QString& path, int passes, int scale, const std::atomic<bool>* cancelled) const;
  // The same into a lossless animated WebP, every frame as long as the player shows it (webp_writer.h).
  Rendering ExportWebp(const QString& path, int passes, int scale, const std::atomic<bool>* cancelled) const;
  // And into an animated PNG (apng_writer.h).
  Rendering ExportApng(const QString& path, int passes, int scale, const std::atomic<bool>* cancelled) const;

  // Steps: see the top of this file. `edit` names the step unless an outer one already has a name.
  void BeginStep(Edit edit);
  void EndStep();
  // A new press: the next step of a setting no longer merges with the last one.
  void NewRun() { ++run_; }
  // How many steps are open: 1 inside the outermost one only.
  int StepDepth() const { return stepDepth_; }

  // The slot's pixels, unsaved edits included (SlotPixels).
  std::optional<MonoImage> Pixels(int slot) const { return SlotPixels(project_, slot, &edits_); }

  // Intents. Each is one undo step unless it changes nothing; the slot ones act on `slot`.
  void SetSlotPicture(int slot, const std::filesystem::path& file, int width, int height);
  // Loads picture files into the slots from `slot` on, each through the load command's check, as one step
  // named `edit` (LoadPictures, ImportFrames). The current slot moves past each picture loaded; the last
  // slot takes one and keeps it current. Stops at the first file refused, or when no slot is left.
  LoadedPictures LoadPictures(int slot, const std::vector<PictureLoad>& pictures, Edit edit = Edit::LoadPictures);
  // Writes `picture` (a text picture) to `path` and loads it as LoadPictures does, one step.
  SaveResult AddPicture(const QString& path, const MonoImage& picture,
                        const std::optional<PictureOrigin>& origin = std::nullopt);
  // Writes a blank `picture` to `path` and loads it into the current slot, made here (so saving its edits
  // writes over it unasked): one step.
  SaveResult NewPicture(const QString& path, const MonoImage& picture);
  // Every slot emptied and every setting back to its default, the first slot current: one step.
  void Reset();
  void ClearSlot(int slot);
  // The slots whose picture is missing, in order.
  std::vector<int> MissingSlots() const;
  // Looks for every missing picture by its file name in folder `place` (or the folder of file `place`)
  // and takes each one found there that the load command takes; one step. The slots taken.
  std::vector<int> LocateMissingPictures(const QString& place);
  // The slots whose picture is larger than the LCD, each with what stands in the way of making it again.
  std::vector<RefitSlot> UnfitSlots() const { return PlanRefit(State(), &edits_); }
  // Takes the pictures made again (RefitPictures over State()): each is written to a new file beside the
  // one it replaces (RefitPicturePath), which stays as it is, and loaded into its slot with the slot's
  // motion: one step, so undo gives back the old files and sizes exactly. Stops at the first file that
  // cannot be written (`failedPath` and the result say which and why), keeping those before. The slots
  // taken.
  std::vector<int> TakeRefitted(const RefitWork& work, SaveResult& written, QString& failedPath);
  // Both at once, on this thread.
  std::vector<int> FitPictures(RefitWork& work, SaveResult& written, QString& failedPath);
  // Exchanges two slots' pictures and settings; the current slot follows the picture of `from`.
  void SwapSlots(int from, int to);
  // Sets slot `slot` aside (or brings it back): it keeps its picture and settings but is neither played
  // nor built. One step, named for which of the two it was.
  void SetSlotAside(int slot, bool aside);
  // Slot order (AnimationProject::MoveSlot, InsertEmptySlot, RemoveSlot), one step each; the slot moved
  // becomes current, as in a swap. A slot's unsaved pixels and missing picture go with it, being its
  // file's, and so does where its picture came from. InsertSlot is false, and nothing changed, while the last slot
  // holds a picture.
  void MoveSlot(int from, int to);
  bool InsertSlot(int at);
  void RemoveSlot(int at);
  // The steps and holds of the run fitted into `targetMs` (preview/run_fit.h): one step when anything
  // changed. The fit says what could not be met.
  RunFit FitRun(std::int64_t targetMs);
  // One setting of the slot record (Delay, AlwaysDelay, MoveX, MoveY, MoveClear, DispClear, or a position)
  // set to `value` in every slot of `chosen`, as its control sets it in one: one step.
  void SetSettingOfSlots(Edit setting, int value, const std::vector<int>& chosen);
  void CopyMotion(int slot) { copiedMotion_ = project_.Settings[slot]; }
  bool HasCopiedMotion() const { return copiedMotion_.has_value(); }
  void PasteMotion(int slot);
  // Sets one setting of the current slot (or the loop count, the LCD size, the model row, the orientation)
  // as its control does: a new start moves the end there too.
  void SetSetting(Edit setting, int value);
  // The motion drag: the start (with the end following on each axis the start left, unless `alone`) or the
  // end moved by `delta` from where both were at BeginMove, within the editors' limits. One step from the
  // press to EndMove.
  void BeginMove();
  void Move(bool start, int dx, int dy, bool alone);
  void EndMove();

  // Pixel intents on the current slot's picture, in its own pixels. The picture is read from its file the
  // first time; false (and nothing changed) when the slot is empty or its file unreadable.
  bool BeginStroke(PixelPoint at, Tone tone);
  void ContinueStroke(PixelPoint at, bool straight);
  void EndStroke();
  bool Fill(PixelPoint at, Tone tone);
  bool Invert();
  bool ClearPicture();
  // Writes the unsaved pixels of `slot`'s picture into `target`, its file or a copy; a slot given the copy
  // is one step. Saved (and nothing done) when there is nothing unsaved.
  SaveResult SavePicture(int slot, const QString& target);
  // The current slot's pixels for editing (begun from its file); null when it has none or it is unreadable.
  MonoImage* EditablePixels();

  // Motion presets (chain_edits.cpp). The request for a preset on the current slot: at rest where the slot
  // ends, or, inside a group, where the group rests, the group's slots counting as free.
  PresetRequest PresetRequestFor(MotionPreset preset, Side from, int ticks, int distance) const;
  // Plans the request and sets the chain down in place of the current slot (or its group), the slots after
  // it moving along, as one step that records the group. The plan, or nothing with `error` set.
  std::optional<PresetPlan> ApplyPreset(const PresetRequest& request, PresetError& error);
  // Marquee text: `band` cut into pictures written as `path` with -01, -02 ... before its suffix, set down
  // from the current slot on in place of it, scrolling at `speed` pixels a tick; one step. The plan (with
  // `error` set and nothing changed when it needs more slots than there are), or nothing when a picture
  // could not be written (`saved` says why).
  std::optional<MarqueePlan> AddMarquee(const QString& path, const MonoImage& band, int speed, MarqueeError& error,
                                        SaveResult& saved);

 Q_SIGNALS:
  // A state restored (undo, redo, Restore): every view shows the document again.
  void Restored();
  // An undo or redo of a pixel step: `file`'s picture changed, the one of `slot` when the slot still has it.
  void PixelsRestored(int slot, const std::filesystem::path& file);
  // After every change of the document made by an intent or a step.
  void Changed();

 private:
  class SnapshotStep;
  class PixelStep;
  void MoveGroups(int from, int to);
  void RestorePixels(int slot, const std::filesystem::path& file, const MonoImage& picture);
  bool EditWholePicture(Edit edit, const std::function<bool(MonoImage&)>& change);
  void PushPixelStep(Edit edit, int slot, const std::filesystem::path& file, const PictureChange& change);

  AnimationProject project_;
  int modelRow_ = -1;
  bool horizontal_ = false;
  std::array<std::optional<PictureOrigin>, kSlotCount> origins_{};
  std::vector<SlotGroup> groups_;
  PictureEdits edits_;
  QUndoStack undo_;
  QString projectPath_;
  QString animationPath_;
  QString name_;
  std::optional<PictureSettings> copiedMotion_;
  int stepDepth_ = 0;
  Edit stepEdit_ = Edit::Command;
  ProjectState stepBefore_;
  unsigned run_ = 0;
  int moveDepth_ = 0;
  int moveStartX_ = 0, moveStartY_ = 0, moveEndX_ = 0, moveEndY_ = 0;
  std::unique_ptr<PixelStroke> stroke_;
  int strokeSlot_ = -1;
  std::filesystem::path strokeFile_;
};

}  // namespace mirelo
