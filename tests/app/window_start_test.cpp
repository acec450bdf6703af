// How the program starts: `mirelo FILE`, --help and --version, and the recovery offer before the file.

#include <QProcess>
#include <QtTest>

#include "app/start_up.h"
#include "window_fixture.h"

namespace {

// The result of one run of the program. The -1 stands when the run gave no exit code, and matches
// neither 0 nor 2, the codes the rows expect.
struct Run {
  int Code = -1;
  QString Out;
  QString Err;
};

// Runs the built program with a fixed locale and collects what it prints, so the results do not
// depend on the language of whoever runs the tests.
Run Mirelo(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));  // the locale says nothing of the user's language
  env.remove(QStringLiteral("LANGUAGE"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(MIRELO_BINARY), args);
  // After 30 seconds, or if the program cannot be started, the default Run goes back and its -1
  // fails the caller's check. The QProcess destructor ends a program that is still running.
  if (!p.waitForFinished(30000)) return {};
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Writes a project with one picture, named relative to the project file beside it. The file counts
// slots from 1, so its slot 4 is index 3 in the project.
QString WriteProject(const QTemporaryDir& dir) {
  WriteFile(dir, QStringLiteral("p.bmp"), MakeBmp(5, 5, [](int x, int) { return x == 2; }));
  return WriteFile(dir, QStringLiteral("start.json"), R"({"model": 3, "slots": [{"slot": 4, "picture": "p.bmp"}]})");
}

}  // namespace

// Checks the command line by running the real program where its output and exit code matter, and
// in this process through ParseStartArguments and StartWindow where the window's state does.
class WindowStartTest : public QObject {
  Q_OBJECT

