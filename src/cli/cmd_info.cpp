/*
 * Shows what an animation file holds, as text for a reader or as one JSON object. Run opens the
 * file in the orientation asked for or found to fit, and runs the same recovery as extract just to
 * get its list of departures, which become the notes. PrintText and PrintJson then show the same
 * reading, sharing the small helpers that turn header fields into text. The JSON adds the raw
 * bytes of the name and of each block's settings, so that a caller can see what decoding may have
 * changed.
 */
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "anifile/ani_file.h"
#include "cli/commands.h"
#include "document/ani_description.h"
#include "document/ani_text.h"

namespace mirelo::cli {

namespace {

// Gives two hex digits per byte with a space between, so the bytes 0A FF become "0a ff"; an empty
// span gives an empty string.
QString Hex(std::span<const std::uint8_t> bytes) {
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()).toHex(' '));
}

// The bytes of a zero-terminated field up to its first zero.
std::string FieldText(std::span<const std::uint8_t> field) {
  // A field filled to its last byte has no zero; find then returns the end and the whole field is
  // the text.
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  return std::string(field.begin(), end);
}

// The name is converted from GBK to UTF-8. PrintText gives the length of the unconverted bytes
// beside it, so a two-byte character counts as two there.
QString NameText(const AniFileHeader& h) { return QString::fromStdString(GbkToUtf8(FieldText(h.AniName))); }
// Latin-1 maps every byte to one character, so company bytes outside ASCII do not make the
// conversion fail.
QString CompanyText(const AniFileHeader& h) { return QString::fromLatin1(FieldText(h.Company)); }

// Delays count hundredths of a second: 250 gives "250 (2.50 s)". The endless value is tested first
// because the plain form would make it look like an ordinary long hold.
QString DelayText(std::uint16_t delay) {
  if (delay == kEndlessDelay) return QCoreApplication::translate("Cli", "infinite (65535, played as 655.35 s)");
  return QStringLiteral("%1 (%2 s)").arg(delay).arg(delay / 100.0, 0, 'f', 2);
}

QString Coord(int x, int y) { return QStringLiteral("(%1, %2)").arg(x).arg(y); }

// With a forced orientation there is nothing to say about the model code or the other orientation,
// so that case leaves first. Otherwise the text tells whether the chosen orientation is the one
// the model code implies, and whether the file fits both.
QString FitText(const AniReading& r) {
  const QString name = OrientationText(r.Chosen.Orient);
  if (r.Forced) return QCoreApplication::translate("Cli", "read as %1 (forced); the blocks fit").arg(name);
  const QString whose = r.Chosen.Orient == ImpliedOrientation(r.Header.AniVer())
                            ? QCoreApplication::translate("Cli", "the model code's")
                            : QCoreApplication::translate("Cli", "not the model code's");
  return r.OtherFitsToo ? QCoreApplication::translate("Cli", "%1 (%2); the other orientation fits too").arg(name, whose)
                        : QCoreApplication::translate("Cli", "%1 (%2); only this orientation fits").arg(name, whose);
}

void PrintText(const QString& path, std::size_t size, const AniReading& r, const QStringList& notes, Io io) {
  const AniFileHeader& h = r.Header;
  const QStringList models = ModelNamesText(h.AniVer());
  std::ostream& out = io.Out;
  out << QCoreApplication::translate("Cli", "%1: %2 bytes").arg(path).arg(size) << "\n";
  out << QCoreApplication::translate("Cli", "orientation  %1").arg(FitText(r)) << "\n";
  out << QCoreApplication::translate("Cli", "model code   %1 (%2)")
             .arg(CodeText(h.AniVer()), models.isEmpty() ? QCoreApplication::translate("Cli", "no known model")
                                                         : models.join(QStringLiteral(", ")))
      << "\n";
  out << QCoreApplication::translate("Cli", "name         \"%1\" (%2 bytes)")
             .arg(NameText(h))
             .arg(FieldText(h.AniName).size())
      << "\n";
  out << QCoreApplication::translate("Cli", "company      \"%1\"").arg(CompanyText(h)) << "\n";
  // The int{} has the count formatted as a number whatever small integer type the field has, and
  // its braces refuse a narrowing conversion.
  out << QCoreApplication::translate("Cli", "pictures     %1").arg(int{h.PicCount}) << "\n";
  out << (h.Times == kEndlessTimes ? QCoreApplication::translate("Cli", "loop count   %1 (for ever)")
                                   : QCoreApplication::translate("Cli", "loop count   %1"))
             .arg(int{h.Times})
      << "\n";
  for (std::size_t i = 0; i < r.Chosen.Blocks.size(); ++i) {
    const AniBlock& b = r.Chosen.Blocks[i];
    const PictureSettings& s = b.Settings;
    out << QCoreApplication::translate("Cli", "block %1 at offset %2: %3x%4, %5 data bytes")
               .arg(i + 1)
               .arg(b.Offset)
               .arg(int{b.Size.Width})
               .arg(int{b.Size.Height})
               .arg(b.Data.size())
        << "\n";
    out << QCoreApplication::translate("Cli", "  start %1  end %2  step %3")
               .arg(Coord(s.StartXValue(), s.StartYValue()), Coord(s.EndXValue(), s.EndYValue()),
                    Coord(s.MoveX, s.MoveY))
        << "\n";
    out << QCoreApplication::translate("Cli", "  delay %1  moveClear %2  dispClear %3")
               .arg(DelayText(s.Delay()))
               .arg(int{s.MoveClear})
               .arg(int{s.DispClear})
        << "\n";
  }
  for (const QString& note : notes) out << QCoreApplication::translate("Cli", "note: %1").arg(note) << "\n";
}

