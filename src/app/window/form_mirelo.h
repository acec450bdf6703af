#pragma once

// The main window. It builds the two panels of controls and the preview player over the editing document
// it owns (document/editing_document.h: the project, the pixel edits, the undo stack, the files), and turns
// the controls' events into the document's intents. A menu bar stands above the
// client area, which keeps the window's laid-out size; its commands come from one table of actions
// (form_menus.cpp), shared by the menus and the slot buttons' context menu.
//
// User edits and window-made changes are told apart by the controls' signals: the window shows the
// document in its controls with their signals blocked (ShowSlotSettings, ShowDocumentChoices), so only a
// user's change reaches a handler, which hands it to the document.
//
// Every user change is one undo step of the document (form_steps.cpp): a handler opens a StepScope, the
// document's step from its first line to its last. Steps of one control merge while it keeps changing
// without a new press of a key or a mouse button in between (a bar dragged, an arrow key held).

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QSettings>
#include <QUndoStack>
#include <array>
#include <functional>
#include <memory>

#include "app/dialogs/ui_dialogs.h"
#include "app/views/panels.h"
#include "app/views/preview_driver.h"
#include "app/views/studio_environment.h"
#include "app/window/menu_actions.h"
#include "app/window/window_setup.h"
#include "bmp/picture_edit.h"
#include "document/editing_document.h"
#include "document/picture_edits.h"
#include "document/project_file.h"
#include "document/project_state.h"
#include "document/proposals.h"
#include "document/recovery.h"
#include "project/animation_project.h"

class QDockWidget;
class TimelinePanel;

class TFormMirelo : public QMainWindow, private StudioEnvironment {
  Q_OBJECT
 public:
  explicit TFormMirelo(UiDialogs& dialogs, QWidget* parent = nullptr);
  TFormMirelo(UiDialogs& dialogs, PreviewTiming timing, WindowSetup setup, QWidget* parent = nullptr);
  ~TFormMirelo() override;

  mirelo::EditingDocument& Document() { return *document_; }
  mirelo::AnimationProject& Project() override { return project_; }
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
  // Shows the document as it is now in every control (a file opened by the document).
  void ShowDocument();

  // The project's files: the project file it was opened from or saved as (empty while it has none), the
  // animation file it was last saved as or opened from, and the name the title shows.
  const QString& ProjectPath() const { return document_->ProjectPath(); }
  const QString& AnimationPath() const { return document_->AnimationPath(); }
  const QString& DocumentName() const { return document_->Name(); }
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
  const QString& RecoveryPath() {
    TakeRecoveryFile();
    return recovery_.Path();
  }
  OneShotTimer& RecoveryTimer() { return *recoveryTimer_; }
  bool OfferRecovery();
  // Restores, without asking, a recovery file another window offered and the user chose to restore.
  bool RestoreRecoveryFile(const QString& path);

  // Commands.
  void SpeedButtonPicClick(int slot);
  // A slot chosen by a key, as a click on its button chooses it.
  void SelectSlot(int slot);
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
  // Looks for the missing pictures where the user points: one undo step.
  void LocatePictures();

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
  class LcdStudio* Studio() {
    return studio_;
  }
  void ShowStudio();
  bool PreviewPlaying() override;
  // The current slot's picture as every view draws it, edited pixels included; null when the slot is empty.
  QImage CurrentPictureImage() override;
  void BeginMotionDrag() override;
  // Moves the start (with the end following on each axis the start left, unless `alone`) or the end by
  // `delta` device pixels from where they were at the press, within the editors' limits.
  void DragMotion(bool start, QPoint delta, bool alone) override;
  void EndMotionDrag() override;
  // Pencil and fill on the current slot's picture, in its own pixels; false when the slot is empty.
  bool BeginStroke(mirelo::PixelPoint at, mirelo::Tone tone) override;
  void ContinueStroke(mirelo::PixelPoint at, bool straight) override;
  void EndStroke() override;
  void FillAt(mirelo::PixelPoint at, mirelo::Tone tone) override;
  void InvertPicture() override;
  void ClearPicture() override;
  // A blank picture of a chosen size, written where the user says and loaded into the current slot.
  void NewPicture() override;
  // Writes the current slot's edited picture: over a picture made here, else as a copy beside it unless
  // the user chooses to write over it; the slot then uses the written file. False when cancelled or failed.
  bool SaveCurrentPicture() override;
  // After an undo or redo of a pixel step: the slot whose picture changed is shown.
  void ShowPixels(int slot);
  PictureEdits& Edits() override { return edits_; }
  // The used slots whose pictures have unsaved pixel edits.
  std::vector<int> SlotsWithUnsavedPictures() const { return document_->SlotsWithUnsavedPictures(); }
  // Writes each of them (SavePictureOf); false when one was cancelled or failed.
  bool WriteUnsavedPictures();
  // Pictures of any kind into the current slot (form_import.cpp): chosen in the open dialog, converted in
  // the conversion dialog, written as 1-bit BMPs and loaded. ImportPictures takes `paths` (asks for them
  // when empty) into `slot` and the following slots. One import at a time: while one runs (its decoding
  // keeps the window's events going) the import command is disabled and another is refused.
  void ImportPicture();
  void ImportPictures(int slot, QStringList paths);
  // A video's frames into `slot` and the following ones (form_import_video.cpp): the range and the count in
  // the video dialog, then the conversion dialog, as an animation's frames.
  void ImportVideo(int slot, const QString& path);
  // The decoded pictures through the conversion dialog, written and loaded from `slot` on; frames past
  // the last slot counted in a message with `framesPastRoom` more.
  void ConvertAndLoad(int slot, const ImportSources& sources, int framesPastRoom);
  // A picture of text, saved and loaded into the current slot as an import is.
  void TextPicture();
  // Motion presets and marquee text (form_presets.cpp): chains of slots set down as one step.
  void ApplyMotionPreset();
  void AddMarqueeText(const mirelo::TextPictureSettings& settings, const QString& path);

