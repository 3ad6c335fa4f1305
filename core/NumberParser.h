// Reading and writing the numbers a user types: one parser for the input dialog and
// the command-line companion, and the shortest text that reads back to the same double.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class ParseError {
    None,
    Empty,      // nothing but white space
    Malformed,  // not a decimal number, or something left over (nan and inf included)
    TooLarge,   // beyond the range of a double
    TooSmall,   // nonzero, yet so small that it would round to zero
};

struct ParseResult {
    double value = 0.0;
    ParseError error = ParseError::None;
    // The number read, in plain ASCII without the white space around it ("-12.5e3" for
    // "　－１２．５ｅ３"): the exact decimal value the text denotes.
    std::string text;

    explicit operator bool() const { return error == ParseError::None; }
};

// One character of typed text as the number reader sees it: the ASCII character it stands
// for and how many bytes it takes; a length of 0 when it is none of the known characters.
struct FoldedCharacter {
    char ascii = 0;
    std::size_t length = 0;
};

// The character at the start of nonempty UTF-8 text. Known: every ASCII character as
// itself, and the forms Japanese input methods produce: full-width digits U+FF10..U+FF19,
// plus U+FF0B, minus U+FF0D, full stop U+FF0E, small and capital e U+FF45 and U+FF25,
// small i U+FF49 (the companion's imaginary unit; no number holds one), the minus sign
// U+2212, and the ideographic space U+3000.
FoldedCharacter FoldCharacter(std::string_view utf8);

// The text with every known character replaced by its ASCII form and every other byte
// kept as it is, so that a byte of 0x80 or more is left only where a character was not
// known: "－１．５ｅ３" gives "-1.5e3". What ParseNumber reads, and what the companion
// splits its coefficients on.
std::string FoldToAscii(std::string_view utf8);

// Whether the text is plain ASCII, which FoldToAscii gives back as it is.
inline bool IsAscii(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// ASCII white space: space, tab, line feed, carriage return, form feed, vertical tab.
inline bool IsAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Reads a decimal number from UTF-8 text: optional white space around it (ASCII or
// U+3000), an optional sign, digits with an optional decimal point, an optional
// exponent. Full-width digits, signs, point and "ｅ"/"Ｅ" are read as their ASCII
// forms and U+2212 as minus, since Japanese input methods produce them. The value is
// the correctly rounded double, subnormal ones included; a nonzero number that would
// round to zero is rejected, since it would silently lower the degree.
ParseResult ParseNumber(std::string_view utf8);

// The shortest decimal text that ParseNumber reads back to exactly x: "0", "-0",
// "0.1", "1e+300". NaN and infinities give "nan", "inf" and "-inf" (not readable back).
std::string ShortestText(double x);
