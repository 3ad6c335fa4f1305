// The exact value of a coefficient part as typed: a decimal text such as "0.1" denotes
// 1/10, not the double nearest to it. Each text is read once, into digits and a power of
// ten (MakeTypedPolynomial); the fast path takes that value as a double-double with a
// rigorous error bound, the exact path and the exact forms as an exact rational
// (DecimalRational.h).
#pragma once

#include "certify/RootTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace certify {

// sign · digits · 10^exponent, digits without leading or trailing zeros ("" is zero).
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;
};

// Reads "[+-]digits[.digits][(e|E)[+-]digits]" in plain ASCII, nothing around it; false
// for anything else.
bool ReadDecimal(std::string_view text, DecimalNumber& number);

// A coefficient part: the double the formulas use and, where it was typed, its exact
// decimal value (none: the part is exactly the double).
struct TypedPart {
    double value = 0.0;
    std::optional<DecimalNumber> decimal;
};

// The part of the double value with the text typed for it: an empty text, or one that is
// not a decimal, leaves the part exactly its double.
TypedPart ReadPart(double value, std::string_view text);

// The equation's coefficients as typed: parts[k] = {re, im} of the coefficient of X^k,
// for k = 0 ... degree; parts[degree] is nonzero.
struct TypedPolynomial {
    int degree = 0;
    std::array<std::array<TypedPart, 2>, 5> parts{};
};

// The polynomial of the five coefficients A to E (doubles) of degree `degree`, each part
// with its typed text read where texts are given.
TypedPolynomial MakeTypedPolynomial(const std::array<CComplex, 5>& coefficients, const TypedTexts* texts,
                                    int degree);

// hi + lo with |exact − (hi + lo)| ≤ error; error is 0 only where hi + lo is the exact
// value. hi is the double nearest to the value, or within one unit of it.
struct DoubleDouble {
    double hi = 0.0;
    double lo = 0.0;
    double error = 0.0;
};

// The part's value to about 106 bits. Decimals of up to 19 significant digits with a
// moderate exponent take a few operations in double; others go through exact arithmetic.
DoubleDouble ToDoubleDouble(const TypedPart& part);

} // namespace certify
