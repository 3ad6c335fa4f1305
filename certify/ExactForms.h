// Exact forms of the certified roots: a root that is rational or Gaussian rational, or a
// real root of a quadratic factor with rational coefficients, written exactly ("1/3",
// "-5/2+3/4i", "i", "(1+√5)/2", "-3-2√2", with powers where the digits would run long:
// "1/10^310", "1/2^1075"). Found by factorisation over the rationals and proved with exact
// arithmetic, never read off the decimals; no cube or fourth roots. A radicand keeps the
// square factors a short search (about 20 ms) does not find.
#pragma once

#include "certify/Decimal.h"
#include "certify/RootTypes.h"

namespace certify {

// Fills roots.roots[i].exact, for i in [0, roots.degree), for the equation the roots were
// certified for: the exact form of slot i's root, or empty where it has none.
void FindExactForms(const TypedPolynomial& typed, CertifiedRoots& roots);

} // namespace certify
