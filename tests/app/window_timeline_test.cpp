// The timeline panel: its times against the preview player run on the window's hand-stepped clock, its
// thumbnails, selecting and swapping slots from it, and that it follows every change, undo and redo.

#include <QDockWidget>
#include <QMimeData>
#include <QScrollArea>
#include <QtTest>
#include <functional>
#include <optional>

#include "app/views/timeline_panel.h"
#include "window_fixture.h"

namespace {

struct SlotSetup {
  int slot;
  int startX, endX, stepX;
  int startY, endY, stepY;
  int delay;  // -1: the endless hold
};

bool Checker(int x, int y) { return (x + y) % 2 == 0; }
// A checker of 2 x 2 blocks: halving it keeps its pattern whichever pixel of a block is picked.
bool Blocks(int x, int y) { return (x / 2 + y / 2) % 2 == 0; }

QString Seconds(qint64 ms) {
  return QStringLiteral("%1.%2s").arg(ms / 1000).arg(ms % 1000 / 10, 2, 10, QLatin1Char('0'));
}

const QString kEndless = QStringLiteral("无限");

void ShowTimeline(TestWindow& w) {
  w.form->Action(EditorCommand::ShowTimeline)->trigger();
  QVERIFY(!w.form->TimelineDock()->isHidden());
}

TimelineTile* Tile(TestWindow& w, int slot) { return w.form->Timeline()->Tile(slot); }

// A picture loaded into the slot through the load command, and its settings set on the editors.
void Use(TestWindow& w, const QTemporaryDir& dir, const SlotSetup& s) {
  QTest::mouseClick(w.p()->SpeedButtonPic[s.slot], Qt::LeftButton);
  w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("s%1.bmp").arg(s.slot), MakeBmp(8, 6, Checker));
  QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  QTest::mouseClick(w.p()->SpeedButtonPic[s.slot], Qt::LeftButton);
  ConfigPanel* c = w.c();
  c->ScrollBarStartX->setValue(s.startX);  // drags the end along
  c->ScrollBarEndX->setValue(s.endX);
  c->ScrollBarMoveX->setValue(s.stepX);
  c->ScrollBarStartY->setValue(s.startY);
  c->ScrollBarEndY->setValue(s.endY);
  c->ScrollBarMoveY->setValue(s.stepY);
  if (s.delay < 0) {
    c->CheckBoxAlwaysDelay->setChecked(true);
  } else {
    c->ScrollBarDelay->setValue(s.delay);
  }
}

// What the window's player did on its clock, counted from the click.
struct PlayedRun {
  QList<qint64> TickAt;     // each picture's turn (its first frame)
  QList<qint64> ArrivedAt;  // each arrival
  QList<int> Holds;         // the hold each arrival armed
  std::optional<qint64> EndedAt;
};

PlayedRun Play(TestWindow& w, int maxEvents) {
  PlayedRun run;
  const qint64 start = w.clock->Now;
  QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
  for (int events = 0; events < maxEvents; ++events) {
    if (w.aniTimer->active) {
      w.RunAniTimer();
      run.TickAt << w.clock->Now - start;
    } else if (w.stepTimer->active) {
      w.NextStep();
    } else {
      break;
    }
    if (w.aniTimer->active) {  // an arrival armed its hold
      run.ArrivedAt << w.clock->Now - start;
      run.Holds << w.aniTimer->interval;
    } else if (!w.stepTimer->active) {  // the last arrival of the last pass ends the run
      run.ArrivedAt << w.clock->Now - start;
      if (w.Caption() == QStringLiteral("播放动画")) run.EndedAt = w.clock->Now - start;
      break;
    }
  }
  QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);  // a run that goes on is stopped
  return run;
}

void Drop(QWidget* target, const QMimeData& data) {
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

using Edit = std::function<void(TestWindow&)>;
using Shown = std::function<QString(TestWindow&)>;

}  // namespace

Q_DECLARE_METATYPE(QList<SlotSetup>)
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Shown)

class WindowTimelineTest : public QObject {
  Q_OBJECT

