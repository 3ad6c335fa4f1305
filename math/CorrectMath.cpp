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

#include <bit>
#include <cmath>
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

// The double nearest to the exact number x (ties to even), with the double range.
double RoundToDouble(const arf_t x)
{
    if (arf_is_nan(x)) return kNaN;
    if (arf_is_pos_inf(x)) return kInf;
    if (arf_is_neg_inf(x)) return -kInf;
    if (arf_is_zero(x)) return 0.0;
    const double sign = arf_sgn(x) < 0 ? -1.0 : 1.0;
    if (arf_cmpabs_2exp_si(x, 1024) >= 0) return sign * kInf;
    arf_t t;
    arf_init(t);
    double out;
    if (arf_cmpabs_2exp_si(x, -1022) >= 0) {
        arf_set_round(t, x, 53, ARF_RND_NEAR);
        // Rounding up to 2^1024 is past the largest double: overflow.
        out = arf_cmpabs_2exp_si(t, 1024) >= 0 ? sign * kInf : arf_get_d(t, ARF_RND_NEAR); // exact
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
    const double a = RoundToDouble(lo), b = RoundToDouble(hi);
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
            out = RoundToDouble(arb_midref(y));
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

bool IsInteger(double y) { return std::isfinite(y) && y == std::floor(y); }
bool IsOddInteger(double y) { return IsInteger(y) && std::fabs(y) < 0x1p53 && std::fmod(y, 2.0) != 0.0; }

} // namespace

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
    if (x == 0.0) {
        sine = x; // sin ±0 = ±0
        cosine = 1.0;
        return;
    }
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
            if (!haveSine) sine = RoundToDouble(arb_midref(s));
            if (!haveCosine) cosine = RoundToDouble(arb_midref(c));
            break;
        }
    }
    arb_clear(a);
    arb_clear(s);
    arb_clear(c);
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
        if (std::isinf(x)) return sign * PiTimes(x > 0 ? 1 : 3, 4); // ±π/4, ±3π/4
        return sign * PiTimes(1, 2);                               // ±π/2
    }
    if (y == 0.0) {
        // ±0 towards +0 or a positive x, ±π towards −0 or a negative x.
        return std::signbit(x) ? sign * PiTimes(1, 1) : y;
    }
    if (x == 0.0) return sign * PiTimes(1, 2);
    if (std::isinf(x)) return x > 0 ? sign * 0.0 : sign * PiTimes(1, 1);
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
    if (x == -1.0) return PiTimes(1, 1);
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
    if (exact) out = RoundToDouble(c); // a midpoint rounds to the even neighbour
    arf_clear(base);
    arf_clear(power);
    arf_clear(c);
    arf_clear(check);
    return exact;
}

// |x|^y for a finite x ≠ 0 and a finite y ≠ 0.
double PositivePow(double x, double y)
{
    if (x == 1.0) return 1.0;
    // x^0.5 is the square root, which IEEE arithmetic rounds correctly.
    if (y == 0.5) return std::sqrt(x);
    arb_t a, b, t;
    arb_init(a);
    arb_init(b);
    arb_init(t);
    arb_set_d(a, x);
    arb_set_d(b, y);
    // y·log2 x: where it is above 1024 the value is past the double range (+inf), where it
    // is below −1076 under half the least subnormal (+0); arb_pow is not asked there. Only
    // looked at where |y|·(|ilogb x| + 1), a bound of |y·log2 x|, reaches 1000.
    const bool far = std::fabs(y) * (std::abs(std::ilogb(x)) + 1) >= 1000.0;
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
    double out = over ? kInf : 0.0;
    if (!over && !under) {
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

double Log2(double x)
{
    if (std::isnan(x)) return x;
    if (x < 0.0) return kNaN;
    if (x == 0.0) return -kInf;
    if (std::isinf(x)) return kInf;
    int e = 0;
    const double m = std::frexp(x, &e);
    if (m == 0.5) return e - 1; // a power of two: exact (+0 for 1)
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
    if (exact) out = RoundToDouble(c);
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
    // +inf beside anything, NaN included; then NaN.
    if (std::isinf(x) || std::isinf(y)) return kInf;
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) ? x : y;
    double a = std::fabs(x), b = std::fabs(y);
    if (a < b) std::swap(a, b);
    if (b == 0.0) return a;
    const int e = std::ilogb(a);
    // a subnormal (the result may be one too).
    if (e < -1022) return SlowHypot(x, y);
    // b < 2^-28·a: √(a² + b²) − a < b²/(2a) < 2^-57·a, below half a unit of a's last place.
    if (std::ilogb(b) < e - 28) return a;
    // Scaled by 2^-e (exact): a in [1, 2), b in [2^-28, a], and S = a² + b² in [1, 8).
    a = std::ldexp(a, -e);
    b = std::ldexp(b, -e);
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
    int qe = 0;
    const double qm = std::frexp(q, &qe);
    // At a power of two the grid below is twice as fine.
    if (qm == 0.5) return SlowHypot(x, y);
    const double ulp = std::ldexp(1.0, qe - 53);
    // √S − q in units of q's last place: w within 2^-48 units (2^-102·q with q < 2^qe), and
    // |√S − q| is at most 1.5 units (|S − sh| ≤ 2^-52·S, |√sh − q| ≤ half a unit), so √S
    // rounds to q + k units, k the integer nearest w, unless w is near a half-integer.
    const double w = corr / ulp;
    const double k = std::nearbyint(w);
    if (!(std::fabs(w - k) < 0.5 - 0x1p-30)) return SlowHypot(x, y); // near a tie
    return std::ldexp(q + k * ulp, e); // overflows to inf exactly where the value does
}

} // namespace correct
