// Turns a dialog or menu template into widgets, and finds a control by its number.
#pragma once

#include "res/DialogTemplates.h"

#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QPixmap>

#include <functional>

class QLineEdit;
class QMenuBar;

// The dialog font at a point size: the families of templates::kFontFamilies, in order.
QFont DialogFont(int pointSize);

// Gives `dialog` the template's caption, frame and font, and creates its controls as
// children of `client` (the dialog itself, or the area under a menu bar), placed in
// pixels converted from dialog units, in tab order, the first control on top. Each
// control carries its number in the property "controlId".
void BuildDialog(QDialog& dialog, QWidget& client, const templates::DialogTemplate& dialogTemplate);

// Fills a menu bar from a menu template; choosing an item calls onCommand(command).
void BuildMenuBar(QMenuBar& menuBar, std::span<const templates::MenuTemplate> rows,
                  const std::function<void(int)>& onCommand);

// The control of a dialog with the given number, or nullptr.
QWidget* FindControl(const QWidget& dialog, int id);
QLineEdit* FindField(const QWidget& dialog, int id);

// Icon 128 (both of its sizes, and each at twice the pixel density) and bitmap 140 (at the
// pixel density of the screens).
QIcon ResourceIcon(int id);
QPixmap ResourceBitmap(int id);

// Connects the dialog's buttons 1 and 2, where it has them, to its OK and Cancel.
void ConnectOkCancel(QDialog& dialog);
