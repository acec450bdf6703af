#pragma once

// The main window. It owns the one AnimationProject, the two panels that build its controls and the
// preview player, and turns the controls' events into the commands below. A menu bar stands above the
// client area, which keeps the window's laid-out size; its commands come from one table of actions
// (form_menus.cpp), shared by the menus and the slot buttons' context menu.
//
// User edits and window-made changes are told apart in one place: while the window sets the editor
// controls to show a state (`showing_`: ShowCurrentPic, and undo or redo showing a whole project), their
// change handlers only refresh the label and stop the preview; otherwise the same handlers write the
// project and drag the end bars.
//
// Every user change is one undo step (form_steps.cpp): a handler opens a StepScope, which keeps the
// document as it was and, when the outermost scope closes, pushes the document before and after onto the
// undo stack if they differ. Steps of one control merge while it keeps changing without a new press of a
// key or a mouse button in between (a bar dragged, an arrow key held).

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QSettings>
#include <QUndoStack>
#include <array>
#include <functional>
#include <memory>

#include "app/editor_commands.h"
#include "app/panels.h"
#include "app/picture_edits.h"
#include "app/preview_driver.h"
#include "app/ui_dialogs.h"
#include "app/window_setup.h"
#include "document/project_file.h"
#include "document/project_state.h"
#include "document/recovery.h"
#include "bmp/picture_edit.h"
#include "project/animation_project.h"

class QDockWidget;
class TimelinePanel;

