#pragma once

// The main window. It owns the one AnimationProject, the two panels that build its controls and the
// preview player, and turns the controls' events into the commands below. A menu bar stands above the
// client area, which keeps the window's laid-out size; its commands come from one table of actions
// (form_menus.cpp), shared by the menus and the slot buttons' context menu.
//
// User edits and window-made changes are told apart in one place: while ShowCurrentPic sets the
// editor controls (`showing_`), their change handlers only refresh the label and stop the preview;
// otherwise the same handlers write the project and drag the end bars.

#include <QAction>
#include <QMainWindow>
#include <array>
#include <memory>

#include "app/editor_commands.h"
#include "app/panels.h"
#include "app/preview_driver.h"
#include "app/ui_dialogs.h"
#include "project/animation_project.h"

class TFormMirelo : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFormMirelo(UiDialogs& dialogs, QWidget* parent = nullptr);
  TFormMirelo(UiDialogs& dialogs, PreviewTiming timing, QWidget* parent = nullptr);
  ~TFormMirelo() override;

  mirelo::AnimationProject& Project() { return project_; }
  PicturePanel* Pictures() { return pictures_; }
  ConfigPanel* Configs() { return configs_; }
  PreviewDriver& Preview() { return *preview_; }
  // The area below the menu bar that holds both panels, laid out at 536 x 363.
  QWidget* ClientArea() { return client_; }
  QAction* Action(EditorCommand command) { return actions_[static_cast<std::size_t>(command)]; }

  // Commands.
  void SpeedButtonPicClick(int slot);
  void ButtonLoadAniClick();
  void ButtonSaveAniClick();
  void ButtonPreViewAniClick();
  void ButtonResetClick();
  void Quit();
  void About();

  // The still display of the current slot: picture, size label and every editor control.
  void ShowCurrentPic();
  void ClearPreview();
  void StopPreview();

 private:
  void BuildWindow();
  void BuildMenus();
  void WireEvents();
  void SetTabOrder();
  mirelo::PictureSettings& Current() { return project_.Settings[project_.CurrentPic]; }
  void ShowSlotSettings(const mirelo::PictureSettings& s);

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
  void RadioButtonMoveClearChange(std::uint8_t value);
  void RadioButtonDispClearChange(std::uint8_t value);

  UiDialogs& dialogs_;
  mirelo::AnimationProject project_;
  PicturePanel* pictures_ = nullptr;
  ConfigPanel* configs_ = nullptr;
  QWidget* client_ = nullptr;
  std::array<QAction*, kEditorCommandCount> actions_{};
  std::unique_ptr<PreviewDriver> preview_;
  bool showing_ = false;
};
