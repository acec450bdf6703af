#pragma once

// How a reason given below the window becomes the user's sentence, in one place.
//  - The core (no Qt) gives values: an enum per fault (BitmapCheck, AniFault, ...), with numbers.
//  - The document layer words them, and what the system says, in English, each text marked where it is
//    made as QCoreApplication::translate("Reason", "...") so that lupdate finds it; the Chinese of every
//    one is translations/mirelo_zh_CN.ts, compiled into the document layer (:/i18n/mirelo_zh_CN.qm).
//  - A program chooses its language at its start and installs the reasons' translation for it
//    (InstallReasonTranslation; the window through InstallTranslations). Every reason made after that
//    comes out in that language, as do the window's words around it. mirelo-ani installs it for its
//    locale or --lang (cli/cli_language.h): its own words are English texts under the context "Cli" in the
//    same translation, so that a message is in one language throughout.
//  - A reason is a sentence once it is made: one kept while the window changes its language stays in
//    the language it was made in.
// What a library says in its own words: Qt's (its image readers, the JSON parser) comes in Chinese from Qt's
// own translation, which InstallReasonTranslation loads with ours; the C library's common cases are mapped
// to sentences of ours (SystemErrorText); the others (libpng, giflib, FFmpeg) are given as a detail inside
// one of ours, as the library words them.

#include <QString>

namespace mirelo {

enum class ReasonLanguage { English, Chinese };

// Loads the reasons' Chinese into the application, or takes it away for English (their source language),
// replacing what an earlier call loaded. False when the Chinese is missing from the build.
bool InstallReasonTranslation(ReasonLanguage language);

}  // namespace mirelo
