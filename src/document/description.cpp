/*
 * Turns the JSON text of an animation into a Description and back, and a Description into a
 * project whose pictures have been checked on disk. Reading runs in two stages: ParseDescription
 * judges the text alone, then ToProject resolves and opens the pictures; LoadDescription chains
 * the two for a file. The parsing helpers share one Checker, which writes the key and the reason
 * of a fault into the caller's DescriptionError, and each of them stops at its first fault. Slot
 * numbers count from 1 in the JSON and from 0 in memory, so both directions convert them.
 * WriteDescription writes the keys that the parser knows, and the two have to be changed together.
 */
#include "document/description.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSet>
#include <cmath>

#include "bmp/mono_bitmap.h"
#include "document/file_io.h"
#include "document/paths.h"
#include "document/proposals.h"
#include "document/shown_value.h"
#include "document/utf8.h"
#include "presets/motion_preset.h"

namespace mirelo {

namespace {

constexpr qint64 kMaxDescriptionSize = 1 << 20;  // far more than 20 slots can take

// Undefined is what QJsonValue gives for an absent key, hence "nothing", as distinct from an
// explicit null.
QString TypeName(const QJsonValue& v) {
  switch (v.type()) {
    case QJsonValue::Null:
      return QStringLiteral("null");
    case QJsonValue::Bool:
      return QCoreApplication::translate("Reason", "a boolean");
    case QJsonValue::Double:
      return QCoreApplication::translate("Reason", "a number");
    case QJsonValue::String:
      return QCoreApplication::translate("Reason", "a string");
    case QJsonValue::Array:
      return QCoreApplication::translate("Reason", "an array");
    case QJsonValue::Object:
      return QCoreApplication::translate("Reason", "an object");
    case QJsonValue::Undefined:
      break;
  }
  return QCoreApplication::translate("Reason", "nothing");
}

// Accepted and Unreadable have no text here: ToProject asks only about refused pictures, and
// CheckDescribedPicture has already turned Unreadable into a problem of its own.
QString Gloss(BitmapCheck check) {
  switch (check) {
    case BitmapCheck::NotBmp:
      return QCoreApplication::translate("Reason", "not a BMP file");
    case BitmapCheck::NotMonochrome:
      // Any other picture is one command away from being admitted.
      return QCoreApplication::translate("Reason", "not a 1-bit bitmap; mirelo-ani convert turns a picture into one");
    case BitmapCheck::TooWide:
      return QCoreApplication::translate("Reason", "wider than %1 pixels").arg(kMaxPictureSide);
    case BitmapCheck::TooTall:
      return QCoreApplication::translate("Reason", "taller than %1 pixels").arg(kMaxPictureSide);
    case BitmapCheck::InvalidSize:
      return QCoreApplication::translate("Reason", "no pixels");
    case BitmapCheck::Compressed:
      return QCoreApplication::translate("Reason", "compressed");
    case BitmapCheck::Truncated:
      return QCoreApplication::translate("Reason", "its pixel data is cut short");
    case BitmapCheck::Accepted:
    case BitmapCheck::Unreadable:
      break;
  }
  return {};
}

// A string of the file as a message quotes it.
QString Quoted(const QString& text) { return u'"' + ShownValue(text) + u'"'; }

QString TooLongForAPath(const QString& path) {
  return QCoreApplication::translate("Reason", "%1 is longer than any path the system opens").arg(Quoted(path));
}

// Records the first fault and lets every check after it fall through.
class Checker {
 public:
  // Keeps a reference, so the caller's error has to outlive the checker.
  explicit Checker(DescriptionError& error) : error_(error) {}

  // Always false, so that a bool parser can return the call itself. Each call overwrites the
  // error; the first fault is the one reported because every caller gives up right after it.
  bool Fail(const QString& key, const QString& message) {
    error_ = {key, message};
    return false;
  }

