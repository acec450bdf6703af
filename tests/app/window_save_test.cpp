// The save command through the window: checks, the dialog, the bytes written and the failures.

#ifndef _WIN32
#include <sys/mount.h>
#include <unistd.h>
#endif

#include <QtTest>

#include "window_fixture.h"

namespace {

// Two of every five pixels in a row are set: with seed 0 and y 0, x * 7 % 5 runs 0, 2, 4, 1, 3, so
// x = 0 and 3 are true. Seeds that differ by a multiple of 5 give the same pattern, so slots 0 and
// 5, or 4 and 9, look alike. A test that must notice swapped pictures needs slots that differ
// modulo 5, as 2, 5 and 9 do.
bool Pattern(int seed, int x, int y) { return ((x * 7 + y * 3 + seed) % 5) < 2; }

// The seed is captured by value, since the parameter is gone by the time the returned function is
// called.
PixelFn Seeded(int seed) {
  return [seed](int x, int y) { return Pattern(seed, x, y); };
}

struct Loaded {
  int slot, w, h;
};

// Loads pictures of the given sizes into the given slots; the picture of slot k uses pattern seed k.
void LoadInto(TestWindow& w, const QTemporaryDir& dir, const QList<Loaded>& pictures) {
  for (const Loaded& l : pictures) {
    // Choosing the slot before each load puts the picture there, whatever slot the previous load
    // left current.
    QTest::mouseClick(w.p()->SpeedButtonPic[l.slot], Qt::LeftButton);
    const int seed = l.slot;
    // The answer has to be queued before the click on the load button, because the click asks for
    // the file at once.
    w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("pic%1.bmp").arg(l.slot),
                                       MakeBmp(l.w, l.h, [seed](int x, int y) { return Pattern(seed, x, y); }));
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  }
}

#ifdef _WIN32
bool IsRoot() { return false; }
#else
// The effective user is what counts: root passes over permission bits and may mount file systems,
// so one test below skips for root and another skips for everyone else.
bool IsRoot() { return ::geteuid() == 0; }
#endif

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the one it is named after. Each test builds its own folder and window, so none depends on
// the order of the others. The folder is declared before the window and therefore outlives it:
// locals are destroyed in reverse order.
class WindowSaveTest : public QObject {
  Q_OBJECT

