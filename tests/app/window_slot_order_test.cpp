// Slots set aside, slots in order and the timing tools, through the real window: the commands and their
// key, the timeline's tiles (dropped between two, Ctrl- and Shift-clicked), the two timing dialogs, and
// what the preview, the totals and the saved file make of it.

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMimeData>
#include <QSpinBox>
#include <QtTest>

#include "app/dialogs/timing_dialogs.h"
#include "app/views/lcd_studio.h"
#include "app/views/timeline_panel.h"
#include "window_fixture.h"

namespace {

bool Checker(int x, int y) { return (x + y) % 2 == 0; }

TimelineTile* Tile(TestWindow& w, int slot) { return w.form->Timeline()->Tile(slot); }

void ShowTimeline(TestWindow& w) {
  w.form->Action(EditorCommand::ShowTimeline)->trigger();
  QVERIFY(!w.form->TimelineDock()->isHidden());
}

void ShowActive(TestWindow& w) {
  w.form->show();
  w.form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
}

// Slot `slot` loaded with a picture of its own width (8 + slot) and given a move of `steps` steps of one
// pixel and a hold of `delay`, through the load command and the editors.
void Use(TestWindow& w, const QTemporaryDir& dir, int slot, int steps, int delay) {
  QTest::mouseClick(w.p()->SpeedButtonPic[slot], Qt::LeftButton);
  w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("s%1.bmp").arg(slot), MakeBmp(8 + slot, 6, Checker));
  QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  QTest::mouseClick(w.p()->SpeedButtonPic[slot], Qt::LeftButton);
  w.c()->ScrollBarEndX->setValue(steps);
  w.c()->ScrollBarMoveX->setValue(steps == 0 ? 0 : 1);
  w.c()->ScrollBarDelay->setValue(delay);
}

// The widths of the first `count` slots' pictures, 0 for an empty slot: which picture is where.
QList<int> Widths(TestWindow& w, int count) {
  QList<int> widths;
  for (int k = 0; k < count; ++k)
    widths << (w.project().IsSlotUsed(k) || w.project().IsSlotMissing(k) ? w.project().PicSize[k].Width : 0);
  return widths;
}

QList<int> Delays(TestWindow& w, int count) {
  QList<int> delays;
  for (int k = 0; k < count; ++k) delays << w.project().Settings[k].Delay();
  return delays;
}

// A drag of slot `from` that ends at `at` on `target`, as Qt delivers it.
void DropAt(QWidget* target, int from, QPoint at) {
  const std::unique_ptr<QMimeData> data = SlotDragData(from);
  QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QVERIFY(enter.isAccepted());
  QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

// The turns the preview gives, as the slots whose picture's width is drawn: one pass of the window's player.
int PlayedTurns(TestWindow& w) {
  int turns = 0;
  QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
  for (int events = 0; events < 2000 && (w.aniTimer->active || w.stepTimer->active); ++events) {
    if (w.aniTimer->active) {
      w.RunAniTimer();
      ++turns;
    } else {
      w.NextStep();
    }
  }
  return turns;
}

}  // namespace

class WindowSlotOrderTest : public QObject {
  Q_OBJECT