  // Refuses misspelt keys instead of ignoring them. Under the path "slots[2]" a stray "dely" is
  // reported as "slots[2].dely"; at the top level, where the path is empty, the key stands alone.
  bool OnlyKeys(const QJsonObject& object, const QString& path, const QStringList& known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (!known.contains(it.key())) {
        const QString key = path.isEmpty() ? ShownValue(it.key()) : path + u'.' + ShownValue(it.key());
        return Fail(key, QCoreApplication::translate("Reason", "unknown key (known keys: %1)")
                             .arg(known.join(QStringLiteral(", "))));
      }
    }
    return true;
  }

  // Both limits are included. JSON has one number type, so 3.0 passes as 3, while the string "3"
  // is refused for its type.
  std::optional<int> Int(const QJsonValue& v, const QString& key, int low, int high) {
    const QString range = QCoreApplication::translate("Reason", "%1 to %2").arg(low).arg(high);
    if (!v.isDouble()) {
      Fail(key,
           QCoreApplication::translate("Reason", "must be a whole number from %1, not %2").arg(range, TypeName(v)));
      return std::nullopt;
    }
    const double d = v.toDouble();
    // The number as the file gave it: the fewest digits that read back as the same double, so that
    // 255.0000001 is not shown as 255 and 1e300 not as 1.0000000000000001e+300.
    const QString shown = QString::number(d, 'g', QLocale::FloatingPointShortest);
    // Wholeness is tested before the range: 2.5 is reported as not whole even where 1 to 20 is
    // allowed. A huge value such as 1e300 passes this test and is caught by the next one.
    if (d != std::floor(d)) {
      Fail(key, QCoreApplication::translate("Reason", "%1 is not a whole number").arg(shown));
      return std::nullopt;
    }
    if (d < low || d > high) {
      Fail(key, QCoreApplication::translate("Reason", "%1 is out of range %2").arg(shown, range));
      return std::nullopt;
    }
    // The range was compared as doubles first, since converting a double that does not fit an int
    // is undefined.
    return static_cast<int>(d);
  }

  // Takes exactly two elements, both held to the same limits. An array of three is reported as "3
  // values", and a bad element by its place, such as "slots[0].start[1]".
  std::optional<std::pair<int, int>> Pair(const QJsonValue& v, const QString& key, int low, int high) {
    if (!v.isArray() || v.toArray().size() != 2) {
      Fail(key, QCoreApplication::translate("Reason", "must be an array of two whole numbers [x, y], not %1")
                    .arg(v.isArray() ? QCoreApplication::translate("Reason", "%1 values").arg(v.toArray().size())
                                     : TypeName(v)));
      return std::nullopt;
    }
    const QJsonArray a = v.toArray();
    const std::optional<int> x = Int(a[0], key + QStringLiteral("[0]"), low, high);
    if (!x) return std::nullopt;
    const std::optional<int> y = Int(a[1], key + QStringLiteral("[1]"), low, high);
    if (!y) return std::nullopt;
    return std::pair{*x, *y};
  }

  std::optional<bool> Bool(const QJsonValue& v, const QString& key) {
    if (!v.isBool()) {
      Fail(key, QCoreApplication::translate("Reason", "must be true or false, not %1").arg(TypeName(v)));
      return std::nullopt;
    }
    return v.toBool();
  }

