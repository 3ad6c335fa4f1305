// SolveEquation: the degree rule, the range scaling, and the linear and quadratic solvers.
#include "solver/Solvers.h"

#include "solver/Degree.h"
#include "solver/RootStore.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// The largest finite part of z, or 0 when it has none.
double LargestPart(const CComplex& z)
{
    double largest = 0.0;
    for (double part : {z.re, z.im}) {
        if (std::isfinite(part)) {
            largest = std::max(largest, std::fabs(part));
        }
    }
    return largest;
}

CComplex Scaled(const CComplex& z, int exponent)
{
    return {std::ldexp(z.re, exponent), std::ldexp(z.im, exponent)};
}

// z·powerOfTwo for a normal power of two: rounded once, exactly like ldexp's result
// (overflow, underflow, signed zeros and NaNs included).
CComplex Scaled(const CComplex& z, double powerOfTwo)
{
    return {z.re * powerOfTwo, z.im * powerOfTwo};
}

} // namespace

void SolveEquation(CComplex A, CComplex B, CComplex C, CComplex D, CComplex E)
{
    const int degree = FindDegree(A, B, C, D);
    if (degree == 0) {
        return;
    }

    // Every solver divides by its leading coefficient and by its square or cube, which
    // overflow or underflow long before the roots leave the double range. Multiplying
    // all five coefficients by one power of two leaves the roots unchanged and is exact;
    // bringing the leading coefficient's largest part into [1, 2) keeps those divisors
    // in range. A leading coefficient of 1 gives the exponent 0 and changes nothing.
    const CComplex* coefficients[] = {&E, &D, &C, &B, &A};
    const double largest = LargestPart(*coefficients[degree]);
    if (largest > 0.0) {
        int exponent = 0;
        std::frexp(largest, &exponent); // largest = f·2^exponent, f in [0.5, 1)
        const int shift = 1 - exponent;
        if (shift != 0) {
            // When 2^shift is a normal double, one product with it rounds exactly as
            // ldexp does and is cheaper; ldexp remains for the other shifts.
            const bool normal = shift >= -1022 && shift <= 1023;
            const double powerOfTwo =
                normal ? std::bit_cast<double>(static_cast<std::uint64_t>(shift + 1023) << 52) : 0.0;
            for (CComplex* z : {&A, &B, &C, &D, &E}) {
                *z = normal ? Scaled(*z, powerOfTwo) : Scaled(*z, shift);
            }
        }
    }

    switch (degree) {
    case 4: SolveQuartic(A, B, C, D, E); break;
    case 3: SolveCubic(B, C, D, E); break;
    case 2: SolveQuadratic(C, D, E); break;
    default: SolveLinear(D, E); break;
    }
}

void SolveLinear(CComplex a, CComplex b)
{
    g_linearRoot[0] = ((-1.0) * b) / a;
}

void SolveQuadratic(CComplex a, CComplex b, CComplex c)
{
    // 4.0 × a, 2.0 × a and (−1.0) × b are real-times-complex products; they decide the
    // signs of the zero parts that reach Power's angle, and so the order of the roots.
    const CComplex disc = (b * b) - ((4.0 * a) * c);
    // Both roots use the same square root; it is the same call either way, so it is made once.
    const CComplex root = Power(disc, 0.5);
    g_quadraticRoots[0] = (((-1.0) * b) + root) / (2.0 * a);
    g_quadraticRoots[1] = (((-1.0) * b) + (root * g_minusOne)) / (2.0 * a);
}
