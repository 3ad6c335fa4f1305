// The roots of the exact equation decided with exact and ball arithmetic: the way every
// root is settled that the fast path in double cannot settle (repeated and clustered
// roots, parts that are exactly zero or exactly halfway between two doubles, magnitudes
// near the ends of the double range, builds whose error-free products are not exact).
//
// The coefficients are the Gaussian rationals typed. Yun's square-free decomposition gives
// every distinct root its exact multiplicity; the roots of each square-free factor are
// isolated in balls at rising precision until each part of each ball rounds to one double
// (Ziv's strategy), and a part that lies exactly on zero or on a rounding boundary is
// proved to lie there with exact arithmetic on the line it lies on.
#pragma once

#include "certify/Certify.h"
#include "certify/Decimal.h"
#include "certify/ErrorFree.h"
#include "certify/FastPath.h"

#include <array>

namespace certify {

// Fills value, bounded, radius and multiplicity of roots[0, degree): each value is the
// correctly rounded root of the exact polynomial, each radius bounds its distance from
// that root (a zero part is +0: its sign is the caller's). formula[i] is the formulas' root
// of slot i: one that is exactly a root keeps its slot; approximation[i] is the best estimate of slot i's root, by which the other
// roots are given to the slots (each root to as many slots as its multiplicity).
// With fastFactors, a square-free factor of lower degree than the equation is decided by
// the fast path in double-double first (its roots are simple), by balls where that fails.
// With onlyRepeated, the cheap way or not at all: false, and roots untouched, where the
// equation has no repeated root or a factor would need balls. True otherwise. With
// fitPrecision (answers whose bounds need not be the window's bit for bit), the balls of a
// square-free equation start at the precision the approximations' smallest parts need, and
// Newton's method root by root, from the approximations or from the roots of the Newton
// polygon's binomials, tries before the simultaneous iteration.
bool DecideExactly(const TypedPolynomial& p, const std::array<Cx, 4>& formula,
                   const std::array<Cx, 4>& approximation, std::array<CertifiedRoot, 4>& roots,
                   bool fastFactors, bool onlyRepeated = false, bool fitPrecision = false);

// The fast path's decision from the polished estimates of every root (a simple root
// each), with the values and slopes at its points in ball arithmetic of a few hundred bits
// on the exact polynomial: a cluster's roots, which the compensated evaluation leaves a
// few bits short, at a fraction of the cost of the ball iteration. Fills roots[0, degree)
// in the estimates' order, each decided Fast; false, roots untouched, where it does not
// decide them all. (Its bounds are not the ball iteration's.)
bool DecideWithBallValues(const TypedPolynomial& typed, const WidePolynomial& wide, const std::array<Cx, 4>& estimate,
                          std::array<CertifiedRoot, 4>& roots);

// How long the ball iteration of one equation may take, in seconds (0.4 unless set): a
// root not decided by then is shown unproved (RootDecision::Unproved).
void SetExactTimeLimit(double seconds);

} // namespace certify
