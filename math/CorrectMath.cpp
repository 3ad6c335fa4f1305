// Correctly rounded functions, by Ziv's strategy on rigorous balls: the function is
// evaluated in Arb's ball arithmetic at 64 bits, and where every number of the ball
// rounds to one double, that double is the answer; where the ball straddles a rounding
// boundary the evaluation is repeated with twice the bits. Rounding a ball's ends to
// double is done exactly, with the double exponent range: to 53 bits from 2^-1022 up, to
// multiples of 2^-1074 below (subnormals), ±inf from 2^1024 on (past the largest double
// and half its last unit, where rounding to nearest overflows).
//
// A ball never decides a value that is a double or a midpoint between two doubles
// exactly while its width stays positive, unless the value is a double and the ball's
// ends round to it. So the arguments whose values are exact in that way are answered
// without balls: the special values of C99 Annex F (zeros, infinities, NaN, sin 0, cos 0,
// log2 of a power of two, exp2 of an integer, acos 1, pow with x = 1 or y = 0, …), and
// the exact midpoints of pow and hypot, which are found and checked in exact arithmetic.
// Every other value of these functions at doubles is irrational or not a midpoint, so
// the loop ends. Hypot has a faster path: its value decided in double-double arithmetic
// with an error bound, the balls only near a rounding boundary.
#include "CorrectMath.h"
#include "CorrectMathTables.h"
#include "DoubleDouble.h"
#include "NearestDouble.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#if __has_include(<flint/arb.h>)
#include <flint/arb.h>
#else
#include <arb.h>
#endif

