#pragma once

// What the window offers the commands that act on its document (document_commands.h, import_commands.h,
// slot_commands.h, settings_editors.h, studio_host.h ...): stop the preview, show what changed, the window
// the dialogs belong to. The commands know this and the editing document, never the window itself (the
// shape of KolourPaint's command environment), so the window's class only builds, wires and holds menus.

#include "document/project_state.h"

class QWidget;

class CommandEnvironment {
 public:
  // The window the dialogs and messages of a command belong to.
  virtual QWidget* DialogParent() = 0;
  virtual void StopPreview() = 0;
  virtual bool PreviewRunning() = 0;
  // The still display of the current slot: picture, size label and every editor control. An empty slot
  // shows the defaults and takes them, as selecting it always does; then every view hears of the change.
  virtual void ShowCurrentPic() = 0;
  // The same for a state being shown (undo, redo, a file opened): an empty slot keeps the record it has.
  virtual void ShowCurrentRecord() = 0;
  // The current slot's settings in the editors, as an edit shows them.
  virtual void ShowSlotSettings() = 0;
  // The LCD size on its labels and the mock-up; the model's name as the box's tool tip.
  virtual void ShowLcdSize() = 0;
  virtual void ShowModelTip() = 0;
  // Every control takes the document's values (a file opened by the document).
  virtual void ShowDocument() = 0;
  // The document takes `state` and is shown, the preview stopped first.
  virtual void ShowState(const mirelo::ProjectState& state) = 0;
  // The slot's button is checked, as a click on it checks it.
  virtual void CheckSlotButton(int slot) = 0;
  virtual void UpdateTitle() = 0;
  // The slot commands the current slot allows (swap with a neighbour, paste a copied motion).
  virtual void UpdateSlotActions() = 0;
  // One import at a time: the import command is disabled while one runs.
  virtual void EnableImport(bool enabled) = 0;
  // Every view hears that the project changed.
  virtual void AnnounceChange() = 0;

 protected:
  ~CommandEnvironment() = default;
};
