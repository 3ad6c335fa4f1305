// The program's own texts that the Solve logic and the companion share (UTF-8).
#pragma once

namespace strings {

// Solution 1 of the equation whose five coefficients are all zero.
inline constexpr const char kAllComplexNumbers[] = "すべての複素数";

// The no-solution warning: caption, and two lines joined by a single line feed.
inline constexpr const char kNoSolutionCaption[] = "■Error - Velquor";
inline constexpr const char kNoSolutionText[] = "再設定して下さい！！\n（解は存在しません）";

// String 101: the item the main window adds to its system menu (context menu on Linux).
inline constexpr const char kVersionItem[] = "Version Information(Velquor) (&A)...";

// A solution field's context menu, above Qt's own items: its text as shown, and its
// root to full precision (the shortest text that reads back to the same doubles).
inline constexpr const char kCopySolution[] = "解をコピー(&S)";
inline constexpr const char kCopyFullPrecision[] = "解を全精度でコピー(&F)";

// The input dialog's message when a field does not hold a number.
inline constexpr const char kInputErrorCaption[] = "■Input - Velquor";
// Its text: the name of the rejected field on a line of its own, then the reason.
inline constexpr const char kInputRejectedField[] = "%1：\n%2";
inline constexpr const char kInputEmpty[] = "数値を入力して下さい。";
inline constexpr const char kInputMalformed[] = "数値として読めません。数値を入力して下さい。";
inline constexpr const char kInputTooLarge[] = "数値が大きすぎます。";
inline constexpr const char kInputTooSmall[] = "数値が小さすぎます。";

} // namespace strings