 private slots:
  // Set aside from the slot menu's action and its key: kept, drawn so, left out of what plays and what is saved.
  void setAside_actionAndKey_keptDrawnAndLeftOutOfPlayTotalsAndFile() {
    QTemporaryDir dir;
    TestWindow w;
    ShowActive(w);
    ShowTimeline(w);
    Use(w, dir, 0, 4, 10);
    Use(w, dir, 1, 6, 20);
    Use(w, dir, 2, 8, 30);
    w.c()->ScrollBarTimes->setValue(1);
    const QString before = w.form->Timeline()->RunTotal()->text();
    QCOMPARE(before, QStringLiteral("0.58s"));  // 0.10 start + 0.04 + 0.10 + 0.06 + 0.20 + 0.08
    const int steps = w.form->UndoStack().count();
    QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
    w.form->Action(EditorCommand::SetSlotAside)->trigger();
    QCOMPARE(w.form->UndoStack().count(), steps + 1);
    QCOMPARE(w.form->Action(EditorCommand::Undo)->text(), QStringLiteral("撤销 停用位置(&U)"));
    QVERIFY(w.form->Action(EditorCommand::SetSlotAside)->isChecked());
    // Kept: picture and settings; drawn as set aside on the tile and the slot button.
    QVERIFY(w.project().IsSlotUsed(1));
    QCOMPARE(w.project().Settings[1].Delay(), 20);
    QCOMPARE(Tile(w, 1)->Number->text(), QStringLiteral("2 停用"));
    QCOMPARE(Tile(w, 1)->Hold->text(), QStringLiteral("停留 0.20s"));
    QVERIFY(Tile(w, 1)->accessibleDescription().startsWith(QStringLiteral("已停用")));
    QVERIFY(w.p()->SpeedButtonPic[1]->toolTip().contains(QStringLiteral("已停用")));
    // Left out of the totals and the preview.
    QCOMPARE(w.form->Timeline()->RunTotal()->text(), QStringLiteral("0.32s"));  // 0.10 start + 0.04 + 0.10 + 0.08
    QCOMPARE(PlayedTurns(w), 2);
    // And of the file: two blocks, the same bytes as slots 1 and 3 alone.
    w.c()->ComboBoxAniVer->setCurrentIndex(0);
    const QString aside = dir.filePath(QStringLiteral("aside/boot.ani"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("aside")));
    w.dialogs.SaveAnswers << aside;
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QVERIFY2(w.dialogs.Messages.isEmpty(), qPrintable(w.dialogs.Messages.join(u'\n')));
    const QByteArray saved = ReadFile(aside);
    QCOMPARE(saved.size() > 80 ? int(static_cast<unsigned char>(saved[64])) : -1, 2);

    // The key brings it back, a step of its own name.
    QTest::keyClick(w.form.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(w.project().IsSlotPlayed(1));
    QCOMPARE(w.form->Action(EditorCommand::Undo)->text(), QStringLiteral("撤销 启用位置(&U)"));
    QCOMPARE(Tile(w, 1)->Number->text(), QStringLiteral("2"));
    QCOMPARE(w.form->Timeline()->RunTotal()->text(), before);
    w.form->Action(EditorCommand::Undo)->trigger();
    QVERIFY(w.project().SetAside[1]);
    QCOMPARE(w.form->Timeline()->RunTotal()->text(), QStringLiteral("0.32s"));
  }

  // Dropped on a tile's edge the slot goes between it and its neighbour and the others shift; in its
  // middle the two swap, as before.
  void tileDropped_betweenOrOn_movesOrSwaps_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto");
    QTest::addColumn<int>("where");  // -1 the left edge, 0 the middle, 1 the right edge
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("step");
    QTest::newRow("firstAfterTheThird") << 0 << 2 << 1 << QList<int>{9, 10, 8, 11} << 2 << QStringLiteral("移动位置");
    QTest::newRow("lastBeforeTheFirst") << 3 << 0 << -1 << QList<int>{11, 8, 9, 10} << 0 << QStringLiteral("移动位置");
    QTest::newRow("secondBeforeTheFourth")
        << 1 << 3 << -1 << QList<int>{8, 10, 9, 11} << 2 << QStringLiteral("移动位置");
    QTest::newRow("onTheMiddle_swaps") << 0 << 2 << 0 << QList<int>{10, 9, 8, 11} << 2 << QStringLiteral("交换位置");
  }
  void tileDropped_betweenOrOn_movesOrSwaps() {
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(int, where);
    QFETCH(QList<int>, widths);
    QFETCH(int, current);
    QFETCH(QString, step);
    QTemporaryDir dir;
    TestWindow w;
    ShowTimeline(w);
    for (int k = 0; k < 4; ++k) Use(w, dir, k, 2 * k, 10 + k);
    const mirelo::ProjectState before = w.form->State();
    const int steps = w.form->UndoStack().count();
    TimelineTile* tile = Tile(w, onto);
    const QPoint at(where < 0 ? 1 : where > 0 ? tile->width() - 2 : tile->width() / 2, tile->height() / 2);
    DropAt(tile, from, at);
    QCOMPARE(w.form->UndoStack().count(), steps + 1);
    QCOMPARE(w.form->Action(EditorCommand::Undo)->text(), QStringLiteral("撤销 %1(&U)").arg(step));
    QCOMPARE(Widths(w, 4), widths);
    // Each picture keeps its own settings.
    for (int k = 0; k < 4; ++k) QCOMPARE(int(w.project().Settings[k].Delay()), 10 + widths[k] - 8);
    QCOMPARE(w.project().CurrentPic, current);
    QVERIFY(w.p()->SpeedButtonPic[current]->isChecked());
    QCOMPARE(Tile(w, current)->Hold->text(), QStringLiteral("停留 0.%1s").arg(10 + widths[current] - 8));
    w.form->Action(EditorCommand::Undo)->trigger();
    QVERIFY(w.form->State() == before);
  }

