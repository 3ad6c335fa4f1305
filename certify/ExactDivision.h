// Exact roots proved in double: a synthetic division that makes no rounding error.
#pragma once

#include "certify/Polynomial.h"

namespace certify {

// Divides p by (X − r) when that is exact: every product and sum of the synthetic
// division free of rounding and the remainder exactly zero. Then r is a root of p
// exactly, quotient is p / (X − r), and the result is true.
bool ExactQuotient(const Polynomial& p, Cx r, Polynomial& quotient);

} // namespace certify