 private:
  DescriptionError& error_;
};

// Accepts a model's name or its row number. A name that matches nothing falls through to the
// message at the end, which lists what is allowed.
std::optional<int> ModelRow(Checker& c, const QJsonValue& v) {
  // A name longer than every model's is none of them, whatever it holds.
  if (v.isString() && static_cast<std::size_t>(v.toString().size()) <= kLongestModelName) {
    const int row = ModelRowByName(v.toString().toStdString());
    if (row >= 0) return row;
  }
  // A number is answered for by Int alone: a row that is fractional or out of range gets its
  // message, not the list of models.
  if (v.isDouble()) return c.Int(v, QStringLiteral("model"), 0, kModelCount - 1);
  const QString what = v.isString() ? Quoted(v.toString()) : TypeName(v);
  c.Fail(QStringLiteral("model"),
         QCoreApplication::translate("Reason",
                                     "%1 is not a model: %2 (in any case, or the model box's text, such as "
                                     "\"%3\"), or a row number 0 to %4")
             .arg(what, Utf8(ModelShortNames()), Utf8(AniVerPresets[1].ItemText))
             .arg(kModelCount - 1));
  return std::nullopt;
}

// Pair does not serve here, because width and height have different upper limits.
std::optional<LcdSize> Lcd(Checker& c, const QJsonValue& v) {
  const QString key = QStringLiteral("lcd");
  if (!v.isArray() || v.toArray().size() != 2) {
    c.Fail(key, QCoreApplication::translate("Reason", "must be an array of two whole numbers [width, height], not %1")
                    .arg(v.isArray() ? QCoreApplication::translate("Reason", "%1 values").arg(v.toArray().size())
                                     : TypeName(v)));
    return std::nullopt;
  }
  const QJsonArray a = v.toArray();
  const std::optional<int> width = c.Int(a[0], key + QStringLiteral("[0]"), 0, kMaxLcdWidth);
  if (!width) return std::nullopt;
  const std::optional<int> height = c.Int(a[1], key + QStringLiteral("[1]"), 0, kMaxLcdHeight);
  if (!height) return std::nullopt;
  return LcdSize{*width, *height};
}

// Fills `slot` as it goes. Optional keys that are absent leave the defaults of SlotDescription
// standing, and after a failure the slot is half filled, so the caller discards it.
bool ParseSlot(Checker& c, const QJsonValue& value, const QString& path, SlotDescription& slot) {
  if (!value.isObject())
    return c.Fail(path, QCoreApplication::translate("Reason", "must be an object, not %1").arg(TypeName(value)));
  const QJsonObject o = value.toObject();
  // Has to list every slot key that WriteDescription puts out; one left off would make a saved
  // description unreadable.
  if (!c.OnlyKeys(o, path,
                  {QStringLiteral("slot"), QStringLiteral("picture"), QStringLiteral("start"), QStringLiteral("end"),
                   QStringLiteral("step"), QStringLiteral("delay"), QStringLiteral("moveClear"),
                   QStringLiteral("dispClear"), QStringLiteral("disabled"), QStringLiteral("source")})) {
    return false;
  }
  const auto key = [&](const char* name) { return path + u'.' + QLatin1StringView(name); };
  if (!o.contains(QStringLiteral("slot"))) return c.Fail(key("slot"), QCoreApplication::translate("Reason", "missing"));
  const std::optional<int> number = c.Int(o[QStringLiteral("slot")], key("slot"), 1, kSlotCount);
  if (!number) return false;
  // Slot 1 of the file is index 0 here, and the range check above keeps the index within the
  // arrays of kSlotCount.
  slot.Slot = *number - 1;

  const QJsonValue picture = o[QStringLiteral("picture")];
  // An absent key is told apart from a null, which fails the next test and is named there.
  if (picture.isUndefined()) return c.Fail(key("picture"), QCoreApplication::translate("Reason", "missing"));
  if (!picture.isString() || picture.toString().isEmpty()) {
    return c.Fail(key("picture"), QCoreApplication::translate("Reason", "must be the path of a BMP file, not %1")
                                      .arg(picture.isString() ? QCoreApplication::translate("Reason", "an empty string")
                                                              : TypeName(picture)));
  }
  // Kept as it was written, relative or not; it is resolved against a folder only in
  // CheckDescribedPicture.
  slot.Picture = picture.toString();
  if (PathTooLong(slot.Picture)) return c.Fail(key("picture"), TooLongForAPath(slot.Picture));

  PictureSettings& s = slot.Settings;
  // The pair is checked whole before either coordinate is stored. The same goes for "end" and
  // "step" below.
  if (o.contains(QStringLiteral("start"))) {
    const auto start = c.Pair(o[QStringLiteral("start")], key("start"), kMinCoord, kMaxCoord);
    if (!start) return false;
    s.SetStartX(start->first);
    s.SetStartY(start->second);
  }
  if (o.contains(QStringLiteral("end"))) {
    const auto end = c.Pair(o[QStringLiteral("end")], key("end"), kMinCoord, kMaxCoord);
    if (!end) return false;
    s.SetEndX(end->first);
    s.SetEndY(end->second);
  }
  if (o.contains(QStringLiteral("step"))) {
    const auto step = c.Pair(o[QStringLiteral("step")], key("step"), kMinStep, kMaxStep);
    if (!step) return false;
    // Pair has held both values to kMinStep to kMaxStep; the narrowing relies on that range
    // fitting a byte.
    s.MoveX = static_cast<std::uint8_t>(step->first);
    s.MoveY = static_cast<std::uint8_t>(step->second);
  }
  if (o.contains(QStringLiteral("delay"))) {
    const QJsonValue delay = o[QStringLiteral("delay")];
    // The word must match exactly, case included. Any other string is refused, even one of digits
    // such as "50", since numbers have to be JSON numbers.
    if (delay.isString() && delay.toString() == u"infinite") {
      s.SetDelay(kEndlessDelay);
    } else if (delay.isString()) {
      return c.Fail(key("delay"),
                    QCoreApplication::translate("Reason", "%1 is neither a whole number %2 to %3 nor \"infinite\"")
                        .arg(Quoted(delay.toString()))
                        .arg(kMinDelay)
                        .arg(kMaxDelay));
    } else {
      const std::optional<int> units = c.Int(delay, key("delay"), kMinDelay, kMaxDelay);
      if (!units) return false;
      s.SetDelay(static_cast<std::uint16_t>(*units));
    }
  }
  // Each name is paired with the field it sets, so both flags go through the same check. Only true
  // and false are taken, not 1 and 0, although the fields store 1 and 0.
  for (const auto& [name, field] : {std::pair{"moveClear", &s.MoveClear}, std::pair{"dispClear", &s.DispClear}}) {
    if (!o.contains(QLatin1StringView(name))) continue;
    const std::optional<bool> flag = c.Bool(o[QLatin1StringView(name)], key(name));
    if (!flag) return false;
    *field = *flag ? 1 : 0;
  }
  if (o.contains(QStringLiteral("disabled"))) {
    const std::optional<bool> disabled = c.Bool(o[QStringLiteral("disabled")], key("disabled"));
    if (!disabled) return false;
    slot.Disabled = *disabled;
  }
  // Only a way to make the picture again: one that cannot be read is left out, the slot kept.
  if (o.contains(QStringLiteral("source"))) slot.Origin = ReadOrigin(o[QStringLiteral("source")]);
  return true;
}

// The window's record of the chains its motion presets set down: which slots, and what made them.
bool ParseGroups(Checker& c, const QJsonValue& value, std::vector<SlotGroup>& groups) {
  const QString key = QStringLiteral("groups");
  if (!value.isArray())
    return c.Fail(key,
                  QCoreApplication::translate("Reason", "must be an array of groups, not %1").arg(TypeName(value)));
  const QJsonArray list = value.toArray();
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QString path = QStringLiteral("groups[%1]").arg(i);
    if (!list[i].isObject())
      return c.Fail(path, QCoreApplication::translate("Reason", "must be an object, not %1").arg(TypeName(list[i])));
    const QJsonObject o = list[i].toObject();
    const QStringList known{QStringLiteral("first"), QStringLiteral("count"), QStringLiteral("preset"),
                            QStringLiteral("side"),  QStringLiteral("ticks"), QStringLiteral("distance")};
    // The same list serves twice, as the keys allowed and as the keys required: unlike a slot, a
    // group has no optional ones.
    if (!c.OnlyKeys(o, path, known)) return false;
    for (const QString& name : known) {
      if (!o.contains(name)) return c.Fail(path + u'.' + name, QCoreApplication::translate("Reason", "missing"));
    }
    SlotGroup g;
    const std::optional<int> first = c.Int(o[QStringLiteral("first")], path + QStringLiteral(".first"), 1, kSlotCount);
    if (!first) return false;
    g.First = *first - 1;
    // The upper limit depends on the first slot, so that the group ends within the slots. With 20
    // slots, a first of 18 is index 17 and leaves a count of at most 3.
    const std::optional<int> count =
        c.Int(o[QStringLiteral("count")], path + QStringLiteral(".count"), 1, kSlotCount - g.First);
    if (!count) return false;
    g.Count = *count;
    const QJsonValue preset = o[QStringLiteral("preset")];
    // The parser fills g.Preset itself when it knows the name. The temporary bytes of toUtf8()
    // live until the end of the condition, which is long enough for the call.
    if (!preset.isString() || !ParsePresetName(preset.toString().toUtf8().constData(), g.Preset)) {
      QStringList names;
      // The list in the message is built from the presets themselves, so a new one shows up in it
      // without a change here.
      for (int k = 0; k < kMotionPresetCount; ++k)
        names << QString::fromLatin1(PresetName(static_cast<MotionPreset>(k)));
      return c.Fail(path + QStringLiteral(".preset"),
                    QCoreApplication::translate("Reason", "must be one of %1").arg(names.join(QStringLiteral(", "))));
    }
    const QJsonValue side = o[QStringLiteral("side")];
    if (!side.isString() || !ParseSideName(side.toString().toUtf8().constData(), g.From)) {
      return c.Fail(
          path + QStringLiteral(".side"),
          QCoreApplication::translate("Reason", "must be one of %1").arg(QStringLiteral("left, right, top, bottom")));
    }
    const std::optional<int> ticks =
        c.Int(o[QStringLiteral("ticks")], path + QStringLiteral(".ticks"), kMinPresetTicks, kMaxPresetTicks);
    if (!ticks) return false;
    g.DurationTicks = *ticks;
    // The largest distance allowed is the whole span between the lowest and the highest
    // coordinate.
    const std::optional<int> distance =
        c.Int(o[QStringLiteral("distance")], path + QStringLiteral(".distance"), 0, kMaxCoord - kMinCoord);
    if (!distance) return false;
    g.Distance = *distance;
    groups.push_back(g);
  }
  return true;
}

}  // namespace

