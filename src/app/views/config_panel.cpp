/*
 * Builds the panel of animation settings at fixed pixel positions and gives its controls their
 * first values. A table describes the seven rows of caption, scroll bar and count, and one loop
 * turns it into widgets; the delay box, the model list and the two clear-screen boxes follow by
 * hand. The scroll bars, check box and radio buttons get no connections here. The model list alone
 * is wired up, to ShowModelName, which fits the chosen name into the closed box.
 */
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "app/texts/editor_texts.h"
#include "app/views/panels.h"
#include "app/widgets/layout_helpers.h"
#include "project/device_models.h"

namespace {

// Both clear-screen boxes share the left edge, width and height, so the top is all that sets them
// apart: 264 and 304 with a height of 36 leave 4 pixels between them.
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
  GroupBoxAniConfig->setTitle(QCoreApplication::translate("TFormMirelo", "动画设置"));
  QWidget* g = GroupBoxAniConfig;

  // One row: the caption, its bar and the bar's count label.
  struct Row {
    // The three references are bound to the panel's own pointer members, so the loop below fills
    // those in. A const Row still allows this, because const does not reach through a reference.
    QLabel*& caption;
    QScrollBar*& bar;
    QLabel*& count;
    const char* captionName;
    const char* barName;
    const char* countName;
    QString text;
    int top;
    int captionWidth;
    int barLeft;
    int barWidth;
    int minimum;
    int maximum;
    int position;
    int largeStep;
    int countWidth;
    QString hint;
  };
  // The initializers must keep the order of Row's fields, as C++ demands of designated ones. Rows
  // are 24 pixels apart, from 24 to 168, which leaves GroupBox1 its place at 192. Both kinds of
  // row end their bar at the same x, 80 + 121 and 104 + 97 both being 201, so the counts line up
  // at 208.
  const Row rows[] = {
      {.caption = LabelStartX,
       .bar = ScrollBarStartX,
       .count = LabelStartXCount,
       .captionName = "LabelStartX",
       .barName = "ScrollBarStartX",
       .countName = "LabelStartXCount",
       .text = QCoreApplication::translate("TFormMirelo", "起始 X 坐标："),
       .top = 24,
       .captionWidth = 73,
       .barLeft = 80,
       .barWidth = 121,
       .minimum = mirelo::kMinCoord,
       .maximum = mirelo::kMaxCoord,
       .position = 0,
       .largeStep = 5,
       .countWidth = 6,
       .hint = QCoreApplication::translate("TFormMirelo", "选择贴图起始 X 坐标（以左上角为参考点）")},
      {.caption = LabelStartY,
       .bar = ScrollBarStartY,
       .count = LabelStartYCount,
       .captionName = "LabelStartY",
       .barName = "ScrollBarStartY",
       .countName = "LabelStartYCount",
       .text = QCoreApplication::translate("TFormMirelo", "起始 Y 坐标："),
       .top = 48,
       .captionWidth = 73,
       .barLeft = 80,
       .barWidth = 121,
       .minimum = mirelo::kMinCoord,
       .maximum = mirelo::kMaxCoord,
       .position = 0,
       .largeStep = 5,
       .countWidth = 6,
       .hint = QCoreApplication::translate("TFormMirelo", "选择贴图起始 Y 坐标（以左上角为参考点）")},
      {.caption = LabelEndX,
       .bar = ScrollBarEndX,
       .count = LabelEndXCount,
       .captionName = "LabelEndX",
       .barName = "ScrollBarEndX",
       .countName = "LabelEndXCount",
       .text = QCoreApplication::translate("TFormMirelo", "终止 X 坐标："),
       .top = 72,
       .captionWidth = 73,
       .barLeft = 80,
       .barWidth = 121,
       .minimum = mirelo::kMinCoord,
       .maximum = mirelo::kMaxCoord,
       .position = 0,
       .largeStep = 5,
       .countWidth = 6,
       .hint = QCoreApplication::translate("TFormMirelo", "选择贴图终止 X 坐标（以左上角为参考点）")},
      {.caption = LabelEndY,
       .bar = ScrollBarEndY,
       .count = LabelEndYCount,
       .captionName = "LabelEndY",
       .barName = "ScrollBarEndY",
       .countName = "LabelEndYCount",
       .text = QCoreApplication::translate("TFormMirelo", "终止 Y 坐标："),
       .top = 96,
       .captionWidth = 73,
       .barLeft = 80,
       .barWidth = 121,
       .minimum = mirelo::kMinCoord,
       .maximum = mirelo::kMaxCoord,
       .position = 0,
       .largeStep = 5,
       .countWidth = 6,
       .hint = QCoreApplication::translate("TFormMirelo", "选择贴图终止 Y 坐标（以左上角为参考点）")},
      {.caption = LabelMoveX,
       .bar = ScrollBarMoveX,
       .count = LabelMoveXCount,
       .captionName = "LabelMoveX",
       .barName = "ScrollBarMoveX",
       .countName = "LabelMoveXCount",
       .text = QCoreApplication::translate("TFormMirelo", "X 方向移动点数："),
       .top = 120,
       .captionWidth = 94,
       .barLeft = 104,
       .barWidth = 97,
       .minimum = mirelo::kMinStep,
       .maximum = mirelo::kMaxStep,
       .position = 0,
       .largeStep = 4,
       .countWidth = 6,
       .hint = QCoreApplication::translate("TFormMirelo", "选择从起始位置到终止位置每次 X 方向移动点数")},
      {.caption = LabelMoveY,
       .bar = ScrollBarMoveY,
       .count = LabelMoveYCount,
       .captionName = "LabelMoveY",
       .barName = "ScrollBarMoveY",
       .countName = "LabelMoveYCount",
       .text = QCoreApplication::translate("TFormMirelo", "Y 方向移动点数："),
       .top = 144,
       .captionWidth = 94,
       .barLeft = 104,
       .barWidth = 97,
       .minimum = mirelo::kMinStep,
       .maximum = mirelo::kMaxStep,
       .position = 0,
       .largeStep = 4,
       .countWidth = 6,
       .hint = QCoreApplication::translate("TFormMirelo", "选择从起始位置到终止位置每次 Y 方向移动点数")},
      {.caption = LabelLoops,
       .bar = ScrollBarTimes,
       .count = LabelTimesCount,
       .captionName = "LabelLoops",
       .barName = "ScrollBarTimes",
       .countName = "LabelTimesCount",
       .text = QCoreApplication::translate("TFormMirelo", "循环播放总次数："),
       .top = 168,
       .captionWidth = 96,
       .barLeft = 104,
       .barWidth = 97,
       .minimum = mirelo::kMinTimes,
       .maximum = mirelo::kMaxTimes,
       .position = mirelo::kEndlessTimes,
       .largeStep = 5,
       .countWidth = 18,
       .hint = QCoreApplication::translate("TFormMirelo", "选择动画循环播放次数（0xff 为一直循环）")},
  };
  // The same position goes to the bar and, as a decimal number, to the count label, so the two
  // agree from the start without a signal.
  for (const Row& r : rows) {
    r.caption = PlaceLabel(g, r.captionName, 8, r.top, r.captionWidth, 13, r.text);
    r.bar =
        PlaceBar(g, r.barName, r.barLeft, r.top, r.barWidth, 16, r.minimum, r.maximum, r.position, r.largeStep, r.hint);
    r.count = PlaceLabel(g, r.countName, 208, r.top, r.countWidth, 13, QString::number(r.position));
  }

