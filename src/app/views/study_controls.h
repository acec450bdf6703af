#pragma once

// The study player's controls, the same in the enlarged view and the timeline, over one StudyDriver: play
// from the current slot or pause, one tick back or on, the end of the study, the speed (1/4x to 4x), a
// loop of slots and a position bar of every tick of the pass. All of them show the one player's state.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>
#include <functional>

class StudyDriver;

class StudyControls : public QWidget {
  Q_OBJECT
 public:
  // `currentSlot` is where a play starts; `showFrames` brings up the view that shows the frames.
  StudyControls(StudyDriver& driver, std::function<int()> currentSlot, std::function<void()> showFrames,
                QWidget* parent);

  // Shows the player's state, position and settings.
  void Refresh();

  QToolButton* ButtonPlay;
  QToolButton* ButtonBack;
  QToolButton* ButtonForward;
  QToolButton* ButtonStop;
  QComboBox* ComboBoxSpeed;  // its rows' data: quarters of the device's speed
  QCheckBox* CheckBoxLoop;
  QSpinBox* SpinBoxLoopFrom;  // slots 1 to 20
  QSpinBox* SpinBoxLoopTo;
  QSlider* SliderPosition;  // one step a tick
  QLabel* LabelPosition;

 private:
  void LoopChanged();

  StudyDriver& driver_;
  std::function<int()> currentSlot_;
  std::function<void()> showFrames_;
};
