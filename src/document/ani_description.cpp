/*
 * Turns a laid-out animation file back into a description and decoded pictures, noting in words
 * what could not be kept. RecoverDescription drives it: it settles orientation, model row and loop
 * count, lets RecoverHeader report on the header, then takes settings and a picture from the
 * blocks. The Recover helpers for single values share one pattern: they return a value a
 * description can hold and append to a common list of notes when the stored bytes differ.
 * FileNameForNameField searches for a file name that gives the stored name bytes.
 */
#include "document/ani_description.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

#include "anifile/ani_file.h"
#include "document/ani_text.h"

namespace mirelo {

namespace {

QString Hex2(unsigned v) { return QStringLiteral("0x%1").arg(v, 2, 16, QLatin1Char('0')); }

// An empty range counts as all zero. FileNameForNameField relies on that when the field has no
// zero byte and nothing is left to check.
bool AllZero(std::span<const std::uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// The value a description can carry for a stored position, noting where it differs from the bytes.
int RecoverCoord(std::uint8_t sign, std::uint8_t magnitude, const QString& what, QStringList& notes) {
  const int value = DecodeCoord(sign, magnitude);
  // Both sign cases record bytes that the value alone would hide: FF 00 still means zero, but is
  // written back as 00 00. The range check below runs regardless, so one coordinate can leave two
  // notes.
  if (sign != 0x00 && sign != 0xFF) {
    notes.push_back(
        QCoreApplication::translate("Reason", "%1 has the sign byte %2 (only 0x00 and 0xFF are written); taken as %3")
            .arg(what, Hex2(sign))
            .arg(value));
  } else if (sign == 0xFF && magnitude == 0) {
    notes.push_back(
        QCoreApplication::translate("Reason", "%1 is stored as minus zero (FF 00); a description writes 0 as 00 00")
            .arg(what));
  }
  const int held = std::clamp(value, kMinCoord, kMaxCoord);
  if (held != value) {
    notes.push_back(QCoreApplication::translate("Reason", "%1 is %2, outside %3 to %4; written as %5")
                        .arg(what)
                        .arg(value)
                        .arg(kMinCoord)
                        .arg(kMaxCoord)
                        .arg(held));
  }
  return held;
}

// Caps the byte at high: with high 10, a stored 12 comes back as 10 with a note, while 10 passes
// silently.
std::uint8_t RecoverByte(std::uint8_t value, int high, const QString& what, QStringList& notes) {
  if (value <= high) return value;
  notes.push_back(
      QCoreApplication::translate("Reason", "%1 is %2, outside 0 to %3; written as %3").arg(what).arg(value).arg(high));
  return static_cast<std::uint8_t>(high);
}

// Any nonzero byte counts as set, so 2 becomes 1 with a note while 0 and 1 pass silently.
std::uint8_t RecoverFlag(std::uint8_t value, const QString& what, QStringList& notes) {
  if (value > 1)
    notes.push_back(QCoreApplication::translate("Reason", "%1 is %2 (only 0 and 1 are written); written as true")
                        .arg(what)
                        .arg(value));
  return value != 0 ? 1 : 0;
}

// Fills a fresh PictureSettings instead of copying s, so the reserved bytes are reported but not
// carried over. The block text leads each note and tells which block it is about.
PictureSettings RecoverSettings(const PictureSettings& s, const QString& block, QStringList& notes) {
  PictureSettings out;
  out.SetStartX(
      RecoverCoord(s.StartXSign, s.StartX, QCoreApplication::translate("Reason", "%1: start x").arg(block), notes));
  out.SetStartY(
      RecoverCoord(s.StartYSign, s.StartY, QCoreApplication::translate("Reason", "%1: start y").arg(block), notes));
  out.SetEndX(RecoverCoord(s.EndXSign, s.EndX, QCoreApplication::translate("Reason", "%1: end x").arg(block), notes));
  out.SetEndY(RecoverCoord(s.EndYSign, s.EndY, QCoreApplication::translate("Reason", "%1: end y").arg(block), notes));
  out.MoveX = RecoverByte(s.MoveX, kMaxStep, QCoreApplication::translate("Reason", "%1: step x").arg(block), notes);
  out.MoveY = RecoverByte(s.MoveY, kMaxStep, QCoreApplication::translate("Reason", "%1: step y").arg(block), notes);
  out.MoveClear = RecoverFlag(s.MoveClear, QCoreApplication::translate("Reason", "%1: moveClear").arg(block), notes);
  out.DispClear = RecoverFlag(s.DispClear, QCoreApplication::translate("Reason", "%1: dispClear").arg(block), notes);
  if (s.Reserved1 != 0 || s.Reserved2 != 0) {
    notes.push_back(QCoreApplication::translate(
                        "Reason", "%1: reserved bytes 10 and 15 of its settings are %2 and %3; written as 0")
                        .arg(block, Hex2(s.Reserved1), Hex2(s.Reserved2)));
  }
  const std::uint16_t delay = s.Delay();
  // The endless value is exempt from the upper limit; other delays above kMaxDelay are cut to it.
  if (delay != kEndlessDelay && delay > kMaxDelay) {
    notes.push_back(
        QCoreApplication::translate("Reason", "%1: delay %2 is neither %3 to %4 nor infinite (%5); written as %4")
            .arg(block)
            .arg(delay)
            .arg(kMinDelay)
            .arg(kMaxDelay)
            .arg(kEndlessDelay));
    out.SetDelay(kMaxDelay);
  } else {
    out.SetDelay(delay);
  }
  return out;
}

// Adds notes and the output name, but changes nothing in r.Desc. The caller must have set
// r.Desc.ModelRow before, because the note on an unknown model code names the row chosen instead.
void RecoverHeader(const AniFileHeader& h, Recovered& r) {
  QStringList& notes = r.Departures;
  if (ModelRowOf(h.AniVer()) < 0) {
    notes.push_back(QCoreApplication::translate("Reason", "model code %1 belongs to no model (%2 do); written as %3")
                        .arg(CodeText(h.AniVer()), ModelCodesText(),
                             Utf8(AniVerPresets[static_cast<std::size_t>(r.Desc.ModelRow)].ItemText)));
  }
  if (h.Company != kAniCompany) {
    notes.push_back(
        QCoreApplication::translate(
            "Reason", "the company field (offset %1) is not \"ZEM LTD.\" and a zero byte; build writes that")
            .arg(kCompanyOffset));
  }
  if (!AllZero(h.Reserved1)) {
    notes.push_back(
        QCoreApplication::translate("Reason", "reserved header bytes %1 to %2 are not all zero; build writes zeros")
            .arg(kReserved1Offset)
            .arg(kPicCountOffset - 1));
  }
  if (!AllZero(h.Reserved2)) {
    notes.push_back(
        QCoreApplication::translate("Reason", "reserved header bytes %1 to %2 are not all zero; build writes zeros")
            .arg(kReserved2Offset)
            .arg(kAniHeaderSize - 1));
  }
  if (h.Times == 0) {
    notes.push_back(
        QCoreApplication::translate("Reason", "loop count 0 is outside %1 to %2; written as %1, which plays the same")
            .arg(kMinTimes)
            .arg(kMaxTimes));
  }
  if (h.PicCount == 0)
    notes.push_back(QCoreApplication::translate("Reason", "the file holds no picture; build needs at least one"));
  // Matches the loop limit in RecoverDescription, which stops after kSlotCount blocks.
  if (h.PicCount > kSlotCount) {
    notes.push_back(QCoreApplication::translate(
                        "Reason", "the file holds %1 pictures, the window has %2 slots; blocks %3 to %1 are left out")
                        .arg(h.PicCount)
                        .arg(kSlotCount)
                        .arg(kSlotCount + 1));
  }
  QString why;
  r.OutputName = FileNameForNameField(h.AniName, why);
  if (!r.OutputName) {
    notes.push_back(QCoreApplication::translate("Reason", "the name field (offset %1) cannot come from a file name: %2")
                        .arg(kAniNameOffset)
                        .arg(why));
  }
}

}  // namespace

// Works backwards by trial: it turns away fields no name can produce, guesses names from the
// bytes, and accepts the first guess that MakeAniName turns into exactly this field.
std::optional<QString> FileNameForNameField(const std::array<std::uint8_t, 32>& field, QString& why) {
  // Without a zero byte, end is field.end() and length is 32, which the length check below turns
  // away.
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  const std::size_t length = static_cast<std::size_t>(end - field.begin());
  if (!AllZero(std::span(field).subspan(length))) {
    why = QCoreApplication::translate("Reason", "it has nonzero bytes after its first zero byte (at offset %1)")
              .arg(kAniNameOffset + length);
    return std::nullopt;
  }
  if (length > kMaxAniNameBytes) {
    why = QCoreApplication::translate("Reason", "it fills all 32 bytes; a file name gives at most 31");
    return std::nullopt;
  }
  if (length == 0) return QStringLiteral(".ani");  // four bytes or fewer leave the field empty
  const std::string bytes(field.begin(), end);
  // A plain byte search is enough, since '/' (0x2F) lies below 0x40, where the second bytes of GBK
  // characters start.
  if (bytes.find('/') != std::string::npos) {
    why = QCoreApplication::translate("Reason", "it holds a '/', which no file name can");
    return std::nullopt;
  }
  // The field keeps the first 31 bytes of the GBK name, and a cut there may split a two-byte character:
  // then a file name that goes on with that character's second byte gives the same bytes.
  std::vector<std::string> candidates{bytes};
  // The bytes as they stand are tried first. A full field adds 190 more guesses, one for each
  // value from 0x40 to 0xFE except 0x7F, which is no second byte in GBK.
  if (length == kMaxAniNameBytes) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail != 0x7F) candidates.push_back(bytes + static_cast<char>(trail));
    }
  }
  for (const std::string& gbk : candidates) {
    const std::string utf8 = GbkToUtf8(gbk);
    // Bytes that do not survive the way to UTF-8 and back, such as a lone first byte, are no GBK
    // text.
    if (Utf8ToGbk(utf8) != gbk) continue;
    const QString name = QString::fromStdString(utf8) + QStringLiteral(".ani");
    const std::string nameGbk = Utf8ToGbk(name.toStdString());
    // The forward derivation has the last word, so a returned name is known to give these 32
    // bytes.
    if (MakeAniName(nameGbk) == field) return name;
  }
  why = QCoreApplication::translate("Reason", "its bytes are not a name in code page 936 (GBK)");
  return std::nullopt;
}

