// Slot selection, the still display, loading pictures and the reset command.

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <QtTest>

#include "window_fixture.h"

namespace {

// A recognisable picture: a frame around the edge and a dark first row.
bool Framed(int x, int y, int w, int h) { return x == 0 || y == 0 || x == w - 1 || y == h - 1; }

// Saves a w x h picture whose outermost pixels are dark and whose inside is light, and returns
// what WriteFile gives, which the tests use as the path. A cropped, shifted or scaled drawing
// moves the dark border, so a few pixel checks at corners and edges are enough to notice it.
QString WriteFramed(const QTemporaryDir& dir, const QString& name, int w, int h, BmpOptions o = {}) {
  return WriteFile(dir, name,
                   MakeBmp(
                       w, h, [w, h](int x, int y) { return Framed(x, y, w, h); }, o));
}

}  // namespace

// Drives slot selection, loading, display and reset through the window's own widgets, with a fresh
// TestWindow in each test so that no slot or setting carries over. File dialog answers are queued
// in dialogs.OpenAnswers before the click that uses them, and results are read back from the
// project, the labels and LcdDark. An accepted load moves on to the next slot, so a test that
// wants to look at the picture it just loaded must click back to its slot first. The functions
// ending in _data supply the rows for the test of the same name.
class WindowSlotsTest : public QObject {
  Q_OBJECT

 private slots:
  void load_accepted_recordsSlotAndMovesOn() {
    // Declared before the window, so it is destroyed after it: the picture files exist for as long
    // as the window may read them.
    QTemporaryDir dir;
    TestWindow w;
    const QString path = WriteFramed(dir, QStringLiteral("logo.bmp"), 128, 64);
    w.dialogs.OpenAnswers << path;
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QCOMPARE(w.project().PicSize[0].Width, 128);
    QCOMPARE(w.project().PicSize[0].Height, 64);
    QCOMPARE(FromFsPath(w.project().PicFile[0]), path);
    QCOMPARE(w.project().CurrentPic, 1);
    QVERIFY(w.p()->SpeedButtonPic[1]->isChecked());
    QVERIFY(w.dialogs.Messages.isEmpty());
    QCOMPARE(w.p()->LabelPicSize->text(), QStringLiteral(" "));  // slot 1 is still empty

    // The load left slot 1 current, so the picture is drawn only once slot 0 is selected again.
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    QCOMPARE(w.project().CurrentPic, 0);
    QCOMPARE(w.p()->LabelPicSize->text(), QStringLiteral("128 x 64    "));
    // Opposite corners of the 128 x 64 frame are dark and (1, 1) is inside it. (128, 0) is one
    // column past the dark top row, which shows that the picture ends at its own width.
    QVERIFY(w.LcdDark(0, 0));
    QVERIFY(w.LcdDark(127, 63));
    QVERIFY(!w.LcdDark(1, 1));
    QVERIFY(!w.LcdDark(128, 0));
  }

