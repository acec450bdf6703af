// Damaged and hostile inputs and failing disks through the window's commands: every bmpsuite file, a
// picture that changes on disk after it was loaded, odd paths, things that are not files, and saves
// that fail anywhere from creating the file to the final rename.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QtTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "support/failing_io.h"
#include "support/small_disk.h"
#include "window_fixture.h"

namespace {

using mirelo::testing_support::IsRoot;

QByteArray Fs(const QString& path) { return QFile::encodeName(path); }

bool Put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Names in `folder` that begin with `stem`, hidden ones included: the output and any temporary file
// left beside it.
QStringList EntriesStartingWith(const QString& folder, const QString& stem) {
  return QDir(folder).entryList(QStringList{stem + QLatin1Char('*')},
                                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Where the LCD's top-left width x height pixels first differ from the picture; empty when they agree.
QString LcdDiffers(TestWindow& w, int width, int height, const PixelFn& dark) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (w.LcdDark(x, y) != dark(x, y)) {
        return QStringLiteral("LCD pixel (%1, %2) is %3").arg(x).arg(y).arg(w.LcdDark(x, y) ? "dark" : "light");
      }
    }
  }
  return {};
}

// ---- Two pictures: A stays as it is, B is the one that changes -------------------------------------

bool PatternA(int x, int y) { return (x + y) % 3 == 0; }
bool PatternB(int x, int y) { return ((x * 5 + y * 3) % 7) < 3; }
bool Blank(int, int) { return false; }

constexpr int kAWidth = 8, kAHeight = 8;
constexpr int kBWidth = 16, kBHeight = 12;
// B cut to its headers, its bottom five stored rows and the first byte of the sixth: rows 7 to 11
// remain, row 6 keeps its left eight pixels, and everything above reads as blank.
constexpr int kBCutSize = 62 + 5 * 4 + 1;
bool PatternBCut(int x, int y) { return (y >= 7 || (y == 6 && x < 8)) && PatternB(x, y); }

// Writes the picture, loads it through the load command into the current slot and returns its path.
QString LoadBmp(TestWindow& w, const QString& path, int width, int height, bool (*dark)(int, int)) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  Put(path, MakeBmp(width, height, dark));
  w.dialogs.OpenAnswers << path;
  QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  return path;
}

// What B looks like to the program after a change on disk.
enum class After {
  Same,        // still the picture that was loaded
  Cut,         // the rows it lost read as blank
  Unreadable,  // still a file, but no longer a 1-bit bitmap
  Gone,        // no longer a regular file: the slot counts as empty
};

struct Change {
  const char* name;
  void (*apply)(const QString& path);
  After after;
};

const Change kChanges[] = {
    {"shrinks into its pixels", [](const QString& p) { QFile::resize(p, kBCutSize); }, After::Cut},
    {"shrinks into its headers", [](const QString& p) { QFile::resize(p, 30); }, After::Unreadable},
    {"grows",
     [](const QString& p) {
       QFile f(p);
       f.open(QIODevice::Append);
       f.write(QByteArray(1000, '\0'));  // zero bits would show as dark pixels if anything read them
     },
     After::Same},
    {"becomes 24-bit",
     [](const QString& p) {
       BmpOptions deep;
       deep.bitsPerPixel = 24;
       Put(p, MakeBmp(kBWidth, kBHeight, PatternB, deep));
     },
     After::Unreadable},
    {"becomes a directory",
     [](const QString& p) {
       QFile::remove(p);
       QDir().mkdir(p);
     },
     After::Gone},
    {"is deleted", [](const QString& p) { QFile::remove(p); }, After::Gone},
    {"becomes a FIFO",
     [](const QString& p) {
       QFile::remove(p);
       ::mkfifo(Fs(p).constData(), 0600);
     },
     After::Gone},
    {"becomes a link to /dev/zero",
     [](const QString& p) {
       QFile::remove(p);
       QFile::link(QStringLiteral("/dev/zero"), p);
     },
     After::Gone},
};

PixelFn PictureAfter(After after) { return after == After::Cut ? PixelFn(PatternBCut) : PixelFn(PatternB); }

// ---- Hang guard -------------------------------------------------------------------------------------

