// The preview on the LCD mock-up, with the clock and the timers stepped by hand.

#include <QtTest>

#include "window_fixture.h"

namespace {

// A 10 x 10 dark square.
QString WriteSquare(const QTemporaryDir& dir, const QString& name, int side = 10) {
  // Solid dark, so the dark columns of a row give the square's position and width directly, and a
  // gap can only come from the LCD.
  return WriteFile(dir, name, MakeBmp(side, side, [](int, int) { return true; }));
}

// Dark LCD columns of row y, as a compact string such as "0-4,9".
QString DarkColumns(TestWindow& w, int y) {
  // For the dark columns 0 to 4 and 9, the run opened at 0 is closed at x = 5 as "0-4", and the
  // one opened at 9 is closed at x = 10 as the single number "9".
  QStringList runs;
  int start = -1;
  // Goes one column past the last, where dark is false without asking the LCD, so that a run
  // reaching column 199 is closed too. On a narrower LCD the columns beyond its edge must read as
  // light.
  for (int x = 0; x <= 200; ++x) {
    const bool dark = x < 200 && w.LcdDark(x, y);
    if (dark && start < 0) start = x;
    if (!dark && start >= 0) {
      runs << (start == x - 1 ? QString::number(start) : QStringLiteral("%1-%2").arg(start).arg(x - 1));
      start = -1;
    }
  }
  return runs.join(QLatin1Char(','));
}

// Uses the project's present height, so it also holds after the LCD has been resized.
bool LcdBlank(TestWindow& w) {
  for (int y = 0; y < w.project().LcdHeight; ++y)
    if (!DarkColumns(w, y).isEmpty()) return false;
  return true;
}

// Loads the square into slot 0 and sets its move along X.
void LoadMovingSquare(TestWindow& w, const QTemporaryDir& dir, int startX, int endX, int step) {
  // Expects slot 0 to be current, as in a new window. Equal start and end with step 0 make a
  // picture that stands still and goes straight to its hold.
  w.dialogs.OpenAnswers << WriteSquare(dir, QStringLiteral("square.bmp"));
  QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  // Selected again after the load, so that the three scroll bars below edit slot 0.
  QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
  w.c()->ScrollBarStartX->setValue(startX);
  w.c()->ScrollBarEndX->setValue(endX);
  w.c()->ScrollBarMoveX->setValue(step);
}

// Starts the preview and runs the 100 ms wait before the first frame, so that frame is on the LCD
// on return. The preview must be stopped beforehand, because the same button stops a running one.
void Start(TestWindow& w) {
  QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
  QCOMPARE(w.aniTimer->interval, 100);
  w.RunAniTimer();
}

}  // namespace

class WindowPreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void start_click_clearsAndShowsFirstFrameAfter100ms() {
    QTemporaryDir dir;
    TestWindow w;
    LoadMovingSquare(w, dir, -5, 5, 5);
    // Puts something on the LCD first; otherwise the check for a blank one after the start would
    // prove nothing.
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);  // the still picture is on the LCD
    QVERIFY(w.LcdDark(0, 0));
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    QCOMPARE(w.Caption(), QStringLiteral("停止播放"));
    QVERIFY(LcdBlank(w));
    QVERIFY(w.aniTimer->IsActive());
    QCOMPARE(w.aniTimer->interval, 100);
    QVERIFY(!w.stepTimer->IsActive());
    w.RunAniTimer();
    QCOMPARE(DarkColumns(w, 0), QStringLiteral("0-4"));  // at x = -5, half the square is on the LCD
    QVERIFY(w.stepTimer->IsActive());
  }

  void move_steps_drawFramesAtTheirPositionsAndHold() {
    QTemporaryDir dir;
    TestWindow w;
    // Two steps of 32 lead exactly from -5 over 27 to 59, so the move arrives. The 10 columns at
    // 59 would reach 68, but the LCD set to 64 ends at 63.
    LoadMovingSquare(w, dir, -5, 59, 32);
    w.p()->ScrollBarWidth->setValue(64);
    Start(w);
    // Row 9 is the last row of the square; row 10, checked further down, is the first one below it
    // and must stay light.
    QCOMPARE(DarkColumns(w, 9), QStringLiteral("0-4"));
    w.NextStep();
    QCOMPARE(DarkColumns(w, 9), QStringLiteral("0-4,27-36"));  // no clear between steps: a trail
    w.NextStep();
    QCOMPARE(DarkColumns(w, 9), QStringLiteral("0-4,27-36,59-63"));  // arrived, clipped at the LCD's edge
    QCOMPARE(DarkColumns(w, 10), QString());
    // On arrival control passes from the step timer to the other one, which now measures the hold.
    QVERIFY(!w.stepTimer->IsActive());
    QVERIFY(w.aniTimer->IsActive());
    QCOMPARE(w.aniTimer->interval, 200);  // the default hold of 0.20 s
    QCOMPARE(w.Caption(), QStringLiteral("停止播放"));
  }

  void move_withMoveClear_showsEachFrameAlone() {
    QTemporaryDir dir;
    TestWindow w;
    LoadMovingSquare(w, dir, 0, 40, 20);
    QTest::mouseClick(w.c()->RadioButtonMoveClearYes, Qt::LeftButton);
    Start(w);
    // The frames stand at 0, 20 and 40. With the clearing on, the earlier position is gone each
    // time, where the test above finds a trail.
    w.NextStep();
    QCOMPARE(DarkColumns(w, 0), QStringLiteral("20-29"));
    w.NextStep();
    QCOMPARE(DarkColumns(w, 0), QStringLiteral("40-49"));
  }

  void dispClear_nextPicture_startsOnABlankLcdOnlyWhenSet() {
    QTemporaryDir dir;
    TestWindow w;
    LoadMovingSquare(w, dir, 0, 0, 0);  // slot 0 at (0, 0)
    // Both rounds use the same window. The stop click at the end of a round matters, as Start in
    // the next one would otherwise stop the preview.
    for (bool clear : {false, true}) {
      QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
      w.dialogs.OpenAnswers << WriteSquare(dir, QStringLiteral("b.bmp"), 4);
      QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
      QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
      w.c()->ScrollBarStartX->setValue(50);  // slot 1 at (50, 0)
      QTest::mouseClick(clear ? w.c()->RadioButtonDispClearYes : w.c()->RadioButtonDispClearNo, Qt::LeftButton);
      Start(w);
      w.RunAniTimer();  // the hold of slot 0 runs out: slot 1 is drawn
      // Slot 1's square is 4 wide at x = 50, so it covers 50 to 53. Without the clearing, slot 0's
      // columns 0 to 9 remain beside it.
      QCOMPARE(DarkColumns(w, 0), clear ? QStringLiteral("50-53") : QStringLiteral("0-9,50-53"));
      QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    }
  }

  void steps_followTheClocksHundredths() {
    QTemporaryDir dir;
    TestWindow w;
    LoadMovingSquare(w, dir, 0, 40, 20);
    // The hundredths change at multiples of 10 ms. This time and the one 100 ms later, after the
    // initial wait, both lie 7 ms before such a change, so 7 is the interval expected.
    w.clock->Now = 1'000'003;  // 7 ms before the next change of the hundredths
    Start(w);
    QCOMPARE(w.stepTimer->interval, 7);
    // Fired early, within the same hundredth: the step waits for the change.
    w.clock->Now = 1'000'109;
    // Fired directly, with the clock at the value set above: 1'000'109 is still 1 ms short of the
    // change, so nothing is drawn and the timer is armed again for that 1 ms.
    w.stepTimer->Fire();
    QCOMPARE(DarkColumns(w, 0), QStringLiteral("0-9"));
    QCOMPARE(w.stepTimer->interval, 1);
    w.clock->Now = 1'000'110;
    // At the change itself the step is taken and the square appears at 0 + 20.
    w.stepTimer->Fire();
    QCOMPARE(DarkColumns(w, 0), QStringLiteral("0-9,20-29"));
  }

  void holds_delays_armTimerAniForTheirLength_data() {
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("endless");
    QTest::addColumn<int>("milliseconds");
    // The delay counts hundredths of a second, so 20 gives 200 ms. A delay of 0 still waits one
    // hundredth, 10 ms.
    QTest::newRow("0") << 0 << false << 10;
    QTest::newRow("20") << 20 << false << 200;
    QTest::newRow("1000") << 1000 << false << 10000;
    // The endless hold is 65535 hundredths and overrides the 20 set beside it.
    QTest::newRow("endless") << 20 << true << 655350;
  }

  void holds_delays_armTimerAniForTheirLength() {
    QFETCH(int, delay);
    QFETCH(bool, endless);
    QFETCH(int, milliseconds);
    QTemporaryDir dir;
    TestWindow w;
    // A picture that stands still arrives with its first frame, so the hold is already armed when
    // Start returns.
    LoadMovingSquare(w, dir, 0, 0, 0);
    w.c()->ScrollBarDelay->setValue(delay);
    if (endless) QTest::mouseClick(w.c()->CheckBoxAlwaysDelay, Qt::LeftButton);
    Start(w);
    QCOMPARE(w.aniTimer->interval, milliseconds);
    QCOMPARE(w.Caption(), QStringLiteral("停止播放"));
  }

  void loops_timesOne_endsAtTheLastArrivalKeepingTheFrame() {
    QTemporaryDir dir;
    TestWindow w;
    LoadMovingSquare(w, dir, 30, 30, 0);
    w.c()->ScrollBarTimes->setValue(1);
    // With a single pass the run ends inside Start: arriving at the last picture finishes it at
    // once, with no hold armed and no clearing.
    Start(w);
    QCOMPARE(w.Caption(), QStringLiteral("播放动画"));
    QCOMPARE(w.run().Playing, 0);
    QVERIFY(!w.aniTimer->IsActive());
    QCOMPARE(DarkColumns(w, 0), QStringLiteral("30-39"));
  }

  void loops_timesThree_playsThreePassesEachOnABlankLcd() {
    QTemporaryDir dir;
    TestWindow w;
    LoadMovingSquare(w, dir, 30, 30, 0);
    // Slots 1 and 2 stay empty, so the run also has to pass over a gap.
    QTest::mouseClick(w.p()->SpeedButtonPic[3], Qt::LeftButton);
    w.dialogs.OpenAnswers << WriteSquare(dir, QStringLiteral("b.bmp"), 4);
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);  // slot 3, at (0, 0)
    w.c()->ScrollBarTimes->setValue(3);
    Start(w);
    // Start has already drawn the first frame of pass one, hence the count begins at 1.
    int passes = 1;
    // Three passes of two pictures are six drawings, five of them after Start. The limit of 20
    // keeps a run that never ends from hanging the test.
    for (int tick = 0; tick < 20 && w.run().Playing; ++tick) {
      // Read before the timer runs, as the flag announces that the coming tick opens a new pass.
      const bool newPass = w.run().Restart != 0;
      w.RunAniTimer();
      if (newPass) {
        ++passes;
        QCOMPARE(DarkColumns(w, 0), QStringLiteral("30-39"));  // slot 3's square of the last pass is gone
      }
    }
    QCOMPARE(passes, 3);
    QCOMPARE(w.Caption(), QStringLiteral("播放动画"));
    QCOMPARE(DarkColumns(w, 0), QStringLiteral("0-3,30-39"));
  }

  void stop_duringHold_keepsTheFrame() {
    QTemporaryDir dir;
    TestWindow w;
    LoadMovingSquare(w, dir, 30, 30, 0);
    Start(w);
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    QCOMPARE(w.Caption(), QStringLiteral("播放动画"));
    QVERIFY(!w.aniTimer->IsActive());
    // Stopped during a hold, the LCD keeps its picture, unlike a stop during a move in the next
    // test.
    QCOMPARE(DarkColumns(w, 0), QStringLiteral("30-39"));
  }

  void stop_duringMove_drawsNoMoreAndClears() {
    QTemporaryDir dir;
    TestWindow w;
    // The positions run 0, 4, 8, 12 and miss the end at 10, so the move is sure to be still going
    // when it is stopped.
    LoadMovingSquare(w, dir, 0, 10, 4);  // never arrives
    Start(w);
    w.NextStep();
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    QCOMPARE(w.Caption(), QStringLiteral("播放动画"));
    // The step timer may still be armed after the click. That last step must draw nothing and
    // leave the LCD blank.
    if (w.stepTimer->IsActive()) w.NextStep();
    QVERIFY(LcdBlank(w));
    QVERIFY(!w.stepTimer->IsActive());
    QVERIFY(!w.aniTimer->IsActive());
  }

  void stoppingHandlers_duringMove_stopThePreview_data() {
    QTest::addColumn<QString>("handler");
    QTest::addColumn<bool>("stillPictureShown");
    // The second value tells whether the handler draws the still picture again, which then covers
    // the LCD's corner at (0, 0).
    QTest::newRow("load, cancelled") << "load" << false;
    QTest::newRow("save, refused") << "save" << false;
    QTest::newRow("reset") << "reset" << false;
    QTest::newRow("editor") << "editor" << false;
    QTest::newRow("lcd width") << "width" << true;
  }

  void stoppingHandlers_duringMove_stopThePreview() {
    QFETCH(QString, handler);
    QFETCH(bool, stillPictureShown);
    QTemporaryDir dir;
    TestWindow w;
    // From 50 in steps of 4 the move passes 98 and 102 and never meets 100, so it cannot end
    // before the handler stops it.
    LoadMovingSquare(w, dir, 50, 100, 4);
    Start(w);
    w.NextStep();
    // No answer is left in the queue after the first load, so this file dialog counts as
    // cancelled; the click alone must stop the preview.
    if (handler == QLatin1String("load")) QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    if (handler == QLatin1String("save")) QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    if (handler == QLatin1String("reset")) QTest::mouseClick(w.p()->ButtonReset, Qt::LeftButton);
    if (handler == QLatin1String("editor")) w.c()->ScrollBarMoveY->setValue(3);
    if (handler == QLatin1String("width")) w.p()->ScrollBarWidth->setValue(150);
    QCOMPARE(w.run().Playing, 0);
    QCOMPARE(w.Caption(), QStringLiteral("播放动画"));
    // Lets a stopped move run out its pending step, with a bound of three so that a timer that
    // keeps arming itself fails the check below instead of looping.
    for (int i = 0; i < 3 && w.stepTimer->IsActive(); ++i) w.NextStep();
    QVERIFY(!w.stepTimer->IsActive());
    // A handler that redrew the still picture keeps it; otherwise the stopped move leaves a white LCD.
    QCOMPARE(w.LcdDark(0, 0), stillPictureShown);
    // After one step the square covers columns 54 to 63, so a light pixel at column 60 shows that
    // the moving frame is gone.
    QVERIFY(!w.LcdDark(60, 5));
  }

  void slotClick_duringMoveWithSameValues_drawsTheSelectedPicture() {
    QTemporaryDir dir;
    TestWindow w;
    LoadMovingSquare(w, dir, 0, 100, 20);
    QTest::mouseClick(w.c()->RadioButtonMoveClearYes, Qt::LeftButton);
    QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
    // Slot 1: a 3 x 3 picture with the same settings as slot 0, so switching stops nothing.
    w.dialogs.OpenAnswers << WriteSquare(dir, QStringLiteral("small.bmp"), 3);
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
    // The values must equal those of slot 0, since a control that changes on the switch would stop
    // the preview.
    w.c()->ScrollBarStartX->setValue(0);
    w.c()->ScrollBarEndX->setValue(100);
    w.c()->ScrollBarMoveX->setValue(20);
    QTest::mouseClick(w.c()->RadioButtonMoveClearYes, Qt::LeftButton);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    Start(w);
    QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
    QCOMPARE(w.run().Playing, 1);
    w.NextStep();
    // The run keeps its own position, 0 + 20, but takes the picture of the slot now selected, 3
    // wide and 3 high. Row 5 is therefore light, and the cleared first frame leaves nothing there
    // either.
    QCOMPARE(DarkColumns(w, 0), QStringLiteral("20-22"));  // slot 1's picture at slot 0's position
    QCOMPARE(DarkColumns(w, 5), QString());
  }

  void slotClick_duringMoveWithOtherValues_stops() {
    QTemporaryDir dir;
    TestWindow w;
    LoadMovingSquare(w, dir, 0, 100, 20);
    Start(w);
    QTest::mouseClick(w.p()->SpeedButtonPic[7], Qt::LeftButton);  // empty: its defaults differ
    QCOMPARE(w.run().Playing, 0);
    QCOMPARE(w.Caption(), QStringLiteral("播放动画"));
  }

  void pictureVanished_beforeItsTick_isSkippedOrEndsTheRun() {
    QTemporaryDir dir;
    TestWindow w;
    LoadMovingSquare(w, dir, 0, 0, 0);
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    // Removed between the click and the first tick. It is the only picture, so the run finds
    // nothing to play and ends with both timers idle.
    QFile::remove(dir.filePath(QStringLiteral("square.bmp")));
    w.RunAniTimer();
    QCOMPARE(w.Caption(), QStringLiteral("播放动画"));
    QCOMPARE(w.run().Playing, 0);
    QVERIFY(!w.aniTimer->IsActive());
    QVERIFY(!w.stepTimer->IsActive());
  }

  void pictureUnreadable_atItsTick_namesItAndStops() {
    QTemporaryDir dir;
    TestWindow w;
    LoadMovingSquare(w, dir, 0, 0, 0);
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    // The file is replaced under the same name by one of 24 bits per pixel: it exists but cannot
    // be used, which calls for a message rather than a skip.
    BmpOptions deep;
    deep.bitsPerPixel = 24;
    const QString path = WriteFile(dir, QStringLiteral("square.bmp"),
                                   MakeBmp(
                                       10, 10, [](int, int) { return true; }, deep));
    w.RunAniTimer();
    QCOMPARE(w.Caption(), QStringLiteral("播放动画"));
    // Polls while events are processed, so the message may also arrive after the tick has
    // returned.
    QTRY_COMPARE(w.dialogs.Messages.size(), 1);
    QVERIFY(w.dialogs.Messages.first().contains(path));
    QVERIFY(!w.aniTimer->IsActive());
  }

  void stopClick_afterEveryFileVanished_stillStops() {
    QTemporaryDir dir;
    TestWindow w;
    LoadMovingSquare(w, dir, 0, 0, 0);
    Start(w);  // holding
    QFile::remove(dir.filePath(QStringLiteral("square.bmp")));
    // With no picture left a click would have nothing to start, but a running preview must still
    // take it as a stop.
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    QCOMPARE(w.Caption(), QStringLiteral("播放动画"));
    QVERIFY(!w.aniTimer->IsActive());
  }

  void start_duringDraining_beginsAfreshOnABlankLcd() {
    QTemporaryDir dir;
    TestWindow w;
    LoadMovingSquare(w, dir, 0, 10, 4);
    Start(w);
    w.NextStep();
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);  // stop: draining
    // The new start has to cancel the step still pending from the stopped move. The run then
    // begins with the full 100 ms wait, and its first frame is at 0 again, not at 4 where the old
    // move had got to.
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);  // start again before the next step
    QVERIFY(LcdBlank(w));
    QVERIFY(!w.stepTimer->IsActive());
    QCOMPARE(w.aniTimer->interval, 100);
    w.RunAniTimer();
    QCOMPARE(DarkColumns(w, 0), QStringLiteral("0-9"));
  }

  void click_withoutPictures_doesNothing() {
    TestWindow w;
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    QCOMPARE(w.Caption(), QStringLiteral("播放动画"));
    QVERIFY(!w.aniTimer->IsActive());
    // The slots are numbered from 0 to 19, so 20 lies past the last one: no picture was found to
    // start with.
    QCOMPARE(w.run().PlayIndex, 20);
  }
};

QTEST_MAIN(WindowPreviewTest)
#include "window_preview_test.moc"
