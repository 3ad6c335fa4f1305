// Guaranteed inclusion disks for the shown roots: Gerschgorin disks of the Weierstrass
// corrections, shrunk by the secular bound where a disk is isolated, and Pellet's test
// around the centre of a cluster.
#pragma once

#include "certify/Certify.h"
#include "certify/Polynomial.h"

namespace certify {

// Taylor coefficients of p at c in scaled coordinates: p(c + t) = 2^valueExponent ·
// Σ b_j·(t·2^-pointExponent)^j, with |b_j − computed b_j| ≤ error_j. b_0 is evaluated by
// compensated Horner, the others by the plain Taylor shift.
struct TaylorExpansion {
    std::array<Cx, 5> b{};
    std::array<double, 5> error{};
    int degree = 0;
    int pointExponent = 0;
    int valueExponent = 0;
};
TaylorExpansion TaylorAt(const Polynomial& p, Cx c);

// A radius ρ ≤ limit for which Pellet's test proves that D(c, ρ) holds exactly k roots,
// searched upward from the smallest radius the coefficients allow; negative when none passes.
double PelletRadius(const TaylorExpansion& t, int k, double limit);

// Fills bounded, radius and multiplicity of roots[0, p.degree) for the values z, where
// exact[i] says that z[i] was proved a root exactly. For a polynomial with real
// coefficients, a root with onAxis[i] whose disk is proved to hold a real root is moved
// onto the real axis (its value in roots[i] changes).
void Enclose(const Polynomial& p, const std::array<Cx, 4>& z, const std::array<bool, 4>& exact,
             const std::array<bool, 4>& onAxis, std::array<CertifiedRoot, 4>& roots);

} // namespace certify
