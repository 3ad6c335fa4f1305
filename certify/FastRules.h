// The rules the fast path's proof rests on, one function each, with the argument for it
// above it. FastPath.cpp puts them together; the tests call them at their edges. Bounds
// are Upper and Lower (certify/Bound.h), so each rounds outward by its type.
#pragma once

#include "certify/Bound.h"
#include "certify/ErrorFree.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace certify {

// ---------------------------------------------------------------------------------------
// Compensated evaluation.

// The error of Horner's rule made compensated (FastPath.cpp's Evaluate), in the 1-norm,
// for the polynomial with coefficients hi_k + lo_k (|lo_k|₁ ≤ u·|hi_k|₁) at y, with
// size = S = Σ|hi_k|₁·|y|₁^k (an upper bound), typed = Σ error_k·|y|₁^k (the distance of
// the typed coefficients from hi + lo) and value the computed result:
// each rounding error ε_k of step k is at most 3u(1 + γ)·S_k, and lo_k at most u·|hi_k|₁,
// so the correction sums to at most (3n + 1)u·S and its plain evaluation errs by γ_{3n+3}
// of that; the final sum adds one rounding per part (2u·|value|₁). (16n(n + 1) +
// 8(n + 1))u²·S covers the first two with room to spare; 2^-1000 covers error terms that
// underflowed.
inline Upper EvaluationError(int n, Upper size, Upper value, Upper typed)
{
    const double u2 = kUnit * kUnit;
    return Upper::Exactly((16.0 * n * (n + 1) + 8.0 * (n + 1)) * u2) * size + Upper::Exactly(2.0 * kUnit) * value +
           typed + Upper::Exactly(0x1p-1000);
}

// The error of the plain Horner evaluation of the derivative alongside, with
// slopeSize = S′ = Σk|hi_k|₁·|y|₁^(k−1) and typedSlope its share of the typed errors: at
// most (8n + 8)u·S′ (n products and sums of complex numbers, and the lo parts left out).
inline Upper SlopeError(int n, Upper slopeSize, Upper typedSlope)
{
    return Upper::Exactly((8.0 * n + 8.0) * kUnit) * slopeSize + typedSlope + Upper::Exactly(0x1p-1000);
}

// ---------------------------------------------------------------------------------------
// Disks.

// A lower bound of |a − b| from the rounded difference: its larger part (at most √2
// below the modulus). The difference of the parts is rounded once.
inline Lower DistanceBelow(Cx a, Cx b) { return Lower::Computed(LargestPart(a - b), 1); }

// The Weierstrass–Gerschgorin radius of a point z_i among n points z_j for p of degree n
// with leading coefficient a: with W_i = p(z_i)/(a·Π_{j≠i}(z_i − z_j)), the roots of p are
// the eigenvalues of diag(z) − 1·Wᵀ, and Gerschgorin's theorem (by columns) puts them in
// the union of the disks D(z_i, n|W_i|); a union of k of them apart from the others holds
// exactly k roots. So n·|p(z_i)|/(|a|·Π|z_i − z_j|) is a radius, from an upper bound of
// |p(z_i)| and lower bounds of |a| and of the n − 1 distances (gaps).
[[gnu::always_inline]] inline Upper WeierstrassRadius(int n, Upper value, Lower leading, const Lower* gaps)
{
    Lower product = leading;
    for (int j = 0; j < n - 1; ++j) product *= gaps[j];
    if (!(product.Value() > 0.0)) return Upper::Exactly(INFINITY);
    return Upper::Exactly(n) * (value / product);
}

// The same for magnitudes far outside the range of a double: the product of |a| and the
// gaps as mantissa·2^exponent (neither overflows nor underflows), and the value given as
// the frame's value times 2^-valueExponent (FastPath.cpp's frames). The radius is rounded
// up where it leaves the normal range.
inline Upper WeierstrassRadiusScaled(int n, Upper value, int valueExponent, Lower leading, const Lower* gaps)
{
    int exponent = 0, e = 0;
    Lower mantissa = Lower::Exactly(std::frexp(leading.Value(), &exponent));
    for (int j = 0; j < n - 1; ++j) {
        mantissa *= Lower::Exactly(std::frexp(gaps[j].Value(), &e));
        exponent += e;
    }
    if (!(mantissa.Value() > 0.0)) return Upper::Exactly(INFINITY);
    const double radius = (Upper::Exactly(n) * (value / mantissa)).Value();
    const double scaled = std::ldexp(radius, -valueExponent - exponent);
    return Upper::Exactly(radius > 0.0 && scaled < 0x1p-1022 ? scaled + 0x1p-1074 : scaled);
}

