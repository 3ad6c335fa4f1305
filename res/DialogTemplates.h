// Dialog and menu templates: every control of every dialog as data, in dialog units.
#pragma once

#include <span>

namespace templates {

enum class ControlKind {
    PushButton,       // a command button; the Default style makes it the default one
    OwnerDrawButton,  // a command button the program never draws
    Edit,             // a one-line text field
    Label,            // static text
    Icon,             // static picture of an icon resource
    Bitmap,           // static picture of a bitmap resource
};

// Style flags of a control.
namespace style {
inline constexpr unsigned kTabStop = 1u << 0;
inline constexpr unsigned kBorder = 1u << 1;
inline constexpr unsigned kReadOnly = 1u << 2;
inline constexpr unsigned kAutoHScroll = 1u << 3;
inline constexpr unsigned kDefault = 1u << 4;      // default push button
inline constexpr unsigned kCenter = 1u << 5;       // text centred horizontally
inline constexpr unsigned kRight = 1u << 6;        // text right-aligned
inline constexpr unsigned kCenterV = 1u << 7;      // text centred vertically
inline constexpr unsigned kSunken = 1u << 8;       // three-dimensional (sunken) frame
inline constexpr unsigned kNoPrefix = 1u << 9;     // "&" shows as itself
inline constexpr unsigned kTransparent = 1u << 10; // picture drawn over what is beneath
} // namespace style

// Frame flags of a dialog.
namespace frame {
inline constexpr unsigned kCaption = 1u << 0;
inline constexpr unsigned kSystemMenu = 1u << 1;  // also gives the close box
inline constexpr unsigned kModalFrame = 1u << 2;
} // namespace frame

struct ControlTemplate {
    int id;            // control number, or ids::kStatic for a label
    ControlKind kind;
    int x, y, w, h;    // dialog units
    const char* text;  // UTF-8; empty for fields and pictures
    unsigned style;
    // What a screen reader says for a control whose text does not name it (fields,
    // pictures, a button without text); UTF-8, Japanese like the rest of the program.
    const char* name = nullptr;
    int buddy = 0;     // a label: the number of the field it labels
    int resource = 0;  // icon or bitmap number of a picture
};

struct DialogTemplate {
    int id;
    const char* caption;  // UTF-8; empty when the dialog has no caption
    int pointSize;        // of the dialog font
    int w, h;             // client size in dialog units
    unsigned frame;
    std::span<const ControlTemplate> controls;  // in tab order
    // For a dialog without a caption: what a screen reader says for the window, and
    // what it adds when asked for more. A captioned dialog is named by its caption.
    const char* name = nullptr;
    const char* description = nullptr;
};

enum class MenuRow {
    Popup,      // starts a popup of the menu bar
    Item,       // a command item of the current popup
    Separator,  // a separator in the current popup
};

struct MenuTemplate {
    MenuRow row;
    const char* text;
    int command = 0;
};

// The font every dialog asks for, families in order of preference: the font the
// layouts were drawn with, then its metric-compatible replacements. The layouts are
// measured with IPA P Gothic, so the Debian package depends on fonts-ipafont-gothic;
// with Noto Sans CJK the labels wrap inside their fixed widths and lose characters.
inline constexpr const char* kFontFamilies[] = {
    "ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "Noto Sans CJK JP",
};

extern const DialogTemplate kVersionDialog;   // 100
extern const DialogTemplate kEquationDialog;  // 102
extern const DialogTemplate kInputDialog;     // 130
extern const DialogTemplate kHelpDialog;      // 131
extern const DialogTemplate kTitleDialog;     // 133
extern const DialogTemplate kGraphDialog;     // 134
extern const std::span<const MenuTemplate> kEquationMenu;  // 132

} // namespace templates
