/*
 * Runs the command-line program for the tests and prepares its input files. A command runs either
 * inside the test process, with its output caught in string streams, or as the real binary with a
 * controlled locale; both ways return a CliResult. The fixture's writers put bitmaps and JSON
 * descriptions where those commands can read them.
 */
#include "cli_test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <sstream>

#include "cli/commands.h"
#include "support/mono_bmp.h"
#include "support/qt_files.h"

namespace mirelo::cli::testing {

CliResult RunCli(const QStringList& args) {
  std::ostringstream out, err;
  CliResult r;
  r.Code = RunMireloAni(args, {out, err});
  r.Out = out.str();
  r.Err = err.str();
  return r;
}

CliResult RunBinary(const QStringList& args, const QMap<QString, QString>& locale) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The host's locale settings are dropped first, so only the variables passed in decide the
  // language.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) environment.remove(QString::fromLatin1(variable));
  for (auto it = locale.begin(); it != locale.end(); ++it) environment.insert(it.key(), it.value());
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(MIRELO_ANI_BINARY), args);
  // Gives a child that reads standard input an end of file instead of a wait.
  process.closeWriteChannel();
  // A program that fails to start or is still running after 30 seconds gives a default CliResult
  // without its output; one that crashes gives -1 below.
  if (!process.waitForFinished(30000)) return {};
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

Bytes ReadBytes(const QString& path) {
  const QByteArray all = mirelo::testing_support::ReadFile(path);
  return Bytes(all.begin(), all.end());
}

void WriteBytes(const QString& path, const Bytes& bytes) {
  mirelo::testing_support::WriteFile(
      path, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

Bytes MonoBmp(int width, int height, const std::function<bool(int, int)>& dark, std::uint8_t padding) {
  mirelo::fixtures::MonoBmpLayout layout;
  layout.Padding = padding;
  return mirelo::fixtures::MonoBmp(width, height, dark, layout);
}

// Column 0 and the diagonal are dark, while (1, 0) gives 7 % 5 = 2 and is light, so wider pictures
// hold both colours.
bool Pattern(int x, int y) { return ((x * 7 + y * 3) % 5 == 0) || x == y || x == 0; }

QString CliTest::WriteDescription(const QJsonObject& description, const QString& name) {
  return mirelo::testing_support::WriteFile(Path(name), QJsonDocument(description).toJson());
}

QString CliTest::WriteBmp(const QString& name, int width, int height, std::uint8_t padding) {
  const QString path = Path(name);
  WriteBytes(path, MonoBmp(width, height, Pattern, padding));
  return path;
}

}  // namespace mirelo::cli::testing

int main(int argc, char** argv) {
  // Image plug-ins (JPEG, GIF) are found through the application object.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