// Whether the disks D(z_i, r_i) and D(z_j, r_j) are apart, from a lower bound of the
// distance of their centres: then each of a set of pairwise apart disks holds one root.
inline bool Apart(Lower gap, Upper ri, Upper rj) { return gap.Value() > (ri + rj).Value(); }

// σ_i ≥ |Σ_{j≠i} 1/(z_i − ζ_j)| over the other roots ζ_j, each within r_j of z_j:
// |z_i − ζ_j| ≥ |z_i − z_j| − r_j, from lower bounds of the distances (gaps) and upper
// bounds of the other radii, for the count = n − 1 others. Infinite where a gap does not
// exceed its radius.
[[gnu::always_inline]] inline Upper SigmaBound(const Lower* gaps, const Upper* radii, int count)
{
    Upper sigma = Upper::Exactly(0.0);
    for (int j = 0; j < count; ++j) {
        const Lower distance = gaps[j] - radii[j];
        if (!(distance.Value() > 0.0)) return Upper::Exactly(INFINITY);
        sigma += Upper::Exactly(1.0) / distance;
    }
    return sigma;
}

// The error of one Newton step z_i − Ñ towards the root ζ_i in z_i's disk of radius R_i,
// with Ñ the computed p(z_i)/p′(z_i): with d = z_i − ζ_i and N the exact quotient,
// p′/p = 1/d + S with |S| ≤ σ, so d = N(1 + dS) and |d − N| ≤ |N|·|d|·σ ≤ |N|·R_i·σ
// (relative = R_i·σ, at most 1/2). Ñ differs from N by what the errors of p and p′
// (valueError, slopeError) and the division (a relative 2^-46, ScaledQuotient in FastPath.cpp)
// allow, with slopeBelow ≤ |p′(z_i)| and newtonNorm = |Ñ|₁ (the 1-norm of the computed
// quotient, rounded up): |N| ≤ |Ñ|(1 + 2^-46) + what the errors move it. Returns a bound
// of |z_i − Ñ − ζ_i|.
[[gnu::always_inline]] inline Upper NewtonStepError(Upper valueError, Upper slopeError, Lower slopeBelow, Upper newtonNorm, Upper relative)
{
    const Upper newtonSize = newtonNorm * Upper::Exactly(1.0 + 0x1p-46);
    const Upper quotient = (valueError + newtonSize * slopeError) / slopeBelow + Upper::Exactly(0x1p-46) * newtonSize;
    return quotient + (newtonSize + quotient) * relative;
}

// |a| from below for a coefficient typed as hi + lo within error: |hi| less what the lo
// part and the error may take away (the larger part of hi: at most the modulus).
inline Lower LeadingBelow(Cx hi, Cx lo, double error)
{
    return Lower::Exactly(LargestPart(hi)) - (Upper::Computed(Norm1(lo), 1) + Upper::Exactly(error));
}

// x·2^e for a bound x ≥ 0, rounded up where it leaves the normal range below (the scaling
// is exact above it).
inline double ScaledBound(double x, int e)
{
    const double y = std::ldexp(x, e);
    return x > 0.0 && y < 0x1p-1022 ? y + 0x1p-1074 : y;
}

// ---------------------------------------------------------------------------------------
// Plain bounds (DecideRealFast in FastPath.cpp), where Upper's bookkeeping would cost more
// than the decision itself.

// x rounded outward once for a whole expression: x ≥ 0 is the computed value of an
// expression of at most 40 roundings (sums, products and quotients of nonnegative numbers,
// each an exact double or an upper bound of what it stands for, or a lower bound where it
// divides), in which a result below the normal range is only added to other terms or
// multiplied by factors of at most 1 from there on, unless it is first added to a normal
// term of 2^-1000 or more. Each normal rounding is a factor within (1 ± u), so the exact
// value is at most x·(1 + u)^40/(1 − u)^40 < x·(1 + 81u); a result below the normal range
// errs by at most 2^-1075, which a term of 2^-1000 absorbs as a relative 2^-74, and which
// otherwise stays at most 2^-1075 each, 40·2^-1075 in all, below the 2^-1060 added. The
// factor 1 + 2^-45 (256u) and its own rounding leave more than 81u above x, and adding
// 2^-1060 never rounds below.
inline constexpr double kPlainOut = 0x1p-45;
inline constexpr double kPlainTiny = 0x1p-1060;
inline double PlainUp(double x) { return x * (1.0 + kPlainOut) + kPlainTiny; }
// The same from below, for x ≥ 0 computed by such an expression, or by one difference
// a − b of a lower bound a and an upper bound b (at most 2^-1075 off, or a factor 1 ± u):
// at most the exact value (and possibly negative, which the caller rejects).
inline double PlainDown(double x) { return x * (1.0 - kPlainOut) - kPlainTiny; }

