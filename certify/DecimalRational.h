// Typed parts as exact FLINT rationals, for the parts of the certification that work with
// exact and ball arithmetic (Exact.cpp, ExactForms.cpp).
#pragma once

#include "certify/Decimal.h"
#include "certify/FlintHeaders.h"

namespace certify {

// r = sign · digits · 10^exponent, reduced.
void SetDecimal(fmpq_t r, const DecimalNumber& number);

// The part's decimal as a reduced fraction ("0.1" is 1/10), or the exact value of its
// double where it has none.
void SetExactPart(fmpq_t r, const TypedPart& part);

} // namespace certify
