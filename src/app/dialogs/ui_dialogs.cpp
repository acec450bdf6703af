/*
 * Implements the program's questions to the user as modal Qt dialogs, each method building its
 * dialog on the stack, running it and turning the outcome into a plain value. Cancelling a file
 * dialog gives an empty name or list, and cancelling a settings dialog gives nullopt. Message
 * boxes pass their text through SetBoundedText, except the about box, so that a long text cannot
 * outgrow the screen. File dialogs use Qt's own widgets with MireloFileTypes naming the program's
 * files. Long work runs on a second thread while a local event loop keeps the window alive.
 */
#include "app/dialogs/ui_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <algorithm>
#include <thread>

#include "app/dialogs/dialog_memory.h"
#include "app/dialogs/gif_export_dialog.h"
#include "app/dialogs/import_dialog.h"
#include "app/dialogs/load_picture_dialog.h"
#include "app/dialogs/text_picture_dialog.h"
#include "app/texts/editor_texts.h"
#include "app/texts/import_texts.h"
#include "document/mono_qimage.h"

namespace {

// The height a text takes in a message box at its narrowest, which QMessageBox wraps at half the screen's
// width at most (and at any character where a word is too long).
int TextHeight(const QFontMetrics& metrics, int width, const QString& text) {
  // The rectangle is given a height of 1 << 24 so that only the width forces the text to wrap.
  return metrics.boundingRect(QRect(0, 0, width, 1 << 24), Qt::TextWordWrap | Qt::TextWrapAnywhere, text).height();
}

}  // namespace

// Shows the whole text if it fits, otherwise its beginning with an ellipsis and the whole text
// under the details button. The box needs its parent and font before this call, since both decide
// the room.
void SetBoundedText(QMessageBox& box, const QString& text) {
  const QWidget* parent = box.parentWidget();
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
  // A value of a file that looks like markup stays text.
  box.setTextFormat(Qt::PlainText);
  const QFontMetrics metrics(box.font());
  // The label's narrowest width, less the icon; the room's height less the title bar, the buttons, the
  // details once opened and the margins.
  const int width = std::max(std::min(room.width() / 2, 500) - 120, 120);
  // On a screen with 1920 by 1040 available, the width is min(960, 500) - 120 = 380 and the height
  // is 520 - 120 = 400. On a tiny screen the lower bounds still leave 120 pixels and three lines.
  const int budget = std::max(room.height() / 2 - 120, 3 * metrics.lineSpacing());
  // Measuring takes time in proportion to the text: a text far past any room is cut first.
  const qsizetype measurable = std::max<qsizetype>(1, qsizetype{budget / metrics.lineSpacing()} * width / 2);
  // With 16 pixel lines, a budget of 400 and a width of 380, measurable is 25 * 380 / 2 = 4750
  // characters, one for every two pixels of line. The size is tested first, so a longer text is
  // never measured whole.
  if (text.size() <= measurable && TextHeight(metrics, width, text) <= budget) {
    box.setText(text);
    return;
  }
  // The longest beginning that fits, found by halving.
  qsizetype low = 0;
  // From here the answer lies between low and high: low moves up to lengths that fit, and high
  // drops below lengths that don't.
  qsizetype high = std::min(text.size(), measurable);
  while (low < high) {
    // Rounds up so that the search ends: with low 4 and high 5, rounding down would try 4 again
    // and again.
    const qsizetype mid = (low + high + 1) / 2;
    if (TextHeight(metrics, width, text.left(mid) + QStringLiteral("…")) <= budget) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  // Cut at a line's end when one is near.
  const qsizetype lineEnd = text.lastIndexOf(u'\n', low);
  // With low at 100, a line end at 80 is used, but one at 30 would throw away too much and the cut
  // stays at 100. No line end at all gives -1, which also leaves the cut at low.
  const qsizetype cut = lineEnd > low / 2 ? lineEnd : low;
  box.setText(text.left(cut) + QStringLiteral("\n…"));
  box.setDetailedText(text);
}

QString QtUiDialogs::GetOpenPictureFileName(QWidget* parent) {
  // Declared before the dialog so that it is destroyed after it: the dialog uses the icon provider
  // without owning it.
  MireloFileTypes types;
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);  // the preview pane needs Qt's own dialog
  // Must follow the option above, because an icon provider only reaches Qt's own dialog, not a
  // native one.
  dialog.setIconProvider(&types);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);  // a typed name of a missing file is allowed, and refused quietly
  dialog.setNameFilter(QCoreApplication::translate("TFormMirelo", "Bitmaps (*.bmp)"));
  SetUpLoadPictureDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

