// The settings editors: what a user's edit writes, and that the window's own changes write nothing.

#include <QLineEdit>
#include <QtTest>

#include "window_fixture.h"

// Drives the real controls of a window and then reads back the project, the labels and the
// preview's state. Each test builds its own TestWindow, so no edit carries over from one test or
// data row to the next. Bars are moved with setValue, which emits valueChanged only when the value
// really changes; check boxes and radio buttons get mouse clicks. Functions ending in _data fill
// the table that QtTest feeds, row by row, to the test of the same name.
class WindowEditorsTest : public QObject {
  Q_OBJECT

 private slots:
  // A start bar pulls its end bar along, while an end bar moves alone. The end is therefore set
  // after the start: in the other order the start's move would overwrite it.
  void startBar_moved_setsStartAndDragsEnd() {
    TestWindow w;
    w.c()->ScrollBarStartX->setValue(-50);
    // The reference is read again after later moves, so it has to refer to the live project and
    // not to a copy.
    const mirelo::PictureSettings& s = w.project().Settings[0];
    QCOMPARE(w.c()->ScrollBarEndX->value(), -50);
    QCOMPARE(w.c()->LabelStartXCount->text(), QStringLiteral("-50"));
    QCOMPARE(w.c()->LabelEndXCount->text(), QStringLiteral("-50"));
    QCOMPARE(s.StartXSign, 0xFF);
    QCOMPARE(s.StartX, 50);
    QCOMPARE(s.EndXSign, 0xFF);
    QCOMPARE(s.EndX, 50);
    w.c()->ScrollBarEndX->setValue(30);
    QCOMPARE(s.StartXValue(), -50);
    QCOMPARE(s.EndXSign, 0x00);
    QCOMPARE(s.EndX, 30);
    QCOMPARE(w.c()->ScrollBarStartX->value(), -50);
    w.c()->ScrollBarStartY->setValue(250);
    QCOMPARE(s.StartYSign, 0x00);
    QCOMPARE(s.StartY, 250);
    QCOMPARE(s.EndYValue(), 250);
    w.c()->ScrollBarEndY->setValue(-250);
    QCOMPARE(s.EndYSign, 0xFF);
    // The sign has a byte of its own and the value is stored as a magnitude: -250 gives 0xFF and
    // 0xFA (250), not the two's complement low byte 0x06.
    QCOMPARE(s.EndY, 0xFA);
  }

  void bars_moved_writeTheirFieldsAndLabels_data() {
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("moveX") << "ScrollBarMoveX" << 32 << "LabelMoveXCount"
                           << "32";
    QTest::newRow("moveY") << "ScrollBarMoveY" << 4 << "LabelMoveYCount"
                           << "4";
    QTest::newRow("times 1") << "ScrollBarTimes" << 1 << "LabelTimesCount"
                             << "1";
    // The delay bar counts hundredths of a second, and the label always shows two decimals: 5
    // reads 0.05s, 123 reads 1.23s.
    QTest::newRow("delay 0") << "ScrollBarDelay" << 0 << "LabelDelayCount"
                             << "0.00s";
    QTest::newRow("delay 5") << "ScrollBarDelay" << 5 << "LabelDelayCount"
                             << "0.05s";
    QTest::newRow("delay 123") << "ScrollBarDelay" << 123 << "LabelDelayCount"
                               << "1.23s";
    QTest::newRow("delay 1000") << "ScrollBarDelay" << 1000 << "LabelDelayCount"
                                << "10.00s";
  }

  void bars_moved_writeTheirFieldsAndLabels() {
    QFETCH(QString, bar);
    QFETCH(int, position);
    QFETCH(QString, label);
    QFETCH(QString, text);
    TestWindow w;
    // The controls are looked up by object name. findChild returns null for an unknown name and
    // the call would go through it, so the names in the rows must match the form's exactly.
    w.form->findChild<QScrollBar*>(bar)->setValue(position);
    QCOMPARE(w.form->findChild<QLabel*>(label)->text(), text);
    const mirelo::PictureSettings& s = w.project().Settings[0];
    if (bar == QLatin1String("ScrollBarMoveX")) QCOMPARE(int{s.MoveX}, position);
    if (bar == QLatin1String("ScrollBarMoveY")) QCOMPARE(int{s.MoveY}, position);
    // Times is kept in the project's header, unlike the move and delay values, which belong to the
    // slot.
    if (bar == QLatin1String("ScrollBarTimes")) QCOMPARE(int{w.project().Header.Times}, position);
    if (bar == QLatin1String("ScrollBarDelay")) QCOMPARE(int{s.Delay()}, position);
  }

