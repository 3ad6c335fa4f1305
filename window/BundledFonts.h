// Fonts the program brings with it: where the system lacks the dialogs' font (Windows
// has no IPA P Gothic), the program's own copy, registered before the first dialog.
#pragma once

#include <QString>

// Registers every .ttf and .otf file in the folder (none where it does not exist) and
// returns the families they add. For a family without "≤" and other symbols the
// tooltips use, the system's symbol fonts stand in for those characters.
QStringList InstallBundledFonts(const QString& folder);