// Turns a command that would block on a FIFO at `path` into a failed test: past the limit it keeps
// opening and at once closing a writer (a blocked open returns, a blocked read sees the end of the file)
// until the guard is destroyed. A command that never opens the FIFO never meets it.
class FifoGuard {
 public:
  explicit FifoGuard(const QString& path, std::chrono::milliseconds limit = std::chrono::seconds(10))
      : path_(Fs(path)), limit_(limit), thread_([this] { Watch(); }) {}
  ~FifoGuard() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (heldWriter_ >= 0) ::close(heldWriter_);
  }
  // Keeps a writer open meanwhile, so that an open does not block but a read would.
  void HoldWriter() { heldWriter_ = ::open(path_.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC); }
  bool Rescued() const { return rescued_; }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, limit_, [this] { return done_; })) return;
    while (!wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; })) {
      rescued_ = true;
      if (const int held = heldWriter_.exchange(-1); held >= 0) ::close(held);
      const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
    }
  }

  QByteArray path_;
  std::chrono::milliseconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::atomic<bool> rescued_{false};
  std::atomic<int> heldWriter_{-1};
  std::thread thread_;
};

// ---- bmpsuite -----------------------------------------------------------------------------------------

// How an admitted file shows on the LCD, next to g/pal1.bmp: the same (the white-first file too, read
// through its palette), or all dark (every pixel is index 0 of a one-entry palette).
enum class Look { AsPal1, AllDark };

struct SuiteAdmitted {
  const char* file;
  Look look;
};
const SuiteAdmitted kSuiteAdmitted[] = {
    {"g/pal1.bmp", Look::AsPal1},        {"g/pal1wb.bmp", Look::AsPal1},        {"g/pal1bg.bmp", Look::AsPal1},
    {"q/pal1p1.bmp", Look::AllDark},     {"b/badheadersize.bmp", Look::AsPal1}, {"b/badplanes.bmp", Look::AsPal1},
    {"b/badbitssize.bmp", Look::AsPal1}, {"b/badfilesize.bmp", Look::AsPal1},   {"b/baddens1.bmp", Look::AsPal1},
    {"b/baddens2.bmp", Look::AsPal1},
};

struct SuiteRefused {
  const char* file;
  const char* message;
};
const SuiteRefused kSuiteRefusedOwnReason[] = {
    {"q/pal1huffmsb.bmp", "不支持压缩的位图！"},
    {"b/badwidth.bmp", "位图尺寸无效！"},
    {"b/shortfile.bmp", "位图数据不完整！"},
    {"x/ba-bm.bmp", "正在打开的文件不是 BMP 位图！"},
};

// Refused as "正在打开的文件不是单色位图！".
const char* const kSuiteNotMonochrome[] = {
    "g/pal4.bmp",         "g/pal4gs.bmp",          "g/pal4rle.bmp",        "g/pal8-0.bmp",         "g/pal8.bmp",
    "g/pal8gs.bmp",       "g/pal8nonsquare.bmp",   "g/pal8os2.bmp",        "g/pal8rle.bmp",        "g/pal8topdown.bmp",
    "g/pal8v4.bmp",       "g/pal8v5.bmp",          "g/pal8w124.bmp",       "g/pal8w125.bmp",       "g/pal8w126.bmp",
    "g/rgb16-565.bmp",    "g/rgb16-565pal.bmp",    "g/rgb16.bmp",          "g/rgb16bfdef.bmp",     "g/rgb24.bmp",
    "g/rgb24pal.bmp",     "g/rgb32.bmp",           "g/rgb32bf.bmp",        "g/rgb32bfdef.bmp",     "q/pal2.bmp",
    "q/pal2color.bmp",    "q/pal4rlecut.bmp",      "q/pal4rletrns.bmp",    "q/pal8offs.bmp",       "q/pal8os2-hs.bmp",
    "q/pal8os2-sz.bmp",   "q/pal8os2sp.bmp",       "q/pal8os2v2-16.bmp",   "q/pal8os2v2-40sz.bmp", "q/pal8os2v2-sz.bmp",
    "q/pal8os2v2.bmp",    "q/pal8oversizepal.bmp", "q/pal8rlecut.bmp",     "q/pal8rletrns.bmp",    "q/rgb16-231.bmp",
    "q/rgb16-3103.bmp",   "q/rgb16faketrns.bmp",   "q/rgb24jpeg.bmp",      "q/rgb24largepal.bmp",  "q/rgb24lprof.bmp",
    "q/rgb24png.bmp",     "q/rgb24prof.bmp",       "q/rgb24prof2.bmp",     "q/rgb24rle24.bmp",     "q/rgb32-111110.bmp",
    "q/rgb32-7187.bmp",   "q/rgb32-xbgr.bmp",      "q/rgb32fakealpha.bmp", "q/rgb32h52.bmp",       "q/rgba16-1924.bmp",
    "q/rgba16-4444.bmp",  "q/rgba16-5551.bmp",     "q/rgba32-1.bmp",       "q/rgba32-1010102.bmp", "q/rgba32-2.bmp",
    "q/rgba32-61754.bmp", "q/rgba32-81284.bmp",    "q/rgba32abf.bmp",      "q/rgba32h56.bmp",      "q/rgba64.bmp",
    "b/badbitcount.bmp",  "b/badpalettesize.bmp",  "b/badrle.bmp",         "b/badrle4.bmp",        "b/badrle4bis.bmp",
    "b/badrle4ter.bmp",   "b/badrlebis.bmp",       "b/badrleter.bmp",      "b/pal8badindex.bmp",   "b/reallybig.bmp",
    "b/rgb16-880.bmp",    "b/rletopdown.bmp",
};

