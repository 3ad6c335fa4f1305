// The certified roots as the layers above see them: each shown root's value, bound,
// multiplicity, how it was decided and its exact form; and the coefficients' typed texts.
#pragma once

#include "math/CComplex.h"

#include <array>
#include <string>

// How a root's value was decided.
enum class RootDecision {
    Fast,     // disks in double-double arithmetic around it
    Exact,    // exact arithmetic: an exact root, or a rational one rounded exactly
    Ball,     // ball arithmetic (Arb) at rising precision, with exact tests on lines
    Unproved, // not decided in the time allowed: the nearest double to the centre of a
              // ball that holds the root (the bound still holds), which may not be the
              // correctly rounded root; also where nothing could be certified
};

// One shown root and what is known about it.
struct CertifiedRoot {
    // Part by part the double nearest to the true root (ties to even); a part beyond the
    // double range is infinite.
    CComplex value;
    // false: the closed formula's value, bit for bit; true: a different value.
    bool refined = false;
    // radius ≥ |value − root|, 0 only where value is the root. bounded is false where no
    // bound can be given: a coefficient that is not finite, a root beyond the double range.
    bool bounded = false;
    double radius = 0.0;
    // How many times the root is a root of the equation, exactly.
    int multiplicity = 1;
    RootDecision decided = RootDecision::Unproved;
    // For RootDecision::Ball, the working precision in bits that decided it.
    long precision = 0;
    // The root's exact value where it is rational, Gaussian rational or a real root of a
    // quadratic factor with rational coefficients ("1/3", "-5/2+3/4i", "(1+√5)/2"), in
    // UTF-8; empty where it has none or none was asked for (CertifyRoots with exactForms).
    std::string exact;
};

struct CertifiedRoots {
    // The degree found by the degree rule, 0 to 4; roots[0, degree) are used, in the
    // formulas' slot order.
    int degree = 0;
    std::array<CertifiedRoot, 4> roots;
    // The roots were decided by exact and ball arithmetic, not by the fast path in double.
    bool escalated = false;
};

// The coefficients as typed: the decimal text of each part in plain ASCII
// ("[+-]digits[.digits][e[+-]digits]"), A to E; an empty text means the part is exactly
// its double.
struct TypedTexts {
    std::array<std::string, 5> re;
    std::array<std::string, 5> im;
};
