#include <QApplication>

#include "app/form_mirelo.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QtUiDialogs dialogs;
  TFormMirelo form(dialogs);
  form.show();
  return app.exec();
}
