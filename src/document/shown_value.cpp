/*
 * Makes text fit to show in a message: Escaped replaces control and invisible characters, and
 * ShownValue first shortens what is too long. Cutting comes before escaping, so no escape is
 * split, though the result may exceed the limit.
 */
#include "document/shown_value.h"

namespace mirelo {

namespace {

bool Invisible(char16_t u) {
  return (u >= 0x200B && u <= 0x200F) || (u >= 0x2028 && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x061C ||
         u == 0xFEFF;
}

// Moves a cut off the middle of a surrogate pair.
qsizetype CutBefore(const QString& text, qsizetype at) {
  // Both cuts move back by one: the head then loses the whole pair and the tail gains it.
  return at > 0 && at < text.size() && text[at].isLowSurrogate() ? at - 1 : at;
}

}  // namespace

QString Escaped(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 0x20 && u != 0x7F && (u < 0x80 || u > 0x9F) && !Invisible(u)) {
      out += c;
    } else if (u == u'\n') {
      out += QStringLiteral("\\n");
    } else if (u == u'\t') {
      out += QStringLiteral("\\t");
    } else if (u == u'\r') {
      out += QStringLiteral("\\r");
    } else if (u < 0x80) {
      out += QStringLiteral("\\x%1").arg(int{u}, 2, 16, QLatin1Char('0'));
    } else {
      out += QStringLiteral("\\u%1").arg(int{u}, 4, 16, QLatin1Char('0'));
    }
  }
  return out;
}

QString ShownValue(const QString& value, const QString& lengthNote) {
  if (value.size() <= kMaxShownValueLength) return Escaped(value);
  // The end of a path names the file: it keeps a third of the room.
  constexpr qsizetype kTail = kMaxShownValueLength / 3;
  // The tail gets 32 characters and the head 64, so a value of 200 shows characters 0 to 63 and
  // 168 to 199.
  const qsizetype head = CutBefore(value, kMaxShownValueLength - kTail);
  const qsizetype tail = CutBefore(value, value.size() - kTail);
  return Escaped(value.left(head)) + QStringLiteral("…") + Escaped(value.mid(tail)) + QStringLiteral(" (") +
         lengthNote.arg(value.size()) + u')';
}

}  // namespace mirelo
