/*
 * Asks the user for timing values in two modal dialogs and hands back plain values, or nullopt
 * when the dialog is cancelled. One dialog takes a length in seconds and returns it in
 * milliseconds, as whole ticks. The other picks a row of a fixed table and shows either a number
 * or a yes/no box for it, filled from a copy of the current slot's settings. Changing the row or
 * the number refreshes a line that explains the value. Nothing here changes a document: the caller
 * applies the value it gets.
 */
#include "app/dialogs/timing_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <cmath>

#include "app/dialogs/ui_dialogs.h"
#include "app/texts/editor_texts.h"
#include "preview/player.h"
#include "preview/timeline.h"

namespace {

// The buttons only end the dialog with Accepted or Rejected, and the code that ran exec() reads
// the values afterwards. The dialog owns the button box as its parent.
QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

// The settings the dialog offers, in the order of the config panel.
struct SettingRow {
  // The setting this row edits; it is also what Choice() hands to the caller.
  mirelo::Edit Setting;
  const char* Text;
  bool Flag;  // a yes or no rather than a number
};

// The combo box is filled from this table in order, so a combo index is an index into it. The
// texts are only marked here and are translated when the combo box is filled, which needs the same
// "TimingDialogs" context in both places.
const SettingRow kSettings[] = {
    {mirelo::Edit::Delay, QT_TRANSLATE_NOOP("TimingDialogs", "停留时间"), false},
    {mirelo::Edit::AlwaysDelay, QT_TRANSLATE_NOOP("TimingDialogs", "无限延时"), true},
    {mirelo::Edit::MoveX, QT_TRANSLATE_NOOP("TimingDialogs", "水平步长"), false},
    {mirelo::Edit::MoveY, QT_TRANSLATE_NOOP("TimingDialogs", "垂直步长"), false},
    {mirelo::Edit::DispClear, QT_TRANSLATE_NOOP("TimingDialogs", "显示前清屏"), true},
    {mirelo::Edit::MoveClear, QT_TRANSLATE_NOOP("TimingDialogs", "移动中清屏"), true},
};

}  // namespace

RunLengthDialog::RunLengthDialog(QWidget* parent, std::int64_t currentMs, bool pass) : QDialog(parent) {
  setObjectName(QStringLiteral("RunLengthDialog"));
  setWindowTitle(tr("设置总时长"));
  seconds_ = new QDoubleSpinBox(this);
  seconds_->setObjectName(QStringLiteral("SpinBoxRunSeconds"));
  seconds_->setAccessibleName(tr("秒数"));
  // A tick is 10 ms: hundredths of a second, from one tick up to far more than any run takes.
  seconds_->setDecimals(2);
  seconds_->setSingleStep(0.1);
  seconds_->setRange(0.01, 99999.99);
  seconds_->setSuffix(QStringLiteral(" s"));
  // Set after the range, because a new spin box stops at 99.99 and would clamp a run of 120 s. The
  // value is rounded to two decimals, and a length of 0 is raised to 0.01.
  seconds_->setValue(double(currentMs) / 1000.0);
  auto* now = new QLabel(pass ? tr("动画无限循环：设置一轮的时长。现在一轮 %1。").arg(HundredthsText(currentMs / 10))
                              : tr("现在从开始播放到最后一张图片到达共 %1。").arg(HundredthsText(currentMs / 10)),
                         this);
  now->setObjectName(QStringLiteral("LabelRunNow"));
  now->setWordWrap(true);
  auto* how = new QLabel(tr("停留和步长按同一比例缩放；设备以 10 毫秒为一拍计时，步长只能取落在终点上的值，"
                            "所以结果可能与所设的略有出入。"),
                         this);
  how->setWordWrap(true);
  auto* form = new QFormLayout(this);
  form->addRow(now);
  form->addRow(pass ? tr("一轮时长：") : tr("全部时长："), seconds_);
  form->addRow(how);
  form->addRow(OkCancel(this));
  // Room for the explanations to wrap into a few lines rather than many.
  setMinimumWidth(fontMetrics().averageCharWidth() * 52);
}

// Rounds rather than truncates, since hundredths are rarely exact in binary: 0.29 * 100.0 comes
// out just below 29, and truncation would lose a tick.
std::int64_t RunLengthDialog::TargetMs() const { return std::llround(seconds_->value() * 100.0) * mirelo::kStepMs; }

