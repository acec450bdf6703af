// What a user sees of the slots and the focus: used slots marked and named, a focus frame on the bars,
// the hold time never cut off, the model list as wide as its names, Tab landing on a pair's checked button.

#include <QAbstractItemView>
#include <QLineEdit>
#include <QtTest>

#include "window_fixture.h"

namespace {

bool Full(int, int) { return true; }

// Where two images of the same size differ, as the bounding box of the differing pixels.
QRect Differences(const QImage& a, const QImage& b) {
  QRect box;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

void ShowActive(TestWindow& w) {
  w.form->show();
  w.form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
}

}  // namespace

class WindowLookTest : public QObject {
  Q_OBJECT

 private slots:
  void usedSlot_tileMarkedInItsCornerAndNamedInItsToolTip() {
    QTemporaryDir dir;
    TestWindow w;
    ShowActive(w);
    SlotButton* button = w.p()->SpeedButtonPic[0];
    const QImage emptyPressed = Grab(button);
    const QImage emptyTile = button->icon().pixmap(20, 20).toImage().convertToFormat(QImage::Format_RGB32);
    const QString picture = WriteFile(dir, QStringLiteral("标志.bmp"), MakeBmp(128, 64, Full));
    w.dialogs.OpenAnswers << picture;
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QCOMPARE(button->toolTip(), QStringLiteral("载入或预第 1  张图片\n标志.bmp（128 x 64）"));
    QCOMPARE(w.p()->SpeedButtonPic[1]->toolTip(), QStringLiteral("载入或预第 2  张图片"));
    const QImage usedTile = button->icon().pixmap(20, 20).toImage().convertToFormat(QImage::Format_RGB32);
    const QRect mark = Differences(emptyTile, usedTile);
    QVERIFY(!mark.isEmpty());
    // The number, drawn in the middle of the tile, is untouched: the mark keeps to the top right corner.
    QVERIFY2(
        mark.left() >= 12 && mark.bottom() <= 8,
        qPrintable(
            QStringLiteral("mark at %1,%2 %3x%4").arg(mark.x()).arg(mark.y()).arg(mark.width()).arg(mark.height())));
    // The pressed look is that of an empty slot, but for the mark.
    QTest::mouseClick(button, Qt::LeftButton);
    const QRect pressed = Differences(emptyPressed, Grab(button));
    QVERIFY(!pressed.isEmpty());
    QVERIFY(pressed.left() >= 12);

    // The picture gone: as soon as the window looks, the slot says it is missing, with a mark of its own in
    // the same corner.
    QFile::remove(picture);
    QTest::mouseClick(w.p()->SpeedButtonPic[3], Qt::LeftButton);
    QCOMPARE(button->toolTip(), QStringLiteral("载入或预第 1  张图片\n图片缺失：%1").arg(picture));
    const QImage missingTile = button->icon().pixmap(20, 20).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(Differences(emptyTile, missingTile), mark);
    QVERIFY(Differences(usedTile, missingTile).isValid());
  }

  void focusedBar_showsAFocusFrame() {
    TestWindow w;
    ShowActive(w);
    QList<QScrollBar*> bars;
    for (QScrollBar* bar : w.form->findChildren<QScrollBar*>()) {
      if (bar->objectName().startsWith(QStringLiteral("ScrollBar"))) bars << bar;
    }
    QCOMPARE(bars.size(), 10);
    // Reached with the keyboard, as a user tabbing through the window does.
    for (QScrollBar* bar : bars) {
      w.p()->ButtonLoadAni->setFocus();
      const QImage unfocused = Grab(bar);
      for (int i = 0; i < 30 && !bar->hasFocus(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QVERIFY2(bar->hasFocus(), qPrintable(bar->objectName()));
      QVERIFY2(!Differences(unfocused, Grab(bar)).isEmpty(), qPrintable(bar->objectName()));
    }
  }

  void holdLabel_longestText_staysWithinItsBoxAtItsPlace() {
    TestWindow w;
    QLabel* label = w.c()->LabelDelayCount;
    w.c()->ScrollBarDelay->setValue(1000);
    QCOMPARE(label->text(), QStringLiteral("10.00s"));
    QCOMPARE(label->pos(), QPoint(204, 36));
    QVERIFY(label->width() >= QFontMetrics(label->font()).horizontalAdvance(label->text()));
    const QGroupBox* box = w.c()->GroupBox1;
    QVERIFY2(label->geometry().right() < box->width() - 1, qPrintable(QString::number(label->geometry().right())));
    w.c()->ScrollBarDelay->setValue(20);
    QCOMPARE(label->font(), w.c()->GroupBox1->font());  // a text that fits keeps the window's font
  }

  void modelList_opened_isAsWideAsItsLongestNameAndTheBoxKeepsItsSize() {
    TestWindow w;
    ShowActive(w);
    QComboBox* box = w.c()->ComboBoxAniVer;
    const QRect closed = box->geometry();
    box->showPopup();
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    for (int row = 0; row < box->count(); ++row) {
      const int needed = list->fontMetrics().horizontalAdvance(box->itemText(row));
      QVERIFY2(list->viewport()->width() >= needed, qPrintable(box->itemText(row)));
    }
    box->hidePopup();
    QCOMPARE(box->geometry(), closed);
  }

  void modelBox_chosenModel_hasItsWholeNameAsToolTip() {
    TestWindow w;
    QComboBox* box = w.c()->ComboBoxAniVer;
    box->setCurrentIndex(2);
    QCOMPARE(box->toolTip(), QStringLiteral("K40(1430, 1570)\n选择使用该动画的词典机型"));
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("x"));
    QCOMPARE(box->toolTip(), QStringLiteral("选择使用该动画的词典机型"));
  }

  void tab_intoARadioPair_landsOnItsCheckedButton_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("click");  // a radio button clicked first, or none
    QTest::addColumn<QString>("to");
    auto row = [](const char* name, const char* from, bool back, const char* click, const char* to) {
      QTest::newRow(name) << QString::fromLatin1(from) << back << QString::fromLatin1(click) << QString::fromLatin1(to);
    };
    row("into the orientation, vertical checked", "ButtonPreViewAni", false, "", "RadioButtonVertical");
    row("out of it", "RadioButtonVertical", false, "", "ScrollBarWidth");
    row("back into it", "ScrollBarWidth", true, "", "RadioButtonVertical");
    row("back out of it", "RadioButtonVertical", true, "", "ButtonPreViewAni");
    row("into it, horizontal checked", "ButtonPreViewAni", false, "RadioButtonHorizontal", "RadioButtonHorizontal");
    row("out of it past vertical", "RadioButtonHorizontal", false, "RadioButtonHorizontal", "ScrollBarWidth");
    row("back into it, horizontal checked", "ScrollBarWidth", true, "RadioButtonHorizontal", "RadioButtonHorizontal");
    row("from one pair into the next", "RadioButtonMoveClearNo", false, "", "RadioButtonDispClearNo");
    row("into a pair whose first is checked", "ButtonReset", false, "RadioButtonMoveClearYes",
        "RadioButtonMoveClearYes");
  }

  void tab_intoARadioPair_landsOnItsCheckedButton() {
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QString, click);
    QFETCH(QString, to);
    TestWindow w;
    ShowActive(w);
    if (!click.isEmpty()) QTest::mouseClick(w.form->findChild<QWidget*>(click), Qt::LeftButton);
    QWidget* start = w.form->findChild<QWidget*>(from);
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(start, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
  }
};

QTEST_MAIN(WindowLookTest)
#include "window_look_test.moc"