// Checks the text without touching the disk. `use` decides how strict it is: a project may lack a
// model, lack slots or have an empty list of them, where any other use is refused. On failure
// nothing of the partly filled description is returned.
std::optional<Description> ParseDescription(const QByteArray& json, DescriptionError& error, DescriptionUse use) {
  Checker c(error);
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    // Turns the parser's byte offset into a place counted from 1. For offset 8 with the only line
    // break at byte 1, the line is 2 and the column 8 - 2 + 1 = 7. On the first line lastIndexOf
    // gives -1, so the column is the offset plus 1. Columns count bytes, not characters.
    const QByteArray before = json.left(parseError.offset);
    const qsizetype line = before.count('\n') + 1;
    const qsizetype column = parseError.offset - (before.lastIndexOf('\n') + 1) + 1;
    c.Fail({}, QCoreApplication::translate("Reason", "not valid JSON at line %1, column %2: %3")
                   .arg(line)
                   .arg(column)
                   .arg(parseError.errorString()));
    return std::nullopt;
  }
  if (!doc.isObject()) {
    c.Fail({}, QCoreApplication::translate("Reason", "must be a JSON object"));
    return std::nullopt;
  }
  const QJsonObject root = doc.object();
  if (!c.OnlyKeys(root, {},
                  {QStringLiteral("model"), QStringLiteral("orientation"), QStringLiteral("times"),
                   QStringLiteral("slots"), QStringLiteral("lcd"), QStringLiteral("currentSlot"),
                   QStringLiteral("animation"), QStringLiteral("groups")})) {
    return std::nullopt;
  }
  const bool project = use == DescriptionUse::Project;
  Description d;
  if (root.contains(QStringLiteral("model"))) {
    const std::optional<int> row = ModelRow(c, root[QStringLiteral("model")]);
    if (!row) return std::nullopt;
    d.ModelRow = *row;
    // The model sets the orientation first, and an "orientation" key further down overrides it;
    // the two steps must stay in this order.
    d.Horizontal = AniVerPresets[d.ModelRow].Horizontal;
  } else if (!project) {
    c.Fail(QStringLiteral("model"),
           QCoreApplication::translate("Reason", "missing: the window saves nothing without a model"));
    return std::nullopt;
  }

  if (root.contains(QStringLiteral("orientation"))) {
    const QJsonValue o = root[QStringLiteral("orientation")];
    Orientation orientation{};
    if (!o.isString() || !ParseOrientation(o.toString(), orientation)) {
      c.Fail(QStringLiteral("orientation"),
             QCoreApplication::translate("Reason", "must be \"horizontal\" or \"vertical\", not %1")
                 .arg(o.isString() ? Quoted(o.toString()) : TypeName(o)));
      return std::nullopt;
    }
    d.Horizontal = orientation == Orientation::Horizontal;
  }
  if (root.contains(QStringLiteral("times"))) {
    const std::optional<int> times =
        c.Int(root[QStringLiteral("times")], QStringLiteral("times"), kMinTimes, kMaxTimes);
    if (!times) return std::nullopt;
    d.Times = static_cast<std::uint8_t>(*times);
  }

  if (root.contains(QStringLiteral("lcd"))) {
    const std::optional<LcdSize> lcd = Lcd(c, root[QStringLiteral("lcd")]);
    if (!lcd) return std::nullopt;
    d.Lcd = *lcd;
  }
  if (root.contains(QStringLiteral("currentSlot"))) {
    const std::optional<int> slot =
        c.Int(root[QStringLiteral("currentSlot")], QStringLiteral("currentSlot"), 1, kSlotCount);
    if (!slot) return std::nullopt;
    d.CurrentSlot = *slot - 1;
  }
  if (root.contains(QStringLiteral("animation"))) {
    const QJsonValue animation = root[QStringLiteral("animation")];
    if (!animation.isString() || animation.toString().isEmpty()) {
      c.Fail(QStringLiteral("animation"),
             QCoreApplication::translate("Reason", "must be the path of an animation file, not %1")
                 .arg(animation.isString() ? QCoreApplication::translate("Reason", "an empty string")
                                           : TypeName(animation)));
      return std::nullopt;
    }
    d.Animation = animation.toString();
    // Only the length is judged. Whether the file exists is not asked, and the path stays as it
    // was written.
    if (PathTooLong(d.Animation)) {
      c.Fail(QStringLiteral("animation"), TooLongForAPath(d.Animation));
      return std::nullopt;
    }
  }

  if (root.contains(QStringLiteral("groups")) && !ParseGroups(c, root[QStringLiteral("groups")], d.Groups)) {
    return std::nullopt;
  }

  const QJsonValue slotList = root[QStringLiteral("slots")];
  // A project without slots leaves here with all that was read above. A key read after this point
  // would be skipped for it, so new ones belong before.
  if (project && slotList.isUndefined()) return d;
  if (!slotList.isArray()) {
    c.Fail(QStringLiteral("slots"),
           slotList.isUndefined()
               ? QCoreApplication::translate("Reason", "missing")
               : QCoreApplication::translate("Reason", "must be an array of slots, not %1").arg(TypeName(slotList)));
    return std::nullopt;
  }
  const QJsonArray list = slotList.toArray();
  if (list.isEmpty() && !project) {
    c.Fail(QStringLiteral("slots"),
           QCoreApplication::translate("Reason", "empty: the window saves nothing without a picture"));
    return std::nullopt;
  }
  std::array<int, kSlotCount> seenAt{};
  // -1 marks a slot not seen yet, since 0 is a real place in the list. If slots[0] and slots[2]
  // both name slot 5, the fault is put on "slots[2].slot" and points back to slots[0].
  seenAt.fill(-1);
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QString path = QStringLiteral("slots[%1]").arg(i);
    SlotDescription slot;
    if (!ParseSlot(c, list[i], path, slot)) return std::nullopt;
    if (seenAt[slot.Slot] >= 0) {
      c.Fail(path + QStringLiteral(".slot"),
             QCoreApplication::translate("Reason", "slot %1 is already given by slots[%2]")
                 .arg(slot.Slot + 1)
                 .arg(seenAt[slot.Slot]));
      return std::nullopt;
    }
    seenAt[slot.Slot] = static_cast<int>(i);
    // Appended in the order of the JSON list and not sorted: ToProject names its faults by this
    // index.
    d.Slots.push_back(slot);
  }
  return d;
}