  // Each row breaks the format in its own way and names the one message expected. Rows that break
  // two rules at once also fix the order in which the rules are tested.
  void load_refused_showsItsMessageAndChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    auto plain = [](int x, int y) { return (x + y) % 2 == 0; };
    QTest::newRow("not BM") << QByteArray(100, 'x') << QStringLiteral("正在打开的文件不是 BMP 位图！");
    // These bytes do begin as a bitmap does, but stop inside the 14-byte file header. Too short a
    // file gets the same message as a foreign one.
    QTest::newRow("10 bytes") << MakeBmp(8, 8, plain).left(10) << QStringLiteral("正在打开的文件不是 BMP 位图！");
    // A file header of 14 bytes and an info header of 40 make 54, so this file is one byte short
    // of complete headers.
    QTest::newRow("53 bytes") << MakeBmp(8, 8, plain).left(53) << QStringLiteral("正在打开的文件不是 BMP 位图！");
    BmpOptions deep;
    deep.bitsPerPixel = 24;
    QTest::newRow("24-bit") << MakeBmp(8, 8, plain, deep) << QStringLiteral("正在打开的文件不是单色位图！");
    BmpOptions four;
    four.bitsPerPixel = 4;
    // Both too deep and too wide: the depth message has to win over the size message.
    QTest::newRow("4-bit 300 wide") << MakeBmp(300, 2, plain, four) << QStringLiteral("正在打开的文件不是单色位图！");
    // The other side is 1 here and in the next row, so the message can come from one side only.
    QTest::newRow("256 wide") << MakeBmp(256, 1, plain) << QStringLiteral("位图长度太大！");
    QTest::newRow("256 high") << MakeBmp(1, 256, plain) << QStringLiteral("位图宽度太大！");
    // With both sides too large, the width is reported and the height is not.
    QTest::newRow("300 x 300") << MakeBmp(300, 300, plain) << QStringLiteral("位图长度太大！");
    QTest::newRow("width 0") << MakeBmp(0, 4, plain) << QStringLiteral("位图尺寸无效！");
    BmpOptions packed;
    packed.compression = 3;
    QTest::newRow("compressed") << MakeBmp(8, 8, plain, packed) << QStringLiteral("不支持压缩的位图！");
    // 64 pixels at one bit take 8 bytes a row, so 64 rows need 512 bytes. The 300 kept here hold
    // the headers but not the whole picture.
    QTest::newRow("short pixels") << MakeBmp(64, 64, plain).left(300) << QStringLiteral("位图数据不完整！");
  }

  // Checks that a refusal gives exactly one text, either as a message or as an import offer, and
  // leaves the slot as it was.
  void load_refused_showsItsMessageAndChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    TestWindow w;
    // Slot 4 instead of the initial slot 0, so that a jump back to the start and a wrong step on
    // to slot 5 would both be noticed.
    QTest::mouseClick(w.p()->SpeedButtonPic[4], Qt::LeftButton);
    w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("bad.bmp"), bytes);
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    // A picture the import reads gets the same text with the button 导入….
    QCOMPARE(w.dialogs.Messages + w.dialogs.ImportOffers, QStringList{message});
    QCOMPARE(w.project().CurrentPic, 4);
    QVERIFY(w.p()->SpeedButtonPic[4]->isChecked());
    QVERIFY(w.project().PicFile[4].empty());
  }

  // Answers that end the load without a message. The kinds are plain names because the paths can
  // be made only inside the test, where the temporary directory exists.
  void load_silentCases_changeNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("missing") << "missing";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("directory") << "directory";
    QTest::newRow("fifo") << "fifo";
  }

  void load_silentCases_changeNothing() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    TestWindow w;
    // The cancel row matches none of the conditions below, so this null string is what gets queued
    // as the dialog's answer.
    QString answer;
    if (kind == QLatin1String("missing")) answer = dir.filePath(QStringLiteral("nothing.bmp"));
    if (kind == QLatin1String("empty")) answer = WriteFile(dir, QStringLiteral("empty.bmp"), {});
    if (kind == QLatin1String("directory")) {
      // The folder carries a .bmp ending, so its name alone does not tell it from a picture.
      answer = dir.filePath(QStringLiteral("folder.bmp"));
      QDir().mkpath(answer);
    }
    if (kind == QLatin1String("fifo")) {
      answer = dir.filePath(QStringLiteral("pipe.bmp"));
#ifdef _WIN32
      // QSKIP returns from the test function, so just this row is skipped and the other kinds
      // still run.
      QSKIP("no FIFOs on Windows");
#else
      // Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does
      // here, so a load that simply opened the path would hang instead of failing. QCOMPARE on the
      // result stops the row if the pipe could not be made.
      QCOMPARE(::mkfifo(QFile::encodeName(answer).constData(), 0600), 0);
#endif
    }
    w.dialogs.OpenAnswers << answer;
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    // Proves that the button did ask for a file, so the silence checked next is not that of a
    // click that did nothing.
    QCOMPARE(w.dialogs.OpenCalls, 1);
    QVERIFY(w.dialogs.Messages.isEmpty());
    QCOMPARE(w.project().CurrentPic, 0);
    QVERIFY(w.project().PicFile[0].empty());
  }

  // Slot 19 has no successor, so the load stays on it and the new picture is shown at once, with
  // no click back. A second load then replaces the first.
  void load_atLastSlot_staysThereAndReplaces() {
    QTemporaryDir dir;
    TestWindow w;
    QTest::mouseClick(w.p()->SpeedButtonPic[19], Qt::LeftButton);
    // The answers are taken in the order queued. The two sizes differ in both sides, so the label
    // tells which file the slot holds.
    w.dialogs.OpenAnswers << WriteFramed(dir, QStringLiteral("a.bmp"), 10, 10)
                          << WriteFramed(dir, QStringLiteral("b.bmp"), 20, 5);
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QCOMPARE(w.project().CurrentPic, 19);
    QCOMPARE(w.p()->LabelPicSize->text(), QStringLiteral("10 x 10    "));
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QCOMPARE(w.project().CurrentPic, 19);
    QCOMPARE(w.p()->LabelPicSize->text(), QStringLiteral("20 x 5    "));
    QVERIFY(w.p()->SpeedButtonPic[19]->isChecked());
  }

  // Loading replaces the picture and its size but not the movement settings, both for the first
  // picture in a slot and for a later one.
  void load_intoUsedSlot_keepsItsSettings() {
    QTemporaryDir dir;
    TestWindow w;
    // Slot 0 is current and still empty here. The edit has to survive the first load, although
    // showing an empty slot resets its settings.
    w.c()->ScrollBarMoveX->setValue(7);
    w.dialogs.OpenAnswers << WriteFramed(dir, QStringLiteral("a.bmp"), 10, 10)
                          << WriteFramed(dir, QStringLiteral("b.bmp"), 30, 12);
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    QCOMPARE(w.c()->ScrollBarMoveX->value(), 7);
    // Slot 0 is current again after the click above, so b.bmp replaces a.bmp there and the load
    // moves on to slot 1 once more.
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QCOMPARE(w.project().PicSize[0].Width, 30);
    QCOMPARE(w.project().Settings[0].MoveX, 7);
    QCOMPARE(w.project().CurrentPic, 1);
  }

  // Two files store the same look differently, one with its rows from the top and one with the
  // palette reversed. Both must show a dark first row and a light last row.
  void load_topDownAndWhiteFirst_showThePictureAsItLooks() {
    QTemporaryDir dir;
    TestWindow w;
    BmpOptions topDown;
    topDown.topDown = true;
    // The headers and a two-colour palette take 14 + 40 + 8 = 62 bytes, so the pixels start well
    // after them. A loader that assumed 62 instead of reading the offset would take the gap for
    // pixels.
    topDown.pixelOffset = 130;  // pixels where ImageMagick puts them
    BmpOptions whiteFirst;
    whiteFirst.whiteFirst = true;
    // Dark in row 0 only, so a picture drawn upside down would be dark in row 3, and one with its
    // colours swapped would be light in row 0.
    auto firstRow = [](int, int y) { return y == 0; };
    w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("td.bmp"), MakeBmp(16, 4, firstRow, topDown))
                          << WriteFile(dir, QStringLiteral("wb.bmp"), MakeBmp(16, 4, firstRow, whiteFirst));
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    QCOMPARE(w.p()->LabelPicSize->text(), QStringLiteral("16 x 4    "));
    QVERIFY(w.LcdDark(5, 0));
    QVERIFY(!w.LcdDark(5, 3));
    // Palette entry 0 white: the bits are read through the palette, so the picture shows as any viewer shows it.
    QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
    QVERIFY(w.LcdDark(5, 0));
    QVERIFY(!w.LcdDark(5, 3));
  }

  void showCurrentPic_slotWithStoredSettings_showsThemAndWritesNothing() {
    QTemporaryDir dir;
    TestWindow w;
    QTest::mouseClick(w.p()->SpeedButtonPic[3], Qt::LeftButton);
    w.dialogs.OpenAnswers << WriteFramed(dir, QStringLiteral("a.bmp"), 10, 10);
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);  // slot 3, then slot 4 is shown
    // Written straight into the project while slot 4 is shown, so the controls learn of these
    // values only from the click on slot 3 below.
    mirelo::PictureSettings& s = w.project().Settings[3];
    s.SetStartX(-100);
    s.SetEndX(0);
    s.SetDelay(40);
    s.MoveClear = 1;
    QTest::mouseClick(w.p()->SpeedButtonPic[3], Qt::LeftButton);
    QCOMPARE(w.c()->ScrollBarStartX->value(), -100);
    QCOMPARE(w.c()->LabelStartXCount->text(), QStringLiteral("-100"));
    QCOMPARE(w.c()->ScrollBarEndX->value(), 0);
    // The delay counts hundredths of a second: 40 is shown as 0.40s.
    QCOMPARE(w.c()->LabelDelayCount->text(), QStringLiteral("0.40s"));
    QVERIFY(w.c()->RadioButtonMoveClearYes->isChecked());
    // Moving a bar from code can emit the same signal as a user's edit. The stored values must
    // come through the refresh unchanged, not be overwritten by a control that is only half set
    // up.
    QCOMPARE(w.project().Settings[3].EndXValue(), 0);
    QCOMPARE(w.project().Settings[3].StartXValue(), -100);
  }

  // An endless delay has no place on the bar, so the bar keeps its last number and is disabled
  // while the box is checked.
  void showCurrentPic_endlessDelay_checksBoxAndKeepsBar() {
    QTemporaryDir dir;
    TestWindow w;
    w.dialogs.OpenAnswers << WriteFramed(dir, QStringLiteral("a.bmp"), 10, 10)
                          << WriteFramed(dir, QStringLiteral("b.bmp"), 10, 10);
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    w.project().Settings[0].SetDelay(mirelo::kEndlessDelay);
    w.project().Settings[1].SetDelay(40);
    // Visiting slot 1 first puts 40 on the bar. That makes the 40 seen later on slot 0 a value
    // left over, not one stored for that slot.
    QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    QVERIFY(w.c()->CheckBoxAlwaysDelay->isChecked());
    QVERIFY(!w.c()->ScrollBarDelay->isEnabled());
    QCOMPARE(w.c()->ScrollBarDelay->value(), 40);
    QCOMPARE(w.c()->LabelDelayCount->text(), QStringLiteral("0.40s"));
    // The project must still hold the endless value, not the 40 the disabled bar shows.
    QCOMPARE(w.project().Settings[0].Delay(), mirelo::kEndlessDelay);
    QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
    QVERIFY(!w.c()->CheckBoxAlwaysDelay->isChecked());
    QVERIFY(w.c()->ScrollBarDelay->isEnabled());
  }

  void showCurrentPic_emptySlot_takesTheDefaultsItShows() {
    TestWindow w;
    QTest::mouseClick(w.p()->SpeedButtonPic[2], Qt::LeftButton);
    w.c()->ScrollBarMoveY->setValue(9);  // an edit on an empty slot is kept while it is shown
    QCOMPARE(w.project().Settings[2].MoveY, 9);
    // Leaving the empty slot and coming back is what drops the edit: showing it again sets both
    // the project and the bar to the default, so 9 becomes 0.
    QTest::mouseClick(w.p()->SpeedButtonPic[5], Qt::LeftButton);
    QTest::mouseClick(w.p()->SpeedButtonPic[2], Qt::LeftButton);
    QCOMPARE(w.project().Settings[2].MoveY, 0);
    QCOMPARE(w.c()->ScrollBarMoveY->value(), 0);
  }

  // An LCD made smaller than a picture marks the slot, whichever slot is current; made large again, the
  // mark goes.
  void lcdSmallerThanPicture_marksTheSlot_data() {
    QTest::addColumn<bool>("narrower");
    QTest::newRow("narrower") << true;
    QTest::newRow("lower") << false;
  }
  void lcdSmallerThanPicture_marksTheSlot() {
    QFETCH(bool, narrower);
    QTemporaryDir dir;
    TestWindow w;
    w.dialogs.OpenAnswers << WriteFramed(dir, QStringLiteral("wide.bmp"), 100, 50);
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    SlotButton* tile = w.p()->SpeedButtonPic[0];
    // The fitting icon is kept as pixels, to be compared with the marked one and with the icon
    // after the mark is gone.
    const QImage fitting = tile->icon().pixmap(20, 20).toImage();
    QVERIFY(w.p()->LabelPicSize->styleSheet().isEmpty());
    QScrollBar* side = narrower ? w.p()->ScrollBarWidth : w.p()->ScrollBarHeight;
    // One pixel less than the 100 x 50 picture on the chosen side, the smallest difference that
    // must set the mark.
    side->setValue(narrower ? 99 : 49);
    QCOMPARE(w.p()->LabelPicSize->text().trimmed(), QStringLiteral("100 x 50"));
    QVERIFY(w.p()->LabelPicSize->styleSheet().contains(QStringLiteral("#c00000")));
    // The side left alone is read from the project, so the expected text does not depend on the
    // initial LCD size.
    const QString lcd = narrower ? QStringLiteral("99 x %1").arg(w.project().LcdHeight)
                                 : QStringLiteral("%1 x 49").arg(w.project().LcdWidth);
    QVERIFY2(tile->toolTip().endsWith(QStringLiteral("大于 LCD（%1），超出的部分不显示").arg(lcd)),
             qPrintable(tile->toolTip()));
    QVERIFY(tile->icon().pixmap(20, 20).toImage() != fitting);
    // An LCD exactly as large as the picture counts as large enough.
    side->setValue(narrower ? 100 : 50);
    QVERIFY(w.p()->LabelPicSize->styleSheet().isEmpty());
    QVERIFY(!tile->toolTip().contains(QStringLiteral("LCD")));
    QCOMPARE(tile->icon().pixmap(20, 20).toImage(), fitting);
  }

  void showCurrentPic_deletedFile_showsItMissing() {
    QTemporaryDir dir;
    TestWindow w;
    const QString path = WriteFramed(dir, QStringLiteral("a.bmp"), 10, 10);
    w.dialogs.OpenAnswers << path;
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QFile::remove(path);
    // The click reads the file again, so the deletion is noticed now although the load had
    // succeeded.
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    QCOMPARE(w.p()->LabelPicSize->text().trimmed(), QStringLiteral("图片缺失"));
    QVERIFY(!w.LcdDark(0, 0));
    QVERIFY(w.dialogs.Messages.isEmpty());
    QCOMPARE(w.project().PicSize[0].Width, 10);  // the path and size stay for when the file returns
  }

  void showCurrentPic_fileNoLongerMono_namesItAndKeepsControls() {
    QTemporaryDir dir;
    TestWindow w;
    const QString path = WriteFramed(dir, QStringLiteral("a.bmp"), 10, 10);
    w.dialogs.OpenAnswers << path;
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    // Stored but never shown: slot 1 is current, so the bars do not know of this 5.
    w.project().Settings[0].MoveX = 5;
    BmpOptions deep;
    deep.bitsPerPixel = 24;
    // Replaces the picture under the same path with a 24-bit one, which the load would refuse,
    // while the slot still counts as used.
    WriteFile(dir, QStringLiteral("a.bmp"),
              MakeBmp(
                  10, 10, [](int, int) { return true; }, deep));
    w.c()->ScrollBarMoveY->setValue(3);  // slot 1's value, shown before the refresh
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    QCOMPARE(w.dialogs.Messages.size(), 1);
    QVERIFY(w.dialogs.Messages.first().contains(path));
    // A refresh that had gone on after the bad file would show the stored 5 here. The last check
    // makes sure the 0 on the bar was not written over that 5 either.
    QCOMPARE(w.c()->ScrollBarMoveX->value(), 0);  // the controls kept what they showed
    QCOMPARE(w.c()->ScrollBarMoveY->value(), 3);
    QVERIFY(!w.LcdDark(0, 0));
    QCOMPARE(w.project().Settings[0].MoveX, 5);
  }

  void reset_afterEdits_restoresDefaultsButKeepsLcdAndModel() {
    QTemporaryDir dir;
    TestWindow w;
    for (int i = 0; i < 5; ++i) w.dialogs.OpenAnswers << WriteFramed(dir, QStringLiteral("p%1.bmp").arg(i), 8, 8);
    // Five loads fill slots 0 to 4, one answer for each click.
    for (int i = 0; i < 5; ++i) QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    // Index 1 is checked again after the reset, as the model choice must survive it.
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    QTest::mouseClick(w.p()->SpeedButtonPic[2], Qt::LeftButton);
    w.c()->ScrollBarStartX->setValue(-30);
    w.c()->ScrollBarTimes->setValue(3);
    QTest::mouseClick(w.p()->ButtonReset, Qt::LeftButton);
    for (int k = 0; k < mirelo::kSlotCount; ++k) {
      QVERIFY(!w.project().IsSlotUsed(k));
      QVERIFY(w.project().Settings[k] == mirelo::PictureSettings{});
    }
    QCOMPARE(w.project().CurrentPic, 0);
    QVERIFY(w.p()->SpeedButtonPic[0]->isChecked());
    QCOMPARE(w.c()->ScrollBarTimes->value(), 255);
    QCOMPARE(w.c()->LabelTimesCount->text(), QStringLiteral("255"));
    QCOMPARE(w.c()->ScrollBarStartX->value(), 0);
    QCOMPARE(w.project().LcdWidth, 130);
    QCOMPARE(w.c()->ComboBoxAniVer->currentIndex(), 1);
    QVERIFY(w.p()->RadioButtonVertical->isChecked());
    QCOMPARE(w.p()->LabelPicSize->text(), QStringLiteral(" "));
  }

  void lcdSizeBars_changed_resizeTheMockupAndRedraw() {
    QTemporaryDir dir;
    TestWindow w;
    w.dialogs.OpenAnswers << WriteFramed(dir, QStringLiteral("a.bmp"), 150, 100);
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    // Narrower than the 150-pixel picture, so part of it no longer fits on the mockup, which takes
    // one pixel of size for each LCD pixel.
    w.p()->ScrollBarWidth->setValue(90);
    QCOMPARE(w.p()->LabelLcdWidth->text(), QStringLiteral("90"));
    QCOMPARE(w.project().LcdWidth, 90);
    QCOMPARE(w.p()->ImagePreView->size(), QSize(90, 120));
    // Zero is a value the bar can take, and the mockup must accept an empty height without losing
    // its width.
    w.p()->ScrollBarHeight->setValue(0);
    QCOMPARE(w.p()->LabelLcdHeight->text(), QStringLiteral("0"));
    QCOMPARE(w.p()->ImagePreView->size(), QSize(90, 0));
    w.p()->ScrollBarHeight->setValue(120);
    w.p()->ScrollBarWidth->setValue(200);
    // Row 50 is inside the frame, where just the edge columns are dark. Column 149 is the right
    // edge, cut off at width 90, so it has to be drawn anew.
    QVERIFY(w.LcdDark(149, 50));  // redrawn whole after the LCD grew back
    QVERIFY(!w.LcdDark(150, 50));
  }

  void picFile_chineseFolderLongerThan255Bytes_loadsAndShows() {
    QTemporaryDir dir;
    TestWindow w;
    QString folder;
    // Six Chinese characters of 3 bytes in UTF-8, a space, a digit and a slash make 21 bytes a
    // folder, or 22 from number 10 on: 10 x 21 + 4 x 22 = 298. The path passes 255 bytes while
    // each single name stays far below that.
    for (int i = 0; i < 14; ++i) folder += QStringLiteral("开机动画图片 %1/").arg(i);
    const QString path = WriteFramed(dir, folder + QStringLiteral("第一张.bmp"), 12, 12);
#ifndef _WIN32  // a name's bytes are POSIX's limit; Windows counts UTF-16 units, up to 260 in a whole path
    QVERIFY(QFile::encodeName(path).size() > 255);
#endif
    w.dialogs.OpenAnswers << path;
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    QCOMPARE(w.p()->LabelPicSize->text(), QStringLiteral("12 x 12    "));
    QVERIFY(w.LcdDark(11, 11));
  }
};

// The class has Q_OBJECT in a .cpp file, so the moc output is included after it. Without that
// include the test would not link.
QTEST_MAIN(WindowSlotsTest)
#include "window_slots_test.moc"