struct SuiteExpectation {
  bool admitted = false;
  Look look = Look::AsPal1;
  QString message;
};

std::optional<SuiteExpectation> ExpectedFor(const QString& file) {
  for (const SuiteAdmitted& a : kSuiteAdmitted)
    if (file == QLatin1String(a.file)) return SuiteExpectation{true, a.look, {}};
  for (const SuiteRefused& r : kSuiteRefusedOwnReason)
    if (file == QLatin1String(r.file)) return SuiteExpectation{false, Look::AsPal1, QString::fromUtf8(r.message)};
  for (const char* n : kSuiteNotMonochrome)
    if (file == QLatin1String(n))
      return SuiteExpectation{false, Look::AsPal1, QStringLiteral("正在打开的文件不是单色位图！")};
  return std::nullopt;
}

QStringList SuiteTableFiles() {
  QStringList all;
  for (const SuiteAdmitted& a : kSuiteAdmitted) all << QLatin1String(a.file);
  for (const SuiteRefused& r : kSuiteRefusedOwnReason) all << QLatin1String(r.file);
  for (const char* n : kSuiteNotMonochrome) all << QLatin1String(n);
  return all;
}

QString SuiteDir() { return QStringLiteral(MIRELO_BMPSUITE_DIR); }

// g/pal1.bmp's pixels read here on their own: 127 x 64, rows bottom-up from byte 62, 16 bytes each.
PixelFn Pal1Dark() {
  const QByteArray b = ReadFile(SuiteDir() + QStringLiteral("/g/pal1.bmp"));
  return [b](int x, int y) {
    const char byte = b.at(62 + (63 - y) * 16 + x / 8);
    return (static_cast<unsigned char>(byte) & (0x80 >> (x % 8))) == 0;
  };
}

// ---- Failing disks ------------------------------------------------------------------------------------

using mirelo::testing_support::FillUp;
using mirelo::testing_support::TmpfsMount;

using mirelo::testing_support::FailingIo;
using mirelo::testing_support::kFailRename;
using mirelo::testing_support::kFailSync;
using mirelo::testing_support::kFailWrite;

enum class DiskFailure {
  ReadOnlyFolder,
  FullAtFinalFlush,  // a real full tmpfs: the small file fits Qt's buffer, so only the final flush fails
  InjectedNoSpace,   // ENOSPC from every write: the same failure without root
  InjectedSyncFails,
  InjectedRenameFails,
};

}  // namespace

class WindowHostileTest : public QObject {
  Q_OBJECT

 private slots:
  // ---- every bmpsuite file through the load command ----

  void bmpsuite_load_admitsOrRefusesEachFile_data() {
    QTest::addColumn<QString>("file");
    for (const char* folder : {"g", "q", "b", "x"}) {
      const QDir d(SuiteDir() + QLatin1Char('/') + QLatin1String(folder));
      for (const QString& name : d.entryList(QDir::Files, QDir::Name)) {
        const QString file = QLatin1String(folder) + QLatin1Char('/') + name;
        QTest::newRow(qPrintable(file)) << file;
      }
    }
  }

  void bmpsuite_load_admitsOrRefusesEachFile() {
    QFETCH(QString, file);
    const std::optional<SuiteExpectation> expected = ExpectedFor(file);
    QVERIFY2(expected, "this bmpsuite file is missing from the table");
    const QString path = SuiteDir() + QLatin1Char('/') + file;
    TestWindow w;
    w.dialogs.OpenAnswers << path;
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    if (!expected->admitted) {
      // The same refusal, offering the import when Qt reads the file.
      QCOMPARE(w.dialogs.Messages + w.dialogs.ImportOffers, QStringList{expected->message});
      QVERIFY(w.project().PicFile[0].empty());
      QCOMPARE(w.project().CurrentPic, 0);
      return;
    }
    QVERIFY2(w.dialogs.Messages.isEmpty(), qPrintable(w.dialogs.Messages.join(QLatin1Char('|'))));
    QCOMPARE(FromFsPath(w.project().PicFile[0]), path);
    QCOMPARE(w.project().PicSize[0].Width, 127);
    QCOMPARE(w.project().PicSize[0].Height, 64);
    QCOMPARE(w.project().CurrentPic, 1);

    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    QVERIFY2(w.dialogs.Messages.isEmpty(), qPrintable(w.dialogs.Messages.join(QLatin1Char('|'))));
    QCOMPARE(w.p()->LabelPicSize->text(), QStringLiteral("127 x 64    "));
    const PixelFn pal1 = Pal1Dark();
    const Look look = expected->look;
    const QString differs = LcdDiffers(w, 127, 64, [&](int x, int y) { return look == Look::AllDark || pal1(x, y); });
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QVERIFY(!w.LcdDark(127, 0));
    QVERIFY(!w.LcdDark(0, 64));
  }

