// Error-free transformations and the small complex type the certification step computes in.
//
// TwoSum and TwoProd return a rounded result and its rounding error exactly, in
// round-to-nearest, as long as nothing overflows and the product's error does not
// underflow. TwoProd is Dekker's product with Veltkamp's split, so it needs no fused
// multiply-add; a compiler that fused a·b − p into one instruction would make its error
// term wrong, which is why the build forbids contraction and a self-test checks it.
#pragma once

#include <algorithm>
#include <cmath>

#include "math/CorrectMath.h"
#include "math/DoubleDouble.h"

namespace certify {

struct Cx {
    double re = 0.0;
    double im = 0.0;
};

inline Cx operator+(Cx a, Cx b) { return {a.re + b.re, a.im + b.im}; }
inline Cx operator-(Cx a, Cx b) { return {a.re - b.re, a.im - b.im}; }
inline Cx operator*(Cx a, Cx b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
inline Cx operator*(Cx a, double x) { return {a.re * x, a.im * x}; }
inline bool operator==(Cx a, Cx b) { return a.re == b.re && a.im == b.im; }

// |a|: by the plain formula where neither square can overflow or underflow (an error of a
// few units in the last place, which every bound built from it covers), else by the
// correctly rounded hypot.
inline double Abs(Cx a)
{
    const double x = std::fabs(a.re), y = std::fabs(a.im);
    const double big = x > y ? x : y;
    if (big < 0x1p500 && (big > 0x1p-500 || big == 0.0) && (y == 0.0 || y > 0x1p-500) && (x == 0.0 || x > 0x1p-500)) {
        return std::sqrt(x * x + y * y);
    }
    return correct::Hypot(x, y);
}
// |re| + |im|: at least the modulus and at most √2 times it; rounding-error bounds are
// kept in this norm because it adds up part by part.
inline double Norm1(Cx a) { return std::fabs(a.re) + std::fabs(a.im); }
inline Cx Conj(Cx a) { return {a.re, -a.im}; }
inline bool IsFinite(Cx a) { return std::isfinite(a.re) && std::isfinite(a.im); }
// max(|re|, |im|): at most the modulus and at least 1/√2 of it.
inline double LargestPart(Cx z) { return std::max(std::fabs(z.re), std::fabs(z.im)); }
// x·2^e as ldexp gives it: where 2^e is a double, one product by it (TwoTo), without the call.
inline double TimesPowerOfTwo(double x, int e)
{
    return e >= -1074 && e <= 1023 ? x * correct::detail::TwoTo(e) : std::ldexp(x, e);
}
// z·2^exponent, part by part (exact where the parts stay normal).
inline Cx Scaled(Cx z, int exponent)
{
    return exponent == 0 ? z : Cx{TimesPowerOfTwo(z.re, exponent), TimesPowerOfTwo(z.im, exponent)};
}

// a / b by Smith's method, which neither overflows nor underflows where the quotient
// itself is in range.
inline Cx Divide(Cx a, Cx b)
{
    if (std::fabs(b.re) >= std::fabs(b.im)) {
        const double r = b.im / b.re, inverse = 1.0 / (b.re + b.im * r);
        return {(a.re + a.im * r) * inverse, (a.im - a.re * r) * inverse};
    }
    const double r = b.re / b.im, inverse = 1.0 / (b.re * r + b.im);
    return {(a.re * r + a.im) * inverse, (a.im * r - a.re) * inverse};
}

// The principal square root of z from the real square root (correctly rounded by IEEE)
// and the correctly rounded hypot: the same bits on every platform, where the C library's
// complex square root differs from one to the next. Parts beyond 2^1000 or below 2^-1000
// are scaled by a power of four first, so that nothing overflows or loses its digits.
inline Cx SquareRoot(Cx z)
{
    if (z.re == 0.0 && z.im == 0.0) return {0.0, z.im};
    const double big = LargestPart(z);
    const int scale = big > 0x1p1000 ? 2 : big < 0x1p-1000 ? -540 : 0; // the root is scaled back by 2^scale
    const Cx w = Scaled(z, -2 * scale);
    const double t = std::sqrt((std::fabs(w.re) + correct::Hypot(w.re, w.im)) / 2);
    const double other = std::fabs(w.im) / (2 * t);
    return Scaled(w.re >= 0.0 ? Cx{t, std::copysign(other, w.im)} : Cx{other, std::copysign(t, w.im)}, scale);
}

// 1 / b the same way.
inline Cx Reciprocal(Cx b)
{
    if (std::fabs(b.re) >= std::fabs(b.im)) {
        const double r = b.im / b.re, inverse = 1.0 / (b.re + b.im * r);
        return {inverse, -r * inverse};
    }
    const double r = b.re / b.im, inverse = 1.0 / (b.re * r + b.im);
    return {r * inverse, -inverse};
}

inline void TwoSum(double a, double b, double& s, double& e)
{
    s = a + b;
    const double bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}

inline void Split(double a, double& hi, double& lo)
{
    const double c = 134217729.0 * a; // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}

inline void TwoProd(double a, double b, double& p, double& e)
{
    p = a * b;
    double ah, al, bh, bl;
    Split(a, ah, al);
    Split(b, bh, bl);
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// TwoProd with both factors already split (a = ah + al, b = bh + bl), for factors that
// take part in several products.
inline void TwoProd(double a, double ah, double al, double b, double bh, double bl, double& p, double& e)
{
    p = a * b;
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// A point of a compensated Horner evaluation with its parts split once.
struct SplitPoint {
    Cx y;
    double reHigh = 0.0, reLow = 0.0, imHigh = 0.0, imLow = 0.0;
};

inline SplitPoint SplitOf(Cx y)
{
    SplitPoint s;
    s.y = y;
    Split(y.re, s.reHigh, s.reLow);
    Split(y.im, s.imHigh, s.imLow);
    return s;
}

// One step of compensated Horner: h·y + c is p1 − p2 + c.re, p3 + p4 + c.im rounded (the
// result), and error, the sum of the errors of its four products and four sums, is what
// rounding lost (up to the rounding of that sum itself).
inline Cx CompensatedStep(Cx h, const SplitPoint& y, Cx c, Cx& error)
{
    double hrh, hrl, hih, hil;
    Split(h.re, hrh, hrl);
    Split(h.im, hih, hil);
    double p1, e1, p2, e2, p3, e3, p4, e4;
    TwoProd(h.re, hrh, hrl, y.y.re, y.reHigh, y.reLow, p1, e1);
    TwoProd(h.im, hih, hil, y.y.im, y.imHigh, y.imLow, p2, e2);
    TwoProd(h.re, hrh, hrl, y.y.im, y.imHigh, y.imLow, p3, e3);
    TwoProd(h.im, hih, hil, y.y.re, y.reHigh, y.reLow, p4, e4);
    double s1, f1, s2, f2, r1, g1, r2, g2;
    TwoSum(p1, -p2, s1, f1);
    TwoSum(p3, p4, s2, f2);
    TwoSum(s1, c.re, r1, g1);
    TwoSum(s2, c.im, r2, g2);
    error = {((e1 - e2) + f1) + g1, ((e3 + e4) + f2) + g2};
    return {r1, r2};
}

// Unit roundoff.
inline constexpr double kUnit = 0x1p-53;

} // namespace certify
