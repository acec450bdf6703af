/*
 * Turns the record of how a slot's picture was made into a JSON object and back, and computes the
 * digest that identifies the picture's pixels. WriteOrigin and ReadOrigin are the two ends: each
 * handles the shared keys itself and passes the nested "convert", "video" and "text" objects to a
 * matching writer or reader. Reading goes through a Reader, which checks types and ranges and
 * remembers the first fault to the end, so a caller reads its keys in turn and asks Ok() once. One
 * fault anywhere drops the whole origin, never just the value concerned.
 */
#include "document/picture_origin.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <cmath>

#include "document/utf8.h"

namespace mirelo {

// The digest comes out as 40 lowercase hex digits, so it is never empty and can be stored as a
// JSON string without further encoding.
QByteArray PixelsDigest(const MonoImage& picture) {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  // The size is hashed ahead of the rows because row bytes alone don't give a shape: the same
  // bytes under another width and height must give another digest.
  const std::uint16_t size[] = {static_cast<std::uint16_t>(picture.Width), static_cast<std::uint16_t>(picture.Height)};
  hash.addData(QByteArrayView(reinterpret_cast<const char*>(size), sizeof size));
  hash.addData(
      QByteArrayView(reinterpret_cast<const char*>(picture.Rows.data()), static_cast<qsizetype>(picture.Rows.size())));
  return hash.result().toHex();
}

namespace {

// Keys used by both WriteOrigin and ReadOrigin. Those inside the nested objects are spelled out in
// the writer and again in its reader, so a key renamed in one has to be renamed in the other.
const QString kKind = QStringLiteral("kind");
const QString kPath = QStringLiteral("path");
const QString kFrame = QStringLiteral("frame");
const QString kConvert = QStringLiteral("convert");
const QString kVideo = QStringLiteral("video");
const QString kText = QStringLiteral("text");
const QString kPixels = QStringLiteral("pixels");

QString KindName(OriginKind kind) {
  switch (kind) {
    case OriginKind::Picture:
      return QStringLiteral("picture");
    case OriginKind::Video:
      return QStringLiteral("video");
    case OriginKind::Text:
      break;
  }
  // Reached by Text, and by a value outside the enum, so the function returns a name ReadOrigin
  // knows in either case.
  return QStringLiteral("text");
}

QString AlignName(TextAlign align) {
  switch (align) {
    case TextAlign::Left:
      return QStringLiteral("left");
    case TextAlign::Center:
      return QStringLiteral("center");
    case TextAlign::Right:
      break;
  }
  return QStringLiteral("right");
}

QJsonArray Pair(int a, int b) { return QJsonArray{a, b}; }

// The names written here must stay among those ReadConvert accepts, or the origin is dropped on
// reading.
QJsonObject WriteConvert(const ConvertSettings& s) {
  QJsonObject o;
  o[QStringLiteral("size")] = s.Size == SizeMode::Fit ? QStringLiteral("fit") : QStringLiteral("original");
  // The box is written only when it is in use; ReadConvert refuses "fit" with an empty box but
  // doesn't ask for one with "original".
  if (s.Size == SizeMode::Fit) o[QStringLiteral("box")] = Pair(s.Box.width(), s.Box.height());
  // An unset threshold is left out rather than written as some number, since any number read back
  // would count as a set one.
  if (s.Threshold) o[QStringLiteral("threshold")] = *s.Threshold;
  o[QStringLiteral("brightness")] = s.Brightness;
  o[QStringLiteral("contrast")] = s.Contrast;
  o[QStringLiteral("dither")] = Utf8(DitherInfoOf(s.Method).Name);
  o[QStringLiteral("invert")] = s.Invert;
  o[QStringLiteral("tone")] = s.Mix == ToneMix::Linear ? QStringLiteral("linear") : QStringLiteral("perceptual");
  o[QStringLiteral("serpentine")] = s.Serpentine;
  o[QStringLiteral("autoLevels")] = s.AutoLevels;
  o[QStringLiteral("levels")] = Pair(s.LevelsBlack, s.LevelsWhite);
  // Widening a float to double is exact, so the cast back in ReadConvert can restore the same
  // value.
  o[QStringLiteral("gamma")] = static_cast<double>(s.Gamma);
  o[QStringLiteral("sharpen")] = QJsonArray{static_cast<double>(s.SharpenAmount), static_cast<double>(s.SharpenRadius)};
  return o;
}

QJsonObject WriteVideo(const VideoRequest& r) {
  QJsonObject o;
  o[QStringLiteral("from")] = r.FromS;
  if (r.ToS) o[QStringLiteral("to")] = *r.ToS;
  o[QStringLiteral("frames")] = r.Frames;
  o[QStringLiteral("pick")] = r.Pick == FramePick::Scenes ? QStringLiteral("scenes") : QStringLiteral("even");
  o[QStringLiteral("maxPixels")] = static_cast<double>(r.MaxPixels);
  return o;
}

QJsonObject WriteText(const TextPictureSettings& t) {
  QJsonObject o;
  o[QStringLiteral("text")] = t.Text;
  o[QStringLiteral("family")] = t.Family;
  o[QStringLiteral("pixelSize")] = t.PixelSize;
  o[QStringLiteral("bold")] = t.Bold;
  o[QStringLiteral("align")] = AlignName(t.Align);
  if (t.Lcd) o[QStringLiteral("lcd")] = Pair(t.Lcd->width(), t.Lcd->height());
  return o;
}

// Reads values of an object, and remembers whether any was wrong; absent ones keep their defaults.
class Reader {
 public:
  // Keeps a reference, not a copy: the object must outlive the reader.
  explicit Reader(const QJsonObject& o) : o_(o) {}
  // Once false it stays false, whatever is read later.
  bool Ok() const { return ok_; }