  GroupBox1 = Place<QGroupBox>(g, "GroupBox1", 4, 192, 238, 57);
  GroupBox1->setTitle(QCoreApplication::translate("TFormMirelo", "延时设置"));
  CheckBoxAlwaysDelay = Place<QCheckBox>(GroupBox1, "CheckBoxAlwaysDelay", 8, 16, 73, 17);
  CheckBoxAlwaysDelay->setText(QCoreApplication::translate("TFormMirelo", "无限延时"));
  // The laid-out width of 73 is a minimum: where the font or the style needs more, the size hint
  // wins and the caption is not cut.
  CheckBoxAlwaysDelay->resize(std::max(73, CheckBoxAlwaysDelay->sizeHint().width()), 17);
  LabelDelay = PlaceLabel(GroupBox1, "LabelDelay", 8, 36, 96, 13,
                          QCoreApplication::translate("TFormMirelo", "当前位图延时值："));
  ScrollBarDelay = PlaceBar(GroupBox1, "ScrollBarDelay", 104, 33, 97, 16, mirelo::kMinDelay, mirelo::kMaxDelay,
                            mirelo::kDefaultDelay, 10,
                            QCoreApplication::translate("TFormMirelo", "选择当前图片停留时间(0xffff 为无限延时)"));
  // This first text is a literal, not worked out from kDefaultDelay, so a change of that default
  // has to be made here as well.
  LabelDelayCount = PlaceLabel(GroupBox1, "LabelDelayCount", 204, 36, 26, 13, QStringLiteral("0.20s"));

