// Files anyone may write, opened through the window: a project, a recovery file, the settings. The paths
// they propose aim no save at a file the user did not choose, and values too long to be valid are refused
// with a message that is short, and a message box that fits the screen.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QtTest>

#include "window_fixture.h"

namespace {

bool Dots(int x, int y) { return (x + 2 * y) % 3 == 0; }

const QString kReplaceQuestion = QStringLiteral("“%1”已存在。\n要替换它吗？");
const QByteArray kSentinel = "the user's own words\n";

QByteArray Json(const QJsonObject& root) { return QJsonDocument(root).toJson(); }

// A project with a picture in slot 1 and model K10: ready to save as an animation.
QJsonObject ProjectWithPicture(const QString& picture) {
  return QJsonObject{{QStringLiteral("model"), QStringLiteral("K10")},
                     {QStringLiteral("slots"),
                      QJsonArray{QJsonObject{{QStringLiteral("slot"), 1}, {QStringLiteral("picture"), picture}}}}};
}

// The recovery file a run that was killed leaves in `home`, for the next window there to offer.
void LeaveRecovery(const QTemporaryDir& home, const QJsonObject& root) {
  QDir().mkpath(QDir(home.path()).filePath(QStringLiteral("data")));
  mirelo::testing_support::WriteFile(QDir(home.path()).filePath(QStringLiteral("data/recovery-1.json")), Json(root));
}

QJsonObject Recovery(const QJsonObject& project, const QString& projectFile, const QString& animationFile,
                     const QString& name = QStringLiteral("p.json")) {
  QJsonObject root{{QStringLiteral("project"), project}, {QStringLiteral("name"), name}};
  if (!projectFile.isEmpty()) root[QStringLiteral("projectFile")] = projectFile;
  if (!animationFile.isEmpty()) root[QStringLiteral("animationFile")] = animationFile;
  return root;
}

// Shows `text` in the window's real message box; empty when the box and its OK button lie on the screen.
QString MessageBoxOffScreen(QWidget* parent, const QString& text, QString* details = nullptr) {
  QString wrong;
  QtUiDialogs real;
  WhileModal([&] { real.ShowMessage(parent, text); },
             [&](QWidget* modal) {
               auto* box = qobject_cast<QMessageBox*>(modal);
               if (!box) {
                 wrong = QStringLiteral("not a message box");
                 return;
               }
               const QRect room = box->screen()->availableGeometry();
               const QRect frame = box->frameGeometry();
               QAbstractButton* ok = box->buttons().constFirst();
               const QRect button(ok->mapToGlobal(QPoint(0, 0)), ok->size());
               if (frame.width() > room.width() || frame.height() > room.height() || !room.contains(button)) {
                 wrong = QStringLiteral("box %1x%2 at (%3, %4), OK at (%5, %6), screen %7x%8")
                             .arg(frame.width())
                             .arg(frame.height())
                             .arg(frame.x())
                             .arg(frame.y())
                             .arg(button.x())
                             .arg(button.y())
                             .arg(room.width())
                             .arg(room.height());
               }
               if (details) *details = box->detailedText();
             });
  return wrong;
}

}  // namespace

class WindowProposalsTest : public QObject {
  Q_OBJECT

 private slots:
  // ---- A project's animation file ------------------------------------------------------------------

