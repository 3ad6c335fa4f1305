// The coefficient syntax of velquor-solve and the fields of an input line.
#pragma once

#include "math/CComplex.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One coefficient as the companion reads it: "RE", "IMi", "RE+IMi" or "RE-IMi"
// ("2", "-0.5i", "i", "-i", "1+2i", "3-4e-05i"), with white space around it ignored.
// The sign before the imaginary part is its sign, so "1-0i" has a negative-zero
// imaginary part. Both parts are read by ParseNumber. On failure, returns nothing and
// sets why to a short English reason.
// Where typed is given, it receives the two parts as the decimal texts they were written
// as (plain ASCII; an empty text for a part not written, which is zero).
struct TypedCoefficient {
    std::string re, im;
};
std::optional<CComplex> ParseCoefficient(std::string_view text, std::string& why, TypedCoefficient* typed = nullptr);

// The same for one field of an input line, which holds no white space.
std::optional<CComplex> ParseField(std::string_view field, std::string& why, TypedCoefficient* typed = nullptr);

// The fields of a line before any comment, split at white space (ASCII or U+3000); a
// comment starts with a '#' at the start of a field. count may exceed the five kept.
struct Fields {
    std::array<std::string_view, 5> text;
    std::size_t count = 0;
};

Fields SplitFields(std::string_view line);