  // The slot buttons take the same drops: on a button's edge the slot goes between, in its middle they swap.
  void slotButtonDropped_betweenOrOn_movesOrSwaps_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto");
    QTest::addColumn<int>("where");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("firstAfterTheThird") << 0 << 2 << 1 << QList<int>{9, 10, 8, 11};
    QTest::newRow("fourthBeforeTheSecond") << 3 << 1 << -1 << QList<int>{8, 11, 9, 10};
    QTest::newRow("onTheMiddle_swaps") << 0 << 2 << 0 << QList<int>{10, 9, 8, 11};
  }
  void slotButtonDropped_betweenOrOn_movesOrSwaps() {
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(int, where);
    QFETCH(QList<int>, widths);
    QTemporaryDir dir;
    TestWindow w;
    for (int k = 0; k < 4; ++k) Use(w, dir, k, 0, 10 + k);
    const int steps = w.form->UndoStack().count();
    QWidget* button = w.p()->SpeedButtonPic[onto];
    DropAt(button, from, QPoint(where < 0 ? 1 : where > 0 ? button->width() - 2 : button->width() / 2, 5));
    QCOMPARE(w.form->UndoStack().count(), steps + 1);
    QCOMPARE(Widths(w, 4), widths);
    for (int k = 0; k < 4; ++k) QCOMPARE(int(w.project().Settings[k].Delay()), 10 + widths[k] - 8);
  }

  // The gaps on either side of a tile dragged leave it where it was: no step.
  void tileDropped_besideItself_changesNothing() {
    QTemporaryDir dir;
    TestWindow w;
    ShowTimeline(w);
    for (int k = 0; k < 3; ++k) Use(w, dir, k, 0, 10);
    const int steps = w.form->UndoStack().count();
    DropAt(Tile(w, 0), 1, QPoint(Tile(w, 0)->width() - 2, 5));  // after slot 1 is before slot 2
    DropAt(Tile(w, 2), 1, QPoint(1, 5));                        // before slot 3 is after slot 2
    QCOMPARE(w.form->UndoStack().count(), steps);
  }

  void insertAndRemove_shiftTheFollowingSlots_oneStepEach_refusedWhenFull() {
    QTemporaryDir dir;
    TestWindow w;
    ShowActive(w);
    ShowTimeline(w);
    for (int k = 0; k < 3; ++k) Use(w, dir, k, 0, 10 + k);
    QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
    w.form->Action(EditorCommand::InsertSlot)->trigger();
    QCOMPARE(Widths(w, 4), (QList<int>{8, 0, 9, 10}));
    QCOMPARE(w.project().CurrentPic, 1);
    QCOMPARE(Tile(w, 1)->Move->text(), QStringLiteral("空"));
    QCOMPARE(w.form->Action(EditorCommand::Undo)->text(), QStringLiteral("撤销 插入空位置(&U)"));
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    QTest::keyClick(w.form.get(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(Widths(w, 4), (QList<int>{0, 9, 10, 0}));
    QCOMPARE(Delays(w, 3), (QList<int>{20, 11, 12}));
    QCOMPARE(w.form->Action(EditorCommand::Undo)->text(), QStringLiteral("撤销 删除位置(&U)"));
    w.form->Action(EditorCommand::Undo)->trigger();
    w.form->Action(EditorCommand::Undo)->trigger();
    QCOMPARE(Widths(w, 4), (QList<int>{8, 9, 10, 0}));

    // With the last slot taken an insert would push it out: refused with a message, nothing changed.
    Use(w, dir, 19, 0, 10);
    const int steps = w.form->UndoStack().count();
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    w.form->Action(EditorCommand::InsertSlot)->trigger();
    QCOMPARE(w.form->UndoStack().count(), steps);
    QCOMPARE(w.dialogs.Messages.size(), 1);
    QVERIFY(w.dialogs.Messages.first().contains(QStringLiteral("已满")));
    QCOMPARE(Widths(w, 3), (QList<int>{8, 9, 10}));
  }

  // Ctrl adds tiles to the selection, Shift takes every tile up to the one clicked; one setting for all of
  // them is one step, and a plain click leaves the current slot alone selected.
  void severalTiles_selected_takeOneSettingInOneStep() {
    QTemporaryDir dir;
    TestWindow w;
    ShowTimeline(w);
    for (int k = 0; k < 6; ++k) Use(w, dir, k, 0, 10 + k);
    QTest::mouseClick(Tile(w, 1), Qt::LeftButton);
    QTest::mouseClick(Tile(w, 3), Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseClick(Tile(w, 5), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(w.form->Timeline()->Selection(), (std::vector<int>{1, 3, 5}));
    QTest::mouseClick(Tile(w, 3), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(w.form->Timeline()->Selection(), (std::vector<int>{1, 5}));
    QTest::mouseClick(Tile(w, 4), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(w.form->Timeline()->Selection(), (std::vector<int>{1, 2, 3, 4}));
    QCOMPARE(w.project().CurrentPic, 1);

    const int steps = w.form->UndoStack().count();
    w.dialogs.SlotsSettingSteps = [](SlotsSettingDialog& d) {
      QCOMPARE(d.Setting()->currentIndex(), 0);  // the hold first, showing the current slot's
      QCOMPARE(d.Value()->value(), 11);
      d.Value()->setValue(0);
      // A hold of 0 lasts one tick on the device, and the dialog says so.
      QCOMPARE(d.Shown()->text(), QStringLiteral("设备停留 0.01s"));
    };
    w.form->Action(EditorCommand::SetSelectedSlots)->trigger();
    QCOMPARE(w.dialogs.SlotsSettingCount, 4);
    QCOMPARE(w.form->UndoStack().count(), steps + 1);
    QCOMPARE(w.form->Action(EditorCommand::Undo)->text(), QStringLiteral("撤销 修改所选位置(&U)"));
    QCOMPARE(Delays(w, 6), (QList<int>{10, 0, 0, 0, 0, 15}));
    QCOMPARE(w.c()->ScrollBarDelay->value(), 0);
    QCOMPARE(Tile(w, 3)->Hold->text(), QStringLiteral("停留 0.01s"));
    // The hold label keeps the bar's position, and says what the device makes of it.
    QCOMPARE(w.c()->LabelDelayCount->text(), QStringLiteral("0.00s"));
    QCOMPARE(w.c()->LabelDelayCount->toolTip(), QStringLiteral("设备停留 0.01s"));

    w.dialogs.SlotsSettingSteps = [](SlotsSettingDialog& d) {
      d.Setting()->setCurrentIndex(4);  // clear before showing
      d.Flag()->setChecked(true);
    };
    w.form->Action(EditorCommand::SetSelectedSlots)->trigger();
    for (int k = 0; k < 6; ++k) QCOMPARE(int(w.project().Settings[k].DispClear), k >= 1 && k <= 4 ? 1 : 0);
    w.form->Action(EditorCommand::Undo)->trigger();
    w.form->Action(EditorCommand::Undo)->trigger();
    QCOMPARE(Delays(w, 6), (QList<int>{10, 11, 12, 13, 14, 15}));

    QTest::mouseClick(Tile(w, 2), Qt::LeftButton);
    QCOMPARE(w.form->Timeline()->Selection(), std::vector<int>{2});
    // Another slot chosen by its button ends a selection too.
    QTest::mouseClick(Tile(w, 4), Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    QCOMPARE(w.form->Timeline()->Selection(), std::vector<int>{0});
  }

  // The enlarged view's onion skin shows the neighbours as they play: a slot set aside is passed over.
  void onionSkin_slotSetAside_isNoNeighbour() {
    QTemporaryDir dir;
    TestWindow w;
    Use(w, dir, 0, 10, 10);  // at rest at (10, 0), its top-left pixel dark
    Use(w, dir, 1, 30, 10);  // at (30, 0), set aside below
    Use(w, dir, 2, 50, 10);
    QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
    w.form->Action(EditorCommand::SetSlotAside)->trigger();
    QTest::mouseClick(w.p()->SpeedButtonPic[2], Qt::LeftButton);
    w.form->Action(EditorCommand::EnlargedView)->trigger();
    LcdStudio* s = w.form->Studio();
    s->SetZoom(4);
    s->CheckBoxOnion->setChecked(true);
    s->SpinBoxOnionOpacity->setValue(50);
    const auto at = [&](int x, int y) {
      return s->Canvas()->grab().toImage().pixelColor(s->CanvasPoint(x, y) + QPoint(2, 2));
    };
    const QColor previous = at(10, 0);
    QVERIFY2(previous.red() > 200 && previous.green() < 200, qPrintable(previous.name()));
    QCOMPARE(at(30, 0), QColor(Qt::white));
  }

  // The timeline's button fits the run: the run's new length shows, one step; what could not be met is said.
  void fitButton_run_scaledInOneStep_shortfallReported() {
    QTemporaryDir dir;
    TestWindow w;
    ShowTimeline(w);
    Use(w, dir, 0, 8, 20);
    Use(w, dir, 1, 8, 20);
    w.c()->ScrollBarTimes->setValue(1);
    QCOMPARE(w.form->Timeline()->RunTotal()->text(), QStringLiteral("0.46s"));  // 0.10 + 0.08 + 0.20 + 0.08
    std::int64_t proposed = 0;
    w.dialogs.RunLengthSteps = [&proposed](RunLengthDialog& d) {
      proposed = d.TargetMs();
      d.Seconds()->setValue(0.82);
    };
    const int steps = w.form->UndoStack().count();
    QTest::mouseClick(w.form->Timeline()->FitButton(), Qt::LeftButton);
    QCOMPARE(proposed, 460);
    QCOMPARE(w.form->UndoStack().count(), steps + 1);
    QCOMPARE(w.form->Action(EditorCommand::Undo)->text(), QStringLiteral("撤销 调整总时长(&U)"));
    QCOMPARE(w.form->Timeline()->RunTotal()->text(), QStringLiteral("0.82s"));
    QVERIFY(w.dialogs.Messages.isEmpty());

    // Far too long: the holds stop at their longest, and the message says what came of it.
    w.dialogs.RunLengthSteps = [](RunLengthDialog& d) { d.Seconds()->setValue(500); };
    w.form->Action(EditorCommand::FitRun)->trigger();
    QCOMPARE(w.dialogs.Messages.size(), 1);
    QVERIFY2(w.dialogs.Messages.first().startsWith(QStringLiteral("所设 500.00s，实际 10.26s。")),
             qPrintable(w.dialogs.Messages.first()));
    QVERIFY(w.dialogs.Messages.first().contains(QStringLiteral("位置 1, 2 的移动")));
    QVERIFY(w.dialogs.Messages.first().contains(QStringLiteral("位置 1 的停留")));

    // A run that never ends cannot be fitted: said before any dialog.
    w.dialogs.RunLengthSteps = nullptr;
    w.dialogs.Messages.clear();
    w.c()->ScrollBarMoveX->setValue(3);  // 8 pixels in steps of 3 never arrive
    w.form->Action(EditorCommand::FitRun)->trigger();
    QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("有图片永远移动不到终点，动画不会结束，无法设置时长。")});
  }
};

QTEST_MAIN(WindowSlotOrderTest)
#include "window_slot_order_test.moc"
