#pragma once

// A value read from a file or given as a name, as a message or a terminal shows it: never raw (a control
// character or a bidirectional override could rewrite what the user reads), never so long that it buries
// the message.

#include <QString>

namespace mirelo {

// The text with each control character (C0, DEL and C1) written as an escape: "\n", "\t", "\r", "\x1b",
// "\u009b"; and each invisible character that reorders or hides text (the bidirectional embeddings,
// overrides, isolates and marks, U+200B to U+200F, U+2028, U+2029, U+FEFF) as "\u202e".
QString Escaped(const QString& text);

// The longest value a message shows whole, in characters.
inline constexpr qsizetype kMaxShownValueLength = 96;

// Escaped, and a value longer than kMaxShownValueLength cut to its beginning and its end around "…",
// followed by its length: `lengthNote` with %1 for the number of characters.
QString ShownValue(const QString& value, const QString& lengthNote = QStringLiteral("%1 characters"));

}  // namespace mirelo