 private slots:
  void dock_hiddenAtFirst_showsUnderTheClientAreaAndHidesAgain() {
    TestWindow w;
    // Made only when first asked for, and hidden then.
    QVERIFY(!w.form->findChild<QDockWidget*>(QStringLiteral("DockTimeline")));
    QDockWidget* dock = w.form->TimelineDock();
    QCOMPARE(dock, w.form->findChild<QDockWidget*>(QStringLiteral("DockTimeline")));
    QVERIFY(dock->isHidden());
    const QSize laidOut = w.form->size();
    QAction* command = w.form->Action(EditorCommand::ShowTimeline);
    QVERIFY(!command->isChecked());
    w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    command->trigger();
    QTRY_VERIFY(dock->isVisible());
    QCOMPARE(w.form->ClientArea()->size(), QSize(536, 363));
    QCOMPARE(w.form->width(), laidOut.width());
    // The whole strip lies below the client area, inside the window.
    const QRect client = w.form->ClientArea()->geometry();
    QVERIFY(dock->geometry().top() > client.bottom());
    QVERIFY(w.form->rect().contains(dock->geometry()));
    QCOMPARE(dock->height(), dock->sizeHint().height());
    dock->close();  // its own close button
    QVERIFY(!command->isChecked());
    QCOMPARE(w.form->size(), laidOut);
  }

  void times_settings_agreeWithThePlayerOnItsClock_data() {
    QTest::addColumn<QList<SlotSetup>>("setups");
    QTest::addColumn<int>("times");
    QTest::addColumn<bool>("passEndless");
    QTest::addColumn<bool>("runEndless");
    QTest::newRow("hold 0, once") << QList<SlotSetup>{{0, 0, 8, 4, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0}} << 1 << false
                                  << false;
    QTest::newRow("hold 20, three passes")
        << QList<SlotSetup>{{2, -20, 10, 5, 3, 3, 0, 20}, {7, 0, 0, 0, 40, 0, 8, 20}} << 3 << false << false;
    QTest::newRow("endless hold in the middle, once")
        << QList<SlotSetup>{{1, 0, 6, 2, 0, 0, 0, -1}, {4, 5, 5, 0, 0, 0, 0, 20}} << 1 << true << true;
    // The last picture of the last pass is never held.
    QTest::newRow("endless hold last, once")
        << QList<SlotSetup>{{1, 0, 6, 2, 0, 0, 0, 30}, {4, 5, 5, 0, 0, 0, 0, -1}} << 1 << true << false;
    QTest::newRow("endless hold last, three passes")
        << QList<SlotSetup>{{4, 5, 9, 1, 0, 0, 0, -1}} << 3 << true << true;
    QTest::newRow("Times 255") << QList<SlotSetup>{{0, 0, 30, 3, 0, 0, 0, 50}, {19, 10, 0, 1, 0, 0, 0, 0}} << 255
                               << false << true;
    QTest::newRow("overshoot never arrives")
        << QList<SlotSetup>{{0, 0, 4, 2, 0, 0, 0, 20}, {3, 0, 5, 2, 0, 0, 0, 20}} << 3 << true << true;
    QTest::newRow("zero step never arrives") << QList<SlotSetup>{{3, 0, 20, 0, 0, 0, 0, 20}} << 1 << true << true;
    QTest::newRow("axes arrive apart") << QList<SlotSetup>{{5, 0, 4, 2, 0, 12, 3, 10}} << 2 << false << false;
  }
  void times_settings_agreeWithThePlayerOnItsClock() {
    QFETCH(QList<SlotSetup>, setups);
    QFETCH(int, times);
    QFETCH(bool, passEndless);
    QFETCH(bool, runEndless);
    QTemporaryDir dir;
    TestWindow w;
    ShowTimeline(w);
    for (const SlotSetup& s : setups) Use(w, dir, s);
    w.c()->ScrollBarTimes->setValue(times);

    // Enough events for all 255 passes of the looping case, had the player counted them.
    const PlayedRun run = Play(w, 8000);
    QVERIFY(!run.TickAt.isEmpty());
    const qsizetype n = setups.size();
    for (qsizetype i = 0; i < n; ++i) {
      const SlotSetup& s = setups[i];
      TimelineTile* tile = Tile(w, s.slot);
      if (run.ArrivedAt.size() <= i) {
        // The player never gets past this picture's move.
        QCOMPARE(tile->Move->text(), QStringLiteral("移动 ") + kEndless);
        QCOMPARE(run.TickAt.size(), i + 1);
        break;
      }
      QCOMPARE(tile->Move->text(), QStringLiteral("移动 ") + Seconds(run.ArrivedAt[i] - run.TickAt[i]));
      if (i >= run.Holds.size()) break;  // the run ended at this arrival, unheld
      if (s.delay < 0) {
        QCOMPARE(run.Holds[i], 655350);  // the preview holds an endless hold this long
        QCOMPARE(tile->Hold->text(), QStringLiteral("停留 ") + kEndless);
      } else {
        QCOMPARE(tile->Hold->text(), QStringLiteral("停留 ") + Seconds(run.Holds[i]));
      }
    }
    const QString pass = w.form->Timeline()->PassTotal()->text();
    const QString total = w.form->Timeline()->RunTotal()->text();
    if (passEndless) {
      QCOMPARE(pass, kEndless);
    } else {
      // A pass lasts from one turn of the first picture to the next; a single pass never gets there (its
      // last picture is not held), so that one is played twice to see it.
      PlayedRun passes = run;
      if (passes.TickAt.size() <= n) {
        w.c()->ScrollBarTimes->setValue(2);
        passes = Play(w, 3000);
      }
      QVERIFY(passes.TickAt.size() > n);
      QCOMPARE(pass, Seconds(passes.TickAt[n] - passes.TickAt[0]));
    }
    if (runEndless) {
      QCOMPARE(total, kEndless);
      // The preview goes on too, unless it stands for an endless hold by holding it 655.35 s.
      QVERIFY(!run.EndedAt || run.Holds.contains(655350));
    } else {
      QVERIFY2(run.EndedAt.has_value(), "the player is still running a run the strip ends");
      QCOMPARE(total, Seconds(*run.EndedAt));
    }
  }

