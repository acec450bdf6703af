// The enlarged LCD view: the mirror of the mock-up, the motion's outlines dragged and its path, and the
// pixels touched up, with the undo of each and the written picture.

#include <QAction>
#include <QtTest>

#include "app/views/lcd_studio.h"
#include "app/views/timeline_panel.h"
#include "bmp/picture_edit.h"
#include "preview/timeline.h"
#include "support/pixel_art.h"
#include "window_fixture.h"

using mirelo::testing_support::Art;
using mirelo::testing_support::FromArt;
using mirelo::testing_support::ToArt;

namespace {

// The returned function holds its own copy of the art, so it stays valid after the caller's art is
// gone. Rows come first in the index, and nothing checks bounds: x and y must lie inside the art.
PixelFn ArtPixels(const Art& art) {
  return [art](int x, int y) { return art[y][x] == '#'; };
}

// One string for the whole picture, so that a failed QCOMPARE prints both pictures and not just
// the first differing row. There is no line break after the last row, which literal expectations
// have to match.
QString Joined(const Art& art) {
  QStringList rows;
  for (const std::string& row : art) rows << QString::fromStdString(row);
  return rows.join(u'\n');
}

// Loads `art` as a picture into slot 0 and opens the enlarged view on it.
LcdStudio* OpenOn(TestWindow& w, const QTemporaryDir& dir, const Art& art, const QString& name = "pic.bmp") {
  const Art rows = art;
  // The answer is queued before the click that makes the program ask for a file. The width is read
  // from the first row, so the art needs at least one row, and the rows must be equally long.
  w.dialogs.OpenAnswers << WriteFile(dir, name, MakeBmp(int(rows[0].size()), int(rows.size()), ArtPixels(rows)));
  QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);  // loading went on to the next slot
  w.form->findChild<QAction*>(QStringLiteral("ActionEnlargedView"))->trigger();
  return w.form->Studio();
}

// A mouse gesture on the canvas at the middle of device pixels.
void Mouse(LcdStudio* s, QEvent::Type type, QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers mods = {}) {
  // CanvasPoint gives the top-left corner of a device pixel's block; half the zoom leads to its
  // middle. At zoom 8 that is 4 across and 4 down, well clear of the neighbouring pixels.
  const QPointF at = QPointF(s->CanvasPoint(pixel.x(), pixel.y())) + QPointF(s->Zoom() / 2.0, s->Zoom() / 2.0);
  // Qt's convention for mouse events: a release no longer counts its own button among those held,
  // while a move names no button of its own and reports the pressed one as held.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, at, s->Canvas()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                    mods);
  // sendEvent delivers at once and does not take ownership, so the event can live on the stack and
  // a test can check the outcome right after the call.
  QApplication::sendEvent(s->Canvas(), &event);
}

// A press at the first point, a move to each later one and a release at the last. The list must
// not be empty. A single point gives a press and a release without a move, that is, a click.
void Drag(LcdStudio* s, const QList<QPoint>& points, Qt::MouseButton button = Qt::LeftButton,
          Qt::KeyboardModifiers mods = {}) {
  Mouse(s, QEvent::MouseButtonPress, points.front(), button, mods);
  for (qsizetype k = 1; k < points.size(); ++k) Mouse(s, QEvent::MouseMove, points[k], button, mods);
  Mouse(s, QEvent::MouseButtonRelease, points.back(), button, mods);
}

// The values go in through the editor's bars and not straight into the project, so a test starts
// from a state in which controls and settings were changed the way a user changes them.
void SetMotion(TestWindow& w, QPoint start, QPoint end, int moveX, int moveY) {
  w.c()->ScrollBarStartX->setValue(start.x());
  w.c()->ScrollBarStartY->setValue(start.y());
  w.c()->ScrollBarEndX->setValue(end.x());
  w.c()->ScrollBarEndY->setValue(end.y());
  w.c()->ScrollBarMoveX->setValue(moveX);
  w.c()->ScrollBarMoveY->setValue(moveY);
}

QPoint StartOf(TestWindow& w) { return {w.c()->ScrollBarStartX->value(), w.c()->ScrollBarStartY->value()}; }
QPoint EndOf(TestWindow& w) { return {w.c()->ScrollBarEndX->value(), w.c()->ScrollBarEndY->value()}; }

// The top-left dark pixel of the LCD, row by row.
QPoint FirstDark(TestWindow& w) {
  // Rows are the outer loop, so the result is the leftmost dark pixel of the topmost row that has
  // one. For a picture with a blank margin this is not the picture's origin: the ring placed at
  // (3, 2) is found at (4, 3).
  for (int y = 0; y < w.project().LcdHeight; ++y)
    for (int x = 0; x < w.project().LcdWidth; ++x)
      if (w.LcdDark(x, y)) return {x, y};
  // An empty LCD gives a point that no pixel has, so a comparison with an expected position fails
  // instead of matching (0, 0) by chance.
  return {-1, -1};
}