  // `value` as the project holds it; `taken` the file proposed then, relative to the project's folder
  // ("" when dropped), `why` the reason listed when dropped. "@" stands for a folder outside the project.
  void projectAnimation_onlyAnAniNameInsideItsFolderIsTaken_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("why");
    QTest::newRow("beside it") << "boot.ani"
                               << "boot.ani"
                               << "";
    QTest::newRow("below it") << "out/boot.ani"
                              << "out/boot.ani"
                              << "";
    QTest::newRow("back inside") << "out/../boot.ani"
                                 << "boot.ani"
                                 << "";
    QTest::newRow("capitals") << "BOOT.ANI"
                              << "BOOT.ANI"
                              << "";
    QTest::newRow("absolute, as saved outside") << "@/boot.ani"
                                                << "@/boot.ani"
                                                << "";
    QTest::newRow("text file outside") << "../sentinel.txt"
                                       << ""
                                       << "不是 .ani 文件";
    QTest::newRow("text file inside") << "notes.txt"
                                      << ""
                                      << "不是 .ani 文件";
    QTest::newRow("absolute text file") << "@/sentinel.txt"
                                        << ""
                                        << "不是 .ani 文件";
    QTest::newRow("animation outside") << "../boot.ani"
                                       << ""
                                       << "用 .. 指向项目文件夹之外";
    QTest::newRow("out through a folder") << "out/../../boot.ani"
                                          << ""
                                          << "用 .. 指向项目文件夹之外";
  }
  void projectAnimation_onlyAnAniNameInsideItsFolderIsTaken() {
    QFETCH(QString, value);
    QFETCH(QString, taken);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QTemporaryDir outside;
    value.replace(u'@', outside.path());
    taken.replace(u'@', outside.path());
    const QString folder = dir.filePath(QStringLiteral("project"));
    QDir().mkpath(folder);
    const QString file = mirelo::testing_support::WriteFile(QDir(folder).filePath(QStringLiteral("p.json")),
                                                            Json({{QStringLiteral("animation"), value}}));
    TestWindow w;
    QVERIFY(w.form->OpenDocument(file));
    if (!taken.isEmpty()) {
      QCOMPARE(w.form->AnimationPath(), QDir::cleanPath(QDir(folder).absoluteFilePath(taken)));
      QCOMPARE(w.dialogs.Messages, QStringList());
      QVERIFY(!w.form->isWindowModified());
      return;
    }
    QCOMPARE(w.form->AnimationPath(), QString());
    QCOMPARE(w.dialogs.Messages,
             QStringList{QStringLiteral("以下值不能采用，已舍弃：\nanimation：%1（%2）").arg(value, why)});
    QVERIFY(w.form->isWindowModified());  // saving it leaves the value out
  }

  // The project names a text file beside its folder; Save animation and Enter keep it as it was.
  void saveAnimation_projectAimsAtATextFile_leavesTheFileAlone() {
    QTemporaryDir dir;
    const QString sentinel = WriteFile(dir, QStringLiteral("sentinel.txt"), kSentinel);
    const QString folder = dir.filePath(QStringLiteral("project"));
    QDir().mkpath(folder);
    mirelo::testing_support::WriteFile(QDir(folder).filePath(QStringLiteral("a.bmp")), MakeBmp(8, 8, Dots));
    QJsonObject project = ProjectWithPicture(QStringLiteral("a.bmp"));
    project[QStringLiteral("animation")] = QStringLiteral("../sentinel.txt");
    const QString file =
        mirelo::testing_support::WriteFile(QDir(folder).filePath(QStringLiteral("p.json")), Json(project));
    TestWindow w;
    QVERIFY(w.form->OpenDocument(file));
    // Enter takes what the dialog proposes, in the project's folder when it names no folder.
    w.dialogs.WhileSaveDialogOpen = [&] {
      w.dialogs.SaveAnswers << QDir(folder).absoluteFilePath(w.dialogs.ProposedAni);
    };
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    // The animation is proposed beside the project, named after it.
    QCOMPARE(w.dialogs.ProposedAni, QDir(folder).filePath(QStringLiteral("p.ani")));
    QCOMPARE(ReadFile(sentinel), kSentinel);
    QVERIFY(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("p.ani"))));
  }

  // How the existing file came to be the one saved over; whether the save asks first.
  void saveAnimation_existingFile_isReplacedUnaskedOnlyWhenThisWindowOpenedOrSavedIt_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("asks");
    QTest::newRow("chosen in the dialog") << "chosen" << true;
    QTest::newRow("proposed by the project") << "project" << true;
    QTest::newRow("proposed by a recovery file") << "recovery" << true;
    QTest::newRow("opened in this window") << "opened" << false;
    QTest::newRow("saved by this window") << "saved" << false;
  }
  void saveAnimation_existingFile_isReplacedUnaskedOnlyWhenThisWindowOpenedOrSavedIt() {
    QFETCH(QString, how);
    QFETCH(bool, asks);
    QTemporaryDir dir;
    QTemporaryDir home;
    const QString picture = WriteFile(dir, QStringLiteral("a.bmp"), MakeBmp(8, 8, Dots));
    const QString target = dir.filePath(QStringLiteral("boot.ani"));
    {
      // Another run's animation: a real one, so that it can be opened.
      TestWindow other;
      other.dialogs.OpenAnswers << picture;
      QTest::mouseClick(other.p()->ButtonLoadAni, Qt::LeftButton);
      other.c()->ComboBoxAniVer->setCurrentIndex(1);
      other.dialogs.SaveAnswers << target;
      QTest::mouseClick(other.p()->ButtonSaveAni, Qt::LeftButton);
    }
    const QByteArray before = ReadFile(target);
    QVERIFY(!before.isEmpty());
    QJsonObject project = ProjectWithPicture(picture);
    if (how == u"recovery") LeaveRecovery(home, Recovery(project, {}, target));
    TestWindow w(home.path());
    const QString plain = WriteFile(dir, QStringLiteral("plain.json"), Json(project));
    if (how == u"chosen") {
      QVERIFY(w.form->OpenDocument(plain));
    } else if (how == u"project") {
      project[QStringLiteral("animation")] = QStringLiteral("boot.ani");
      QVERIFY(w.form->OpenDocument(WriteFile(dir, QStringLiteral("p.json"), Json(project))));
    } else if (how == u"recovery") {
      w.dialogs.RecoveryAnswers << true;
      QVERIFY(w.form->OfferRecovery());
    } else if (how == u"opened") {
      w.dialogs.OrientationAnswers << mirelo::Orientation::Vertical;
      QVERIFY(w.form->OpenDocument(target));
    } else {
      QVERIFY(w.form->OpenDocument(plain));
      QFile::remove(target);
      w.dialogs.SaveAnswers << target;
      QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
      QVERIFY(w.dialogs.YesNoQuestions.isEmpty());
      WriteFile(dir, QStringLiteral("boot.ani"), before);  // what it replaces next
    }
    w.c()->ScrollBarMoveX->setValue(3);  // the next save differs from the file
    // The user chooses the file, or takes what the dialog proposes; the dialog, if it comes back, is cancelled.
    int shown = 0;
    w.dialogs.WhileSaveDialogOpen = [&] {
      if (++shown == 1) w.dialogs.SaveAnswers << (how == u"chosen" ? target : w.dialogs.ProposedAni);
    };
    const int calls = w.dialogs.SaveCalls;
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    if (asks) {
      // Declined: the file stays, and the dialog comes back on the same name.
      QCOMPARE(w.dialogs.YesNoQuestions, QStringList{kReplaceQuestion.arg(target)});
      QCOMPARE(ReadFile(target), before);
      QCOMPARE(w.dialogs.SaveCalls, calls + 2);
      QCOMPARE(w.dialogs.ProposedAni, target);
    } else {
      QCOMPARE(w.dialogs.YesNoQuestions, QStringList());
      QVERIFY(ReadFile(target) != before);
    }
  }

  // ---- The settings' recent files and a recovery file's paths --------------------------------------

  void recentFiles_entriesNamingNoDocument_areNotOffered() {
    // Linux takes 4095 bytes in a path, Windows (aware of long paths) 32767 UTF-16 units.
#ifdef _WIN32
    constexpr int kLongerThanAnyPath = 33000;
#else
    constexpr int kLongerThanAnyPath = 5000;
#endif
    QTemporaryDir home;
    const QString project = QDir(home.path()).filePath(QStringLiteral("p.json"));
    const QString animation = QDir(home.path()).filePath(QStringLiteral("boot.ani"));
    {
      QSettings settings(QDir(home.path()).filePath(QStringLiteral("mirelo.ini")), QSettings::IniFormat);
      settings.setValue(
          QStringLiteral("recentFiles"),
          QStringList{project, QStringLiteral("/etc/passwd"), QStringLiteral("relative.json"),
                      QStringLiteral("/") + QString(kLongerThanAnyPath, u'a') + QStringLiteral(".json"), animation});
    }
    TestWindow w(home.path());
    QCOMPARE(w.form->RecentFiles(), (QStringList{project, animation}));
  }

  void restoredWork_pathsNotOfTheirKind_areDroppedAndNoSaveReachesThem() {
    QTemporaryDir home;
    QTemporaryDir dir;
    const QString victim = WriteFile(dir, QStringLiteral("victim.txt"), kSentinel);
    const QString other = WriteFile(dir, QStringLiteral("other.txt"), kSentinel);
    const QString picture = WriteFile(dir, QStringLiteral("a.bmp"), MakeBmp(8, 8, Dots));
    LeaveRecovery(home, Recovery(ProjectWithPicture(picture), victim, other));
    TestWindow w(home.path());
    w.dialogs.RecoveryAnswers << true;
    QVERIFY(w.form->OfferRecovery());
    QCOMPARE(w.form->ProjectPath(), QString());
    QCOMPARE(w.form->AnimationPath(), QString());
    QCOMPARE(w.dialogs.Messages,
             QStringList{QStringLiteral("以下值不能采用，已舍弃：\nprojectFile：%1（不是 .json 文件）\n"
                                        "animationFile：%2（不是 .ani 文件）")
                             .arg(victim, other)});
    // Ctrl+S asks where to save, and nothing is proposed from the file: a new name beside the picture.
    w.form->Action(EditorCommand::SaveProject)->trigger();
    QCOMPARE(w.dialogs.ProposedProject, QFileInfo(picture).absoluteDir().filePath(QStringLiteral("noname.json")));
    QCOMPARE(ReadFile(victim), kSentinel);
    QCOMPARE(ReadFile(other), kSentinel);
  }

  // ---- Values too long to be valid -------------------------------------------------------------------

  // A 900,000-character value where a model name or a path belongs: refused before anything is loaded, the
  // message quoting it cut with its length, the box on the screen.
  void hostileValue_tooLongToBeValid_isRefusedWithAShortMessageInABoxThatFits_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");  // what the message says of the value
    const QString characters = QStringLiteral("(900000 characters)");
    for (const char* where : {"project", "recovery"}) {
      const QString w = QLatin1StringView(where);
      QTest::addRow("%s, model", where) << w << "model" << characters;
      QTest::addRow("%s, picture", where) << w << "picture" << characters;
      QTest::addRow("%s, animation", where) << w << "animation" << characters;
    }
    QTest::newRow("recovery, project file") << "recovery"
                                            << "projectFile"
                                            << "projectFile: longer than";
    QTest::newRow("recovery, animation file") << "recovery"
                                              << "animationFile"
                                              << "animationFile: longer than";
    QTest::newRow("recovery, name") << "recovery"
                                    << "name"
                                    << "name: longer than";
  }
  void hostileValue_tooLongToBeValid_isRefusedWithAShortMessageInABoxThatFits() {
    QFETCH(QString, where);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    QTemporaryDir home;
    const QString picture = WriteFile(dir, QStringLiteral("a.bmp"), MakeBmp(8, 8, Dots));
    QJsonObject project = ProjectWithPicture(picture);
    QString projectFile;
    QString animationFile;
    QString name = QStringLiteral("p.json");
    if (key == u"model") project[QStringLiteral("model")] = QString(900000, u'K');
    if (key == u"picture") {
      project[QStringLiteral("slots")] = QJsonArray{QJsonObject{
          {QStringLiteral("slot"), 1}, {QStringLiteral("picture"), QString(899996, u'p') + QStringLiteral(".bmp")}}};
    }
    if (key == u"animation") project[QStringLiteral("animation")] = QString(899996, u'a') + QStringLiteral(".ani");
    if (key == u"projectFile") projectFile = u'/' + QString(899994, u'j') + QStringLiteral(".json");
    if (key == u"animationFile") animationFile = u'/' + QString(899995, u'a') + QStringLiteral(".ani");
    if (key == u"name") name = QString(900000, u'n');
    if (where == u"recovery") LeaveRecovery(home, Recovery(project, projectFile, animationFile, name));
    TestWindow w(home.path());
    w.form->show();
    if (where == u"project") {
      QVERIFY(!w.form->OpenDocument(WriteFile(dir, QStringLiteral("p.json"), Json(project))));
    } else {
      w.dialogs.RecoveryAnswers << true;
      QVERIFY(!w.form->OfferRecovery());
      QVERIFY(w.dialogs.RecoveryOffers.isEmpty());
    }
    QVERIFY(!w.project().IsSlotUsed(0));
    QCOMPARE(w.dialogs.Messages.size(), 1);
    const QString message = w.dialogs.Messages.constFirst();
    QVERIFY2(message.size() < 600, qPrintable(QStringLiteral("%1 characters").arg(message.size())));
    QVERIFY2(message.contains(shown), qPrintable(message));
    const QString offScreen = MessageBoxOffScreen(w.form.get(), message);
    QVERIFY2(offScreen.isEmpty(), qPrintable(offScreen));
  }

  // A picture path that may be valid, a long way down: the slot is left empty and the path is cut.
  void longPicturePath_missing_isListedCutWithItsLength() {
    QTemporaryDir dir;
    const QString picture = dir.filePath(QString(60, u'd') + u'/' + QString(3000, u'p') + QStringLiteral(".bmp"));
    TestWindow w;
    QVERIFY(w.form->OpenDocument(WriteFile(dir, QStringLiteral("p.json"), Json(ProjectWithPicture(picture)))));
    QCOMPARE(w.dialogs.Messages.size(), 1);
    const QString message = w.dialogs.Messages.constFirst();
    QVERIFY2(message.size() < 300, qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("pppp.bmp (共 %1 个字符)（文件不存在）").arg(picture.size())),
             qPrintable(message));
  }

  // ---- The message box itself ------------------------------------------------------------------------

  // A text far taller than the screen: the box keeps what fits, its details the whole text.
  void messageBox_textTallerThanTheScreen_fitsAndKeepsTheWholeTextInItsDetails() {
    TestWindow w;
    w.form->show();
    QStringList lines;
    for (int i = 1; i <= 300; ++i)
      lines << QStringLiteral("第 %1 张：/home/user/pictures/logo-%1.bmp（文件不存在）").arg(i);
    const QString text = lines.join(u'\n');
    QString details;
    const QString offScreen = MessageBoxOffScreen(w.form.get(), text, &details);
    QVERIFY2(offScreen.isEmpty(), qPrintable(offScreen));
    QCOMPARE(details, text);
    // A text that fits is the box's text alone.
    const QString shortText = QStringLiteral("写入输出文件出错！");
    QVERIFY(MessageBoxOffScreen(w.form.get(), shortText, &details).isEmpty());
    QCOMPARE(details, QString());
  }
};

QTEST_MAIN(WindowProposalsTest)
#include "window_proposals_test.moc"
