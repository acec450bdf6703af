// Opening an animation file for editing: pictures into a folder of their own, the file's settings in
// slots 1 .. n, the model of its code, the orientation its blocks fit (asked when both do), and saving it
// again under its name gives the same bytes for files the window and `mirelo-ani` write.

#include <sys/stat.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include "window_fixture.h"

namespace {

// Both patterns are functions of the coordinates alone, so the pixels written and the pixels
// expected after reading back come from the same rule. Pixel (0, 0) gives 0, which is below 3, so
// it is dark.
bool Waves(int x, int y) { return (x * 3 + y * y) % 7 < 3; }
// Squared distance from (20, 10), the middle of the 40 x 20 picture, taken modulo 37. The centre
// gives 0 and is dark; (24, 10) gives 16 and is light.
bool Rings(int x, int y) { return ((x - 20) * (x - 20) + (y - 10) * (y - 10)) % 37 < 12; }

// Two pictures whose blocks have different lengths in the two orientations, so that only one fits.
struct Picture {
  int Width;
  int Height;
  // True for a dark pixel. A plain function pointer, so a lambda given here must capture nothing.
  bool (*Dark)(int, int);
};
// Pixel bytes by rows: 2 * 12 = 24 and 5 * 20 = 100. By columns in bands of 8 rows: 13 * 2 = 26
// and 40 * 3 = 120. A new size must keep the two numbers apart, or opening the file would ask for
// the orientation.
const Picture kPictures[] = {{13, 12, Waves}, {40, 20, Rings}};

// Each picture's motion, as both writers give it.
mirelo::PictureSettings MotionOf(int k) {
  // Every value lies within what the window can hold (steps 0 to 32, delay 0 to 1000 or endless),
  // because the round-trip test expects no message on opening. Between them the two records cover
  // negative starts, a zero and a largest step, both flags either way and the endless delay.
  mirelo::PictureSettings s;
  s.SetStartX(k == 0 ? -37 : 5);
  s.SetEndX(k == 0 ? 11 : 5);
  s.SetStartY(k == 0 ? 0 : -120);
  s.SetEndY(k == 0 ? 3 : 40);
  s.MoveX = k == 0 ? 4 : 0;
  s.MoveY = k == 0 ? 1 : 32;
  s.SetDelay(k == 0 ? 0 : mirelo::kEndlessDelay);
  s.MoveClear = k == 0 ? 1 : 0;
  s.DispClear = k == 0 ? 0 : 1;
  return s;
}

// Must lie in 1 to 255: opening a file with a loop count outside that range adds a line to the
// message, and the round-trip test wants none.
constexpr int kTimes = 6;

// Returns the folder it was given, so that callers can write the pictures and keep the path in one
// statement.
QString WritePictures(const QString& folder) {
  for (int k = 0; k < 2; ++k) {
    const Picture& p = kPictures[k];
    mirelo::testing_support::WriteFile(QDir(folder).filePath(QStringLiteral("in%1.bmp").arg(k)),
                                       MakeBmp(p.Width, p.Height, p.Dark));
  }
  return folder;
}

// The window composes and saves the animation.
void WriteWithWindow(const QString& ani, int row, bool horizontal) {
  // The source pictures go into "in", not "boot": a folder named after the animation is the one
  // proposed for its pictures on opening, and it has to be free then.
  const QString folder = WritePictures(QFileInfo(ani).absolutePath() + QStringLiteral("/in"));
  TestWindow w;
  // The answers are queued before the clicks because each click runs its file dialog at once; the
  // two clicks below load in0.bmp and in1.bmp in that order.
  for (int k = 0; k < 2; ++k) w.dialogs.OpenAnswers << QDir(folder).filePath(QStringLiteral("in%1.bmp").arg(k));
  QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  // The model comes first and the orientation second, so the explicit choice of orientation is the
  // last one made before saving.
  w.c()->ComboBoxAniVer->setCurrentIndex(row);
  QTest::mouseClick(horizontal ? w.p()->RadioButtonHorizontal : w.p()->RadioButtonVertical, Qt::LeftButton);
  w.c()->ScrollBarTimes->setValue(kTimes);
  // The editors would drag and clamp; the records are set as a file would carry them.
  for (int k = 0; k < 2; ++k) w.project().Settings[k] = MotionOf(k);
  w.dialogs.SaveAnswers << ani;
  QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
  // A failing QVERIFY returns from this helper only, not from the test that called it; the
  // round-trip test therefore also checks that the file has content.
  QVERIFY(w.dialogs.Messages.isEmpty());
}

// `mirelo-ani build` writes it from a description.
void WriteWithTool(const QString& ani, int row, bool horizontal) {
  const QString folder = WritePictures(QFileInfo(ani).absolutePath() + QStringLiteral("/in"));
  QJsonArray slotList;
  for (int k = 0; k < 2; ++k) {
    const mirelo::PictureSettings s = MotionOf(k);
    // Slots count from 1 in the description and from 0 in the project, hence k + 1. The picture is
    // a bare file name because the description is written into the same folder as the pictures.
    slotList << QJsonObject{
        {QStringLiteral("slot"), k + 1},
        {QStringLiteral("picture"), QStringLiteral("in%1.bmp").arg(k)},
        {QStringLiteral("start"), QJsonArray{s.StartXValue(), s.StartYValue()}},
        {QStringLiteral("end"), QJsonArray{s.EndXValue(), s.EndYValue()}},
        {QStringLiteral("step"), QJsonArray{s.MoveX, s.MoveY}},
        {QStringLiteral("delay"),
         s.Delay() == mirelo::kEndlessDelay ? QJsonValue(QStringLiteral("infinite")) : QJsonValue(s.Delay())},
        {QStringLiteral("moveClear"), s.MoveClear != 0},
        {QStringLiteral("dispClear"), s.DispClear != 0},
    };
  }
  const QJsonObject description{
      {QStringLiteral("model"), row},
      {QStringLiteral("orientation"), horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical")},
      {QStringLiteral("times"), kTimes},
      {QStringLiteral("slots"), slotList}};
  const QString json = mirelo::testing_support::WriteFile(QDir(folder).filePath(QStringLiteral("d.json")),
                                                          QJsonDocument(description).toJson());
  QProcess build;
  build.start(QStringLiteral(MIRELO_ANI_BINARY), {QStringLiteral("build"), json, QStringLiteral("-o"), ani});
  // False when the program could not be started as well as when it runs longer than 30 seconds, so
  // the exit code is read only from a finished run.
  QVERIFY(build.waitForFinished(30000));
  QCOMPARE(build.exitCode(), 0);
}

// The path is queued first because triggering the action runs the whole opening, questions
// included, before it returns. Answers to further questions must be queued before this call too.
void Open(TestWindow& w, const QString& path) {
  w.dialogs.OpenDocumentAnswers << path;
  w.form->Action(EditorCommand::Open)->trigger();
}

// Where the picture file differs from the picture; empty when it holds it.
QString PictureDiffers(const QString& path, const Picture& p) {
  const QImage image = LoadMonoPicturePreview(path);
  // The size is compared first so that the loops below stay inside the image. An image that holds
  // nothing has size 0 x 0 and is reported here.
  if (image.size() != QSize(p.Width, p.Height))
    return QStringLiteral("%1 is not %2x%3").arg(path).arg(p.Width).arg(p.Height);
  for (int y = 0; y < p.Height; ++y) {
    for (int x = 0; x < p.Width; ++x) {
      // Only opaque pure black counts as dark; any other colour is taken as light.
      if ((image.pixel(x, y) == qRgb(0, 0, 0)) != p.Dark(x, y)) return QStringLiteral("pixel (%1, %2)").arg(x).arg(y);
    }
  }
  return {};
}

// A file the window does not write: an unknown model code, another company, a loop count of 0, and a block
// whose values are beyond the editors' ranges (8 x 12: only the vertical layout fits); named "odd.ani" while
// its name field says "foreign".
QByteArray ForeignFile() {
  mirelo::testing_support::ByteList bytes = mirelo::testing_support::ExpectedHeader(0x0099, "foreign", 1, 0);
  // Offset 38 lies in the company field and offset 70 in the reserved bytes 66 to 79, so each
  // change brings a line of its own in the message.
  bytes[38] = 'A';
  bytes[70] = 0x5A;
  mirelo::PictureSettings s;
  // The fields are set directly to give what the window cannot hold: a sign byte of 0x01, a step
  // above 32, a flag that is neither 0 nor 1, and below a delay above 1000 that is not the endless
  // one.
  s.StartXSign = 0x01;
  s.StartX = 9;
  s.MoveX = 40;
  s.MoveClear = 2;
  s.SetDelay(2000);
  // Stored by columns the pixels take 8 * 2 = 16 bytes, by rows they would take 1 * 12 = 12, so
  // the orientation follows from the length and no question is asked.
  const mirelo::testing_support::ByteList block =
      mirelo::testing_support::ReferenceVertical(s, 8, 12, [](int x, int y) { return x == y; });
  bytes.insert(bytes.end(), block.begin(), block.end());
  return ToQByteArray(bytes);
}

}  // namespace

// QtTest runs each private slot as a test; a slot whose name ends in _data fills the table for the
// test of the same name, which then runs once for each row. Renaming one of a pair means renaming
// the other.
class WindowAniOpenTest : public QObject {
  Q_OBJECT

