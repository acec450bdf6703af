// The enlarged view as a study tool: the study player's controls there and on the timeline, its frames
// against the recorder's (the frames render writes), the onion skin, and the view fitting the desktop
// (outlines back when a preview stops, the zoom following the window, the LCD kept in view).

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "app/views/lcd_studio.h"
#include "app/views/study_controls.h"
#include "app/views/study_driver.h"
#include "app/views/timeline_panel.h"
#include "document/recorder.h"
#include "window_fixture.h"

namespace {

// Loads a 6 x 4 dark-framed picture into each of the first `count` slots and opens the enlarged view.
LcdStudio* OpenWith(TestWindow& w, const QTemporaryDir& dir, int count) {
  for (int k = 0; k < count; ++k) {
    w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("p%1.bmp").arg(k),
                                       MakeBmp(6, 4, [k](int x, int y) { return x == 0 || y == 0 || x == k; }));
  }
  for (int k = 0; k < count; ++k) QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
  w.form->findChild<QAction*>(QStringLiteral("ActionEnlargedView"))->trigger();
  return w.form->Studio();
}

void SetMotion(TestWindow& w, int slot, QPoint start, QPoint end, int moveX, int moveY, int delay, bool moveClear) {
  QTest::mouseClick(w.p()->SpeedButtonPic[slot], Qt::LeftButton);
  w.c()->ScrollBarStartX->setValue(start.x());
  w.c()->ScrollBarStartY->setValue(start.y());
  w.c()->ScrollBarEndX->setValue(end.x());
  w.c()->ScrollBarEndY->setValue(end.y());
  w.c()->ScrollBarMoveX->setValue(moveX);
  w.c()->ScrollBarMoveY->setValue(moveY);
  w.c()->ScrollBarDelay->setValue(delay);
  (moveClear ? w.c()->RadioButtonMoveClearYes : w.c()->RadioButtonMoveClearNo)->setChecked(true);
}

// The recorder's frames (render's), one per tick of the first pass.
std::vector<QImage> RecordedTicks(TestWindow& w) {
  mirelo::AnimationProject project = w.project();
  project.Header.Times = 2;
  std::vector<QImage> ticks;
  mirelo::PlaybackOptions options;
  options.MaxPasses = 1;
  mirelo::Play(
      project, [&](int slot) { return mirelo::SlotPixels(project, slot, &w.form->Edits()); }, options,
      [&](const mirelo::LcdFrame& f) {
        QImage image(project.LcdWidth, project.LcdHeight, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, f.Dark[std::size_t(y) * image.width() + x] ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        for (int k = 0; k < std::max(f.DurationMs / 10, 1); ++k) ticks.push_back(image);
        return true;
      });
  return ticks;
}

QPoint LcdCornerInView(LcdStudio* s) {
  auto* scroll = s->findChild<QScrollArea*>(QStringLiteral("StudioScroll"));
  return s->Canvas()->mapTo(scroll->viewport(), s->CanvasPoint(0, 0));
}

}  // namespace

class WindowStudyTest : public QObject {
  Q_OBJECT

 private slots:
  // Paused at any tick, stepped either way or scrubbed on the timeline's bar, the view shows the frame the
  // recorder (and so render) gives that tick.
  void pausedAtATick_showsTheRecordersFrame() {
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenWith(w, dir, 3);
    SetMotion(w, 0, {-6, 0}, {30, 0}, 4, 0, 3, false);
    SetMotion(w, 1, {40, 30}, {10, 0}, 5, 5, 0, true);
    SetMotion(w, 2, {0, 40}, {0, 40}, 0, 0, 2, false);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    const std::vector<QImage> ticks = RecordedTicks(w);
    StudyDriver& study = w.form->Study();
    QTest::mouseClick(s->Study->ButtonPlay, Qt::LeftButton);
    QCOMPARE(study.Player().State(), mirelo::StudyState::Playing);
    QCOMPARE(study.Player().Length(), qint64(ticks.size()));
    auto shows = [&](qint64 tick) {
      QCOMPARE(study.Player().Position(), tick);
      QCOMPARE(s->LcdImage(), ticks[std::size_t(tick)]);
    };
    shows(0);
    w.clock->Now += 30;
    w.studyTimer->Fire();
    shows(3);
    QTest::mouseClick(s->Study->ButtonPlay, Qt::LeftButton);  // pause
    QCOMPARE(study.Player().State(), mirelo::StudyState::Paused);
    QTest::mouseClick(s->Study->ButtonForward, Qt::LeftButton);
    shows(4);
    QTest::mouseClick(s->Study->ButtonBack, Qt::LeftButton);
    QTest::mouseClick(s->Study->ButtonBack, Qt::LeftButton);
    shows(2);
    w.form->findChild<QAction*>(QStringLiteral("ActionShowTimeline"))->trigger();
    QSlider* bar = w.form->Timeline()->Study()->SliderPosition;
    QCOMPARE(bar->maximum(), int(ticks.size()) - 1);
    for (int tick : {int(ticks.size()) - 1, 12, 9, 10, 0, 20, 19}) {
      bar->setValue(tick);
      shows(tick);
      QCOMPARE(s->Study->SliderPosition->value(), tick);  // both bars show the one player
    }
    // The motion tool's outlines stay away while the study is on; its end gives the still display back.
    QTest::mouseClick(s->Study->ButtonStop, Qt::LeftButton);
    QVERIFY(!study.Active());
    // The timeline's controls bring the view back to show the frames; closing the view ends the study.
    s->close();
    QTest::mouseClick(w.form->Timeline()->Study()->ButtonForward, Qt::LeftButton);
    QVERIFY(s->isVisible());
    QCOMPARE(study.Player().Position(), qint64(0));  // the current slot's first tick
    s->close();
    QVERIFY(!study.Active());
    QCOMPARE(s->LcdImage(), w.p()->ImagePreView->Surface().copy(0, 0, w.project().LcdWidth, w.project().LcdHeight));
  }

