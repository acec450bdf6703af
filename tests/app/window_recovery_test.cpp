// Nothing lost on a crash: the recovery file written a few seconds after a change, offered and restored at
// the next start, removed on a clean exit, on saving and when declined.

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QtTest>
#include <cstdlib>

#include "support/small_disk.h"
#include "window_fixture.h"

namespace {

bool Dots(int x, int y) { return (x + 2 * y) % 4 == 0; }

// A window that stands for one run of the program in `home`; destroying it without closing it is a crash.
std::unique_ptr<TestWindow> Run(const QTemporaryDir& home) {
  auto w = std::make_unique<TestWindow>(home.path());
  w->form->show();
  return w;
}

QString DataFile(const QTemporaryDir& home, const QString& name) {
  QDir().mkpath(QDir(home.path()).filePath(QStringLiteral("data")));
  return QDir(home.path()).filePath(QStringLiteral("data/") + name);
}

// What a stranger puts where the first recovery file would be.
void PutStranger(const QString& kind, const QString& path, const QString& aside) {
  const QByteArray native = QFile::encodeName(path);
  if (kind == u"folder") QVERIFY(QDir().mkpath(path));
  if (kind == u"link to a file") QVERIFY(QFile::link(aside, path));
  if (kind == u"link to nowhere") QVERIFY(QFile::link(aside + QStringLiteral(".gone"), path));
#ifndef _WIN32
  if (kind == u"fifo") QCOMPARE(::mkfifo(native.constData(), 0600), 0);
  if (kind == u"unreadable file") {
    mirelo::testing_support::WriteFile(path, "{}");
    QCOMPARE(::chmod(native.constData(), 0), 0);
  }
#else
  Q_UNUSED(native);
#endif
}

// Set for a copy of this program that only takes the lock it names and dies holding it.
constexpr char kLeaveDeadLock[] = "MIRELO_TEST_LEAVE_DEAD_LOCK";

// The lock a killed run leaves: written by another process of this program that then died without letting
// it go.
void LeaveDeadLock(const QString& lockPath) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kLeaveDeadLock), lockPath);
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.start(QCoreApplication::applicationFilePath(), QStringList());
  QVERIFY2(child.waitForFinished(60000), qPrintable(child.errorString()));
  QCOMPARE(child.exitStatus(), QProcess::NormalExit);
  QCOMPARE(child.exitCode(), 0);
  QVERIFY(QFileInfo::exists(lockPath));
}

}  // namespace

class WindowRecoveryTest : public QObject {
  Q_OBJECT

 public:
  // Before any application object: the copy started by LeaveDeadLock takes its lock and ends at once,
  // without the destructor that would let the lock go.
  static void initMain() {
    const QString lock = qEnvironmentVariable(kLeaveDeadLock);
    if (lock.isEmpty()) return;
    auto* held = new QLockFile(lock);
    std::_Exit(held->tryLock(0) ? EXIT_SUCCESS : EXIT_FAILURE);
  }

 private slots:
  void change_afterAFewSeconds_isWrittenAndTheNextStartRestoresIt() {
    QTemporaryDir home;
    QTemporaryDir dir;
    mirelo::ProjectState changed;
    QString project;
    {
      auto w = Run(home);
      w->dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("a.bmp"), MakeBmp(11, 5, Dots));
      QTest::mouseClick(w->p()->ButtonLoadAni, Qt::LeftButton);
      QTest::mouseClick(w->p()->SpeedButtonPic[0], Qt::LeftButton);
      project = dir.filePath(QStringLiteral("p.json"));
      w->dialogs.SaveProjectAnswers << project;
      w->form->Action(EditorCommand::SaveProject)->trigger();
      QVERIFY(!w->recoveryTimer->active);
      w->c()->ComboBoxAniVer->setCurrentIndex(1);
      QVERIFY(w->recoveryTimer->active);
      QCOMPARE(w->recoveryTimer->interval, 3000);
      QVERIFY(!QFileInfo::exists(w->form->RecoveryPath()));
      const int starts = w->recoveryTimer->starts;
      w->c()->ScrollBarMoveY->setValue(5);  // a change meanwhile does not put the write off
      QCOMPARE(w->recoveryTimer->starts, starts);
      w->recoveryTimer->Fire();
      QVERIFY(QFileInfo::exists(w->form->RecoveryPath()));
      changed = w->form->State();
    }  // killed: no clean exit

