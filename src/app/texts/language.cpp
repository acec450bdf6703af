#include "app/texts/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "document/reason.h"

std::optional<UiLanguage> LanguageFromOption(const QString& value) {
  if (value == u"zh") return UiLanguage::Chinese;
  if (value == u"en") return UiLanguage::English;
  return std::nullopt;
}

UiLanguage LanguageForLocale(const QString& localeName) {
  // The language part alone: before the territory, the encoding or the modifier.
  const QString language = localeName.section(u'.', 0, 0).section(u'@', 0, 0).section(u'_', 0, 0).section(u'-', 0, 0);
  if (language.isEmpty() || language == u"C" || language == u"POSIX") return UiLanguage::Chinese;
  return language.compare(u"zh", Qt::CaseInsensitive) == 0 ? UiLanguage::Chinese : UiLanguage::English;
}

UiLanguage SystemLanguage() {
  const QStringList languages = QLocale::system().uiLanguages();
  return LanguageForLocale(languages.isEmpty() ? QLocale::system().name() : languages.constFirst());
}

namespace {

// The translators in use, so that another choice replaces them instead of stacking on them. The
// application owns them: they go with it, not at the program's static destruction.
QPointer<QTranslator> gWindow;
QPointer<QTranslator> gQt;

QTranslator* Load(const QString& file, const QString& folder) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(file, folder)) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

}  // namespace

bool InstallTranslations(UiLanguage language) {
  delete gWindow;  // a translator removes itself from the application as it goes
  delete gQt;
  const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (language == UiLanguage::English) {
    // The window's Chinese texts are its sources; English comes from the translation built in. The
    // reasons from below the window are English at their source.
    gWindow = Load(QStringLiteral("mirelo_en"), QStringLiteral(":/i18n"));
    gQt = Load(QStringLiteral("qtbase_en"), qtFolder);
    return mirelo::InstallReasonTranslation(mirelo::ReasonLanguage::English) && gWindow != nullptr;
  }
  // Qt's own Chinese comes with the reasons', which the command line loads too.
  return mirelo::InstallReasonTranslation(mirelo::ReasonLanguage::Chinese);
}