  void speedAndLoop_throughTheControls() {
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenWith(w, dir, 3);
    SetMotion(w, 0, {0, 0}, {20, 0}, 1, 0, 1, true);  // ticks 0..20
    SetMotion(w, 1, {0, 0}, {5, 0}, 1, 0, 1, true);   // ticks 21..26
    SetMotion(w, 2, {0, 0}, {3, 0}, 1, 0, 1, true);   // ticks 27..30
    StudyDriver& study = w.form->Study();
    s->Study->ComboBoxSpeed->setCurrentIndex(s->Study->ComboBoxSpeed->findText(QStringLiteral("4x")));
    s->Study->SpinBoxLoopFrom->setValue(2);
    s->Study->SpinBoxLoopTo->setValue(2);
    s->Study->CheckBoxLoop->setChecked(true);
    // Play starts from the current slot, here the third; the loop of the second takes it there.
    QTest::mouseClick(s->Study->ButtonPlay, Qt::LeftButton);
    QCOMPARE(study.Player().Position(), qint64(21));
    w.clock->Now += 10;  // 4 ticks at 4x
    w.studyTimer->Fire();
    QCOMPARE(study.Player().Position(), qint64(25));
    w.clock->Now += 10;  // 29: round the loop of 6 ticks to 23
    w.studyTimer->Fire();
    QCOMPARE(study.Player().Position(), qint64(23));
    QVERIFY(s->Study->LabelPosition->text().contains(QStringLiteral("2")));
    // Quarter speed: one tick every 40 ms.
    s->Study->ComboBoxSpeed->setCurrentIndex(s->Study->ComboBoxSpeed->findText(QStringLiteral("1/4x")));
    QCOMPARE(w.studyTimer->interval, 40);
    // An edit while paused: the study follows the document, at the same tick.
    QTest::mouseClick(s->Study->ButtonPlay, Qt::LeftButton);
    const qint64 at = study.Player().Position();
    QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
    w.c()->ScrollBarEndX->setValue(8);
    QCOMPARE(study.Player().Length(), qint64(21 + 9 + 4));
    QCOMPARE(study.Player().Position(), at);
    // The main preview button keeps its own run.
    QCOMPARE(w.Caption(), QStringLiteral("播放动画"));
  }

