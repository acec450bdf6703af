// The window as built: geometry, texts, hints, ranges, initial values and tab order.

#include <QMenuBar>
#include <QStatusBar>
#include <QtTest>

#include "app/views/budget_line.h"
#include "window_fixture.h"

// Checks the freshly built main window against expected values written out in the tests, before
// any input reaches it. Each slot whose name ends in _data fills a table, and Qt Test then runs
// the slot of the same name without that suffix once per row, so a failure names the row it
// belongs to. Every run builds its own TestWindow, so the tests share no state and can run in any
// order. Widgets are mostly found by object name, which makes those names part of what is tested:
// renaming a widget fails its row.
class WindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void window_created_isFixedSizeWithoutMaximise() {
    TestWindow w;
    QCOMPARE(w.form->objectName(), QStringLiteral("FormMirelo"));
    QCOMPARE(w.form->windowTitle(), QStringLiteral("无标题[*] - mirelo"));
    // The client area below the menu bar is laid out at 536 x 363; the window adds the menu bar's height
    // and the status line's.
    QCOMPARE(w.form->ClientArea()->size(), QSize(536, 363));
    // The expected height is computed because the menu bar and the status line follow the
    // platform's style and font; only the 363 in the middle is fixed. The width stays 536, as both
    // bars lie above or below the client area.
    const QSize window(536, 363 + w.form->menuBar()->sizeHint().height() + StatusLineHeight(w.form.get()));
    QCOMPARE(w.form->size(), window);
    // Minimum and maximum both equal to the current size are what keep the user from resizing the
    // window.
    QCOMPARE(w.form->minimumSize(), window);
    QCOMPARE(w.form->maximumSize(), window);
    QVERIFY(!(w.form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!w.form->windowIcon().isNull());
  }

