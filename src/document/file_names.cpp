/*
 * Tests one part of a path against Windows' naming rules and returns a translated reason for the
 * first rule broken: characters, then the ending, then device names. The rules build on every
 * platform, and only the wrapper depends on _WIN32.
 */
#include "document/file_names.h"

#include <QCoreApplication>
#include <QStringList>

namespace mirelo {

// An empty name breaks none of these rules and gives nothing, so AtomicFile::Open refuses an empty
// path itself.
std::optional<QString> WindowsRefusedName(const QString& name) {
  for (const QChar c : name) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
      return QCoreApplication::translate("Reason", "Windows does not allow control characters in a name");
    }
    if (QStringLiteral("<>:\"|?*").contains(c)) {
      return QCoreApplication::translate("Reason", "Windows does not allow the character %1 in a name").arg(c);
    }
  }
  if (name.endsWith(u'.') || name.endsWith(u' ')) {
    if (name == u"." || name == u"..") return std::nullopt;  // the folders themselves, not names of files
    return QCoreApplication::translate("Reason", "Windows does not allow a name that ends in a dot or a space");
  }
  // The device names stand for the device whatever follows the first dot, and with spaces before it.
  const QString stem = name.section(u'.', 0, 0).trimmed().toUpper();
  static const QStringList devices = [] {
    QStringList all{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"), QStringLiteral("NUL")};
    for (int i = 1; i <= 9; ++i) all << QStringLiteral("COM%1").arg(i) << QStringLiteral("LPT%1").arg(i);
    return all;
  }();
  // The whole stem must match: "con.tar.gz" gives CON and is refused, while "console.txt" gives
  // CONSOLE and "com10" gives COM10, which both pass.
  if (devices.contains(stem)) {
    return QCoreApplication::translate("Reason", "%1 is the name of a device on Windows").arg(stem);
  }
  return std::nullopt;
}

std::optional<QString> RefusedName(const QString& name) {
#ifdef _WIN32
  return WindowsRefusedName(name);
#else
  (void)name;
  return std::nullopt;
#endif
}

}  // namespace mirelo
