#include "document/reason.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace mirelo {

namespace {

QPointer<QTranslator> gReasons;  // owned by the application, so that it goes with it
QPointer<QTranslator> gQtWords;  // Qt's own Chinese: its readers' and the JSON parser's words

}  // namespace

bool InstallReasonTranslation(ReasonLanguage language) {
  delete gReasons;  // a translator removes itself from the application as it goes
  delete gQtWords;
  if (language == ReasonLanguage::English) return true;
  // Without Qt's translation (a system without it) its words stay as Qt gives them, quoted in ours.
  auto* qt = new QTranslator(QCoreApplication::instance());
  if (qt->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
    gQtWords = qt;
  } else {
    delete qt;
  }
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
