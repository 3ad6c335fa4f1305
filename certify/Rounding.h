// Exact numbers rounded to doubles as IEEE rounds them: to nearest, ties to even, with
// the subnormal numbers below 2^-1022 and infinity from 2^1024 - 2^970 on. Arb's own
// conversion to double rounds twice below the normal range (2^-1075 and a little more
// came out as 0) and stops at the largest double above it, so the certification's
// decisions go through these instead.
#pragma once

#include "certify/FlintHeaders.h"

namespace certify {

// r = x exactly (x finite).
void SetExactDouble(fmpq_t r, double x);

// The double nearest to x, ties to even; ±0 keeps the sign of x, ±inf beyond the range.
double NearestDouble(const fmpq_t x);
double NearestDouble(const arf_t x);

// The least double ≥ x (+inf where x exceeds the largest double).
double UpperDouble(const fmpq_t x);
double UpperDouble(const arf_t x);

// The rounding boundary between two adjacent doubles below < above, exactly: their mean,
// and 2^1024 - 2^970 (-(2^1024 - 2^970)) between the largest double and +inf (-inf and the
// lowest double).
void RoundingBoundary(arf_t boundary, double below, double above);

} // namespace certify