SlotsSettingDialog::SlotsSettingDialog(QWidget* parent, int count, const mirelo::PictureSettings& current)
    : QDialog(parent), current_(current) {
  setObjectName(QStringLiteral("SlotsSettingDialog"));
  setWindowTitle(tr("设置所选位置"));
  setting_ = new QComboBox(this);
  setting_->setObjectName(QStringLiteral("ComboBoxSlotsSetting"));
  setting_->setAccessibleName(tr("设置项"));
  for (const SettingRow& row : kSettings) setting_->addItem(QCoreApplication::translate("TimingDialogs", row.Text));
  value_ = new QSpinBox(this);
  value_->setObjectName(QStringLiteral("SpinBoxSlotsValue"));
  value_->setAccessibleName(tr("值"));
  flag_ = new QCheckBox(tr("是"), this);
  flag_->setObjectName(QStringLiteral("CheckBoxSlotsFlag"));
  shown_ = new QLabel(this);
  shown_->setObjectName(QStringLiteral("LabelSlotsShown"));
  auto* what = new QLabel(tr("为所选的 %1 个位置设置同一项：").arg(count), this);
  auto* form = new QFormLayout(this);
  form->addRow(what);
  form->addRow(tr("设置项："), setting_);
  form->addRow(tr("值："), value_);
  form->addRow(QString(), flag_);
  form->addRow(QString(), shown_);
  form->addRow(OkCancel(this));
  // Connected once every widget exists and the combo box is filled: adding the first item already
  // changes the index, and ShowSetting uses the other widgets. The call below then fills them for
  // the first row.
  connect(setting_, &QComboBox::currentIndexChanged, this, &SlotsSettingDialog::ShowSetting);
  connect(value_, &QSpinBox::valueChanged, this, &SlotsSettingDialog::ShowValue);
  ShowSetting();
}

// Loads the chosen row's value from current_, so a value entered for one setting is dropped when
// the user moves to another. An index of -1, no selection, counts as the first row.
void SlotsSettingDialog::ShowSetting() {
  const SettingRow& row = kSettings[std::max(0, setting_->currentIndex())];
  value_->setEnabled(!row.Flag);
  flag_->setEnabled(row.Flag);
  switch (row.Setting) {
    case mirelo::Edit::Delay:
      // The range goes before the value, or the range of the previous setting could clamp it.
      value_->setRange(mirelo::kMinDelay, mirelo::kMaxDelay);
      // An endless hold is a special value of the delay and has its own yes/no row, so the number
      // starts from the default hold instead.
      value_->setValue(current_.Delay() == mirelo::kEndlessDelay ? mirelo::kDefaultDelay : current_.Delay());
      break;
    case mirelo::Edit::MoveX:
    case mirelo::Edit::MoveY:
      value_->setRange(mirelo::kMinStep, mirelo::kMaxStep);
      value_->setValue(row.Setting == mirelo::Edit::MoveX ? current_.MoveX : current_.MoveY);
      break;
    case mirelo::Edit::AlwaysDelay:
      flag_->setChecked(current_.Delay() == mirelo::kEndlessDelay);
      break;
    case mirelo::Edit::DispClear:
      flag_->setChecked(current_.DispClear != 0);
      break;
    case mirelo::Edit::MoveClear:
      flag_->setChecked(current_.MoveClear != 0);
      break;
    default:
      break;
  }
  // Called directly because valueChanged fires only on a real change: going from a horizontal step
  // of 2 to a vertical step of 2 emits nothing, and a yes/no row has to clear the line.
  ShowValue();
}

// The hold as the device keeps it, and a step as pixels per tick.
void SlotsSettingDialog::ShowValue() {
  const SettingRow& row = kSettings[std::max(0, setting_->currentIndex())];
  if (row.Setting == mirelo::Edit::Delay) {
    shown_->setText(DeviceHoldTip(value_->value()));
  } else if (row.Setting == mirelo::Edit::MoveX || row.Setting == mirelo::Edit::MoveY) {
    shown_->setText(tr("每 10 毫秒 %1 像素").arg(value_->value()));
  } else {
    shown_->clear();
  }
}

SlotsSettingChoice SlotsSettingDialog::Choice() const {
  const SettingRow& row = kSettings[std::max(0, setting_->currentIndex())];
  // Reads only the control that the row enables; a yes/no setting becomes 1 or 0.
  return {row.Setting, row.Flag ? (flag_->isChecked() ? 1 : 0) : value_->value()};
}

std::optional<std::int64_t> QtUiDialogs::GetRunLength(QWidget* parent, std::int64_t currentMs, bool pass) {
  RunLengthDialog dialog(parent, currentMs, pass);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.TargetMs();
}

std::optional<SlotsSettingChoice> QtUiDialogs::GetSlotsSetting(QWidget* parent, int count,
                                                               const mirelo::PictureSettings& current) {
  SlotsSettingDialog dialog(parent, count, current);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}
