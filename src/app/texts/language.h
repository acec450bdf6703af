#pragma once

// The window's language: Chinese, its own, or English. It follows the user's locale unless `--lang`
// names one; Qt's own dialogs and buttons follow the same choice.

#include <QString>
#include <QStringList>
#include <optional>

enum class UiLanguage { Chinese, English };

// "zh" or "en", as `--lang` takes them; nothing for any other word.
std::optional<UiLanguage> LanguageFromOption(const QString& value);

// The language for a locale name as the environment gives it ("zh_CN.UTF-8", "en-GB", "C"): Chinese for
// Chinese and for the plain C or POSIX locale, which says nothing of the user's language, else English.
UiLanguage LanguageForLocale(const QString& localeName);

// The user's language from the system's locale: the first of its user-interface languages.
UiLanguage SystemLanguage();

// Loads the window's translation, the reasons' (document/reason.h) and Qt's own for `language` into the application,
// replacing those an earlier call loaded. False when the window's own translation or the reasons' is missing. Qt's are
// optional: a system without them keeps Qt's English texts.
bool InstallTranslations(UiLanguage language);
