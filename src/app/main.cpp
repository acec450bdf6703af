#include <QApplication>
#include <QTimer>

#include "app/form_mirelo.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("mirelo"));
  QtUiDialogs dialogs;
  TFormMirelo form(dialogs);
  form.show();
  // Once the window is up: the work a run that did not end cleanly left behind.
  QTimer::singleShot(0, &form, [&form] { form.OfferRecovery(); });
  return app.exec();
}