  void controls_created_standAtTheirPlaceWithTheirTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    // Text and hint default to empty. An empty hint is still compared, so such a row demands that
    // the widget has no tool tip; an empty text matters only for buttons, group boxes and combo
    // boxes.
    auto row = [](const char* name, QRect g, const QString& text = {}, const QString& hint = {}) {
      QTest::newRow(name) << QString::fromLatin1(name) << g << text << hint;
    };
    // Each rectangle is relative to the widget's own parent, not to the window. The two panels
    // tile the client area exactly: 0 + 281 is where the second one starts, and 281 + 255 gives
    // the full 536.
    row("PanelPictures", {0, 0, 281, 363});
    row("PanelConfigs", {281, 0, 255, 363});
    row("BevelPicture", {24, 4, 233, 144});
    row("ImagePreView", {41, 9, 200, 120}, {}, QStringLiteral("预览当前图片"));
    row("ButtonLoadAni", {8, 204, 57, 25}, QStringLiteral("载入位图"), QStringLiteral("载入位图作为当前图片"));
    row("ButtonSaveAni", {75, 204, 57, 25}, QStringLiteral("保存动画"), QStringLiteral("保存几张图片为动画"));
    row("ButtonPreViewAni", {141, 204, 57, 25}, QStringLiteral("播放动画"), QStringLiteral("预览动画效果"));
    row("ButtonReset", {208, 204, 57, 25}, QStringLiteral("重置"),
        QStringLiteral("清除所有载入的位图并还原到初始状态"));
    row("GroupBoxLcdConfig", {16, 234, 241, 124}, QStringLiteral("LCD 设置"));
    row("GroupBoxLcdDirection", {16, 18, 209, 36}, QStringLiteral("LCD 方向"), QStringLiteral("选择 LCD 显示方向"));
    row("GroupBoxLcdSize", {16, 56, 209, 65}, QStringLiteral("LCD 大小"), QStringLiteral("选择 LCD 的大小"));
    row("ScrollBarWidth", {32, 16, 129, 16});
    row("ScrollBarHeight", {32, 40, 129, 16});
    row("GroupBoxAniConfig", {4, 8, 245, 345}, QStringLiteral("动画设置"));
    row("ScrollBarStartX", {80, 24, 121, 16}, {}, QStringLiteral("选择贴图起始 X 坐标（以左上角为参考点）"));
    row("ScrollBarStartY", {80, 48, 121, 16}, {}, QStringLiteral("选择贴图起始 Y 坐标（以左上角为参考点）"));
    row("ScrollBarEndX", {80, 72, 121, 16}, {}, QStringLiteral("选择贴图终止 X 坐标（以左上角为参考点）"));
    row("ScrollBarEndY", {80, 96, 121, 16}, {}, QStringLiteral("选择贴图终止 Y 坐标（以左上角为参考点）"));
    row("ScrollBarMoveX", {104, 120, 97, 16}, {}, QStringLiteral("选择从起始位置到终止位置每次 X 方向移动点数"));
    row("ScrollBarMoveY", {104, 144, 97, 16}, {}, QStringLiteral("选择从起始位置到终止位置每次 Y 方向移动点数"));
    row("ScrollBarTimes", {104, 168, 97, 16}, {}, QStringLiteral("选择动画循环播放次数（0xff 为一直循环）"));
    row("GroupBox1", {4, 192, 238, 57}, QStringLiteral("延时设置"));
    row("ScrollBarDelay", {104, 33, 97, 16}, {}, QStringLiteral("选择当前图片停留时间(0xffff 为无限延时)"));
    // The text shown while no model is chosen; window_created_showsTheDefaults expects index -1 at
    // the same time, so this is not one of the list's entries.
    row("ComboBoxAniVer", {8, 280, 81, 21}, QStringLiteral("No Select"), QStringLiteral("选择使用该动画的词典机型"));
    row("GroupBoxMoveClear", {104, 264, 129, 36}, QStringLiteral("移动过程中是否清屏"),
        QStringLiteral("同一张图片在移动过程中是否清屏"));
    row("RadioButtonMoveClearYes", {16, 16, 41, 17}, QStringLiteral("是"));
    row("RadioButtonMoveClearNo", {72, 16, 41, 17}, QStringLiteral("否"));
    row("GroupBoxDispClear", {104, 304, 129, 36}, QStringLiteral("显示位图前是否清屏"),
        QStringLiteral("当前图片在开始贴图前是否清屏"));
  }

  void controls_created_standAtTheirPlaceWithTheirTexts() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    TestWindow w;
    // The search goes through all descendants, so a row need not say which panel or group holds
    // the widget. A missing name ends the run here, before the pointer is used.
    auto* widget = w.form->findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    // A copy, since the Windows branch may widen the expectation. There the width becomes a lower
    // limit: a model box 95 wide is expected at 95, while one of 70 is still compared with 81 and
    // fails. Position and height stay exact.
    QRect laidOut = geometry;
#ifdef _WIN32
    // The Windows style needs more room for the model box's and the clear boxes' texts: they grow to the
    // right as far as those need (texts_fitTheirRoom checks that they fit and run into nothing).
    if (name == u"ComboBoxAniVer" || name.endsWith(u"Clear"))
      laidOut.setWidth(std::max(geometry.width(), widget->width()));