// Reads just the top-left corner of the LCD, in the given size. Dark pixels beyond it go
// unnoticed, so this suits a picture shown at (0, 0).
QString LcdArt(TestWindow& w, int width, int height) {
  Art rows = mirelo::testing_support::BlankArt(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (w.LcdDark(x, y)) rows[y][x] = '#';
  return Joined(rows);
}

// The edited pixels are looked up by the file of the current slot. An empty string means there is
// no entry for that file, which differs from an entry whose pixels equal the file's, as after an
// undo.
QString EditedArt(TestWindow& w) {
  const mirelo::MonoImage* edited = w.form->Edits().Find(w.project().PicFile[w.project().CurrentPic]);
  return edited ? Joined(ToArt(*edited)) : QString();
}

// The parts of a widget its paint events drew, since the last Clear.
class PaintedRegion : public QObject {
 public:
  // The object watches the widget through an event filter and does not own it. Qt drops the filter
  // when either of the two is destroyed.
  explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    // Regions add up over several paint events, because Qt may split or merge the repaints of one
    // change.
    if (event->type() == QEvent::Paint) painted_ += static_cast<QPaintEvent*>(event)->region();
    // False passes the event on, so the widget still paints itself while it is being watched.
    return false;
  }
  const QRegion& Region() const { return painted_; }
  void Clear() { painted_ = {}; }

 private:
  QRegion painted_;
};

// Eight by six pixels with a light margin of one: the ring covers columns 1 to 6 and rows 1 to 4,
// its hole columns 2 to 5 and rows 2 to 3. Its first dark pixel is therefore one right of and one
// below the picture's position.
const Art kRing = {
    "........", ".######.", ".#....#.", ".#....#.", ".######.", "........",
};

}  // namespace

// Lets QtTest hold an Art in a data column and fetch it again. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Art)

class WindowStudioTest : public QObject {
  Q_OBJECT

