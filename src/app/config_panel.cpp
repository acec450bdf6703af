/*
 * Lays out the animation settings panel at fixed pixel positions and gives every control its
 * starting value. The constructor does all the work: the scroll bar rows come from one table,
 * while the delay group, the model list and the two yes/no boxes are placed one by one. It
 * connects no signals itself, so the count labels get only their first text here.
 */
#include "app/layout_helpers.h"
#include "app/panels.h"

namespace {

// Radio buttons with the same parent exclude one another, so the parent must be the group box of
// the pair. The two questions then stay independent.
QRadioButton* PlaceClearRadio(QWidget* parent, const char* name, int left, const QString& caption, bool checked) {
  auto* r = Place<QRadioButton>(parent, name, left, 16, 41, 17);
  r->setText(caption);
  r->setChecked(checked);
  return r;
}

// Both boxes share their left edge and size, so only the top differs: 264 + 36 ends at 300, and
// the next box starts at 304.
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

  // The first three fields are references to the panel's own pointer members, so filling a row's
  // caption, bar and count sets those members. The rows are initialised by position, so a field
  // added or moved here must be added or moved in every row.
  struct Row {
    QLabel*& caption;
    QScrollBar*& bar;
    QLabel*& count;
    const char* names[3];
    QString text;
    int top, captionWidth, barLeft, barWidth, minimum, maximum, position, largeStep, countWidth;
    QString hint;
  };
  // Reading the first row: top 24, caption 73 wide, bar at 80 and 121 wide, range -250 to 250
  // starting at 0, large step 5, count label 6 wide.
  const Row rows[] = {
      {LabelStartX,
       ScrollBarStartX,
       LabelStartXCount,
       {"LabelStartX", "ScrollBarStartX", "LabelStartXCount"},
       QStringLiteral("起始 X 坐标："),
       24,
       73,
       80,
       121,
       -250,
       250,
       0,
       5,
       6,
       QStringLiteral("选择贴图起始 X 坐标（以左上角为参考点）")},
      {LabelStartY,
       ScrollBarStartY,
       LabelStartYCount,
       {"LabelStartY", "ScrollBarStartY", "LabelStartYCount"},
       QStringLiteral("起始 Y 坐标："),
       48,
       73,
       80,
       121,
       -250,
       250,
       0,
       5,
       6,
       QStringLiteral("选择贴图起始 Y 坐标（以左上角为参考点）")},
      {LabelEndX,
       ScrollBarEndX,
       LabelEndXCount,
       {"LabelEndX", "ScrollBarEndX", "LabelEndXCount"},
       QStringLiteral("终止 X 坐标："),
       72,
       73,
       80,
       121,
       -250,
       250,
       0,
       5,
       6,
       QStringLiteral("选择贴图终止 X 坐标（以左上角为参考点）")},
      {LabelEndY,
       ScrollBarEndY,
       LabelEndYCount,
       {"LabelEndY", "ScrollBarEndY", "LabelEndYCount"},
       QStringLiteral("终止 Y 坐标："),
       96,
       73,
       80,
       121,
       -250,
       250,
       0,
       5,
       6,
       QStringLiteral("选择贴图终止 Y 坐标（以左上角为参考点）")},
      {LabelMoveX,
       ScrollBarMoveX,
       LabelMoveXCount,
       {"LabelMoveX", "ScrollBarMoveX", "LabelMoveXCount"},
       QStringLiteral("X 方向移动点数："),
       120,
       94,
       104,
       97,
       0,
       32,
       0,
       4,
       6,
       QStringLiteral("选择从起始位置到终止位置每次 X 方向移动点数")},
      {LabelMoveY,
       ScrollBarMoveY,
       LabelMoveYCount,
       {"LabelMoveY", "ScrollBarMoveY", "LabelMoveYCount"},
       QStringLiteral("Y 方向移动点数："),
       144,
       94,
       104,
       97,
       0,
       32,
       0,
       4,
       6,
       QStringLiteral("选择从起始位置到终止位置每次 Y 方向移动点数")},
      {LabelLoops,
       ScrollBarTimes,
       LabelTimesCount,
       {"LabelLoops", "ScrollBarTimes", "LabelTimesCount"},
       QStringLiteral("循环播放总次数："),
       168,
       96,
       104,
       97,
       1,
       255,
       255,
       5,
       18,
       QStringLiteral("选择动画循环播放次数（0xff 为一直循环）")},
  };
  // A const Row still allows these assignments, because const does not reach through a reference
  // member. Until this loop has run, the pointers named in the table are not set.
  for (const Row& r : rows) {
    r.caption = PlaceLabel(g, r.names[0], 8, r.top, r.captionWidth, 13, r.text);
    r.bar = PlaceBar(g, r.names[1], r.barLeft, r.top, r.barWidth, 16, r.minimum, r.maximum, r.position, r.largeStep,
                     r.hint);
    // The label starts with the bar's own start position, so the loop count row opens showing 255.
    r.count = PlaceLabel(g, r.names[2], 208, r.top, r.countWidth, 13, QString::number(r.position));
  }

