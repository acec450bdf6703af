#pragma once

// The slot commands of the edit menu and the slot buttons' context menu (clear, swap with a neighbour,
// copy and paste the motion), the reset, and what dropping files or a slot button on a slot button or on
// the window does. Each change is one undo step and stops the preview first.

#include <QStringList>

#include "app/dialogs/ui_dialogs.h"
#include "app/window/command_environment.h"
#include "app/window/document_commands.h"
#include "app/window/import_commands.h"
#include "document/editing_document.h"

class SlotCommands {
 public:
  SlotCommands(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env, ImportCommands& import,
               DocumentCommands& files);

  // Every slot emptied, the first one current.
  void Reset();
  // The slot is emptied as a reset empties every slot: no picture, the default settings.
  void ClearSlot();
  void SwapWithPrevious();
  void SwapWithNext();
  // Exchanges two slots' pictures and settings; the current slot follows the picture of `from`.
  void SwapSlots(int from, int to);
  void CopyMotion();
  // The pasted record is shown as an edit shows it: an empty slot keeps it until another slot is selected.
  void PasteMotion();
  // Loads the pictures into `slot` and the following ones, through the load command's check and its
  // messages: a refused file stops there. A project or an animation file among them is opened instead.
  void DropFiles(int slot, const QStringList& paths);
  // Dropped on the window: a document is opened, pictures go to the current slot as on its button.
  static bool TakesWindowDrop(const QStringList& files);
  void DropOnWindow(const QStringList& files);

 private:
  mirelo::EditingDocument& document_;
  mirelo::AnimationProject& project_;
  UiDialogs& dialogs_;
  CommandEnvironment& env_;
  ImportCommands& import_;
  DocumentCommands& files_;
};
