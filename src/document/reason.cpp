#include "document/reason.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace mirelo {

namespace {

QPointer<QTranslator> gReasons;  // owned by the application, so that it goes with it

}  // namespace

bool InstallReasonTranslation(ReasonLanguage language) {
  delete gReasons;  // a translator removes itself from the application as it goes
  if (language == ReasonLanguage::English) return true;
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("mirelo_zh_CN"), QStringLiteral(":/i18n"))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  gReasons = translator;
  return true;
}

}  // namespace mirelo