  GroupBox1 = Place<QGroupBox>(g, "GroupBox1", 4, 192, 238, 57);
  GroupBox1->setTitle(QStringLiteral("延时设置"));
  CheckBoxAlwaysDelay = Place<QCheckBox>(GroupBox1, "CheckBoxAlwaysDelay", 8, 16, 73, 17);
  CheckBoxAlwaysDelay->setText(QStringLiteral("无限延时"));
  // Grows the box when the caption needs more than 73 pixels in the current font, and never makes
  // it narrower. The size hint depends on the text, so this has to follow setText.
  CheckBoxAlwaysDelay->resize(std::max(73, CheckBoxAlwaysDelay->sizeHint().width()), 17);
  LabelDelay = PlaceLabel(GroupBox1, "LabelDelay", 8, 36, 96, 13, QStringLiteral("当前位图延时值："));
  ScrollBarDelay = PlaceBar(GroupBox1, "ScrollBarDelay", 104, 33, 97, 16, 0, 1000, mirelo::kDefaultDelay, 10,
                            QStringLiteral("选择当前图片停留时间(0xffff 为无限延时)"));
  // This text is fixed and not computed from kDefaultDelay, so the two have to be changed
  // together.
  LabelDelayCount = PlaceLabel(GroupBox1, "LabelDelayCount", 204, 36, 26, 13, QStringLiteral("0.20s"));

  LabelAniVer = PlaceLabel(g, "LabelAniVer", 8, 264, 84, 13, QStringLiteral("选择动画版本："));
  ComboBoxAniVer = Place<QComboBox>(g, "ComboBoxAniVer", 8, 280, 81, 21);
  ComboBoxAniVer->setToolTip(QStringLiteral("选择使用该动画的词典机型"));
  ComboBoxAniVer->setEditable(true);
  ComboBoxAniVer->setInsertPolicy(QComboBox::NoInsert);  // typed text never becomes a model
  ComboBoxAniVer->setMaxVisibleItems(4);
  for (const mirelo::AniVerPreset& preset : mirelo::AniVerPresets) {
    // The text is passed with its length, so it need not end in a zero byte.
    ComboBoxAniVer->addItem(QString::fromUtf8(preset.ItemText.data(), static_cast<qsizetype>(preset.ItemText.size())));
  }
  // Adding the first item to an empty combo box selects it, so the selection is taken back here.
  // The edit text must come after, since setting the index also replaces the text in the edit
  // field.
  ComboBoxAniVer->setCurrentIndex(-1);
  ComboBoxAniVer->setEditText(QStringLiteral("No Select"));

  GroupBoxMoveClear = PlaceClearBox(g, "GroupBoxMoveClear", 264, QStringLiteral("移动过程中是否清屏"),
                                    QStringLiteral("同一张图片在移动过程中是否清屏"));
  RadioButtonMoveClearYes =
      PlaceClearRadio(GroupBoxMoveClear, "RadioButtonMoveClearYes", 16, QStringLiteral("是"), false);
  // "No" is the checked answer in both boxes when the panel opens.
  RadioButtonMoveClearNo = PlaceClearRadio(GroupBoxMoveClear, "RadioButtonMoveClearNo", 72, QStringLiteral("否"), true);
  GroupBoxDispClear = PlaceClearBox(g, "GroupBoxDispClear", 304, QStringLiteral("显示位图前是否清屏"),
                                    QStringLiteral("当前图片在开始贴图前是否清屏"));
  RadioButtonDispClearYes =
      PlaceClearRadio(GroupBoxDispClear, "RadioButtonDispClearYes", 16, QStringLiteral("是"), false);
  RadioButtonDispClearNo = PlaceClearRadio(GroupBoxDispClear, "RadioButtonDispClearNo", 72, QStringLiteral("否"), true);
}
