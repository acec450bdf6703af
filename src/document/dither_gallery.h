#pragma once

// Every method side by side on one frame, each with its error figure (halftone/error_figure.h): what the
// import dialog's gallery shows and `mirelo-ani convert --gallery` writes. The frame is sized and adjusted
// once; each method then takes well under a millisecond at an LCD's size.

#include <QImage>
#include <atomic>
#include <optional>
#include <vector>

#include "document/picture_convert.h"

namespace mirelo {

struct GalleryTile {
  Dither Method = Dither::None;
  MonoImage Image;
  double Figure = 0;
};

// The tiles in the order of Dithers(); empty with `error` when the frame cannot be converted, or when
// `cancel` is set on the way.
std::vector<GalleryTile> MakeGallery(const DecodedPicture& picture, std::size_t frame, const ConvertSettings& settings,
                                     QString& error, const std::atomic<bool>* cancel = nullptr);

// The tiles on one picture: each at `zoom` device pixels a pixel, dark on light, with its method's name and
// figure written beneath it; `chosen` framed.
QImage GalleryImage(const std::vector<GalleryTile>& tiles, int zoom, std::optional<Dither> chosen);

// The largest whole zoom at which tiles of `tile` fit `columns` across `width` (at least 1).
int GalleryZoom(QSize tile, int columns, int width);

}  // namespace mirelo
