// Nothing lost on a crash: the recovery file written a few seconds after a change, offered and restored at
// the next start, removed on a clean exit, on saving and when declined.

#include <QtTest>

#include "window_fixture.h"

namespace {

bool Dots(int x, int y) { return (x + 2 * y) % 4 == 0; }

// A window that stands for one run of the program in `home`; destroying it without closing it is a crash.
std::unique_ptr<TestWindow> Run(const QTemporaryDir& home) {
  auto w = std::make_unique<TestWindow>(home.path());
  w->form->show();
  return w;
}

}  // namespace

class WindowRecoveryTest : public QObject {
  Q_OBJECT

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
    QVERIFY(mirelo::SameDocument(next->form->State(), changed));
    QCOMPARE(ControlsDiffer(*next, changed), QString());
    QCOMPARE(next->form->ProjectPath(), project);
    QVERIFY(next->form->isWindowModified());
    QCOMPARE(next->form->windowTitle(), QStringLiteral("p.json[*] - mirelo"));
    // Saved, it is the project file again and nothing is left to recover.
    next->form->Action(EditorCommand::SaveProject)->trigger();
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
      QVERIFY(w->form->BeginStroke({1, 0}, mirelo::Tone::Dark));
      w->form->ContinueStroke({1, 4}, false);
      w->form->EndStroke();
      QVERIFY(w->recoveryTimer->active);
      w->recoveryTimer->Fire();
      stroked = w->form->CurrentPictureImage();
    }  // killed

    auto next = Run(home);
    next->dialogs.RecoveryAnswers << true;
    QVERIFY(next->form->OfferRecovery());
    QCOMPARE(next->form->CurrentPictureImage(), stroked);
    QCOMPARE(next->form->SlotsWithUnsavedPictures(), std::vector<int>{0});
    QVERIFY(next->form->isWindowModified());
    // The file was never written; saving the picture writes the stroke.
    QVERIFY(next->LcdDark(1, 2));
    next->dialogs.PictureSaveAnswers << PictureSaveChoice::Overwrite;
    QVERIFY(next->form->SaveCurrentPicture());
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
      QVERIFY(mirelo::SameDocument(next->form->State(), mirelo::ProjectState{}));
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

  void restoredWork_pictureGoneMeanwhile_restoresTheRestAndSaysWhich() {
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
    QCOMPARE(next->dialogs.Messages,
             QStringList{QStringLiteral("以下图片无法载入，这些位置留空：\n第 2 张：%1（文件不存在）").arg(gone)});
  }
};

QTEST_MAIN(WindowRecoveryTest)
#include "window_recovery_test.moc"
