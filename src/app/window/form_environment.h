#pragma once

// The window's side of the commands' environment: shows the document in the panels (the current slot's
// picture and settings, the LCD size, the model, the slot tiles, the title), stops the preview and names
// the window the dialogs belong to. Undo and redo come back here from the document: the state it restored
// is shown in every control with their signals blocked.

#include <QAction>
#include <QMainWindow>
#include <QObject>
#include <array>

#include "app/dialogs/ui_dialogs.h"
#include "app/views/panels.h"
#include "app/views/preview_driver.h"
#include "app/window/command_environment.h"
#include "app/window/menu_actions.h"
#include "document/editing_document.h"

class FormEnvironment : public QObject, public CommandEnvironment {
  Q_OBJECT
 public:
  // `actions` are the window's commands, filled in when its menus are built.
  FormEnvironment(QMainWindow* window, mirelo::EditingDocument& document, UiDialogs& dialogs, PicturePanel* pictures,
                  ConfigPanel* configs, PreviewDriver& preview,
                  const std::array<QAction*, kEditorCommandCount>& actions);

  QWidget* DialogParent() override { return window_; }
  void StopPreview() override;
  bool PreviewRunning() override;
  void ShowCurrentPic() override;
  void ShowCurrentRecord() override;
  void ShowSlotSettings() override;
  void ShowLcdSize() override;
  void ShowModelTip() override;
  void ShowDocument() override;
  void ShowState(const mirelo::ProjectState& state) override;
  void CheckSlotButton(int slot) override;
  void UpdateTitle() override;
  void UpdateSlotActions() override;
  void EnableImport(bool enabled) override;
  void AnnounceChange() override { emit Changed(); }

  // Marks the tiles of the slots that hold a picture and names it in their tool tips.
  void ShowSlotTiles();

 signals:
  // After every change of the project the window made or showed: a user's step, undo and redo, a slot shown.
  void Changed();

 private:
  enum class EmptySlot { TakeDefaults, ShowRecord };
  void ShowCurrent(EmptySlot empty);
  void ShowSettings(const mirelo::PictureSettings& s);
  // The LCD size, the model and the orientation as the document has them.
  void ShowDocumentChoices();
  // After an undo or redo of a pixel step: the slot whose picture changed is shown.
  void ShowPixels(int slot);
  QAction* Action(EditorCommand command) { return actions_[static_cast<std::size_t>(command)]; }

  QMainWindow* window_;
  mirelo::EditingDocument& document_;
  mirelo::AnimationProject& project_;
  UiDialogs& dialogs_;
  PicturePanel* pictures_;
  ConfigPanel* configs_;
  PreviewDriver& preview_;
  const std::array<QAction*, kEditorCommandCount>& actions_;
  std::array<int, mirelo::kSlotCount> tileMarked_{};  // 0 empty, 1 used, 2 its picture missing, + 3 set aside
};
