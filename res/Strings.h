// The program's own texts that the Solve logic and the companion share (UTF-8).
#pragma once

namespace strings {

// Solution 1 of the equation whose five coefficients are all zero.
inline constexpr const char kAllComplexNumbers[] = "すべての複素数";

// The no-solution warning: caption, and two lines joined by a single line feed.
inline constexpr const char kNoSolutionCaption[] = "■Error - Velquor";
inline constexpr const char kNoSolutionText[] = "再設定して下さい！！\n（解は存在しません）";

} // namespace strings