  void tiles_emptyAndUsedSlots_showWhatThePlayerWouldPlay() {
#ifdef _WIN32
    QSKIP("the Windows style sizes a tile's check boxes by their text; the tiles differ in height there");
#endif
    QTemporaryDir dir;
    TestWindow w;
    ShowTimeline(w);
    Use(w, dir, {2, 0, 0, 0, 0, 0, 0, 20});
    QTest::mouseClick(w.c()->RadioButtonDispClearYes, Qt::LeftButton);
    Use(w, dir, {5, 0, 0, 0, 0, 0, 0, 20});
    QTest::mouseClick(w.c()->RadioButtonMoveClearYes, Qt::LeftButton);
    QTest::mouseClick(w.c()->RadioButtonDispClearYes, Qt::LeftButton);
    QCOMPARE(Tile(w, 0)->Move->text(), QStringLiteral("空"));
    QVERIFY(Tile(w, 0)->Hold->text().isEmpty());
    QVERIFY(Tile(w, 0)->Picture->pixmap().isNull());
    QVERIFY(!Tile(w, 2)->Picture->pixmap().isNull());
    QCOMPARE(Tile(w, 2)->Clears->text(), QStringLiteral("显示前清屏"));
    QCOMPARE(Tile(w, 5)->Clears->text(), QStringLiteral("显示前清屏\n移动中清屏"));
    // The longest texts fit in the width of a thumbnail, and two clears take no more height than one.
    TimelineTile* both = Tile(w, 5);
    for (QLabel* label : {both->Move, both->Hold, both->Clears}) {
      QVERIFY2(label->sizeHint().width() <= kThumbnailWidth, qPrintable(label->text()));
    }
    QCOMPARE(both->Clears->sizeHint().height(), Tile(w, 2)->Clears->sizeHint().height());
    // A picture gone from disk drops out, as it does from the preview, and its tile says it is missing.
    QVERIFY(QFile::remove(FromFsPath(w.project().PicFile[2])));
    QTest::mouseClick(w.p()->SpeedButtonPic[5], Qt::LeftButton);
    QCOMPARE(Tile(w, 2)->Move->text(), QStringLiteral("图片缺失"));
    QVERIFY(Tile(w, 2)->Picture->pixmap().isNull());
  }

