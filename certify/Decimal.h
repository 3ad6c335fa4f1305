// The exact value of a coefficient part as typed: a decimal text such as "0.1" denotes
// 1/10, not the double nearest to it. The certification reads it twice over: as a
// double-double with a rigorous error bound for the fast path in double, and as an exact
// rational where a root has to be decided with exact or ball arithmetic.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace certify {

// sign · digits · 10^exponent, digits without leading zeros ("" is zero).
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;
};

// Reads "[+-]digits[.digits][(e|E)[+-]digits]" in plain ASCII, nothing around it; false
// for anything else.
bool ReadDecimal(std::string_view text, DecimalNumber& number);

// hi + lo with |exact − (hi + lo)| ≤ error; error is 0 only where hi + lo is the exact
// value. hi is the double nearest to the value, or within one unit of it.
struct DoubleDouble {
    double hi = 0.0;
    double lo = 0.0;
    double error = 0.0;
};

// A coefficient part: the double the formulas use and, where it was typed, its decimal
// text (empty: the part is exactly the double). The text is the caller's.
struct TypedPart {
    double value = 0.0;
    std::string_view text;
};

// The part's value to about 106 bits. Decimal texts of up to 19 significant digits with
// a moderate exponent take a few operations in double; others go through exact
// arithmetic.
DoubleDouble ToDoubleDouble(const TypedPart& part);

} // namespace certify
