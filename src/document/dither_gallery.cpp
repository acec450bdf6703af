/*
 * Converts one frame of a picture with the dither methods and lays the results out as captioned
 * tiles on a single image. MakeGallery prepares the frame once and finishes it anew for each
 * method, and GalleryImage then paints those tiles pixel by pixel, with captions from the small
 * font built in here. GalleryZoom works out a zoom that can be handed to GalleryImage; the two
 * share the gap between tiles. Nothing is kept from one call to the next.
 */
#include "document/dither_gallery.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace mirelo {

namespace {

// A 3 x 5 pixel font for the labels, so that the command line writes the gallery without any font
// installed: each glyph's rows from the top, '#' set.
struct Glyph {
  char Letter;
  std::array<std::string_view, 5> Rows;
};
constexpr std::array<Glyph, 39> kFont{{
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    {'-', {"...", "...", "###", "...", "..."}}, {'.', {"...", "...", "...", "...", ".#."}},
    {' ', {"...", "...", "...", "...", "..."}},
}};

constexpr int kScale = 2;                 // label pixels per font pixel
constexpr int kAdvance = 4 * kScale;      // a glyph and its gap
constexpr int kLabelHeight = 9 * kScale;  // five rows and the space around them
constexpr int kGap = 6;                   // between tiles
constexpr QRgb kPaper = 0xffe8ecd8;       // the LCD's light tone
constexpr QRgb kInk = 0xff202420;         // its dark tone
constexpr QRgb kBackground = 0xffffffff;
constexpr QRgb kChosen = 0xffd02020;

// Draws one line of text with its top left corner at `left`, `top`. Lower-case letters are folded
// to capitals because the font holds capitals only. A character without a glyph leaves an empty
// cell.
void DrawText(QImage& image, int left, int top, std::string_view text) {
  for (std::size_t c = 0; c < text.size(); ++c) {
    char ch = text[c];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    const Glyph* glyph = nullptr;
    for (const Glyph& g : kFont) {
      if (g.Letter == ch) glyph = &g;
    }
    if (glyph == nullptr) continue;
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 3; ++x) {
        if (glyph->Rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != '#') continue;
        for (int dy = 0; dy < kScale; ++dy) {
          for (int dx = 0; dx < kScale; ++dx) {
            // The cell comes from the index in the text, so a skipped character still takes its
            // width: with `left` 10 the third character (c = 2) starts at 10 + 2 * 8 = 26. Pixels
            // beyond the image are dropped.
            const int px = left + static_cast<int>(c) * kAdvance + x * kScale + dx, py = top + y * kScale + dy;
            if (px >= 0 && py >= 0 && px < image.width() && py < image.height()) image.setPixel(px, py, kInk);
          }
        }
      }
    }
  }
}

}  // namespace

std::vector<GalleryTile> MakeGallery(const DecodedPicture& picture, std::size_t frame, const ConvertSettings& settings,
                                     QString& error, const std::atomic<bool>* cancel) {
  const std::optional<PreparedFrame> prepared = PrepareFrame(picture, frame, settings, error);
  if (!prepared) return {};
  std::vector<GalleryTile> tiles;
  for (const DitherInfo& d : Dithers()) {
    // Looked at before each method, so a cancel takes effect after at most one more conversion.
    // The tiles made so far are thrown away.
    if (cancel != nullptr && cancel->load()) return {};
    GalleryTile t;
    t.Method = d.Method;
    t.Image = FinishFrame(*prepared, settings, d.Method, &t.Figure);
    tiles.push_back(std::move(t));
  }
  return tiles;
}

int GalleryZoom(QSize tile, int columns, int width) {
  if (tile.width() <= 0 || columns <= 0) return 1;
  // Only the gaps between columns come off the width. With a width of 640 and 3 columns, (640 -
  // 12) / 3 gives 209 for a tile, so a tile 96 wide gets zoom 2; one wider than 209 gives 0, which
  // is raised to 1.
  return std::max(1, (width - (columns - 1) * kGap) / columns / tile.width());
}

QImage GalleryImage(const std::vector<GalleryTile>& tiles, int zoom, std::optional<Dither> chosen) {
  if (tiles.empty()) return {};
  zoom = std::max(1, zoom);
  const int columns = std::min<int>(3, static_cast<int>(tiles.size()));
  // Rounded up, so that a last row that is not full still counts: 7 tiles in 3 columns make (7 +
  // 2) / 3 = 3 rows.
  const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
  // The first tile sets the cell size for all of them, which suits tiles finished from one
  // prepared frame.
  const int tw = tiles[0].Image.Width * zoom, th = tiles[0].Image.Height * zoom;
  // A cell is at least 16 characters (128 pixels) wide, so that captions up to that length stay
  // clear of the next column under a narrow picture.
  const int cw = std::max(tw, 16 * kAdvance), ch = th + kLabelHeight;
  QImage image(columns * cw + (columns + 1) * kGap, rows * ch + (rows + 1) * kGap, QImage::Format_RGB32);
  image.fill(kBackground);
  // Plain pixels rather than a painter: the command line has no fonts and no window system.
  const auto fill = [&](int x0, int y0, int w, int h, QRgb colour) {
    // The rectangle is cut to the image first, since scanLine and the row writes check no bounds
    // of their own.
    for (int y = std::max(0, y0); y < std::min(image.height(), y0 + h); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = std::max(0, x0); x < std::min(image.width(), x0 + w); ++x) row[x] = colour;
    }
  };
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const int left = kGap + static_cast<int>(i % columns) * (cw + kGap);
    const int top = kGap + static_cast<int>(i / columns) * (ch + kGap);
    // The frame is a filled block 3 pixels larger on each side; the background block painted next
    // leaves 2 pixels of it showing. It must come before the picture, which is painted on top, and
    // it stays within the gap of 6.
    if (chosen && tiles[i].Method == *chosen) fill(left - 3, top - 3, tw + 6, ch + 6, kChosen);
    fill(left - 1, top - 1, tw + 2, ch + 2, kBackground);
    const MonoImage& m = tiles[i].Image;
    for (int y = 0; y < m.Height; ++y) {
      for (int x = 0; x < m.Width; ++x)
        fill(left + x * zoom, top + y * zoom, zoom, zoom, m.IsDark(x, y) ? kInk : kPaper);
    }
    char figure[32];
    std::snprintf(figure, sizeof figure, " %.2f", tiles[i].Figure);
    // The caption starts 4 pixels under the picture and its glyphs are 10 high, so it ends at 14
    // of the 18 pixels kept for it.
    DrawText(image, left, top + th + 2 * kScale, std::string(DitherInfoOf(tiles[i].Method).Name) + figure);
  }
  return image;
}

}  // namespace mirelo
