/*
 * Shows one picture frame dithered by several methods as clickable tiles, computed off the GUI
 * thread. Request copies the frame and starts a job on a one-thread pool; the job posts its tiles
 * back as a queued call to Show, which stores them and repaints. The job itself touches none of
 * the widget's members. Painting and hit testing both take their places from TileRect, which works
 * them out from the current width on each call.
 */
#include "app/widgets/dither_gallery.h"

#include <QMouseEvent>
#include <QPainter>

#include "document/mono_qimage.h"

namespace {

constexpr int kGap = 6;
constexpr int kMaxColumns = 6;
constexpr int kMaxZoom = 3;

}  // namespace

// A free function, so it borrows the DitherGallery translation context. Methods without a case
// here show the title from their DitherInfoOf entry.
QString DitherTitle(mirelo::Dither method) {
  switch (method) {
    case mirelo::Dither::None:
      return DitherGallery::tr("阈值");
    case mirelo::Dither::TwoRowSierra:
      return DitherGallery::tr("两行 Sierra");
    case mirelo::Dither::Riemersma:
      return DitherGallery::tr("Riemersma（希尔伯特曲线）");
    case mirelo::Dither::DirectBinarySearch:
      return DitherGallery::tr("直接二值搜索");
    case mirelo::Dither::ClusteredDot:
      return DitherGallery::tr("聚集点");
    case mirelo::Dither::BlueNoise:
      return DitherGallery::tr("蓝噪声");
    default: {
      const std::string_view title = mirelo::DitherInfoOf(method).Title;
      return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
    }
  }
}

DitherGallery::DitherGallery(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DitherGallery"));
  setAccessibleName(tr("抖动方法一览"));
  setToolTip(tr("每种方法的效果，数字是误差（越小越接近原图）；单击选用"));
  // With one thread, a new job starts only once the cancelled one has returned.
  pool_.setMaxThreadCount(1);
}

DitherGallery::~DitherGallery() {
  // The running job holds this pointer, so it must end before the members go: the flag asks it to
  // stop, clear drops jobs not yet started, and waitForDone blocks until it has returned.
  if (cancel_) cancel_->store(true);
  pool_.clear();
  pool_.waitForDone();
}

void DitherGallery::Request(const mirelo::DecodedPicture& picture, std::size_t frame,
                            const mirelo::ConvertSettings& settings, QSize lcd, mirelo::Dither proposed) {
  proposed_ = proposed;
  if (cancel_) cancel_->store(true);
  pool_.clear();
  // Each request gets its own flag; resetting the old one would revive the job just cancelled.
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  const std::uint64_t generation = ++requested_;
  mirelo::ConvertSettings s = settings;
  // Whatever size the caller's settings ask for, the tiles are fitted to the LCD.
  s.Size = mirelo::SizeMode::Fit;
  s.Box = lcd;
  // The job works on a copy of its frame, so that it depends on nothing the window may free meanwhile.
  auto source = std::make_shared<mirelo::DecodedPicture>();
  source->Format = picture.Format;
  source->Size = picture.Size;
  // Only the wanted frame is copied, which is why the job asks for frame 0.
  if (frame < picture.Frames.size()) source->Frames.push_back(picture.Frames[frame]);
  const std::shared_ptr<std::atomic<bool>> cancel = cancel_;
  pool_.start([this, source, s, cancel, generation] {
    QString error;
    std::vector<mirelo::GalleryTile> tiles = mirelo::MakeGallery(*source, 0, s, error, cancel.get());
    if (cancel->load()) return;
    QMetaObject::invokeMethod(
        this, [this, generation, tiles = std::move(tiles)]() mutable { Show(generation, std::move(tiles)); },
        Qt::QueuedConnection);
  });
}

// A result already queued when Request cancels its job still arrives here, and the generation
// tells it apart: with requested_ at 5, the tiles of 4 are dropped.
void DitherGallery::Show(std::uint64_t generation, std::vector<mirelo::GalleryTile> tiles) {
  if (generation != requested_) return;  // a newer request is under way
  shown_ = generation;
  tiles_ = std::move(tiles);
  const QSize tile = tiles_.empty() ? QSize() : QSize(tiles_[0].Image.Width, tiles_[0].Image.Height);
  // The first tile's size stands for all. The size hint depends on it, so the layout is told only
  // when it changes.
  if (tile != tile_) {
    tile_ = tile;
    updateGeometry();
  }
  update();
  emit TilesReady();
}

