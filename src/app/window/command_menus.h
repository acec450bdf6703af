#pragma once

// The window's commands as one table of actions: the menu bar, the slot buttons' context menu and the keys
// that choose a slot are built from it, so a command, its text and its shortcuts exist once, and tests
// trigger the action.

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QUndoStack>
#include <array>
#include <functional>
#include <vector>

#include "app/window/menu_actions.h"

struct CommandMenus {
  std::array<QAction*, kEditorCommandCount> Actions{};
  QMenu* SlotMenu = nullptr;    // the commands that act on the slot clicked
  QMenu* RecentMenu = nullptr;  // under the file menu, filled as it opens
  // Ctrl+1 ... Ctrl+9 and Ctrl+0 the first ten slots, Ctrl+PageUp and Ctrl+PageDown the one before and
  // after the current slot.
  std::vector<QAction*> SlotKeys;
};

// The menus of `window`: each action runs `run` with its command, each slot key `select` with its slot
// (`current` is the slot current now); undo and redo follow `undo` and name the step they undo or redo.
CommandMenus BuildCommandMenus(QMainWindow* window, QUndoStack& undo, std::function<void(EditorCommand)> run,
                               std::function<void(int)> select, std::function<int()> current);