  void onionSkin_neighboursFaintAtRestAndStart_remembered_notOnTheMockUp() {
    QTemporaryDir home;
    QTemporaryDir dir;
    {
      TestWindow w(home.path());
      LcdStudio* s = OpenWith(w, dir, 3);
      SetMotion(w, 0, {50, 30}, {10, 10}, 5, 5, 1, true);
      SetMotion(w, 2, {60, 2}, {30, 10}, 5, 0, 1, true);
      QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);  // at (0, 0)
      s->SetZoom(4);
      QVERIFY(!s->CheckBoxOnion->isChecked());
      const QPoint prevRest = s->CanvasPoint(10, 10) + QPoint(2, 2);  // slot 1's top-left pixel, dark
      const QPoint nextRest = s->CanvasPoint(30, 10) + QPoint(2, 2);
      const QPoint prevStart = s->CanvasPoint(50, 30) + QPoint(2, 2);
      auto at = [&](QPoint p) { return s->Canvas()->grab().toImage().pixelColor(p); };
      QCOMPARE(at(prevRest), QColor(Qt::white));
      s->CheckBoxOnion->setChecked(true);
      s->SpinBoxOnionOpacity->setValue(50);
      const QColor prev = at(prevRest);
      const QColor next = at(nextRest);
      QVERIFY2(prev.red() > 200 && prev.green() < 200 && prev.blue() < 200, qPrintable(prev.name()));
      QVERIFY2(next.blue() > 200 && next.red() < 200, qPrintable(next.name()));
      QCOMPARE(at(prevStart), QColor(Qt::white));  // starts only in the motion tool
      s->SetTool(StudioTool::Motion);
      QVERIFY(at(s->CanvasPoint(50, 30) + QPoint(2, 2)).red() > at(s->CanvasPoint(50, 30) + QPoint(2, 2)).blue());
      // Fainter with a lower opacity.
      s->SpinBoxOnionOpacity->setValue(20);
      QVERIFY(at(s->CanvasPoint(10, 10) + QPoint(2, 2)).green() > prev.green());
      // The mock-up stays black and white.
      const QImage lcd = w.p()->ImagePreView->Surface();
      for (int y = 0; y < w.project().LcdHeight; ++y)
        for (int x = 0; x < w.project().LcdWidth; ++x)
          QVERIFY(lcd.pixel(x, y) == qRgb(0, 0, 0) || lcd.pixel(x, y) == qRgb(255, 255, 255));
    }
    TestWindow again(home.path());
    again.form->ShowStudio();
    QVERIFY(again.form->Studio()->CheckBoxOnion->isChecked());
    QCOMPARE(again.form->Studio()->SpinBoxOnionOpacity->value(), 20);
  }

  // A stopped move still has its last step to come; the motion tool draws its outlines without waiting.
  void previewStopped_motionToolShowsOutlinesAtOnce() {
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenWith(w, dir, 1);
    SetMotion(w, 0, {4, 4}, {60, 4}, 2, 0, 1, true);
    s->SetTool(StudioTool::Motion);
    s->SetZoom(4);
    const QPoint startOutline = s->CanvasPoint(4, 4) + QPoint(1, 12);  // its left edge, halfway down
    auto outlined = [&] {
      const QColor c = s->Canvas()->grab().toImage().pixelColor(startOutline);
      return c.blue() > 150 && c.red() < 100;
    };
    QVERIFY(outlined());
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    w.RunAniTimer();
    w.NextStep();
    QVERIFY(!outlined());
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);  // stop
    QVERIFY(outlined());
  }

  void zoom_followsTheWindowsSize_untilOneIsChosen() {
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenWith(w, dir, 1);
    w.p()->ScrollBarWidth->setValue(100);
    w.p()->ScrollBarHeight->setValue(60);
    QVERIFY(s->ZoomFollowsWindow());
    s->resize(1100, 900);
    QCOMPARE(s->Zoom(), 8);
    s->resize(560, 420);
    const int fits = s->Zoom();
    QVERIFY(fits < 8);
    auto* scroll = s->findChild<QScrollArea*>(QStringLiteral("StudioScroll"));
    QVERIFY(s->Canvas()->width() <= scroll->viewport()->width());
    QVERIFY((100 + 2 * LcdStudio::kMargin) * (fits + 1) > scroll->contentsRect().width() ||
            (60 + 2 * LcdStudio::kMargin) * (fits + 1) > scroll->contentsRect().height());
    const int chosen = fits == 2 ? 3 : 2;
    s->SpinBoxZoom->setValue(chosen);  // the user's choice stays
    QVERIFY(!s->ZoomFollowsWindow());
    QVERIFY(!s->CheckBoxFitZoom->isChecked());
    s->resize(1100, 900);
    QCOMPARE(s->Zoom(), chosen);
    s->CheckBoxFitZoom->setChecked(true);
    QCOMPARE(s->Zoom(), 8);
  }

  void startFarOutside_keepsTheLcdInView() {
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenWith(w, dir, 1);
    s->SetZoom(4);
    s->SetTool(StudioTool::Motion);
    SetMotion(w, 0, {-250, -250}, {10, 10}, 5, 5, 1, true);
    auto* scroll = s->findChild<QScrollArea*>(QStringLiteral("StudioScroll"));
    QVERIFY(s->Canvas()->width() > scroll->viewport()->width());  // the canvas grew towards the start
    QVERIFY2(scroll->viewport()->rect().contains(LcdCornerInView(s)),
             qPrintable(QStringLiteral("%1,%2").arg(LcdCornerInView(s).x()).arg(LcdCornerInView(s).y())));
    SetMotion(w, 0, {250, 200}, {10, 10}, 5, 5, 1, true);
    QVERIFY(scroll->viewport()->rect().contains(LcdCornerInView(s)));
  }
};

QTEST_MAIN(WindowStudyTest)
#include "window_study_test.moc"