void DitherGallery::SetChosen(mirelo::Dither method) {
  chosen_ = method;
  update();
}

int DitherGallery::Zoom() const {
  if (tile_.isEmpty()) return 1;
  const int columns = std::min<int>(kMaxColumns, std::max<int>(1, static_cast<int>(tiles_.size())));
  // The width left after the gaps is shared among the columns, then divided by the tile width. Six
  // columns of 159-pixel tiles in 2000 pixels: 1970 / 6 = 328, 328 / 159 = zoom 2.
  return std::clamp((width() - (columns - 1) * kGap) / columns / tile_.width(), 1, kMaxZoom);
}

QRect DitherGallery::TileRect(std::size_t index) const {
  const int zoom = Zoom();
  // One gap is added to the width because the last column needs none after it. At zoom 1,
  // 159-pixel tiles in 500 pixels give 506 / 165 = 3 columns, so index 4 lands in the second
  // column of the second row.
  const int columns = std::clamp((width() + kGap) / (tile_.width() * zoom + kGap), 1, kMaxColumns);
  const int w = tile_.width() * zoom, h = tile_.height() * zoom + LabelHeight();
  return QRect(static_cast<int>(index % columns) * (w + kGap), static_cast<int>(index / columns) * (h + kGap), w, h);
}

int DitherGallery::LabelHeight() const { return 2 * fontMetrics().height() + 2; }

QSize DitherGallery::sizeHint() const {
  // Every tile at zoom 1, six across.
  const QSize tile = tile_.isEmpty() ? QSize(159, 96) : tile_;
  const int count = static_cast<int>(mirelo::Dithers().size());
  // Rounded up, so 13 methods take 3 rows. The count is of all methods, not of the tiles present,
  // so the hint holds before they arrive.
  const int rows = (count + kMaxColumns - 1) / kMaxColumns;
  return {kMaxColumns * (tile.width() + kGap), rows * (tile.height() + LabelHeight() + kGap)};
}

void DitherGallery::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const int zoom = Zoom();
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    const QRect r = TileRect(i);
    const QRect picture(r.topLeft(), QSize(tile_.width() * zoom, tile_.height() * zoom));
    p.drawImage(picture, mirelo::ToQImage(tiles_[i].Image));
    const bool chosen = tiles_[i].Method == chosen_;
    // The name on one line, the figure (and the mark of the proposed method) on the next.
    QString figure = tr("误差 %1").arg(tiles_[i].Figure, 0, 'f', 2);
    if (tiles_[i].Method == proposed_) figure += tr("  ★ 推荐");
    QFont f = font();
    f.setBold(chosen);
    p.setFont(f);
    // Measured with the font just set, since a bold name is wider and must be elided sooner.
    const QFontMetrics metrics(f);
    p.setPen(palette().color(QPalette::WindowText));
    const int line = metrics.height();
    p.drawText(QRect(r.left(), picture.bottom() + 2, r.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
               metrics.elidedText(DitherTitle(tiles_[i].Method), Qt::ElideRight, r.width()));
    p.drawText(QRect(r.left(), picture.bottom() + 2 + line, r.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
               metrics.elidedText(figure, Qt::ElideRight, r.width()));
    if (chosen) {
      p.setPen(QPen(palette().color(QPalette::Highlight), 2));
      p.drawRect(picture.adjusted(-1, -1, 0, 0));
    }
  }
}

void DitherGallery::mousePressEvent(QMouseEvent* event) {
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    // The rectangle includes the two label lines, so a click on the text chooses too; one in a gap
    // does nothing.
    if (TileRect(i).contains(event->position().toPoint())) {
      SetChosen(tiles_[i].Method);
      emit Chosen(tiles_[i].Method);
      return;
    }
  }
}

void DitherGallery::resizeEvent(QResizeEvent*) { update(); }