 private slots:
  // The out and err columns are parts of the expected text, not the whole of it. An empty out
  // demands silence on standard output, while an empty err leaves standard error unchecked.
  void commandLine_helpVersionAndMistakes_printAndEnd_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString en = QStringLiteral("--lang=en");
    const QString zh = QStringLiteral("--lang=zh");
    QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0 << QStringLiteral("mirelo 0.1.0\n")
                             << QString();
    QTest::newRow("help") << QStringList{en, QStringLiteral("--help")} << 0 << QStringLiteral("[options] [FILE...]")
                          << QString();
    QTest::newRow("help names the languages")
        << QStringList{en, QStringLiteral("--help")} << 0 << QStringLiteral("--lang <zh|en>") << QString();
    QTest::newRow("help in English") << QStringList{en, QStringLiteral("--help")} << 0
                                     << QStringLiteral("A project file (*.json)") << QString();
    // The language comes after --help here, so the help cannot be printed before the remaining
    // arguments are read.
    QTest::newRow("help in Chinese") << QStringList{QStringLiteral("--help"), zh} << 0
                                     << QStringLiteral("要打开的项目文件（*.json）") << QString();
#ifndef _WIN32
    // The language the C locale gives the window: scripts parse mirelo-ani, never the window's help. Windows
    // takes the user's language from its own settings, not from LC_ALL.
    QTest::newRow("help in the C locale") << QStringList{QStringLiteral("--help")} << 0
                                          << QStringLiteral("为电子词典的单色 LCD 制作开机动画") << QString();
#endif
    // Mistakes end with code 2 and print to standard error alone, so a caller reading standard
    // output gets nothing.
    QTest::newRow("unknown language") << QStringList{en, QStringLiteral("--lang"), QStringLiteral("de")} << 2
                                      << QString() << QStringLiteral("mirelo: --lang takes zh or en, not 'de'\n");
    QTest::newRow("unknown option") << QStringList{en, QStringLiteral("--frames")} << 2 << QString()
                                    << QStringLiteral("mirelo: Unknown option 'frames'.\n");
  }

  void commandLine_helpVersionAndMistakes_printAndEnd() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run r = Mirelo(args);
    QCOMPARE(r.Code, code);
    QVERIFY2(out.isEmpty() ? r.Out.isEmpty() : r.Out.contains(out), qPrintable(r.Out));
    QVERIFY2(err.isEmpty() || r.Err.contains(err), qPrintable(r.Err));
  }

  void commandLine_file_isTheFileToOpen() {
    StartOptions options;
    // No value means there is nothing to end the program for, and the start goes on. The file does
    // not exist, so parsing takes the name without looking for it.
    QCOMPARE(ParseStartArguments({QStringLiteral("mirelo"), QStringLiteral("boot.ani")}, options), std::nullopt);
    QCOMPARE(options.File, QStringLiteral("boot.ani"));
  }

  // A file manager passes its whole selection: the first file opens here, each further one in a run of
  // its own in the same language.
  void start_withSeveralFiles_opensTheFirstAndStartsARunForEachOther() {
    QTemporaryDir dir;
    const QString project = WriteProject(dir);
    StartOptions options;
    QCOMPARE(ParseStartArguments({QStringLiteral("mirelo"), QStringLiteral("--lang"), QStringLiteral("en"), project,
                                  QStringLiteral("b.ani"), QStringLiteral("c.json")},
                                 options),
             std::nullopt);
    TestWindow w;
    QList<QStringList> runs;
    // The callback notes the arguments of each further run instead of starting a program, so the
    // test can compare them.
    StartWindow(*w.form, options, [&runs](const QStringList& arguments) { runs << arguments; });
    QCOMPARE(w.form->ProjectPath(), project);
    // The -- ends the options, so a file whose name begins with a dash is still read as a file in
    // the new run.
    const QStringList lang{QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--")};
    QCOMPARE(runs, (QList<QStringList>{lang + QStringList{QStringLiteral("b.ani")},
                                       lang + QStringList{QStringLiteral("c.json")}}));
  }

  void start_withFile_opensIt() {
    QTemporaryDir dir;
    const QString project = WriteProject(dir);
    TestWindow w;
    StartWindow(*w.form, {project});
    QCOMPARE(w.form->ProjectPath(), project);
    // Index 3 is the slot the project file calls 4, which shows that the contents were read and
    // not just the path noted.
    QVERIFY(w.project().IsSlotUsed(3));
    QVERIFY(w.dialogs.RecoveryOffers.isEmpty());
  }

  void start_withMissingFile_saysSoAndShowsAnEmptyProject() {
    QTemporaryDir dir;
    TestWindow w;
    StartWindow(*w.form, {dir.filePath(QStringLiteral("none.json"))});
    QCOMPARE(w.dialogs.Messages.size(), 1);
    QVERIFY(w.dialogs.Messages.first().endsWith(QStringLiteral("no such file")));
    QVERIFY(w.form->ProjectPath().isEmpty());
  }

  void start_withFileAndWorkToRecover_offersTheWorkFirst_data() {
    QTest::addColumn<bool>("restore");
    QTest::newRow("restored: the file waits") << true;
    QTest::newRow("declined: the file opens") << false;
  }

  void start_withFileAndWorkToRecover_offersTheWorkFirst() {
    QFETCH(bool, restore);
    // Both windows below are given this directory, which is how the second finds the work the
    // first left behind.
    QTemporaryDir home;
    QTemporaryDir dir;
    const QString project = WriteProject(dir);
    {
      // The block destroys this window before the next one is made. Its edit is never saved as a
      // project, so only the recovery copy can carry the 42 over.
      TestWindow crashed(home.path());
      crashed.c()->ScrollBarTimes->setValue(42);
      // Fired by hand, so the test does not wait for the timer to run out.
      crashed.recoveryTimer->Fire();
    }
    TestWindow w(home.path());
    w.dialogs.RecoveryAnswers << restore;
    StartWindow(*w.form, {project});
    QCOMPARE(w.dialogs.RecoveryOffers.size(), 1);
    // The project file sets no times, so opening it gives the default 255, and 42 can come only
    // from the recovered work. The int{} gives both sides the same type, which QCOMPARE needs.
    QCOMPARE(int{w.project().Header.Times}, restore ? 42 : 255);
    // Recovered work that was never saved has no path, and the file from the command line must not
    // replace it.
    QCOMPARE(w.form->ProjectPath(), restore ? QString() : project);
  }
};

QTEST_MAIN(WindowStartTest)
#include "window_start_test.moc"
