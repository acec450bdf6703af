#pragma once

// The timing dialogs: the length to fit the run into, and one setting for several slots at once. Every
// time they show is as the device times it, in 10 ms ticks (a hold of 0 lasts one tick).

#include <QDialog>
#include <cstdint>
#include <optional>

#include "document/editing_document.h"
#include "project/animation_project.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

class RunLengthDialog : public QDialog {
  Q_OBJECT
 public:
  // `currentMs`: the length now, of the run or (`pass`) of one pass of an endless loop.
  RunLengthDialog(QWidget* parent, std::int64_t currentMs, bool pass);
  QDoubleSpinBox* Seconds() { return seconds_; }
  // The length chosen, a whole number of ticks.
  std::int64_t TargetMs() const;

 private:
  QDoubleSpinBox* seconds_;
};

// One setting and its value for several slots.
struct SlotsSettingChoice {
  mirelo::Edit Setting = mirelo::Edit::Delay;
  int Value = 0;
};

class SlotsSettingDialog : public QDialog {
  Q_OBJECT
 public:
  // `count` slots, the values shown first being those of `current` (the current slot's record).
  SlotsSettingDialog(QWidget* parent, int count, const mirelo::PictureSettings& current);
  QComboBox* Setting() { return setting_; }
  QSpinBox* Value() { return value_; }
  QCheckBox* Flag() { return flag_; }
  QLabel* Shown() { return shown_; }
  SlotsSettingChoice Choice() const;

 private:
  void ShowSetting();
  void ShowValue();
  mirelo::PictureSettings current_;
  QComboBox* setting_;
  QSpinBox* value_;
  QCheckBox* flag_;
  QLabel* shown_;
};
