// Double-double arithmetic for the fast first step of math/CorrectMath.cpp: a number as
// an unevaluated sum hi + lo of two doubles with |lo| ≤ half a unit of hi's last place.
//
// Built from the error-free transformations (TwoSum, FastTwoSum, Dekker's TwoProd with
// Veltkamp's split) in round-to-nearest, without fused multiply-add: the build forbids
// contraction (-ffp-contract=off), which these need. Every bound below holds where nothing
// overflows and no product's error term underflows (the callers keep their numbers
// between 2^-900 and 2^900 in magnitude, or zero). With u = 2^-53 (Joldes, Muller and
// Popescu's analysis of these algorithms):
//   Add(a, b)     relative error ≤ 3u²/(1 − 4u) < 2^-104 of |a + b|
//   Mul(a, b)     relative error ≤ 5u² < 2^-103 (hi·hi exact, cross terms rounded)
//   Mul(a, d)     relative error ≤ 2u² < 2^-104
//   Div(a, b)     relative error ≤ 15u² < 2^-102
// The callers use 2^-100 for all of them.
#pragma once

#include <bit>
#include <cstdint>

namespace correct::detail {

// The biased exponent field of x: 0 for zeros and subnormals, 2047 for infinities and NaN,
// else ilogb(x) + 1023.
inline int ExponentBits(double x) { return static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7ff); }

// ilogb(x) for a finite x ≠ 0, subnormals included, from its bits.
inline int BinaryExponent(double x)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63);
    const int field = static_cast<int>(bits >> 52);
    return field != 0 ? field - 1023 : -1074 + (63 - std::countl_zero(bits));
}

// Whether x's significand is 1 exactly (x a power of two, where x is normal).
inline bool SignificandIsOne(double x) { return (std::bit_cast<std::uint64_t>(x) & ((std::uint64_t{1} << 52) - 1)) == 0; }

// 2^e for −1074 ≤ e ≤ 1023 (subnormal below −1022), from its bits. A product by it is
// ldexp's value bit for bit (one correctly rounded product), without the call.
inline double TwoTo(int e)
{
    return std::bit_cast<double>(e >= -1022 ? static_cast<std::uint64_t>(e + 1023) << 52
                                            : std::uint64_t{1} << (e + 1074));
}


struct DD {
    double hi = 0.0, lo = 0.0;
};

// s + e = a + b exactly.
inline void TwoSum(double a, double b, double& s, double& e)
{
    s = a + b;
    const double bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}

// s + e = a + b exactly, where a's exponent is at least b's (or a = 0).
inline void FastTwoSum(double a, double b, double& s, double& e)
{
    s = a + b;
    e = b - (s - a);
}

// p + e = a·b exactly (Veltkamp's split into 26 and 27 bits, Dekker's product).
inline void TwoProd(double a, double b, double& p, double& e)
{
    constexpr double kSplit = 134217729.0; // 2^27 + 1
    const double ca = kSplit * a, cb = kSplit * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    p = a * b;
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

inline DD Normalized(double hi, double lo)
{
    DD r;
    FastTwoSum(hi, lo, r.hi, r.lo);
    return r;
}

inline DD Neg(DD a) { return {-a.hi, -a.lo}; }

inline DD Add(DD a, DD b)
{
    double s, e, t, f;
    TwoSum(a.hi, b.hi, s, e);
    TwoSum(a.lo, b.lo, t, f);
    e += t;
    FastTwoSum(s, e, s, e);
    e += f;
    return Normalized(s, e);
}

inline DD Add(DD a, double b)
{
    double s, e;
    TwoSum(a.hi, b, s, e);
    e += a.lo;
    return Normalized(s, e);
}

inline DD Mul(DD a, DD b)
{
    double p, e;
    TwoProd(a.hi, b.hi, p, e);
    e += a.hi * b.lo + a.lo * b.hi;
    return Normalized(p, e);
}

inline DD Mul(DD a, double b)
{
    double p, e;
    TwoProd(a.hi, b, p, e);
    e += a.lo * b;
    return Normalized(p, e);
}

inline DD Div(DD a, DD b)
{
    const double q1 = a.hi / b.hi;
    const DD r = Add(a, Neg(Mul(b, q1)));
    const double q2 = r.hi / b.hi;
    const DD r2 = Add(r, Neg(Mul(b, q2)));
    const double q3 = r2.hi / b.hi;
    double s, e;
    FastTwoSum(q1, q2, s, e);
    return Add(DD{s, e}, q3);
}

} // namespace correct::detail