// Opens each picture in turn and gives up at the first that cannot be used. The model row, the
// current slot, the animation path and the groups are not carried into the project; a caller takes
// them from the description.
std::optional<AnimationProject> ToProject(const Description& description, const QString& baseDir,
                                          DescriptionError& error) {
  AnimationProject project;
  project.Header.Times = description.Times;
  const LcdSize lcd = DescribedLcd(description);
  project.LcdWidth = lcd.Width;
  project.LcdHeight = lcd.Height;
  for (std::size_t i = 0; i < description.Slots.size(); ++i) {
    const SlotDescription& slot = description.Slots[i];
    const QString key = QStringLiteral("slots[%1].picture").arg(i);
    const DescribedPicture picture = CheckDescribedPicture(slot, baseDir);
    const QString& path = picture.Path;
    switch (picture.Problem) {
      case PictureProblem::None:
        break;
      // The three ways of failing to read share one message and differ only in the reason at its
      // end.
      case PictureProblem::Missing:
      case PictureProblem::NotRegularFile:
      case PictureProblem::Unreadable:
        error = {key, QCoreApplication::translate("Reason", "%1 cannot be read: %2")
                          .arg(ShownValue(path), picture.Problem == PictureProblem::Missing
                                                     ? QCoreApplication::translate("Reason", "no such file")
                                                 : picture.Problem == PictureProblem::NotRegularFile
                                                     ? QCoreApplication::translate("Reason", "not a regular file")
                                                     : QCoreApplication::translate("Reason", "empty or not readable"))};
        return std::nullopt;
      // The file was read but its content is not admitted; Gloss puts the result of the check into
      // words.
      case PictureProblem::Refused:
        error = {key, QCoreApplication::translate("Reason", "%1 is refused: %2")
                          .arg(ShownValue(path), Gloss(picture.Check.Check))};
        return std::nullopt;
    }
    project.SetSlotPicture(slot.Slot, ToFsPath(path), picture.Check.Width, picture.Check.Height);
    // Stored after SetSlotPicture, so that the described settings are what the slot ends up with.
    project.Settings[slot.Slot] = slot.Settings;
    project.SetAside[slot.Slot] = slot.Disabled;
  }
  return project;
}