 private slots:
  // The row is both the index in the model combo box and the index into AniVerPresets; the flag is
  // the orientation that choosing this model must set.
  void save_slots2_5_9_writesHeaderAndThreeBlocksInOrder_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("K10 horizontal") << 0 << true;
    QTest::newRow("KT55 vertical") << 1 << false;
    QTest::newRow("K90 vertical") << 3 << false;
  }

  void save_slots2_5_9_writesHeaderAndThreeBlocksInOrder() {
    QFETCH(int, row);
    QFETCH(bool, horizontal);
    QTemporaryDir dir;
    TestWindow w;
    // The sizes reach the padding cases. 33 x 12 takes 5 bytes for each of 12 rows when horizontal
    // (60 bytes) and 2 bytes for each of 33 columns when vertical (66), while 1 x 1 still takes a
    // whole byte.
    LoadInto(w, dir, {{2, 10, 10}, {5, 33, 12}, {9, 1, 1}});
    // The edits that follow go to the current slot, so slot 5 is chosen again after the load into
    // slot 9.
    QTest::mouseClick(w.p()->SpeedButtonPic[5], Qt::LeftButton);
    w.c()->ScrollBarStartX->setValue(-50);
    w.c()->ScrollBarEndX->setValue(20);
    w.c()->ScrollBarMoveX->setValue(5);
    QTest::mouseClick(w.c()->CheckBoxAlwaysDelay, Qt::LeftButton);
    QTest::mouseClick(w.c()->RadioButtonDispClearYes, Qt::LeftButton);
    w.c()->ScrollBarTimes->setValue(3);
    w.c()->ComboBoxAniVer->setCurrentIndex(row);
    QCOMPARE(w.p()->RadioButtonHorizontal->isChecked(), horizontal);

    const QString out = dir.filePath(QStringLiteral("boot.ani"));
    w.dialogs.SaveAnswers << out;
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QVERIFY(w.dialogs.Messages.isEmpty());

    const mirelo::AnimationProject& p = w.project();
    // The name in the header is the file name without its extension, so it has to match the
    // boot.ani chosen above.
    QByteArray expected = ExpectedHeader("boot", mirelo::AniVerPresets[row].AniVer, 3, 3);
    expected += ExpectedBlock(p.Settings[2], 10, 10, Seeded(2), horizontal);
    expected += ExpectedBlock(p.Settings[5], 33, 12, Seeded(5), horizontal);
    expected += ExpectedBlock(p.Settings[9], 1, 1, Seeded(9), horizontal);
    QCOMPARE(ReadFile(out), expected);
    // The expected blocks are built from the project's own settings and would match even if an
    // edit had never reached them. These two checks show that the scroll bar and the check box did
    // change slot 5.
    QCOMPARE(p.Settings[5].StartXValue(), -50);
    QCOMPARE(p.Settings[5].Delay(), 0xFFFF);
  }

  void save_orientationSwitched_changesOnlyThePictureData() {
    QTemporaryDir dir;
    TestWindow w;
    LoadInto(w, dir, {{0, 12, 9}});
    w.c()->ComboBoxAniVer->setCurrentIndex(0);
    // One answer for each of the two saves, taken in this order.
    w.dialogs.SaveAnswers << dir.filePath(QStringLiteral("h.ani")) << dir.filePath(QStringLiteral("v.ani"));
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QTest::mouseClick(w.p()->RadioButtonVertical, Qt::LeftButton);
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    const QByteArray h = ReadFile(dir.filePath(QStringLiteral("h.ani")));
    const QByteArray v = ReadFile(dir.filePath(QStringLiteral("v.ani")));
    // An 80-byte header, an 18-byte block header, then the picture. 12 x 9 takes 2 bytes for each
    // of 9 rows when horizontal, and 2 bytes for each of 12 columns when vertical. The sides
    // differ so that the two sizes do too: 116 against 122.
    QCOMPARE(h.size(), 80 + 18 + 9 * 2);
    QCOMPARE(v.size(), 80 + 18 + 2 * 12);
    // The name fills bytes 6 to 37, so the header is compared on both sides of it: 6 bytes before
    // and 42 after, up to byte 80.
    QCOMPARE(h.left(6), v.left(6));
    QCOMPARE(h.mid(38, 42), v.mid(38, 42));  // only the name, taken from the file name, differs
    QCOMPARE(h.mid(80, 18), v.mid(80, 18));
  }

  void save_refusals_showTheirMessages_data() {
    QTest::addColumn<bool>("model");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("message");
    // With both missing, the message about the model is the one shown, which fixes the order of
    // the two checks.
    QTest::newRow("no model, no picture") << false << false << QStringLiteral("请选择动画版本！");
    QTest::newRow("no model") << false << true << QStringLiteral("请选择动画版本！");
    QTest::newRow("no picture") << true << false << QStringLiteral("没有载入单色位图！");
  }

  void save_refusals_showTheirMessages() {
    QFETCH(bool, model);
    QFETCH(bool, picture);
    QFETCH(QString, message);
    QTemporaryDir dir;
    TestWindow w;
    if (picture) LoadInto(w, dir, {{0, 8, 8}});
    if (model) w.c()->ComboBoxAniVer->setCurrentIndex(1);
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QCOMPARE(w.dialogs.Messages, QStringList{message});
    // The refusal comes before the file dialog, so the user is not asked for a name in vain.
    QCOMPARE(w.dialogs.SaveCalls, 0);
  }

  void save_deletedPicture_isLeftOutWhenTheUserSaysSo() {
    QTemporaryDir dir;
    TestWindow w;
    LoadInto(w, dir, {{1, 8, 8}, {4, 8, 8}});
    // The file goes after the load, so the project still names it in slot 1 and the save has to
    // find out that it is missing.
    QFile::remove(dir.filePath(QStringLiteral("pic1.bmp")));
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    const QString out = dir.filePath(QStringLiteral("a.ani"));
    w.dialogs.SaveAnswers << out;
    w.dialogs.YesNoAnswers << true;
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QCOMPARE(w.dialogs.YesNoQuestions.size(), 1);
    QVERIFY(w.dialogs.YesNoQuestions[0].contains(dir.filePath(QStringLiteral("pic1.bmp"))));
    const QByteArray bytes = ReadFile(out);
    QCOMPARE(bytes.size() > 64, true);
    // Byte 64 of the header holds the number of blocks. It must count the pictures written, here
    // 1, and not the 2 slots that name a file.
    QCOMPARE(bytes.at(64), char{1});
    // Comparing everything from byte 80 to the end also shows that nothing follows the one block.
    // It is slot 4's, vertical as model row 1 sets it.
    QCOMPARE(bytes.mid(80), ExpectedBlock(w.project().Settings[4], 8, 8, Seeded(4), false));
  }

  void save_onlyPictureDeletedDuringDialog_refusesAndWritesNothing() {
    QTemporaryDir dir;
    TestWindow w;
    LoadInto(w, dir, {{0, 8, 8}});
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    const QString out = dir.filePath(QStringLiteral("a.ani"));
    w.dialogs.SaveAnswers << out;
    // The answer queued above would let a save go through, so the missing output file shows that
    // the refusal stopped it.
    QFile::remove(dir.filePath(QStringLiteral("pic0.bmp")));
    // The count before the dialog finds nothing either, so the message comes before it.
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("没有载入单色位图！")});
    QVERIFY(!QFile::exists(out));
  }

  // No save writes over a file the project reads, by any name of it: its pictures and its project file.
  void saveCommands_overAFileTheProjectReads_areRefusedAndWriteNothing_data() {
    QTest::addColumn<int>("command");  // 0: the animation, 1: the project as, 2: GIF export, 3: new picture
    QTest::addColumn<QString>("target");
    QTest::newRow("animation over a picture") << 0 << QStringLiteral("pic0.bmp");
    // The targets are names inside the temporary folder that the test sets up. This one leads to
    // pic3.bmp through a folder that must exist for the path to resolve.
    QTest::newRow("animation over a picture's other name") << 0 << QStringLiteral("sub/../pic3.bmp");
    // A hard link has a path of its own and nothing in it points to the picture, so comparing
    // paths, even resolved ones, cannot find the match; the files themselves have to be compared.
    QTest::newRow("animation over a hard link of a picture") << 0 << QStringLiteral("link.ani");
    QTest::newRow("animation over a symbolic link to a picture") << 0 << QStringLiteral("soft.bmp");
    QTest::newRow("animation over the project file") << 0 << QStringLiteral("boot.json");
    QTest::newRow("project over a picture") << 1 << QStringLiteral("pic3.bmp");
    QTest::newRow("GIF over the project file") << 2 << QStringLiteral("boot.json");
    QTest::newRow("GIF over a hard link of a picture") << 2 << QStringLiteral("link.ani");
    QTest::newRow("new picture over another slot's picture") << 3 << QStringLiteral("pic0.bmp");
    QTest::newRow("new picture over the project file") << 3 << QStringLiteral("boot.json");
  }

  void saveCommands_overAFileTheProjectReads_areRefusedAndWriteNothing() {
    QFETCH(int, command);
    QFETCH(QString, target);
#ifdef _WIN32
    Q_UNUSED(command);
    Q_UNUSED(target);
    QSKIP("symbolic and hard links of POSIX: QFile::link makes a shortcut on Windows");
#else
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    TestWindow w;
    LoadInto(w, dir, {{0, 8, 8}, {3, 12, 5}});
    w.c()->ComboBoxAniVer->setCurrentIndex(0);
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("pic0.bmp")), dir.filePath(QStringLiteral("soft.bmp"))));
    // QFile::link makes a symbolic link on POSIX systems, so the hard link needs the system call.
    QCOMPARE(::link(QFile::encodeName(dir.filePath(QStringLiteral("pic3.bmp"))).constData(),
                    QFile::encodeName(dir.filePath(QStringLiteral("link.ani"))).constData()),
             0);
    // Saving the project first makes boot.json a file the project owns. The check for messages
    // after it keeps a failed setup from passing as the refusal under test.
    w.dialogs.SaveProjectAnswers << dir.filePath(QStringLiteral("boot.json"));
    w.form->Action(EditorCommand::SaveProjectAs)->trigger();
    QVERIFY(w.dialogs.Messages.isEmpty());
    const QStringList files{QStringLiteral("pic0.bmp"), QStringLiteral("pic3.bmp"), QStringLiteral("boot.json")};
    QList<QByteArray> before;
    for (const QString& f : files) before << ReadFile(dir.filePath(f));

    const QString path = dir.filePath(target);
    if (command == 0) {
      w.dialogs.SaveAnswers << path;
      QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    } else if (command == 1) {
      w.dialogs.SaveProjectAnswers << path;
      w.form->Action(EditorCommand::SaveProjectAs)->trigger();
    } else if (command == 2) {
      w.dialogs.GifAnswer = GifExportChoice{path, 1, 1};
      w.form->Action(EditorCommand::ExportGif)->trigger();
    } else {
      // The new picture is meant for slot 3, which makes pic0.bmp the picture of another slot.
      QTest::mouseClick(w.p()->SpeedButtonPic[3], Qt::LeftButton);
      w.dialogs.NewPictureSize = QSize(4, 4);
      w.dialogs.SavePictureAnswers << path;
      w.form->PictureCommands().NewPicture();
    }
    QCOMPARE(w.dialogs.Messages.size(), 1);
    QVERIFY2(w.dialogs.Messages[0].contains(QStringLiteral("覆盖项目读取的文件")), qPrintable(w.dialogs.Messages[0]));
    // The two links need no check of their own: they share their bytes with pic0.bmp and pic3.bmp.
    for (int i = 0; i < files.size(); ++i) QCOMPARE(ReadFile(dir.filePath(files[i])), before[i]);
    // A refused "save as" must not move the project to the refused path either.
    QCOMPARE(w.form->ProjectPath(), dir.filePath(QStringLiteral("boot.json")));