 private slots:
  void view_mirrorsTheMockUp_stillAndPlaying_atEveryZoom() {
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenOn(w, dir, kRing);
    QVERIFY(s && s->isVisible());
    QCOMPARE(w.form->findChild<QAction*>(QStringLiteral("ActionEnlargedView"))->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_L));
    QCOMPARE(s->SpinBoxZoom->minimum(), 2);
    QCOMPARE(s->SpinBoxZoom->maximum(), 8);
    SetMotion(w, {3, 2}, {40, 2}, 20, 0);
    w.c()->RadioButtonMoveClearYes->setChecked(true);
    // Taken after the motion is set, so steps made by the bars themselves do not count against the
    // check at the end.
    const int undoAt = w.form->UndoStack().index();
    // Returns an empty string when the canvas matches the mock-up, otherwise the first place that
    // differs, so that a failure names the zoom and the pixel.
    auto mirrors = [&](int zoom) {
      s->SetZoom(zoom);
      // The grab is brought to a plain 32-bit format so that its pixel values can be compared with
      // those of the mock-up's surface.
      const QImage shown = s->Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QImage lcd = w.p()->ImagePreView->Surface();
      const QPoint o = s->CanvasPoint(0, 0);
      // Each LCD pixel is checked at two opposite corners of its block. At zoom 5 these are
      // offsets (0, 0) and (4, 4), so a block that is shifted or too small shows up without
      // comparing every canvas pixel.
      for (int y = 0; y < w.project().LcdHeight; ++y)
        for (int x = 0; x < w.project().LcdWidth; ++x)
          for (const QPoint corner : {QPoint(0, 0), QPoint(zoom - 1, zoom - 1)}) {
            if (shown.pixel(o + QPoint(x * zoom, y * zoom) + corner) != lcd.pixel(x, y))
              return QStringLiteral("zoom %1 differs at %2,%3").arg(zoom).arg(x).arg(y);
          }
      return QString();
    };
    for (int zoom : {2, 5, 8}) QCOMPARE(mirrors(zoom), QString());
    QCOMPARE(FirstDark(w), QPoint(1, 1));  // the still display: the picture at the LCD's corner
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    w.RunAniTimer();
    w.NextStep();
    // The start (3, 2) plus one step of 20 puts the picture at (23, 2), and the ring's margin adds
    // one on both axes.
    QCOMPARE(FirstDark(w), QPoint(24, 3));  // the second frame of the move
    QCOMPARE(mirrors(3), QString());
    // Zoom, grid and tools are the view's own: nothing of the project changes.
    s->CheckBoxGrid->setChecked(true);
    s->SetTool(StudioTool::Motion);
    QCOMPARE(w.form->UndoStack().index(), undoAt);
  }

  // A frame of the preview draws again the canvas under the pixels it changed, not the whole LCD.
  void playing_redrawsOnlyTheChangedPixels() {
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenOn(w, dir, kRing);
    SetMotion(w, {3, 2}, {40, 2}, 20, 0);
    w.c()->RadioButtonMoveClearYes->setChecked(true);
    s->SetZoom(4);
    // The places checked below, up to column 50 and row 15, must exist on the LCD. Otherwise the
    // checks for untouched pixels would pass without meaning anything.
    QVERIFY(w.project().LcdWidth > 60 && w.project().LcdHeight > 20);
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    w.RunAniTimer();
    QCOMPARE(FirstDark(w), QPoint(4, 3));
    PaintedRegion painted(s->Canvas());
    // Repaints still pending from the zoom and the first frame are let through and then forgotten,
    // so that what is recorded next comes from the one step alone.
    QCoreApplication::processEvents();
    painted.Clear();
    w.NextStep();
    QCOMPARE(FirstDark(w), QPoint(24, 3));
    // A widget's repaint usually waits for the event loop, so the check keeps running events until
    // something has been painted or the time is up.
    QTRY_VERIFY(!painted.Region().isEmpty());
    // The canvas block of one LCD pixel, 4 by 4 because the zoom was set to 4 above. The two
    // numbers have to change together.
    const auto block = [&](int x, int y) { return QRect(s->CanvasPoint(x, y), QSize(4, 4)); };
    // The ring left (4..9, 3..6) for (24..29, 3..6): both places are drawn again, what lies apart is not.
    for (const QPoint changed : {QPoint(4, 3), QPoint(9, 6), QPoint(24, 3), QPoint(29, 6)}) {
      QVERIFY2(painted.Region().contains(block(changed.x(), changed.y())), qPrintable(QString::number(changed.x())));
    }
    // One of these lies below the old place and the other to the right of the new one. Both are
    // outside the rectangle around the two places, so a single repaint spanning both would also
    // pass; a repaint of the whole LCD would not.
    QVERIFY(!painted.Region().intersects(block(4, 15)));
    QVERIFY(!painted.Region().intersects(block(50, 4)));
  }

  void grid_linesBetweenPixels_notOverThem() {
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenOn(w, dir, kRing);
    s->SetZoom(6);
    s->CheckBoxGrid->setChecked(true);
    const QImage shown = s->Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint o = s->CanvasPoint(0, 0);
    // Pixel (1, 1) of the ring is dark: its inside stays dark, its left column is a grid line.
    QCOMPARE(shown.pixel(o + QPoint(6 + 3, 6 + 3)), qRgb(0, 0, 0));
    // At zoom 6 the block of pixel (1, 1) begins at 6 on both axes. This is its leftmost column,
    // where the grid line must show even over a dark pixel.
    QVERIFY(shown.pixel(o + QPoint(6, 6 + 3)) != qRgb(0, 0, 0));
    // The middle of pixel (2, 0), in the picture's light top row: away from the block's edge the
    // grid must leave the colour alone.
    QVERIFY(shown.pixel(o + QPoint(2 * 6 + 3, 3)) == qRgb(255, 255, 255));
  }

  // QtTest runs the test of the same name once for each row built here. The column names and types
  // must match the QFETCH lines there, or the fetch fails at run time.
  void dragOutline_writesTheBars_oneUndoStep_data() {
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<QList<QPoint>>("path");  // device pixels, press first
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("newStart");
    QTest::addColumn<QPoint>("newEnd");
    // The picture is 8 by 6, so the start's outline covers (10..17, 10..15) and the end's (40..47,
    // 20..25). They do not overlap, and the press point alone decides which one is dragged.
    const QPoint s(10, 10), e(40, 20);
    // From press to release the pointer goes 10 right and 5 up, so the end goes from (40, 20) to
    // (50, 15). The point in between leaves no trace in the result.
    QTest::newRow("end moves alone") << s << e << QList<QPoint>{{41, 21}, {45, 19}, {51, 16}} << 0 << s
                                     << QPoint(50, 15);
    // The pointer goes 5 right and 3 down. The end is not shifted by that amount: it lands on the
    // new start, (15, 13), so no motion is left between them.
    QTest::newRow("start takes the end along")
        << s << e << QList<QPoint>{{11, 11}, {16, 14}} << 0 << QPoint(15, 13) << QPoint(15, 13);
    // The drag passes (30, 30) but comes back to its first row. The end's y is still 20
    // afterwards, so what follows depends on the distance from the press to the present point and
    // not on the points passed.
    QTest::newRow("start along one axis: the end follows on it only")
        << s << e << QList<QPoint>{{11, 11}, {30, 30}, {16, 11}} << 0 << QPoint(15, 10) << QPoint(15, 20);
    // Alt is the window manager's on most X desktops: the start goes alone on Ctrl or Shift.
    QTest::newRow("Ctrl moves the start alone")
        << s << e << QList<QPoint>{{11, 11}, {16, 14}} << int(Qt::ControlModifier) << QPoint(15, 13) << e;
    QTest::newRow("Shift moves the start alone")
        << s << e << QList<QPoint>{{11, 11}, {16, 14}} << int(Qt::ShiftModifier) << QPoint(15, 13) << e;
    QTest::newRow("Alt takes the end along")
        << s << e << QList<QPoint>{{11, 11}, {16, 14}} << int(Qt::AltModifier) << QPoint(15, 13) << QPoint(15, 13);
    // The pointer goes 8 left and 4 down. Had the end been taken, the start would have stayed at
    // (20, 20); here both arrive at (12, 24).
    QTest::newRow("where they coincide the start is taken")
        << QPoint(20, 20) << QPoint(20, 20) << QList<QPoint>{{21, 21}, {13, 25}} << 0 << QPoint(12, 24)
        << QPoint(12, 24);
    // Unlimited, the end would go to (440, -380). Each axis stops at its own limit, x at the
    // largest coordinate and y at the smallest.
    QTest::newRow("held at the editors' limits") << s << e << QList<QPoint>{{41, 21}, {41 + 400, 21 - 400}} << 0 << s
                                                 << QPoint(mirelo::kMaxCoord, mirelo::kMinCoord);
    QTest::newRow("a start far outside the LCD can be grabbed")
        << QPoint(-60, -30) << e << QList<QPoint>{{-59, -29}, {-50, -25}} << 0 << QPoint(-51, -26) << QPoint(-51, -26);
    // The point (30, 40) is in neither outline. This row takes the early return of the test, which
    // expects no undo step for a drag without effect.
    QTest::newRow("outside both outlines nothing moves") << s << e << QList<QPoint>{{30, 40}, {60, 60}} << 0 << s << e;
  }
  void dragOutline_writesTheBars_oneUndoStep() {
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    QFETCH(QList<QPoint>, path);
    QFETCH(int, modifiers);
    QFETCH(QPoint, newStart);
    QFETCH(QPoint, newEnd);
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenOn(w, dir, kRing);  // 8 x 6
    SetMotion(w, start, end, 3, 3);
    s->SetTool(StudioTool::Motion);
    // The settings are copied after the motion is set, and serve both as the base for the expected
    // result and as the state an undo must bring back.
    const mirelo::PictureSettings before = w.project().Settings[0];
    const int undoAt = w.form->UndoStack().index();
    // A press outside the widget could not come from a real mouse. For the start at (-60, -30)
    // this requires the canvas to reach beyond the LCD's edge.
    QVERIFY(s->Canvas()->rect().contains(s->CanvasPoint(path.front().x(), path.front().y())));
    Drag(s, path, Qt::LeftButton, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(StartOf(w), newStart);
    QCOMPARE(EndOf(w), newEnd);
    // An empty string means the controls agree with the editor's state, so the drag must not have
    // moved the bars without the state, or the other way round.
    QCOMPARE(ControlsDiffer(w, w.form->State()), QString());
    // Only the positions change: the steps and the rest stay.
    mirelo::PictureSettings expected = before;
    expected.SetStartX(newStart.x());
    expected.SetStartY(newStart.y());
    expected.SetEndX(newEnd.x());
    expected.SetEndY(newEnd.y());
    QVERIFY(w.project().Settings[0] == expected);
    if (newStart == start && newEnd == end) {
      QCOMPARE(w.form->UndoStack().index(), undoAt);
      return;
    }
    // However many moves the drag had, one undo has to take back both positions together.
    QCOMPARE(w.form->UndoStack().index(), undoAt + 1);
    w.form->UndoStack().undo();
    QCOMPARE(StartOf(w), start);
    QCOMPARE(EndOf(w), end);
    QVERIFY(w.project().Settings[0] == before);
  }

  void path_isWhereThePlayerDrawsEachFrame_data() {
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<int>("moveX");
    QTest::addColumn<int>("moveY");
    QTest::addColumn<bool>("arrives");
    // Three steps on each axis, 30 / 10 and 12 / 4, so both arrive in the same frame.
    QTest::newRow("arrives on both axes") << QPoint(0, 0) << QPoint(30, 12) << 10 << 4 << true;
    // The step is given as a positive 10 although x falls from 50 to 10; the direction comes from
    // the two positions.
    QTest::newRow("arrives backwards on one axis") << QPoint(50, 40) << QPoint(10, 40) << 10 << 0 << true;
    // From 0 in steps of 4 the positions are 4, 8 and 12, which pass 10 without landing on it.
    QTest::newRow("overshoots and never arrives") << QPoint(0, 10) << QPoint(10, 10) << 4 << 0 << false;
    // x would arrive after four steps, but y has 20 to go and a step of zero, so the move as a
    // whole does not arrive.
    QTest::newRow("a zero step with a way to go") << QPoint(0, 0) << QPoint(20, 20) << 5 << 0 << false;
    // A zero step is no obstacle when there is no distance to cover, so this counts as arrived.
    QTest::newRow("already there") << QPoint(7, 7) << QPoint(7, 7) << 0 << 0 << true;
  }
  void path_isWhereThePlayerDrawsEachFrame() {
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    QFETCH(int, moveX);
    QFETCH(int, moveY);
    QFETCH(bool, arrives);
    QTemporaryDir dir;
    TestWindow w;
    // A solid picture without a margin: its first dark pixel is its own top-left corner, so
    // FirstDark gives the picture's position directly, without the ring's offset of one.
    LcdStudio* s = OpenOn(w, dir, {"##", "##"});
    SetMotion(w, start, end, moveX, moveY);
    w.c()->RadioButtonMoveClearYes->setChecked(true);
    s->SetTool(StudioTool::Motion);
    s->SetZoom(8);  // room inside each dot that no outline crosses
    const std::vector<mirelo::PreviewMove> dots = s->Path().Positions;
    QCOMPARE(s->Path().Arrives, arrives);
    // The note has a text exactly when the path does not arrive.
    QCOMPARE(s->LabelPathNote->text().isEmpty(), arrives);
    // The dots are drawn where the path says, in the colour that tells whether it arrives.
    const QImage shown = s->Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The middle of the first dot's 8 by 8 block gives the colour that the other dots must share.
    // More red than blue marks a path that does not arrive.
    const QColor dot = shown.pixelColor(s->CanvasPoint(dots.front().X, dots.front().Y) + QPoint(4, 4));
    QCOMPARE(dot.red() > dot.blue(), !arrives);
    for (const mirelo::PreviewMove& at : dots) {
      QCOMPARE(shown.pixel(s->CanvasPoint(at.X, at.Y) + QPoint(4, 4)), dot.rgb());
    }
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    w.RunAniTimer();
    std::vector<QPoint> drawn{FirstDark(w)};
    // As many frames as dots, and for a move that never arrives one more: a place already seen.
    for (std::size_t k = 1; k < dots.size() + (arrives ? 0 : 1); ++k) {
      w.NextStep();
      drawn.push_back(FirstDark(w));
    }
    // The order counts as well as the places: frame k has to be at dot k. The extra frame of a
    // move that never arrives is left out here and checked on its own below.
    for (std::size_t k = 0; k < dots.size(); ++k) QCOMPARE(drawn[k], QPoint(dots[k].X, dots[k].Y));
    if (arrives) {
      // With the last dot drawn the player has to be done moving, so the path has neither stopped
      // early nor left out a frame.
      QVERIFY(w.form->Preview().Player().State() != mirelo::PlayerState::Moving);
    } else {
      QVERIFY(std::any_of(dots.begin(), dots.end(),
                          [&](const mirelo::PreviewMove& m) { return QPoint(m.X, m.Y) == drawn.back(); }));
    }
  }

  void pencilAndFill_changeExactlyTheirPixels_eachUndone_data() {
    QTest::addColumn<int>("tool");  // StudioTool
    QTest::addColumn<QList<QPoint>>("path");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<Art>("after");
    // The picture sits at (0, 0) with the motion tool off, so device pixels are its pixels.
    QTest::newRow("a dot") << int(StudioTool::Pencil) << QList<QPoint>{{3, 2}} << int(Qt::LeftButton) << false
                           << Art{"........", ".######.", ".#.#..#.", ".#....#.", ".######.", "........"};
    // The right button draws light. The line crosses all of row 1, clearing the six dark pixels
    // there and leaving the light ones at both ends as they were.
    QTest::newRow("a light line across the ring")
        << int(StudioTool::Pencil) << QList<QPoint>{{0, 1}, {7, 1}} << int(Qt::RightButton) << false
        << Art{"........", "........", ".#....#.", ".#....#.", ".######.", "........"};
    // The stroke turns at (5, 2). A straight line from the first point to the last would miss part
    // of that corner, so the points in between must be kept, along with the pixels between them.
    QTest::newRow("a freehand line keeps every pixel passed")
        << int(StudioTool::Pencil) << QList<QPoint>{{2, 2}, {5, 2}, {5, 3}} << int(Qt::LeftButton) << false
        << Art{"........", ".######.", ".######.", ".#...##.", ".######.", "........"};
    // The pointer ends 4 across and 5 down. The longer distance sets the length, so the line ends
    // at (5, 5) and not at (4, 4).
    QTest::newRow("Shift snaps to the diagonal")
        << int(StudioTool::Pencil) << QList<QPoint>{{0, 0}, {4, 5}} << int(Qt::LeftButton) << true
        << Art{"#.......", ".######.", ".##...#.", ".#.#..#.", ".######.", ".....#.."};
    // The line would run to column 12; columns 5 to 7 are drawn and the picture keeps its size.
    QTest::newRow("a line leaving the picture is clipped")
        << int(StudioTool::Pencil) << QList<QPoint>{{5, 5}, {12, 5}} << int(Qt::LeftButton) << false
        << Art{"........", ".######.", ".#....#.", ".#....#.", ".######.", ".....###"};
    QTest::newRow("fill inside the ring")
        << int(StudioTool::Fill) << QList<QPoint>{{3, 3}} << int(Qt::LeftButton) << false
        << Art{"........", ".######.", ".######.", ".######.", ".######.", "........"};
    // The ring is one connected dark area, so a light fill started at its corner clears the whole
    // of it.
    QTest::newRow("light fill of the ring itself")
        << int(StudioTool::Fill) << QList<QPoint>{{1, 1}} << int(Qt::RightButton) << false
        << mirelo::testing_support::BlankArt(8, 6);
    // The margin joins up all around the ring and is filled from one corner. The hole is cut off
    // from it and stays light.
    QTest::newRow("fill outside the ring stops at it")
        << int(StudioTool::Fill) << QList<QPoint>{{0, 0}} << int(Qt::LeftButton) << false
        << Art{"########", "########", "##....##", "##....##", "########", "########"};
  }
  void pencilAndFill_changeExactlyTheirPixels_eachUndone() {
    QFETCH(int, tool);
    QFETCH(QList<QPoint>, path);
    QFETCH(int, button);
    QFETCH(bool, shift);
    QFETCH(Art, after);
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenOn(w, dir, kRing);
    s->SetTool(static_cast<StudioTool>(tool));
    // Taken after the tool is chosen, so the difference checked below belongs to the stroke or
    // fill alone.
    const int undoAt = w.form->UndoStack().index();
    Drag(s, path, static_cast<Qt::MouseButton>(button), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(EditedArt(w), Joined(after));
    // The mock-up, and so the preview's picture, shows the edited pixels.
    QCOMPARE(LcdArt(w, 8, 6), Joined(after));
    QCOMPARE(w.form->UndoStack().index(), undoAt + 1);
    // The edit lives in memory until it is saved, and the slot is listed as unsaved for that long.
    QVERIFY(!w.form->SlotsWithUnsavedPictures().empty());
    w.form->UndoStack().undo();
    // After the undo the edited pixels are still found, now equal to the file's. The slot must
    // drop off the unsaved list all the same, so that list cannot go by the mere presence of an
    // entry.
    QCOMPARE(EditedArt(w), Joined(kRing));
    QCOMPARE(LcdArt(w, 8, 6), Joined(kRing));
    QVERIFY(w.form->SlotsWithUnsavedPictures().empty());
    w.form->UndoStack().redo();
    QCOMPARE(LcdArt(w, 8, 6), Joined(after));
    // The preview plays the edited pixels, not the file.
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    w.RunAniTimer();
    QCOMPARE(LcdArt(w, 8, 6), Joined(after));
  }
  void savePicture_copyBeside_overTheSource_orCancelled_data() {
    QTest::addColumn<int>("choice");  // PictureSaveChoice
    QTest::addColumn<QString>("written");
    QTest::newRow("a copy beside it") << int(PictureSaveChoice::Copy) << QStringLiteral("pic-edited.bmp");
    QTest::newRow("over the source") << int(PictureSaveChoice::Overwrite) << QStringLiteral("pic.bmp");
    // An empty name stands for nothing written; the test also derives the expected return value of
    // the save from it.
    QTest::newRow("cancelled") << int(PictureSaveChoice::Cancel) << QString();
  }
  void savePicture_copyBeside_overTheSource_orCancelled() {
    QFETCH(int, choice);
    QFETCH(QString, written);
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenOn(w, dir, kRing);
    const QString source = dir.filePath(QStringLiteral("pic.bmp"));
    const QByteArray sourceBytes = ReadFile(source);
    s->SetTool(StudioTool::Fill);
    Drag(s, {{3, 3}});
    const Art filled = {"........", ".######.", ".######.", ".######.", ".######.", "........"};
    QVERIFY(s->ButtonSavePicture->isEnabled());
    w.dialogs.PictureSaveAnswers << static_cast<PictureSaveChoice>(choice);
    QCOMPARE(w.form->PictureCommands().SaveCurrentPicture(), !written.isEmpty());
    // The recorded question holds the source and the proposed copy, separated by a bar. It is the
    // same for each choice, since the question comes before the answer.
    QCOMPARE(w.dialogs.PictureSaveQuestions,
             QStringList{source + u'|' + dir.filePath(QStringLiteral("pic-edited.bmp"))});
    if (written.isEmpty()) {
      QCOMPARE(ReadFile(source), sourceBytes);
      QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("pic-edited.bmp"))));
      // After a cancel the edit is neither lost nor taken for saved: slot 0 stays on the list.
      QCOMPARE(w.form->SlotsWithUnsavedPictures(), std::vector<int>{0});
      return;
    }
    const QString path = dir.filePath(written);
    mirelo::MonoImage onDisk;
    QCOMPARE(mirelo::ReadMonoPixels(ToFsPath(path), 8, 6, onDisk), mirelo::PixelRead::Ok);
    QCOMPARE(Joined(ToArt(onDisk)), Joined(filled));
    QCOMPARE(FromFsPath(w.project().PicFile[0]), path);  // the slot uses what was written
    QCOMPARE(LcdArt(w, 8, 6), Joined(filled));
    QVERIFY(w.form->SlotsWithUnsavedPictures().empty());
    QVERIFY(!s->ButtonSavePicture->isEnabled());
    if (choice == int(PictureSaveChoice::Copy)) QCOMPARE(ReadFile(source), sourceBytes);
    // The copy, made here, is written over without a question; a source from elsewhere is asked about again.
    Drag(s, {{0, 0}});
    // For the copy this answer stays in the queue, since no question is expected. For the
    // overwritten source it is used up by the second one.
    w.dialogs.PictureSaveAnswers << PictureSaveChoice::Overwrite;
    QVERIFY(w.form->PictureCommands().SaveCurrentPicture());
    QCOMPARE(w.dialogs.PictureSaveQuestions.size(), choice == int(PictureSaveChoice::Copy) ? 1 : 2);
  }

  void unsavedPixels_areNamedOnClose_andWrittenWhenSaveIsChosen() {
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenOn(w, dir, kRing);
    w.dialogs.SaveProjectAnswers << dir.filePath(QStringLiteral("p.json"));
    // Saved before the drawing, so the project already has a file and the close below need not ask
    // for a name.
    QVERIFY(w.form->SaveProject());
    s->SetTool(StudioTool::Pencil);
    Drag(s, {{3, 3}});
    w.form->show();
    w.form->close();  // no answer: cancelled
    // One question names both the project and the picture, as the stroke leaves the project
    // changed too.
    QCOMPARE(w.dialogs.Questions, QStringList{QStringLiteral("p.json、pic.bmp")});
    QVERIFY(w.form->isVisible());
    // Two answers are needed: the first chooses to save, the second says where the touched-up
    // picture goes. Without the second, the picture's question would count as cancelled.
    w.dialogs.SaveChangesAnswers << SaveChangesAnswer::Save;
    w.dialogs.PictureSaveAnswers << PictureSaveChoice::Copy;
    w.form->close();
    QVERIFY(!w.form->isVisible());
    mirelo::MonoImage onDisk;
    QCOMPARE(mirelo::ReadMonoPixels(ToFsPath(dir.filePath(QStringLiteral("pic-edited.bmp"))), 8, 6, onDisk),
             mirelo::PixelRead::Ok);
    QVERIFY(onDisk.IsDark(3, 3));
    // The project saved names the copy.
    QVERIFY(ReadFile(dir.filePath(QStringLiteral("p.json"))).contains("pic-edited.bmp"));
  }

  void newPicture_blankOfTheChosenSize_loadedIntoTheSlot_andUndone() {
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenOn(w, dir, kRing);
    // The width bar is set to a value unlike the ring's width, so the proposed size shows that its
    // width comes from this bar; the height comes from the LCD.
    w.p()->ScrollBarWidth->setValue(120);
    w.dialogs.NewPictureSize = QSize(12, 5);
    w.dialogs.SavePictureAnswers << dir.filePath(QStringLiteral("new.bmp"));
    s->ButtonNewPicture->click();
    QCOMPARE(w.dialogs.ProposedPictureSize, QSize(120, w.project().LcdHeight));
    const QString path = dir.filePath(QStringLiteral("new.bmp"));
    QCOMPARE(FromFsPath(w.project().PicFile[0]), path);
    QCOMPARE(w.project().PicSize[0].Width, 12);
    QCOMPARE(w.project().PicSize[0].Height, 5);
    mirelo::MonoImage onDisk;
    QCOMPARE(mirelo::ReadMonoPixels(ToFsPath(path), 12, 5, onDisk), mirelo::PixelRead::Ok);
    QCOMPARE(Joined(ToArt(onDisk)), Joined(mirelo::testing_support::BlankArt(12, 5)));
    // Drawn on and saved, a picture made here is written over without a question.
    s->SetTool(StudioTool::Pencil);
    Drag(s, {{0, 4}, {11, 4}});
    QVERIFY(w.form->PictureCommands().SaveCurrentPicture());
    QVERIFY(w.dialogs.PictureSaveQuestions.isEmpty());
    QCOMPARE(mirelo::ReadMonoPixels(ToFsPath(path), 12, 5, onDisk), mirelo::PixelRead::Ok);
    QCOMPARE(Joined(ToArt(onDisk)),
             QStringLiteral("............\n............\n............\n............\n############"));
    // Two undos lead from the drawn line back to the ring, so the save in between added no step of
    // its own.
    w.form->UndoStack().undo();  // the line
    w.form->UndoStack().undo();  // the new picture
    QCOMPARE(FromFsPath(w.project().PicFile[0]), dir.filePath(QStringLiteral("pic.bmp")));
    QCOMPARE(LcdArt(w, 8, 6), Joined(kRing));
  }

  void newPicture_sizeRefused_saysWhyAndWritesNothing() {
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenOn(w, dir, kRing);
    // This width is refused. One message is expected, and no file name may be proposed, so the
    // refusal has to come before the question where to save.
    w.dialogs.NewPictureSize = QSize(256, 10);
    s->ButtonNewPicture->click();
    QCOMPARE(w.dialogs.Messages.size(), 1);
    QVERIFY(w.dialogs.ProposedPicture.isEmpty());
    QCOMPARE(FromFsPath(w.project().PicFile[0]), dir.filePath(QStringLiteral("pic.bmp")));
  }
  void saveAnimation_writesTouchedUpPicturesFirst_andPlaysTheirPixels() {
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenOn(w, dir, kRing);
    s->SetTool(StudioTool::Fill);
    Drag(s, {{0, 0}});
    const Art filled = {"########", "########", "##....##", "##....##", "########", "########"};
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    const QString out = dir.filePath(QStringLiteral("a.ani"));
    w.dialogs.SaveAnswers << out;
    w.dialogs.PictureSaveAnswers << PictureSaveChoice::Copy;
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QCOMPARE(FromFsPath(w.project().PicFile[0]), dir.filePath(QStringLiteral("pic-edited.bmp")));
    // The comparison starts at byte 80 of the written file. The expected block is built from the
    // filled art, so an animation written from the ring in the source file would fail here.
    QCOMPARE(ReadFile(out).mid(80), ExpectedBlock(w.project().Settings[0], 8, 6, ArtPixels(filled), false));
  }
  void saveProject_writesTouchedUpPicturesFirst_aCancelSavesNothing() {
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenOn(w, dir, kRing);
    const QString project = dir.filePath(QStringLiteral("p.json"));
    w.dialogs.SaveProjectAnswers << project;
    QVERIFY(w.form->SaveProject());
    s->SetTool(StudioTool::Pencil);
    Drag(s, {{3, 3}});
    QVERIFY(w.form->isWindowModified());
    // No picture answer is queued, which the dialogs treat as a cancel. The project must then not
    // be written either, or it would be marked as saved while an edit is still pending.
    QVERIFY(!w.form->SaveProject());  // the copy question cancelled
    QVERIFY(!ReadFile(project).contains("pic-edited.bmp"));
    QVERIFY(w.form->isWindowModified());
    w.dialogs.PictureSaveAnswers << PictureSaveChoice::Copy;
    QVERIFY(w.form->SaveProject());
    QVERIFY(ReadFile(project).contains("pic-edited.bmp"));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("pic-edited.bmp"))));
    QVERIFY(!w.form->isWindowModified());
  }
  void timeline_showsTheTouchedUpPixels_andTheFileAgainOnUndo() {
    QTemporaryDir dir;
    TestWindow w;
    LcdStudio* s = OpenOn(w, dir, kRing);
    QAction* timeline = w.form->findChild<QAction*>(QStringLiteral("ActionShowTimeline"));
    timeline->trigger();
    QVERIFY(timeline->isChecked());
    auto* panel = w.form->findChild<TimelinePanel*>();
    QVERIFY(panel);
    // The tile is fetched anew on every call and not kept, so the check also holds if an edit
    // replaces the tile or its picture.
    auto thumbnail = [&] { return panel->Tile(0)->Picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32); };
    // The expected image goes through the same scaling as the panel's. The test therefore tells
    // which pixels are shown, not whether the scaling itself is right.
    auto expected = [](const Art& art) {
      return SharpThumbnail(mirelo::ToQImage(FromArt(art)), QSize(kThumbnailWidth, kThumbnailHeight))
          .convertToFormat(QImage::Format_RGB32);
    };
    QCOMPARE(thumbnail(), expected(kRing));
    s->SetTool(StudioTool::Fill);
    Drag(s, {{3, 3}});
    QCOMPARE(thumbnail(), expected({"........", ".######.", ".######.", ".######.", ".######.", "........"}));
    w.form->UndoStack().undo();
    QCOMPARE(thumbnail(), expected(kRing));
  }
  // The export plays the pixels the preview shows: an edit not yet written is in the GIF.
  void exportGif_afterAnUnsavedEdit_writesTheEditedPixels() {
    QTemporaryDir dir;
    TestWindow w;
    OpenOn(w, dir, kRing);
    // Exports with the same two numbers each time, so that any difference between the files comes
    // from the pixels. The name differs per call, which keeps the results apart.
    auto exported = [&](const QString& name) {
      w.dialogs.GifAnswer = GifExportChoice{dir.filePath(name), 1, 1};
      w.form->Action(EditorCommand::ExportGif)->trigger();
      return ReadFile(dir.filePath(name));
    };
    const QByteArray ring = exported(QStringLiteral("ring.gif"));
    // An edit made by a command and not by a stroke: it must reach the export by the same way.
    w.form->PictureCommands().InvertPicture();
    const QByteArray unsaved = exported(QStringLiteral("unsaved.gif"));
    w.dialogs.PictureSaveAnswers << PictureSaveChoice::Overwrite;
    QVERIFY(w.form->PictureCommands().SaveCurrentPicture());
    const QByteArray written = exported(QStringLiteral("written.gif"));
    QVERIFY(!ring.isEmpty());
    QVERIFY(unsaved != ring);
    // The same pixels must give the same bytes, whether they come from memory or from the file.
    // The check before it, against the ring, makes sure the edit shows in the output at all.
    QCOMPARE(unsaved, written);
    QVERIFY(w.dialogs.Messages.isEmpty());
  }
  // The window's commands and their keys work while the enlarged view is the active window; the edit
  // menu names the step.
  void commandKeys_inTheEnlargedView_undoAndRedoItsStroke() {
    QTemporaryDir dir;
    TestWindow w;
    w.form->show();
    LcdStudio* s = OpenOn(w, dir, kRing);
    // Shortcuts depend on which window is active, and activation may take a while to arrive from
    // the window system. Keys sent before that could be lost.
    QVERIFY(QTest::qWaitForWindowActive(s));
    s->SetTool(StudioTool::Pencil);
    Drag(s, {{3, 2}});
    const QString dot = EditedArt(w);
    QVERIFY(dot != Joined(kRing));
    QCOMPARE(w.form->Action(EditorCommand::Undo)->text(), QStringLiteral("撤销 铅笔(&U)"));
    QTest::keyClick(s, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(EditedArt(w), Joined(kRing));
    QCOMPARE(LcdArt(w, 8, 6), Joined(kRing));
    QCOMPARE(w.form->Action(EditorCommand::Redo)->text(), QStringLiteral("重做 铅笔(&R)"));
    QTest::keyClick(s, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(EditedArt(w), dot);
    // Saving the project from there writes the touched-up picture first.
    const QString project = dir.filePath(QStringLiteral("p.json"));
    // The project has no file yet and the picture has an unsaved edit, so this one key press leads
    // to two questions, and both answers must be ready.
    w.dialogs.SaveProjectAnswers << project;
    w.dialogs.PictureSaveAnswers << PictureSaveChoice::Overwrite;
    QTest::keyClick(s, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFile::exists(project));
    QVERIFY(w.form->SlotsWithUnsavedPictures().empty());
  }
};

QTEST_MAIN(WindowStudioTest)
#include "window_studio_test.moc"
