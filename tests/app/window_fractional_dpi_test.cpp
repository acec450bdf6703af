// The window on a screen of pixel ratio 1.5 (the test runs with QT_SCALE_FACTOR=1.5): every LCD pixel of the
// mock-up is the same block of whole device pixels, centred in the mock-up, and the slot buttons' bevels and
// tiles have no colour blended between two of theirs.

#include <QSet>
#include <QtTest>

#include "app/widgets/artwork.h"
#include "window_fixture.h"

namespace {

bool Checker(int x, int y) { return (x + y) % 2 == 0; }

QImage Rgb(const QImage& image) {
  QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  rgb.setDevicePixelRatio(1.0);
  return rgb;
}

QString Hex(QRgb c) { return QString::number(c & 0xffffff, 16).rightJustified(6, u'0'); }

// Where `shown` is not `lcd` drawn in blocks of `scale` device pixels from `origin`, with the window's colour
// around it; empty when it is.
QString BlockMismatch(const QImage& lcd, const QImage& shown, int scale, QPoint origin, QRgb around) {
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QPoint at = (QPoint(x, y) - origin) / scale;
      const bool inside = x >= origin.x() && y >= origin.y() && at.x() < lcd.width() && at.y() < lcd.height();
      const QRgb expected = inside ? lcd.pixel((x - origin.x()) / scale, (y - origin.y()) / scale) : around;
      if (shown.pixel(x, y) != expected)
        return QStringLiteral("device pixel %1,%2 is %3, not %4")
            .arg(x)
            .arg(y)
            .arg(Hex(shown.pixel(x, y)), Hex(expected));
    }
  return {};
}

}  // namespace

class WindowFractionalDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 1.5); }

  void lcd_atRatio1_5_eachPixelOneWholeBlock_centred_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addRow("whole LCD") << 200 << 120;
    QTest::addRow("odd size") << 159 << 96;
    QTest::addRow("narrow") << 7 << 3;
  }

  void lcd_atRatio1_5_eachPixelOneWholeBlock_centred() {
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
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    LcdView* lcd = w.p()->ImagePreView;
    const QImage shown = Rgb(lcd->grab().toImage());
    const QImage pixels = Rgb(lcd->Surface().copy(0, 0, width, height));
    QVERIFY(pixels.pixel(0, 0) == qRgb(0, 0, 0));
    // One device pixel each: two would not fit in one and a half.
    const QPoint origin((shown.width() - width) / 2, (shown.height() - height) / 2);
    QVERIFY(origin.x() > 0 && origin.y() > 0);
    const QString mismatch = BlockMismatch(pixels, shown, 1, origin, lcd->MarginColour().rgb());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    // A preview frame drawn into part of it keeps the blocks where they are.
    lcd->CopyRect(Rgb(QImage::fromData(MakeBmp(5, 3, [](int, int) { return false; }), "BMP")), {0, 0, 4, 2},
                  {1, 0, 5, 2});
    QCoreApplication::processEvents();
    const QString after = BlockMismatch(Rgb(lcd->Surface().copy(0, 0, width, height)), Rgb(lcd->grab().toImage()), 1,
                                        origin, lcd->MarginColour().rgb());
    QVERIFY2(after.isEmpty(), qPrintable(after));
  }

  void slotButton_atRatio1_5_bevelAndTileOnWholeDevicePixels_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("used");
    QTest::addRow("current, used") << 0 << true << true;
    QTest::addRow("empty") << 1 << false << false;
    QTest::addRow("used") << 2 << false << true;
  }

  void slotButton_atRatio1_5_bevelAndTileOnWholeDevicePixels() {
    QFETCH(int, slot);
    QFETCH(bool, checked);
    QFETCH(bool, used);
    QTemporaryDir dir;
    TestWindow w;
    w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    for (int k : {0, 2}) {
      w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("%1.bmp").arg(k), MakeBmp(8, 8, Checker));
      QTest::mouseClick(w.p()->SpeedButtonPic[k], Qt::LeftButton);
      QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    }
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    SlotButton* button = w.p()->SpeedButtonPic[slot];
    QCOMPARE(button->isChecked(), checked);
    const QImage shown = Rgb(button->grab().toImage());
    QCOMPARE(shown.size(), QSize(36, 30));

    // The bevel: one whole device pixel of its two colours, light at the top and left unless checked.
    const QRgb light = checked ? kSlotFrameDark : kSlotFrameLight;
    const QRgb dark = checked ? kSlotFrameLight : kSlotFrameDark;
    for (int x = 0; x < 36; ++x) {
      QCOMPARE(Hex(shown.pixel(x, 0)), Hex(light));
      if (x > 0) QCOMPARE(Hex(shown.pixel(x, 29)), Hex(dark));
    }
    for (int y = 0; y < 30; ++y) {
      QCOMPARE(Hex(shown.pixel(0, y)), Hex(light));
      if (y > 0) QCOMPARE(Hex(shown.pixel(35, y)), Hex(dark));
    }
    // Inside it the face and the tile drawn for this ratio, pixel for pixel: no colour that is neither.
    const QImage tile = Rgb(SlotTile(slot + 1, used, 1.5).toImage());
    QCOMPARE(tile.size(), QSize(30, 30));
    const QRgb face = checked ? kSlotFaceDown : kSlotFace;
    for (int y = 1; y < 29; ++y)
      for (int x = 1; x < 35; ++x) {
        const QPoint inTile(x - 3, y);
        const QRgb expected = tile.rect().contains(inTile) ? tile.pixel(inTile) : face;
        QVERIFY2(shown.pixel(x, y) == expected, qPrintable(QStringLiteral("device pixel %1,%2 is %3, not %4")
                                                               .arg(x)
                                                               .arg(y)
                                                               .arg(Hex(shown.pixel(x, y)), Hex(expected))));
      }
    // And the tile's own bevel is of its two colours and the face alone.
    const QSet<QRgb> bevel{qRgb(64, 112, 208), qRgb(168, 200, 248), qRgb(24, 56, 136)};
    for (int i = 0; i < 30; ++i)
      for (const QPoint at : {QPoint(i, 0), QPoint(i, 2), QPoint(0, i), QPoint(2, i), QPoint(29, i), QPoint(i, 29)}) {
        if (used && at.x() >= 17 && at.y() <= 12) continue;  // the corner mark
        QVERIFY2(bevel.contains(tile.pixel(at) | 0xff000000u),
                 qPrintable(QStringLiteral("tile pixel %1,%2 is %3").arg(at.x()).arg(at.y()).arg(Hex(tile.pixel(at)))));
      }
  }
};

QTEST_MAIN(WindowFractionalDpiTest)
#include "window_fractional_dpi_test.moc"