namespace correct {
namespace {

// The NaN of an invalid operation (sin ∞, acos 2, pow(−8, 1/3), log2 −1): the quiet NaN
// with the sign bit that x86-64's invalid operations give, on every platform. A NaN
// argument is returned itself (the first one of two).
constexpr double kNaN = std::bit_cast<double>(std::uint64_t{0xfff8000000000000});
constexpr double kInf = std::numeric_limits<double>::infinity();

// The precisions of Ziv's loop: 64 bits, doubled until decided. Past the last a value is
// within 2^-65536 of a rounding boundary, which no non-exact value here comes near.
constexpr slong kFirstPrecision = 64;
constexpr slong kLastPrecision = 65536;


bool SameDouble(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

// The double every number of the ball rounds to, if there is one.
bool RoundsToOne(const arb_t y, double& out)
{
    if (!arb_is_finite(y)) return false;
    arf_t lo, hi;
    arf_init(lo);
    arf_init(hi);
    // The ends rounded outwards: every number of the ball lies in [lo, hi].
    arb_get_lbound_arf(lo, y, ARF_PREC_EXACT);
    arb_get_ubound_arf(hi, y, ARF_PREC_EXACT);
    // Rounding is monotonic: where both ends round to one double, so does all between
    // (two ends of opposite signs never do: the ball holds 0, whose sign is unknown).
    const double a = NearestDouble(lo), b = NearestDouble(hi);
    const bool one = arf_sgn(lo) == arf_sgn(hi) && arf_sgn(lo) != 0 && SameDouble(a, b);
    if (one) out = a;
    arf_clear(lo);
    arf_clear(hi);
    return one;
}

// Ziv's loop: evaluate(y, prec) sets the ball y. exact(y, out), where given, is asked
// when a ball is undecided whether the value is exactly a midpoint (or a double) near it.
template <class Evaluate>
double Ziv(Evaluate evaluate, bool (*exact)(const arb_t, const void*, double&) = nullptr,
           const void* context = nullptr)
{
    arb_t y;
    arb_init(y);
    double out = kNaN;
    for (slong prec = kFirstPrecision;; prec *= 2) {
        evaluate(y, prec);
        if (RoundsToOne(y, out)) break;
        if (exact != nullptr && prec >= 256 && exact(y, context, out)) break;
        if (prec >= kLastPrecision) {
            out = NearestDouble(arb_midref(y));
            break;
        }
    }
    arb_clear(y);
    return out;
}

// The point of the grid of doubles and their midpoints nearest to the ball's centre.
void NearestHalfGridPoint(arf_t c, const arb_t y)
{
    const arf_struct* m = arb_midref(y);
    if (arf_cmpabs_2exp_si(m, -1022) >= 0) {
        arf_set_round(c, m, 54, ARF_RND_NEAR);
    } else {
        fmpz_t units;
        fmpz_init(units);
        arf_mul_2exp_si(c, m, 1075);
        arf_get_fmpz(units, c, ARF_RND_NEAR);
        arf_set_fmpz(c, units);
        arf_mul_2exp_si(c, c, -1075);
        fmpz_clear(units);
    }
}

// Dekker's exact square of a double, a² = hi + lo, without fused multiply-add (the build
// forbids contraction); exact for |a| below 2^995 where no part underflows.
void ExactSquare(double a, double& hi, double& lo)
{
    const double c = 134217729.0 * a; // 2^27 + 1
    const double ah = c - (c - a);
    const double al = a - ah;
    hi = a * a;
    lo = ((ah * ah - hi) + 2.0 * ah * al) + al * al;
}

// π·num/den, correctly rounded (Annex F's angles of atan2 and acos).
double PiTimes(slong num, slong den)
{
    return Ziv([&](arb_t r, slong prec) {
        arb_const_pi(r, prec);
        arb_mul_si(r, r, num, prec);
        arb_div_si(r, r, den, prec);
    });
}

// The four angles, each worked out once: atan2(±0, −x) = ±π is what every negative real
// power of the formulas asks for.
double Pi() { static const double value = PiTimes(1, 1); return value; }
double HalfPi() { static const double value = PiTimes(1, 2); return value; }
double QuarterPi() { static const double value = PiTimes(1, 4); return value; }
double ThreeQuartersPi() { static const double value = PiTimes(3, 4); return value; }

bool IsInteger(double y) { return std::isfinite(y) && y == std::floor(y); }
bool IsOddInteger(double y) { return IsInteger(y) && std::fabs(y) < 0x1p53 && std::fmod(y, 2.0) != 0.0; }

} // namespace

// ---------------------------------------------------------------------------------------
// The fast first step of sin-cos, atan2, pow, log2, exp2 and cbrt: the value in
// double-double arithmetic (math/DoubleDouble.h, tables of math/CorrectMathTables.h) with a
// bound of its error proved below, then the rounding test: where the double-double value
// is farther than the bound from every rounding boundary (the midpoints between doubles),
// the exact value rounds to the same double, which is returned; else the balls decide.
// Each bound is at least twice what the analysis gives; the values are good to about
// 2^-67 of the result, so the balls are asked about once in ten thousand calls.
// ---------------------------------------------------------------------------------------
namespace detail {

// The double nearest to the exact value v, where |v − (a.hi + a.lo)| ≤ bound, if the test
// decides it: a normalised (a.hi the double nearest a.hi + a.lo), so v rounds to a.hi
// when a.lo + bound is below half the gap to the next double up, and −a.lo + bound below
// half the gap down (at a power of two that one is half as wide). The two differences are
// rounded (at most 2^-53 of themselves), hence the factor on the bound.
bool Decide(DD a, double bound, double& out)
{
    a = Normalized(a.hi, a.lo);
    const double h = a.hi;
    if (!(std::fabs(h) >= 0x1p-1000 && std::fabs(h) <= 0x1p1000) || !(bound >= 0.0)) return false;
    // The neighbours of |h| from its bits, one unit away from 0 and one towards it (|h| is
    // normal and finite, so neither step leaves the doubles); the gaps are exact.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(std::fabs(h));
    const double away = std::bit_cast<double>(bits + 1) - std::fabs(h);
    const double towards = std::fabs(h) - std::bit_cast<double>(bits - 1);
    const double up = h > 0.0 ? away : towards;
    const double down = h > 0.0 ? towards : away;
    const double margin = bound * (1.0 + 0x1p-40);
    if (!(margin < 0.5 * up - a.lo && margin < 0.5 * down + a.lo)) return false;
    out = h;
    return true;
}

namespace {

// Horner's scheme in double.
template <std::size_t N>
double Horner(double u, const double (&c)[N])
{
    double p = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) p = p * u + c[i];
    return p;
}

} // namespace

// sin x and cos x for 2^-27 ≤ |x| ≤ 2^10, each decided or not.
//
// Reduction: k = x·2/π rounded to an integer (|k| ≤ 652), r = |x| − k·π/2 with π/2 in three
// parts P1 + P2 + P3 (+ ρ, |ρ| < 2^-141); P1 and P2 have at most 42 bits, so k·P1 and
// k·P2 are exact, |x| − k·P1 is exact (Sterbenz: both within a factor 2 for k ≥ 1), the
// next subtraction is a TwoSum and k·P3 a TwoProd, so only the last double-double
// addition (≤ 2^-104·|r|) and k·ρ (< 2^-131) err: |r − r̂| ≤ Er = 2^-104·|r̂|·(1 + 2^-50) +
// 2^-131.
//
// Then r = j/256 + t, |t| ≤ 2^-9 (t exact: r.hi − j/256 is exact by Sterbenz), and with
// S, C = sin, cos(j/256) from the table (each within 2^-106 of its value):
//   sin r = S + C·t + (S·w + C·v),   cos r = C − S·t + (C·w − S·v),
// where sin t = t + v, cos t = 1 + w; v = t³·P(t²), w = t²·Q(t²) are evaluated in double
// from t.hi. The series end at t^9/9! and t^10/10!: the rest is below |t|^10/11! <
// 2^-115 of |t| for sin t and |t|^11/12! < 2^-127 of |t| for cos t, so at most 2^-114·|t|
// in sin r and cos r (|S| + |C| < 1.5), which stays relative where t is tiny (x next to a
// multiple of π/2, where the result is r itself or 1 − r²/2). v and w are within
// 2^-49 of themselves: t.lo neglected (≤ 3·2^-53), the coefficients' and the Horner
// steps' roundings (≤ 9·2^-53, the terms falling by 2^-18 each). Bounds, doubled:
//   E(sin r) = 2·(Er + 2^-47·(|S·w| + |C·v|) + 2^-100·(|S| + |C·t|) + 2^-113·|t|),
//   E(cos r) = 2·(Er + 2^-47·(|C·w| + |S·v|) + 2^-100·(|C| + |S·t|) + 2^-113·|t|),
// the table errors, the products' and additions' (≤ 2^-100 of each part) and the
// truncation included. |d sin/dr|, |d cos/dr| ≤ 1 carry Er over unchanged.
bool FastSinCos(double x, double& sine, double& cosine, bool& haveSine, bool& haveCosine)
{
    haveSine = haveCosine = false;
    const double ax = std::fabs(x);
    if (!(ax >= 0x1p-27 && ax <= 0x1p10)) return false;
    const double kd = std::nearbyint(ax * kTwoOverPi);
    const int k = static_cast<int>(kd);
    const double a = ax - kd * kHalfPi1; // exact
    DD s;
    TwoSum(a, -(kd * kHalfPi2), s.hi, s.lo);
    DD p;
    TwoProd(kd, kHalfPi3, p.hi, p.lo);
    DD r = Add(s, Neg(p));
    const double reductionError = 0x1p-104 * std::fabs(r.hi) * (1.0 + 0x1p-50) + 0x1p-131;
    const bool negative = r.hi < 0.0;
    if (negative) r = Neg(r);
    const int j = static_cast<int>(std::nearbyint(r.hi * 256.0));
    if (j < 0 || j > 202) return false;
    DD t;
    TwoSum(r.hi - j * 0x1p-8, r.lo, t.hi, t.lo); // the first difference exact
    const double u = t.hi * t.hi;
    static constexpr double kSinCoefficients[] = {-1.0 / 6.0, 1.0 / 120.0, -1.0 / 5040.0, 1.0 / 362880.0};
    static constexpr double kCosCoefficients[] = {-0.5, 1.0 / 24.0, -1.0 / 720.0, 1.0 / 40320.0, -1.0 / 3628800.0};
    const double v = t.hi * u * Horner(u, kSinCoefficients);
    const double w = u * Horner(u, kCosCoefficients);
    const DD S{kSinTable[j].hi, kSinTable[j].lo}, C{kCosTable[j].hi, kCosTable[j].lo};
    const DD Ct = Mul(C, t), St = Mul(S, t);
    DD sinR = Add(Add(S, Ct), S.hi * w + C.hi * v);
    const DD cosR = Add(Add(C, Neg(St)), C.hi * w - S.hi * v);
    const double sinBound = 2.0 * (reductionError + 0x1p-47 * (std::fabs(S.hi * w) + std::fabs(C.hi * v)) +
                                   0x1p-100 * (S.hi + std::fabs(Ct.hi)) + 0x1p-113 * std::fabs(t.hi));
    const double cosBound = 2.0 * (reductionError + 0x1p-47 * (std::fabs(C.hi * w) + std::fabs(S.hi * v)) +
                                   0x1p-100 * (C.hi + std::fabs(St.hi)) + 0x1p-113 * std::fabs(t.hi));
    if (negative) sinR = Neg(sinR);
    // sin and cos of |x| = kπ/2 + r by k's quadrant, then sin is odd.
    DD sinX, cosX;
    const bool odd = (k & 1) != 0;
    switch (k & 3) {
    case 0: sinX = sinR; cosX = cosR; break;
    case 1: sinX = cosR; cosX = Neg(sinR); break;
    case 2: sinX = Neg(sinR); cosX = Neg(cosR); break;
    default: sinX = Neg(cosR); cosX = sinR; break;
    }
    if (x < 0.0) sinX = Neg(sinX);
    haveSine = Decide(sinX, odd ? cosBound : sinBound, sine);
    haveCosine = Decide(cosX, odd ? sinBound : cosBound, cosine);
    return haveSine && haveCosine;
}

// atan2(y, x) for finite nonzero y and x whose smaller magnitude is at least 2^-900 of the
// larger (else the balls decide): a tiny ratio is what a complex number with a rounding
// error for its imaginary part gives, as real equations' formulas make many of.
//
// z = min/max of |y|, |x| (both scaled by one power of two: exact), in [2^-901, 1], as a
// double-double: zh = n/d rounded, n − zh·d exactly by a TwoProd and Sterbenz, its one
// rounding and the quotient's leave |z − ẑ| ≤ 2^-104·z. With c = i/128 the nearest
// (i ≤ 128), atan z = atan c + atan δ, δ = (z − c)/(1 + z·c), |δ| ≤ 2^-8: z − c exact
// (Sterbenz, then a TwoSum), 1 + z·c by a TwoProd and one TwoSum (≤ 2^-104), the
// quotient ≤ 2^-100. atan δ = δ + v, v = δ³·P(δ²) in double to δ^11/11 (the rest
// < 2^-104·|δ|), within 2^-48 of itself where δ² does not underflow (and below 2^-1074
// where it does, δ < 2^-511, far inside 2^-104·z). The angle is then atan z, π − atan z, π/2 ∓
// atan z by the octant, with π and π/2 as double-doubles (2^-106). Bound, doubled:
//   E = 2·(2^-47·|v| + 2^-100·(|T| + |δ| + |K|) + 2^-102·|result| + 2^-104·z),
// T the table's atan c, K the constant added (0, π/2 or π); |d atan/dz| ≤ 1.
bool FastAtan2(double y, double x, double& out)
{
    const double ay = std::fabs(y), ax = std::fabs(x);
    const bool swapped = ay > ax;
    double num = swapped ? ax : ay, den = swapped ? ay : ax;
    // (A subnormal num is left to the balls: its exponent field says nothing.)
    const int e = ExponentBits(den) - 1023;
    if (ExponentBits(num) == 0 || ExponentBits(num) - 1023 < e - 900 || e > 1000 || e < -1000) return false;
    num *= TwoTo(-e); // exact: den in [1, 2), num in [2^-900, 2)
    den *= TwoTo(-e);
    DD z;
    z.hi = num / den;
    double p, pe;
    TwoProd(z.hi, den, p, pe);
    z.lo = ((num - p) - pe) / den;
    z = Normalized(z.hi, z.lo);
    const int i = static_cast<int>(std::nearbyint(z.hi * 128.0));
    const double c = i * 0x1p-7;
    DD numerator;
    TwoSum(z.hi - c, z.lo, numerator.hi, numerator.lo);
    DD denominator;
    TwoProd(z.hi, c, p, pe);
    TwoSum(1.0, p, denominator.hi, denominator.lo);
    denominator.lo += pe + z.lo * c;
    denominator = Normalized(denominator.hi, denominator.lo);
    // Where c = 0 (z < 1/256: a tiny ratio, as an imaginary part that is a rounding error
    // gives) the denominator is exactly 1 and the quotient z itself.
    const DD delta = i == 0 ? z : Div(numerator, denominator);
    const double u = delta.hi * delta.hi;
    static constexpr double kAtanCoefficients[] = {-1.0 / 3.0, 1.0 / 5.0, -1.0 / 7.0, 1.0 / 9.0, -1.0 / 11.0};
    const double v = delta.hi * u * Horner(u, kAtanCoefficients);
    const DD T{kAtanTable[i].hi, kAtanTable[i].lo};
    DD angle = Add(Add(T, delta), v);
    double constant = 0.0;
    if (swapped) {
        angle = x > 0.0 ? Add(DD{kHalfPi.hi, kHalfPi.lo}, Neg(angle)) : Add(DD{kHalfPi.hi, kHalfPi.lo}, angle);
        constant = kHalfPi.hi;
    } else if (x < 0.0) {
        angle = Add(DD{kPi.hi, kPi.lo}, Neg(angle));
        constant = kPi.hi;
    }
    const double bound = 2.0 * (0x1p-47 * std::fabs(v) + 0x1p-100 * (T.hi + std::fabs(delta.hi) + constant) +
                                0x1p-102 * std::fabs(angle.hi) + 0x1p-104 * z.hi);
    if (std::signbit(y)) angle = Neg(angle);
    return Decide(angle, bound, out);
}

// log2 x for a finite x > 0, with a bound of its error.
//
// x = 2^e·m, m in [2^-1/2, 2^1/2]; i = m·256 rounded, r the table's 256/i to 14 bits, so
// m·r = 1 + s with |s| < 2^-8.3, s exact (a TwoProd, then m·r − 1 exact by Sterbenz and a
// TwoSum); for i = 256, r = 1 and the table's −ln r = 0, so the value keeps its relative
// accuracy near x = 1. ln m = −ln r + s − s²/2 + c, c = s³·P(s) to s^11/11 in double (the
// rest < 2^-94·|s|), within 2^-48 of itself; s² by a TwoProd (≤ 2^-104·s²). Then
// log2 x = e + ln m·(1/ln 2). Bound, doubled:
//   E(ln m) = 2^-47·|c| + 2^-100·(|ln r| + |s| + |ln m|) + 2^-93·|s|,
//   E = 2·(1.5·E(ln m) + 2^-100·|ln m / ln 2| + 2^-102·|log2 x|).
DD FastLog2(double x, double& bound)
{
    int e = 0;
    double m;
    if (ExponentBits(x) != 0) { // x = 2^e·m, m in [1, 2), from the bits
        e = ExponentBits(x) - 1023;
        m = std::bit_cast<double>((std::bit_cast<std::uint64_t>(x) & ((std::uint64_t{1} << 52) - 1)) |
                                  (std::uint64_t{1023} << 52));
    } else {
        m = 2.0 * std::frexp(x, &e);
        --e;
    }
    if (m > 0x1.6a09e667f3bcdp0) { // above √2
        m *= 0.5;
        ++e;
    }
    const int i = static_cast<int>(std::nearbyint(m * 256.0));
    const double r = kLogReciprocal[i - 181];
    double p, pe;
    TwoProd(m, r, p, pe);
    DD s;
    TwoSum(p - 1.0, pe, s.hi, s.lo);
    DD square;
    TwoProd(s.hi, s.hi, square.hi, square.lo);
    square.lo += 2.0 * s.hi * s.lo;
    const DD halfSquare{-0.5 * square.hi, -0.5 * square.lo};
    static constexpr double kLogCoefficients[] = {1.0 / 3.0, -1.0 / 4.0, 1.0 / 5.0, -1.0 / 6.0, 1.0 / 7.0,
                                                 -1.0 / 8.0, 1.0 / 9.0,  -1.0 / 10.0, 1.0 / 11.0};
    const double c = s.hi * square.hi * Horner(s.hi, kLogCoefficients);
    const DD L{kLogTable[i - 181].hi, kLogTable[i - 181].lo};
    const DD lnM = Add(L, Add(s, Add(halfSquare, c)));
    const DD scaled = Mul(lnM, DD{kInvLn2.hi, kInvLn2.lo});
    const DD out = Add(scaled, static_cast<double>(e));
    const double lnError = 0x1p-47 * std::fabs(c) + 0x1p-100 * (std::fabs(L.hi) + std::fabs(s.hi) + std::fabs(lnM.hi)) +
                           0x1p-93 * std::fabs(s.hi);
    bound = 2.0 * (1.5 * lnError + 0x1p-100 * std::fabs(scaled.hi) + 0x1p-102 * std::fabs(out.hi));
    return out;
}

// 2^t for a double-double t with |t| ≤ 1000 known within tError: the double-double value
// and a bound of its error (so the result is a normal double, no overflow).
//
// t = N + j/128 + g with M = 128·t.hi rounded, N = ⌊M/128⌋, j = M mod 128, g = t.hi − M/128
// (exact, Sterbenz) + t.lo by a TwoSum, |g| ≤ 2^-8. 2^t = 2^N·2^(j/128)·e^w, w = g·ln 2
// (|w| < 2^-8.5, ≤ 2^-100 off); e^w = 1 + w + w²/2 + c, w² by a TwoProd, c = w³·R(w) to
// w^7/7! in double (the rest < 2^-83), within 2^-48 of itself. Relative bound, doubled:
//   2·(0.7·tError + 2^-47·|c| + 2^-98 + 2^-82)  (|d 2^t/dt| = ln 2·2^t, and tError small).
DD FastExp2(DD t, double tError, double& bound)
{
    const double M = std::nearbyint(t.hi * 128.0);
    DD g;
    TwoSum(t.hi - M * 0x1p-7, t.lo, g.hi, g.lo);
    const long long Mi = static_cast<long long>(M);
    const int N = static_cast<int>(Mi >> 7); // floor(M/128)
    const int j = static_cast<int>(Mi & 127);
    const DD w = Mul(g, DD{kLn2.hi, kLn2.lo});
    DD square;
    TwoProd(w.hi, w.hi, square.hi, square.lo);
    square.lo += 2.0 * w.hi * w.lo;
    static constexpr double kExpCoefficients[] = {1.0 / 6.0, 1.0 / 24.0, 1.0 / 120.0, 1.0 / 720.0, 1.0 / 5040.0};
    const double c = w.hi * square.hi * Horner(w.hi, kExpCoefficients);
    const DD expW = Add(Add(w, Add(DD{0.5 * square.hi, 0.5 * square.lo}, c)), 1.0);
    const DD value = Mul(DD{kExp2Table[j].hi, kExp2Table[j].lo}, expW);
    const double relative = 2.0 * (0.7 * tError + 0x1p-47 * std::fabs(c) + 0x1p-98 + 0x1p-82);
    const double scale = TwoTo(N); // N in [−1001, 1000]
    bound = relative * std::fabs(value.hi) * (1.0 + 0x1p-40) * scale;
    return {value.hi * scale, value.lo * scale}; // the high part exact: the result is normal
}

bool FastLog2Rounded(double x, double& out)
{
    double bound;
    const DD value = FastLog2(x, bound);
    return Decide(value, bound, out);
}

bool FastExp2Rounded(double x, double& out)
{
    if (!(std::fabs(x) <= 1000.0)) return false;
    double bound;
    const DD value = FastExp2(DD{x, 0.0}, 0.0, bound);
    return Decide(value, bound, out);
}

// x^y = 2^(y·log2 x) for x > 0 and finite y (products with 2^-100 relative error).
bool FastPowRounded(double x, double y, double& out)
{
    if (!(std::fabs(y) <= 0x1p900)) return false;
    double logBound;
    const DD l = FastLog2(x, logBound);
    const double estimate = l.hi * y;
    if (!(std::fabs(estimate) <= 1000.0)) return false;
    const DD t = Mul(l, y);
    const double tError = std::fabs(y) * logBound + 0x1p-100 * std::fabs(t.hi);
    double bound;
    const DD value = FastExp2(t, tError, bound);
    return Decide(value, bound, out);
}

// ∛x for x > 0: 2^(log2 x / 3), the division by 3 a double-double one (≤ 2^-100).
bool FastCbrtRounded(double x, double& out)
{
    double logBound;
    const DD l = FastLog2(x, logBound);
    const DD t = Div(l, DD{3.0, 0.0});
    const double tError = logBound / 3.0 + 0x1p-100 * std::fabs(t.hi);
    double bound;
    const DD value = FastExp2(t, tError, bound);
    return Decide(value, bound, out);
}

// ∛x for x > 0 from its exact residual. With x = t·2^(3k), t in [1, 8), and c a double in
// [1, 2) near y = ∛t (three of Halley's steps from a linear guess), c³ = p + q + s + w
// exactly (two error-free products) and R = t − c³ is computed with an error of at most
// 2^-52 of the sum of its partial results. The exact y = c + δ has
// R = δ·(3c² + 3cδ + δ²), a function of δ that only rises, so |R̃/(3c²)| ≤ 2^-50 with
// that error below 2^-90 leaves |δ| < 2^-49; then the computed δ̃ = R̃ / fl(3·fl(c²)) is
// within 2^-52·errR/2.9 + 2^-97 of δ (the terms 3cδ + δ² and the three roundings, each a
// relative 2^-49 or u of |δ| ≤ 2^-49). y rounds to c + j·2^-52 (j the integer nearest
// δ̃·2^52) where δ̃·2^52 is farther than that error from j ± 1/2 and the result stays in
// [1, 2], where the grid's spacing is 2^-52; no cube root of a double lies on a midpoint (a
// 54-bit odd significand cubed has more than 53 bits). Undecided otherwise (about 2^-43 of
// arguments): the caller goes on to the next step.
bool ResidualCbrtRounded(double x, double& out)
{
    int e = BinaryExponent(x);
    double scaled = x;
    int extra = 0; // x·2^(3·extra) brought out of the subnormal range first
    if (e < -1000) {
        scaled *= 0x1p600;
        e += 600;
        extra = 200;
    }
    const int k = e >= 0 ? e / 3 : -((-e + 2) / 3);
    const double t = scaled * TwoTo(-3 * k); // [1, 8), exact
    double c = 0.76 + 0.24 * t;              // within 20 % on [1, 8)
    for (int step = 0; step < 3; ++step) {
        const double cube = c * c * c;
        c *= (cube + 2.0 * t) / (2.0 * cube + t);
    }
    if (!(c >= 1.0)) c = 1.0;
    if (!(c < 2.0)) c = 0x1.fffffffffffffp0;
    double a, b, p, q, s, w;
    TwoProd(c, c, a, b);
    TwoProd(c, a, p, q);
    TwoProd(c, b, s, w);
    const double d1 = t - p, d2 = d1 - q, d3 = d2 - s, residual = d3 - w;
    const double residualError =
        0x1p-52 * (std::fabs(d1) + std::fabs(d2) + std::fabs(d3) + std::fabs(residual)) * (1.0 + 0x1p-50);
    const double delta = residual / (3.0 * a);
    if (!(std::fabs(delta) <= 0x1p-50) || !(residualError <= 0x1p-90)) return false;
    const double units = delta * 0x1p52;        // exact
    const double j = std::nearbyint(units);     // −4 … 4
    const double fraction = units - j;          // exact (Sterbenz, or j = 0)
    const double error = (residualError / 2.9 + 0x1p-97) * 0x1p52;
    if (!(std::fabs(fraction) + error < 0.5)) return false;
    const double root = c + j * 0x1p-52; // exact
    if (!(root >= 1.0 && root <= 2.0)) return false;
    out = root * TwoTo(k - extra);
    return true;
}

} // namespace detail

void detail::BallSinCos(double x, double& sine, double& cosine)
{
    arb_t a, s, c;
    arb_init(a);
    arb_init(s);
    arb_init(c);
    arb_set_d(a, x);
    bool haveSine = false, haveCosine = false;
    for (slong prec = kFirstPrecision; !(haveSine && haveCosine); prec *= 2) {
        arb_sin_cos(s, c, a, prec);
        if (!haveSine) haveSine = RoundsToOne(s, sine);
        if (!haveCosine) haveCosine = RoundsToOne(c, cosine);
        if (prec >= kLastPrecision) {
            if (!haveSine) sine = NearestDouble(arb_midref(s));
            if (!haveCosine) cosine = NearestDouble(arb_midref(c));
            break;
        }
    }
    arb_clear(a);
    arb_clear(s);
    arb_clear(c);
}

void SinCos(double x, double& sine, double& cosine)
{
    if (std::isnan(x)) {
        sine = cosine = x;
        return;
    }
    if (std::isinf(x)) {
        sine = cosine = kNaN;
        return;
    }
    if (std::fabs(x) < 0x1p-27) {
        // sin x = x·(1 − δ), 0 ≤ δ < x²/6 < 2^-54.5, nearer x than the half unit (at least
        // 2^-54·|x|) to the next double towards 0; cos x = 1 − ε, 0 ≤ ε < x²/2 < 2^-55,
        // within half the unit below 1 (2^-54). Both exact for ±0.
        sine = x;
        cosine = 1.0;
        return;
    }
    bool haveSine = false, haveCosine = false;
    if (detail::FastSinCos(x, sine, cosine, haveSine, haveCosine)) return;
    double s, c;
    detail::BallSinCos(x, s, c);
    if (!haveSine) sine = s;
    if (!haveCosine) cosine = c;
}

double Sin(double x)
{
    double s, c;
    SinCos(x, s, c);
    return s;
}

double Cos(double x)
{
    double s, c;
    SinCos(x, s, c);
    return c;
}

double Atan2(double y, double x)
{
    if (std::isnan(y) || std::isnan(x)) return std::isnan(y) ? y : x;
    const double sign = std::signbit(y) ? -1.0 : 1.0;
    if (std::isinf(y)) {
        if (std::isinf(x)) return sign * (x > 0 ? QuarterPi() : ThreeQuartersPi());
        return sign * HalfPi();
    }
    if (y == 0.0) {
        // ±0 towards +0 or a positive x, ±π towards −0 or a negative x.
        return std::signbit(x) ? sign * Pi() : y;
    }
    if (x == 0.0) return sign * HalfPi();
    if (std::isinf(x)) return x > 0 ? sign * 0.0 : sign * Pi();
    double out;
    if (detail::FastAtan2(y, x, out)) return out;
    return detail::BallAtan2(y, x);
}

double detail::BallAtan2(double y, double x)
{
    arb_t b, a;
    arb_init(b);
    arb_init(a);
    arb_set_d(b, y);
    arb_set_d(a, x);
    const double out = Ziv([&](arb_t r, slong prec) { arb_atan2(r, b, a, prec); });
    arb_clear(b);
    arb_clear(a);
    return out;
}

double Acos(double x)
{
    if (std::isnan(x)) return x;
    if (!(std::fabs(x) <= 1.0)) return kNaN; // beyond [−1, 1]
    if (x == 1.0) return 0.0;
    if (x == -1.0) return Pi();
    arb_t a;
    arb_init(a);
    arb_set_d(a, x);
    const double out = Ziv([&](arb_t r, slong prec) { arb_acos(r, a, prec); });
    arb_clear(a);
    return out;
}

namespace {

struct PowArguments {
    double x, y;
};

// Whether x^y (x > 0) is exactly the half-grid point c nearest the ball's centre (checked
// exactly, so never wrongly). For x a power of two 2^s, x^y is 2^(s·y), a double where it
// is exact, which a ball decides. Otherwise x^y = c needs y = n/2^k with 0 < y ≤ 34, k ≤ 5: with x's odd part X > 1 and
// n odd, X^n = C^(2^k) makes X a 2^k-th power (so 3^(2^k) ≤ X < 2^53) and C < 2^54 a power
// X^(n/2^k) ≥ 3^n; every other value is irrational or a non-dyadic rational.
bool PowIsExact(const arb_t ball, const void* context, double& out)
{
    const auto& [x, y] = *static_cast<const PowArguments*>(context);
    const double scaled = y * 32.0;
    if (!(y > 0.0 && y <= 34.0 && scaled == std::floor(scaled))) return false;
    slong n = static_cast<slong>(scaled);
    int k = 5;
    while (k > 0 && n % 2 == 0) {
        n /= 2;
        --k;
    }
    arf_t base, power, c;
    arf_init(base);
    arf_init(power);
    arf_init(c);
    arf_set_d(base, x);
    arf_one(power);
    for (slong i = 0; i < n; ++i) arf_mul(power, power, base, ARF_PREC_EXACT, ARF_RND_DOWN);
    NearestHalfGridPoint(c, ball);
    arf_t check;
    arf_init(check);
    arf_set(check, c);
    for (int i = 0; i < k; ++i) arf_mul(check, check, check, ARF_PREC_EXACT, ARF_RND_DOWN);
    const bool exact = arf_equal(check, power);
    if (exact) out = NearestDouble(c); // a midpoint rounds to the even neighbour
    arf_clear(base);
    arf_clear(power);
    arf_clear(c);
    arf_clear(check);
    return exact;
}

// |x|^y for a finite x ≠ 0 and a finite y ≠ 0.
double PositivePow(double x, double y, bool fast = true)
{
    if (x == 1.0) return 1.0;
    // x^0.5 is the square root, which IEEE arithmetic rounds correctly.
    if (y == 0.5) return std::sqrt(x);
    // y·log2 x: where it is above 1024 the value is past the double range (+inf), where it
    // is below −1076 under half the least subnormal (+0); arb_pow is not asked there. Only
    // looked at where |y|·(|ilogb x| + 1), a bound of |y·log2 x|, reaches 1000; below, the
    // fast step is tried before any ball is made.
    const bool far = std::fabs(y) * (std::abs(std::ilogb(x)) + 1) >= 1000.0;
    double out = 0.0;
    if (!far && fast && detail::FastPowRounded(x, y, out)) return out;
    arb_t a, b, t;
    arb_init(a);
    arb_init(b);
    arb_init(t);
    arb_set_d(a, x);
    arb_set_d(b, y);
    if (far) arb_log_base_ui(t, a, 2, kFirstPrecision);
    arb_mul(t, t, b, kFirstPrecision);
    arf_t lo, hi;
    arf_init(lo);
    arf_init(hi);
    arb_get_lbound_arf(lo, t, kFirstPrecision);
    arb_get_ubound_arf(hi, t, kFirstPrecision);
    const bool over = far && arf_cmp_si(lo, 1024) > 0, under = far && arf_cmp_si(hi, -1076) < 0;
    arf_clear(lo);
    arf_clear(hi);
    arb_clear(t);
    out = over ? kInf : 0.0;
    if (!over && !under && !(fast && far && detail::FastPowRounded(x, y, out))) {
        PowArguments arguments{x, y};
        out = Ziv([&](arb_t r, slong prec) { arb_pow(r, a, b, prec); }, PowIsExact, &arguments);
    }
    arb_clear(a);
    arb_clear(b);
    return out;
}

} // namespace

double Pow(double x, double y)
{
    // Annex F's special cases.
    if (y == 0.0 || x == 1.0) return 1.0; // even for a NaN
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) ? x : y;
    const bool oddY = IsOddInteger(y);
    if (x == 0.0) {
        if (y < 0.0) return oddY ? std::copysign(kInf, x) : kInf;
        return oddY ? x : 0.0;
    }
    if (std::isinf(y)) {
        const double ax = std::fabs(x);
        if (ax == 1.0) return 1.0;
        return (ax < 1.0) == (y < 0.0) ? kInf : 0.0;
    }
    if (std::isinf(x)) {
        const double magnitude = y < 0.0 ? 0.0 : kInf;
        return x < 0.0 && oddY ? -magnitude : magnitude;
    }
    if (x < 0.0) {
        if (!IsInteger(y)) return kNaN;
        const double magnitude = PositivePow(-x, y);
        return oddY ? -magnitude : magnitude;
    }
    return PositivePow(x, y);
}

