// Undo and redo: every user change is one step that takes the document back to what it was and forward
// again; changes of one control merge while it keeps changing; the window's own changes are no steps.

#include <QLineEdit>
#include <QtTest>
#include <functional>

#include "window_fixture.h"

namespace {

using Command = std::function<void(TestWindow&, const QTemporaryDir&)>;

// The pattern handed to MakeBmp for every picture here; the tests tell pictures apart by size and
// file name, not by content.
bool Diagonal(int x, int y) { return x == y; }

// Two pictures in slots 1 and 2 (0-based 0 and 1), slot 1 with a motion, a model chosen, slot 1 current.
void Compose(TestWindow& w, const QTemporaryDir& dir) {
  // Gives p0.bmp at 12 x 10 and p1.bmp at 13 x 10, so the two slots differ in more than the file
  // name. The path is queued before the click because the click opens the dialog that takes it. No
  // slot is picked between the two loads: the second picture lands in slot 2 by itself.
  for (int k = 0; k < 2; ++k) {
    w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("p%1.bmp").arg(k), MakeBmp(12 + k, 10, Diagonal));
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  }
  // Back to slot 1, so that the motion set below belongs to it and not to the picture loaded last.
  QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
  // Start comes before end, because moving the start drags the end along; the other way round the
  // end would not stay at 10.
  w.c()->ScrollBarStartX->setValue(-40);
  w.c()->ScrollBarEndX->setValue(10);
  w.c()->ScrollBarMoveX->setValue(3);
  // The rows below choose model 1 and click the No button, so model 3 and Yes here make sure that
  // both are real changes.
  w.c()->ComboBoxAniVer->setCurrentIndex(3);
  QTest::mouseClick(w.c()->RadioButtonDispClearYes, Qt::LeftButton);
}

// Every file in the folder with its bytes: undo and redo never touch a file.
QMap<QString, QByteArray> Files(const QTemporaryDir& dir) {
  // Keyed by name and compared by value, so a file that is added, removed or rewritten makes two
  // snapshots differ. Subfolders are not looked into.
  QMap<QString, QByteArray> files;
  for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) files[name] = ReadFile(dir.filePath(name));
  return files;
}

}  // namespace

// Lets QTest::addColumn and QFETCH carry a std::function. It stands outside the unnamed namespace
// because the macro specialises a Qt template at global scope.
Q_DECLARE_METATYPE(Command)

class WindowUndoTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row is one user command. It must change the state that Compose and its own preparation
  // leave behind, since the test demands a difference and exactly one new step.
  void command_undoneAndRedone_restoresTheProjectBeforeAndAfter_data() {
    QTest::addColumn<Command>("prepare");  // what the user does before: no part of the step
    QTest::addColumn<Command>("command");
    // Takes the command first so that the preparation can be left out, but streams the preparation
    // first, in the order of the columns. Both have the same type, so the compiler would not
    // notice a swap.
    auto row = [](
                   const char* name, Command c, Command prepare = [](TestWindow&, const QTemporaryDir&) {}) {
      QTest::newRow(name) << prepare << c;
    };
    // Moves the start from -40 to 25. The end at 10 changes with it, and both changes must share
    // one step.
    row("start x drags the end", [](TestWindow& w, const QTemporaryDir&) { w.c()->ScrollBarStartX->setValue(25); });
    row("start y", [](TestWindow& w, const QTemporaryDir&) { w.c()->ScrollBarStartY->setValue(-7); });
    row("end x", [](TestWindow& w, const QTemporaryDir&) { w.c()->ScrollBarEndX->setValue(250); });
    row("end y", [](TestWindow& w, const QTemporaryDir&) { w.c()->ScrollBarEndY->setValue(-250); });
    row("step x", [](TestWindow& w, const QTemporaryDir&) { w.c()->ScrollBarMoveX->setValue(32); });
    row("step y", [](TestWindow& w, const QTemporaryDir&) { w.c()->ScrollBarMoveY->setValue(1); });
    row("loop count", [](TestWindow& w, const QTemporaryDir&) { w.c()->ScrollBarTimes->setValue(1); });
    row("hold", [](TestWindow& w, const QTemporaryDir&) { w.c()->ScrollBarDelay->setValue(1000); });
    row("endless hold",
        [](TestWindow& w, const QTemporaryDir&) { QTest::mouseClick(w.c()->CheckBoxAlwaysDelay, Qt::LeftButton); });
    row("clear while moving",
        [](TestWindow& w, const QTemporaryDir&) { QTest::mouseClick(w.c()->RadioButtonMoveClearYes, Qt::LeftButton); });
    row("clear before showing",
        [](TestWindow& w, const QTemporaryDir&) { QTest::mouseClick(w.c()->RadioButtonDispClearNo, Qt::LeftButton); });
    row("model", [](TestWindow& w, const QTemporaryDir&) { w.c()->ComboBoxAniVer->setCurrentIndex(1); });
    // Selecting the whole text first makes the typed letter replace the model's name instead of
    // being added to it.
    row("model unselected by typing", [](TestWindow& w, const QTemporaryDir&) {
      w.c()->ComboBoxAniVer->lineEdit()->selectAll();
      QTest::keyClicks(w.c()->ComboBoxAniVer->lineEdit(), QStringLiteral("K"));
    });
    row("orientation",
        [](TestWindow& w, const QTemporaryDir&) { QTest::mouseClick(w.p()->RadioButtonHorizontal, Qt::LeftButton); });
    row("lcd width", [](TestWindow& w, const QTemporaryDir&) { w.p()->ScrollBarWidth->setValue(0); });
    row("lcd height", [](TestWindow& w, const QTemporaryDir&) { w.p()->ScrollBarHeight->setValue(5); });
    // Slot 8 is chosen beforehand because slot 1, current after Compose, already holds a picture;
    // that case is the next row.
    row(
        "load",
        [](TestWindow& w, const QTemporaryDir& dir) {
          w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("new.bmp"), MakeBmp(30, 3, Diagonal));
          QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
        },
        [](TestWindow& w, const QTemporaryDir&) { QTest::mouseClick(w.p()->SpeedButtonPic[7], Qt::LeftButton); });
    row("load replacing a picture", [](TestWindow& w, const QTemporaryDir& dir) {
      w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("other.bmp"), MakeBmp(5, 5, Diagonal));
      QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    });
    row("reset", [](TestWindow& w, const QTemporaryDir&) { QTest::mouseClick(w.p()->ButtonReset, Qt::LeftButton); });
    row("clear", [](TestWindow& w, const QTemporaryDir&) { w.form->Action(EditorCommand::ClearSlot)->trigger(); });
    row("swap with the next",
        [](TestWindow& w, const QTemporaryDir&) { w.form->Action(EditorCommand::SwapNext)->trigger(); });
    // Slot 1 has no slot before it, so slot 2 is made current first.
    row(
        "swap with the previous",
        [](TestWindow& w, const QTemporaryDir&) { w.form->Action(EditorCommand::SwapPrevious)->trigger(); },
        [](TestWindow& w, const QTemporaryDir&) { QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton); });
    // The motion is copied from slot 1 and pasted into slot 2. Pasting it back into slot 1 would
    // change nothing and fail the test.
    row(
        "paste", [](TestWindow& w, const QTemporaryDir&) { w.form->Action(EditorCommand::PasteMotion)->trigger(); },
        [](TestWindow& w, const QTemporaryDir&) {
          w.form->Action(EditorCommand::CopyMotion)->trigger();
          QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
        });
    // Two files dropped together must count as one step, not one for each file.
    row("drop pictures", [](TestWindow& w, const QTemporaryDir& dir) {
      w.form->DropFiles(4, {WriteFile(dir, QStringLiteral("d1.bmp"), MakeBmp(3, 3, Diagonal)),
                            WriteFile(dir, QStringLiteral("d2.bmp"), MakeBmp(4, 4, Diagonal))});
    });
    // Calls the swap directly; no mouse drag is played.
    row("slot dragged onto another", [](TestWindow& w, const QTemporaryDir&) { w.form->SwapSlots(1, 12); });
  }

  void command_undoneAndRedone_restoresTheProjectBeforeAndAfter() {
    QFETCH(Command, prepare);
    QFETCH(Command, command);
    QTemporaryDir dir;
    TestWindow w;
    w.form->show();
    Compose(w, dir);
    prepare(w, dir);
    // A copy of the state, taken after the preparation, so that undo is measured against the
    // command alone.
    const mirelo::ProjectState before = w.form->State();
    const int steps = w.form->UndoStack().count();
    command(w, dir);
    const mirelo::ProjectState after = w.form->State();
    // Without this a command that does nothing would pass the comparisons after undo and redo.
    QVERIFY(before != after);
    QCOMPARE(w.form->UndoStack().count(), steps + 1);
    // Taken after the command, since the load and drop rows write their own BMP files while they
    // run.
    const QMap<QString, QByteArray> files = Files(dir);

    // NextUsedSlot gives kSlotCount when no slot holds a picture. Then the preview click starts
    // nothing and the caption must stay as it is.
    const bool playing = mirelo::NextUsedSlot(w.project(), 0) < mirelo::kSlotCount;
    // Starts playback so that undo has something to stop: the caption must be back to its idle
    // text afterwards. The click must not become a step itself, or the undo would not lead to the
    // state before the command.
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    QCOMPARE(w.Caption(), playing ? QStringLiteral("停止播放") : QStringLiteral("播放动画"));
    w.form->Action(EditorCommand::Undo)->trigger();
    QVERIFY(w.form->State() == before);
    // ControlsDiffer compares what the window shows with the given state; an empty string means
    // that they agree.
    QCOMPARE(ControlsDiffer(w, before), QString());
    QCOMPARE(w.Caption(), QStringLiteral("播放动画"));

    w.form->Action(EditorCommand::Redo)->trigger();
    QVERIFY(w.form->State() == after);
    QCOMPARE(ControlsDiffer(w, after), QString());
    QCOMPARE(Files(dir), files);
  }

  // Qt's standard redo key differs between platforms, so both Ctrl+Shift+Z and Ctrl+Y are asked
  // for. One edit must then enable undo and leave redo disabled.
  void shortcuts_standardAndGiven_reachUndoAndRedo() {
    TestWindow w;
    QVERIFY(w.form->Action(EditorCommand::Undo)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    const QList<QKeySequence> redo = w.form->Action(EditorCommand::Redo)->shortcuts();
    QVERIFY(redo.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    QVERIFY(redo.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    QVERIFY(!w.form->Action(EditorCommand::Undo)->isEnabled());
    w.c()->ScrollBarMoveY->setValue(4);
    QVERIFY(w.form->Action(EditorCommand::Undo)->isEnabled());
    QVERIFY(!w.form->Action(EditorCommand::Redo)->isEnabled());
  }

  // A drag calls the bar's change handler once per position, with no press in between.
  void barDragged_manyPositions_isOneStep() {
    TestWindow w;
    // The four changes merge into one step from 0 to -50. Kept apart, one undo would lead back to
    // -35 only.
    for (int x : {-10, -20, -35, -50}) w.c()->ScrollBarStartX->setValue(x);
    QCOMPARE(w.form->UndoStack().count(), 1);
    w.form->Action(EditorCommand::Undo)->trigger();
    QCOMPARE(w.project().Settings[0].StartXValue(), 0);
    // The end followed the start during the drag, so the same undo has to take it back too.
    QCOMPARE(w.project().Settings[0].EndXValue(), 0);
    QCOMPARE(w.c()->ScrollBarStartX->value(), 0);
  }

  void barDraggedWithTheMouse_isOneStep() {
    TestWindow w;
    w.form->show();
    // The handle is located on the shown window, so the bar needs its final layout first.
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    QScrollBar* bar = w.c()->ScrollBarMoveX;
    // Filled by hand because the scroll bar's own initStyleOption is protected. The style needs
    // range, page step and value to tell where the handle lies.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    QPoint at = handle.center();
    QTest::mousePress(bar, Qt::LeftButton, {}, at);
    // Four moves of 8 pixels, 32 in all. Each event reports no button of its own but the left one
    // as held, which is what makes the bar treat it as a drag.
    for (int i = 0; i < 4; ++i) {
      at += QPoint(8, 0);
      QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(bar, &move);
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
    QVERIFY(bar->value() > 0);
    QCOMPARE(w.form->UndoStack().count(), 1);
    QCOMPARE(w.project().Settings[0].MoveX, bar->value());
  }

  // A key held down repeats its presses; each new press of a key starts a new step.
  void arrowKey_heldThenPressedAgain_isOneStepThenAnother() {
    TestWindow w;
    w.form->show();
    QScrollBar* bar = w.c()->ScrollBarDelay;
    bar->setFocus();
    // The first press takes the hold from its default 20 to 21, and the three repeats take it to
    // 24.
    QTest::keyClick(bar, Qt::Key_Right);
    for (int i = 0; i < 3; ++i) {
      // The last argument marks the press as an automatic repeat. Only this flag tells it from a
      // new press, since keyClick has already released the key.
      QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
      QApplication::sendEvent(bar, &repeat);
    }
    QCOMPARE(bar->value(), 24);
    QCOMPARE(w.form->UndoStack().count(), 1);
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(w.form->UndoStack().count(), 2);
    // The first undo takes the hold from 25 to 24, the second from 24 to 20. The label shows
    // hundredths of a second, so 20 reads 0.20s.
    w.form->Action(EditorCommand::Undo)->trigger();
    w.form->Action(EditorCommand::Undo)->trigger();
    QCOMPARE(w.project().Settings[0].Delay(), 20);
    QCOMPARE(w.c()->LabelDelayCount->text(), QStringLiteral("0.20s"));
  }

  // The second change merges into the first, and a step that ends where it began, here 0 to 9 to
  // 0, must vanish rather than stay as an undo without effect.
  void barDraggedAwayAndBack_leavesNoStep() {
    TestWindow w;
    w.c()->ScrollBarMoveY->setValue(9);
    w.c()->ScrollBarMoveY->setValue(0);
    QCOMPARE(w.form->UndoStack().count(), 0);
  }

  void slotSelected_emptySlotTakesDefaults_isNoStep() {
    TestWindow w;
    w.c()->ScrollBarMoveX->setValue(5);  // an edit of empty slot 1
    QCOMPARE(w.form->UndoStack().count(), 1);
    QTest::mouseClick(w.p()->SpeedButtonPic[3], Qt::LeftButton);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    QCOMPARE(w.project().Settings[0].MoveX, 0);  // shown again, the empty slot took the defaults
    QCOMPARE(w.form->UndoStack().count(), 1);
    // The project has already left the value 5 that the step recorded, yet undo must still run and
    // bring the stack to its start.
    w.form->Action(EditorCommand::Undo)->trigger();
    QCOMPARE(w.form->UndoStack().index(), 0);
    QCOMPARE(w.c()->ScrollBarMoveX->value(), 0);
  }

  // Showing an empty slot again gives it the defaults, but redo must not do so: the bar and the
  // record both have to show 7.
  void emptySlotEdited_undoneAndRedone_showsItsRecord() {
    TestWindow w;
    QTest::mouseClick(w.p()->SpeedButtonPic[5], Qt::LeftButton);
    w.c()->ScrollBarMoveY->setValue(7);
    w.form->Action(EditorCommand::Undo)->trigger();
    w.form->Action(EditorCommand::Redo)->trigger();
    QCOMPARE(w.project().Settings[5].MoveY, 7);
    QCOMPARE(w.c()->ScrollBarMoveY->value(), 7);
  }
};

// Supplies main with a QApplication. The class is declared in a .cpp file, so the moc output has
// to be included after it.
QTEST_MAIN(WindowUndoTest)
#include "window_undo_test.moc"
