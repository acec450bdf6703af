#pragma once

// What the tests of mirelo-ani share: a scratch folder, small 1-bit bitmaps written byte by byte, and
// running a command line either in-process or as the real program.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mirelo::cli::testing {

using Bytes = std::vector<std::uint8_t>;

struct CliResult {
  int Code = -1;
  std::string Out;
  std::string Err;
};

// mirelo-ani ARGS, called in-process.
CliResult RunCli(const QStringList& args);
// The installed-style program, started as a process in `locale` (LC_ALL, LC_MESSAGES and LANG as given, the
// others unset): the plain C locale unless told.
CliResult RunBinary(const QStringList& args,
                    const QMap<QString, QString>& locale = {{QStringLiteral("LC_ALL"), QStringLiteral("C")}});

Bytes ReadBytes(const QString& path);
void WriteBytes(const QString& path, const Bytes& bytes);

// A bottom-up 1-bit BMP with pixels from byte 62 and a black entry 0. `dark(x, y)` gives bit 0; the
// padding bits and bytes of each row take `padding` (so a test can show that they travel or not).
Bytes MonoBmp(int width, int height, const std::function<bool(int, int)>& dark, std::uint8_t padding = 0x00);

// A picture whose every row and column differ, so that a transposed or shifted encoding shows.
bool Pattern(int x, int y);

class CliTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Writes a description object as JSON into the scratch folder and gives its path.
  QString WriteDescription(const QJsonObject& description, const QString& name = QStringLiteral("d.json"));
  QString WriteBmp(const QString& name, int width, int height, std::uint8_t padding = 0x00);

  QTemporaryDir dir_;
};

}  // namespace mirelo::cli::testing