double detail::BallPow(double x, double y) { return PositivePow(x, y, false); }

double Log2(double x)
{
    if (std::isnan(x)) return x;
    if (x < 0.0) return kNaN;
    if (x == 0.0) return -kInf;
    if (std::isinf(x)) return kInf;
    int e = 0;
    const double m = std::frexp(x, &e);
    if (m == 0.5) return e - 1; // a power of two: exact (+0 for 1)
    double out;
    if (detail::FastLog2Rounded(x, out)) return out;
    return detail::BallLog2(x);
}

double detail::BallLog2(double x)
{
    arb_t a;
    arb_init(a);
    arb_set_d(a, x);
    const double out = Ziv([&](arb_t r, slong prec) { arb_log_base_ui(r, a, 2, prec); });
    arb_clear(a);
    return out;
}

double Exp2(double x)
{
    if (std::isnan(x)) return x;
    if (x >= 1024.0) return kInf;
    if (x <= -1075.0) return 0.0; // at most half the least subnormal: 0 (a tie at −1075)
    if (x == std::floor(x)) return std::ldexp(1.0, static_cast<int>(x)); // exact, ±0 included
    double out;
    if (detail::FastExp2Rounded(x, out)) return out;
    return detail::BallExp2(x);
}

double detail::BallExp2(double x)
{
    arb_t a, two;
    arb_init(a);
    arb_init(two);
    arb_set_d(a, x);
    arb_set_ui(two, 2);
    const double out = Ziv([&](arb_t r, slong prec) { arb_pow(r, two, a, prec); });
    arb_clear(a);
    arb_clear(two);
    return out;
}