// Gives the type text that Qt's file dialogs show for a file. A path that does not exist is judged
// by its name as well, while a folder called "x.ani" keeps the ordinary folder type.
QString MireloFileTypes::type(const QFileInfo& info) const {
  if (info.isFile() || !info.exists()) {
    if (info.suffix().compare(QStringLiteral("ani"), Qt::CaseInsensitive) == 0) {
      return QCoreApplication::translate("TFormMirelo", "mirelo 开机动画");
    }
    // suffix() sees only the part after the last dot, "json" here, so the end of the whole name is
    // compared. A plain "a.json" keeps the system's type.
    if (info.fileName().endsWith(QStringLiteral(".mirelo.json"), Qt::CaseInsensitive)) {
      return QCoreApplication::translate("TFormMirelo", "mirelo 项目");
    }
  }
  return QFileIconProvider::type(info);
}

namespace {

// Qt's own save dialog, proposing a file in its folder.
QString RunSaveDialog(QWidget* parent, const QString& filter, const QString& suffix, const QString& proposed,
                      bool confirmOverwrite) {
  MireloFileTypes types;
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setIconProvider(&types);
  if (!confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(filter);
  // Added to a typed name that has no suffix, so "boot" is returned as "boot.ani" when the suffix
  // is "ani".
  dialog.setDefaultSuffix(suffix);
  const QFileInfo file(proposed);
  // A proposal without a full path has no folder worth opening, so the dialog keeps its own
  // starting folder and only the name is filled in.
  if (file.isAbsolute()) dialog.setDirectory(file.absolutePath());
  dialog.selectFile(file.fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace

QString QtUiDialogs::GetSaveAniFileName(QWidget* parent, const QString& proposed) {
  // The window asks before replacing a file it did not open or save as; the dialog must not ask again.
  return RunSaveDialog(parent, QCoreApplication::translate("TFormMirelo", "开机动画 (*.ani)"), QStringLiteral("ani"),
                       proposed, false);
}

QString QtUiDialogs::GetOpenDocumentFileName(QWidget* parent) {
  MireloFileTypes types;
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setIconProvider(&types);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Only a file that exists can be accepted here, unlike in the picture dialog above.
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QCoreApplication::translate("TFormMirelo", "项目或开机动画 (*.json *.ani)"),
                         QCoreApplication::translate("TFormMirelo", "项目 (*.json)"),
                         QCoreApplication::translate("TFormMirelo", "开机动画 (*.ani)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QString QtUiDialogs::GetSaveProjectFileName(QWidget* parent, const QString& proposed) {
  // Here the dialog itself asks before an existing file is replaced, unlike for the animation.
  return RunSaveDialog(parent, QCoreApplication::translate("TFormMirelo", "项目 (*.json)"), QStringLiteral("json"),
                       proposed, true);
}

// Enter saves by default and Escape cancels. Whatever is not a click on save or discard ends as
// Cancel, so closing the box loses nothing.
SaveChangesAnswer QtUiDialogs::AskSaveChanges(QWidget* parent, const QString& name) {
  QMessageBox box(parent);
  box.setIcon(QMessageBox::Warning);
  box.setWindowTitle(QStringLiteral("mirelo"));
  SetBoundedText(box, SaveChangesQuestion(name));
  QPushButton* save = box.addButton(QCoreApplication::translate("TFormMirelo", "保存(&S)"), QMessageBox::AcceptRole);
  QPushButton* discard =
      box.addButton(QCoreApplication::translate("TFormMirelo", "不保存(&D)"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QCoreApplication::translate("TFormMirelo", "取消"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return SaveChangesAnswer::Save;
  if (box.clickedButton() == discard) return SaveChangesAnswer::Discard;
  return SaveChangesAnswer::Cancel;
}

void QtUiDialogs::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox box(parent);
  SetBoundedText(box, text);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

// True only when the import button was chosen; Enter and Escape both go to OK, which merely
// dismisses the message.
bool QtUiDialogs::ShowMessageOfferingImport(QWidget* parent, const QString& text) {
  QMessageBox box(parent);
  SetBoundedText(box, text);
  QPushButton* import = box.addButton(QCoreApplication::translate("TFormMirelo", "导入…"), QMessageBox::AcceptRole);
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
  return box.clickedButton() == import;
}

void QtUiDialogs::ShowAbout(QWidget* parent, const QString& title, const QString& text) {
  // The text goes in unbounded, and Qt may render it as rich text if it looks like markup, so it
  // should not carry values read from files.
  QMessageBox::about(parent, title, text);
}

// The proposal only decides which button Enter presses. Escape or the cancel button gives nullopt,
// which callers must keep apart from either orientation.
std::optional<mirelo::Orientation> QtUiDialogs::AskOrientation(QWidget* parent, const QString& name,
                                                               mirelo::Orientation proposed) {
  QMessageBox box(parent);
  box.setIcon(QMessageBox::Question);
  box.setWindowTitle(QStringLiteral("mirelo"));
  SetBoundedText(box, OrientationQuestion(name));
  QPushButton* horizontal = box.addButton(HorizontalName(), QMessageBox::AcceptRole);
  QPushButton* vertical = box.addButton(VerticalName(), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QCoreApplication::translate("TFormMirelo", "取消"), QMessageBox::RejectRole);
  box.setDefaultButton(proposed == mirelo::Orientation::Horizontal ? horizontal : vertical);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == horizontal) return mirelo::Orientation::Horizontal;
  if (box.clickedButton() == vertical) return mirelo::Orientation::Vertical;
  return std::nullopt;
}

QString QtUiDialogs::GetPictureFolder(QWidget* parent, const QString& taken, const QString& question) {
  MireloFileTypes types;
  QFileDialog dialog(parent, question);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setIconProvider(&types);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  // Opens the folder that contains the taken path: for "/a/b/set" it starts in "/a/b".
  dialog.setDirectory(QFileInfo(taken).absolutePath());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

bool QtUiDialogs::AskRestoreRecovery(QWidget* parent, const QString& name, const QString& when) {
  QMessageBox box(parent);
  box.setIcon(QMessageBox::Question);
  box.setWindowTitle(QStringLiteral("mirelo"));
  SetBoundedText(box, RestoreRecoveryQuestion(name, when));
  QPushButton* restore = box.addButton(QCoreApplication::translate("TFormMirelo", "恢复(&R)"), QMessageBox::AcceptRole);
  QPushButton* discard =
      box.addButton(QCoreApplication::translate("TFormMirelo", "丢弃(&D)"), QMessageBox::DestructiveRole);
  box.setDefaultButton(restore);
  // Escape and closing the box count as the discard button, so false stands for both.
  box.setEscapeButton(discard);
  box.exec();
  return box.clickedButton() == restore;
}

std::optional<GifExportChoice> QtUiDialogs::GetGifExport(QWidget* parent, const QString& proposed, bool endless) {
  GifExportDialog dialog(parent, proposed, endless);
  // An accepted dialog without a path is treated as cancelled, so a returned choice has a path
  // that is not empty.
  if (dialog.exec() != QDialog::Accepted || dialog.Choice().Path.isEmpty()) return std::nullopt;
  return dialog.Choice();
}

// The work runs on a thread of its own while the progress dialog keeps the window painted; a cancel is
// passed to the work, and the dialog waits for it to end, so nothing runs on once this returns.
bool QtUiDialogs::RunCancellable(QWidget* parent, const QString& label, const CancellableWork& work) {
  // A minimum and maximum of 0 give a busy bar without a percentage, as the work reports no
  // progress.
  QProgressDialog progress(label, QCoreApplication::translate("TFormMirelo", "取消"), 0, 0, parent);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  // Shared with the worker by reference. Setting it is only a request: the work has to look at it
  // and return on its own.
  std::atomic<bool> cancelled{false};
  QEventLoop loop;
  const auto cancel = [&] {
    cancelled = true;
    progress.setLabelText(CancellingLabel());
  };
  QObject::connect(&progress, &QProgressDialog::canceled, &progress, cancel);
  QObject::connect(&progress, &QDialog::rejected, &progress, cancel);  // Escape
  // Short work ends before anything shows.
  QTimer::singleShot(300, &progress, [&progress] { progress.show(); });
  // Tells the two ways out of the loop apart: the work ending, or the program quitting while it
  // still runs.
  std::atomic<bool> finished{false};
  // The work runs outside the GUI thread, so it must not touch widgets, and an exception that
  // escapes it would terminate the program.
  std::thread worker([&] {
    work(cancelled);
    // Set before the quit is posted, so that a loop ended by the worker finds it true and does not
    // mark finished work as cancelled.
    finished = true;
    // Queued, so the quit runs on the loop's own thread. If the work ends before exec() starts,
    // the posted event waits for the loop, whereas a direct quit would be lost.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  // The program quitting ends every event loop, this one too: the work is then stopped, not waited out.
  if (!finished) cancelled = true;
  // The worker uses locals of this function, so it must end before they go; destroying a thread
  // that was not joined would also terminate the program.
  worker.join();
  // A cancel that arrives as the work completes still gives false, so false does not prove that
  // the work stopped early.
  return !cancelled;
}

QStringList QtUiDialogs::GetImportPictureFileNames(QWidget* parent, const QString& folder) {
  MireloFileTypes types;
  QFileDialog dialog(parent);
  // Without a folder the dialog keeps its own starting folder.
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setIconProvider(&types);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters({ImportFilter(), QCoreApplication::translate("TFormMirelo", "所有文件 (*)")});
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

std::optional<mirelo::ConvertSettings> QtUiDialogs::GetConvertSettings(QWidget* parent, const ImportSources& sources,
                                                                       QSize lcd) {
  // Declared before the dialog, which gets a bare pointer to it, so that the settings outlive the
  // dialog.
  const std::unique_ptr<QSettings> memory = UserDialogSettings();
  ImportPictureDialog dialog(parent, sources, lcd, memory.get());
  // Accepting is not enough: without a result there is nothing to convert, and this counts as
  // cancelled.
  if (dialog.exec() != QDialog::Accepted || !dialog.Result()) return std::nullopt;
  return dialog.Settings();
}

std::optional<mirelo::TextPictureSettings> QtUiDialogs::GetTextPicture(QWidget* parent, QSize lcd) {
  const std::unique_ptr<QSettings> memory = UserDialogSettings();
  TextPictureDialog dialog(parent, lcd, memory.get());
  if (dialog.exec() != QDialog::Accepted || !dialog.Result()) return std::nullopt;
  // Hands back the settings and not the picture the dialog drew, which goes away with the dialog.
  return dialog.Settings();
}

QString QtUiDialogs::GetSavePictureFileName(QWidget* parent, const QString& proposed) {
  return RunSaveDialog(parent, QCoreApplication::translate("TFormMirelo", "单色位图 (*.bmp)"), QStringLiteral("bmp"),
                       proposed, true);
}

QString QtUiDialogs::GetPictureSetFolder(QWidget* parent, const QString& proposed) {
  MireloFileTypes types;
  QFileDialog dialog(parent, QCoreApplication::translate("TFormMirelo", "选择存放转换后图片的文件夹"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setIconProvider(&types);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  // The proposal is the folder to open, unlike in GetPictureFolder, which opens the parent of the
  // path it is given.
  dialog.setDirectory(proposed);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

bool QtUiDialogs::AskYesNo(QWidget* parent, const QString& text) {
  QMessageBox box(parent);
  box.setIcon(QMessageBox::Question);
  box.setWindowTitle(QStringLiteral("mirelo"));
  SetBoundedText(box, text);
  QPushButton* yes = box.addButton(QCoreApplication::translate("TFormMirelo", "是(&Y)"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QCoreApplication::translate("TFormMirelo", "否(&N)"), QMessageBox::NoRole);
  // No is both the default and the Escape button, so a hasty Enter or a closed box never counts as
  // consent.
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}
