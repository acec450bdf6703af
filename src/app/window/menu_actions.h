#pragma once

// The window's commands that the menus and the slot buttons' context menu offer; each is one QAction of
// the table in command_menus.cpp.

#include <cstddef>

enum class EditorCommand {
  NewProject,
  Open,
  ImportPicture,
  TextPicture,
  SaveProject,
  SaveProjectAs,
  SaveAnimation,
  LocatePictures,
  ExportGif,
  Quit,
  Undo,
  Redo,
  ClearSlot,
  SwapPrevious,
  SwapNext,
  CopyMotion,
  PasteMotion,
  SetSlotAside,
  InsertSlot,
  RemoveSlot,
  SetSelectedSlots,
  FitRun,
  CopyFrame,
  MotionPreset,
  EnlargedView,
  ShowTimeline,
  About,
};

inline constexpr std::size_t kEditorCommandCount = static_cast<std::size_t>(EditorCommand::About) + 1;
