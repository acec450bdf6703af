// The window on a screen of pixel ratio 2 (the test runs with QT_SCALE_FACTOR=2): the LCD mock-up, the slot
// tiles and the icon come out as whole blocks of device pixels, never smoothed.

#include <QtTest>

#include "app/views/lcd_studio.h"
#include "app/widgets/artwork.h"
#include "window_fixture.h"

namespace {

// A checkerboard of one-pixel squares: every LCD pixel differs from its four neighbours, so any blur or
// any block shifted by a device pixel shows.
bool Checker(int x, int y) { return (x + y) % 2 == 0; }

// The pixels alone, whatever pixel ratio the image was made for.
QImage Rgb(const QImage& image) {
  QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  rgb.setDevicePixelRatio(1.0);
  return rgb;
}

// Where device image `shown` (ratio 2) is not `logical` drawn as 2 x 2 blocks; empty when it is.
QString BlockMismatch(const QImage& logical, const QImage& shown) {
  if (shown.size() != logical.size() * 2) {
    return QStringLiteral("shown %1 x %2 for %3 x %4")
        .arg(shown.width())
        .arg(shown.height())
        .arg(logical.width())
        .arg(logical.height());
  }
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != logical.pixel(x / 2, y / 2))
        return QStringLiteral("device pixel %1,%2 is %3, LCD pixel %4,%5 is %6")
            .arg(x)
            .arg(y)
            .arg(shown.pixel(x, y), 8, 16)
            .arg(x / 2)
            .arg(y / 2)
            .arg(logical.pixel(x / 2, y / 2), 8, 16);
  return {};
}

}  // namespace

class WindowHiDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

  void lcd_atRatio2_eachPixelIsATwoByTwoBlock_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addRow("whole LCD") << 200 << 120;
    QTest::addRow("odd size") << 159 << 96;
    QTest::addRow("narrow") << 7 << 3;
  }

  void lcd_atRatio2_eachPixelIsATwoByTwoBlock() {
    QFETCH(int, width);
    QFETCH(int, height);
    QTemporaryDir dir;
    TestWindow w;
    w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    w.p()->ScrollBarWidth->setValue(width);
    w.p()->ScrollBarHeight->setValue(height);
    w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("c.bmp"), MakeBmp(width, height, Checker));
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);  // back from the slot the load moved on to
    LcdView* lcd = w.p()->ImagePreView;
    const QPixmap grabbed = lcd->grab();
    QCOMPARE(grabbed.devicePixelRatio(), 2.0);
    const QImage logical = Rgb(lcd->Surface().copy(0, 0, width, height));
    QVERIFY(!logical.isNull() && logical.pixel(0, 0) == qRgb(0, 0, 0));
    const QString mismatch = BlockMismatch(logical, Rgb(grabbed.toImage()));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  // A preview frame drawn into part of the mock-up repaints only that part; the blocks stay whole.
  void lcd_partialUpdate_keepsWholeBlocks() {
    QTemporaryDir dir;
    TestWindow w;
    w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    LcdView* lcd = w.p()->ImagePreView;
    const QImage picture = Rgb(QImage::fromData(MakeBmp(31, 17, Checker), "BMP"));
    lcd->CopyRect(picture, {0, 0, 30, 16}, {3, 5, 33, 21});
    QCoreApplication::processEvents();
    const QString mismatch = BlockMismatch(Rgb(lcd->Surface().copy(lcd->rect())), Rgb(lcd->grab().toImage()));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  // The enlarged view: each LCD pixel a whole block of zoom x 2 device pixels.
  void enlargedView_atRatio2_eachPixelIsAWholeBlock() {
    QTemporaryDir dir;
    TestWindow w;
    w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("c.bmp"), MakeBmp(159, 96, Checker));
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    w.form->ShowStudio();
    LcdStudio* s = w.form->Studio();
    QVERIFY(QTest::qWaitForWindowExposed(s));
    s->SetZoom(3);
    const QPoint o = s->CanvasPoint(0, 0) * 2;
    const QImage shown = Rgb(s->Canvas()->grab().toImage()).copy(o.x(), o.y(), 200 * 3 * 2, 120 * 3 * 2);
    const QImage lcd = Rgb(w.p()->ImagePreView->Surface().copy(0, 0, 200, 120));
    const QString mismatch = BlockMismatch(lcd.scaled(600, 360, Qt::IgnoreAspectRatio, Qt::FastTransformation), shown);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  void slotTile_atRatio2_isDrawnForIt_data() {
    QTest::addColumn<bool>("used");
    QTest::addRow("empty") << false;
    QTest::addRow("used") << true;
  }

  // The button shows the tile drawn on 40 x 40 pixels, not the 20 pixel one scaled up; its bevel lines
  // are two device pixels wide.
  void slotTile_atRatio2_isDrawnForIt() {
    QFETCH(bool, used);
    const QImage shown = Rgb(SlotTileIcon(7, used).pixmap(QSize(20, 20), 2.0).toImage());
    QCOMPARE(shown.size(), QSize(40, 40));
    QCOMPARE(shown, Rgb(SlotTile(7, used, 2.0).toImage()));
    const QImage small = Rgb(SlotTile(7, used).toImage());
    for (int i = 0; i < 40; ++i) {
      // Edges: the light top rows and left columns, the shaded bottom row and right column, in 2-px blocks.
      for (const QPoint at : {QPoint(i, 0), QPoint(i, 3), QPoint(0, i), QPoint(3, i), QPoint(39, i), QPoint(i, 39)}) {
        if (used && at.x() >= 22 && at.y() <= 18) continue;  // the corner mark and its outline
        QCOMPARE(shown.pixel(at), small.pixel(at.x() / 2, at.y() / 2));
      }
    }
  }

  void windowIcon_atRatio2_isThePictureDrawnForTwiceTheSize() {
    const QIcon icon = MireloIcon();
    for (int size : {16, 24, 32}) {
      QCOMPARE(Rgb(icon.pixmap(QSize(size, size), 2.0).toImage()), Rgb(MireloIconPixmap(size * 2).toImage()));
    }
  }
};

QTEST_MAIN(WindowHiDpiTest)
#include "window_hidpi_test.moc"