// An explicit size wins over the model's. The row is tested before it indexes the table, because a
// project may come without a model; the result is then a default LcdSize.
LcdSize DescribedLcd(const Description& description) {
  if (description.Lcd) return *description.Lcd;
  if (!IsModelRow(description.ModelRow)) return {};
  const AniVerPreset& model = AniVerPresets[description.ModelRow];
  return {model.LcdWidth, model.LcdHeight};
}

DescribedPicture CheckDescribedPicture(const SlotDescription& slot, const QString& baseDir) {
  DescribedPicture p;
  // A relative path is taken from baseDir and an absolute one stands: "../pics/a.bmp" under "/art"
  // becomes "/pics/a.bmp".
  p.Path = QDir::cleanPath(QDir(baseDir).absoluteFilePath(slot.Picture));
  p.Check = CheckMonoBitmap(ToFsPath(p.Path));
  // The bitmap check says only that the file could not be read, so the file system is asked why.
  // Existence comes first, because isFile() is false for a missing file too. An accepted picture
  // keeps the initial Problem.
  if (p.Check.Check == BitmapCheck::Unreadable) {
    const QFileInfo info(p.Path);
    p.Problem = !info.exists()   ? PictureProblem::Missing
                : !info.isFile() ? PictureProblem::NotRegularFile
                                 : PictureProblem::Unreadable;
  } else if (p.Check.Check != BitmapCheck::Accepted) {
    p.Problem = PictureProblem::Refused;
  }
  return p;
}