// Numbers stay raw here: an endless loop count or delay appears as its stored value, without the
// words PrintText adds, so a program can compare it directly.
void PrintJson(const QString& path, std::size_t size, const AniReading& r, const QStringList& notes, Io io) {
  const AniFileHeader& h = r.Header;
  QJsonObject header{
      {QStringLiteral("modelCode"), h.AniVer()},
      {QStringLiteral("models"), QJsonArray::fromStringList(ModelNamesText(h.AniVer()))},
      {QStringLiteral("name"), NameText(h)},
      {QStringLiteral("nameBytes"), Hex(h.AniName)},
      {QStringLiteral("company"), CompanyText(h)},
      {QStringLiteral("pictureCount"), h.PicCount},
      {QStringLiteral("loopCount"), h.Times},
  };
  QJsonArray blocks;
  for (const AniBlock& b : r.Chosen.Blocks) {
    const PictureSettings& s = b.Settings;
    // The casts to qint64 are needed because QJsonValue has no constructor for size_t, and the
    // conversion would be ambiguous without them.
    blocks.push_back(QJsonObject{
        {QStringLiteral("offset"), static_cast<qint64>(b.Offset)},
        {QStringLiteral("width"), b.Size.Width},
        {QStringLiteral("height"), b.Size.Height},
        {QStringLiteral("dataLength"), static_cast<qint64>(b.Data.size())},
        {QStringLiteral("start"), QJsonArray{s.StartXValue(), s.StartYValue()}},
        {QStringLiteral("end"), QJsonArray{s.EndXValue(), s.EndYValue()}},
        {QStringLiteral("step"), QJsonArray{s.MoveX, s.MoveY}},
        {QStringLiteral("delay"), s.Delay()},
        {QStringLiteral("moveClear"), s.MoveClear},
        {QStringLiteral("dispClear"), s.DispClear},
        {QStringLiteral("settingsBytes"), Hex(s.Bytes())},
    });
  }
  const QJsonObject root{
      {QStringLiteral("file"), path},
      {QStringLiteral("size"), static_cast<qint64>(size)},
      {QStringLiteral("orientation"), OrientationText(r.Chosen.Orient)},
      {QStringLiteral("orientationForced"), r.Forced.has_value()},
      {QStringLiteral("bothOrientationsFit"), r.OtherFitsToo},
      {QStringLiteral("header"), header},
      {QStringLiteral("blocks"), blocks},
      {QStringLiteral("notes"), QJsonArray::fromStringList(notes)},
  };
  // JSON escapes C0 controls in its strings but writes DEL and C1 as they are; as \u escapes they mean the
  // same to a JSON reader and nothing to a terminal. The document's own newlines go out verbatim.
  QString json = QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
  for (qsizetype i = json.size() - 1; i >= 0; --i) {
    const char16_t u = json[i].unicode();
    if (u >= 0x7F && u <= 0x9F) json.replace(i, 1, QStringLiteral("\\u%1").arg(int{u}, 4, 16, QLatin1Char('0')));
  }
  io.Out << json.toStdString();
}

int Run(const ParsedArgs& args, Io io) {
  const QString command = QStringLiteral("info");
  std::optional<Orientation> forced;
  if (!ParseOrientationOption(command, args, forced, io)) return kExitUsage;
  const QString path = args.Positional[0];
  QString error;
  const std::optional<OpenedAni> opened = OpenAniFile(path, forced, error);
  if (!opened) return Failure(command, error, io);
  const AniReading& reading = opened->Reading;
  // Nothing is written from the recovered description; only its departures are used, and unlike in
  // extract they do not change the exit code.
  const QStringList notes = RecoverDescription(reading).Departures;
  if (args.Has(QStringLiteral("--json"))) {
    PrintJson(path, opened->Bytes.size(), reading, notes, io);
  } else {
    PrintText(path, opened->Bytes.size(), reading, notes, io);
  }
  return kExitOk;
}

}  // namespace

// The flag beside each option tells whether it carries a value: --json is a plain switch,
// --orientation is not. The help's %1 is filled in when the command is made.
Command InfoCommand() {
  return Command{
      QStringLiteral("info"),
      QStringLiteral("FILE.ani [--json] [--orientation horizontal|vertical]"),
      QCoreApplication::translate("Cli", "Show the header and every picture block of an animation file."),
      QCoreApplication::translate(
          "Cli",
          "The file does not record the orientation its pictures were encoded for. The one the model code\n"
          "goes with (%1) is tried first, then the other; the one whose\n"
          "blocks add up exactly to the file's size is shown. A file that fits neither is reported with the\n"
          "offset where it stops fitting, and exit code 1. Notes list values the window would not write.\n"
          "\n"
          "Options:\n"
          "  --json                    print one JSON object instead of text\n"
          "  --orientation ORIENT      read the blocks as horizontal or vertical, nothing else\n")
          .arg(CodeOrientationsText()),
      {{QStringLiteral("--json"), false}, {QStringLiteral("--orientation"), true}},
      1,
      1,
      Run};
}

}  // namespace mirelo::cli
