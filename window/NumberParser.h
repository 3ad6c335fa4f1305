// Reading and writing the numbers a user types: one parser for the input dialog and
// the command-line companion, and the shortest text that reads back to the same double.
#pragma once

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