  // Ticking the box stores 0xFFFF as the delay, 0xFF in both bytes. Unticking does not bring the
  // earlier 75 back but sets 20, in the field, the bar and the label alike.
  void endlessDelay_toggled_storesFFFFThenTwenty() {
    TestWindow w;
    w.c()->ScrollBarDelay->setValue(75);
    QTest::mouseClick(w.c()->CheckBoxAlwaysDelay, Qt::LeftButton);
    const mirelo::PictureSettings& s = w.project().Settings[0];
    QCOMPARE(s.Delay(), 0xFFFF);
    QCOMPARE(s.DelayLo, 0xFF);
    QCOMPARE(s.DelayHi, 0xFF);
    QVERIFY(!w.c()->ScrollBarDelay->isEnabled());
    // While the box is ticked, bar and label keep the old 75 and so differ from the stored delay;
    // the disabled bar is not a source for the field's value.
    QCOMPARE(w.c()->ScrollBarDelay->value(), 75);
    QCOMPARE(w.c()->LabelDelayCount->text(), QStringLiteral("0.75s"));
    QTest::mouseClick(w.c()->CheckBoxAlwaysDelay, Qt::LeftButton);
    QCOMPARE(s.Delay(), 20);
    QVERIFY(w.c()->ScrollBarDelay->isEnabled());
    QCOMPARE(w.c()->ScrollBarDelay->value(), 20);
    QCOMPARE(w.c()->LabelDelayCount->text(), QStringLiteral("0.20s"));
  }

  // Clicking a radio button that is already checked toggles nothing, so each No is clicked only
  // after its Yes, when the click makes a real change.
  void clearRadios_clicked_writeOneOrZero() {
    TestWindow w;
    const mirelo::PictureSettings& s = w.project().Settings[0];
    QTest::mouseClick(w.c()->RadioButtonMoveClearYes, Qt::LeftButton);
    QCOMPARE(s.MoveClear, 1);
    QTest::mouseClick(w.c()->RadioButtonDispClearYes, Qt::LeftButton);
    QCOMPARE(s.DispClear, 1);
    QTest::mouseClick(w.c()->RadioButtonMoveClearNo, Qt::LeftButton);
    QCOMPARE(s.MoveClear, 0);
    QTest::mouseClick(w.c()->RadioButtonDispClearNo, Qt::LeftButton);
    QCOMPARE(s.DispClear, 0);
  }

  void model_chosen_setsLcdAndOrientation() {
    TestWindow w;
    int redraws = 0;
    QObject::connect(w.p()->ScrollBarWidth, &QScrollBar::valueChanged, [&] { ++redraws; });
    QObject::connect(w.p()->ScrollBarHeight, &QScrollBar::valueChanged, [&] { ++redraws; });
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    QCOMPARE(w.project().LcdWidth, 130);
    QCOMPARE(w.project().LcdHeight, 64);
    QCOMPARE(w.p()->LabelLcdWidth->text(), QStringLiteral("130"));
    QCOMPARE(w.p()->ImagePreView->size(), QSize(130, 64));
    QVERIFY(w.p()->RadioButtonVertical->isChecked());
    // One signal from each bar: width and height both differ from the model's before the choice.
    // Going back to index 0 adds two more, which makes the 4 checked below; index 3 sets equal
    // values, and a bar set to its own value emits nothing.
    QCOMPARE(redraws, 2);
    w.c()->ComboBoxAniVer->setCurrentIndex(0);
    QCOMPARE(w.project().LcdWidth, 159);
    QCOMPARE(w.project().LcdHeight, 96);
    QVERIFY(w.p()->RadioButtonHorizontal->isChecked());
    w.c()->ComboBoxAniVer->setCurrentIndex(3);  // same size: only the orientation changes
    QCOMPARE(redraws, 4);
    QVERIFY(w.p()->RadioButtonVertical->isChecked());
  }

