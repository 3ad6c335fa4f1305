// Typed parts as exact FLINT rationals, for the parts of the certification that work with
// exact and ball arithmetic (Exact.cpp, ExactForms.cpp).
#pragma once

#include "certify/Decimal.h"
#include "certify/FlintHeaders.h"

namespace certify {

// r = sign · digits · 10^exponent, reduced.
void SetDecimal(fmpq_t r, const DecimalNumber& number);

// x as hi + lo with an error bound, by exact arithmetic: hi the double nearest to x, lo
// the double nearest to the rest, error the least double not below what is left (exact at
// both ends of the range: a value just above 2^-1075 has hi = 2^-1074, never 0); error
// infinite where x lies beyond the double range.
DoubleDouble ToDoubleDouble(const fmpq_t x);

// The part's decimal as a reduced fraction ("0.1" is 1/10), or the exact value of its
// double where it has none.
void SetExactPart(fmpq_t r, const TypedPart& part);

} // namespace certify
