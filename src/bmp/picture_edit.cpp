#include "bmp/picture_edit.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace mirelo {

namespace {

std::uint8_t Bit(int x) { return static_cast<std::uint8_t>(0x80 >> (x & 7)); }

// The bits of row byte `i` that hold pixels (the last byte of a row may be partly padding; bytes past the
// width are all padding).
std::uint8_t PixelMask(const MonoImage& picture, int i) {
  const int first = i * 8;
  if (first + 8 <= picture.Width) return 0xFF;
  if (first >= picture.Width) return 0x00;
  return static_cast<std::uint8_t>(0xFF << (8 - (picture.Width - first)));
}

std::uint8_t* RowBytes(MonoImage& picture, int y) {
  return picture.Rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Stride);
}

bool Put(MonoImage& picture, PixelPoint at, Tone tone) {
  std::uint8_t& byte = RowBytes(picture, at.Y)[at.X >> 3];
  const std::uint8_t old = byte;
  if (tone == Tone::Dark) {
    byte = static_cast<std::uint8_t>(byte & ~Bit(at.X));
  } else {
    byte = static_cast<std::uint8_t>(byte | Bit(at.X));
  }
  return byte != old;
}

// Bresenham's walk over all octants: each step moves along the longer axis, and along the shorter one when
// the error says the true line has come closer to the next pixel. With the error term tested inclusively
// on the shorter axis, a true line midway between two pixels goes to the one farther from `from`.
template <class Visit>
void WalkLine(PixelPoint from, PixelPoint to, Visit visit) {
  const int dx = std::abs(to.X - from.X);
  const int dy = -std::abs(to.Y - from.Y);
  const int sx = from.X < to.X ? 1 : -1;
  const int sy = from.Y < to.Y ? 1 : -1;
  int err = dx + dy;
  PixelPoint at = from;
  for (;;) {
    visit(at);
    if (at == to) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      at.X += sx;
    }
    if (e2 <= dx) {
      err += dx;
      at.Y += sy;
    }
  }
}

}  // namespace

BitmapCheck NewPictureSizeCheck(int width, int height) {
  if (width > kMaxPictureSide) return BitmapCheck::TooWide;
  if (height > kMaxPictureSide) return BitmapCheck::TooTall;
  if (width < 1 || height < 1) return BitmapCheck::InvalidSize;
  return BitmapCheck::Accepted;
}

std::optional<MonoImage> BlankPicture(int width, int height) {
  if (NewPictureSizeCheck(width, height) != BitmapCheck::Accepted) return std::nullopt;
  MonoImage picture;
  picture.Width = width;
  picture.Height = height;
  picture.Stride = MonoStride(width);
  // Padding bits set too, as the pixel reader leaves bytes a file does not hold.
  picture.Rows.assign(static_cast<std::size_t>(picture.Stride) * static_cast<std::size_t>(height), 0xFF);
  return picture;
}

bool Contains(const MonoImage& picture, PixelPoint at) {
  return at.X >= 0 && at.Y >= 0 && at.X < picture.Width && at.Y < picture.Height;
}

bool SetPixel(MonoImage& picture, PixelPoint at, Tone tone) { return Contains(picture, at) && Put(picture, at, tone); }

std::vector<PixelPoint> LinePixels(PixelPoint from, PixelPoint to) {
  std::vector<PixelPoint> pixels;
  pixels.reserve(static_cast<std::size_t>(std::max(std::abs(to.X - from.X), std::abs(to.Y - from.Y))) + 1);
  WalkLine(from, to, [&](PixelPoint at) { pixels.push_back(at); });
  return pixels;
}

bool DrawLine(MonoImage& picture, PixelPoint from, PixelPoint to, Tone tone) {
  bool changed = false;
  WalkLine(from, to, [&](PixelPoint at) { changed = SetPixel(picture, at, tone) || changed; });
  return changed;
}