 private slots:
  void open_toolWrittenFile_holdsItAndSavesItAgainIdentically_data() {
    QTest::addColumn<bool>("byTool");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("horizontal");
    // Each writer, each model row and each orientation are combined, so a model is also tried with
    // the orientation that is not its own.
    for (bool byTool : {false, true}) {
      for (int row = 0; row < mirelo::kModelCount; ++row) {
        for (bool horizontal : {true, false}) {
          QTest::addRow("%s, %s, %s", byTool ? "mirelo-ani" : "window", mirelo::AniVerPresets[row].ItemText.data(),
                        horizontal ? "horizontal" : "vertical")
              << byTool << row << horizontal;
        }
      }
    }
  }

  void open_toolWrittenFile_holdsItAndSavesItAgainIdentically() {
    QFETCH(bool, byTool);
    QFETCH(int, row);
    QFETCH(bool, horizontal);
    QTemporaryDir dir;
    const QString ani = dir.filePath(QStringLiteral("boot.ani"));
    byTool ? WriteWithTool(ani, row, horizontal) : WriteWithWindow(ani, row, horizontal);
    // Kept in memory because the save at the end writes over the same file.
    const QByteArray original = ReadFile(ani);
    QVERIFY(!original.isEmpty());

    TestWindow w;
    Open(w, ani);
    QCOMPARE(w.dialogs.Messages, QStringList{});
    QVERIFY(w.dialogs.OrientationProposals.isEmpty());  // only one orientation fits these blocks
    const mirelo::ProjectState s = w.form->State();
    // Rows 0 and 2 share their code: the file gives back the first of them.
    QCOMPARE(s.ModelRow, mirelo::ModelRowOf(mirelo::AniVerPresets[row].AniVer));
    QCOMPARE(s.Horizontal, horizontal);
    QCOMPARE(int{s.Project.Header.Times}, kTimes);
    QCOMPARE(s.Project.LcdWidth, mirelo::AniVerPresets[row].LcdWidth);
    QCOMPARE(s.Project.LcdHeight, mirelo::AniVerPresets[row].LcdHeight);
    // Exactly the first two slots are filled; the rest must stay unused.
    for (int k = 0; k < mirelo::kSlotCount; ++k) QCOMPARE(w.project().IsSlotUsed(k), k < 2);
    for (int k = 0; k < 2; ++k) {
      QCOMPARE(w.project().Settings[k], MotionOf(k));
      // Pictures are numbered from 1 with two digits in a folder named after the animation: slot 0
      // of boot.ani is boot/picture01.bmp.
      const QString picture = dir.filePath(QStringLiteral("boot/picture%1.bmp").arg(k + 1, 2, 10, QLatin1Char('0')));
      QCOMPARE(FromFsPath(w.project().PicFile[k]), picture);
      QCOMPARE(PictureDiffers(picture, kPictures[k]), QString());
    }
    QCOMPARE(ControlsDiffer(w, s), QString());
    QCOMPARE(w.form->windowTitle(), QStringLiteral("boot.ani[*] - mirelo"));
    // Opening is no edit: the window is unmodified and there is nothing to undo.
    QVERIFY(!w.form->isWindowModified());
    QCOMPARE(w.form->UndoStack().count(), 0);

    w.dialogs.SaveAnswers << ani;
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QCOMPARE(w.dialogs.ProposedAni, ani);
    QCOMPARE(w.dialogs.Messages, QStringList{});
    QCOMPARE(ReadFile(ani), original);
  }

