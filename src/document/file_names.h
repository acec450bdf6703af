#pragma once

// Names that Windows refuses for a file or a folder, though Linux takes them: its device names (CON,
// NUL, COM1, ... with any extension, in any case), a name that ends in a dot or a space, and the
// characters <>:"|?* and control characters. The saves refuse them on Windows, before anything is
// written, with the reason; on Linux such a name is an ordinary name and is saved as given.

#include <QString>
#include <optional>

namespace mirelo {

// Why Windows refuses the bare name `name` (one part of a path), or nothing when it takes it.
std::optional<QString> WindowsRefusedName(const QString& name);

// WindowsRefusedName where the program runs on Windows; nothing elsewhere.
std::optional<QString> RefusedName(const QString& name);

}  // namespace mirelo
