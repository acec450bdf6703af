// The file's budget in the status line: the length of the file the save writes, the slots it carries and
// the format's limits, following the document; and the question before a save past a limit.

#include <QMenuBar>
#include <QStatusBar>
#include <QtTest>

#include "anifile/ani_file.h"
#include "window_fixture.h"

namespace {

bool Cross(int x, int y) { return x == y || x + y == 11; }

QString BudgetShown(TestWindow& w) { return w.form->findChild<QLabel*>(QStringLiteral("LabelBudget"))->text(); }

QString Budget(std::size_t bytes, int used) {
  return QStringLiteral("动画文件 %1 字节（上限 %2）　已用图片 %3/20")
      .arg(bytes)
      .arg(mirelo::MaxAniFileSize())
      .arg(used);
}

}  // namespace

class WindowBudgetTest : public QObject {
  Q_OBJECT

 private slots:
  // Each change that alters what the save writes is shown once the change is done: pictures loaded, the
  // orientation (another encoding), a slot cleared, undo.
  void budgetLine_followsTheDocument() {
    QTemporaryDir dir;
    TestWindow w;
    QCOMPARE(BudgetShown(w), Budget(80, 0));
    w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("a.bmp"), MakeBmp(12, 12, Cross))
                          << WriteFile(dir, QStringLiteral("b.bmp"), MakeBmp(30, 6, Cross));
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    // Vertical: ceil(H / 8) x W data bytes a block.
    const std::size_t vertical = 80 + (18 + 2 * 12) + (18 + 1 * 30);
    QTRY_COMPARE(BudgetShown(w), Budget(vertical, 2));
    QTest::mouseClick(w.p()->RadioButtonHorizontal, Qt::LeftButton);
    // Horizontal: H x ceil(W / 8).
    const std::size_t horizontal = 80 + (18 + 12 * 2) + (18 + 6 * 4);
    QTRY_COMPARE(BudgetShown(w), Budget(horizontal, 2));
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    w.form->Action(EditorCommand::ClearSlot)->trigger();
    QTRY_COMPARE(BudgetShown(w), Budget(80 + 18 + 6 * 4, 1));
    w.form->Action(EditorCommand::Undo)->trigger();
    QTRY_COMPARE(BudgetShown(w), Budget(horizontal, 2));

    // What the line says is what the save writes.
    w.c()->ComboBoxAniVer->setCurrentIndex(0);
    QTest::mouseClick(w.p()->RadioButtonHorizontal, Qt::LeftButton);
    const QString ani = dir.filePath(QStringLiteral("boot.ani"));
    w.dialogs.SaveAnswers << ani;
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QCOMPARE(w.dialogs.Messages, QStringList{});
    QCOMPARE(QFileInfo(ani).size(), static_cast<qint64>(horizontal));
    QTRY_COMPARE(BudgetShown(w), Budget(horizontal, 2));
  }

  // The window keeps its fixed size with the status line under the client area.
  void budgetLine_standsUnderTheClientArea() {
    TestWindow w;
    w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    QVERIFY(w.form->statusBar()->isVisible());
    QCOMPARE(w.form->statusBar()->geometry().bottom(), w.form->height() - 1);
    QCOMPARE(w.form->ClientArea()->size(), QSize(536, 363));
    // (The menu bar is laid out a pixel taller than its size hint on the offscreen platform, as before the
    // status line came: the client area's last row is the one under it.)
    QVERIFY(w.form->ClientArea()->geometry().bottom() <= w.form->statusBar()->geometry().top());
  }

  // The name field keeps 31 bytes of the file's name: a longer name is asked about before the save, and
  // a no writes nothing.
  void save_nameLongerThanTheNameField_asksFirst_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("kept");  // empty: no question
    QTest::newRow("31 bytes fit") << QStringLiteral("abcdefghijklmnopqrstuvwxyz01234.ani") << false << QString();
    QTest::newRow("32 bytes, declined") << QStringLiteral("abcdefghijklmnopqrstuvwxyz012345.ani") << false
                                        << QStringLiteral("abcdefghijklmnopqrstuvwxyz01234");
    QTest::newRow("Chinese, two bytes each, accepted") << QStringLiteral("开机动画开机动画开机动画开机动画.ani") << true
                                                       << QStringLiteral("开机动画开机动画开机动画开机动");
  }
  void save_nameLongerThanTheNameField_asksFirst() {
    QFETCH(QString, name);
    QFETCH(bool, yes);
    QFETCH(QString, kept);
    QTemporaryDir dir;
    TestWindow w;
    w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("a.bmp"), MakeBmp(12, 12, Cross));
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    const QString ani = dir.filePath(name);
    w.dialogs.SaveAnswers << ani;
    w.dialogs.YesNoAnswers << yes;
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    if (kept.isEmpty()) {
      QCOMPARE(w.dialogs.YesNoQuestions, QStringList{});
      QVERIFY(QFileInfo::exists(ani));
      return;
    }
    QCOMPARE(w.dialogs.YesNoQuestions.size(), 1);
    const QString question = w.dialogs.YesNoQuestions.first();
    QVERIFY2(question.contains(QStringLiteral("“%1”").arg(kept)), qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("最多 31 字节")), qPrintable(question));
    QCOMPARE(QFileInfo::exists(ani), yes);
    QCOMPARE(w.dialogs.Messages, QStringList{});
    if (!yes) return;
    // The file saved as: saving it again asks no more.
    w.dialogs.SaveAnswers << ani;
    QTest::mouseClick(w.p()->ButtonSaveAni, Qt::LeftButton);
    QCOMPARE(w.dialogs.YesNoQuestions.size(), 1);
    QCOMPARE(w.dialogs.SaveCalls, 2);
  }
};

QTEST_MAIN(WindowBudgetTest)
#include "window_budget_test.moc"