  void bmpsuite_table_namesOnlyFilesThatExist() {
    for (const QString& file : SuiteTableFiles()) {
      QVERIFY2(QFileInfo(SuiteDir() + QLatin1Char('/') + file).isFile(), qPrintable(file));
    }
  }

  // ---- a picture that changes on disk after it was loaded ----

  void changedPicture_atSave_writesWhatIsThereOrKeepsTheOldFile_data() {
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("inDialog");
    QTest::addColumn<int>("model");
    for (std::size_t i = 0; i < std::size(kChanges); ++i) {
      QTest::addRow("%s before the click, horizontal", kChanges[i].name) << int(i) << false << 0;
      QTest::addRow("%s before the click, vertical", kChanges[i].name) << int(i) << false << 3;
      QTest::addRow("%s while the dialog is open", kChanges[i].name) << int(i) << true << 3;
    }
  }

  void changedPicture_atSave_writesWhatIsThereOrKeepsTheOldFile() {
    QFETCH(int, change);
    QFETCH(bool, inDialog);
    QFETCH(int, model);
    const Change& c = kChanges[change];
    QTemporaryDir dir;
    TestWindow w;
    LoadBmp(w, dir.filePath(QStringLiteral("a.bmp")), kAWidth, kAHeight, PatternA);
    const QString b = LoadBmp(w, dir.filePath(QStringLiteral("b.bmp")), kBWidth, kBHeight, PatternB);
    w.c()->ComboBoxAniVer->setCurrentIndex(model);
    const bool horizontal = mirelo::AniVerPresets[model].Horizontal;
    QCOMPARE(w.p()->RadioButtonHorizontal->isChecked(), horizontal);
    const QByteArray old(300, 'o');
    const QString out = dir.filePath(QStringLiteral("old.ani"));
    Put(out, old);
    if (inDialog) {
      w.dialogs.WhileSaveDialogOpen = [&] { c.apply(b); };
    } else {
      c.apply(b);
    }
    w.dialogs.SaveAnswers << out;
    // A picture gone before the click is left out when the user says so; one gone later, unasked.
    const bool askedToLeaveOut = c.after == After::Gone && !inDialog && std::string_view(c.name) == "is deleted";
    if (askedToLeaveOut) w.dialogs.YesNoAnswers << true;
    w.dialogs.YesNoAnswers << true;  // replacing the old file, once asked
    FifoGuard guard(b);
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QVERIFY2(!guard.Rescued(), "the save blocked on the picture");

    const mirelo::AnimationProject& p = w.project();
    const std::uint16_t code = mirelo::AniVerPresets[model].AniVer;
    const QByteArray blockA = ExpectedBlock(p.Settings[0], kAWidth, kAHeight, PatternA, horizontal);
    switch (c.after) {
      case After::Same:
      case After::Cut:
        QCOMPARE(w.dialogs.Messages, QStringList{});
        QCOMPARE(ReadFile(out), ExpectedHeader("old", code, 2, 255) + blockA +
                                    ExpectedBlock(p.Settings[1], kBWidth, kBHeight, PictureAfter(c.after), horizontal));
        break;
      case After::Unreadable:
        QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("打开输入文件出错！")});
        QCOMPARE(ReadFile(out), old);
        break;
      case After::Gone:  // left out, and counted out: the count equals the blocks written
        QCOMPARE(w.dialogs.Messages, QStringList{});
        QCOMPARE(!w.dialogs.YesNoQuestions.isEmpty() && w.dialogs.YesNoQuestions.first().contains(b), askedToLeaveOut);
        QCOMPARE(ReadFile(out), ExpectedHeader("old", code, 1, 255) + blockA);
        break;
    }
    QCOMPARE(EntriesStartingWith(dir.path(), QStringLiteral("old.ani")), QStringList{QStringLiteral("old.ani")});
  }

  void changedPicture_atDisplay_showsWhatIsThereOrNamesTheFile_data() {
    QTest::addColumn<int>("change");
    for (std::size_t i = 0; i < std::size(kChanges); ++i) QTest::addRow("%s", kChanges[i].name) << int(i);
  }

  void changedPicture_atDisplay_showsWhatIsThereOrNamesTheFile() {
    QFETCH(int, change);
    const Change& c = kChanges[change];
    QTemporaryDir dir;
    TestWindow w;
    LoadBmp(w, dir.filePath(QStringLiteral("a.bmp")), kAWidth, kAHeight, PatternA);
    const QString b = LoadBmp(w, dir.filePath(QStringLiteral("b.bmp")), kBWidth, kBHeight, PatternB);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);  // A on the LCD, its size on the label
    c.apply(b);
    FifoGuard guard(b);
    QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
    QVERIFY2(!guard.Rescued(), "the display blocked on the picture");
    switch (c.after) {
      case After::Same:
      case After::Cut: {
        QCOMPARE(w.dialogs.Messages, QStringList{});
        QCOMPARE(w.p()->LabelPicSize->text(), QStringLiteral("16 x 12    "));
        const QString differs = LcdDiffers(w, kBWidth + 1, kBHeight + 1, [&](int x, int y) {
          return x < kBWidth && y < kBHeight && PictureAfter(c.after)(x, y);
        });
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        break;
      }
      case After::Unreadable:
        QCOMPARE(w.dialogs.Messages.size(), 1);
        QVERIFY2(w.dialogs.Messages.first().contains(b), qPrintable(w.dialogs.Messages.first()));
        QCOMPARE(w.p()->LabelPicSize->text(), QStringLiteral("8 x 8    "));  // what it showed before
        QVERIFY(LcdDiffers(w, kBWidth, kBHeight, Blank).isEmpty());
        break;
      case After::Gone:
        QCOMPARE(w.dialogs.Messages, QStringList{});
        // Missing when nothing is there; a directory or a device in its place is no picture at all.
        QCOMPARE(w.p()->LabelPicSize->text().trimmed(),
                 std::string_view(c.name) == "is deleted" ? QStringLiteral("图片缺失") : QString());
        QVERIFY(LcdDiffers(w, kBWidth, kBHeight, Blank).isEmpty());
        QCOMPARE(FromFsPath(w.project().PicFile[1]), b);  // kept for when the file comes back
        break;
    }
  }

  void changedPicture_duringPreview_playsWhatWasReadSkipsOrStops_data() {
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("when");
    for (std::size_t i = 0; i < std::size(kChanges); ++i) {
      for (const char* when : {"previous move", "previous hold", "own move"}) {
        QTest::addRow("%s during the %s", kChanges[i].name, when) << int(i) << QString::fromLatin1(when);
      }
    }
  }

  // A moves from x -8 to 0, then B from x -16 to 0. B changes while A moves (before the search for the
  // next picture), while A is held (after B was chosen), or during B's own move (after it was read).
  void changedPicture_duringPreview_playsWhatWasReadSkipsOrStops() {
    QFETCH(int, change);
    QFETCH(QString, when);
    const Change& c = kChanges[change];
    QTemporaryDir dir;
    TestWindow w;
    LoadBmp(w, dir.filePath(QStringLiteral("a.bmp")), kAWidth, kAHeight, PatternA);
    const QString b = LoadBmp(w, dir.filePath(QStringLiteral("b.bmp")), kBWidth, kBHeight, PatternB);
    for (int slot : {0, 1}) {
      QTest::mouseClick(w.p()->SpeedButtonPic[slot], Qt::LeftButton);
      w.c()->ScrollBarStartX->setValue(slot == 0 ? -kAWidth : -kBWidth);
      w.c()->ScrollBarEndX->setValue(0);
      w.c()->ScrollBarMoveX->setValue(slot == 0 ? kAWidth : kBWidth);
    }
    FifoGuard guard(b);
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    w.RunAniTimer();  // A's first frame, off the LCD
    if (when == QLatin1String("previous move")) c.apply(b);
    w.NextStep();  // A arrives and is held
    QVERIFY(w.aniTimer->IsActive());
    if (when == QLatin1String("previous hold")) c.apply(b);

    const bool skipped = c.after == After::Gone && when == QLatin1String("previous move");
    if (skipped) QCOMPARE(w.run().PlayIndex, 0);  // the search passed B by: a new pass begins
    w.RunAniTimer();
    const bool refused =
        when != QLatin1String("own move") && !skipped && (c.after == After::Unreadable || c.after == After::Gone);
    if (refused) {
      QTRY_COMPARE(w.dialogs.Messages.size(), 1);
      QVERIFY2(w.dialogs.Messages.first().contains(b), qPrintable(w.dialogs.Messages.first()));
      QCOMPARE(w.Caption(), QStringLiteral("播放动画"));
      QCOMPARE(w.run().Playing, 0);
      QVERIFY(!w.aniTimer->IsActive());
      QVERIFY(!w.stepTimer->IsActive());
    } else {
      QVERIFY(w.stepTimer->IsActive());  // first frame of B (or of A in the new pass), off the LCD
      if (when == QLatin1String("own move")) c.apply(b);
      w.NextStep();
      QCoreApplication::processEvents();
      QCOMPARE(w.dialogs.Messages, QStringList{});
      QCOMPARE(w.Caption(), QStringLiteral("停止播放"));
      PixelFn shown;
      if (skipped) {
        shown = [](int x, int y) { return x < kAWidth && y < kAHeight && PatternA(x, y); };  // on a blank LCD
      } else if (when == QLatin1String("own move")) {
        shown = PatternB;  // the move goes on with the picture read at its tick
      } else {
        shown = PictureAfter(c.after);
      }
      const QString differs = LcdDiffers(w, kBWidth, kBHeight, shown);
      QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }
    QVERIFY2(!guard.Rescued(), "the preview blocked on the picture");
  }

  // ---- odd paths ----

  void oddPath_loadShowPlaySave_allReadTheSamePath_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("aniName");  // GBK, as the device reads it
    QTest::newRow("Chinese") << QStringLiteral("开机动画") << QStringLiteral("第一张.bmp")
                             << QStringLiteral("开机动画.ani") << QByteArray("\xBF\xAA\xBB\xFA\xB6\xAF\xBB\xAD");
    QTest::newRow("spaces") << QStringLiteral(" boot pictures ") << QStringLiteral(" logo 1 .bmp")
                            << QStringLiteral("boot logo.ani") << QByteArray("boot logo");
    QStringList deep;
    for (int i = 0; i < 14; ++i) deep << QStringLiteral("开机动画图片 %1").arg(i);
    QTest::newRow("path longer than 255 bytes") << deep.join(QLatin1Char('/')) << QStringLiteral("第 1 张.bmp")
                                                << QStringLiteral("动画 1.ani") << QByteArray("\xB6\xAF\xBB\xAD 1");
    // 83 three-byte characters and the extension: 253 bytes, near the longest name a folder takes. In
    // GBK the name has 170 bytes; the name field keeps the first 31, which splits the 16th character.
    const QString stem(83, QChar(0x56FE));  // 图
    QTest::newRow("253-byte file name") << QStringLiteral("图片") << stem + QStringLiteral(".bmp")
                                        << stem + QStringLiteral(".ani")
                                        << QByteArray("\xCD\xBC").repeated(15) + QByteArray("\xCD");
  }

  void oddPath_loadShowPlaySave_allReadTheSamePath() {
    QFETCH(QString, folder);
    QFETCH(QString, picture);
    QFETCH(QString, output);
    QFETCH(QByteArray, aniName);
    QTemporaryDir dir;
    TestWindow w;
    const QString path = dir.filePath(folder + QLatin1Char('/') + picture);
    QVERIFY(Fs(path).size() > 255 || !folder.contains(QLatin1Char('/')));
    LoadBmp(w, path, kBWidth, kBHeight, PatternB);
    QCOMPARE(w.dialogs.Messages, QStringList{});
    QCOMPARE(FromFsPath(w.project().PicFile[0]), path);

    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    QCOMPARE(w.p()->LabelPicSize->text(), QStringLiteral("16 x 12    "));
    QVERIFY(LcdDiffers(w, kBWidth, kBHeight, PatternB).isEmpty());

    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    QVERIFY(LcdDiffers(w, kBWidth, kBHeight, Blank).isEmpty());
    w.RunAniTimer();
    QVERIFY(LcdDiffers(w, kBWidth, kBHeight, PatternB).isEmpty());
    QCOMPARE(w.Caption(), QStringLiteral("停止播放"));

    w.c()->ComboBoxAniVer->setCurrentIndex(3);
    const QString out = dir.filePath(folder + QLatin1Char('/') + output);
    w.dialogs.SaveAnswers << out;
    w.dialogs.YesNoAnswers << true;  // a name longer than the name field is saved when the user says so
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(w.dialogs.Messages, QStringList{});
    QCOMPARE(ReadFile(out), ExpectedHeader(aniName, 0x0020, 1, 255) +
                                ExpectedBlock(w.project().Settings[0], kBWidth, kBHeight, PatternB, false));
  }

  // ---- things that are not files ----

  void notAFile_offeredAsPicture_isRefusedQuietlyWithoutBlocking_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"FIFO", "FIFO with an idle writer", "directory", "link to /dev/zero", "socket"}) {
      QTest::newRow(kind) << QString::fromLatin1(kind);
    }
  }

  // Through the load command and through the open dialog's preview pane, which reads whatever the user
  // highlights.
  void notAFile_offeredAsPicture_isRefusedQuietlyWithoutBlocking() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("thing.bmp"));
    int socketFd = -1;
    if (kind.startsWith(QLatin1String("FIFO"))) {
      QCOMPARE(::mkfifo(Fs(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("directory")) {
      QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("link to /dev/zero")) {
      QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      QVERIFY(static_cast<std::size_t>(Fs(path).size()) < sizeof addr.sun_path);
      std::strcpy(addr.sun_path, Fs(path).constData());
      socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
      QCOMPARE(::listen(socketFd, 1), 0);
    }
    TestWindow w;
    {
      FifoGuard guard(path, std::chrono::seconds(5));
      if (kind == QLatin1String("FIFO with an idle writer")) guard.HoldWriter();
      w.dialogs.OpenAnswers << path;
      QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
      QVERIFY(LoadMonoPicturePreview(path).isNull());
      QVERIFY2(!guard.Rescued(), "blocked on the FIFO");
    }
    if (socketFd >= 0) ::close(socketFd);
    QCOMPARE(w.dialogs.OpenCalls, 1);
    QCOMPARE(w.dialogs.Messages, QStringList{});
    QVERIFY(w.project().PicFile[0].empty());
    QCOMPARE(w.project().CurrentPic, 0);
  }

  // ---- failing disks ----

  void failingDisk_save_showsMessageKeepsOldFileAndLeavesNoTemporary_data() {
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("message");
    const QString cannotCreate = QStringLiteral("打开输出文件出错！");
    const QString writeFailed = QStringLiteral("写入输出文件出错！");
    const struct {
      const char* name;
      DiskFailure failure;
      QString message;
    } cases[] = {
        {"read-only folder", DiskFailure::ReadOnlyFolder, cannotCreate},
        {"full disk, only the final flush fails", DiskFailure::FullAtFinalFlush, writeFailed},
        {"injected no space left", DiskFailure::InjectedNoSpace, writeFailed},
        {"injected sync error", DiskFailure::InjectedSyncFails, writeFailed},
        {"injected rename error", DiskFailure::InjectedRenameFails, writeFailed},
    };
    for (const auto& c : cases) {
      QTest::addRow("%s, over an existing file", c.name) << int(c.failure) << true << c.message;
      QTest::addRow("%s, new file", c.name) << int(c.failure) << false << c.message;
    }
  }

  void failingDisk_save_showsMessageKeepsOldFileAndLeavesNoTemporary() {
    QFETCH(int, failure);
    QFETCH(bool, existing);
    QFETCH(QString, message);
    const auto how = static_cast<DiskFailure>(failure);
    const bool injected = how == DiskFailure::InjectedNoSpace || how == DiskFailure::InjectedSyncFails ||
                          how == DiskFailure::InjectedRenameFails;
    if (injected && !FailingIo::Loaded()) {
      QSKIP("needs failing_io_shim preloaded (LD_PRELOAD), as ctest runs this program");
    }
    if (how == DiskFailure::FullAtFinalFlush && !IsRoot()) {
      QSKIP("mounting a small file system needs root; the injected rows cover the same failure");
    }

    QTemporaryDir dir;
    TestWindow w;
    LoadBmp(w, dir.filePath(QStringLiteral("a.bmp")), kAWidth, kAHeight, PatternA);  // a 106-byte file
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    const QString disk = dir.filePath(QStringLiteral("disk"));
    QDir().mkpath(disk);
    std::optional<TmpfsMount> mount;
    if (IsRoot() && (how == DiskFailure::ReadOnlyFolder || how == DiskFailure::FullAtFinalFlush)) {
      mount.emplace(Fs(disk).toStdString(), "size=64k");
      if (!mount->Mounted()) QSKIP("cannot mount a tmpfs here");
    }
    const QString name = existing ? QStringLiteral("old.ani") : QStringLiteral("new.ani");
    const QString out = disk + QLatin1Char('/') + name;
    const QByteArray old = QByteArray("old animation ").repeated(20);
    if (existing) QVERIFY(Put(out, old));

    switch (how) {
      case DiskFailure::ReadOnlyFolder:
        if (mount) {
          QVERIFY(mount->MakeReadOnly());  // root writes through permissions, not onto a read-only mount
        } else {
          QVERIFY(QFile::setPermissions(disk, QFile::ReadOwner | QFile::ExeOwner));
        }
        break;
      case DiskFailure::FullAtFinalFlush:
        FillUp(Fs(disk).toStdString());
        break;
      case DiskFailure::InjectedNoSpace:
        FailingIo::FailUnder(Fs(disk).toStdString(), kFailWrite, ENOSPC);
        break;
      case DiskFailure::InjectedSyncFails:
        FailingIo::FailUnder(Fs(disk).toStdString(), kFailSync, EIO);
        break;
      case DiskFailure::InjectedRenameFails:
        FailingIo::FailUnder(Fs(disk).toStdString(), kFailRename, EIO);
        break;
    }
    w.dialogs.SaveAnswers << out;
    w.dialogs.YesNoAnswers << true;  // replacing the old file, once asked
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    const int injectedFailures = injected ? FailingIo::Disarm() : 0;
    if (!mount) QFile::setPermissions(disk, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    if (injected) QVERIFY2(injectedFailures > 0, "the save never reached the injected failure");
    QCOMPARE(Headlines(w.dialogs.Messages), QStringList{message});
    QVERIFY2(!w.dialogs.Messages[0].section(u'\n', 1).isEmpty(), "the system's reason is missing");
    if (existing) {
      QCOMPARE(ReadFile(out), old);
      QCOMPARE(EntriesStartingWith(disk, name), QStringList{name});
    } else {
      QCOMPARE(EntriesStartingWith(disk, name), QStringList{});
    }
  }

  // 100 three-byte characters and the extension: 304 bytes, more than a folder takes for one name. The
  // temporary file could be made (it is unnamed); the name is what fails, and the message says so.
  void failingDisk_nameTooLong_isRefusedWithTheSystemsReason() {
    QTemporaryDir dir;
    TestWindow w;
    LoadBmp(w, dir.filePath(QStringLiteral("a.bmp")), kAWidth, kAHeight, PatternA);
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    const QString out = dir.filePath(QString(100, QChar(0x56FE)) + QStringLiteral(".ani"));
    w.dialogs.SaveAnswers << out;
    w.dialogs.YesNoAnswers << true;  // the name field's question: save it cut
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("打开输出文件出错！\nFile name too long")});
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("a.bmp")});
  }

  void notAFile_chosenAsOutput_isRefusedAndLeftAsItIs_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << QStringLiteral("FIFO") << QStringLiteral("a FIFO");
    QTest::newRow("socket") << QStringLiteral("socket") << QStringLiteral("a socket");
    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("a folder");
    QTest::newRow("link to a FIFO") << QStringLiteral("link to a FIFO") << QStringLiteral("a FIFO");
    QTest::newRow("copy of /dev/null") << QStringLiteral("device") << QStringLiteral("a character device");
  }

  // Saving over anything but a regular file would replace it with one: a copy of /dev/null made by root
  // would stop being a device.
  void notAFile_chosenAsOutput_isRefusedAndLeftAsItIs() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    if (kind == QLatin1String("device") && !IsRoot()) QSKIP("making a device node needs root");
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("thing.ani"));
    const QByteArray native = Fs(out);
    int socketFd = -1;
    if (kind == QLatin1String("FIFO")) {
      QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (kind == QLatin1String("link to a FIFO")) {
      QCOMPARE(::mkfifo(Fs(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
      QVERIFY(QFile::link(dir.filePath(QStringLiteral("fifo")), out));
    } else if (kind == QLatin1String("folder")) {
      QVERIFY(QDir().mkdir(out));
    } else if (kind == QLatin1String("device")) {
      QCOMPARE(::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    } else {
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      QVERIFY(static_cast<std::size_t>(native.size()) < sizeof addr.sun_path);
      std::strcpy(addr.sun_path, native.constData());
      socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    }
    struct stat before {};
    QCOMPARE(::lstat(native.constData(), &before), 0);
    TestWindow w;
    LoadBmp(w, dir.filePath(QStringLiteral("a.bmp")), kAWidth, kAHeight, PatternA);
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    w.dialogs.SaveAnswers << out;
    {
      FifoGuard guard(out, std::chrono::seconds(5));
      QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
      QVERIFY2(!guard.Rescued(), "the save blocked on the FIFO");
    }
    if (socketFd >= 0) ::close(socketFd);
    QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("输出文件不是普通文件！\n") + reason});
    struct stat after {};
    QCOMPARE(::lstat(native.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_rdev, before.st_rdev);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(EntriesStartingWith(dir.path(), QStringLiteral("thing.ani")), QStringList{QStringLiteral("thing.ani")});
  }
};

QTEST_MAIN(WindowHostileTest)
#include "window_hostile_test.moc"
