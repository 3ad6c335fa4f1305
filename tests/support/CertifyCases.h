// The hard equations with high-precision reference roots (tests/data/certify-cases.tsv) as the
// tests and the benchmarks read them, and root errors measured against those references.
#pragma once

#include "math/CComplex.h"

#include <array>
#include <string>
#include <vector>

// One exact root, each part as a double-double: re = reHi + reLo, im = imHi + imLo, where
// reHi is the double nearest the exact part and reLo the double nearest the remainder.
// A part beyond the double range has an infinite hi and a zero lo.
struct ReferenceRoot {
    double reHi = 0.0, reLo = 0.0, imHi = 0.0, imLo = 0.0;
    // How many roots of the equation equal this one exactly (a cluster 1e-8 wide is not a
    // multiple root); a k-fold root is listed k times.
    int multiplicity = 1;
    // Its text does not depend on errors of up to max(1e-9, 4 ulp) in either part.
    bool wellDetermined = false;

    CComplex Nearest() const { return {reHi, imHi}; }
};

struct CertifyCase {
    int line = 0; // line number in the file
    std::string family, name;
    std::array<CComplex, 5> coefficients; // A (the X⁴ coefficient) to E
    int degree = 0;                       // the power of the highest nonzero coefficient
    std::vector<ReferenceRoot> roots;     // degree entries
};

// Reads the file; throws std::runtime_error, naming the line, when it is missing or a line
// is malformed.
std::vector<CertifyCase> LoadCertifyCases(const std::string& path);

// The file compiled in.
std::string CertifyCasesPath();

// |z − ref|, with the differences of each part taken against the double-double (so a
// distance of 1e-16 relative is measured to a few units in its last place), scaled so that
// neither huge nor tiny parts overflow or underflow on the way. Infinite where the
// reference is not finite or the distance exceeds the double range; NaN for a NaN z.
double DistanceToReference(const CComplex& z, const ReferenceRoot& ref);

// |z − ref| / |ref|, or the distance itself where ref is 0; computed without overflow where
// the distance alone would exceed the double range.
double RelativeErrorToReference(const CComplex& z, const ReferenceRoot& ref);

// The pairing of computed roots to references (tried over all permutations; at most four)
// that minimises the largest RelativeErrorToReference; pairs without a finite error (a NaN
// root, a reference beyond the range) count first, so the other roots still pair best.
// Element k is the reference index of computed[k]. Throws std::invalid_argument when the
// sizes differ.
std::vector<int> PairRoots(const std::vector<CComplex>& computed, const std::vector<ReferenceRoot>& refs);

// Whether ref lies in the disk about z, allowing for the reference's own precision (40
// digits) where a radius is finer than that relative to a huge root, and for the rounding
// of the distance itself (a few units in its last place), which a bound computed in ball
// arithmetic may come as close to as that.
bool Inside(const CComplex& z, double radius, const ReferenceRoot& ref);