  void model_typedText_selectsNothingAndChangesNothing() {
    TestWindow w;
    // A model other than the first is chosen beforehand, so that an LCD left alone (130) can be
    // told from one put back to the first model's 159.
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    w.form->show();
    QLineEdit* edit = w.c()->ComboBoxAniVer->lineEdit();
    // With the old text selected, the typed keys replace it; otherwise they would be mixed into
    // the model's name.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("K99"));
    QCOMPARE(w.c()->ComboBoxAniVer->currentIndex(), -1);
    QCOMPARE(w.c()->ComboBoxAniVer->currentText(), QStringLiteral("K99"));
    QCOMPARE(w.c()->ComboBoxAniVer->count(), 4);
    QCOMPARE(w.project().LcdWidth, 130);
    QVERIFY(w.p()->RadioButtonVertical->isChecked());
    // Return is the point where an editable combo box can add the typed text as a new item, so the
    // count must still be 4 afterwards.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(w.c()->ComboBoxAniVer->count(), 4);
    QCOMPARE(w.c()->ComboBoxAniVer->currentIndex(), -1);
  }

  // Showing another slot moves the bars from 40 and -8 back to 0, which looks like an edit to
  // their signals. If it were handled as one, values would be written to a slot and the start bar
  // would drag its end.
  void windowMadeChanges_slotSwitch_writeNothingAndDragNothing() {
    TestWindow w;
    QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
    w.c()->ScrollBarEndX->setValue(40);
    w.c()->ScrollBarStartY->setValue(-8);
    // Slot 1 is empty, so showing slot 0 and coming back resets it; slot 0 must not pick up edits.
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    QVERIFY(w.project().Settings[0] == mirelo::PictureSettings{});
    // The display still has to follow the switch: bar and label show slot 0's value even though
    // nothing is written.
    QCOMPARE(w.c()->ScrollBarEndX->value(), 0);
    QCOMPARE(w.c()->LabelEndXCount->text(), QStringLiteral("0"));
  }

  void editors_anyEdit_stopsTheRunningPreview_data() {
    QTest::addColumn<QString>("control");
    // One row for each control gives each a preview that is still running; in a shared run the
    // first edit would stop it and hide whether the others do.
    for (const char* name :
         {"ScrollBarStartX", "ScrollBarStartY", "ScrollBarEndX", "ScrollBarEndY", "ScrollBarMoveX", "ScrollBarMoveY",
          "ScrollBarTimes", "ScrollBarDelay", "CheckBoxAlwaysDelay", "RadioButtonMoveClearYes",
          "RadioButtonDispClearYes", "ScrollBarWidth", "ScrollBarHeight"}) {
      QTest::newRow(name) << QString::fromLatin1(name);
    }
  }

  void editors_anyEdit_stopsTheRunningPreview() {
    QFETCH(QString, control);
    QTemporaryDir dir;
    TestWindow w;
    w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("a.bmp"), MakeBmp(8, 8, [](int, int) { return true; }));
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    // Checked before the edit, so that the stop seen afterwards can only come from the edit.
    QCOMPARE(w.Caption(), QStringLiteral("停止播放"));
    QCOMPARE(w.run().Playing, 1);
    QWidget* widget = w.form->findChild<QWidget*>(control);
    if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
      // The new value must differ from the current one or no signal comes: a bar at its minimum of
      // 0 goes to 1, one at 20 goes down to its minimum.
      bar->setValue(bar->value() == bar->minimum() ? bar->minimum() + 1 : bar->minimum());
    } else {
      QTest::mouseClick(widget, Qt::LeftButton);
    }
    QCOMPARE(w.run().Playing, 0);
    QCOMPARE(w.Caption(), QStringLiteral("播放动画"));
    QVERIFY(!w.aniTimer->IsActive());
  }

  // The counterpart of the test above: a click that changes no value is not an edit, so the
  // preview plays on.
  void radio_clickOnCheckedOne_runsNothing() {
    QTemporaryDir dir;
    TestWindow w;
    w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("a.bmp"), MakeBmp(8, 8, [](int, int) { return true; }));
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    QTest::mouseClick(w.c()->RadioButtonMoveClearNo, Qt::LeftButton);
    QCOMPARE(w.run().Playing, 1);
    QTest::mouseClick(w.p()->RadioButtonHorizontal, Qt::LeftButton);  // no editor behind the orientation
    QCOMPARE(w.run().Playing, 1);
  }
};

// Supplies main, with the application object that widgets need. The .moc include has to follow
// because the Q_OBJECT class is defined in this .cpp, so its generated code must be compiled here,
// after the class.
QTEST_MAIN(WindowEditorsTest)
#include "window_editors_test.moc"