  // The proposal follows the model, not the way the file was written: row 0 proposes horizontal
  // even for a file written vertically, and row 1 proposes vertical.
  void open_bothOrientationsFit_asksWithTheModelsOwnAndDecodesAsAnswered_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("written");  // horizontal
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("proposed");
    QTest::newRow("K10 horizontal, kept") << 0 << true << true << true;
    QTest::newRow("K10 written vertical, answered so") << 0 << false << false << true;
    QTest::newRow("K10 horizontal, answered vertical") << 0 << true << false << true;
    QTest::newRow("KT55 vertical, kept") << 1 << false << false << false;
  }

  void open_bothOrientationsFit_asksWithTheModelsOwnAndDecodesAsAnswered() {
    QFETCH(int, row);
    QFETCH(bool, written);
    QFETCH(bool, answer);
    QFETCH(bool, proposed);
    QTemporaryDir dir;
    // 255 pixels take 32 bytes with padding, so both layouts need 32 * 255 = 8160 bytes and the
    // length cannot tell them apart.
    const Picture square{255, 255, Waves};
    const QString ani = dir.filePath(QStringLiteral("square.ani"));
    {
      // The writing window lives in its own block and is gone before the file is opened in a fresh
      // one.
      TestWindow w;
      w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("sq.bmp"), MakeBmp(255, 255, Waves));
      QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
      w.c()->ComboBoxAniVer->setCurrentIndex(row);
      QTest::mouseClick(written ? w.p()->RadioButtonHorizontal : w.p()->RadioButtonVertical, Qt::LeftButton);
      w.dialogs.SaveAnswers << ani;
      QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    }
    const QByteArray original = ReadFile(ani);
    TestWindow w;
    w.dialogs.OrientationAnswers << (answer ? mirelo::Orientation::Horizontal : mirelo::Orientation::Vertical);
    Open(w, ani);
    QCOMPARE(w.dialogs.OrientationProposals,
             QList<mirelo::Orientation>{proposed ? mirelo::Orientation::Horizontal : mirelo::Orientation::Vertical});
    QCOMPARE(w.form->State().Horizontal, answer);
    QCOMPARE(w.p()->RadioButtonHorizontal->isChecked(), answer);
    const QString picture = dir.filePath(QStringLiteral("square/picture01.bmp"));
    // The same bytes read in the other orientation give another picture, so the original must come
    // back only when the answer matches the way it was written.
    QCOMPARE(PictureDiffers(picture, square).isEmpty(), answer == written);
    // After the other answer the slots hold a different picture, so the comparison of bytes would
    // not apply.
    if (answer != written) return;
    w.dialogs.SaveAnswers << ani;
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QCOMPARE(ReadFile(ani), original);
  }

  void open_bothFitAndQuestionCancelled_changesNothing() {
    QTemporaryDir dir;
    TestWindow writer;
    writer.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("sq.bmp"), MakeBmp(255, 255, Waves));
    QTest::mouseClick(writer.p()->ButtonLoadAni, Qt::LeftButton);
    writer.c()->ComboBoxAniVer->setCurrentIndex(0);
    writer.dialogs.SaveAnswers << dir.filePath(QStringLiteral("sq.ani"));
    QTest::mouseClick(writer.p()->ButtonSaveAni, Qt::LeftButton);
    TestWindow w;
    // No orientation answer is queued, which stands for cancelling the question.
    Open(w, dir.filePath(QStringLiteral("sq.ani")));
    QCOMPARE(w.dialogs.OrientationProposals.size(), 1);
    // The question comes before anything is written, so cancelling leaves no picture folder
    // behind.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("sq"))));
    QVERIFY(mirelo::SameDocument(w.form->State(), mirelo::ProjectState{}));
    QCOMPARE(w.form->windowTitle(), QStringLiteral("无标题[*] - mirelo"));
  }

  void open_foreignFile_listsEveryValueItCannotHoldInOneMessage() {
    QTemporaryDir dir;
    const QString ani = WriteFile(dir, QStringLiteral("odd.ani"), ForeignFile());
    TestWindow w;
    Open(w, ani);
    QCOMPARE(w.dialogs.Messages.size(), 1);
    // The first line is the heading; one line follows for each value, in file order from the
    // header through the block, with the name last.
    const QStringList lines = w.dialogs.Messages.first().split(u'\n');
    QVERIFY2(lines.first().startsWith(QStringLiteral("“odd.ani”中有以下值无法在窗口中保留")),
             qPrintable(lines.first()));
    const QStringList expected = {
        QStringLiteral("model code 0x0099 belongs to no model"),
        QStringLiteral("the company field (offset 38)"),
        QStringLiteral("reserved header bytes 66 to 79"),
        QStringLiteral("loop count 0 is outside 1 to 255"),
        QStringLiteral("block 1 (offset 80): start x has the sign byte 0x01"),
        QStringLiteral("block 1 (offset 80): step x is 40, outside 0 to 32"),
        QStringLiteral("block 1 (offset 80): moveClear is 2"),
        QStringLiteral("block 1 (offset 80): delay 2000 is neither 0 to 1000 nor infinite"),
        QStringLiteral("the name field comes from the file name foreign.ani; saving as odd.ani"),
    };
    // One more for the heading. The exact count makes an additional, unexpected line fail too.
    QCOMPARE(lines.size(), expected.size() + 1);
    for (int i = 0; i < expected.size(); ++i) {
      QVERIFY2(lines[i + 1].startsWith(expected[i]), qPrintable(lines[i + 1]));
    }
    // Values out of range are moved to the nearest limit: step 40 to 32, delay 2000 to 1000, loop
    // count 0 to 1.
    const mirelo::PictureSettings& s = w.project().Settings[0];
    QCOMPARE(s.MoveX, 32);
    QCOMPARE(s.Delay(), 1000);
    QCOMPARE(int{w.project().Header.Times}, 1);
    QCOMPARE(w.form->State().ModelRow, 3);  // vertical blocks: the vertical model with the largest LCD
    QVERIFY(w.project().IsSlotUsed(0));
  }

  void open_damagedFile_isRefusedWithTheOffsetAndTheWindowKeepsWhatItHad_data() {
    QTest::addColumn<int>("cut");  // bytes left of a 2-picture window file, or -1 for a file not an animation
    QTest::addColumn<QString>("where");
    // The header takes 80 bytes and the first block ends at 124, so 200 bytes stop inside the
    // second block, and the offset named is where that block starts.
    QTest::newRow("cut in the second block") << 200 << QStringLiteral("breaks at offset 124");
    QTest::newRow("cut in the header") << 50 << QStringLiteral("breaks at offset 50: truncated header");
    // Its 200 bytes are longer than a header, so it is refused for its content and not for its
    // length.
    QTest::newRow("not an animation") << -1 << QStringLiteral("breaks at offset 0: not an animation file");
  }

  void open_damagedFile_isRefusedWithTheOffsetAndTheWindowKeepsWhatItHad() {
    QFETCH(int, cut);
    QFETCH(QString, where);
    QTemporaryDir dir;
    const QString ani = dir.filePath(QStringLiteral("boot.ani"));
    WriteWithWindow(ani, 3, false);
    mirelo::testing_support::WriteFile(ani, cut < 0 ? QByteArray(200, 'x') : ReadFile(ani).left(cut));
    TestWindow w;
    // An unsaved edit makes opening ask about the changes first, which is why Discard is queued
    // below. The state is recorded after the edit.
    w.c()->ScrollBarMoveX->setValue(2);
    const mirelo::ProjectState before = w.form->State();
    w.dialogs.SaveChangesAnswers << SaveChangesAnswer::Discard;
    Open(w, ani);
    QCOMPARE(w.dialogs.Messages.size(), 1);
    QVERIFY2(w.dialogs.Messages.first().startsWith(QStringLiteral("无法打开开机动画文件：\n%1: %2").arg(ani, where)),
             qPrintable(w.dialogs.Messages.first()));
    // Answering Discard does not yet drop the edit: the refused file leaves both the state and the
    // modified mark as they were.
    QVERIFY(mirelo::SameDocument(w.form->State(), before));
    QVERIFY(w.form->isWindowModified());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("boot"))));
  }

  void open_proposedFolderNotEmpty_asksForAnotherUntilOneIsFree() {
    QTemporaryDir dir;
    const QString ani = dir.filePath(QStringLiteral("boot.ani"));
    WriteWithWindow(ani, 1, false);
    WriteFile(dir, QStringLiteral("boot/keep.txt"), "mine");
    WriteFile(dir, QStringLiteral("full/keep.txt"), "mine too");
    QDir().mkpath(dir.filePath(QStringLiteral("empty")));
    TestWindow w;
    // The first answer is a folder with a file in it and must be turned down, so the question
    // comes a second time and takes the empty one.
    w.dialogs.FolderAnswers << dir.filePath(QStringLiteral("full")) << dir.filePath(QStringLiteral("empty"));
    Open(w, ani);
    QCOMPARE(w.dialogs.TakenFolders,
             (QStringList{dir.filePath(QStringLiteral("boot")), dir.filePath(QStringLiteral("full"))}));
    QCOMPARE(FromFsPath(w.project().PicFile[1]), dir.filePath(QStringLiteral("empty/picture02.bmp")));
    // Neither folder that was turned down gained a picture.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("boot"))).entryList(QDir::Files),
             QStringList{QStringLiteral("keep.txt")});
    QCOMPARE(QDir(dir.filePath(QStringLiteral("full"))).entryList(QDir::Files),
             QStringList{QStringLiteral("keep.txt")});
  }

  // The question says what is in the way: a folder with files, a file, or something else.
  void open_proposedFolderTaken_questionSaysWhatIsThere_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("question");
    QTest::newRow("folderWithFiles") << QStringLiteral("folder") << QStringLiteral("”已存在且不是空的，");
    QTest::newRow("regularFile") << QStringLiteral("file") << QStringLiteral("”是一个文件，不是文件夹，");
    QTest::newRow("fifo") << QStringLiteral("fifo") << QStringLiteral("”已存在且不是文件夹，");
  }
  void open_proposedFolderTaken_questionSaysWhatIsThere() {
    QFETCH(QString, what);
    QFETCH(QString, question);
    QTemporaryDir dir;
    const QString ani = dir.filePath(QStringLiteral("boot.ani"));
    WriteWithWindow(ani, 1, false);
    const QString boot = dir.filePath(QStringLiteral("boot"));
    if (what == u"folder") {
      WriteFile(dir, QStringLiteral("boot/keep.txt"), "mine");
    } else if (what == u"file") {
      WriteFile(dir, QStringLiteral("boot"), "mine");
    } else {
#ifdef _WIN32
      QSKIP("no FIFOs on Windows");
#else
      // A FIFO is neither a folder nor a regular file, which leads to the third wording.
      QVERIFY(::mkfifo(QFile::encodeName(boot).constData(), 0600) == 0);
#endif
    }
    TestWindow w;
    Open(w, ani);
    // No folder answer is queued, so the question is asked once and then cancelled.
    QCOMPARE(w.dialogs.FolderQuestions,
             QStringList{QStringLiteral("“") + boot + question + QStringLiteral("请为图片另选一个空文件夹")});
  }

  void open_folderQuestionCancelled_writesNothingAndKeepsTheWindow() {
    QTemporaryDir dir;
    const QString ani = dir.filePath(QStringLiteral("boot.ani"));
    WriteWithWindow(ani, 1, false);
    WriteFile(dir, QStringLiteral("boot/keep.txt"), "mine");
    TestWindow w;
    Open(w, ani);
    QCOMPARE(w.dialogs.TakenFolders.size(), 1);
    QVERIFY(mirelo::SameDocument(w.form->State(), mirelo::ProjectState{}));
    // Hidden entries are listed as well, so a leftover temporary file would show. The names come
    // sorted, so the expected list has to be in that order.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("boot"), QStringLiteral("boot.ani"), QStringLiteral("in")}));
  }

  void openedAnimation_savedAsProject_isProposedBesideIt() {
    QTemporaryDir dir;
    const QString ani = dir.filePath(QStringLiteral("boot.ani"));
    WriteWithWindow(ani, 0, true);
    TestWindow w;
    Open(w, ani);
    // Only the proposed path is of interest: the animation's own folder and base name with the
    // project's extension.
    w.form->Action(EditorCommand::SaveProject)->trigger();
    QCOMPARE(w.dialogs.ProposedProject, dir.filePath(QStringLiteral("boot.json")));
  }
};

// Supplies main() with a QApplication. The .moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(WindowAniOpenTest)
#include "window_ani_open_test.moc"
