// Estimates of the roots for the fast path and the exact path, where the formulas' roots
// are too far off. Only values: whatever is found here is decided there.
#pragma once

#include "certify/Polynomial.h"
#include "math/CComplex.h"

#include <array>

namespace certify {

// Two estimates this close (relative) are taken for a repeated root, worth an exact
// division: the closed forms perturb a k-fold root by about u^(1/k).
inline constexpr double kExactWindow = 0x1p-12;

// The engine's complex numbers and the certification's, the same two doubles.
inline Cx ToCx(const CComplex& z) { return {z.re, z.im}; }
inline CComplex ToComplex(Cx z) { return {z.re, z.im}; }

// |a − b|.
double Distance(Cx a, Cx b);

// Whether two of the m estimates lie within kExactWindow of each other (relative), as the
// estimates of a repeated root do.
bool CloseEstimates(const Cx* z, int m);

// The assignment of rows to distinct columns (columns ≥ rows, at most four) with the least
// total distance: best[r] is row r's column. Ties, and totals that are not finite, go to
// the first order in which the columns are tried (0, 1, 2, 3 first).
void LeastTotalOrder(const double (&distance)[4][4], int rows, int columns, int (&best)[4]);

// LeastTotalOrder on the distances |rows[i] − columns[k]| (n of each), without a modulus
// where it is plain: each row's nearest column by |·|₁, where those are distinct and their
// total, an upper bound of the distances' total (|w| ≤ |w|₁), lies below every other
// distance's lower bound (|w|₁/√2 ≤ |w|): any other order then gives some row a column at
// least that far, so this one is the least, and alone. False where that does not settle
// it (a row not finite among them); best is then to be found the long way.
bool NearestIsLeast(const Cx* rows, const Cx* columns, int n, int (&best)[4]);

// Better estimates than the formula roots of the equation with coefficients A to E, of
// degree n: exact roots found in double, the range repaired, the rest refined by the
// Ehrlich–Aberth iteration (polished: every root not found exact once more). Every slot
// keeps its place; a value that is not finite may remain where nothing better was found.
std::array<Cx, 4> RefinedApproximations(const std::array<CComplex, 5>& coefficients, const std::array<Cx, 4>& formula,
                                        int n, bool polish);

// The roots of Σ q[k]·X^k of degree m (1 to 4), as estimates: a linear or quadratic one
// directly (the quadratic's larger root from the sum whose parts do not cancel, the other
// from the product of the roots), a cubic or quartic by the closed formulas. False where
// they are not all finite numbers.
bool QuotientRoots(const Cx* q, int m, Cx* roots);

// Estimates for roots in groups of sizes far apart: the edges of the Newton polygon whose
// slopes (the sizes of their roots, in log2) lie within 12 of the next one's form a group,
// from coefficient i to coefficient j, and its roots are near those of Σ c_(i+k)·X^k (k ≤
// j − i), solved in a variable scaled to the group's size: to about the ratio of the sizes
// to the next group's. For edges of length one apart, root i is near −c_i/c_(i+1). False
// where all roots form one group, the lowest coefficient is 0, or an estimate is not a
// finite nonzero number.
bool EdgeRoots(const Polynomial& p, std::array<Cx, 4>& roots);

// The power of two that brings the roots near 1: the leading coefficient against the
// lowest nonzero one, log2 of their ratio over the degree between them, rounded.
int BalancingExponent(const Polynomial& p);
// Whether BalancingExponent(p) is surely below 32 in size, from the exponents of those two
// coefficients alone, without the logarithms (where only that size matters). False says
// nothing.
bool SurelyBalanced(const Polynomial& p);

// Whether z is a good start: finite, and its backward error not far off.
bool GoodStart(const Polynomial& p, Cx z);

// Estimates for a stiff equation without iteration: the kept formula roots (keep[i])
// stay, the far-off slots take the roots of the quotient by them (DeflatedRoots) or the
// reversed equation's roots (MixReversedRoots). False where none are found.
bool DeflatedRoots(const Polynomial& p, const std::array<Cx, 4>& formula, const std::array<bool, 4>& keep,
                   std::array<Cx, 4>& mixed);
bool MixReversedRoots(const Polynomial& p, const std::array<Cx, 4>& formula, const std::array<bool, 4>& keep,
                      std::array<Cx, 4>& mixed);

// The values the slots are ordered by: the formula roots, except that where the formulas
// left the double range, the far-off slots take the roots of the equation solved again in
// a variable scaled into range.
std::array<Cx, 4> SlotReferences(const Polynomial& p, const std::array<Cx, 4>& formula,
                                 const std::array<bool, 4>& keep);

} // namespace certify
