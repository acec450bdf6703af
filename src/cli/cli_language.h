#pragma once

// The language mirelo-ani speaks, its own words and the reasons of the layers below alike: Chinese for a
// Chinese locale, English for any other and for the plain C or POSIX locale that scripts run in; --lang
// chooses either whatever the locale says. Its Chinese is translations/mirelo_zh_CN.ts (document/reason.h).

#include <QString>
#include <optional>

#include "document/reason.h"

namespace mirelo::cli {

// "zh" or "en"; nothing for any other word.
std::optional<ReasonLanguage> LanguageFromOption(const QString& value);

// The language of a locale's name ("zh_CN.UTF-8", "zh-TW", "en_GB", "C"): Chinese for zh*, else English.
ReasonLanguage LanguageOfLocaleName(const QString& name);

// The locale's language for messages: the first of LC_ALL, LC_MESSAGES and LANG that is set, as the C
// library takes them; without any, the system's locale (Windows keeps it outside the environment).
ReasonLanguage LocaleLanguage();

}  // namespace mirelo::cli
