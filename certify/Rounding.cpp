// Correct rounding of exact numbers to doubles, in integer arithmetic.
#include "certify/Rounding.h"

#include "certify/FlintValues.h"
#include "math/NearestDouble.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace certify {

void SetExactDouble(fmpq_t r, double x)
{
    if (std::isfinite(x)) {
        // x = m·2^e with m odd (or x = 0): m over 1, or 1 over 2^-e, in lowest terms.
        int e = 0;
        std::int64_t m = static_cast<std::int64_t>(std::ldexp(std::frexp(x, &e), 53)); // exact: 53 bits
        e -= 53;
        if (m == 0) {
            fmpq_zero(r);
            return;
        }
        const int zeros = std::countr_zero(static_cast<std::uint64_t>(m));
        m /= std::int64_t{1} << zeros; // exact
        e += zeros;
        fmpz_set_si(fmpq_numref(r), m);
        fmpz_one(fmpq_denref(r));
        if (e >= 0) {
            fmpz_mul_2exp(fmpq_numref(r), fmpq_numref(r), static_cast<ulong>(e));
        } else {
            fmpz_mul_2exp(fmpq_denref(r), fmpq_denref(r), static_cast<ulong>(-e));
        }
        return;
    }
    arf_t a;
    arf_init(a);
    arf_set_d(a, x);
    arf_get_fmpq(r, a);
    arf_clear(a);
}

double NearestDouble(const fmpq_t x)
{
    const int sign = fmpq_sgn(x);
    if (sign == 0) return 0.0;
    Integer a, b, q, r;
    fmpz_abs(a.v, fmpq_numref(x));
    fmpz_set(b.v, fmpq_denref(x));
    // 2^(e-1) ≤ |x| < 2^e: a/b lies in (2^(e0-2), 2^e0) for e0 from the bit lengths.
    slong e = static_cast<slong>(fmpz_bits(a.v)) - static_cast<slong>(fmpz_bits(b.v)) + 1;
    fmpz_mul_2exp(q.v, b.v, static_cast<ulong>(std::max<slong>(e - 1, 0)));
    fmpz_mul_2exp(r.v, a.v, static_cast<ulong>(std::max<slong>(1 - e, 0)));
    if (fmpz_cmp(r.v, q.v) < 0) --e; // |x| < 2^(e-1)
    if (e > 1024) return std::copysign(std::numeric_limits<double>::infinity(), sign);
    // The quantum of the doubles there: 53 bits, or the subnormals' 2^-1074.
    const slong quantum = std::max<slong>(e - 53, -1074);
    // |x| / 2^quantum = n + f with 0 ≤ f < 1; n rounds to nearest, ties to even.
    if (quantum < 0) {
        fmpz_mul_2exp(a.v, a.v, static_cast<ulong>(-quantum));
    } else {
        fmpz_mul_2exp(b.v, b.v, static_cast<ulong>(quantum));
    }
    fmpz_fdiv_qr(q.v, r.v, a.v, b.v);
    fmpz_mul_2exp(r.v, r.v, 1);
    const int half = fmpz_cmp(r.v, b.v);
    if (half > 0 || (half == 0 && fmpz_is_odd(q.v))) fmpz_add_ui(q.v, q.v, 1);
    // At most 2^53, exact in a double; 2^53·2^971 = 2^1024 becomes inf, as it should.
    const double magnitude = std::ldexp(static_cast<double>(fmpz_get_si(q.v)), static_cast<int>(quantum));
    return sign < 0 ? -magnitude : magnitude;
}

double NearestDouble(const arf_t x)
{
    return correct::NearestDouble(x);
}

double UpperDouble(const fmpq_t x)
{
    const double d = NearestDouble(x);
    if (!std::isfinite(d)) return d;
    Rational v;
    SetExactDouble(v.v, d);
    return fmpq_cmp(v.v, x) < 0 ? std::nextafter(d, std::numeric_limits<double>::infinity()) : d;
}

double UpperDouble(const arf_t x)
{
    if (arf_is_zero(x)) return 0.0;
    if (arf_is_nan(x) || arf_is_pos_inf(x) || (arf_sgn(x) > 0 && arf_cmpabs_2exp_si(x, 1024) >= 0)) {
        return std::numeric_limits<double>::infinity();
    }
    if (arf_is_neg_inf(x) || (arf_sgn(x) < 0 && arf_cmpabs_2exp_si(x, 1024) >= 0)) {
        return -std::numeric_limits<double>::max();
    }
    // Below the subnormals: the least positive double, or -0 for a tiny negative x.
    if (arf_cmpabs_2exp_si(x, -1076) < 0) return arf_sgn(x) > 0 ? 0x1p-1074 : -0.0;
    // Among the normal doubles: x rounded up to 53 bits, which is a double exactly.
    if (arf_cmpabs_2exp_si(x, -1021) >= 0 && arf_cmpabs_2exp_si(x, 1023) < 0) {
        arf_t up;
        arf_init(up);
        arf_set_round(up, x, 53, ARF_RND_CEIL);
        const double d = arf_get_d(up, ARF_RND_NEAR);
        arf_clear(up);
        return d;
    }
    Rational q;
    arf_get_fmpq(q.v, x);
    return UpperDouble(q.v);
}

void RoundingBoundary(arf_t boundary, double below, double above)
{
    if (std::isinf(above) || std::isinf(below)) {
        // 2^1024 - 2^970: the largest double and half its last unit more.
        arf_set_d(boundary, std::numeric_limits<double>::max());
        arf_t half;
        arf_init(half);
        arf_set_ui_2exp_si(half, 1, 970);
        arf_add(boundary, boundary, half, ARF_PREC_EXACT, ARF_RND_DOWN);
        arf_clear(half);
        if (std::isinf(below)) arf_neg(boundary, boundary);
        return;
    }
    arf_t other;
    arf_init(other);
    arf_set_d(boundary, below);
    arf_set_d(other, above);
    arf_add(boundary, boundary, other, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(boundary, boundary, -1);
    arf_clear(other);
}

} // namespace certify
