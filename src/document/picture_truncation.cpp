#include "document/picture_truncation.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdlib>
#include <limits>

namespace mirelo {

namespace {

std::uint32_t Little(const QByteArray& b, int at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
  return v;
}

QString EndsEarly(qint64 needed, qint64 size) {
  return QCoreApplication::translate(
             "Reason", "the file ends before its picture does (its header promises %1 bytes, the file has %2)")
      .arg(needed)
      .arg(size);
}

// Run-length rows: pairs of count and colour, or an escape (0, then 0 row end, 1 picture end, 2 a move
// right and down, else that many literal pixels padded to two bytes). Complete once the picture ends or
// its last row does.
bool RunLengthComplete(const QByteArray& data, qint64 height, int bits) {
  qsizetype i = 0;
  qint64 y = 0;
  while (y < height) {
    if (i + 2 > data.size()) return false;
    const int count = static_cast<std::uint8_t>(data[i]);
    const int code = static_cast<std::uint8_t>(data[i + 1]);
    i += 2;
    if (count > 0) continue;
    if (code == 0) {
      ++y;
    } else if (code == 1) {
      return true;
    } else if (code == 2) {
      if (i + 2 > data.size()) return false;
      y += static_cast<std::uint8_t>(data[i + 1]);
      i += 2;
    } else {
      const qsizetype bytes = bits == 8 ? code : (code + 1) / 2;
      i += (bytes + 1) / 2 * 2;
      if (i > data.size()) return false;
    }
  }
  return true;
}

QString BmpMissing(QIODevice& device) {
  const qint64 size = device.size();
  device.seek(0);
  const QByteArray head = device.read(54);
  if (head.size() < 26 || !head.startsWith("BM")) return {};
  const qint64 offset = Little(head, 10, 4);
  const std::uint32_t infoSize = Little(head, 14, 4);
  qint64 width = 0, height = 0;
  int bits = 0;
  std::uint32_t compression = 0;
  if (infoSize == 12) {
    width = Little(head, 18, 2);
    height = Little(head, 20, 2);
    bits = static_cast<int>(Little(head, 24, 2));
  } else if (infoSize >= 40 && head.size() >= 34) {
    width = static_cast<std::int32_t>(Little(head, 18, 4));
    height = std::llabs(static_cast<std::int32_t>(Little(head, 22, 4)));
    bits = static_cast<int>(Little(head, 28, 2));
    compression = Little(head, 30, 4);
  } else {
    return {};
  }
  if (width <= 0 || height <= 0 || bits <= 0) return {};  // the reader refuses these itself
  constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
  if (compression == kRgb || compression == kBitFields || compression == kAlphaBitFields) {
    // Width and depth come from the file: up to 2^31 pixels of 65535 bits, rows no file can hold. A promise
    // past what 64 bits count is past any file's size.
    const qint64 stride = (width * bits + 31) / 32 * 4;
    qint64 needed = 0;
    if (__builtin_mul_overflow(stride, height, &needed) || __builtin_add_overflow(needed, offset, &needed)) {
      needed = std::numeric_limits<qint64>::max();
    }
    return size < needed ? EndsEarly(needed, size) : QString();
  }
  if ((compression == kRle8 && bits == 8) || (compression == kRle4 && bits == 4)) {
    if (offset >= size || !device.seek(offset)) return EndsEarly(offset + 2, size);
    if (!RunLengthComplete(device.read(size - offset), height, bits)) {
      return QCoreApplication::translate("Reason",
                                         "the file ends before its picture does (its run-length rows stop short)");
    }
  }
  return {};
}

// A C array of hexadecimal bytes after two defines of its width and height.
QString XbmMissing(QIODevice& device) {
  device.seek(0);
  const QByteArray text = device.readAll();
  static const QRegularExpression width(QStringLiteral("#define\\s+\\S*_width\\s+(\\d+)"));
  static const QRegularExpression height(QStringLiteral("#define\\s+\\S*_height\\s+(\\d+)"));
  const QString s = QString::fromLatin1(text);
  const QRegularExpressionMatch w = width.match(s), h = height.match(s);
  const qsizetype open = text.indexOf('{');
  if (!w.hasMatch() || !h.hasMatch() || open < 0) return {};
  const qint64 needed = (w.captured(1).toLongLong() + 7) / 8 * h.captured(1).toLongLong();
  qint64 have = 0;
  for (qsizetype i = text.indexOf("0x", open); i >= 0 && have < needed; i = text.indexOf("0x", i + 2)) ++have;
  if (have >= needed) return {};
  return QStringLiteral(
             "the file ends before its picture does (its header promises %1 bytes of pixels, the file "
             "has %2)")
      .arg(needed)
      .arg(have);
}

}  // namespace

QString MissingPictureData(QIODevice& device, const QByteArray& format) {
  const qint64 position = device.pos();
  QString missing;
  if (format == "bmp" || format == "dib") missing = BmpMissing(device);
  if (format == "xbm") missing = XbmMissing(device);
  device.seek(position);
  return missing;
}

}  // namespace mirelo
