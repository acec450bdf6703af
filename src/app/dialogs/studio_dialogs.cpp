// The enlarged view's dialogs: the size of a new picture, and whether an edited picture from elsewhere
// goes over its source.

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

#include "app/dialogs/ui_dialogs.h"

// Runs a modal dialog that lives on the stack and takes its child widgets with it on return.
// Cancelling, or closing the window, gives an empty result, so a size is returned only after OK.
std::optional<QSize> QtUiDialogs::GetNewPictureSize(QWidget* parent, QSize proposed) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("NewPictureDialog"));
  dialog.setWindowTitle(QCoreApplication::translate("StudioDialogs", "新建图片"));
  auto* width = new QSpinBox(&dialog);
  auto* height = new QSpinBox(&dialog);
  // The picture's own limits are checked by the caller, which names the one broken.
  for (QSpinBox* box : {width, height}) box->setRange(1, 999);
  // The range is already set, so a proposal outside it is clamped: a width of 1200 opens as 999,
  // and 0 as 1.
  width->setValue(proposed.width());
  height->setValue(proposed.height());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* form = new QFormLayout(&dialog);
  form->addRow(QCoreApplication::translate("StudioDialogs", "宽度："), width);
  form->addRow(QCoreApplication::translate("StudioDialogs", "高度："), height);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return QSize(width->value(), height->value());
}

// The message names both files without their folders. The copy is the default button, so Enter
// leaves the source picture as it is.
PictureSaveChoice QtUiDialogs::AskPictureSave(QWidget* parent, const QString& source, const QString& copy) {
  QMessageBox box(parent);
  box.setIcon(QMessageBox::Question);
  SetBoundedText(box,
                 QCoreApplication::translate("StudioDialogs", "图片“%1”已修改。").arg(QFileInfo(source).fileName()));
  box.setInformativeText(
      QCoreApplication::translate("StudioDialogs", "另存为副本“%1”，还是覆盖原图片？").arg(QFileInfo(copy).fileName()));
  QPushButton* asCopy =
      box.addButton(QCoreApplication::translate("StudioDialogs", "另存副本(&C)"), QMessageBox::AcceptRole);
  QPushButton* over =
      box.addButton(QCoreApplication::translate("StudioDialogs", "覆盖原图(&O)"), QMessageBox::DestructiveRole);
  // The only button with the reject role, which makes it the one Qt uses for Escape and for
  // closing the box.
  box.addButton(QCoreApplication::translate("StudioDialogs", "取消"), QMessageBox::RejectRole);
  box.setDefaultButton(asCopy);
  box.exec();
  // Custom buttons have no standard code for exec to return, so the answer is found by comparing
  // the clicked button. Whatever is neither of the two saving buttons counts as a cancel.
  if (box.clickedButton() == asCopy) return PictureSaveChoice::Copy;
  if (box.clickedButton() == over) return PictureSaveChoice::Overwrite;
  return PictureSaveChoice::Cancel;
}
