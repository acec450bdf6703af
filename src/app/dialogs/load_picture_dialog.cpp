#include "app/dialogs/load_picture_dialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <array>

#include "document/mono_qimage.h"

namespace {

constexpr int kPaneSide = 260;

// Shows the highlighted file as the device would: bit 0 dark, bit 1 light.
class PicturePreviewPane : public QLabel {
 public:
  explicit PicturePreviewPane(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("OpenPicturePreview"));
    setFixedSize(kPaneSide, kPaneSide);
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

int Spacing(const QGridLayout& grid, const QWidget& dialog) {
  const int spacing = grid.horizontalSpacing();
  return spacing >= 0 ? spacing : dialog.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &dialog);
}

// Qt opens its dialog at a size made before the pane joined it, and narrows the list's columns below their
// titles: the columns are widened to their titles, and the dialog to the row of places, list and pane, by
// the parts' own measures rather than a laid-out result, which only comes once the dialog shows.
void GiveRoom(QFileDialog& dialog, QGridLayout& grid) {
  auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
  auto* places = dialog.findChild<QWidget*>(QStringLiteral("sidebar"));
  if (!list || !splitter || !places) return;
  QHeaderView* header = list->header();
  for (int i = 0; i < header->count(); ++i) {
    header->resizeSection(i, std::max(header->sectionSize(i), header->sectionSizeHint(i)));
  }
  // Names of some length, sizes and dates as the list writes them (in the system's forms) and the types of
  // the files the dialog is for, with the cells' margins. Qt keeps the widths a user last gave the columns
  // in its own settings: those stay where wider.
  const QLocale system = QLocale::system();
  const std::array<QStringList, 4> samples{
      QStringList{QString(30, u'n')},  // a name of some length, and its icon
      QStringList{system.formattedDataSize(999), system.formattedDataSize(999'900'000)},
      QStringList{QStringLiteral("Windows BMP image"), QCoreApplication::translate("TFormMirelo", "mirelo 开机动画")},
      QStringList{system.toString(QDateTime(QDate(2026, 12, 28), QTime(22, 58, 58)), QLocale::ShortFormat)}};
  const int cellMargins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 8;
  for (int i = 0; i < header->count() && i < static_cast<int>(samples.size()); ++i) {
    int width = header->sectionSize(i);
    for (const QString& sample : samples[static_cast<std::size_t>(i)]) {
      width = std::max(width, list->fontMetrics().horizontalAdvance(sample) + cellMargins);
    }
    header->resizeSection(i, width);
  }
  const QMargins margins = grid.contentsMargins();
  const int around = margins.left() + places->sizeHint().width() + splitter->handleWidth() + 2 * list->frameWidth() +
                     list->verticalScrollBar()->sizeHint().width() + Spacing(grid, dialog) + kPaneSide +
                     margins.right();
  const QScreen* screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
  const QSize room = screen ? screen->availableGeometry().size() : QSize(around + header->length(), dialog.height());
  // On a small screen the types, then the names, give up what is missing, down to their titles' width.
  for (const int column : {2, 0}) {
    if (const int excess = around + header->length() - room.width(); excess > 0 && column < header->count()) {
      header->resizeSection(column, std::max(header->sectionSizeHint(column), header->sectionSize(column) - excess));
    }
  }
  const int listWidth = header->length() + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
  const QSize wanted =
      QSize(around + header->length(), dialog.height()).expandedTo(dialog.size()).expandedTo(dialog.sizeHint());
  dialog.resize(wanted.boundedTo(room));
  splitter->setSizes({places->sizeHint().width(), listWidth});
}

}  // namespace

void SetUpLoadPictureDialog(QFileDialog& dialog) {
  auto* pane = new PicturePreviewPane(&dialog);
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return;  // not Qt's own dialog: no room for the pane
  grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1);
  dialog.setViewMode(QFileDialog::Detail);
  GiveRoom(dialog, *grid);
  QObject::connect(&dialog, &QFileDialog::currentChanged, pane, [pane](const QString& p) { pane->ShowFile(p); });
  // A typed name is previewed as well as a clicked one.
  if (auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    QObject::connect(nameEdit, &QLineEdit::textChanged, pane, [pane, &dialog](const QString& text) {
      pane->ShowFile(QDir(dialog.directory()).absoluteFilePath(text));
    });
  }
}
