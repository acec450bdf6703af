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
  StartOptions options;
  if (const std::optional<int> exit = ParseStartArguments(QApplication::arguments(), options)) return *exit;
  if (!InstallTranslations(options.Language.value_or(SystemLanguage()))) {
    std::fputs("mirelo: the English translation is missing from this build; the window stays Chinese\n", stderr);
  }
  QtUiDialogs dialogs;
  TFormMirelo form(dialogs);
  form.show();
  // Questions and messages at start come once the window is up, on top of it.
  QTimer::singleShot(0, &form, [&form, &options] { StartWindow(form, options); });
  return app.exec();
}
