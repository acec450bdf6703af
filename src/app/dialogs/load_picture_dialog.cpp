#include "app/dialogs/load_picture_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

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
  const QMargins margins = grid.contentsMargins();
  const int around = margins.left() + places->sizeHint().width() + splitter->handleWidth() + 2 * list->frameWidth() +
                     list->verticalScrollBar()->sizeHint().width() + Spacing(grid, dialog) + kPaneSide +
                     margins.right();
  const QScreen* screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
  const QSize room = screen ? screen->availableGeometry().size() : QSize(around + header->length(), dialog.height());
  // On a small screen the names give up what is missing, down to their title's width.
  if (const int excess = around + header->length() - room.width(); excess > 0) {
    header->resizeSection(0, std::max(header->sectionSizeHint(0), header->sectionSize(0) - excess));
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
