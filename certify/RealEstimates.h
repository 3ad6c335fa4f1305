// Estimates of the roots of a real equation in real arithmetic: the quartic split into two
// real quadratic factors from the largest real root of its resolvent cubic, the cubic into
// a real root and a quadratic factor, each split polished by Newton's method on the
// factors' coefficients, and every quadratic solved by the formula that does not cancel.
// Cheaper than the closed formulas in complex arithmetic, and right to nearly every digit
// where those lose the small roots beside large ones. Only values: the fast path decides.
#pragma once

#include "certify/ErrorFree.h"

namespace certify {

// How the resolvent cubic's root gets its first value. Both give the same bits on every
// platform, and Newton's method refines either; the estimates, and so the last digits of
// the bounds, differ a little between them.
enum class CubicStart {
    ClosedForm, // Cardano's and the trigonometric formula, with correctly rounded cube
                // root, arc cosine and cosine: the window's and the companion's answers
    BasicOperations, // the same roots from +, −, ×, ÷ and √ alone, at a tenth of the cost:
                     // the batch answers, which have no earlier bounds to keep
};

// The roots of Σ c[k]·X^k (real, c[n] ≠ 0, n from 1 to 4) as estimates in roots[0, n): real
// roots with an imaginary part of +0, complex ones in pairs that are each other's conjugate
// bit for bit (the one with the positive imaginary part first), an exact 0 for each trailing
// zero coefficient. False where they are not all finite numbers (coefficients too far apart
// for one scale, say); roots then holds nothing of use.
bool RealEstimates(const double* c, int n, Cx* roots, CubicStart start);

} // namespace certify
