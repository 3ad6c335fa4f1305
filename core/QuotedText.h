// Quoting text that came from outside (an argument, a line of input) for a message on a
// terminal, so that it can neither flood the screen nor send control sequences.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// At most maxCharacters characters of text in single quotes, with control characters,
// invalid UTF-8 and backslashes escaped ("\x1b", "\xff", "\\"), and "..." after the
// quote when text was longer.
std::string QuotedText(std::string_view text, std::size_t maxCharacters);