#endif
    QCOMPARE(widget->geometry(), laidOut);
    QCOMPARE(widget->toolTip(), hint);
    // The casts pick the property that holds the text for the widget's type. For panels, images
    // and scroll bars all three yield null and the text column goes unchecked.
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) QCOMPARE(b->text(), text);
    if (auto* g = qobject_cast<QGroupBox*>(widget)) QCOMPARE(g->title(), text);
    if (auto* c = qobject_cast<QComboBox*>(widget)) QCOMPARE(c->currentText(), text);
  }

  void labels_created_showTheirCaptionsUnclipped_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");
    // Labels get a point instead of a rectangle, because their width depends on the font; the test
    // asks only that it is large enough.
    auto row = [](const char* name, QPoint at, const QString& text) {
      QTest::newRow(name) << QString::fromLatin1(name) << at << text;
    };
    row("LabelWidth", {8, 16}, QStringLiteral("长："));
    row("LabelHeight", {8, 40}, QStringLiteral("宽："));
    row("LabelLcdWidth", {168, 16}, QStringLiteral("200"));
    row("LabelLcdHeight", {168, 40}, QStringLiteral("120"));
    row("LabelStartX", {8, 24}, QStringLiteral("起始 X 坐标："));
    row("LabelStartXCount", {208, 24}, QStringLiteral("0"));
    row("LabelStartY", {8, 48}, QStringLiteral("起始 Y 坐标："));
    row("LabelEndX", {8, 72}, QStringLiteral("终止 X 坐标："));
    row("LabelEndY", {8, 96}, QStringLiteral("终止 Y 坐标："));
    row("LabelMoveX", {8, 120}, QStringLiteral("X 方向移动点数："));
    row("LabelMoveY", {8, 144}, QStringLiteral("Y 方向移动点数："));
    row("LabelLoops", {8, 168}, QStringLiteral("循环播放总次数："));
    row("LabelTimesCount", {208, 168}, QStringLiteral("255"));
    row("LabelDelay", {8, 36}, QStringLiteral("当前位图延时值："));
    // The delay bar counts hundredths of a second: its initial position of 20 is shown as 0.20s. A
    // changed start value has to be changed in the bars' table too.
    row("LabelDelayCount", {204, 36}, QStringLiteral("0.20s"));
    row("LabelAniVer", {8, 264}, QStringLiteral("选择动画版本："));
  }

  void labels_created_showTheirCaptionsUnclipped() {
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    TestWindow w;
    auto* label = w.form->findChild<QLabel*>(name);
    QVERIFY2(label, qPrintable(name));
    QCOMPARE(label->pos(), place);
    QCOMPARE(label->text(), text);
    // The size hint is the room the caption needs in the current font, so a narrower label would
    // cut its text.
    QVERIFY(label->width() >= label->sizeHint().width());
  }

  void bars_created_haveTheirRangesStepsAndPositions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("largeStep");
    // The values follow the order of the columns: name, minimum, maximum, position, large step.
    // Width and height start at their maximum, matching the labels' 200 and 120 and the project's
    // default LCD size.
    QTest::newRow("width") << "ScrollBarWidth" << 0 << 200 << 200 << 1;
    QTest::newRow("height") << "ScrollBarHeight" << 0 << 120 << 120 << 1;
    QTest::newRow("startX") << "ScrollBarStartX" << -250 << 250 << 0 << 5;
    QTest::newRow("startY") << "ScrollBarStartY" << -250 << 250 << 0 << 5;
    QTest::newRow("endX") << "ScrollBarEndX" << -250 << 250 << 0 << 5;
    QTest::newRow("endY") << "ScrollBarEndY" << -250 << 250 << 0 << 5;
    QTest::newRow("moveX") << "ScrollBarMoveX" << 0 << 32 << 0 << 4;
    QTest::newRow("moveY") << "ScrollBarMoveY" << 0 << 32 << 0 << 4;
    // Starts at its maximum of 255, which is the 0xff that the bar's hint describes as looping
    // forever. The minimum is 1, so zero loops cannot be set.
    QTest::newRow("times") << "ScrollBarTimes" << 1 << 255 << 255 << 5;
    QTest::newRow("delay") << "ScrollBarDelay" << 0 << 1000 << 20 << 10;
  }

  void bars_created_haveTheirRangesStepsAndPositions() {
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, position);
    QFETCH(int, largeStep);
    TestWindow w;
    auto* bar = w.form->findChild<QScrollBar*>(name);
    QVERIFY(bar);
    QCOMPARE(bar->orientation(), Qt::Horizontal);
    QCOMPARE(bar->minimum(), minimum);
    QCOMPARE(bar->maximum(), maximum);
    QCOMPARE(bar->value(), position);
    // The small step is the same for all bars and therefore has no column; the page step differs
    // and comes from the table.
    QCOMPARE(bar->singleStep(), 1);
    QCOMPARE(bar->pageStep(), largeStep);
    QVERIFY(bar->isEnabled());
  }

  void slotButtons_created_formTwoRowsOfTen() {
    TestWindow w;
    for (int n = 1; n <= 20; ++n) {
      auto* b = w.form->findChild<QToolButton*>(QStringLiteral("SpeedButtonPic%1").arg(n));
      QVERIFY(b);
      // Columns are 25 apart for buttons 24 wide, leaving a gap of one pixel. Button 10 stands at
      // x = 16 + 25 * 9 = 241 in the row at y = 153; for button 11 the remainder is 0 again, so it
      // starts the second row at x = 16, y = 177.
      QCOMPARE(b->geometry(), QRect(16 + 25 * ((n - 1) % 10), n <= 10 ? 153 : 177, 24, 20));
      // The two spaces after the number belong to the expected text; the comparison is exact.
      QCOMPARE(b->toolTip(), QStringLiteral("载入或预第 %1  张图片").arg(n));
      // Exactly one slot is selected at the start, the first.
      QCOMPARE(b->isChecked(), n == 1);
    }
  }

  void window_created_showsTheDefaults() {
    TestWindow w;
    QCOMPARE(w.c()->ComboBoxAniVer->currentIndex(), -1);
    QCOMPARE(w.c()->ComboBoxAniVer->count(), 4);
    QCOMPARE(w.c()->ComboBoxAniVer->itemText(1), QStringLiteral("KT55(1260)"));
    QVERIFY(w.p()->RadioButtonVertical->isChecked());
    QVERIFY(!w.p()->RadioButtonHorizontal->isChecked());
    QCOMPARE(w.p()->RadioButtonHorizontal->text(), QStringLiteral("橫向"));
    QCOMPARE(w.p()->RadioButtonVertical->text(), QStringLiteral("纵向"));
    QVERIFY(w.c()->RadioButtonMoveClearNo->isChecked());
    QVERIFY(w.c()->RadioButtonDispClearNo->isChecked());
    QVERIFY(!w.c()->CheckBoxAlwaysDelay->isChecked());
    QCOMPARE(w.c()->CheckBoxAlwaysDelay->text(), QStringLiteral("无限延时"));
    // A single space, not an empty string, while no picture is loaded.
    QCOMPARE(w.p()->LabelPicSize->text(), QStringLiteral(" "));
    QCOMPARE(w.p()->ImageBackGround->isVisible(), false);
    QCOMPARE(w.project().LcdWidth, 200);
    QCOMPARE(w.project().LcdHeight, 120);
    QCOMPARE(w.Caption(), QStringLiteral("播放动画"));
    // Goes over all 200 x 120 LCD pixels: none may be dark before a picture is loaded.
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 200; ++x) QVERIFY(!w.LcdDark(x, y));
  }

  void tabOrder_created_followsThePanelsAndGroups() {
    TestWindow w;
    // The full order, named widget by named widget. A new control that accepts focus must be added
    // here at its place, or the comparison fails from that point on.
    const QStringList expected = {
        "ButtonLoadAni",           "ButtonPreViewAni",       "RadioButtonHorizontal",   "RadioButtonVertical",
        "ScrollBarWidth",          "ScrollBarHeight",        "ButtonSaveAni",           "ButtonReset",
        "RadioButtonMoveClearYes", "RadioButtonMoveClearNo", "RadioButtonDispClearYes", "RadioButtonDispClearNo",
        "ScrollBarStartX",         "ScrollBarStartY",        "ScrollBarEndX",           "ScrollBarEndY",
        "ScrollBarMoveX",          "ScrollBarMoveY",         "ScrollBarTimes",          "ScrollBarDelay",
        "CheckBoxAlwaysDelay",     "ComboBoxAniVer"};
    QWidget* widget = w.form->findChild<QWidget*>(expected.first());
    for (const QString& name : expected) {
      QCOMPARE(widget->objectName(), name);
      // Steps at least once, then past widgets that Tab does not stop at and past nameless ones,
      // such as the inner parts of a compound widget. The focus chain is a ring, so the extra step
      // after the last name wraps round instead of running off the end.
      do {
        widget = widget->nextInFocusChain();
      } while (widget->objectName().isEmpty() || widget->focusPolicy() == Qt::NoFocus);
    }
  }
};

// Supplies main() with an application object, which widgets need before they can be created. The
// .moc file has to be included because the Q_OBJECT class is defined in a source file rather than
// in a header.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
