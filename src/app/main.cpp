#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "app/start_up.h"
#include "app/texts/editor_texts.h"
#include "app/window/form_mirelo.h"
#include "document/text_picture.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  mirelo::UseUtf8Console();  // --help and --version, and the messages of a wrong start
  mirelo::ChooseTextFontEngine();
  QApplication app(argc, argv);
  mirelo::LoadTextFont();  // a text picture without it falls back to another font, as on Linux without the package
  QApplication::setApplicationName(QStringLiteral("mirelo"));
  QApplication::setApplicationVersion(ProgramVersion());
  // The language first: the help and the command line's errors speak it too.
  if (!InstallTranslations(AskedLanguage(QApplication::arguments()).value_or(SystemLanguage()))) {
    std::fputs("mirelo: the English translation is missing from this build; the window stays Chinese\n", stderr);
  }
  StartOptions options;
  if (const std::optional<int> exit = ParseStartArguments(QApplication::arguments(), options)) return *exit;
  // The portable zip carries a file named `portable` beside the program: its settings and recovery files
  // then stay beside it too, wherever the folder is copied.
  WindowSetup setup;
  const QDir here(QCoreApplication::applicationDirPath());
  if (QFileInfo::exists(here.filePath(QStringLiteral("portable")))) {
    setup.SettingsFile = here.filePath(QStringLiteral("mirelo.ini"));
    setup.DataFolder = here.filePath(QStringLiteral("data"));
  }
  QtUiDialogs dialogs;
  TFormMirelo form(dialogs, PreviewTiming{}, std::move(setup));
  form.show();
  // Questions and messages at start come once the window is up, on top of it.
  QTimer::singleShot(0, &form, [&form, &options] { StartWindow(form, options); });
  return app.exec();
}