#endif
  }

  void save_cancelled_writesNothing() {
    QTemporaryDir dir;
    TestWindow w;
    LoadInto(w, dir, {{0, 8, 8}});
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QCOMPARE(w.dialogs.SaveCalls, 1);
    QVERIFY(w.dialogs.Messages.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QStringList{QStringLiteral("*.ani")}, QDir::Files).size(), 0);
  }

  // A file the window has not written is replaced once the user says so; the file it saved as is then
  // its own, and saved again without a question.
  void save_existingFile_isReplacedOnceAskedAndTwoSavesAreIdentical() {
    QTemporaryDir dir;
    TestWindow w;
    LoadInto(w, dir, {{0, 8, 8}});
    w.c()->ComboBoxAniVer->setCurrentIndex(2);
    // The old file is much longer than the new one, 5000 bytes against 80 + 18 + 8 = 106, so any
    // old bytes left at the end would show in the size.
    const QString out = WriteFile(dir, QStringLiteral("noname.ani"), QByteArray(5000, 'z'));
    w.dialogs.SaveAnswers << out << out;
    // A single yes for two saves: the second must not ask.
    w.dialogs.YesNoAnswers << true;
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QCOMPARE(w.dialogs.YesNoQuestions, QStringList{QStringLiteral("“%1”已存在。\n要替换它吗？").arg(out)});
    const QByteArray first = ReadFile(out);
    QCOMPARE(first.size(), 80 + 18 + 8);
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // would stop: 6 bytes before the name and 6 of the name make 12.
    QCOMPARE(first.left(12), QByteArray("ANI\0\x10\0noname", 12));
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QCOMPARE(w.dialogs.YesNoQuestions.size(), 1);
    QCOMPARE(ReadFile(out), first);
  }

  void save_outputCannotBeCreated_showsMessageAndLeavesNothing() {
    QTemporaryDir dir;
    TestWindow w;
    LoadInto(w, dir, {{0, 8, 8}});
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    // A plain file stands where the path needs a folder, so creating the output fails for root as
    // well, whom permissions would not stop.
    const QString notAFolder = WriteFile(dir, QStringLiteral("plain"), "x");
    w.dialogs.SaveAnswers << notAFolder + QStringLiteral("/a.ani");
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
#ifdef _WIN32  // the system's own words
    QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("打开输出文件出错！\nPath not found.")});
