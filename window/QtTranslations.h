// Qt's own texts in the program's language.
#pragma once

class QCoreApplication;

// Installs Qt's Japanese translations (qtbase_ja from Qt's translations folder, Debian's
// qt6-translations-l10n) into the application, so that the standard menus and buttons
// Qt makes read Japanese like the program's own texts, whatever the locale. Returns
// false, leaving Qt's English texts, when they are not installed.
bool InstallQtTranslations(QCoreApplication& application);
