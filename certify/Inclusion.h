// Guaranteed inclusion disks for the shown roots: Gerschgorin disks of the Weierstrass
// corrections, shrunk by the secular bound where a disk is isolated, and Pellet's test
// around the centre of a cluster.
#pragma once

#include "certify/Certify.h"
#include "certify/Polynomial.h"

namespace certify {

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
