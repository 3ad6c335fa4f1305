// A decimal number as an exact FLINT rational, for the parts of the certification that
// work with exact and ball arithmetic.
#pragma once

#include "certify/Decimal.h"
#include "certify/FlintHeaders.h"

namespace certify {

// r = sign · digits · 10^exponent, reduced.
void SetDecimal(fmpq_t r, const DecimalNumber& number);

} // namespace certify