double Cbrt(double x)
{
    if (x == 0.0 || !std::isfinite(x)) return x; // ±0, ±inf, NaN
    double out;
    if (detail::ResidualCbrtRounded(std::fabs(x), out) || detail::FastCbrtRounded(std::fabs(x), out)) {
        return std::copysign(out, x);
    }
    return detail::BallCbrt(x);
}

double detail::BallCbrt(double x)
{
    arb_t a;
    arb_init(a);
    arb_set_d(a, std::fabs(x));
    // A cube root of a double is a double or irrational: a 54-bit midpoint cubed has more
    // than 53 bits.
    const double out = Ziv([&](arb_t r, slong prec) { arb_root_ui(r, a, 3, prec); });
    arb_clear(a);
    return std::copysign(out, x); // cbrt is odd, and rounding to nearest symmetric
}

namespace {

// Whether √S (S exact, in context) is exactly the half-grid point nearest the ball's centre.
bool SqrtIsExact(const arb_t ball, const void* context, double& out)
{
    const arf_struct* square = static_cast<const arf_struct*>(context);
    arf_t c, check;
    arf_init(c);
    arf_init(check);
    NearestHalfGridPoint(c, ball);
    arf_mul(check, c, c, ARF_PREC_EXACT, ARF_RND_DOWN);
    const bool exact = arf_equal(check, square);
    if (exact) out = NearestDouble(c);
    arf_clear(c);
    arf_clear(check);
    return exact;
}

// √(x² + y²) in exact and ball arithmetic.
double SlowHypot(double x, double y)
{
    arf_t a, b;
    arf_init(a);
    arf_init(b);
    arf_set_d(a, x);
    arf_set_d(b, y);
    arf_mul(a, a, a, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul(b, b, b, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_add(a, a, b, ARF_PREC_EXACT, ARF_RND_DOWN);
    arb_t s;
    arb_init(s);
    arb_set_arf(s, a);
    const double out = Ziv([&](arb_t r, slong prec) { arb_sqrt(r, s, prec); }, SqrtIsExact, a);
    arb_clear(s);
    arf_clear(a);
    arf_clear(b);
    return out;
}

} // namespace

double Hypot(double x, double y)
{
    using detail::ExponentBits, detail::SignificandIsOne, detail::TwoTo;
    // +inf beside anything, NaN included; then NaN.
    if (std::isinf(x) || std::isinf(y)) return kInf;
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) ? x : y;
    double a = std::fabs(x), b = std::fabs(y);
    if (a < b) std::swap(a, b);
    if (b == 0.0) return a;
    // a subnormal (the result may be one too).
    if (ExponentBits(a) == 0) return SlowHypot(x, y);
    const int e = ExponentBits(a) - 1023;
    // b < 2^-28·a: √(a² + b²) − a < b²/(2a) < 2^-57·a, below half a unit of a's last place.
    if (detail::BinaryExponent(b) < e - 28) return a;
    // Scaled by 2^-e (exact: the products are normal): a in [1, 2), b in [2^-28, a], and
    // S = a² + b² in [1, 8).
    a *= TwoTo(-e);
    b *= TwoTo(-e);
    double p1, e1, p2, e2;
    ExactSquare(a, p1, e1);
    ExactSquare(b, p2, e2);
    // S = sh + lo + δ, |δ| < 2^-103·S: sh + t = p1 + p2 exactly, lo = t + e1 + e2 rounded
    // twice (each term at most 2^-53 of its square).
    const double sh = p1 + p2;
    const double bv = sh - p1;
    const double t = (p1 - (sh - bv)) + (p2 - bv);
    const double lo = (t + e1) + e2;
    // q = √sh correctly rounded; q² = q1 + q2 exactly; sh − q1 exact (Sterbenz: q1 is within
    // 2^-51 of sh). √S = q + (S − q²)/(2q) − …: with the roundings below, v = q + corr is
    // within 2^-102·q of √S (the first neglected term is at most 2^-104·q).
    const double q = std::sqrt(sh);
    double q1, q2;
    ExactSquare(q, q1, q2);
    const double num = ((sh - q1) - q2) + lo;
    const double corr = num / (2.0 * q);
    // At a power of two the grid below is twice as fine.
    if (SignificandIsOne(q)) return SlowHypot(x, y);
    const double ulp = TwoTo(ExponentBits(q) - 1023 - 52); // q in [1, 2√2)
    // √S − q in units of q's last place: w within 2^-48 units (2^-102·q with q < 2^qe), and
    // |√S − q| is at most 1.5 units (|S − sh| ≤ 2^-52·S, |√sh − q| ≤ half a unit), so √S
    // rounds to q + k units, k the integer nearest w, unless w is near a half-integer.
    const double w = corr / ulp;
    const double k = std::nearbyint(w);
    if (!(std::fabs(w - k) < 0.5 - 0x1p-30)) return SlowHypot(x, y); // near a tie
    return (q + k * ulp) * TwoTo(e); // overflows to inf exactly where the value does
}

double NearestDouble(const arf_t x)
{
    if (arf_is_nan(x)) return std::numeric_limits<double>::quiet_NaN();
    if (arf_is_pos_inf(x)) return std::numeric_limits<double>::infinity();
    if (arf_is_neg_inf(x)) return -std::numeric_limits<double>::infinity();
    if (arf_is_zero(x)) return 0.0;
    const double sign = arf_sgn(x) < 0 ? -1.0 : 1.0;
    if (arf_cmpabs_2exp_si(x, 1024) >= 0) return sign * std::numeric_limits<double>::infinity();
    arf_t t;
    arf_init(t);
    double out;
    if (arf_cmpabs_2exp_si(x, -1022) >= 0) {
        arf_set_round(t, x, 53, ARF_RND_NEAR);
        // Rounding up to 2^1024 is past the largest double: overflow.
        out = arf_cmpabs_2exp_si(t, 1024) >= 0 ? sign * std::numeric_limits<double>::infinity() : arf_get_d(t, ARF_RND_NEAR); // exact
    } else {
        // Below 2^-1022: the nearest multiple of 2^-1074, at most 2^52 of them (exact in a double).
        fmpz_t units;
        fmpz_init(units);
        arf_mul_2exp_si(t, x, 1074);
        arf_get_fmpz(units, t, ARF_RND_NEAR);
        out = std::copysign(std::ldexp(static_cast<double>(fmpz_get_si(units)), -1074), sign);
        fmpz_clear(units);
    }
    arf_clear(t);
    return out;
}

} // namespace correct
