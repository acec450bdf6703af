/*
 * Asks for the format, file, scale and passes of an export and returns them together through
 * Choice(). The format combo box is the source for the rest: each row carries its ExportFormat as
 * item data, Format() reads it back, and both the suffix of the path and the filter of the file
 * dialog follow from it. Nothing is written here, and the path may be typed freely, so Choice()
 * returns it as it stands in the field.
 */
#include "app/dialogs/gif_export_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "app/dialogs/ui_dialogs.h"
#include "app/texts/editor_texts.h"
#include "app/widgets/layout_helpers.h"
#include "project/limits.h"

namespace {

// Gif leaves the switch for the last return, which also serves a value outside the enum.
QString Suffix(ExportFormat format) {
  switch (format) {
    case ExportFormat::Webp:
      return QStringLiteral("webp");
    case ExportFormat::Apng:
      return QStringLiteral("apng");
    case ExportFormat::Gif:
      break;
  }
  return QStringLiteral("gif");
}

// Tells whether a suffix belongs to one of the export formats, whatever its case: "GIF" and "gif"
// both match.
bool IsExportSuffix(const QString& suffix) {
  for (const ExportFormat format : {ExportFormat::Gif, ExportFormat::Webp, ExportFormat::Apng}) {
    if (suffix.compare(Suffix(format), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace

GifExportDialog::GifExportDialog(QWidget* parent, const QString& proposed, bool endless) : QDialog(parent) {
  setObjectName(QStringLiteral("GifExportDialog"));
  setWindowTitle(GifExportTitle());
  format_ = new QComboBox(this);
  format_->setObjectName(QStringLiteral("ExportFormat"));
  // The row's data, not its position, names the format, so rows can be reordered without touching
  // Format().
  format_->addItem(QCoreApplication::translate("TFormMirelo", "GIF 动画"), static_cast<int>(ExportFormat::Gif));
  format_->addItem(QCoreApplication::translate("TFormMirelo", "WebP 动画（无损，时间精确到毫秒）"),
                   static_cast<int>(ExportFormat::Webp));
  format_->addItem(QCoreApplication::translate("TFormMirelo", "APNG 动画（无损，时间精确到毫秒）"),
                   static_cast<int>(ExportFormat::Apng));
  format_->setAccessibleName(QCoreApplication::translate("TFormMirelo", "格式："));
  // The path is made absolute, so the field shows the folder the file will go to.
  path_ = new QLineEdit(QFileInfo(proposed).absoluteFilePath(), this);
  path_->setObjectName(QStringLiteral("GifPath"));
  path_->setMinimumWidth(320);
  auto* browse = new QPushButton(QCoreApplication::translate("TFormMirelo", "浏览(&B)..."), this);
  connect(browse, &QPushButton::clicked, this, &GifExportDialog::Browse);
  auto* file = new QHBoxLayout;
  file->addWidget(path_);
  file->addWidget(browse);
  scale_ = new QSpinBox(this);
  scale_->setObjectName(QStringLiteral("GifScale"));
  // The range starts at 1, so a scale of 0 cannot be entered.
  scale_->setRange(1, kMaxScale);
  scale_->setSuffix(QCoreApplication::translate("TFormMirelo", " 倍"));
  passes_ = new QSpinBox(this);
  passes_->setObjectName(QStringLiteral("GifPasses"));
  passes_->setRange(mirelo::kMinTimes, mirelo::kMaxTimes);
  passes_->setValue(1);
  passes_->setEnabled(endless);  // an animation with a loop count plays its own passes
  QDialogButtonBox* buttons = OkCancelButtons(this, QCoreApplication::translate("TFormMirelo", "导出"),
                                              QCoreApplication::translate("TFormMirelo", "取消"));
  auto* form = new QFormLayout(this);
  form->addRow(QCoreApplication::translate("TFormMirelo", "格式："), format_);
  form->addRow(QCoreApplication::translate("TFormMirelo", "文件："), file);
  form->addRow(QCoreApplication::translate("TFormMirelo", "放大倍数："), scale_);
  form->addRow(QCoreApplication::translate("TFormMirelo", "循环播放次数："), passes_);
  form->addRow(buttons);
  // Connected only after the rows are in: the first addItem moves the index from -1 to 0, and
  // FormatChosen would then run before path_ exists.
  connect(format_, &QComboBox::currentIndexChanged, this, &GifExportDialog::FormatChosen);
}

GifExportChoice GifExportDialog::Choice() const { return {path_->text(), scale_->value(), passes_->value(), Format()}; }

ExportFormat GifExportDialog::Format() const { return static_cast<ExportFormat>(format_->currentData().toInt()); }

// The file takes the chosen format's suffix, in place of the other format's.
void GifExportDialog::FormatChosen() {
  const QString path = path_->text();
  const QFileInfo file(path);
  const QString suffix = file.suffix();
  // A name with no suffix, or with one that is not an export format's, is the user's own and stays
  // untouched.
  if (!IsExportSuffix(suffix)) return;
  // Only the letters after the last dot are cut, and the dot stays: "a.b.gif" loses 3 characters
  // and becomes "a.b.webp".
  path_->setText(path.left(path.size() - suffix.size()) + Suffix(Format()));
}

void GifExportDialog::Browse() {
  // The file dialog does not take ownership of its icon provider. Declared first, the provider is
  // destroyed last and outlives the dialog that uses it.
  MireloFileTypes types;
  QFileDialog dialog(this);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setIconProvider(&types);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(Format() == ExportFormat::Webp ? QCoreApplication::translate("TFormMirelo", "WebP 动画 (*.webp)")
                       : Format() == ExportFormat::Apng
                           ? QCoreApplication::translate("TFormMirelo", "APNG 动画 (*.apng)")
                           : QCoreApplication::translate("TFormMirelo", "GIF 动画 (*.gif)"));
  // Added by the file dialog when the name is typed without a suffix.
  dialog.setDefaultSuffix(Suffix(Format()));
  const QFileInfo file(path_->text());
  dialog.setDirectory(file.absolutePath());
  dialog.selectFile(file.fileName());
  // A cancelled dialog leaves the path field as it was.
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    path_->setText(dialog.selectedFiles().constFirst());
  }
}