class TFormMirelo : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFormMirelo(UiDialogs& dialogs, QWidget* parent = nullptr);
  TFormMirelo(UiDialogs& dialogs, PreviewTiming timing, WindowSetup setup, QWidget* parent = nullptr);
  ~TFormMirelo() override;

  mirelo::AnimationProject& Project() { return project_; }
  PicturePanel* Pictures() { return pictures_; }
  ConfigPanel* Configs() { return configs_; }
  PreviewDriver& Preview() { return *preview_; }
  // The area below the menu bar that holds both panels, laid out at 536 x 363.
  QWidget* ClientArea() { return client_; }
  QAction* Action(EditorCommand command) { return actions_[static_cast<std::size_t>(command)]; }
  QUndoStack& UndoStack() { return *undo_; }

  // The document as the window holds it, and showing one (undo, redo, opening a file): the preview stops,
  // every control takes the state's values and the current slot is shown from its record, unchanged.
  mirelo::ProjectState State() const;
  void ShowState(const mirelo::ProjectState& state);

  // The project's files: the project file it was opened from or saved as (empty while it has none), the
  // animation file it was last saved as or opened from, and the name the title shows.
  const QString& ProjectPath() const { return projectPath_; }
  const QString& AnimationPath() const { return animationPath_; }
  const QString& DocumentName() const { return documentName_; }
  // The files opened or saved last, the latest first.
  QStringList RecentFiles() const;
  QMenu* RecentMenu() { return recentMenu_; }

  // Document commands. Each that replaces the project first asks to save its changes.
  void NewProject();
  void OpenFile();
  bool SaveProject();
  bool SaveProjectAs();
  // Opens a project file or an animation file without asking; false when it was refused.
  bool OpenDocument(const QString& path);

  // The recovery file of this run (empty when another running window holds every one), written a few
  // seconds after a change while the project differs from its file, removed when it no longer does and on
  // a clean exit. At start the window offers the one a run that did not end cleanly left; true when the
  // user restored it.
  const QString& RecoveryPath() const { return recovery_.Path(); }
  OneShotTimer& RecoveryTimer() { return *recoveryTimer_; }
  bool OfferRecovery();

  // Commands.
  void SpeedButtonPicClick(int slot);
  void ButtonLoadAniClick();
  void ButtonSaveAniClick();
  void ButtonPreViewAniClick();
  void ButtonResetClick();
  void Undo();
  void Redo();
  void Quit();
  void About();
  void SaveProjectCommand();
  void SaveProjectAsCommand();

  // Slot commands, on the current slot; the context menu of a slot button first makes its slot current.
  void ClearSlot();
  void SwapWithPrevious();
  void SwapWithNext();
  void CopyMotion();
  void PasteMotion();
  void ExportGif();
  // Exchanges two slots' pictures and settings; the current slot follows the picture of `from`.
  void SwapSlots(int from, int to);
  // Loads the pictures into `slot` and the following ones, through the load command's check and its
  // messages: a refused file stops there. A project or an animation file among them is opened instead.
  void DropFiles(int slot, const QStringList& paths);
  // The context menu of slot button `slot`, with that slot made current.
  QMenu* PrepareSlotMenu(int slot);

  // The enlarged LCD view (Ctrl+L, form_studio.cpp), made when first asked for. Its gestures come here:
  // a drag of an outline and each pencil stroke, fill, invert or clear is one undo step.
  class LcdStudio* Studio() { return studio_; }
  void ShowStudio();
  bool PreviewPlaying();
  // The current slot's picture as every view draws it, edited pixels included; null when the slot is empty.
  QImage CurrentPictureImage();
  void BeginMotionDrag();
  // Moves the start (with the end following on each axis the start left, unless `alone`) or the end by
  // `delta` device pixels from where they were at the press, within the editors' limits.
  void DragMotion(bool start, QPoint delta, bool alone);
  void EndMotionDrag();
  // Pencil and fill on the current slot's picture, in its own pixels; false when the slot is empty.
  bool BeginStroke(mirelo::PixelPoint at, mirelo::Tone tone);
  void ContinueStroke(mirelo::PixelPoint at, bool straight);
  void EndStroke();
  void FillAt(mirelo::PixelPoint at, mirelo::Tone tone);
  void InvertPicture();
  void ClearPicture();
  // A blank picture of a chosen size, written where the user says and loaded into the current slot.
  void NewPicture();
  // Writes the current slot's edited picture: over a picture made here, else as a copy beside it unless
  // the user chooses to write over it; the slot then uses the written file. False when cancelled or failed.
  bool SaveCurrentPicture();
  // An undo or redo of a pixel step: `file`'s picture becomes `picture` and its slot is shown.
  void ShowPixels(int slot, const std::filesystem::path& file, const mirelo::MonoImage& picture);
  PictureEdits& Edits() { return edits_; }
  // The used slots whose pictures have unsaved pixel edits.
  std::vector<int> SlotsWithUnsavedPictures() const;
  // Writes each of them (SavePictureOf); false when one was cancelled or failed.
  bool WriteUnsavedPictures();
  // Pictures of any kind into the current slot (form_import.cpp): chosen in the open dialog, converted in
  // the conversion dialog, written as 1-bit BMPs and loaded. ImportPictures takes `paths` (asks for them
  // when empty) into `slot` and the following slots. One import at a time: while one runs (its decoding
  // keeps the window's events going) the import command is disabled and another is refused.
  void ImportPicture();
  void ImportPictures(int slot, QStringList paths);
  // A picture of text, saved and loaded into the current slot as an import is.
  void TextPicture();

  // The still display of the current slot: picture, size label and every editor control.
  void ShowCurrentPic();
  void ClearPreview();
  void StopPreview();

  // The timeline of the slots, a docked panel under the window that the view menu shows (hidden at first).
  QDockWidget* TimelineDock() { return timelineDock_; }
  TimelinePanel* Timeline() { return timeline_; }
  void ShowTimeline();

 signals:
  // After every change of the project the window made or showed: a user's step, undo and redo, a slot shown.
  void ProjectChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Tab and Backtab treat each pair of radio buttons as one stop, landing on its checked button.
  bool focusNextPrevChild(bool next) override;

 private:
  friend class StepScope;
  enum class EmptySlot { TakeDefaults, ShowRecord };
  void ShowCurrentPic(EmptySlot empty);
  void BuildWindow();
  void BuildMenus();
  void FillRecentMenu();
  void OpenRecent(const QString& path);
  // Saves the changes when the user wants to; false when the user cancels or the save fails.
  bool MaySaveChanges();
  bool WriteProject(const QString& path);
  bool OpenProjectDocument(const QString& path);
  // One message for what an opened or restored file held that the window did not take.
  void ReportNotTaken(const mirelo::LoadedProject& loaded);
  // True when the user lets a save write `path`: asked when it replaces a file this window did not open
  // or save as.
  bool MayReplace(const QString& path);
  bool OpenAniDocument(const QString& path);
  // The window now holds a document as its file has it: no step to undo, nothing modified.
  void BeginDocument(const QString& projectPath, const QString& animationPath, const QString& name);
  void AddRecent(const QString& path);
  void UpdateTitle();
  void SetUpRecovery();
  void RecoveryFollowsChange();
  void WriteRecovery();
  void RemoveRecovery();
  void UpdateSlotActions();
  // Marks the tiles of the slots that hold a picture and names it in their tool tips.
  void ShowSlotTiles();
  // The load command's check and SetSlotPicture for one file: false (after its message, if any) when refused.
  bool LoadIntoCurrentSlot(const QString& chosen);
  // The load command after its dialog: the check, the slot filled, the next slot shown.
  void LoadAndMoveOn(const QString& chosen);
  void LoadFrames(int slot, const std::vector<ImportFrame>& frames, const ImportSources& sources, const QDir& folder,
                  const QStringList& names);
  // Opens a dropped project or animation file, asking to save changes first.
  void OpenDropped(const QString& path);
  QString ProposedProjectPath() const;
  QString ProposedAnimationPath() const;
  QString ProposedGifPath() const;
  void WireEvents();
  void SetTabOrder();
  mirelo::PictureSettings& Current() { return project_.Settings[project_.CurrentPic]; }
  void ShowSlotSettings(const mirelo::PictureSettings& s);
  void BuildTimeline();
  // The window's fixed size takes the timeline's height while it is docked and shown.
  void FitTimeline();

  // Editors.
  void ScrollBarWidthChange(int position);
  void ScrollBarHeightChange(int position);
  void LcdSizeChange(QLabel* label, std::int32_t& size, int position);
  void ScrollBarStartXChange(int position);
  void ScrollBarStartYChange(int position);
  void ScrollBarEndXChange(int position);
  void ScrollBarEndYChange(int position);
  void ScrollBarMoveXChange(int position);
  void ScrollBarMoveYChange(int position);
  void ScrollBarTimesChange(int position);
  void ScrollBarDelayChange(int position);
  void CheckBoxAlwaysDelayClick(bool checked);
  void ComboBoxAniVerChange(int row);
  void ComboBoxAniVerTextEdited(const QString& text);
  void RadioButtonHorizontalToggled(bool checked);
  void RadioButtonMoveClearChange(std::uint8_t value);
  void RadioButtonDispClearChange(std::uint8_t value);

  UiDialogs& dialogs_;
  WindowSetup setup_;
  std::unique_ptr<QSettings> settings_;
  mirelo::AnimationProject project_;
  PicturePanel* pictures_ = nullptr;
  ConfigPanel* configs_ = nullptr;
  QWidget* client_ = nullptr;
  std::array<QAction*, kEditorCommandCount> actions_{};
  std::unique_ptr<PreviewDriver> preview_;
  bool showing_ = false;
  // The two choices of the document that live in the controls, as the user last made them.
  int modelRow_ = -1;
  bool horizontal_ = false;
  QUndoStack* undo_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QMenu* slotMenu_ = nullptr;
  std::optional<mirelo::PictureSettings> copiedMotion_;
  bool importing_ = false;
  std::unique_ptr<OneShotTimer> recoveryTimer_;
  mirelo::RecoverySlot recovery_;
  std::array<bool, mirelo::kSlotCount> tileMarked_{};
  QString projectPath_;
  QString animationPath_;
  QString documentName_;
  // The files this window opened or saved as: a save replaces any other existing file only when asked.
  mirelo::SessionFiles sessionFiles_;
  int stepDepth_ = 0;
  mirelo::ProjectState stepBefore_;
  // Changes of one control merge while this stays the same; a key or mouse button pressed anywhere in the
  // window, and undo or redo, start a new run.
  unsigned run_ = 0;
  // The enlarged view and the pictures edited in it.
  class LcdStudio* studio_ = nullptr;
  PictureEdits edits_;
  std::unique_ptr<class StepScope> motionStep_;
  QPoint motionStart_;
  QPoint motionEnd_;
  std::unique_ptr<mirelo::PixelStroke> stroke_;
  int strokeSlot_ = -1;
  std::filesystem::path strokeFile_;
  // The current slot's pixels for editing, read from its file the first time; null when it has none.
  mirelo::MonoImage* EditablePixels();
  // One undo step of an edit of the current picture as a whole (fill, invert, clear).
  void EditWholePicture(const std::function<void(mirelo::MonoImage&)>& edit);
  void PushPixelStep(const mirelo::PictureChange& change);
  bool SavePictureOf(int slot);
  QDockWidget* timelineDock_ = nullptr;
  TimelinePanel* timeline_ = nullptr;
};

// The controls and commands whose changes are steps; a step merges only with one of the same control.
enum class StepId {
  Command = -1,  // load, reset, clear, swap, paste, drop: never merged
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
};

// One user change, from the handler's first line to its last; the nested handlers a change runs (the end
// bar a start bar drags, the size bars a model sets) belong to it.
class StepScope {
 public:
  StepScope(TFormMirelo& form, StepId id);
  ~StepScope();
  StepScope(const StepScope&) = delete;
  StepScope& operator=(const StepScope&) = delete;

 private:
  TFormMirelo& form_;
  StepId id_;
  bool active_;
  bool outermost_ = false;
};
