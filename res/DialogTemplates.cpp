// The templates of dialogs 100, 102, 130, 131, 133 and 134 and of menu 132.
#include "res/DialogTemplates.h"

#include "res/Commands.h"
#include "res/HelpTexts.h"
#include "res/VersionBlock.h"

namespace templates {
namespace {

using K = ControlKind;
using namespace style;
// Many rows share this number, so it can't be used to find one particular label. A label that has
// to be reached while the program runs needs a number of its own, as the graph picture has.
constexpr int S = ids::kStatic;

// Fields and buttons of the main window.
constexpr unsigned kButton = kTabStop;
// Without kTabStop, unlike kEntryField, Tab passes over the result fields and stops only at the
// buttons. Horizontal scrolling stays on for numbers wider than the box.
constexpr unsigned kShowField = kBorder | kReadOnly | kAutoHScroll;
// Fields of the input dialog.
constexpr unsigned kEntryField = kBorder | kTabStop | kAutoHScroll;

// The field numbers don't run in order (solutions 1 to 4 are 1004, 1007, 1005, 1015), so a loop
// can't count up from kSolution1. Each exponent is a small label of its own, set about 7 units
// above its Ｘ, so the two must be moved together. Only solution 1 has a label as buddy; the spoken
// names tell the other fields apart.
constexpr ControlTemplate kEquationControls[] = {
    {ids::kInput, K::PushButton, 7, 157, 50, 15, "&Input", kButton},
    {ids::kSolve, K::PushButton, 65, 157, 50, 15, "&Solve", kButton},
    {ids::kHelp, K::PushButton, 123, 158, 50, 14, "&Help", kButton},
    {ids::kVersion, K::PushButton, 181, 158, 50, 14, "&Version", kButton},
    {ids::kOk, K::PushButton, 239, 158, 50, 14, "E&xit", kButton},
    {ids::kSolution1, K::Edit, 21, 117, 118, 15, "", kShowField, "解1"},
    {ids::kSolution2, K::Edit, 155, 117, 118, 15, "", kShowField, "解2"},
    {ids::kSolution3, K::Edit, 21, 136, 118, 15, "", kShowField, "解3"},
    {ids::kSolution4, K::Edit, 155, 136, 118, 15, "", kShowField, "解4"},
    {S, K::Label, 7, 0, 281, 25, version::kBannerText, kCenter | kCenterV | kSunken},
    {S, K::Label, 7, 119, 13, 9, "X＝", 0, nullptr, ids::kSolution1},
    {S, K::Label, 167, 26, 121, 11, version::kNoticeLine, kRight},
    {ids::kCoefficientA, K::Edit, 21, 46, 118, 12, "", kShowField, "係数A"},
    {ids::kCoefficientB, K::Edit, 157, 46, 118, 12, "", kShowField, "係数B"},
    {S, K::Label, 142, 48, 14, 8, "Ｘ＋", 0},
    {S, K::Label, 277, 48, 8, 8, "Ｘ", 0},
    {S, K::Label, 142, 68, 14, 8, "Ｘ＋", 0},
    {S, K::Label, 277, 68, 8, 8, "Ｘ", 0},
    {S, K::Label, 141, 88, 14, 8, "＝０", 0},
    {S, K::Label, 147, 41, 9, 8, "4", 0},
    {S, K::Label, 280, 40, 8, 8, "3", 0},
    {S, K::Label, 147, 60, 8, 8, "2", 0},
    {S, K::Label, 6, 33, 36, 9, "■Equation", 0},
    {ids::kCoefficientC, K::Edit, 21, 66, 118, 13, "", kShowField, "係数C"},
    {ids::kCoefficientD, K::Edit, 157, 66, 118, 13, "", kShowField, "係数D"},
    {ids::kCoefficientE, K::Edit, 21, 86, 118, 13, "", kShowField, "係数E"},
    {S, K::Label, 144, 121, 8, 8, "，", 0},
    {S, K::Label, 144, 139, 8, 8, "，", 0},
    {S, K::Label, 11, 68, 9, 8, "＋", 0},
    {S, K::Label, 11, 88, 9, 8, "＋", 0},
    {S, K::Label, 6, 106, 36, 9, "■Solution", 0},
};

// Rows follow the tab order: real then imaginary part of each coefficient, 19 units apart, then
// the buttons. Labels come after all the fields, so they are tied to them by buddy number, not by
// position: "A＝" to the real part, "ｉ" to the imaginary one. Some numbers mean something else in
// the main window (1006 is kImA here, kSolve there), so a number is meaningful only together with
// its dialog.
constexpr ControlTemplate kInputControls[] = {
    {ids::kReA, K::Edit, 20, 44, 55, 15, "", kEntryField, "係数A（実部）"},
    {ids::kImA, K::Edit, 85, 44, 55, 15, "", kEntryField, "係数A（虚部）"},
    {ids::kReB, K::Edit, 20, 63, 55, 15, "", kEntryField, "係数B（実部）"},
    {ids::kImB, K::Edit, 85, 63, 55, 15, "", kEntryField, "係数B（虚部）"},
    {ids::kReC, K::Edit, 20, 82, 55, 15, "", kEntryField, "係数C（実部）"},
    {ids::kImC, K::Edit, 85, 82, 55, 15, "", kEntryField, "係数C（虚部）"},
    {ids::kReD, K::Edit, 20, 101, 55, 15, "", kEntryField, "係数D（実部）"},
    {ids::kImD, K::Edit, 85, 101, 55, 15, "", kEntryField, "係数D（虚部）"},
    {ids::kReE, K::Edit, 20, 120, 55, 15, "", kEntryField, "係数E（実部）"},
    {ids::kImE, K::Edit, 85, 120, 55, 15, "", kEntryField, "係数E（虚部）"},
    {ids::kOk, K::PushButton, 158, 40, 50, 34, "&OK", kTabStop | kDefault},
    {ids::kInputHelp, K::PushButton, 158, 77, 50, 27, "&Help", kTabStop},
    {ids::kCancel, K::PushButton, 158, 108, 50, 28, "&Cancel", kTabStop},
    {S, K::Label, 6, 11, 31, 9, "■方程式", 0},
    {S, K::Label, 41, 11, 10, 9, "ＡＸ", 0},
    {S, K::Label, 52, 3, 8, 8, "4", 0},
    {S, K::Label, 55, 11, 19, 9, "＋ＢＸ", 0},
    {S, K::Label, 73, 3, 8, 8, "3", 0},
    {S, K::Label, 77, 11, 19, 9, "＋ＣＸ", 0},
    {S, K::Label, 96, 3, 8, 8, "2", 0},
    {S, K::Label, 100, 11, 21, 9, "＋ＤＸ", 0},
    {S, K::Label, 119, 11, 89, 9, "＋Ｅ＝０\u3000の係数を複素数の", 0},
    {S, K::Label, 9, 26, 199, 9, "範囲で決定して下さい。 ", 0},
    {S, K::Label, 6, 48, 12, 9, "A＝", 0, nullptr, ids::kReA},
    {S, K::Label, 6, 68, 12, 9, "B＝", 0, nullptr, ids::kReB},
    {S, K::Label, 6, 87, 13, 9, "C＝", 0, nullptr, ids::kReC},
    {S, K::Label, 6, 106, 12, 9, "D＝", 0, nullptr, ids::kReD},
    {S, K::Label, 6, 126, 12, 9, "E＝", 0, nullptr, ids::kReE},
    {S, K::Label, 76, 48, 8, 8, "＋", 0},
    {S, K::Label, 76, 67, 8, 8, "＋", 0},
    {S, K::Label, 76, 86, 8, 8, "＋", 0},
    {S, K::Label, 76, 105, 8, 8, "＋", 0},
    {S, K::Label, 76, 124, 8, 8, "＋", 0},
    {S, K::Label, 145, 48, 8, 8, "ｉ", 0, nullptr, ids::kImA},
    {S, K::Label, 145, 67, 8, 8, "ｉ", 0, nullptr, ids::kImB},
    {S, K::Label, 145, 86, 8, 8, "ｉ", 0, nullptr, ids::kImC},
    {S, K::Label, 145, 105, 8, 8, "ｉ", 0, nullptr, ids::kImD},
    {S, K::Label, 145, 123, 8, 8, "ｉ", 0, nullptr, ids::kImE},
};

// The boxes are stacked with fixed heights and gaps of 1 to 4 units. A text that grows by a line
// needs a taller box, with every row below it and the dialog height shifted as much.
constexpr ControlTemplate kHelpControls[] = {
    {S, K::Label, 7, 8, 261, 26, help::kContents, 0},
    {S, K::Label, 7, 37, 261, 26, help::kUsage, 0},
    {S, K::Label, 7, 66, 261, 27, help::kCaution, 0},
    {S, K::Label, 7, 94, 261, 34, help::kFeatures, 0},
    {S, K::Label, 7, 131, 255, 41, help::kRights, 0},
    {S, K::Label, 7, 175, 261, 26, help::kFinally, 0},
    {S, K::Label, 7, 203, 261, 8, help::kStart, kCenter},
    {ids::kOk, K::PushButton, 114, 215, 50, 14, "OK", kTabStop | kDefault},
};

// kNoPrefix keeps an "&" in the version text visible instead of turning it into an underlined
// access key. The icon has no buddy, but the 0 must be written out to reach the resource field
// after it.
constexpr ControlTemplate kVersionControls[] = {
    {S, K::Icon, 7, 13, 20, 20, "", 0, "Velquor のアイコン", 0, ids::kIconMain},
    {S, K::Label, 35, 10, 137, 8, version::kVersionDialogText, kNoPrefix},
    {S, K::Label, 35, 25, 124, 8, version::kNoticeLine, 0},
    {ids::kOk, K::PushButton, 161, 22, 42, 14, "OK", kTabStop | kDefault},
};

// Button and picture start at the same corner. As the button is never drawn, the picture shows
// while the button beneath takes the click or key as kOk.
constexpr ControlTemplate kTitleControls[] = {
    {ids::kOk, K::OwnerDrawButton, 7, 7, 285, 187, "", kTabStop, "開始"},
    {S, K::Bitmap, 7, 7, 289, 191, "", kTransparent, "Velquor for Windows95 Ver2.0", 0,
     ids::kBitmapTitle},
};

// The picture is a placeholder the graph dialog puts its drawing in.
constexpr ControlTemplate kGraphControls[] = {
    {ids::kGraphPicture, K::Label, 7, 7, 396, 180, "", kSunken, "根の図"},
    {ids::kOk, K::PushButton, 295, 193, 50, 14, "&OK", kTabStop | kDefault},
    {ids::kGraphSave, K::PushButton, 353, 193, 50, 14, "&Save...", kTabStop},
};

// The list is flat: a Popup row opens a menu, and the rows after it belong to it until the next
// Popup, so the first row must be one. Items reuse the numbers of the buttons, Exit being kOk; the
// graph has no button in the main window.
constexpr MenuTemplate kEquationMenuRows[] = {
    {MenuRow::Popup, "&Option"},
    {MenuRow::Item, "&Solve", ids::kSolve},
    {MenuRow::Item, "&Input", ids::kInput},
    {MenuRow::Item, "&Graph", ids::kGraph},
    {MenuRow::Separator, ""},
    {MenuRow::Item, "E&xit", ids::kOk},
    {MenuRow::Popup, "&About"},
    {MenuRow::Item, "&Help", ids::kHelp},
    {MenuRow::Separator, ""},
    {MenuRow::Item, "&Version", ids::kVersion},
};

// kSystemMenu brings the close box, so these dialogs can also be left without their buttons.
constexpr unsigned kFramed = frame::kModalFrame | frame::kCaption | frame::kSystemMenu;

} // namespace

// The header's extern declarations give these const objects external linkage; without that include
// they would be private to this source. No system menu here, hence no close box.
const DialogTemplate kVersionDialog = {
    ids::kDialogVersion, "■Version Information - Velquor", 10, 211, 47,
    frame::kModalFrame | frame::kCaption, kVersionControls};
// Dialog units scale with the font, so changing the 11 points resizes the whole window, not just
// its text.
const DialogTemplate kEquationDialog = {
    ids::kDialogEquation, version::kWindowCaption, 11, 295, 182, kFramed, kEquationControls};
// The size leaves a margin of 7 units: the buttons end at 158 + 50 = 208 of 215 and at 108 + 28 =
// 136 of 143.
const DialogTemplate kInputDialog = {
    ids::kDialogInput, "■Input - Velquor", 9, 215, 143, kFramed, kInputControls};
const DialogTemplate kHelpDialog = {
    ids::kDialogHelp, "■Help - Velquor", 10, 275, 236, kFramed, kHelpControls};
// Having no caption, this dialog must supply its spoken name and description itself.
const DialogTemplate kTitleDialog = {
    ids::kDialogTitle, "", 9, 299, 201, frame::kModalFrame, kTitleControls,
    "タイトル画面 - Velquor", "Press Return Key!!"};
const DialogTemplate kGraphDialog = {
    ids::kDialogGraph, "■Graph - Velquor", 9, 410, 214, kFramed, kGraphControls};
// The span takes its length from the array, so a new row needs no count changed.
const std::span<const MenuTemplate> kEquationMenu = kEquationMenuRows;

} // namespace templates
