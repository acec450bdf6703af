#pragma once

// The motion preset dialog: a preset, its side, its time and its distance, and what they compile into
// before anything changes: the path on the LCD (each slot's frames in a colour of their own, the curve
// beneath them), the slots it takes against those free, its time in the device's 10 ms ticks and how far
// the chain strays from the curve.

#include <QDialog>
#include <optional>

#include "app/dialogs/ui_dialogs.h"
#include "document/editing_document.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The preset's name in the window's language.
QString PresetText(mirelo::MotionPreset preset);

// The LCD with the picture where it comes to rest, a faint one where it starts, and the path of the plan,
// `zoom` screen pixels per device pixel.
QImage PresetPathImage(const mirelo::AnimationProject& project, const mirelo::PresetPlan& plan,
                       const std::optional<mirelo::MonoImage>& picture, int zoom);

// The position along the preset's axis over time: the curve as a grey line, the chain's frames as dots in
// their slots' colours, one tick per `zoom` pixels across.
QImage PresetGraphImage(const mirelo::PresetPlan& plan, int zoom);

class MotionPresetDialog : public QDialog {
  Q_OBJECT
 public:
  MotionPresetDialog(QWidget* parent, const mirelo::EditingDocument& document, const PresetChoice& proposed);

  PresetChoice Choice() const;
  // The plan of the choice as it stands; empty (and OK disabled) when it cannot be made.
  const std::optional<mirelo::PresetPlan>& Plan() const { return plan_; }

 private:
  void Replan();

  const mirelo::EditingDocument& document_;
  std::optional<mirelo::MonoImage> picture_;
  std::optional<mirelo::PresetPlan> plan_;
  int room_ = 0;
  QComboBox* preset_;
  QComboBox* side_;
  QSpinBox* ticks_;
  QSpinBox* distance_;
  QSpinBox* slots_;
  QLabel* path_;
  QLabel* graph_;
  QLabel* cost_;
  QLabel* duration_;
  QLabel* deviation_;
  QPushButton* ok_;
};