    auto next = Run(home);
    next->dialogs.RecoveryAnswers << true;
    QVERIFY(next->form->OfferRecovery());
    QCOMPARE(next->dialogs.RecoveryOffers, QStringList{QStringLiteral("p.json")});
    QVERIFY(next->form->State() == changed);
    QCOMPARE(ControlsDiffer(*next, changed), QString());
    QCOMPARE(next->form->ProjectPath(), project);
    QVERIFY(next->form->isWindowModified());
    QCOMPARE(next->form->windowTitle(), QStringLiteral("p.json[*] - mirelo"));
    // Saved, it is the project file again and nothing is left to recover. The recovery file only proposed
    // the project file: this run has not opened it, so it asks first.
    next->dialogs.YesNoAnswers << true;
    next->form->Action(EditorCommand::SaveProject)->trigger();
    QCOMPARE(next->dialogs.YesNoQuestions, QStringList{QStringLiteral("“%1”已存在。\n要替换它吗？").arg(project)});
    QVERIFY(!QFileInfo::exists(next->form->RecoveryPath()));
    QVERIFY(!next->form->isWindowModified());
  }

  // A pencil stroke not yet written survives a kill: the next start brings its pixels back, unsaved.
  void pencilStroke_killed_nextStartRestoresItsPixels() {
    QTemporaryDir home;
    QTemporaryDir dir;
    const QString picture = WriteFile(dir, QStringLiteral("a.bmp"), MakeBmp(11, 5, Dots));
    QImage stroked;
    {
      auto w = Run(home);
      w->dialogs.OpenAnswers << picture;
      QTest::mouseClick(w->p()->ButtonLoadAni, Qt::LeftButton);
      QTest::mouseClick(w->p()->SpeedButtonPic[0], Qt::LeftButton);
      QVERIFY(w->form->PictureCommands().BeginStroke({1, 0}, mirelo::Tone::Dark));
      w->form->PictureCommands().ContinueStroke({1, 4}, false);
      w->form->PictureCommands().EndStroke();
      QVERIFY(w->recoveryTimer->active);
      w->recoveryTimer->Fire();
      stroked = w->form->PictureCommands().CurrentPictureImage();
    }  // killed

    auto next = Run(home);
    next->dialogs.RecoveryAnswers << true;
    QVERIFY(next->form->OfferRecovery());
    QCOMPARE(next->form->PictureCommands().CurrentPictureImage(), stroked);
    QCOMPARE(next->form->SlotsWithUnsavedPictures(), std::vector<int>{0});
    QVERIFY(next->form->isWindowModified());
    // The file was never written; saving the picture writes the stroke.
    QVERIFY(next->LcdDark(1, 2));
    next->dialogs.PictureSaveAnswers << PictureSaveChoice::Overwrite;
    QVERIFY(next->form->PictureCommands().SaveCurrentPicture());
    mirelo::MonoImage written;
    QCOMPARE(mirelo::ReadMonoPixels(mirelo::ToFsPath(picture), 11, 5, written), mirelo::PixelRead::Ok);
    QCOMPARE(mirelo::ToQImage(written), stroked);
  }

  void cleanExit_removesTheRecoveryFile() {
    QTemporaryDir home;
    {
      auto w = Run(home);
      w->c()->ScrollBarTimes->setValue(3);
      w->recoveryTimer->Fire();
      QVERIFY(QFileInfo::exists(w->form->RecoveryPath()));
      w->dialogs.SaveChangesAnswers << SaveChangesAnswer::Discard;
      QVERIFY(w->form->close());
      QVERIFY(!QFileInfo::exists(w->form->RecoveryPath()));
    }
    auto next = Run(home);
    QVERIFY(!next->form->OfferRecovery());
    QVERIFY(next->dialogs.RecoveryOffers.isEmpty());
  }

  void offerDeclined_removesItForGood() {
    QTemporaryDir home;
    {
      auto w = Run(home);
      w->c()->ScrollBarTimes->setValue(3);
      w->recoveryTimer->Fire();
    }
    {
      auto next = Run(home);
      QVERIFY(!next->form->OfferRecovery());
      QCOMPARE(next->dialogs.RecoveryOffers, QStringList{QStringLiteral("无标题")});
      QVERIFY(next->form->State() == mirelo::ProjectState{});
    }
    auto third = Run(home);
    QVERIFY(!third->form->OfferRecovery());
    QVERIFY(third->dialogs.RecoveryOffers.isEmpty());
  }

  void changeUndone_backToTheFile_removesTheRecoveryFile() {
    QTemporaryDir home;
    auto w = Run(home);
    w->c()->ScrollBarMoveX->setValue(8);
    w->recoveryTimer->Fire();
    QVERIFY(QFileInfo::exists(w->form->RecoveryPath()));
    w->form->Action(EditorCommand::Undo)->trigger();
    QVERIFY(!QFileInfo::exists(w->form->RecoveryPath()));
    QVERIFY(!w->recoveryTimer->active);
  }

  void twoWindowsAtOnce_keepRecoveryFilesOfTheirOwn() {
    QTemporaryDir home;
    auto first = Run(home);
    auto second = Run(home);
    QVERIFY(!first->form->RecoveryPath().isEmpty());
    QVERIFY(!second->form->RecoveryPath().isEmpty());
    QVERIFY(first->form->RecoveryPath() != second->form->RecoveryPath());
  }

  // Two windows killed at once, or one killed while another ran: every recovery file whose window died is
  // offered at the next start, one after the other; the first restored comes into this window, each
  // further one into a window of its own, a declined one is removed. One a running window holds is not
  // offered.
  void leftWork_ofEveryDeadWindow_isOfferedAndEachRestoredIntoItsOwnWindow() {
    QTemporaryDir home;
    const QString data = QFileInfo(DataFile(home, QStringLiteral("x"))).path();
    const auto left = [&](int n, const QString& name) {
      const QString path = QDir(data).filePath(QStringLiteral("recovery-%1.json").arg(n));
      const bool written = mirelo::WriteRecoveryFile(path, mirelo::ProjectState{}, {}, {}, name).Ok();
      return written ? path : QString();
    };
    left(2, QStringLiteral("b.json"));
    LeaveDeadLock(QDir(data).filePath(QStringLiteral("recovery-2.lock")));
    left(3, QStringLiteral("c.json"));
    LeaveDeadLock(QDir(data).filePath(QStringLiteral("recovery-3.lock")));
    left(4, QStringLiteral("held.json"));
    QLockFile held(QDir(data).filePath(QStringLiteral("recovery-4.lock")));  // a window still running
    QVERIFY(held.tryLock(0));
    const QString fifth = left(5, QStringLiteral("e.json"));
    QVERIFY(!fifth.isEmpty());

    auto next = Run(home);
    next->dialogs.RecoveryAnswers << true << false << true;
    QVERIFY(next->form->OfferRecovery());
    QCOMPARE(next->dialogs.RecoveryOffers,
             (QStringList{QStringLiteral("b.json"), QStringLiteral("c.json"), QStringLiteral("e.json")}));
    QCOMPARE(next->form->windowTitle(), QStringLiteral("b.json[*] - mirelo"));
    QCOMPARE(QFileInfo(next->form->RecoveryPath()).fileName(), QStringLiteral("recovery-2.json"));
    QVERIFY(!QFileInfo::exists(QDir(data).filePath(QStringLiteral("recovery-3.json"))));
    QVERIFY(QFileInfo::exists(QDir(data).filePath(QStringLiteral("recovery-4.json"))));
    QCOMPARE(next->RecoveryWindows, QStringList{fifth});

    // The window started for it restores it without asking, and holds it from then on.
    auto own = Run(home);
    QVERIFY(own->form->RestoreRecoveryFile(fifth));
    QVERIFY(own->dialogs.RecoveryOffers.isEmpty());
    QCOMPARE(own->form->windowTitle(), QStringLiteral("e.json[*] - mirelo"));
    QCOMPARE(own->form->RecoveryPath(), fifth);
    // A third start finds nothing left: every file is held by the window that restored it.
    auto third = Run(home);
    QVERIFY(!third->form->OfferRecovery());
    QVERIFY(third->dialogs.RecoveryOffers.isEmpty());
  }

  void restoredWork_pictureGoneMeanwhile_keepsItsSlotAndSaysWhich() {
    QTemporaryDir home;
    QTemporaryDir dir;
    const QString gone = WriteFile(dir, QStringLiteral("gone.bmp"), MakeBmp(4, 4, Dots));
    {
      auto w = Run(home);
      w->dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("kept.bmp"), MakeBmp(4, 4, Dots)) << gone;
      QTest::mouseClick(w->p()->ButtonLoadAni, Qt::LeftButton);
      QTest::mouseClick(w->p()->ButtonLoadAni, Qt::LeftButton);
      w->recoveryTimer->Fire();
    }
    QFile::remove(gone);
    auto next = Run(home);
    next->dialogs.RecoveryAnswers << true;
    QVERIFY(next->form->OfferRecovery());
    QVERIFY(next->project().IsSlotUsed(0));
    QVERIFY(next->project().IsSlotMissing(1));
    QCOMPARE(next->dialogs.Messages,
             QStringList{QStringLiteral("以下图片找不到，这些位置保留路径和设置（“定位缺失的图片”"
                                        "可找回）：\n第 2 张：%1（文件不存在）")
                             .arg(gone)});
  }

  // A name taken by a stranger is passed over without a word, at every start, and the work goes to the
  // next free one, where the start after a kill finds it.
  void strangerAtARecoveryName_isPassedOverSilentlyAndAKillLosesNothing_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"folder", "link to a file", "link to nowhere", "fifo", "unreadable file"}) {
      QTest::newRow(kind) << kind;
    }
  }
  void strangerAtARecoveryName_isPassedOverSilentlyAndAKillLosesNothing() {
    QFETCH(QString, kind);
    if (kind == u"unreadable file" && mirelo::testing_support::IsRoot()) QSKIP("root reads any file");
#ifdef _WIN32
    // QFile::link makes a shortcut, a regular file, there; no FIFOs, and no mode takes reading away.
    if (kind != u"folder") QSKIP("a POSIX kind of name");
#endif
    QTemporaryDir home;
    const QString stranger = DataFile(home, QStringLiteral("recovery-1.json"));
    const QString aside =
        mirelo::testing_support::WriteFile(QDir(home.path()).filePath(QStringLiteral("aside.txt")), "someone else's");
    PutStranger(kind, stranger, aside);
    mirelo::ProjectState changed;
    {
      auto w = Run(home);
      QVERIFY(!w->form->OfferRecovery());
      QCOMPARE(w->dialogs.Messages, QStringList());
      QVERIFY(!w->form->RecoveryPath().isEmpty());
      QVERIFY(w->form->RecoveryPath() != stranger);
      w->c()->ScrollBarTimes->setValue(4);
      w->recoveryTimer->Fire();
      QVERIFY(QFileInfo(w->form->RecoveryPath()).isFile());
      changed = w->form->State();
    }  // killed
    for (int start = 0; start < 2; ++start) {
      auto next = Run(home);
      next->dialogs.RecoveryAnswers << true;
      QVERIFY(next->form->OfferRecovery());
      QCOMPARE(next->dialogs.Messages, QStringList());
      QVERIFY(next->form->State() == changed);
      next->recoveryTimer->Fire();  // still unsaved: written again, and the next start offers it again
    }
    QCOMPARE(ReadFile(aside), QByteArray("someone else's"));
    QVERIFY(QFileInfo(stranger).isSymLink() || QFileInfo::exists(stranger));
  }

  // A stranger that arrives while the window runs: the next write moves on to a free name.
  void strangerArrivesMeanwhile_theNextWriteMovesOn() {
    QTemporaryDir home;
    mirelo::ProjectState changed;
    {
      auto w = Run(home);
      const QString first = w->form->RecoveryPath();
      w->c()->ScrollBarTimes->setValue(4);
      w->recoveryTimer->Fire();
      QVERIFY(QFile::remove(first));
      QVERIFY(QDir().mkpath(first));
      w->c()->ScrollBarTimes->setValue(5);
      w->recoveryTimer->Fire();
      QVERIFY(w->form->RecoveryPath() != first);
      QVERIFY(QFileInfo(w->form->RecoveryPath()).isFile());
      changed = w->form->State();
    }
    auto next = Run(home);
    next->dialogs.RecoveryAnswers << true;
    QVERIFY(next->form->OfferRecovery());
    QVERIFY(next->form->State() == changed);
  }

  // The name is the recovery file's text: controls and a right-to-left override come out as escapes.
  void restoreQuestion_nameWithControls_showsThemEscaped() {
    QTemporaryDir home;
    const QJsonObject root{{QStringLiteral("project"), QJsonObject{}},
                           {QStringLiteral("name"), QStringLiteral("a\u202enosj.exe\x1b[2J\nb")}};
    mirelo::testing_support::WriteFile(DataFile(home, QStringLiteral("recovery-1.json")), QJsonDocument(root).toJson());
    auto w = Run(home);
    w->dialogs.RecoveryAnswers << true;
    QVERIFY(w->form->OfferRecovery());
    const QString shown = QStringLiteral("a\\u202enosj.exe\\x1b[2J\\nb");
    QCOMPARE(w->dialogs.RecoveryOffers, QStringList{shown});
    QCOMPARE(w->form->windowTitle(), shown + QStringLiteral("[*] - mirelo"));
  }
};

QTEST_MAIN(WindowRecoveryTest)
#include "window_recovery_test.moc"
