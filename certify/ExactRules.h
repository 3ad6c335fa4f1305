// The rules the exact path's proof rests on, reachable from tests: the square-free test
// modulo primes, the Sturm count on a line, the exact test that a part lies on a line,
// the rounding decision of a part's ball (ties to even, the ends of the range), and the
// mirror rule. Exact.cpp puts them together.
#pragma once

#include "certify/FastPath.h"
#include "certify/FlintHeaders.h"
#include "certify/FlintValues.h"

#include <functional>
#include <vector>

namespace certify {

// A Gaussian rational.
struct Gauss {
    Rational re, im;
    bool IsZero() const { return re.IsZero() && im.IsZero(); }
};

// c[k] is the coefficient of X^k; no trailing zero coefficients (the zero polynomial is
// empty). Degree at most four here, so plain loops.
using Poly = std::vector<Gauss>;

// The primes of the modular square-free test: the first two primes ≡ 1 mod 4 above 2^62
// (where −1 has a square root, so that Gaussian integers map to residues).
const std::array<mp_limb_t, 2>& SquareFreePrimes();

// Whether p is surely square-free, from p modulo the primes: each part a/b maps to
// a·b⁻¹ mod q (a prime that divides a denominator is passed over) and i to √−1. Where
// p mod q keeps its degree and is coprime to its derivative, p has no repeated root (a
// repeated root of p would be one of p mod q). Where the degree drops (q divides the
// leading coefficient), nothing follows. false says nothing either (most often p is
// square-free all the same; Yun's decomposition decides).
bool SquareFreeModulo(const Poly& p);

// Whether the real quartic p is its leading coefficient times the square of a monic
// quadratic, set in q: p = a(X² + bX + c)² has b = p₃/2a and c = (p₂/a − b²)/2, and then
// must have p₁ = 2abc and p₀ = ac². The square-free decomposition of such a p without its
// gcds: q twice where q is square-free, else the double root of q four times.
bool SquareOfQuadratic(const Poly& p, Poly& q);

// How many distinct real roots the rational polynomial h (nonzero) has in [lo, hi], both
// ends included, by the Sturm sequence of its square-free part.
int RealRootsIn(const fmpq_poly_t h, const fmpq_t lo, const fmpq_t hi);

// Whether the root of the square-free f in the box (real × imaginary balls, isolating it)
// has its real part (imaginaryPart false) or its imaginary part exactly equal to m: the
// roots of f on that line are the common real roots of the real and imaginary parts of f
// restricted to it; the box holds one root of f, so one such root inside the box is it.
bool PartEquals(const Poly& f, const acb_t box, bool imaginaryPart, const Rational& m);

// A square-free factor's coefficients as the fast path takes them (the disks of
// FastRules.h then hold for the exact factor): each part as hi + lo, the double nearest
// to it and the double nearest to the rest, with error ≥ the distance of the coefficient
// from hi + lo (the sum over its two parts). False where a part leaves the double range or
// f vanishes at 0 (the fast path's roots are nonzero).
bool WideFactor(const Poly& f, WidePolynomial& wide);

// The boxes c + y of f's roots from the m balls ys that isolate the roots of
// g(Y) = f(c + Y) (pairwise apart, one root each), rounded outward: each box holds its
// own root. False where the boxes no longer lie apart after the rounding: a box that met
// another could hold that one's root too, and the part tests (PartEquals) rest on one
// root to a box.
bool ShiftedBoxes(const Gauss& c, acb_srcptr ys, int m, slong prec, acb_ptr out);

// Boxes of the roots of the square-free f of degree m ≥ 1 (its balls at prec in poly; real
// where every coefficient is) from good estimates in start, one each: from each, Newton's
// method at prec, then the square around the disk of radius m·|f(z)/f′(z)| at its last
// point z, which holds a root (|f′/f| = |Σ 1/(z − ζ)| ≤ m/min|z − ζ|). True where the boxes
// lie apart, so that each holds exactly one root (m boxes that each hold one of m roots);
// false where a slope may be 0 or two boxes meet. For a real f, a start below the real axis
// that is the mirror image of one above it (to 20 bits) takes the mirror image of its box,
// which holds the mirror image of a root, a root too; real starts, and starts off the axis
// by 2^-60 of their real parts at most, stay in real balls.
bool NewtonBoxes(const acb_poly_t poly, bool real, acb_srcptr start, int m, slong prec, acb_ptr boxes);
// Whether the root in balls[i] is real, for a factor with real coefficients whose m roots
// the m balls isolate: the mirror image of that root is a root too, and where the mirror
// image of its ball meets no other ball it lies in the same ball, which holds one root.
bool AloneWithMirror(acb_srcptr balls, int m, int i);

// Whether the imaginary part of the root in boxes[i] is exactly 0, for the square-free f
// whose m roots the boxes isolate: by the mirror rule where f is real, else by the exact
// test on the real axis.
bool ImaginaryPartZero(const Poly& f, bool real, acb_srcptr boxes, int m, int i);

// The rounding decision of one part of a root from its ball.
struct PartDecision {
    bool decided = false;
    double value = 0.0;
    // The part's exact value where it was proved (zero or a tie), for the bound.
    bool exact = false;
    Rational exactValue;
};

// Rounds the part ball to nearest, ties to even: decided where both ends of the ball
// round to one double (the exact rounding of NearestDouble, subnormals and overflow
// included); where the ball holds zero or the boundary between two adjacent doubles and
// cannot tell by itself, equals(m) says whether the part is exactly m, and a part exactly
// on a boundary goes to the even double.
PartDecision DecidePart(const arb_t part, const std::function<bool(const Rational&)>& equals);

} // namespace certify
