// The fast path in double: from good approximations of the simple roots, one
// compensated Newton step on the coefficients to about 106 bits, and a rigorous disk
// around its result; where the disk lies inside one rounding cell of each part, the
// correctly rounded root is decided. Almost every root of an ordinary equation ends here.
#pragma once

#include "certify/Bound.h"
#include "certify/Decimal.h"
#include "certify/ErrorFree.h"

#include <array>
#include <functional>

namespace certify {

// A coefficient to about 106 bits: the exact value c has |c − (hi + lo)| ≤ error.
struct WideCoefficient {
    Cx hi;
    Cx lo;
    double error = 0.0;
};

// The coefficient whose real and imaginary parts are re and im: hi and lo as they stand,
// the error the sum of theirs.
inline WideCoefficient FromDoubleDoubles(const DoubleDouble& re, const DoubleDouble& im)
{
    return {{re.hi, im.hi}, {re.lo, im.lo}, (Upper::Exactly(re.error) + Upper::Exactly(im.error)).Value()};
}

// Whether the part is its double hi exactly.
inline bool IsExactDouble(const DoubleDouble& d) { return d.lo == 0.0 && d.error == 0.0; }

struct WidePolynomial {
    int degree = 0;
    std::array<WideCoefficient, 5> c{}; // c[k] for X^k
    // Every coefficient is its double exactly (no lo parts, no errors).
    bool doubles = true;
    // Every coefficient is real (hi and lo), so is every typed value (FindSymmetries).
    bool real = false;
    // The roots lie symmetric to the real axis (every coefficient a real multiple of one
    // number) or to the imaginary axis (the same for c_k·i^k); such a symmetric root
    // whose disk is alone with its mirror image lies on the axis.
    bool realAxisSymmetric = false;
    bool imaginaryAxisSymmetric = false;
};

// A start with a backward error above this (by plain Horner, an estimate) is far off: a
// small root beside a large one that the formulas lost, not a root a few digits off. One
// pass cannot decide it, so the fast path does not try.
inline constexpr double kFarOff = 0x1p-20;

// Fills in the symmetries from the coefficients.
void FindSymmetries(WidePolynomial& p);

// What the fast path proved of one root.
struct FastRoot {
    Cx value;          // the correctly rounded root
    double bound = 0.0; // ≥ |value − root|, 0 where value is the root
};

// Decides the roots of p (degree n ≥ 1, p(0) ≠ 0) from the approximations z[0, n), one
// root each: true when every disk is isolated from the others (so each holds exactly one
// simple root) and every part's rounding is decided; false when any is not, or when the
// magnitudes leave the range where every step in double is safe. Estimates that are
// polished (right to nearly every digit, as RealEstimates gives them) skip the plain
// Newton step that brings formula roots a few digits off nearer first.
bool DecideFast(const WidePolynomial& p, const Cx* z, FastRoot* roots, bool polished = false);

// The same decision in one pass for a real p (degree n ≥ 1, p(0) ≠ 0, coefficients and
// points in range) from polished estimates that are real or exact conjugate pairs, as
// RealEstimates gives them, with bounds in plain double rounded outward once per
// expression rather than step by step: true where every root is decided (its bound is
// then a little wider than DecideFast's), false where DecideFast has to try.
bool DecideRealFast(const WidePolynomial& p, const Cx* z, FastRoot* roots);

// p(z) and p′(z) of the exact polynomial (the typed coefficients), each with an upper
// bound of its error: the compensated evaluation the fast path uses (its bounds:
// EvaluationError and SlopeError in FastRules.h, over the moduli and the typed errors).
struct WideEvaluation {
    Cx value;
    Upper valueError;
    Cx slope;
    Upper slopeError;
};
WideEvaluation EvaluateWide(const WidePolynomial& p, Cx z);

// p(z) and p′(z) with their error bounds by another evaluation than the compensated one
// (see DecideFastWithValues).
using PointValues = std::function<WideEvaluation(Cx)>;

// DecideFast from polished estimates in range, with the values and slopes at the points
// from values: p(z) and p′(z) of the exact polynomial p stands for, each within its error
// bound. Where they are far more precise than the compensated evaluation (balls of a few
// hundred bits), the roots of a tight cluster are decided too: there the slope is so
// small against the compensated value's error that the Newton step's error reaches the
// rounding cells of the roots' small parts.
bool DecideFastWithValues(const WidePolynomial& p, const Cx* z, const PointValues& values, FastRoot* roots);

// Whether the double value is the root of p in the disk D(centre, radius), which holds
// one root: value lies in the disk (a distinct root may round to the same double as an
// exact one beside it), and exact division by X − value leaves no remainder, for p with
// coefficients that are doubles exactly (the typed ones may not be).
bool ProvesDoubleRoot(const WidePolynomial& p, Cx value, Cx centre, Upper radius);

// The value alone (for the start-up self-test).
Cx WideValue(const WidePolynomial& p, Cx z);

// The polynomial of one root's frame: q(Y) = 2^t·p(2^s·Y), t bringing the largest
// coefficient near 1, for points Y of modulus about 1. Multiplying by powers of two is
// exact for hi; a coefficient or a part that would fall below 2^-400 is left out and its
// modulus goes into its error bound (at most 2^-399 in the 1-norm, whose powers of Y add
// at most 2^4), and so does a lo part that would turn subnormal. False where an error
// bound overflows.
struct Frame {
    WidePolynomial q;
    int s = 0;
    int t = 0;
};
bool MakeFrame(const WidePolynomial& p, int s, Frame& frame);

} // namespace certify