// The rules above in plain double, each one expression rounded outward once: the same
// formulas from the same kinds of bounds (upper bounds, and lower bounds where they divide
// or are subtracted from), so each stays within a relative 2^-44 of its Upper form.

inline double PlainEvaluationError(int n, double size, double value, double typed)
{
    return PlainUp((16.0 * n * (n + 1) + 8.0 * (n + 1)) * (kUnit * kUnit) * size + 2.0 * kUnit * value + typed +
                   0x1p-1000);
}

inline double PlainSlopeError(int n, double slopeSize, double typedSlope)
{
    return PlainUp((8.0 * n + 8.0) * kUnit * slopeSize + typedSlope + 0x1p-1000);
}

// With the product of |a| and the n − 1 gaps normal (DecideRealFast's range); infinite or
// NaN where it is not positive.
inline double PlainWeierstrassRadius(int n, double value, double leading, const double* gaps)
{
    double product = leading;
    for (int j = 0; j + 1 < n; ++j) product *= gaps[j];
    if (!(product > 0.0)) return INFINITY;
    return PlainUp(n * value / product);
}

inline double PlainSigmaBound(const double* gaps, const double* radii, int count)
{
    double sigma = 0.0;
    for (int j = 0; j < count; ++j) {
        const double distance = PlainDown(gaps[j] - radii[j]);
        if (!(distance > 0.0)) return INFINITY;
        sigma += 1.0 / distance;
    }
    return PlainUp(sigma);
}

// newtonNorm: |Ñ|₁ as computed (one rounding), 0 or at least 2^-1000, so that no error of
// the subnormal range meets the slope's error.
inline double PlainNewtonStepError(double valueError, double slopeError, double slopeBelow, double newtonNorm,
                                   double relative)
{
    const double newtonSize = newtonNorm * (1.0 + 0x1p-46);
    const double quotient = (valueError + newtonSize * slopeError) / slopeBelow + 0x1p-46 * newtonSize;
    return PlainUp(quotient + (newtonSize + quotient) * relative);
}

// ---------------------------------------------------------------------------------------
// Rounding.

// The exponent field of a double, and 2^e for a normal power of two, by their bits.
inline int ExponentField(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return static_cast<int>((bits >> 52) & 0x7ff);
}

inline double PowerOfTwo(int e)
{
    const std::uint64_t bits = static_cast<std::uint64_t>(e + 1023) << 52;
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// A part smaller than this is too close to the subnormal range for its rounding cell to
// be told apart in double; such a part is left to the exact path.
inline constexpr double kSmallestPart = 0x1p-900;

// Whether every real number within r of h + l rounds to h, and nothing else: |l| + r
// below half the smaller of the gaps to h's neighbours. h is a double, so the numbers
// rounding to it are those within half a gap of it; the gap below a power of two is half
// the one above (so a part just below 2^k must stay within 2^(k−54)). Ties are never
// decided here (strictly below): they are left to exact arithmetic.
[[gnu::always_inline]] inline bool RoundsTo(double h, double l, Upper r)
{
    if (!(std::fabs(h) >= kSmallestPart) || !std::isfinite(h)) return false;
    std::uint64_t bits;
    std::memcpy(&bits, &h, sizeof bits);
    const bool powerOfTwo = (bits & ((std::uint64_t{1} << 52) - 1)) == 0;
    const double halfGap = PowerOfTwo(ExponentField(h) - 1023 - 53 - (powerOfTwo ? 1 : 0));
    return (Upper::Exactly(std::fabs(l)) + r).Value() < halfGap;
}

// The mirror rule: the roots of a polynomial symmetric to an axis come in mirror pairs
// (z and its image). A root in a disk D(z_i, r_i) that reaches the axis, whose mirror
// image mirror (of z_i) lies apart from every other disk (by a lower bound of the
// distance), has its image in a disk that holds only it; the image is a root, in D(z_i's
// mirror, r_i), which then meets only z_i's own disk: so the image is the root itself, on
// the axis.
[[gnu::always_inline]] inline bool AloneWithMirror(Cx mirror, Upper reach, const Cx* z, const Upper* radii, int n, int i)
{
    for (int j = 0; j < n; ++j) {
        if (j != i && !Apart(DistanceBelow(mirror, z[j]), reach, radii[j])) return false;
    }
    return true;
}

} // namespace certify
