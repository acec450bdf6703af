// A smaller LCD never clips in silence: the slots whose picture no longer fits are marked (red corner, red
// size label, tool tip), and the window asks once, after the change, whether to convert again the pictures
// it converted; the answer yes is one undo step of its own.

#include <QBuffer>
#include <QPainter>
#include <QtTest>

#include "app/texts/editor_texts.h"
#include "app/texts/language.h"
#include "app/views/timeline_panel.h"
#include "app/widgets/artwork.h"
#include "window_fixture.h"

namespace {

QString WritePng(const QTemporaryDir& dir, const QString& name, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(image.rect(), Qt::white);
  painter.setBrush(Qt::black);
  painter.drawEllipse(QRect(width / 4, height / 4, width / 2, height / 2));
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return WriteFile(dir, name, bytes);
}

mirelo::ConvertSettings FitTo(QSize box) {
  mirelo::ConvertSettings s;
  s.Size = mirelo::SizeMode::Fit;
  s.Box = box;
  return s;
}

bool RedCorner(TestWindow& w, int k) {
  return w.p()->SpeedButtonPic[k]->icon().pixmap(20, 20).toImage() == SlotTile(k + 1, true, 1.0, true).toImage();
}

// Slot 1 holds logo.png converted at 200 x 120 through the import, slot 2 a 1-bit BMP of the same size
// loaded as it is; slot 1 is current.
struct Loaded {
  QTemporaryDir dir;
  TestWindow w;
  QString converted = dir.filePath(QStringLiteral("logo.bmp"));

  Loaded() {
    w.dialogs.ImportAnswers << QStringList{WritePng(dir, QStringLiteral("logo.png"), 200, 120)};
    w.dialogs.ConvertAnswers << FitTo({200, 120});
    w.dialogs.SavePictureAnswers << converted;
    w.form->ImportPicture();
    w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("scan.bmp"),
                                       MakeBmp(200, 120, [](int x, int) { return x % 2 == 0; }));
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
  }
};

}  // namespace

class WindowFitTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { InstallTranslations(UiLanguage::Chinese); }

  void smallerLcd_marksTheSlotsAndAsksOnceAfterTheChange_data() {
    QTest::addColumn<int>("how");
    QTest::addRow("model chosen") << 0;
    QTest::addRow("width bar clicked") << 1;
    QTest::addRow("height bar dragged") << 2;
  }

  void smallerLcd_marksTheSlotsAndAsksOnceAfterTheChange() {
    QFETCH(int, how);
    Loaded l;
    TestWindow& w = l.w;
    QVERIFY(!RedCorner(w, 0) && !RedCorner(w, 1));
    QCOMPARE(w.form->UndoStack().count(), 2);
    switch (how) {
      case 0:
        w.c()->ComboBoxAniVer->setCurrentIndex(1);  // KT55: 130 x 64
        break;
      case 1:
        w.p()->ScrollBarWidth->setValue(150);
        w.p()->ScrollBarWidth->setValue(140);  // the same slots as after the first: no new question
        break;
      case 2: {
        QScrollBar* bar = w.p()->ScrollBarHeight;
        bar->setSliderDown(true);
        for (int h = 119; h >= 100; --h) bar->setValue(h);
        QCOMPARE(w.dialogs.YesNoQuestions.size(), 0);  // nothing asked while the bar is held
        bar->setSliderDown(false);
        break;
      }
    }
    QCOMPARE(w.dialogs.YesNoQuestions.size(), 1);
    const QString question = w.dialogs.YesNoQuestions.front();
    QVERIFY2(question.contains(QStringLiteral("有 2 张图片比 LCD")), qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("其中 1 张是在本程序中转换的")), qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("1 张不是在本程序中转换的")), qPrintable(question));
    // Answered no: both marked, nothing converted.
    for (int k : {0, 1}) {
      QVERIFY2(RedCorner(w, k), qPrintable(QString::number(k)));
      QVERIFY(
          w.p()->SpeedButtonPic[k]->toolTip().contains(LargerThanLcdTip(w.project().LcdWidth, w.project().LcdHeight)));
    }
    QCOMPARE(w.p()->LabelPicSize->styleSheet(), QStringLiteral("color: #c00000"));
    QCOMPARE(mirelo::FromFsPath(w.project().PicFile[0]), l.converted);
    // The timeline marks them too: a red frame round the thumbnail, and the tool tip says why.
    w.form->Action(EditorCommand::ShowTimeline)->trigger();
    for (int k : {0, 1}) {
      QLabel* picture = w.form->Timeline()->Tile(k)->Picture;
      QCOMPARE(picture->toolTip(), LargerThanLcdTip(w.project().LcdWidth, w.project().LcdHeight));
      const QImage thumbnail = picture->pixmap().toImage();
      QVERIFY(!thumbnail.isNull());
      QCOMPARE(thumbnail.pixelColor(1, 1), QColor(200, 0, 0));
    }
  }

  void answeredYes_convertedAgainAsOneStep_undoGivesTheOldPictureBack() {
    Loaded l;
    TestWindow& w = l.w;
    const mirelo::ProjectState loaded = w.form->State();
    w.dialogs.YesNoAnswers << true;
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    QCOMPARE(w.dialogs.YesNoQuestions.size(), 1);
    QCOMPARE(mirelo::FromFsPath(w.project().PicFile[0]), l.dir.filePath(QStringLiteral("logo-130x64.bmp")));
    QCOMPARE(w.project().PicSize[0].Width, 107);
    QCOMPARE(w.project().PicSize[0].Height, 64);
    QVERIFY(!RedCorner(w, 0));
    QVERIFY(RedCorner(w, 1));  // loaded as a bitmap: left as it is
    QCOMPARE(w.p()->LabelPicSize->styleSheet(), QString());
    QCOMPARE(w.form->UndoStack().count(), 4);
    QCOMPARE(w.form->UndoStack().undoText(), QStringLiteral("按 LCD 重新转换图片"));

    w.form->Undo();
    QCOMPARE(mirelo::FromFsPath(w.project().PicFile[0]), l.converted);
    QVERIFY(RedCorner(w, 0));
    QCOMPARE(w.p()->LabelPicSize->styleSheet(), QStringLiteral("color: #c00000"));
    w.form->Undo();
    QVERIFY(w.form->State() == loaded);
    QCOMPARE(w.dialogs.YesNoQuestions.size(), 1);  // undo asks nothing
  }

  // Pictures imported as a set and a text picture sized to the LCD are recorded as well, and converted
  // again with the rest.
  void pictureSetAndText_convertedAgainToo() {
    QTemporaryDir dir;
    TestWindow w;
    const QString set = dir.filePath(QStringLiteral("set"));
    QDir().mkpath(set);
    w.dialogs.ImportAnswers << QStringList{WritePng(dir, QStringLiteral("a.png"), 200, 120),
                                           WritePng(dir, QStringLiteral("b.png"), 180, 120)};
    w.dialogs.ConvertAnswers << FitTo({200, 120});
    w.dialogs.SetFolderAnswers << set;
    w.form->ImportPicture();
    mirelo::TextPictureSettings text;
    text.Text = QStringLiteral("开机");
    text.Family = QStringLiteral("WenQuanYi Zen Hei");
    text.PixelSize = 40;
    text.Lcd = QSize(200, 120);
    w.dialogs.TextAnswers << text;
    w.dialogs.SavePictureAnswers << dir.filePath(QStringLiteral("text.bmp"));
    w.form->Action(EditorCommand::TextPicture)->trigger();
    QCOMPARE(w.dialogs.Messages, QStringList());
    for (int k : {0, 1, 2}) QVERIFY2(w.form->Document().Origin(k), qPrintable(QString::number(k)));

    w.dialogs.YesNoAnswers << true;
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    QCOMPARE(mirelo::FromFsPath(w.project().PicFile[0]), QDir(set).filePath(QStringLiteral("a-01-130x64.bmp")));
    QCOMPARE(mirelo::FromFsPath(w.project().PicFile[1]), QDir(set).filePath(QStringLiteral("a-02-130x64.bmp")));
    QCOMPARE(mirelo::FromFsPath(w.project().PicFile[2]), dir.filePath(QStringLiteral("text-130x64.bmp")));
    QCOMPARE(w.project().PicSize[2].Width, 130);
    QCOMPARE(w.project().PicSize[2].Height, 64);
    for (int k : {0, 1, 2}) QVERIFY(mirelo::PictureFitsLcd(w.project(), k));
  }

  // With nothing converted here there is nothing to offer: the marks say it.
  void nothingToConvertAgain_onlyMarked() {
    QTemporaryDir dir;
    TestWindow w;
    w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("scan.bmp"),
                                       MakeBmp(200, 120, [](int, int) { return true; }));
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    QCOMPARE(w.dialogs.YesNoQuestions.size(), 0);
    QCOMPARE(w.dialogs.Messages.size(), 0);
    QVERIFY(RedCorner(w, 0));
    QCOMPARE(w.p()->LabelPicSize->styleSheet(), QStringLiteral("color: #c00000"));
  }

  void question_inTheWindowsLanguage() {
    QVERIFY(InstallTranslations(UiLanguage::English));
    Loaded l;
    l.w.c()->ComboBoxAniVer->setCurrentIndex(1);
    QCOMPARE(l.w.dialogs.YesNoQuestions.size(), 1);
    const QString question = l.w.dialogs.YesNoQuestions.front();
    QVERIFY2(question.contains(QStringLiteral("Pictures larger than the LCD (130 × 64): 2.")), qPrintable(question));
    for (QChar c : question) QVERIFY2(c.unicode() < 0x2e80, qPrintable(question));
  }
};

QTEST_MAIN(WindowFitTest)
#include "window_fit_test.moc"
