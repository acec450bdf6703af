#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/start_up.h"
#include "app/texts/editor_texts.h"
#include "app/window/form_mirelo.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("mirelo"));
  QApplication::setApplicationVersion(ProgramVersion());
  // The language first: the help and the command line's errors speak it too.
  if (!InstallTranslations(AskedLanguage(QApplication::arguments()).value_or(SystemLanguage()))) {
    std::fputs("mirelo: the English translation is missing from this build; the window stays Chinese\n", stderr);
  }
  StartOptions options;
  if (const std::optional<int> exit = ParseStartArguments(QApplication::arguments(), options)) return *exit;
  QtUiDialogs dialogs;
  TFormMirelo form(dialogs);
  form.show();
  // Questions and messages at start come once the window is up, on top of it.
  QTimer::singleShot(0, &form, [&form, &options] { StartWindow(form, options); });
  return app.exec();
}