Recovered RecoverDescription(const AniReading& reading) {
  Recovered r;
  const AniFileHeader& h = reading.Header;
  r.Desc.Horizontal = reading.Chosen.Orient == Orientation::Horizontal;
  const int row = ModelRowOf(h.AniVer());
  r.Desc.ModelRow = row >= 0 ? row : FallbackModelRow(reading.Chosen.Orient);
  r.Desc.Times = h.Times == 0 ? kMinTimes : h.Times;
  RecoverHeader(h, r);

  for (std::size_t i = 0; i < reading.Chosen.Blocks.size() && i < kSlotCount; ++i) {
    const AniBlock& block = reading.Chosen.Blocks[i];
    const QString name = QCoreApplication::translate("Reason", "block %1 (offset %2)").arg(i + 1).arg(block.Offset);
    // A block left out does not shift the later ones: if the second of three has no pixels, slots
    // 0 and 2 remain, with picture01.bmp and picture03.bmp.
    if (block.Size.Width == 0 || block.Size.Height == 0) {
      r.Departures.push_back(
          QCoreApplication::translate("Reason",
                                      "%1 is %2x%3: a bitmap without pixels cannot be loaded into a slot; left out")
              .arg(name)
              .arg(block.Size.Width)
              .arg(block.Size.Height));
      continue;
    }
    SlotDescription slot;
    slot.Slot = static_cast<int>(i);
    slot.Picture = QStringLiteral("picture%1.bmp").arg(i + 1, 2, 10, QLatin1Char('0'));
    slot.Settings = RecoverSettings(block.Settings, name, r.Departures);
    bool paddingSet = false;
    // Pictures and Desc.Slots grow in the same pass with no exit between the two, so equal indexes
    // belong together; ImportAni pairs them that way.
    r.Pictures.push_back(DecodePicture(block, reading.Chosen.Orient, &paddingSet));
    if (paddingSet) {
      r.Departures.push_back(
          QCoreApplication::translate(
              "Reason", "%1: its last page has set bits below the picture's last row; a bitmap cannot carry them")
              .arg(name));
    }
    r.Desc.Slots.push_back(slot);
  }
  return r;
}

}  // namespace mirelo
