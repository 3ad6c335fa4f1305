// Exact forms of the certified roots: a root that is rational or Gaussian rational, or a
// real root of a quadratic factor with rational coefficients, written exactly ("1/3",
// "-5/2+3/4i", "i", "(1+√5)/2", "-3-2√2", with powers where the digits would run long:
// "1/10^310", "1/2^1075"). Found by factorisation over the rationals and proved with exact
// arithmetic, never read off the decimals; no cube or fourth roots. A radicand keeps the
// square factors a short search (about 20 ms) does not find.
#pragma once

#include "certify/RootTypes.h"
#include "math/CComplex.h"

#include <array>

// Fills roots.roots[i].exact, for i in [0, roots.degree), for the equation CertifyRoots
// certified (the same coefficients and typed texts): the exact form of slot i's root, or
// empty where it has none. It factors a polynomial of degree up to eight, so it is worth
// its cost only where the forms are shown.
void FindExactForms(const std::array<CComplex, 5>& coefficients, const TypedTexts* texts, CertifiedRoots& roots);