  // A wrong value sets `out` to `low`, while Number leaves `out` as it was; either way Ok() turns
  // false and the result isn't to be used.
  void Int(const QString& key, int low, int high, int& out) {
    if (!o_.contains(key)) return;
    out = Whole(o_[key], low, high);
  }
  void Number(const QString& key, double low, double high, double& out) {
    if (!o_.contains(key)) return;
    const QJsonValue v = o_[key];
    // Written as a negated "inside the range", so that a NaN, for which both comparisons are
    // false, is refused too.
    if (!v.isDouble() || !(v.toDouble() >= low && v.toDouble() <= high)) {
      ok_ = false;
      return;
    }
    out = v.toDouble();
  }
  void Bool(const QString& key, bool& out) {
    if (!o_.contains(key)) return;
    if (!o_[key].isBool()) ok_ = false;
    out = o_[key].toBool();
  }
  void String(const QString& key, QString& out) {
    if (!o_.contains(key)) return;
    if (!o_[key].isString()) ok_ = false;
    out = o_[key].toString();
  }
  // One of `names`, as its index.
  void Choice(const QString& key, std::initializer_list<const char*> names, int& out) {
    if (!o_.contains(key)) return;
    const QString name = o_[key].toString();
    int i = 0;
    for (const char* n : names) {
      if (name == QLatin1StringView(n)) {
        out = i;
        return;
      }
      ++i;
    }
    ok_ = false;
  }
  std::optional<std::pair<int, int>> Pair(const QString& key, int low, int high) {
    if (!o_.contains(key)) return std::nullopt;
    // A value that isn't an array becomes an empty one here, and so fails the size check.
    const QJsonArray a = o_[key].toArray();
    if (a.size() != 2) {
      ok_ = false;
      return std::nullopt;
    }
    // Numbers out of range still give a pair, with `low` in their place, so callers must look at
    // Ok() and not only at whether a pair came.
    return std::pair{Whole(a[0], low, high), Whole(a[1], low, high)};
  }
  // For rules the single reads can't check, such as one value having to be below another.
  void Fail() { ok_ = false; }

 private:
  int Whole(const QJsonValue& v, int low, int high) {
    // Whole numbers only: with a range of 0 to 255, 3.0 gives 3, while 2.5, 256 and "3" are
    // refused. The range is checked before the cast to int, which is undefined for a double that
    // doesn't fit.
    const double d = v.toDouble(std::nan(""));
    if (!v.isDouble() || d != std::floor(d) || d < low || d > high) {
      ok_ = false;
      return low;
    }
    return static_cast<int>(d);
  }