bool ParseOrientation(const QString& name, Orientation& out) { return ParseOrientationName(name.toStdString(), out); }

BuildChoices ToChoices(const Description& description) {
  BuildChoices choices;
  choices.ModelRow = description.ModelRow;
  choices.Horizontal = description.Horizontal;
  choices.Times = description.Times;
  return choices;
}

// Pictures are looked up from the folder of the description file, not from the working folder.
// Every error starts with the path as the caller gave it.
std::optional<LoadedDescription> LoadDescription(const QString& path, QString& error) {
  QString why;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, kMaxDescriptionSize, why);
  if (!bytes) {
    error = path + QStringLiteral(": ") + why;
    return std::nullopt;
  }
  DescriptionError fault;
  std::optional<Description> description = ParseDescription(
      QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())), fault);
  std::optional<AnimationProject> project;
  // Both stages write to the same `fault`, and a failed parse leaves `project` empty, so the one
  // test below covers them both.
  if (description) project = ToProject(*description, QFileInfo(path).absolutePath(), fault);
  if (!project) {
    error = path + QStringLiteral(": ") + fault.Text();
    return std::nullopt;
  }
  // The description can be moved from here without a test: a project exists only if it was built
  // from one.
  return LoadedDescription{std::move(*description), std::move(*project)};
}

