// The project as a document: saving and opening project files, what `mirelo-ani build` makes of them,
// the modified mark, the unsaved-changes question on New, Open and Quit, and the recently used files.

#include <QJsonArray>
#include <QMenu>
#include <QProcess>
#include <QtTest>

#include "document/project_file.h"
#include "window_fixture.h"

namespace {

// The tests drive a TestWindow as a user would, through button clicks, scroll bars and menu
// actions, and then compare its state, its title and the files on disk. A dialog takes its answer
// from a queue in `w.dialogs`, so the answer has to be queued before the action that opens the
// dialog; what was asked, proposed or reported is recorded there for checking. The helpers
// Compose, SaveAni, SaveProjectAs and OpenThroughDialog pair the queueing with the action. Files
// are written below temporary folders, and most checks use values that differ from a new project's
// so that a lost setting shows.
bool Checks(int x, int y) { return ((x / 3) ^ (y / 2)) & 1; }

// A picture in the project's folder in slot 1 and one outside it in slot 2, each with a motion; a model
// that shares its code with another, the other orientation, an LCD of its own, a loop count.
void Compose(TestWindow& w, const QString& inside, const QString& outside) {
  // Both answers are queued at once and used in order: the first click on the load button takes
  // `inside` and the second takes `outside`, which puts them in slots 1 and 2.
  w.dialogs.OpenAnswers << mirelo::testing_support::WriteFile(inside, MakeBmp(21, 9, Checks))
                        << mirelo::testing_support::WriteFile(outside, MakeBmp(8, 17, Checks));
  QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  w.c()->ComboBoxAniVer->setCurrentIndex(2);
  QTest::mouseClick(w.p()->RadioButtonVertical, Qt::LeftButton);
  w.p()->ScrollBarWidth->setValue(150);
  w.c()->ScrollBarTimes->setValue(9);
  // The motion controls act on the selected slot, so the slot's button has to be clicked before
  // they are set. Buttons count from 0: SpeedButtonPic[0] is slot 1.
  QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
  w.c()->ScrollBarStartY->setValue(-30);
  w.c()->ScrollBarMoveY->setValue(6);
  QTest::mouseClick(w.c()->RadioButtonMoveClearYes, Qt::LeftButton);
  // Slot 2 is now the selected one and stays so when the helper returns, leaving a current slot
  // other than the first for the project to carry.
  QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
  QTest::mouseClick(w.c()->CheckBoxAlwaysDelay, Qt::LeftButton);
}

// Saves the animation as `path` through the save dialog and returns the path, so a caller can both
// name and keep it in one line. It checks nothing itself: callers look at the messages or at the
// file's bytes.
QString SaveAni(TestWindow& w, const QString& path) {
  // The tests save into subfolders such as a/ and b/ that nothing else has created by then.
  QDir().mkpath(QFileInfo(path).absolutePath());
  w.dialogs.SaveAnswers << path;
  QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
  return path;
}

// Saves the window's project as `path` through the save-as dialog.
void SaveProjectAs(TestWindow& w, const QString& path) {
  w.dialogs.SaveProjectAnswers << path;
  w.form->Action(EditorCommand::SaveProjectAs)->trigger();
}

// Opens `path` with the Open command. On a modified window the command first asks about the
// changes, so the caller must queue a SaveChangesAnswer before calling this.
void OpenThroughDialog(TestWindow& w, const QString& path) {
  w.dialogs.OpenDocumentAnswers << path;
  w.form->Action(EditorCommand::Open)->trigger();
}

// A small project file of its own: one picture, model K10.
QString WriteOtherProject(const QTemporaryDir& dir) {
  WriteFile(dir, QStringLiteral("other.bmp"), MakeBmp(4, 4, Checks));
  return WriteFile(dir, QStringLiteral("other.json"),
                   R"({"model": "K10", "slots": [{"slot": 5, "picture": "other.bmp", "step": [1, 1]}]})");
}

}  // namespace

// Lets the enum be a column type in the data tables, for addColumn and QFETCH. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(SaveChangesAnswer)

class WindowDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  // One project goes three ways to an animation: from the window that composed it, from a second
  // window that opened the project file, and from the command line tool. All three files have to
  // be equal byte for byte, so anything the project file loses that matters to the animation shows
  // up here.
  void saveProject_openedInAnotherWindow_showsItAndSavesTheSameBytesAsBuild() {
    QTemporaryDir dir;
    TestWindow w;
    const QString project = dir.filePath(QStringLiteral("project/boot.json"));
    const QString outside = dir.filePath(QStringLiteral("elsewhere/外面.bmp"));
    Compose(w, dir.filePath(QStringLiteral("project/图片/logo.bmp")), outside);
    // The animation is saved before the project has a file, which gives the project a name to go
    // by: a/boot.ani leads to the proposal a/boot.json below.
    const QString first = SaveAni(w, dir.filePath(QStringLiteral("a/boot.ani")));
    // No file yet: a new name beside the last picture.
    QCOMPARE(w.dialogs.ProposedAni, QFileInfo(outside).absoluteDir().filePath(QStringLiteral("noname.ani")));

    // No answer is queued, so the dialog counts as cancelled: only the proposed name is checked,
    // and the project still has no file until SaveProjectAs.
    w.form->Action(EditorCommand::SaveProject)->trigger();  // no file yet: asks where
    QCOMPARE(w.dialogs.ProposedProject, dir.filePath(QStringLiteral("a/boot.json")));
    QVERIFY(w.dialogs.Messages.isEmpty());
    SaveProjectAs(w, project);
    QCOMPARE(w.form->ProjectPath(), project);
    QCOMPARE(w.form->windowTitle(), QStringLiteral("boot.json[*] - mirelo"));
    QVERIFY(!w.form->isWindowModified());
    const QJsonObject json = QJsonDocument::fromJson(ReadFile(project)).object();
    // A picture below the project's folder is stored relative to it, so the folder can be moved as
    // a whole; one elsewhere keeps its absolute path, as the next check shows.
    QCOMPARE(json[QStringLiteral("slots")][0][QStringLiteral("picture")].toString(), QStringLiteral("图片/logo.bmp"));
    QCOMPARE(json[QStringLiteral("slots")][1][QStringLiteral("picture")].toString(), outside);
    QCOMPARE(json[QStringLiteral("animation")].toString(), first);  // outside the project's folder

    TestWindow again;
    OpenThroughDialog(again, project);
    QVERIFY(again.dialogs.Messages.isEmpty());
    QVERIFY(again.form->State() == w.form->State());
    // An empty string means no control differs. The state alone would not show a control that was
    // left unset after opening.
    QCOMPARE(ControlsDiffer(again, w.form->State()), QString());
    QCOMPARE(again.form->windowTitle(), QStringLiteral("boot.json[*] - mirelo"));
    QVERIFY(!again.form->isWindowModified());
    const QString second = SaveAni(again, dir.filePath(QStringLiteral("b/boot.ani")));
    // The second window proposes the animation's path read from the project file, although it has
    // not saved one itself.
    QCOMPARE(again.dialogs.ProposedAni, first);
    // Without this, two files that could not be read would compare equal as two empty byte arrays.
    QVERIFY(!ReadFile(first).isEmpty());
    QCOMPARE(ReadFile(second), ReadFile(first));

    QProcess build;
    // The tool writes to a third path given with -o, so the window's own file stays as it was for
    // the comparison.
    build.start(QStringLiteral(MIRELO_ANI_BINARY),
                {QStringLiteral("build"), project, QStringLiteral("-o"), dir.filePath(QStringLiteral("c/boot.ani"))});
    QDir().mkpath(dir.filePath(QStringLiteral("c")));
    // The exit code means something only once the process has finished; this also fails if the
    // tool could not be started or runs longer than 30 seconds.
    QVERIFY(build.waitForFinished(30000));
    QCOMPARE(build.exitCode(), 0);
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("c/boot.ani"))), ReadFile(first));
  }

  void open_projectNamingRefusedPicture_opensTheRestAndSaysWhichSlot() {
    QTemporaryDir dir;
    WriteFile(dir, QStringLiteral("here.bmp"), MakeBmp(6, 6, Checks));
    // Slot 3 names the project file itself: a file that exists but is no bitmap. That makes it a
    // refused picture, whose slot is emptied, and not a missing one, whose slot is kept.
    const QString file = WriteFile(dir, QStringLiteral("p.json"), R"({"model": 1, "slots": [
        {"slot": 1, "picture": "here.bmp"}, {"slot": 3, "picture": "p.json"}]})");
    TestWindow w;
    OpenThroughDialog(w, file);
    QCOMPARE(
        w.dialogs.Messages,
        QStringList{QStringLiteral("以下图片无法载入，这些位置留空：\n第 3 张：%1（正在打开的文件不是 BMP 位图！）")
                        .arg(file)});
    QVERIFY(w.project().IsSlotUsed(0));
    QVERIFY(w.project().PicFile[2].empty());
    QCOMPARE(w.c()->ComboBoxAniVer->currentIndex(), 1);
    QVERIFY(w.form->isWindowModified());  // saving it would leave the slot out
  }

  // Pictures that moved: the slot keeps its path and motion, is shown as missing, the project saves it
  // unchanged, the animation is not saved without it unasked, and locating the folder brings it back.
  void open_projectNamingMissingPicture_keepsTheSlotUntilItIsLocated() {
    QTemporaryDir dir;
    WriteFile(dir, QStringLiteral("here.bmp"), MakeBmp(6, 6, Checks));
    // gone.bmp is not written, and its slot has a step and a delay of its own so that the checks
    // can tell kept settings from defaults.
    const QString file = WriteFile(dir, QStringLiteral("p.json"), R"({"model": 1, "slots": [
        {"slot": 1, "picture": "here.bmp"}, {"slot": 2, "picture": "gone.bmp", "step": [3, 4], "delay": 7}]})");
    TestWindow w;
    OpenThroughDialog(w, file);
    const QString gone = dir.filePath(QStringLiteral("gone.bmp"));
    QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("以下图片找不到，这些位置保留路径和设置（“定位缺失的图片”"
                                                            "可找回）：\n第 2 张：%1（文件不存在）")
                                                 .arg(gone)});
    // Unlike with a refused picture, nothing has been dropped, so the window still matches its
    // file.
    QVERIFY(!w.form->isWindowModified());
    QVERIFY(w.project().IsSlotMissing(1));
    QCOMPARE(w.project().Settings[1].MoveX, 3);
    QCOMPARE(w.project().Settings[1].MoveY, 4);
    QVERIFY(w.p()->SpeedButtonPic[1]->toolTip().contains(QStringLiteral("图片缺失：%1").arg(gone)));
    QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
    QCOMPARE(w.p()->LabelPicSize->text().trimmed(), QStringLiteral("图片缺失"));
    QCOMPARE(w.c()->ScrollBarMoveY->value(), 4);  // selecting it keeps its motion
    QVERIFY(!w.form->isWindowModified());

    // Quitting asks nothing, and saving the project keeps the slot's picture and motion.
    w.form->Action(EditorCommand::SaveProject)->trigger();
    const QJsonObject saved = QJsonDocument::fromJson(ReadFile(file)).object()[QStringLiteral("slots")][1].toObject();
    // The path goes back as the file had it, relative to the project, although messages show it in
    // full.
    QCOMPARE(saved[QStringLiteral("picture")].toString(), QStringLiteral("gone.bmp"));
    QCOMPARE(saved[QStringLiteral("step")].toArray(), (QJsonArray{3, 4}));
    QCOMPARE(saved[QStringLiteral("delay")].toInt(), 7);

    // The animation: asked, and declining writes nothing.
    const QString ani = dir.filePath(QStringLiteral("boot.ani"));
    // No yes/no answer is queued, and the question then counts as declined.
    w.dialogs.SaveAnswers << ani;
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QCOMPARE(w.dialogs.YesNoQuestions.size(), 1);
    QVERIFY(w.dialogs.YesNoQuestions[0].contains(gone));
    QVERIFY(!QFileInfo::exists(ani));

    // Located in another folder by name: one undo step.
    const QString moved = WriteFile(dir, QStringLiteral("moved/gone.bmp"), MakeBmp(5, 3, Checks));
    // Opening the project left a message, and the check below compares the whole list.
    w.dialogs.Messages.clear();
    w.dialogs.FolderAnswers << QFileInfo(moved).absolutePath();
    w.form->Action(EditorCommand::LocatePictures)->trigger();
    QVERIFY(w.project().IsSlotUsed(1));
    QCOMPARE(mirelo::FromFsPath(w.project().PicFile[1]), moved);
    // The size comes from the bitmap that was found, 5 x 3, while the motion checked next is still
    // the slot's own.
    QCOMPARE(w.project().PicSize[1].Width, 5);
    QCOMPARE(w.project().Settings[1].MoveY, 4);
    QCOMPARE(w.p()->LabelPicSize->text().trimmed(), QStringLiteral("5 x 3"));
    QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("找回了 1 张图片。")});
    QVERIFY(w.form->isWindowModified());
    w.form->Action(EditorCommand::Undo)->trigger();
    QVERIFY(w.project().IsSlotMissing(1));
    // The project was saved with the picture missing, so undoing the location returns to what the
    // file holds.
    QVERIFY(!w.form->isWindowModified());
  }

  void open_damagedProject_isRefusedWithKeyAndReason_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("why");
    // The text is 34 characters long, so column 35 is the place just after its end, where the
    // parser ran out of input.
    QTest::newRow("cut short") << QByteArray(R"({"model": 0, "slots": [{"slot": 1,)")
                               << QStringLiteral("not valid JSON at line 1, column 35: unterminated object");
    // 33 is the first value past the limit of 32. The key path counts from 0, as JSON arrays do:
    // slots[0] is the entry for slot 1, and step[1] is the second step.
    QTest::newRow("value out of range") << QByteArray(
                                               R"({"slots": [{"slot": 1, "picture": "x.bmp", "step": [0, 33]}]})")
                                        << QStringLiteral("slots[0].step[1]: 33 is out of range 0 to 32");
    QTest::newRow("foreign key") << QByteArray(R"({"frames": 3})")
                                 << QStringLiteral(
                                        "frames: unknown key (known keys: model, orientation, times, slots, "
                                        "lcd, currentSlot, animation, groups)");
  }

  // A refused file must leave the open project wholly alone: its state, its undo steps, its
  // modified mark and its title.
  void open_damagedProject_isRefusedWithKeyAndReason() {
    QFETCH(QByteArray, json);
    QFETCH(QString, why);
    QTemporaryDir dir;
    TestWindow w;
    // A composed project gives the checks something to lose; an empty window would look the same
    // whether it was kept or reset.
    Compose(w, dir.filePath(QStringLiteral("in.bmp")), dir.filePath(QStringLiteral("out.bmp")));
    const mirelo::ProjectState before = w.form->State();
    const int steps = w.form->UndoStack().count();
    const QString file = WriteFile(dir, QStringLiteral("bad.json"), json);
    // Composing left the window modified, so Open asks first. Even after Discard the old project
    // must stay until the new file has proved readable.
    w.dialogs.SaveChangesAnswers << SaveChangesAnswer::Discard;
    OpenThroughDialog(w, file);
    QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("无法打开项目文件：%1\n%2").arg(file, why)});
    QVERIFY(w.form->State() == before);
    QCOMPARE(w.form->UndoStack().count(), steps);
    QVERIFY(w.form->isWindowModified());
    QCOMPARE(w.form->windowTitle(), QStringLiteral("无标题[*] - mirelo"));
  }

  void unsavedChanges_command_asksAndFollowsTheAnswer_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<SaveChangesAnswer>("answer");
    const std::pair<const char*, EditorCommand> commands[] = {
        {"new", EditorCommand::NewProject}, {"open", EditorCommand::Open}, {"quit", EditorCommand::Quit}};
    const std::pair<const char*, SaveChangesAnswer> answers[] = {{"save", SaveChangesAnswer::Save},
                                                                 {"discard", SaveChangesAnswer::Discard},
                                                                 {"cancel", SaveChangesAnswer::Cancel}};
    // Three commands by three answers give nine rows, named like "open, discard". The command
    // travels as an int and is cast back in the test.
    for (const auto& [commandName, command] : commands) {
      for (const auto& [answerName, answer] : answers) {
        QTest::addRow("%s, %s", commandName, answerName) << static_cast<int>(command) << answer;
      }
    }
  }

  // Cancel must stop the command with nothing changed; Save and Discard let it go on and differ
  // only in what the project file holds afterwards.
  void unsavedChanges_command_asksAndFollowsTheAnswer() {
    QFETCH(int, command);
    QFETCH(SaveChangesAnswer, answer);
    const auto which = static_cast<EditorCommand>(command);
    QTemporaryDir dir;
    TestWindow w;
    // Quit is recognised by the window being hidden, which proves something only if it was visible
    // before.
    w.form->show();
    Compose(w, dir.filePath(QStringLiteral("in.bmp")), dir.filePath(QStringLiteral("out.bmp")));
    const QString project = dir.filePath(QStringLiteral("p.json"));
    // Gives the project a file, so that answering Save writes there without a further dialog, and
    // the change made below is the only unsaved one.
    SaveProjectAs(w, project);
    const QByteArray saved = ReadFile(project);
    w.c()->ScrollBarEndX->setValue(77);
    QVERIFY(w.form->isWindowModified());
    const mirelo::ProjectState changed = w.form->State();
    const QString other = WriteOtherProject(dir);
    // Only Open shows a file dialog, and it comes after the question about the changes.
    if (which == EditorCommand::Open) w.dialogs.OpenDocumentAnswers << other;

    w.dialogs.SaveChangesAnswers << answer;
    w.form->Action(which)->trigger();
    QCOMPARE(w.dialogs.Questions, QStringList{QStringLiteral("p.json")});
    if (answer == SaveChangesAnswer::Cancel) {
      QVERIFY(w.form->isVisible());
      QVERIFY(w.form->State() == changed);
      QVERIFY(w.form->isWindowModified());
      QCOMPARE(ReadFile(project), saved);
      return;
    }
    if (answer == SaveChangesAnswer::Save) {
      mirelo::DescriptionError error;
      // Reads the file back with the loader, which checks that the change was written and also
      // that it can be opened again.
      const std::optional<mirelo::LoadedProject> reread = mirelo::OpenProjectFile(project, error);
      QVERIFY(reread);
      QVERIFY(reread->State == changed);
    } else {
      QCOMPARE(ReadFile(project), saved);
    }
    switch (which) {
      case EditorCommand::NewProject:
        QVERIFY(w.form->State() == mirelo::ProjectState{});
        QCOMPARE(ControlsDiffer(w, mirelo::ProjectState{}), QString());
        QCOMPARE(w.c()->ComboBoxAniVer->currentText(), QStringLiteral("No Select"));
        QCOMPARE(w.form->windowTitle(), QStringLiteral("无标题[*] - mirelo"));
        QVERIFY(w.form->ProjectPath().isEmpty());
        // New starts a fresh history: undo cannot bring the discarded project back.
        QCOMPARE(w.form->UndoStack().count(), 0);
        break;
      case EditorCommand::Open:
        QCOMPARE(w.form->ProjectPath(), other);
        // Slot 5 of the other project, counted from 0.
        QVERIFY(w.project().IsSlotUsed(4));
        break;
      default:
        // Quit. There is no next document in this window, so the check after the switch does not
        // apply.
        QVERIFY(!w.form->isVisible());
        return;
    }
    QVERIFY(!w.form->isWindowModified());
  }

  // No answer is queued for the question; the list of questions staying empty over three commands
  // in a row is the proof. The window gets through a change and its undo, a new project and an
  // opened one, each of which must count as unmodified.
  void unchangedProject_newOpenQuit_askNothing() {
    QTemporaryDir dir;
    TestWindow w;
    w.form->show();
    w.c()->ScrollBarMoveX->setValue(3);
    w.form->Action(EditorCommand::Undo)->trigger();  // back where the file was
    QVERIFY(!w.form->isWindowModified());
    w.form->Action(EditorCommand::NewProject)->trigger();
    OpenThroughDialog(w, WriteOtherProject(dir));
    w.form->Action(EditorCommand::Quit)->trigger();
    QVERIFY(w.dialogs.Questions.isEmpty());
    QVERIFY(!w.form->isVisible());
  }

  void untitledProject_saveAnswered_asksForTheFileAndCancelKeepsTheWindow() {
    TestWindow w;
    w.form->show();
    w.c()->ScrollBarMoveX->setValue(3);
    w.dialogs.SaveChangesAnswers << SaveChangesAnswer::Save;  // and the save dialog is cancelled
    // Closing the window asks the same question as the Quit command. A save that is not completed
    // must stop the closing, or the changes would be lost.
    w.form->close();
    QCOMPARE(w.dialogs.Questions, QStringList{QStringLiteral("无标题")});
    QCOMPARE(w.dialogs.ProposedProject, QStringLiteral("noname.json"));
    QVERIFY(w.form->isVisible());
    QVERIFY(w.form->isWindowModified());
  }

  // Saving a project does not create folders. After the failure the window must not take on the
  // path, or the next plain save would go to a file that was never written.
  void saveProject_folderMissing_saysWhyAndStaysModified() {
    QTemporaryDir dir;
    TestWindow w;
    w.c()->ScrollBarMoveX->setValue(3);
    SaveProjectAs(w, dir.filePath(QStringLiteral("no/such/folder/p.json")));
    QCOMPARE(Headlines(w.dialogs.Messages), QStringList{QStringLiteral("打开输出文件出错！")});
    QVERIFY(w.form->ProjectPath().isEmpty());
    QVERIFY(w.form->isWindowModified());
  }

  void modifiedMark_changeUndoSave_followsTheFile() {
    QTemporaryDir dir;
    TestWindow w;
    QVERIFY(!w.form->isWindowModified());
    w.c()->ScrollBarTimes->setValue(4);
    QVERIFY(w.form->isWindowModified());
    w.form->Action(EditorCommand::Undo)->trigger();
    QVERIFY(!w.form->isWindowModified());
    // Redo brings the change back before saving, so the point that counts as unmodified moves from
    // the start of the history to after the change.
    w.form->Action(EditorCommand::Redo)->trigger();
    SaveProjectAs(w, dir.filePath(QStringLiteral("t.json")));
    QVERIFY(!w.form->isWindowModified());
    w.form->Action(EditorCommand::Undo)->trigger();  // now the file holds the change
    QVERIFY(w.form->isWindowModified());
  }

  // Saving the animation is recorded in the project: a project file that names another animation no
  // longer matches the window, and a project without a file takes the animation's name.
  void saveAnimation_newName_projectRecordsItAndTheTitleSaysSo() {
    QTemporaryDir dir;
    TestWindow w;
    Compose(w, dir.filePath(QStringLiteral("logo.bmp")), dir.filePath(QStringLiteral("side.bmp")));
    const QString first = SaveAni(w, dir.filePath(QStringLiteral("first.ani")));
    QCOMPARE(w.form->windowTitle(), QStringLiteral("first.ani[*] - mirelo"));
    const QString project = dir.filePath(QStringLiteral("boot.json"));
    SaveProjectAs(w, project);
    QVERIFY(!w.form->isWindowModified());

    SaveAni(w, first);  // the one the file names: nothing changes
    QVERIFY(!w.form->isWindowModified());
    // The project already has a file, so its title stays boot.json; only the recorded animation
    // changes, which is enough to mark it modified.
    const QString second = SaveAni(w, dir.filePath(QStringLiteral("second.ani")));
    QVERIFY(w.dialogs.Messages.isEmpty());
    QCOMPARE(w.form->windowTitle(), QStringLiteral("boot.json[*] - mirelo"));
    QVERIFY(w.form->isWindowModified());
    w.dialogs.SaveChangesAnswers << SaveChangesAnswer::Save;
    w.form->Action(EditorCommand::NewProject)->trigger();
    QCOMPARE(w.dialogs.Questions, QStringList{QStringLiteral("boot.json")});
    const QJsonObject json = QJsonDocument::fromJson(ReadFile(project)).object();
    // The animation lies in the project's folder, so it is stored by name alone.
    QCOMPARE(json[QStringLiteral("animation")].toString(), QStringLiteral("second.ani"));
  }

  void recentFiles_savedAndOpened_keepTheLastEightForTheNextRun() {
    QTemporaryDir home;
    QTemporaryDir dir;
    QStringList saved;
    {
      // Both windows get the same home folder, where the list outlives the window. The block ends
      // the first one before the next starts, as between two runs.
      TestWindow w(home.path());
      for (int i = 0; i < 10; ++i) {
        // A different loop count for each file tells them apart later: p9.json holds 10.
        w.c()->ScrollBarTimes->setValue(i + 1);
        saved.prepend(dir.filePath(QStringLiteral("p%1.json").arg(i)));
        SaveProjectAs(w, saved.first());
      }
      // The list is newest first, so saved[5] is p4.json. Opening it moves it to the front without
      // a second entry, which gives p4, p9, p8, p7, p6, p5, p3, p2; p1 and p0 fall out of the
      // eight.
      OpenThroughDialog(w, saved[5]);
      saved.move(5, 0);
    }
    TestWindow next(home.path());
    QCOMPARE(next.form->RecentFiles(), saved.mid(0, 8));
    QMenu* menu = next.form->RecentMenu();
    // The menu is filled when it is about to show, so the test sends the signal itself without
    // popping the menu up.
    emit menu->aboutToShow();
    QCOMPARE(menu->actions().size(), 8);
    QCOMPARE(menu->actions()[1]->text(), QStringLiteral("&2 %1").arg(saved[1]));
    // Opening p9.json swaps the first two entries, so the list is p9, p4, p8, p7 from here on.
    // Index 3 is still saved[3], which the rest relies on.
    menu->actions()[1]->trigger();
    QCOMPARE(next.form->ProjectPath(), saved[1]);
    QCOMPARE(next.project().Header.Times, 10);  // p9.json, saved with the loop count 10

    QFile::remove(saved[3]);
    emit menu->aboutToShow();
    // The entry is listed although its file is gone; choosing it reports that and drops it from
    // the list, and the open project stays.
    menu->actions()[3]->trigger();
    QCOMPARE(next.dialogs.Messages, QStringList{QStringLiteral("文件已不存在：%1").arg(saved[3])});
    QVERIFY(!next.form->RecentFiles().contains(saved[3]));
    QCOMPARE(next.form->ProjectPath(), saved[1]);
  }

  void shortcuts_fileCommands_haveTheirKeys_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("new") << static_cast<int>(EditorCommand::NewProject) << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("open") << static_cast<int>(EditorCommand::Open) << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("save") << static_cast<int>(EditorCommand::SaveProject) << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("save as") << static_cast<int>(EditorCommand::SaveProjectAs)
                             << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QTest::newRow("quit") << static_cast<int>(EditorCommand::Quit) << QKeySequence(Qt::CTRL | Qt::Key_Q);
  }

  // Asks that the key is among the action's shortcuts, so a command may have others besides.
  void shortcuts_fileCommands_haveTheirKeys() {
    QFETCH(int, command);
    QFETCH(QKeySequence, key);
    TestWindow w;
    QVERIFY(w.form->Action(static_cast<EditorCommand>(command))->shortcuts().contains(key));
  }
};

QTEST_MAIN(WindowDocumentTest)
#include "window_document_test.moc"
