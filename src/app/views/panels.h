#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <array>

#include "app/widgets/lcd_view.h"
#include "app/widgets/slot_button.h"
#include "project/animation_project.h"

// The hint of slot button n (1 .. 20).
QString SlotButtonHint(int n);

// The left panel: the LCD mock-up and its frame, the picture size, the 20 slot buttons, the four
// commands and the LCD settings. It only builds; the window wires the controls.
class PicturePanel : public QFrame {
 public:
  explicit PicturePanel(QWidget* parent);

  QFrame* BevelPicture;
  PictureHolder* ImageBackGround;
  LcdView* ImagePreView;
  QLabel* LabelPicSize;
  std::array<SlotButton*, mirelo::kSlotCount> SpeedButtonPic{};
  QButtonGroup* SlotGroup;
  QPushButton* ButtonLoadAni;
  QPushButton* ButtonSaveAni;
  QPushButton* ButtonPreViewAni;
  QPushButton* ButtonReset;
  QGroupBox* GroupBoxLcdConfig;
  QGroupBox* GroupBoxLcdDirection;
  QRadioButton* RadioButtonHorizontal;
  QRadioButton* RadioButtonVertical;
  QGroupBox* GroupBoxLcdSize;
  QLabel* LabelWidth;
  QLabel* LabelHeight;
  QScrollBar* ScrollBarWidth;
  QScrollBar* ScrollBarHeight;
  QLabel* LabelLcdWidth;
  QLabel* LabelLcdHeight;
};

// The right panel: the current picture's motion and display settings and the animation's settings.
class ConfigPanel : public QFrame {
 public:
  explicit ConfigPanel(QWidget* parent);
  // The closed model box shows the chosen model's whole name when it fits, else its short name ("KT55");
  // the list and the tool tip keep the whole one. Called again wherever the box is set with its signals
  // blocked.
  void ShowModelName();

  QGroupBox* GroupBoxAniConfig;
  QLabel* LabelStartX;
  QScrollBar* ScrollBarStartX;
  QLabel* LabelStartXCount;
  QLabel* LabelStartY;
  QScrollBar* ScrollBarStartY;
  QLabel* LabelStartYCount;
  QLabel* LabelEndX;
  QScrollBar* ScrollBarEndX;
  QLabel* LabelEndXCount;
  QLabel* LabelEndY;
  QScrollBar* ScrollBarEndY;
  QLabel* LabelEndYCount;
  QLabel* LabelMoveX;
  QScrollBar* ScrollBarMoveX;
  QLabel* LabelMoveXCount;
  QLabel* LabelMoveY;
  QScrollBar* ScrollBarMoveY;
  QLabel* LabelMoveYCount;
  QLabel* LabelLoops;
  QScrollBar* ScrollBarTimes;
  QLabel* LabelTimesCount;
  QGroupBox* GroupBox1;
  QCheckBox* CheckBoxAlwaysDelay;
  QLabel* LabelDelay;
  QScrollBar* ScrollBarDelay;
  QLabel* LabelDelayCount;
  QLabel* LabelAniVer;
  QComboBox* ComboBoxAniVer;
  QGroupBox* GroupBoxMoveClear;
  QRadioButton* RadioButtonMoveClearYes;
  QRadioButton* RadioButtonMoveClearNo;
  QGroupBox* GroupBoxDispClear;
  QRadioButton* RadioButtonDispClearYes;
  QRadioButton* RadioButtonDispClearNo;
};
