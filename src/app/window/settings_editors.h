#pragma once

// The settings editors: the bars, boxes and buttons of both panels. Each stops the preview first and hands
// the user's edit to the document as one undo step. The window shows the document in the same controls with
// their signals blocked, so a change it makes is never taken for an edit.

#include <QObject>
#include <cstdint>

#include "app/views/panels.h"
#include "app/window/command_environment.h"
#include "app/window/fit_offer.h"
#include "document/editing_document.h"

class SettingsEditors : public QObject {
 public:
  // Listens to the controls of both panels.
  SettingsEditors(mirelo::EditingDocument& document, CommandEnvironment& env, PicturePanel* pictures,
                  ConfigPanel* configs, FitOffer& fit, QObject* parent);

 private:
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

  mirelo::EditingDocument& document_;
  CommandEnvironment& env_;
  PicturePanel* pictures_;
  ConfigPanel* configs_;
  FitOffer& fit_;
};