  const QJsonObject& o_;
  bool ok_ = true;
};

// Fills `s` as it goes, so after a false return it holds a mix of read and default values;
// ReadOrigin then discards it.
bool ReadConvert(const QJsonObject& o, ConvertSettings& s) {
  Reader r(o);
  // Starts at the index of "original", so an absent "size" means Original, whatever `s` held
  // before.
  int size = 0;
  r.Choice(QStringLiteral("size"), {"original", "fit"}, size);
  s.Size = size == 1 ? SizeMode::Fit : SizeMode::Original;
  if (const auto box = r.Pair(QStringLiteral("box"), 1, kMaxPictureSide)) s.Box = QSize(box->first, box->second);
  if (s.Size == SizeMode::Fit && s.Box.isEmpty()) r.Fail();
  // Tested here because Threshold is optional: assigning it without the key would turn "not set"
  // into 0.
  if (o.contains(QStringLiteral("threshold"))) {
    int threshold = 0;
    r.Int(QStringLiteral("threshold"), kMinThreshold, kMaxThreshold, threshold);
    s.Threshold = threshold;
  }
  r.Int(QStringLiteral("brightness"), kMinBrightness, kMaxBrightness, s.Brightness);
  r.Int(QStringLiteral("contrast"), kMinContrast, kMaxContrast, s.Contrast);
  // Starts from the current method's name, so an absent key goes through the same lookup and comes
  // back as that method.
  QString dither = Utf8(DitherInfoOf(s.Method).Name);
  r.String(QStringLiteral("dither"), dither);
  const std::optional<Dither> method = DitherByName(dither.toStdString());
  if (!method) r.Fail();
  s.Method = method.value_or(Dither::None);
  r.Bool(QStringLiteral("invert"), s.Invert);
  int tone = 0;
  r.Choice(QStringLiteral("tone"), {"linear", "perceptual"}, tone);
  s.Mix = tone == 1 ? ToneMix::Perceptual : ToneMix::Linear;
  r.Bool(QStringLiteral("serpentine"), s.Serpentine);
  r.Bool(QStringLiteral("autoLevels"), s.AutoLevels);
  if (const auto levels = r.Pair(QStringLiteral("levels"), 0, 255)) {
    s.LevelsBlack = levels->first;
    s.LevelsWhite = levels->second;
    // Black must lie strictly below white: 0 and 255 pass, 128 and 128 don't.
    if (s.LevelsBlack >= s.LevelsWhite) r.Fail();
  }
  double gamma = s.Gamma;
  r.Number(QStringLiteral("gamma"), kMinGamma, kMaxGamma, gamma);
  s.Gamma = static_cast<float>(gamma);
  if (o.contains(QStringLiteral("sharpen"))) {
    const QJsonArray a = o[QStringLiteral("sharpen")].toArray();
    // Anything but two elements gives -1 for both, and an amount of -1 fails the check below.
    const double amount = a.size() == 2 ? a[0].toDouble(-1) : -1;
    const double radius = a.size() == 2 ? a[1].toDouble(-1) : -1;
    if (!(amount >= 0 && amount <= kMaxSharpenAmount && radius >= kMinSharpenRadius && radius <= kMaxSharpenRadius)) {
      r.Fail();
    }
    s.SharpenAmount = static_cast<float>(amount);
    s.SharpenRadius = static_cast<float>(radius);
  }
  return r.Ok();
}

bool ReadVideo(const QJsonObject& o, VideoRequest& v) {
  Reader r(o);
  r.Number(QStringLiteral("from"), 0, kMaxVideoSeconds, v.FromS);
  if (o.contains(QStringLiteral("to"))) {
    double to = 0;
    r.Number(QStringLiteral("to"), 0, kMaxVideoSeconds, to);
    v.ToS = to;
  }
  r.Int(QStringLiteral("frames"), 1, kSlotCount, v.Frames);
  int pick = 0;
  r.Choice(QStringLiteral("pick"), {"even", "scenes"}, pick);
  v.Pick = pick == 1 ? FramePick::Scenes : FramePick::Even;
  double pixels = static_cast<double>(v.MaxPixels);
  r.Number(QStringLiteral("maxPixels"), 1, static_cast<double>(kMaxVideoMegapixels) * 1000000, pixels);
  // Number lets fractions through, and the cast below would silently cut them off: 1000.5 is
  // refused rather than read as 1000.
  if (pixels != std::floor(pixels)) r.Fail();
  v.MaxPixels = static_cast<qint64>(pixels);
  return r.Ok();
}

bool ReadText(const QJsonObject& o, TextPictureSettings& t) {
  Reader r(o);
  r.String(QStringLiteral("text"), t.Text);
  r.String(QStringLiteral("family"), t.Family);
  r.Int(QStringLiteral("pixelSize"), kMinTextPixelSize, kMaxTextPixelSize, t.PixelSize);
  r.Bool(QStringLiteral("bold"), t.Bold);
  int align = 0;
  r.Choice(QStringLiteral("align"), {"left", "center", "right"}, align);
  // The names above must stand in TextAlign's declared order, as the index is cast directly.
  t.Align = static_cast<TextAlign>(align);
  if (const auto lcd = r.Pair(QStringLiteral("lcd"), 1, kMaxPictureSide)) t.Lcd = QSize(lcd->first, lcd->second);
  // A text origin without text is refused even if each value it does hold is valid.
  return r.Ok() && !t.Text.isEmpty();
}

}  // namespace

// Only the parts that belong to the kind are written; the others come back from ReadOrigin as
// defaults.
QJsonObject WriteOrigin(const PictureOrigin& origin) {
  QJsonObject o;
  o[kKind] = KindName(origin.Kind);
  if (origin.Kind == OriginKind::Text) {
    o[kText] = WriteText(origin.Text);
  } else {
    o[kPath] = origin.Source;
    o[kFrame] = origin.Frame;
    o[kConvert] = WriteConvert(origin.Convert);
    if (origin.Kind == OriginKind::Video) o[kVideo] = WriteVideo(origin.Video);
  }
  if (!origin.Digest.isEmpty()) o[kPixels] = QString::fromLatin1(origin.Digest);
  return o;
}

std::optional<PictureOrigin> ReadOrigin(const QJsonValue& value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject o = value.toObject();
  Reader r(o);
  PictureOrigin origin;
  // -1 is no valid index, so it tells an absent or unknown kind from "picture", which is 0. The
  // names follow the order of OriginKind, to which the index is cast.
  int kind = -1;
  r.Choice(kKind, {"picture", "video", "text"}, kind);
  if (kind < 0) return std::nullopt;
  origin.Kind = static_cast<OriginKind>(kind);
  QString digest;
  r.String(kPixels, digest);
  // An absent digest is accepted and stays empty. It equals no result of PixelsDigest, so Problem
  // in picture_refit.cpp reports such a slot as ChangedSince.
  origin.Digest = digest.toLatin1();
  if (origin.Kind == OriginKind::Text) {
    if (!o[kText].isObject() || !ReadText(o[kText].toObject(), origin.Text)) return std::nullopt;
    return r.Ok() ? std::optional(origin) : std::nullopt;
  }
  r.String(kPath, origin.Source);
  r.Int(kFrame, 0, kSlotCount - 1, origin.Frame);
  if (origin.Source.isEmpty() || !o[kConvert].isObject() || !ReadConvert(o[kConvert].toObject(), origin.Convert)) {
    return std::nullopt;
  }
  if (origin.Kind == OriginKind::Video && (!o[kVideo].isObject() || !ReadVideo(o[kVideo].toObject(), origin.Video))) {
    return std::nullopt;
  }
  // The nested readers have reported their own faults above; this one covers the digest, path and
  // frame read through `r`.
  return r.Ok() ? std::optional(origin) : std::nullopt;
}

}  // namespace mirelo
