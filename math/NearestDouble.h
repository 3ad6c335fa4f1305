// An exact number of Arb rounded to a double as IEEE rounds: to nearest, ties to even,
// with the subnormal numbers below 2^-1022 and infinity from 2^1024 − 2^970 on. Arb's own
// conversion rounds twice below the normal range, so the correctly rounded functions and
// the certification round through this instead. (Compiled with math/CorrectMath.cpp.)
#pragma once

#if __has_include(<flint/arf.h>)
#include <flint/arf.h>
#else
#include <arf.h>
#endif

namespace correct {

// The double nearest to x; a zero keeps the sign of x, ±inf beyond the range, and a NaN
// for a NaN.
double NearestDouble(const arf_t x);

} // namespace correct
