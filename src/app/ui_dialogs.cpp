#include "app/ui_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "document/mono_qimage.h"

namespace {

// Shows the highlighted file as the device would: bit 0 dark, bit 1 light.
class PicturePreviewPane : public QLabel {
 public:
  explicit PicturePreviewPane(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("OpenPicturePreview"));
    setFixedSize(260, 260);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
  }
  void ShowFile(const QString& path) {
    const QImage image = mirelo::LoadMonoPicturePreview(path);
    if (image.isNull()) {
      clear();
      return;
    }
    setPixmap(QPixmap::fromImage(image));
  }
};

}  // namespace

QString QtUiDialogs::GetOpenPictureFileName(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);  // the preview pane needs Qt's own dialog
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);  // a typed name of a missing file is allowed, and refused quietly
  dialog.setNameFilter(QStringLiteral("Bitmaps (*.bmp)"));
  auto* pane = new PicturePreviewPane(&dialog);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1);
  }
  QObject::connect(&dialog, &QFileDialog::currentChanged, pane, [pane](const QString& p) { pane->ShowFile(p); });
  // A typed name is previewed as well as a clicked one.
  if (auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    QObject::connect(nameEdit, &QLineEdit::textChanged, pane, [pane, &dialog](const QString& text) {
      pane->ShowFile(QDir(dialog.directory()).absoluteFilePath(text));
    });
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QString QtUiDialogs::GetSaveAniFileName(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // an existing file is replaced without a question
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QStringLiteral("开机动画 (*.ani)"));
  dialog.setDefaultSuffix(QStringLiteral("ani"));
  dialog.selectFile(QStringLiteral("noname.ani"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

void QtUiDialogs::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox box(parent);
  box.setText(text);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

void QtUiDialogs::ShowAbout(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::about(parent, title, text);
}
