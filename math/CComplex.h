// CComplex: the complex value type every coefficient, intermediate and root is held in.
//
// A plain pair of doubles with free arithmetic operations. Every operation is
// evaluated exactly in the order written next to it, in double precision, with no
// scaling and no zero tests: the solvers' results (signs of zero included) depend
// on these exact steps, so do not "simplify" them. The build disables fused
// multiply-add so that a·b − c·d really is two rounded products and a difference.
#pragma once

#include <array>
#include <cmath>

#include "CorrectMath.h"

struct CComplex {
    double re = 0.0;
    double im = 0.0;

    constexpr CComplex() = default;
    constexpr CComplex(double real, double imag) : re(real), im(imag) {}
};

inline CComplex operator+(const CComplex& a, const CComplex& b) { return {a.re + b.re, a.im + b.im}; }
inline CComplex operator+(const CComplex& a, double x) { return {a.re + x, a.im}; }
inline CComplex operator+(double x, const CComplex& a) { return {a.re + x, a.im}; }

inline CComplex operator-(const CComplex& a, const CComplex& b) { return {a.re - b.re, a.im - b.im}; }
inline CComplex operator-(const CComplex& a, double x) { return {a.re - x, a.im}; }
// Written as 0.0 − a.im rather than −a.im: the two differ in the sign of a zero.
inline CComplex operator-(double x, const CComplex& a) { return {x - a.re, 0.0 - a.im}; }

inline CComplex operator*(const CComplex& a, const CComplex& b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
inline CComplex operator*(const CComplex& a, double x) { return {a.re * x, a.im * x}; }
inline CComplex operator*(double x, const CComplex& a) { return {a.re * x, a.im * x}; }

// The divisor is computed afresh for each part, as the formulas are written.
inline CComplex operator/(const CComplex& a, const CComplex& b)
{
    return {(a.re * b.re + a.im * b.im) / (b.re * b.re + b.im * b.im),
            (a.im * b.re - a.re * b.im) / (b.re * b.re + b.im * b.im)};
}
inline CComplex operator/(const CComplex& a, double x) { return {a.re / x, a.im / x}; }
inline CComplex operator/(double x, const CComplex& a)
{
    return {(x * a.re) / (a.re * a.re + a.im * a.im),
            ((x * (-1.0)) * a.im) / (a.re * a.re + a.im * a.im)};
}

namespace detail {

// The angles Power meets most, times the powers the formulas take (1/2 and 1/3): the
// angle of a negative real number (π, or 2π shortened less π where the imaginary part
// is −0) and of a number just below the positive real axis (2π shortened). Their sines
// and cosines are worked out once, by SinCos itself, so they are the same bits.
struct KnownAngle {
    double angle, sine, cosine;
};
inline const std::array<KnownAngle, 6>& KnownAngles()
{
    static const std::array<KnownAngle, 6> table = [] {
        const double pi = correct::Atan2(0.0, -1.0);
        const double angles[3] = {pi, 6.283185307, -pi + 6.283185307};
        std::array<KnownAngle, 6> out{};
        for (int i = 0; i < 6; ++i) {
            KnownAngle& k = out[i];
            k.angle = angles[i % 3] * (i < 3 ? 0.5 : 0.3333333333333333);
            correct::SinCos(k.angle, k.sine, k.cosine);
        }
        return out;
    }();
    return table;
}

inline void PowerSinCos(double angle, double& sine, double& cosine)
{
    for (const KnownAngle& k : KnownAngles()) {
        if (angle == k.angle) {
            sine = k.sine;
            cosine = k.cosine;
            return;
        }
    }
    correct::SinCos(angle, sine, cosine);
}

} // namespace detail

// a raised to the real power n through the polar form. The angle is taken in
// [0, 2π) (with 2π shortened to 6.283185307), so the root returned for n = 1/2 is the
// one whose angle lies in [0, π) and for n = 1/3 the one in [0, 2π/3).
// The power, the arc tangent, the cosine and the sine are the correctly rounded ones
// (math/CorrectMath.h), never the platform's: the roots' last bits, their signs of zero
// and their order come out the same on every platform.
inline CComplex Power(const CComplex& a, double n)
{
    const double r = correct::Pow(std::sqrt(a.re * a.re + a.im * a.im), n);
    double theta = correct::Atan2(a.im, a.re);
    // An ordinary less-than: atan2 gives −0 for a negative-zero imaginary part with a
    // positive real part, and that angle must stay 0. Moving it to 2π would swap the
    // two roots of many quadratics. The ten-digit constant is deliberate.
    if (theta < 0) {
        theta += 6.283185307;
    }
    double sine, cosine;
    detail::PowerSinCos(theta * n, sine, cosine);
    return {cosine * r, sine * r};
}

// |a|, without overflow or underflow of the squares, correctly rounded. Used by the tests
// that decide when a formula has lost its digits and which intermediate to take, never in
// the formulas' arithmetic itself.
inline double Modulus(const CComplex& a)
{
    return correct::Hypot(a.re, a.im);
}
