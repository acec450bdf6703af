#include "cli/cli_common.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace mirelo::cli {

std::ostream& operator<<(std::ostream& os, const QString& text) { return os << text.toStdString(); }

std::optional<ParsedArgs> ParseArgs(const Command& command, const QStringList& args, Io io) {
  ParsedArgs parsed;
  bool optionsEnded = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (optionsEnded || !arg.startsWith(u'-') || arg == u"-") {
      parsed.Positional.push_back(arg);
      continue;
    }
    if (arg == u"--") {
      optionsEnded = true;
      continue;
    }
    // "--name=value" is the same as "--name value".
    QString name = arg;
    std::optional<QString> inlineValue;
    if (const qsizetype eq = arg.indexOf(u'='); arg.startsWith(u"--") && eq > 2) {
      name = arg.left(eq);
      inlineValue = arg.mid(eq + 1);
    }
    const auto spec = std::find_if(command.Options.begin(), command.Options.end(),
                                   [&](const OptionSpec& o) { return o.Name == name; });
    if (spec == command.Options.end()) {
      UsageError(command.Name, QStringLiteral("unknown option %1").arg(arg), io);
      return std::nullopt;
    }
    if (parsed.Has(name)) {
      UsageError(command.Name, QStringLiteral("%1 is given twice").arg(name), io);
      return std::nullopt;
    }
    if (!spec->TakesValue) {
      if (inlineValue) {
        UsageError(command.Name, QStringLiteral("%1 takes no value").arg(name), io);
        return std::nullopt;
      }
      parsed.Options.insert(name, QString());
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        UsageError(command.Name, QStringLiteral("%1 needs a value").arg(name), io);
        return std::nullopt;
      }
      inlineValue = args[++i];
    }
    parsed.Options.insert(name, *inlineValue);
  }
  const auto count = parsed.Positional.size();
  if (count < command.MinPositional || count > command.MaxPositional) {
    UsageError(command.Name,
               count < command.MinPositional
                   ? QStringLiteral("missing argument; usage: mirelo-ani %1 %2").arg(command.Name, command.Synopsis)
                   : QStringLiteral("unexpected argument %1").arg(parsed.Positional[command.MaxPositional]),
               io);
    return std::nullopt;
  }
  return parsed;
}

int UsageError(const QString& command, const QString& message, Io io) {
  const QString prefix = command.isEmpty() ? QStringLiteral("mirelo-ani") : QStringLiteral("mirelo-ani ") + command;
  io.Err << prefix << ": " << message << "\n";
  io.Err << "Try '" << prefix << " --help'.\n";
  return kExitUsage;
}

int Failure(const QString& command, const QString& message, Io io) {
  io.Err << "mirelo-ani " << command << ": " << message << "\n";
  return kExitFailure;
}

std::optional<int> ParseInt(const QString& text, int low, int high) {
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  if (!ok || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<std::pair<int, int>> ParseSize(const QString& text, int low, int high) {
  const QStringList parts = text.split(u'x');
  if (parts.size() != 2) return std::nullopt;
  const std::optional<int> w = ParseInt(parts[0], low, high);
  const std::optional<int> h = ParseInt(parts[1], low, high);
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const QString& path, qint64 maxBytes, QString& error) {
  // A FIFO or a device would block the read or never end; only regular files are opened.
  const QFileInfo info(path);
  if (!info.exists()) {
    error = QStringLiteral("no such file");
    return std::nullopt;
  }
  if (!info.isFile()) {
    error = QStringLiteral("not a regular file");
    return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return std::nullopt;
  }
  if (file.size() > maxBytes) {
    error = QStringLiteral("%1 bytes is larger than the %2 bytes expected at most").arg(file.size()).arg(maxBytes);
    return std::nullopt;
  }
  const QByteArray bytes = file.read(maxBytes + 1);
  if (bytes.size() > maxBytes) {  // grew while we read it
    error = QStringLiteral("larger than the %1 bytes expected at most").arg(maxBytes);
    return std::nullopt;
  }
  if (file.error() != QFileDevice::NoError) {
    error = file.errorString();
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool WriteFileAtomically(const QString& path, std::span<const std::uint8_t> bytes, QString& error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString();
    return false;
  }
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
    error = file.errorString();
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace mirelo::cli