  LabelAniVer =
      PlaceLabel(g, "LabelAniVer", 8, 264, 84, 13, QCoreApplication::translate("TFormMirelo", "选择动画版本："));
  ComboBoxAniVer = Place<QComboBox>(g, "ComboBoxAniVer", 8, 280, 81, 21);
  ComboBoxAniVer->setToolTip(ModelBoxHint());
  ComboBoxAniVer->setAccessibleName(LabelAniVer->text());
  // The line edit exists only once the box is editable; the lineEdit() calls below and in
  // ShowModelName depend on this.
  ComboBoxAniVer->setEditable(true);
  ComboBoxAniVer->setInsertPolicy(QComboBox::NoInsert);  // typed text never becomes a model
  ComboBoxAniVer->setMaxVisibleItems(4);
  // Items go in by the order of the presets, and ShowModelName hands the row number straight to
  // ModelShortName, so nothing may be sorted or inserted in between. The text is passed with its
  // length and needs no terminator.
  for (const mirelo::AniVerPreset& preset : mirelo::AniVerPresets) {
    ComboBoxAniVer->addItem(QString::fromUtf8(preset.ItemText.data(), static_cast<qsizetype>(preset.ItemText.size())));
  }
  // The open list shows every model's whole name; the closed box keeps its laid-out size.
  QAbstractItemView* list = ComboBoxAniVer->view();
  // The column can be measured only after the items are in. The frame counts on both sides: a hint
  // of 120 with a frame of 1 gives 122.
  list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
  ComboBoxAniVer->lineEdit()->setAccessibleName(LabelAniVer->text());
  // Qt selects the first item put into an empty box, so the choice is taken back here. Clearing
  // the index also clears the edit field, hence the text is set after it. Both come before the
  // connections, so ShowModelName does not run for them.
  ComboBoxAniVer->setCurrentIndex(-1);
  ComboBoxAniVer->setEditText(NoModelText());
  // Choosing the row already chosen sets the whole name again without a change of index.
  connect(ComboBoxAniVer, &QComboBox::currentIndexChanged, this, &ConfigPanel::ShowModelName);
  connect(ComboBoxAniVer, &QComboBox::activated, this, &ConfigPanel::ShowModelName);

  GroupBoxMoveClear =
      PlaceClearBox(g, "GroupBoxMoveClear", 264, QCoreApplication::translate("TFormMirelo", "移动过程中是否清屏"),
                    QCoreApplication::translate("TFormMirelo", "同一张图片在移动过程中是否清屏"));
  // Radio buttons exclude one another among the children of one parent, so each pair needs a group
  // box of its own; with a common parent, an answer to one question would undo the other.
  RadioButtonMoveClearYes = PlaceRadio(GroupBoxMoveClear, "RadioButtonMoveClearYes", 16, 16, 41,
                                       QCoreApplication::translate("TFormMirelo", "是"), false);
  RadioButtonMoveClearNo = PlaceRadio(GroupBoxMoveClear, "RadioButtonMoveClearNo", 72, 16, 41,
                                      QCoreApplication::translate("TFormMirelo", "否"), true);
  GroupBoxDispClear =
      PlaceClearBox(g, "GroupBoxDispClear", 304, QCoreApplication::translate("TFormMirelo", "显示位图前是否清屏"),
                    QCoreApplication::translate("TFormMirelo", "当前图片在开始贴图前是否清屏"));
  RadioButtonDispClearYes = PlaceRadio(GroupBoxDispClear, "RadioButtonDispClearYes", 16, 16, 41,
                                       QCoreApplication::translate("TFormMirelo", "是"), false);
  RadioButtonDispClearNo = PlaceRadio(GroupBoxDispClear, "RadioButtonDispClearNo", 72, 16, 41,
                                      QCoreApplication::translate("TFormMirelo", "否"), true);
  WidenForTitles({GroupBoxMoveClear, GroupBoxDispClear});
  // The limit is read after the group boxes were handed to WidenForTitles, so it counts with their
  // final place. With the box still at 104 it is 100, four pixels short of it.
  WidenForText(ComboBoxAniVer, NoModelText(), GroupBoxMoveClear->x() - 4);
}

// Runs after Qt has put the whole item text into the edit field, and replaces it by the short name
// if the whole one does not fit. The current index stays as it is, so the choice is still known by
// its row and not by the text shown.
void ConfigPanel::ShowModelName() {
  const int row = ComboBoxAniVer->currentIndex();
  // Without a model row, as with the index of -1 set at the start, the text in the field is left
  // alone.
  if (!mirelo::IsModelRow(row)) return;
  QLineEdit* edit = ComboBoxAniVer->lineEdit();
  const QString whole = ComboBoxAniVer->itemText(row);
  const std::string_view brief = mirelo::ModelShortName(row);
  // The edit field as the style places it, known before the box was ever shown; the line edit keeps a
  // margin of 2 on each side.
  QStyleOptionComboBox option;
  option.initFrom(ComboBoxAniVer);
  // initFrom fills in what widgets have in common, such as the rectangle, font and state; that the
  // box is editable must be said separately, since a style may place the field by it.
  option.editable = true;
  const int room = ComboBoxAniVer->style()
                       ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, ComboBoxAniVer)
                       .width() -
                   4;
  // For example, a field 78 wide leaves a room of 74: a name measuring 74 is shown whole, one of
  // 75 gives way to the short name.
  const QString shown = edit->fontMetrics().horizontalAdvance(whole) <= room
                            ? whole
                            : QString::fromUtf8(brief.data(), static_cast<qsizetype>(brief.size()));
  // Setting a text drops the selection and the undo history, so an equal one is not set again.
  if (edit->text() != shown) edit->setText(shown);
  // With the cursor at the front, a text still too long shows its beginning instead of its end.
  edit->setCursorPosition(0);
}
