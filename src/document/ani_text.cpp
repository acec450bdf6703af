/*
 * Puts model codes, orientations and reading faults into translated words, and opens animation
 * files with those words as the error text. Codes and JoinedWithAnd build the lists of models.
 * AniBreakText words a single fault, AniReadingProblem gathers the faults of a whole reading, and
 * OpenAniFile puts the path and the break offset in front.
 */
#include "document/ani_text.h"

#include <QCoreApplication>

#include "document/file_io.h"

namespace mirelo {

namespace {

QString Hex(std::size_t offset) { return QStringLiteral("0x%1").arg(offset, 0, 16); }

// "a", "a and b", "a, b and c".
QString JoinedWithAnd(QStringList items) {
  if (items.isEmpty()) return {};
  // items is a copy, so taking the last one off leaves the caller's list alone. A single item
  // leaves the rest empty and comes back without an "and".
  const QString last = items.takeLast();
  return items.isEmpty() ? last
                         : items.join(QStringLiteral(", ")) + QCoreApplication::translate("Reason", " and ") + last;
}

// The model codes that go with the orientation, each once, in the order of the models; all of them without one.
QStringList Codes(std::optional<Orientation> orientation) {
  QStringList codes;
  // Several models may share a code; the first one met gives it its place in the list.
  for (const AniVerPreset& p : AniVerPresets) {
    const QString code = CodeText(p.AniVer);
    if ((!orientation || ImpliedOrientation(p.AniVer) == *orientation) && !codes.contains(code)) codes.push_back(code);
  }
  return codes;
}

}  // namespace

QString CodeText(std::uint16_t code) { return QStringLiteral("0x%1").arg(code, 4, 16, QLatin1Char('0')); }

QStringList ModelNamesText(std::uint16_t aniVer) {
  QStringList names;
  for (const std::string_view name : ModelNames(aniVer)) names.push_back(Utf8(name));
  return names;
}

QString OrientationText(Orientation o) { return Utf8(OrientationName(o)); }

QString ModelCodesText() { return JoinedWithAnd(Codes(std::nullopt)); }

QString CodeOrientationsText() {
  QStringList parts;
  for (const Orientation o : {Orientation::Horizontal, Orientation::Vertical}) {
    const QStringList codes = Codes(o);
    // An orientation without codes is skipped, so the text never names one with nothing before it.
    if (!codes.isEmpty()) parts.push_back(JoinedWithAnd(codes) + u' ' + OrientationText(o));
  }
  return parts.join(QStringLiteral(", "));
}

QString AniBreakText(const AniBreak& b) {
  // No fault falls through to the empty text at the end.
  switch (b.Fault) {
    case AniFault::None:
      break;
    case AniFault::TruncatedHeader:
      return QCoreApplication::translate("Reason", "truncated header: %1 bytes, the header alone takes %2")
          .arg(b.Remaining)
          .arg(b.Needed);
    case AniFault::NotAnimation:
      return QCoreApplication::translate("Reason",
                                         "not an animation file: it does not begin with \"ANI\" and a zero byte");
    case AniFault::BlockHeadCut:
      return QCoreApplication::translate("Reason",
                                         "block %1 of %2 needs an %3-byte head at offset %4 (%5), %6 bytes remain")
          .arg(b.Block)
          .arg(b.BlockCount)
          .arg(b.Needed)
          .arg(b.Offset)
          .arg(Hex(b.Offset))
          .arg(b.Remaining);
    case AniFault::BlockDataCut:
      return QCoreApplication::translate("Reason",
                                         "block %1 of %2 at offset %3 (%4) is %5x%6: needs %7 data bytes, %8 remain")
          .arg(b.Block)
          .arg(b.BlockCount)
          .arg(b.Offset)
          .arg(Hex(b.Offset))
          .arg(b.Size.Width)
          .arg(b.Size.Height)
          .arg(b.Needed)
          .arg(b.Remaining);
    // Remaining is a surplus here, whereas in the cut cases it is what is left for a larger need.
    case AniFault::TrailingBytes:
      return QCoreApplication::translate("Reason", "%1 bytes follow the last of the %2 blocks at offset %3 (%4)")
          .arg(b.Remaining)
          .arg(b.BlockCount)
          .arg(b.Offset)
          .arg(Hex(b.Offset));
  }
  return {};
}

// A header fault is reported alone; the tried layouts count once the header is good. An empty
// result means that the reading fits.
QString AniReadingProblem(const AniReading& r) {
  if (!r.HeaderOk) return AniBreakText(r.HeaderBreak);
  if (r.Chosen.Fits) return {};
  QStringList why;
  for (const AniLayout& l : r.Tried) {
    const QString orientation = l.Orient == Orientation::Horizontal
                                    ? QCoreApplication::translate("Reason", "horizontal")
                                    : QCoreApplication::translate("Reason", "vertical");
    why.push_back(QCoreApplication::translate("Reason", "%1: %2").arg(orientation, AniBreakText(l.Break)));
  }
  // The forced wording ends in "as " so that the list completes the sentence: "the blocks do not
  // fit the file as horizontal: block 1 of 2 ...".
  return (r.Forced ? QCoreApplication::translate("Reason", "the blocks do not fit the file as ")
                   : QCoreApplication::translate("Reason", "the blocks fit the file in neither orientation; ")) +
         why.join(QCoreApplication::translate("Reason", "; "));
}

std::optional<OpenedAni> OpenAniFile(const QString& path, std::optional<Orientation> forced, QString& error) {
  QString why;
  std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, kMaxAniFileSize, why);
  if (!bytes) {
    error = path + QStringLiteral(": ") + why;
    return std::nullopt;
  }
  OpenedAni opened;
  // The bytes must be in their final vector before ReadAni runs, because the blocks point into
  // them. Moving the vector later keeps its buffer, so those pointers still hold in the returned
  // object; a copy would leave them aimed at the old one.
  opened.Bytes = std::move(*bytes);
  opened.Reading = ReadAni(opened.Bytes, forced);
  if (!opened.Reading.Fits()) {
    error = QCoreApplication::translate("Reason", "%1: breaks at offset %2: %3")
                .arg(path)
                .arg(opened.Reading.BreakOffset())
                .arg(AniReadingProblem(opened.Reading));
    return std::nullopt;
  }
  return opened;
}

}  // namespace mirelo