#else
    QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("打开输出文件出错！\nNot a directory")});
#endif
  }

  void save_readOnlyFolder_keepsTheOldFile() {
#ifdef _WIN32
    QSKIP("Windows takes a folder's read-only attribute for nothing");
#endif
    if (IsRoot()) QSKIP("root writes into read-only folders; the full-disk case covers root");
    QTemporaryDir dir;
    TestWindow w;
    LoadInto(w, dir, {{0, 8, 8}});
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QDir().mkpath(folder);
    const QString out = WriteFile(dir, QStringLiteral("locked/old.ani"), "old bytes");
    // Without write permission on the folder no entry can be created or replaced in it, although
    // old.ani itself stays writable. The execute bit is kept so that the file can still be reached
    // and the question about replacing it comes up.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    w.dialogs.SaveAnswers << out;
    w.dialogs.YesNoAnswers << true;
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    // The permissions come back before the checks, since a failing check returns at once and the
    // temporary folder could then not be removed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("打开输出文件出错！")});
    QCOMPARE(ReadFile(out), QByteArray("old bytes"));
  }

  void save_pictureUnreadable_keepsTheOldFileAndLeavesNoTemporary() {
    QTemporaryDir dir;
    TestWindow w;
    LoadInto(w, dir, {{0, 8, 8}, {1, 8, 8}});
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    BmpOptions deep;
    deep.bitsPerPixel = 24;
    // The file is replaced after the load by a 24-bit one. It still exists, so the save does not
    // take it for missing and fails when it reads the picture for its block.
    WriteFile(dir, QStringLiteral("pic1.bmp"),
              MakeBmp(
                  8, 8, [](int, int) { return true; }, deep));
    const QString out = WriteFile(dir, QStringLiteral("keep.ani"), "old bytes");
    w.dialogs.SaveAnswers << out;
    w.dialogs.YesNoAnswers << true;
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("打开输入文件出错！")});
    QCOMPARE(ReadFile(out), QByteArray("old bytes"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);  // the two pictures and the old file
  }

  void save_fullDisk_keepsTheOldFileAndLeavesNoTemporary() {
#ifdef _WIN32
    QSKIP("a small file system is mounted on Linux only");
#else
    if (!IsRoot()) QSKIP("mounting a small file system needs root");
    QTemporaryDir dir;
    TestWindow w;
    // Vertical, each picture takes 32 bytes for each of 255 columns, 8160 in all; two of them with
    // the headers make 80 + 2 * (18 + 8160) = 16436 bytes.
    LoadInto(w, dir, {{0, 255, 255}, {1, 255, 255}});
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    const QString mountPoint = dir.filePath(QStringLiteral("small"));
    QDir().mkpath(mountPoint);
    // 12 KiB: room for the old file, not for the new one of about 16 KiB.
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=12k") != 0) {
      QSKIP("cannot mount a tmpfs here");
    }
    const QString out = WriteFile(dir, QStringLiteral("small/old.ani"), QByteArray(100, 'o'));
    w.dialogs.SaveAnswers << out;
    w.dialogs.YesNoAnswers << true;
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    // The folder is listed and the old file read before the unmount, which takes both away. The
    // checks wait until after it, because a failing one returns and would leave the file system
    // mounted. Hidden files are listed too, so a temporary with a leading dot would be seen.
    const QStringList left = QDir(mountPoint).entryList(QDir::Files | QDir::Hidden);
    const QByteArray old = ReadFile(out);
    ::umount(QFile::encodeName(mountPoint).constData());
    QCOMPARE(Headlines(w.dialogs.Messages), QStringList{QStringLiteral("写入输出文件出错！")});
    QCOMPARE(old, QByteArray(100, 'o'));
    QCOMPARE(left, QStringList{QStringLiteral("old.ani")});
#endif
  }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it
// or the test does not link.
QTEST_MAIN(WindowSaveTest)
#include "window_save_test.moc"
