#pragma once

// The main window. It builds the two panels of controls, the preview player and the menus over the editing
// document it owns (document/editing_document.h: the project, the pixel edits, the undo stack, the files),
// and wires them: the controls' events go to the commands, each a small class of its own that acts on the
// document and reaches the window only through the commands' environment (command_environment.h):
//
//   document_commands.h  new, open, save, recent files      import_commands.h  load, import, video, text
//   output_commands.h    save animation, export GIF         slot_commands.h    slot menu, motion, drops
//   settings_editors.h   the bars, boxes and buttons        studio_host.h      the enlarged view's gestures
//   recovery_keeper.h    the recovery file                  form_environment.h shows the document
//   slot_order_commands.h  set aside, insert, remove, move a slot; fit the run; several slots at once
//
// A menu bar stands above the client area, which keeps the window's laid-out size; its commands come from
// one table of actions (command_menus.h), shared by the menus, the slot buttons' context menu and the
// program's other windows. The handlers keep the names of the controls they answer (ButtonPreViewAniClick).

#include <QAction>
#include <QMainWindow>
#include <array>
#include <memory>
#include <vector>

#include "app/dialogs/ui_dialogs.h"
#include "app/views/panels.h"
#include "app/views/preview_driver.h"
#include "app/window/menu_actions.h"
#include "app/window/window_setup.h"
#include "document/editing_document.h"
#include "document/project_state.h"

class BudgetLine;
class QDockWidget;
class LcdStudio;
class TimelinePanel;
class StudyDriver;
class FormEnvironment;
class SaveGuard;
class PictureWriter;
class ImportCommands;
class DocumentCommands;
class OutputCommands;
class RecoveryKeeper;
class SlotCommands;
class SlotOrderCommands;
class SettingsEditors;
class StudioHost;

class TFormMirelo : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFormMirelo(UiDialogs& dialogs, QWidget* parent = nullptr);
  TFormMirelo(UiDialogs& dialogs, PreviewTiming timing, WindowSetup setup, QWidget* parent = nullptr);
  ~TFormMirelo() override;

  mirelo::EditingDocument& Document() { return *document_; }
  mirelo::AnimationProject& Project() { return document_->Project(); }
  PictureEdits& Edits() { return document_->Edits(); }
  PicturePanel* Pictures() { return pictures_; }
  ConfigPanel* Configs() { return configs_; }
  PreviewDriver& Preview() { return *preview_; }
  // The area below the menu bar that holds both panels, laid out at 536 x 363.
  QWidget* ClientArea() { return client_; }
  QAction* Action(EditorCommand command) { return actions_[static_cast<std::size_t>(command)]; }
  QUndoStack& UndoStack() { return document_->UndoStack(); }
  mirelo::ProjectState State() const { return document_->State(); }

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
  const QString& RecoveryPath();
  OneShotTimer& RecoveryTimer();
  bool OfferRecovery();
  // Restores, without asking, a recovery file another window offered and the user chose to restore.
  bool RestoreRecoveryFile(const QString& path);

  // The controls' handlers and the menus' commands.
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
  void LocatePictures();
  void ClearSlot();
  void SwapWithPrevious();
  void SwapWithNext();
  void CopyMotion();
  void PasteMotion();
  void ExportGif();
  // The LCD's current frame to the clipboard as a picture (form_clipboard.cpp).
  void CopyFrame();
  void SwapSlots(int from, int to);
  void DropFiles(int slot, const QStringList& paths);
  // The context menu of slot button `slot`, with that slot made current.
  QMenu* PrepareSlotMenu(int slot);
  void ImportPicture();
  void ImportPictures(int slot, QStringList paths);
  void TextPicture();

  // The enlarged LCD view (Ctrl+L), made when first asked for, and the commands of its gestures on the
  // current slot's picture (studio_host.h).
  LcdStudio* Studio() { return studio_; }
  // The study player of the enlarged view and the timeline (study_wiring.cpp), made when first asked for.
  StudyDriver& Study();
  void ShowStudio();
  StudioHost& PictureCommands() { return *studioHost_; }
  // The used slots whose pictures have unsaved pixel edits.
  std::vector<int> SlotsWithUnsavedPictures() const { return document_->SlotsWithUnsavedPictures(); }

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
  void BuildWindow();
  void BuildMenus();
  void BuildCommands(WindowSetup setup);
  void SetTabOrder();
  void WireEvents();
  void RunCommand(EditorCommand command);
  void ShareCommands(QWidget* window);
  void BuildTimeline();
  // The study player and the settings for the enlarged view's host.
  void WireStudy();
  // The window's fixed size takes the timeline's height while it is docked and shown.
  void FitTimeline();
  // The file's budget in the status line (form_budget.cpp); the mock-up's context menu offers the frame copy.
  void BuildBudgetLine();
  void OfferFrameCopy();

  UiDialogs& dialogs_;
  mirelo::EditingDocument* document_;
  PicturePanel* pictures_ = nullptr;
  ConfigPanel* configs_ = nullptr;
  BudgetLine* budget_ = nullptr;
  QWidget* client_ = nullptr;
  std::array<QAction*, kEditorCommandCount> actions_{};
  std::vector<QAction*> slotKeys_;
  std::unique_ptr<PreviewDriver> preview_;
  QMenu* recentMenu_ = nullptr;
  QMenu* slotMenu_ = nullptr;
  // The commands, and the environment they reach the window through.
  FormEnvironment* env_ = nullptr;
  std::unique_ptr<SaveGuard> guard_;
  std::unique_ptr<PictureWriter> writer_;
  std::unique_ptr<ImportCommands> import_;
  std::unique_ptr<DocumentCommands> files_;
  std::unique_ptr<OutputCommands> output_;
  RecoveryKeeper* recovery_ = nullptr;
  std::unique_ptr<SlotCommands> slots_;
  std::unique_ptr<SlotOrderCommands> order_;  // slots set aside, their order, the run's timing
  std::unique_ptr<StudioHost> studioHost_;
  LcdStudio* studio_ = nullptr;
  StudyDriver* study_ = nullptr;
  QDockWidget* timelineDock_ = nullptr;
  TimelinePanel* timeline_ = nullptr;
};
