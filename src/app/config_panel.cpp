#include "app/layout_helpers.h"
#include "app/panels.h"

namespace {

QRadioButton* PlaceClearRadio(QWidget* parent, const char* name, int left, const QString& caption, bool checked) {
  auto* r = Place<QRadioButton>(parent, name, left, 16, 41, 17);
  r->setText(caption);
  r->setChecked(checked);
  return r;
}

QGroupBox* PlaceClearBox(QWidget* parent, const char* name, int top, const QString& caption, const QString& hint) {
  auto* g = Place<QGroupBox>(parent, name, 104, top, 129, 36);
  g->setTitle(caption);
  g->setToolTip(hint);
  return g;
}

}  // namespace

ConfigPanel::ConfigPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PanelConfigs"));
  setGeometry(281, 0, 255, 363);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);

  GroupBoxAniConfig = Place<QGroupBox>(this, "GroupBoxAniConfig", 4, 8, 245, 345);
  GroupBoxAniConfig->setTitle(QStringLiteral("动画设置"));
  QWidget* g = GroupBoxAniConfig;

  LabelStartX = PlaceLabel(g, "LabelStartX", 8, 24, 73, 13, QStringLiteral("起始 X 坐标："));
  ScrollBarStartX = PlaceBar(g, "ScrollBarStartX", 80, 24, 121, 16, -250, 250, 0, 5,
                             QStringLiteral("选择贴图起始 X 坐标（以左上角为参考点）"));
  LabelStartXCount = PlaceLabel(g, "LabelStartXCount", 208, 24, 6, 13, QStringLiteral("0"));
  LabelStartY = PlaceLabel(g, "LabelStartY", 8, 48, 73, 13, QStringLiteral("起始 Y 坐标："));
  ScrollBarStartY = PlaceBar(g, "ScrollBarStartY", 80, 48, 121, 16, -250, 250, 0, 5,
                             QStringLiteral("选择贴图起始 Y 坐标（以左上角为参考点）"));
  LabelStartYCount = PlaceLabel(g, "LabelStartYCount", 208, 48, 6, 13, QStringLiteral("0"));
  LabelEndX = PlaceLabel(g, "LabelEndX", 8, 72, 73, 13, QStringLiteral("终止 X 坐标："));
  ScrollBarEndX = PlaceBar(g, "ScrollBarEndX", 80, 72, 121, 16, -250, 250, 0, 5,
                           QStringLiteral("选择贴图终止 X 坐标（以左上角为参考点）"));
  LabelEndXCount = PlaceLabel(g, "LabelEndXCount", 208, 72, 6, 13, QStringLiteral("0"));
  LabelEndY = PlaceLabel(g, "LabelEndY", 8, 96, 73, 13, QStringLiteral("终止 Y 坐标："));
  ScrollBarEndY = PlaceBar(g, "ScrollBarEndY", 80, 96, 121, 16, -250, 250, 0, 5,
                           QStringLiteral("选择贴图终止 Y 坐标（以左上角为参考点）"));
  LabelEndYCount = PlaceLabel(g, "LabelEndYCount", 208, 96, 6, 13, QStringLiteral("0"));
  LabelMoveX = PlaceLabel(g, "LabelMoveX", 8, 120, 94, 13, QStringLiteral("X 方向移动点数："));
  ScrollBarMoveX = PlaceBar(g, "ScrollBarMoveX", 104, 120, 97, 16, 0, 32, 0, 4,
                            QStringLiteral("选择从起始位置到终止位置每次 X 方向移动点数"));
  LabelMoveXCount = PlaceLabel(g, "LabelMoveXCount", 208, 120, 6, 13, QStringLiteral("0"));
  LabelMoveY = PlaceLabel(g, "LabelMoveY", 8, 144, 94, 13, QStringLiteral("Y 方向移动点数："));
  ScrollBarMoveY = PlaceBar(g, "ScrollBarMoveY", 104, 144, 97, 16, 0, 32, 0, 4,
                            QStringLiteral("选择从起始位置到终止位置每次 Y 方向移动点数"));
  LabelMoveYCount = PlaceLabel(g, "LabelMoveYCount", 208, 144, 6, 13, QStringLiteral("0"));
  LabelLoops = PlaceLabel(g, "LabelLoops", 8, 168, 96, 13, QStringLiteral("循环播放总次数："));
  ScrollBarTimes = PlaceBar(g, "ScrollBarTimes", 104, 168, 97, 16, 1, 255, 255, 5,
                            QStringLiteral("选择动画循环播放次数（0xff 为一直循环）"));
  LabelTimesCount = PlaceLabel(g, "LabelTimesCount", 208, 168, 18, 13, QStringLiteral("255"));

  GroupBox1 = Place<QGroupBox>(g, "GroupBox1", 4, 192, 238, 57);
  GroupBox1->setTitle(QStringLiteral("延时设置"));
  CheckBoxAlwaysDelay = Place<QCheckBox>(GroupBox1, "CheckBoxAlwaysDelay", 8, 16, 73, 17);
  CheckBoxAlwaysDelay->setText(QStringLiteral("无限延时"));
  CheckBoxAlwaysDelay->resize(std::max(73, CheckBoxAlwaysDelay->sizeHint().width()), 17);
  LabelDelay = PlaceLabel(GroupBox1, "LabelDelay", 8, 36, 96, 13, QStringLiteral("当前位图延时值："));
  ScrollBarDelay = PlaceBar(GroupBox1, "ScrollBarDelay", 104, 33, 97, 16, 0, 1000, mirelo::kDefaultDelay, 10,
                            QStringLiteral("选择当前图片停留时间(0xffff 为无限延时)"));
  LabelDelayCount = PlaceLabel(GroupBox1, "LabelDelayCount", 204, 36, 26, 13, QStringLiteral("0.20s"));

  LabelAniVer = PlaceLabel(g, "LabelAniVer", 8, 264, 84, 13, QStringLiteral("选择动画版本："));
  ComboBoxAniVer = Place<QComboBox>(g, "ComboBoxAniVer", 8, 280, 81, 21);
  ComboBoxAniVer->setToolTip(QStringLiteral("选择使用该动画的词典机型"));
  ComboBoxAniVer->setEditable(true);
  ComboBoxAniVer->setInsertPolicy(QComboBox::NoInsert);  // typed text never becomes a model
  ComboBoxAniVer->setMaxVisibleItems(4);
  for (const mirelo::AniVerPreset& preset : mirelo::AniVerPresets) {
    ComboBoxAniVer->addItem(QString::fromUtf8(preset.ItemText.data(), static_cast<qsizetype>(preset.ItemText.size())));
  }
  ComboBoxAniVer->setCurrentIndex(-1);
  ComboBoxAniVer->setEditText(QStringLiteral("No Select"));

  GroupBoxMoveClear = PlaceClearBox(g, "GroupBoxMoveClear", 264, QStringLiteral("移动过程中是否清屏"),
                                    QStringLiteral("同一张图片在移动过程中是否清屏"));
  RadioButtonMoveClearYes = PlaceClearRadio(GroupBoxMoveClear, "RadioButtonMoveClearYes", 16, QStringLiteral("是"), false);
  RadioButtonMoveClearNo = PlaceClearRadio(GroupBoxMoveClear, "RadioButtonMoveClearNo", 72, QStringLiteral("否"), true);
  GroupBoxDispClear = PlaceClearBox(g, "GroupBoxDispClear", 304, QStringLiteral("显示位图前是否清屏"),
                                    QStringLiteral("当前图片在开始贴图前是否清屏"));
  RadioButtonDispClearYes = PlaceClearRadio(GroupBoxDispClear, "RadioButtonDispClearYes", 16, QStringLiteral("是"), false);
  RadioButtonDispClearNo = PlaceClearRadio(GroupBoxDispClear, "RadioButtonDispClearNo", 72, QStringLiteral("否"), true);
}