  void thumbnail_pictureSize_keepsEveryPixelSharp_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("small, enlarged by 18") << 4 << 2 << QSize(72, 36);
    QTest::newRow("tall, enlarged by 4") << 3 << 11 << QSize(12, 44);
    QTest::newRow("large, halved") << 144 << 88 << QSize(72, 44);
  }
  void thumbnail_pictureSize_keepsEveryPixelSharp() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, shown);
    QTemporaryDir dir;
    TestWindow w;
    ShowTimeline(w);
    w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("c.bmp"), MakeBmp(width, height, Blocks));
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    const QImage thumb = Tile(w, 0)->Picture->pixmap().toImage();
    QCOMPARE(thumb.size(), shown);
    // Each thumbnail pixel is the picture's pixel it lies on: no grey from blending.
    for (int y = 0; y < thumb.height(); ++y) {
      for (int x = 0; x < thumb.width(); ++x) {
        const bool dark = Blocks(x * width / shown.width(), y * height / shown.height());
        QCOMPARE(thumb.pixel(x, y), dark ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
      }
    }
  }

  void tileClicked_selectsItsSlotAsItsButtonDoes_data() {
    QTest::addColumn<int>("slot");
    QTest::newRow("used") << 4;
    QTest::newRow("empty") << 11;
    QTest::newRow("last") << 19;
  }
  void tileClicked_selectsItsSlotAsItsButtonDoes() {
    QFETCH(int, slot);
    QTemporaryDir dir;
    TestWindow w;
    ShowTimeline(w);
    Use(w, dir, {4, -30, 0, 3, 0, 0, 0, 20});
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    QTest::mouseClick(Tile(w, slot), Qt::LeftButton);
    QCOMPARE(w.project().CurrentPic, slot);
    QCOMPARE(w.p()->SlotGroup->checkedId(), slot);
    QCOMPARE(ControlsDiffer(w, w.form->State()), QString());
    QCOMPARE(w.c()->ScrollBarStartX->value(), slot == 4 ? -30 : 0);
    for (int k = 0; k < mirelo::kSlotCount; ++k) QCOMPARE(Tile(w, k)->lineWidth(), k == slot ? 2 : 1);
  }

  void strip_slotChosenByItsButton_scrollsItsTileIntoView() {
    TestWindow w;
    w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    ShowTimeline(w);
    auto* strip = w.form->Timeline()->findChild<QScrollArea*>(QStringLiteral("ScrollAreaTimeline"));
    QVERIFY(strip);
    const auto inView = [&](int slot) {
      const QRect tile(Tile(w, slot)->mapTo(strip->viewport(), QPoint(0, 0)), Tile(w, slot)->size());
      return strip->viewport()->rect().contains(tile);
    };
    QVERIFY(inView(0));
    QVERIFY(!inView(19));
    for (int slot : {19, 0, 12}) {
      QTest::mouseClick(w.p()->SpeedButtonPic[slot], Qt::LeftButton);
      QTRY_VERIFY2(inView(slot), qPrintable(QStringLiteral("slot %1").arg(slot + 1)));
    }
  }

  void tileDropped_onAnother_swapsAsOneStepThatUndoRestores() {
    QTemporaryDir dir;
    TestWindow w;
    ShowTimeline(w);
    Use(w, dir, {1, 0, 12, 4, 0, 0, 0, 20});
    Use(w, dir, {6, 0, 0, 0, 0, 0, 0, 70});
    const mirelo::ProjectState before = w.form->State();
    const int steps = w.form->UndoStack().count();
    const std::unique_ptr<QMimeData> dragged = SlotDragData(1);
    Drop(Tile(w, 6), *dragged);
    QCOMPARE(w.form->UndoStack().count(), steps + 1);
    QCOMPARE(w.project().Settings[6].MoveX, 4);
    QCOMPARE(w.project().Settings[1].Delay(), 70);
    QCOMPARE(w.project().CurrentPic, 6);
    QCOMPARE(Tile(w, 6)->Move->text(), QStringLiteral("移动 0.03s"));
    QCOMPARE(Tile(w, 1)->Hold->text(), QStringLiteral("停留 0.70s"));
    w.form->Action(EditorCommand::Undo)->trigger();
    QVERIFY(mirelo::SameDocument(w.form->State(), before));
    QCOMPARE(Tile(w, 1)->Move->text(), QStringLiteral("移动 0.03s"));
    QCOMPARE(Tile(w, 6)->Hold->text(), QStringLiteral("停留 0.70s"));
    // A tile dropped on itself is refused and changes nothing.
    const std::unique_ptr<QMimeData> self = SlotDragData(6);
    QDragEnterEvent enter(Tile(w, 6)->rect().center(), Qt::MoveAction, self.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Tile(w, 6), &enter);
    QVERIFY(!enter.isAccepted());
  }

  // A floating dock is a window of its own: choosing a slot there still parts the changes on either side.
  void tileClicked_betweenChangesOfOneBar_partsThemIntoTwoSteps_data() {
    QTest::addColumn<bool>("floating");
    QTest::newRow("docked") << false;
    QTest::newRow("floating") << true;
  }
  void tileClicked_betweenChangesOfOneBar_partsThemIntoTwoSteps() {
    QFETCH(bool, floating);
    TestWindow w;
    w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    ShowTimeline(w);
    w.form->TimelineDock()->setFloating(floating);
    QCOMPARE(w.form->TimelineDock()->isWindow(), floating);
    const int steps = w.form->UndoStack().count();
    w.c()->ScrollBarMoveX->setValue(3);  // as the mouse wheel does, without a press
    QTest::mouseClick(Tile(w, 1), Qt::LeftButton);
    w.c()->ScrollBarMoveX->setValue(7);
    QCOMPARE(w.form->UndoStack().count(), steps + 2);
    w.form->Action(EditorCommand::Undo)->trigger();
    QCOMPARE(w.project().Settings[0].MoveX, 3);
    QCOMPARE(w.project().Settings[1].MoveX, 0);
  }

  void strip_afterAnEdit_followsItAndItsUndoAndRedo_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Shown>("shown");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const Shown move = [](TestWindow& w) { return Tile(w, 3)->Move->text(); };
    const Shown hold = [](TestWindow& w) { return Tile(w, 3)->Hold->text(); };
    const Shown clears = [](TestWindow& w) { return Tile(w, 3)->Clears->text(); };
    const Shown run = [](TestWindow& w) { return w.form->Timeline()->RunTotal()->text(); };
    QTest::newRow("step bar") << Edit([](TestWindow& w) { w.c()->ScrollBarMoveX->setValue(5); }) << move
                              << QStringLiteral("移动 0.10s") << QStringLiteral("移动 0.04s");
    QTest::newRow("end bar") << Edit([](TestWindow& w) { w.c()->ScrollBarEndX->setValue(-1); }) << move
                             << QStringLiteral("移动 0.10s") << QStringLiteral("移动 ") + kEndless;
    QTest::newRow("hold bar") << Edit([](TestWindow& w) { w.c()->ScrollBarDelay->setValue(123); }) << hold
                              << QStringLiteral("停留 0.20s") << QStringLiteral("停留 1.23s");
    QTest::newRow("endless hold") << Edit([](TestWindow& w) { w.c()->CheckBoxAlwaysDelay->setChecked(true); }) << hold
                                  << QStringLiteral("停留 0.20s") << QStringLiteral("停留 ") + kEndless;
    QTest::newRow("clear radio") << Edit([](TestWindow& w) {
      QTest::mouseClick(w.c()->RadioButtonMoveClearYes, Qt::LeftButton);
    }) << clears << QStringLiteral("不清屏")
                                 << QStringLiteral("移动中清屏");
    // 100 ms start, two moves of 0.10 s and the hold between them.
    QTest::newRow("loop bar") << Edit([](TestWindow& w) { w.c()->ScrollBarTimes->setValue(2); }) << run << kEndless
                              << QStringLiteral("0.50s");
    QTest::newRow("picture cleared") << Edit([](TestWindow& w) { w.form->Action(EditorCommand::ClearSlot)->trigger(); })
                                     << move << QStringLiteral("移动 0.10s") << QStringLiteral("空");
  }
  void strip_afterAnEdit_followsItAndItsUndoAndRedo() {
    QFETCH(Edit, edit);
    QFETCH(Shown, shown);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QTemporaryDir dir;
    TestWindow w;
    ShowTimeline(w);
    Use(w, dir, {3, 0, 20, 2, 0, 0, 0, 20});
    QCOMPARE(shown(w), before);
    // A press of the user's starts a new run of changes, so the edit is a step of its own.
    QTest::mouseClick(Tile(w, 3), Qt::LeftButton);
    edit(w);
    QCOMPARE(shown(w), after);
    w.form->Action(EditorCommand::Undo)->trigger();
    QCOMPARE(shown(w), before);
    w.form->Action(EditorCommand::Redo)->trigger();
    QCOMPARE(shown(w), after);
  }

  void strip_changedWhileHidden_showsTheProjectWhenShownAgain() {
    QTemporaryDir dir;
    TestWindow w;
    ShowTimeline(w);
    Use(w, dir, {0, 0, 0, 0, 0, 0, 0, 20});
    w.form->Action(EditorCommand::ShowTimeline)->trigger();
    QVERIFY(w.form->TimelineDock()->isHidden());
    w.c()->ScrollBarDelay->setValue(45);
    ShowTimeline(w);
    QCOMPARE(Tile(w, 0)->Hold->text(), QStringLiteral("停留 0.45s"));
  }
};

QTEST_MAIN(WindowTimelineTest)
#include "window_timeline_test.moc"
