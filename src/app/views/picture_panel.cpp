/*
 * Builds the picture panel as a tree of child widgets at fixed pixel positions, with no layout
 * object, so moving or resizing one control means checking its neighbours by hand. The constructor
 * runs from top to bottom of the panel: mock-up, slot buttons, command buttons, LCD settings. Each
 * widget gets an object name and is kept in a public pointer member. No signals are connected
 * here, so setting starting states calls no handler from this code.
 */
#include <QCoreApplication>

#include "app/texts/editor_texts.h"
#include "app/views/panels.h"
#include "app/widgets/artwork.h"
#include "app/widgets/layout_helpers.h"

namespace {

// The four commands share one row at top 204 and one size, 57 by 25, so a caller gives just the
// left edge.
QPushButton* PlaceButton(QWidget* parent, const char* name, int left, const QString& caption, const QString& hint) {
  auto* b = Place<QPushButton>(parent, name, left, 204, 57, 25);
  b->setText(caption);
  b->setToolTip(hint);
  return b;
}

}  // namespace

// Takes the 1-based number the user sees, not the 0-based slot index. The translation context is
// spelled out because a free function has no tr() of its own.
QString SlotButtonHint(int n) { return QCoreApplication::translate("TFormMirelo", "载入或预第 %1  张图片").arg(n); }

PicturePanel::PicturePanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PanelPictures"));
  setGeometry(0, 0, 281, 363);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  // A child widget does not paint its own background by default; without this the grey set in the
  // palette below would not show.
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(180, 180, 180));  // the active-border grey
  setPalette(pal);

  BevelPicture = Place<QFrame>(this, "BevelPicture", 24, 4, 233, 144);
  BevelPicture->setFrameStyle(QFrame::Box | QFrame::Sunken);
  ImageBackGround = Place<PictureHolder>(this, "ImageBackGround", 9, 9, 250, 250);
  // The holder's 250 by 250 area overlaps the mock-up and the slot buttons, so it stays hidden and
  // serves as the store from which frames are copied.
  ImageBackGround->hide();
  ImagePreView = Place<LcdView>(this, "ImagePreView", 41, 9, 200, 120);
  ImagePreView->setToolTip(QCoreApplication::translate("TFormMirelo", "预览当前图片"));
  LabelPicSize = Place<QLabel>(this, "LabelPicSize", 96, 132, 1, 13);
  LabelPicSize->setText(QString());

  SlotGroup = new QButtonGroup(this);
  SlotGroup->setExclusive(true);
  for (int n = 1; n <= mirelo::kSlotCount; ++n) {
    // Two rows of ten with a 25 pixel pitch: n = 13 gives left 16 + 25 * 2 = 66 and top 177.
    const int left = 16 + 25 * ((n - 1) % 10);
    const int top = n <= 10 ? 153 : 177;
    const QByteArray name = "SpeedButtonPic" + QByteArray::number(n);
    auto* b = new SlotButton(n - 1, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, top, 24, 20);
    // Makes a right click emit customContextMenuRequested, so the menu can be supplied from
    // outside the button.
    b->setContextMenuPolicy(Qt::CustomContextMenu);
    b->setCheckable(true);
    b->setAutoRaise(false);
    b->setIcon(SlotTileIcon(n));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(SlotButtonHint(n));
    b->setAccessibleName(SlotName(n));
    b->setAccessibleDescription(SlotButtonHint(n));
    // The group id is the 0-based slot index, as in the array, while names, icons and hints count
    // from 1.
    SlotGroup->addButton(b, n - 1);
    SpeedButtonPic[n - 1] = b;
  }
  // An exclusive group does not let a click uncheck its checked button, so starting with one
  // checked keeps exactly one slot chosen.
  SpeedButtonPic[0]->setChecked(true);

  ButtonLoadAni = PlaceButton(this, "ButtonLoadAni", 8, QCoreApplication::translate("TFormMirelo", "载入位图"),
                              QCoreApplication::translate("TFormMirelo", "载入位图作为当前图片"));
  ButtonSaveAni = PlaceButton(this, "ButtonSaveAni", 75, QCoreApplication::translate("TFormMirelo", "保存动画"),
                              QCoreApplication::translate("TFormMirelo", "保存几张图片为动画"));
  ButtonPreViewAni = PlaceButton(this, "ButtonPreViewAni", 141, QCoreApplication::translate("TFormMirelo", "播放动画"),
                                 QCoreApplication::translate("TFormMirelo", "预览动画效果"));
  ButtonReset = PlaceButton(this, "ButtonReset", 208, QCoreApplication::translate("TFormMirelo", "重置"),
                            QCoreApplication::translate("TFormMirelo", "清除所有载入的位图并还原到初始状态"));

  GroupBoxLcdConfig = Place<QGroupBox>(this, "GroupBoxLcdConfig", 16, 234, 241, 124);
  GroupBoxLcdConfig->setTitle(QCoreApplication::translate("TFormMirelo", "LCD 设置"));

  // Positions are relative to the parent box: (16, 18) inside a box at (16, 234) is (32, 252) on
  // the panel.
  GroupBoxLcdDirection = Place<QGroupBox>(GroupBoxLcdConfig, "GroupBoxLcdDirection", 16, 18, 209, 36);
  GroupBoxLcdDirection->setTitle(QCoreApplication::translate("TFormMirelo", "LCD 方向"));
  GroupBoxLcdDirection->setToolTip(QCoreApplication::translate("TFormMirelo", "选择 LCD 显示方向"));
  RadioButtonHorizontal =
      PlaceRadio(GroupBoxLcdDirection, "RadioButtonHorizontal", 40, 16, 49, HorizontalName(), false);
  RadioButtonVertical = PlaceRadio(GroupBoxLcdDirection, "RadioButtonVertical", 128, 16, 49, VerticalName(), true);

  GroupBoxLcdSize = Place<QGroupBox>(GroupBoxLcdConfig, "GroupBoxLcdSize", 16, 56, 209, 65);
  GroupBoxLcdSize->setTitle(QCoreApplication::translate("TFormMirelo", "LCD 大小"));
  GroupBoxLcdSize->setToolTip(QCoreApplication::translate("TFormMirelo", "选择 LCD 的大小"));
  LabelWidth =
      PlaceLabel(GroupBoxLcdSize, "LabelWidth", 8, 16, 24, 13, QCoreApplication::translate("TFormMirelo", "长："));
  LabelHeight =
      PlaceLabel(GroupBoxLcdSize, "LabelHeight", 8, 40, 24, 13, QCoreApplication::translate("TFormMirelo", "宽："));
  ScrollBarWidth =
      PlaceBar(GroupBoxLcdSize, "ScrollBarWidth", 32, 16, 129, 16, 0, mirelo::kMaxLcdWidth, mirelo::kMaxLcdWidth, 1);
  ScrollBarHeight =
      PlaceBar(GroupBoxLcdSize, "ScrollBarHeight", 32, 40, 129, 16, 0, mirelo::kMaxLcdHeight, mirelo::kMaxLcdHeight, 1);
  LabelLcdWidth = PlaceLabel(GroupBoxLcdSize, "LabelLcdWidth", 168, 16, 18, 13, QStringLiteral("200"));
  LabelLcdHeight = PlaceLabel(GroupBoxLcdSize, "LabelLcdHeight", 168, 40, 18, 13, QStringLiteral("120"));
}