  // The still display of the current slot: picture, size label and every editor control.
  void ShowCurrentPic();
  void ClearPreview();
  void StopPreview();

  // The timeline of the slots, a docked panel under the window that the view menu shows (hidden at first).
  // Made when first asked for.
  QDockWidget* TimelineDock() {
    BuildTimeline();
    return timelineDock_;
  }
  TimelinePanel* Timeline() {
    BuildTimeline();
    return timeline_;
  }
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
  void BuildSlotKeys();
  void ShareCommands(QWidget* window);
  void FillRecentMenu();
  void OpenRecent(const QString& path);
  // Saves the changes when the user wants to; false when the user cancels or the save fails.
  bool MaySaveChanges();
  bool WriteProject(const QString& path);
  bool OpenProjectDocument(const QString& path);
  // One message for what an opened or restored file held that the window did not take.
  // The slots whose picture is missing, one line each.
  QStringList MissingPictureLines() const;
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
  void TakeRecoveryFile();
  void RecoveryFollowsChange();
  void WriteRecovery();
  void RemoveRecovery();
  QString RecoveryFolder() const;
  void RestoreWork(const mirelo::RecoveredWork& work);
  void UpdateSlotActions();
  // Marks the tiles of the slots that hold a picture and names it in their tool tips.
  void ShowSlotTiles();
  // The load command's check and SetSlotPicture for one file: false (after its message, if any) when refused.
  // Says why a picture was refused, and checks the slot that is current now; false when none was loaded.
  bool ShowLoaded(const mirelo::LoadedPictures& loaded);
  // The load command after its dialog: the check, the slot filled, the next slot shown.
  void LoadAndMoveOn(const QString& chosen);
  void LoadFrames(int slot, const std::vector<ImportFrame>& frames, const ImportSources& sources, const QDir& folder,
                  const QStringList& names);
  // Opens a dropped project or animation file, asking to save changes first.
  void OpenDropped(const QString& path);
  // The files the project reads: its project file (unless left out) and the pictures of the used slots.
  QStringList ProjectInputs(bool withProjectFile) const;
  // Shows why and gives true when `path` is one of those files or of `more`; no save writes over what it reads.
  bool RefuseOverInput(const QString& path, bool withProjectFile, const QStringList& more = {});
  QString ProposedProjectPath() const;
  QString ProposedAnimationPath() const;
  QString ProposedGifPath() const;
  void WireEvents();
  void SetTabOrder();
  mirelo::PictureSettings& Current() { return project_.Settings[project_.CurrentPic]; }
  void ShowSlotSettings(const mirelo::PictureSettings& s);
  // The LCD size, the model and the orientation as the document has them.
  void ShowDocumentChoices();
  void ShowLcdSize();
  void ShowModelTip();
  void BuildTimelineAction();
  void BuildTimeline();
  // The window's fixed size takes the timeline's height while it is docked and shown.
  void FitTimeline();

  // Editors.
  void ScrollBarWidthChange(int position);
  void ScrollBarHeightChange(int position);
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
  // What the user edits, and the views' short names for its parts.
  mirelo::EditingDocument* document_;
  mirelo::AnimationProject& project_;
  PictureEdits& edits_;
  QUndoStack* undo_;
  PicturePanel* pictures_ = nullptr;
  ConfigPanel* configs_ = nullptr;
  QWidget* client_ = nullptr;
  std::array<QAction*, kEditorCommandCount> actions_{};
  std::vector<QAction*> slotKeys_;
  std::unique_ptr<PreviewDriver> preview_;
  QMenu* recentMenu_ = nullptr;
  QMenu* slotMenu_ = nullptr;
  bool importing_ = false;
  std::unique_ptr<OneShotTimer> recoveryTimer_;
  mirelo::RecoverySlot recovery_;
  bool recoveryTaken_ = false;
  std::array<int, mirelo::kSlotCount> tileMarked_{};  // 0 empty, 1 used, 2 its picture missing
  // The files this window opened or saved as: a save replaces any other existing file only when asked.
  mirelo::SessionFiles sessionFiles_;
  // The enlarged view.
  class LcdStudio* studio_ = nullptr;
  bool motionDrag_ = false;
  // The current slot is about to be edited in its pixels: false, after saying so, when its file is unreadable.
  bool PixelsEditable();
  bool SavePictureOf(int slot);
  QDockWidget* timelineDock_ = nullptr;
  TimelinePanel* timeline_ = nullptr;
};

// The controls and commands whose changes are steps, named as the document names them.
using StepId = mirelo::Edit;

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
};
