// Makes any of the program's dialogs by its template number, for tests that go through them all.
#pragma once

#include <QDialog>

#include <memory>

// Dialogs 100 (version), 102 (main window), 130 (input), 131 (help); any other number
// gives the title screen (133).
std::unique_ptr<QDialog> MakeDialog(int id);
