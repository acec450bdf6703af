#pragma once

// Slots set aside, slots in order and the run's timing: the commands of the edit menu, the slot menu and
// the timeline. Each change is one undo step and stops the preview first; the rules (which slots play,
// how the others shift, how a run is fitted) are the document's and the core's.

#include <functional>
#include <vector>

#include "app/dialogs/ui_dialogs.h"
#include "app/window/command_environment.h"
#include "document/editing_document.h"

class SlotOrderCommands {
 public:
  // `clearSelection` drops a selection of several slots (the timeline's) once the slots have moved.
  SlotOrderCommands(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env,
                    std::function<void()> clearSelection);

  // Sets the current slot aside, or brings it back.
  void ToggleSlotAside();
  // An empty slot at the current one, the following ones moving down; refused with a message while the
  // last slot holds a picture.
  void InsertSlot();
  // The current slot taken out, the following ones moving up.
  void RemoveSlot();
  // Slot `from` moved to gap `gap` (the place before slot `gap`; 20 after the last), the others shifting.
  void MoveSlotToGap(int from, int gap);
  // Asks for a length and fits the run into it; says what could not be met.
  void FitRun();
  // Asks for one setting and sets it in every slot of `chosen`.
  void SetSlotsSetting(const std::vector<int>& chosen);

 private:
  mirelo::EditingDocument& document_;
  mirelo::AnimationProject& project_;
  UiDialogs& dialogs_;
  CommandEnvironment& env_;
  std::function<void()> clearSelection_;
};
