/*
 * Picks Chinese or English from an option's value, a locale name or the environment.
 */
#include "cli/cli_language.h"

#include <QLocale>
#include <QtGlobal>

namespace mirelo::cli {

std::optional<ReasonLanguage> LanguageFromOption(const QString& value) {
  if (value == u"zh") return ReasonLanguage::Chinese;
  if (value == u"en") return ReasonLanguage::English;
  return std::nullopt;
}

ReasonLanguage LanguageOfLocaleName(const QString& name) {
  return name.startsWith(u"zh") ? ReasonLanguage::Chinese : ReasonLanguage::English;
}

ReasonLanguage LocaleLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QString value = qEnvironmentVariable(variable);
    // An empty variable counts as unset. The first one with text decides alone: LC_ALL=C gives
    // English even if LANG is zh_CN.UTF-8.
    if (!value.isEmpty()) return LanguageOfLocaleName(value);
  }
#ifdef _WIN32
  return QLocale::system().language() == QLocale::Chinese ? ReasonLanguage::Chinese : ReasonLanguage::English;
#else
  return ReasonLanguage::English;  // no locale set is the C locale
#endif
}

}  // namespace mirelo::cli
