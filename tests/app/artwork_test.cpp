// The icon at each size it is drawn for: the window's 32 pixel icon as it was, and the small sizes crisp.

#include "app/widgets/artwork.h"

#include <QtTest>
#include <set>

namespace {

QImage Argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

}  // namespace

class ArtworkTest : public QObject {
  Q_OBJECT

 private slots:
  // The 32 pixel picture is the one the window has always shown (the PNG rendered before the other sizes
  // were drawn).
  void icon_at32_isTheWindowsOwn() {
    const QImage reference(QStringLiteral(MIRELO_TEST_DATA "/icon/window-icon-32.png"));
    QVERIFY(!reference.isNull());
    QCOMPARE(Argb(MireloIconPixmap(32).toImage()), Argb(reference));
    QCOMPARE(Argb(MireloIcon().pixmap(32, 32).toImage()), Argb(reference));
  }

  void icon_eachSize_isAPictureOfItsOwn_data() {
    QTest::addColumn<int>("size");
    for (int size : kMireloIconSizes) QTest::addRow("%d px", size) << size;
  }

  // The icon carries a picture for every size, so nothing on the desktop scales one from another.
  void icon_eachSize_isAPictureOfItsOwn() {
    QFETCH(int, size);
    const QIcon icon = MireloIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage image = MireloIconPixmap(size).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(Argb(icon.pixmap(size, size).toImage()), Argb(image));
  }

  void icon_smallSizes_haveNoSmoothedPixels_data() {
    QTest::addColumn<int>("size");
    QTest::addRow("16 px") << 16;
    QTest::addRow("24 px") << 24;
  }

  // Below 32 pixels every pixel is either clear or one of the icon's three colours: no edge is blurred.
  void icon_smallSizes_haveNoSmoothedPixels() {
    QFETCH(int, size);
    const std::set<QRgb> colours{qRgb(240, 200, 0), qRgb(40, 40, 48), qRgb(110, 110, 120)};
    const QImage image = Argb(MireloIconPixmap(size).toImage());
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (qAlpha(pixel) == 0) continue;
        QVERIFY2(qAlpha(pixel) == 255 && colours.count(pixel | 0xff000000u),
                 qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(pixel, 8, 16)));
        ++opaque;
      }
    }
    // The chip covers about half of the square.
    QVERIFY(opaque > size * size / 3);
  }
};

QTEST_MAIN(ArtworkTest)
#include "artwork_test.moc"
