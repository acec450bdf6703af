// What a user sees of the slots and the focus: used slots marked and named, a focus frame on the bars,
// the hold time never cut off, the model list as wide as its names, Tab landing on a pair's checked button.

#include <QAbstractItemView>
#include <QFrame>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "app/widgets/artwork.h"
#include "app/widgets/slot_button.h"
#include "project/device_models.h"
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
  // A slot button draws the speed button's bevel itself, pixel for pixel as a tool button under this style
  // sheet draws it: raised, sunken while checked, the tile cut to the inside of the border.
  void slotButton_bevel_asAToolButtonUnderTheSpeedButtonSheet_data() {
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("raised") << false << true;
    QTest::newRow("sunken") << true << true;
    QTest::newRow("disabled") << false << false;
  }
  void slotButton_bevel_asAToolButtonUnderTheSpeedButtonSheet() {
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFrame sheet;
    sheet.setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid; border-color: #f4f4f4 #404040 #404040 #f4f4f4; background: #d4d0c8;"
        " padding: 0px; }"
        "QToolButton:checked { border-color: #404040 #f4f4f4 #f4f4f4 #404040; background: #a8a4a0; }"));
    QFrame plain;
    auto* reference = new QToolButton(&sheet);
    auto* own = new SlotButton(4, &plain);
    for (QToolButton* b : {reference, static_cast<QToolButton*>(own)}) {
      b->setGeometry(0, 0, 24, 20);
      b->setCheckable(true);
      b->setIcon(SlotTileIcon(5, true, false));
      b->setIconSize(QSize(20, 20));
      b->setChecked(checked);
      b->setEnabled(enabled);
    }
    QCOMPARE(Differences(Grab(reference), Grab(own)), QRect());
  }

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

  // The closed box holds a name that fits: the whole one, or the short one when the whole one would be cut;
  // chosen in the list, chosen again there (which sets the whole name back without a change of index) and
  // shown again by undo (with the box's signals blocked).
  void modelBox_closed_showsANameThatFits_data() {
    QTest::addColumn<int>("row");
    for (int row = 0; row < mirelo::kModelCount; ++row) {
      QTest::newRow(mirelo::AniVerPresets[row].ItemText.data()) << row;
    }
  }
  void modelBox_closed_showsANameThatFits() {
    QFETCH(int, row);
    TestWindow w;
    ShowActive(w);
    QComboBox* box = w.c()->ComboBoxAniVer;
    QLineEdit* edit = box->lineEdit();
    const QString whole = box->itemText(row);
    const QString brief = QString::fromUtf8(mirelo::ModelShortName(row).data(),
                                            static_cast<qsizetype>(mirelo::ModelShortName(row).size()));
    const auto shownFits = [&](const char* how) {
      const int room = edit->contentsRect().width() - 4;
      const bool wholeFits = edit->fontMetrics().horizontalAdvance(whole) <= room;
      QVERIFY2(edit->text() == (wholeFits ? whole : brief), qPrintable(QString::fromLatin1(how) + u' ' + edit->text()));
      QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) <= room, how);
      QCOMPARE(box->currentIndex(), row);
      QVERIFY(box->toolTip().startsWith(whole));
    };
    box->setCurrentIndex(row);
    shownFits("chosen");
    box->showPopup();
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    QTRY_VERIFY(!list->isVisible());
    shownFits("chosen again");
    w.c()->ScrollBarStartX->setValue(12);
    w.form->Action(EditorCommand::Undo)->trigger();
    shownFits("undone");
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
