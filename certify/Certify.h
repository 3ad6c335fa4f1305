// The certification step between the closed-form solvers and what the user sees: checks
// every root the formulas produced, refines those that are not right, and says how
// right each shown root is.
#pragma once

#include "math/CComplex.h"

#include <array>

// One shown root and what is known about it.
struct CertifiedRoot {
    CComplex value;
    // false: the closed formula's value, bit for bit; true: replaced by a refined root.
    bool refined = false;
    // A disk of this radius around value holds `multiplicity` roots of the equation
    // (1 for an isolated root, k for a cluster of k). bounded is false where no bound can
    // be given: a value or coefficient that is not finite, a root beyond the double range.
    bool bounded = false;
    double radius = 0.0;
    int multiplicity = 1;
};

struct CertifiedRoots {
    // The degree found by the degree rule, 0 to 4; roots[0, degree) are used, in the
    // formulas' slot order.
    int degree = 0;
    std::array<CertifiedRoot, 4> roots;
};

// The five coefficients A (X⁴) to E (constant) and the roots the closed formulas gave for
// the degree the degree rule finds (the root-store slots of that degree). Without
// withBounds the roots are certified and refined but get no disks (bounded stays false),
// which is what the texts alone need.
CertifiedRoots CertifyRoots(const std::array<CComplex, 5>& coefficients, const CComplex* formulaRoots,
                            bool withBounds = true);