// The reverse of ParseDescription. Values go out as they are, without a range check, so one
// outside the parser's limits would be refused on reading.
QByteArray WriteDescription(const Description& description) {
  QJsonObject root;
  // Without a valid row the key is left out, and the text can then be read back only as a project.
  if (IsModelRow(description.ModelRow)) {
    root[QStringLiteral("model")] = Utf8(AniVerPresets[description.ModelRow].ItemText);
  }
  // Written in every case, because it may differ from the model's own orientation.
  root[QStringLiteral("orientation")] =
      Utf8(OrientationName(description.Horizontal ? Orientation::Horizontal : Orientation::Vertical));
  root[QStringLiteral("times")] = description.Times;
  QJsonArray slotList;
  for (const SlotDescription& slot : description.Slots) {
    const PictureSettings& s = slot.Settings;
    QJsonObject o;
    o[QStringLiteral("slot")] = slot.Slot + 1;
    o[QStringLiteral("picture")] = slot.Picture;
    o[QStringLiteral("start")] = QJsonArray{s.StartXValue(), s.StartYValue()};
    o[QStringLiteral("end")] = QJsonArray{s.EndXValue(), s.EndYValue()};
    o[QStringLiteral("step")] = QJsonArray{s.MoveX, s.MoveY};
    // The endless delay is written as the word that ParseSlot turns back into kEndlessDelay.
    if (s.Delay() == kEndlessDelay) {
      o[QStringLiteral("delay")] = QStringLiteral("infinite");
    } else {
      o[QStringLiteral("delay")] = s.Delay();
    }
    // Any value but 0 becomes true, so a flag reads back as 1 whatever it held.
    o[QStringLiteral("moveClear")] = s.MoveClear != 0;
    o[QStringLiteral("dispClear")] = s.DispClear != 0;
    // Only when set: a description without set-aside slots reads as it always has.
    if (slot.Disabled) o[QStringLiteral("disabled")] = true;
    if (slot.Origin) o[QStringLiteral("source")] = WriteOrigin(*slot.Origin);
    slotList.push_back(o);
  }
  root[QStringLiteral("slots")] = slotList;
  // Optional parts are written only when they are set, so absent and default stay distinct on
  // reading.
  if (description.Lcd) root[QStringLiteral("lcd")] = QJsonArray{description.Lcd->Width, description.Lcd->Height};
  if (description.CurrentSlot) root[QStringLiteral("currentSlot")] = *description.CurrentSlot + 1;
  if (!description.Animation.isEmpty()) root[QStringLiteral("animation")] = description.Animation;
  if (!description.Groups.empty()) {
    QJsonArray groups;
    for (const SlotGroup& g : description.Groups) {
      // All six keys are needed, since ParseGroups refuses a group that lacks one.
      groups.push_back(QJsonObject{{QStringLiteral("first"), g.First + 1},
                                   {QStringLiteral("count"), g.Count},
                                   {QStringLiteral("preset"), QString::fromLatin1(PresetName(g.Preset))},
                                   {QStringLiteral("side"), QString::fromLatin1(SideName(g.From))},
                                   {QStringLiteral("ticks"), g.DurationTicks},
                                   {QStringLiteral("distance"), g.Distance}});
    }
    root[QStringLiteral("groups")] = groups;
  }
  // QJsonObject keeps its keys sorted, so the text lists them alphabetically and not in the order
  // they were set above.
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace mirelo
