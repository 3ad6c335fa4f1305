// Command, control, dialog and resource numbers of the desktop program.
#pragma once

namespace ids {

// Commands every dialog shares: its OK and Cancel.
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
// Labels carry no number of their own.
inline constexpr int kStatic = -1;

// Resources.
inline constexpr int kDialogVersion = 100;
inline constexpr int kStringVersionItem = 101;
inline constexpr int kDialogEquation = 102;
inline constexpr int kIconMain = 128;
inline constexpr int kDialogInput = 130;
inline constexpr int kDialogHelp = 131;
inline constexpr int kMenuEquation = 132;
inline constexpr int kDialogTitle = 133;
inline constexpr int kBitmapTitle = 140;
inline constexpr int kDialogGraph = 134;

// The item appended to the main window's system menu (its context menu on Linux).
inline constexpr int kVersionBox = 0x0010;

// Main window commands: buttons and menu items.
inline constexpr int kHelp = 1000;
inline constexpr int kVersion = 1002;
inline constexpr int kSolve = 1006;
inline constexpr int kInput = 1008;
inline constexpr int kGraph = 1016;

// Main window fields: solutions 1 to 4, then coefficients A to E.
inline constexpr int kSolution1 = 1004;
inline constexpr int kSolution2 = 1007;
inline constexpr int kSolution3 = 1005;
inline constexpr int kSolution4 = 1015;
inline constexpr int kCoefficientA = 1009;
inline constexpr int kCoefficientB = 1010;
inline constexpr int kCoefficientC = 1011;
inline constexpr int kCoefficientD = 1012;
inline constexpr int kCoefficientE = 1013;

// Input dialog fields (numbers local to that dialog) and its Help button.
inline constexpr int kReA = 1004;
inline constexpr int kReB = 1007;
inline constexpr int kReC = 1005;
inline constexpr int kReD = 1015;
inline constexpr int kReE = 1008;
inline constexpr int kImA = 1006;
inline constexpr int kImB = 1009;
inline constexpr int kImC = 1010;
inline constexpr int kImD = 1011;
inline constexpr int kImE = 1012;
inline constexpr int kInputHelp = 1017;

// Graph dialog controls (numbers local to that dialog): the picture and its Save button.
inline constexpr int kGraphPicture = 1001;
inline constexpr int kGraphSave = 1003;

} // namespace ids