PixelPoint SnapStraight(PixelPoint anchor, PixelPoint pointer) {
  const long long dx = static_cast<long long>(pointer.X) - anchor.X;
  const long long dy = static_cast<long long>(pointer.Y) - anchor.Y;
  const long long ax = std::llabs(dx);
  const long long ay = std::llabs(dy);
  // The nearest direction is the line the pointer lies closest to. Squared distances, doubled so that the
  // diagonal's (|dx| - |dy|)^2 / 2 stays whole; no two can be equal unless the pointer is on the anchor.
  const long long toHorizontal = 2 * ay * ay;
  const long long toVertical = 2 * ax * ax;
  const long long toDiagonal = (ax - ay) * (ax - ay);
  if (toHorizontal <= toVertical && toHorizontal <= toDiagonal) return {pointer.X, anchor.Y};
  if (toVertical <= toDiagonal) return {anchor.X, pointer.Y};
  // The pointer's foot on the diagonal lies (|dx| + |dy|) / 2 steps out; a half step rounds outwards.
  const int steps = static_cast<int>((ax + ay + 1) / 2);
  return {anchor.X + (dx < 0 ? -steps : steps), anchor.Y + (dy < 0 ? -steps : steps)};
}

bool FloodFill(MonoImage& picture, PixelPoint seed, Tone tone) {
  if (!Contains(picture, seed)) return false;
  const Tone area = picture.IsDark(seed.X, seed.Y) ? Tone::Dark : Tone::Light;
  if (area == tone) return false;
  // Each pixel takes the tone as it is queued, so none is queued twice.
  std::vector<PixelPoint> pending{seed};
  Put(picture, seed, tone);
  while (!pending.empty()) {
    const PixelPoint at = pending.back();
    pending.pop_back();
    for (const PixelPoint next : {PixelPoint{at.X - 1, at.Y}, PixelPoint{at.X + 1, at.Y}, PixelPoint{at.X, at.Y - 1},
                                  PixelPoint{at.X, at.Y + 1}}) {
      if (!Contains(picture, next) || picture.IsDark(next.X, next.Y) != (area == Tone::Dark)) continue;
      Put(picture, next, tone);
      pending.push_back(next);
    }
  }
  return true;
}

void Invert(MonoImage& picture) {
  for (int y = 0; y < picture.Height; ++y) {
    std::uint8_t* row = RowBytes(picture, y);
    for (int i = 0; i < picture.Stride; ++i) row[i] ^= PixelMask(picture, i);
  }
}

bool ClearPicture(MonoImage& picture) {
  bool changed = false;
  for (int y = 0; y < picture.Height; ++y) {
    std::uint8_t* row = RowBytes(picture, y);
    for (int i = 0; i < picture.Stride; ++i) {
      const auto cleared = static_cast<std::uint8_t>(row[i] | PixelMask(picture, i));
      changed = changed || cleared != row[i];
      row[i] = cleared;
    }
  }
  return changed;
}

bool PictureChange::Changed() const {
  return Before.Width != After.Width || Before.Height != After.Height || Before.Rows != After.Rows;
}

PixelStroke::PixelStroke(MonoImage& picture, PixelPoint at, Tone tone)
    : picture_(&picture), tone_(tone), before_(picture), anchor_(at), last_(at) {
  SetPixel(*picture_, at, tone_);
}

void PixelStroke::MoveTo(PixelPoint at, bool straight) {
  if (!picture_) return;
  if (!straight) {
    straight_ = false;
    DrawLine(*picture_, last_, at, tone_);
    last_ = at;
    return;
  }
  if (!straight_) {
    straight_ = true;
    anchor_ = last_;
    straightBase_ = picture_->Rows;
  } else {
    picture_->Rows = straightBase_;  // the previous straight line goes
  }
  last_ = SnapStraight(anchor_, at);
  DrawLine(*picture_, anchor_, last_, tone_);
}

void PixelStroke::Cancel() {
  if (!picture_) return;
  *picture_ = std::move(before_);
  picture_ = nullptr;
}

PictureChange PixelStroke::Finish() {
  if (!picture_) return {};
  PictureChange change{std::move(before_), *picture_};
  picture_ = nullptr;
  return change;
}

}  // namespace mirelo
