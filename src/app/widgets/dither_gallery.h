#pragma once

// The import dialog's gallery: the frame shown, fitted to the LCD, in every method side by side at a whole
// zoom, each tile with its error figure; a click chooses the method. The tiles are made on a worker thread
// (document/dither_gallery.h) and replace the old ones when they are ready, so that a dragged slider is
// never held up: a newer request cancels the one under way.

#include <QThreadPool>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "document/dither_gallery.h"

class DitherGallery : public QWidget {
  Q_OBJECT
 public:
  explicit DitherGallery(QWidget* parent = nullptr);
  ~DitherGallery() override;

  // Makes the tiles of frame `frame` of `picture` with `settings` at the LCD's size, the method `proposed`
  // marked.
  void Request(const mirelo::DecodedPicture& picture, std::size_t frame, const mirelo::ConvertSettings& settings,
               QSize lcd, mirelo::Dither proposed);
  void SetChosen(mirelo::Dither method);

  const std::vector<mirelo::GalleryTile>& Tiles() const { return tiles_; }
  // Whether the tiles shown are those of the last request.
  bool Ready() const { return shown_ == requested_; }
  // The tile's place in the widget.
  QRect TileRect(std::size_t index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void Chosen(mirelo::Dither method);
  void TilesReady();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Show(std::uint64_t generation, std::vector<mirelo::GalleryTile> tiles);
  int Zoom() const;
  int LabelHeight() const;

  QThreadPool pool_;
  std::shared_ptr<std::atomic<bool>> cancel_;
  std::uint64_t requested_ = 0;
  std::uint64_t shown_ = 0;
  std::vector<mirelo::GalleryTile> tiles_;
  QSize tile_;
  mirelo::Dither chosen_ = mirelo::Dither::None;
  mirelo::Dither proposed_ = mirelo::Dither::None;
};

// A method's name as the window shows it.
QString DitherTitle(mirelo::Dither method);
