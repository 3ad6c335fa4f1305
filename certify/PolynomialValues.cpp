// The polynomial as typed at the graph's sample points, in exact arithmetic. The
// coefficients are read once, as integers N_k over one common denominator D; a double x is
// a·2^t with a an integer, so p(x) = Σ N_k·a^k·2^(tk) / D is an integer Horner sum over
// D·2^(−t·m) (for t < 0), with a single reduction at the end. The sign is that integer's;
// the nearest double and the logarithm come from the exact fraction.
#include "certify/PolynomialValues.h"

#include "certify/Decimal.h"
#include "certify/DecimalRational.h"
#include "certify/FlintHeaders.h"
#include "certify/FlintValues.h"
#include "certify/Rounding.h"

#include "solver/Degree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace certify {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The relative accuracy asked of log10 |p|: a few bits more than a double holds, so that
// the midpoint rounds to (nearly) the double nearest to the logarithm.
constexpr slong kLogAccuracy = 56;

// log10 |q| for q ≠ 0. |q| very near 1 has a logarithm much smaller than the precision of
// its first approximation; the precision rises until the ball is accurate enough. With as
// many bits as q's numerator and denominator together (and some more) it always is: for
// |q| ≠ 1, |log |q|| is at least about 1/den, and at that precision |q| is held to far
// better than that.
double Log10Magnitude(const fmpq_t q)
{
    if (fmpz_is_pm1(fmpq_numref(q)) && fmpz_is_one(fmpq_denref(q))) return 0.0;
    Rational magnitude;
    fmpq_abs(magnitude.v, q);
    const slong enough = static_cast<slong>(fmpz_bits(fmpq_numref(q)) + fmpz_bits(fmpq_denref(q))) + 128;
    Ball b;
    for (slong prec = 64;; prec *= 2) {
        arb_set_fmpq(b.v, magnitude.v, prec);
        arb_log_base_ui(b.v, b.v, 10, prec);
        if (arb_rel_accuracy_bits(b.v) >= kLogAccuracy || prec >= enough) break;
    }
    return arf_get_d(arb_midref(b.v), ARF_RND_NEAR);
}

} // namespace

std::vector<PlotValue> PlotValues(const std::array<CComplex, 5>& coefficients, const TypedTexts* texts,
                                  const std::vector<double>& xs)
{
    std::vector<PlotValue> values(xs.size());
    const int n = FindDegree(coefficients[0], coefficients[1], coefficients[2], coefficients[3]);
    const TypedPolynomial typed = MakeTypedPolynomial(coefficients, texts, n);
    for (int k = 0; k <= n; ++k) {
        const TypedPart& part = typed.parts[k][0];
        if (!part.decimal && !std::isfinite(part.value)) {
            // No exact value to evaluate.
            std::fill(values.begin(), values.end(), PlotValue{0, kNaN, kNaN});
            return values;
        }
    }

    // N_k = c_k·D with D the least common denominator; m the highest k with N_k ≠ 0 (a
    // part typed as zero above the degree rule's leading part is left out of Horner).
    std::array<Rational, 5> exact;
    Integer denominator;
    fmpz_one(denominator.v);
    for (int k = 0; k <= n; ++k) {
        SetExactPart(exact[k].v, typed.parts[k][0]);
        fmpz_lcm(denominator.v, denominator.v, fmpq_denref(exact[k].v));
    }
    std::array<Integer, 5> numerator;
    int m = -1;
    for (int k = 0; k <= n; ++k) {
        fmpz_divexact(numerator[k].v, denominator.v, fmpq_denref(exact[k].v));
        fmpz_mul(numerator[k].v, numerator[k].v, fmpq_numref(exact[k].v));
        if (!fmpz_is_zero(numerator[k].v)) m = k;
    }

    Integer a, exponent, sum, term, scaledDenominator;
    Rational q;
    arf_t point;
    arf_init(point);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        double x = xs[i];
        PlotValue& out = values[i];
        if (std::isnan(x)) {
            out = {0, kNaN, kNaN};
            continue;
        }
        if (m < 0) {
            out = {}; // the zero polynomial
            continue;
        }
        if (std::isinf(x)) {
            if (m > 0) {
                // The leading term decides: its sign, times −1 for an odd power at −inf.
                const int sign = fmpz_sgn(numerator[m].v) * (x < 0 && m % 2 == 1 ? -1 : 1);
                out = {sign, INFINITY, sign * INFINITY};
                continue;
            }
            x = 0.0; // a constant: its value everywhere
        }

        // x = a·2^t exactly.
        arf_set_d(point, x);
        arf_get_fmpz_2exp(a.v, exponent.v, point);
        const slong t = fmpz_get_si(exponent.v);
        const ulong shift = t < 0 ? static_cast<ulong>(-t) : 0;

        // sum = Σ N_k·a^k·2^(t·k) for t ≥ 0, Σ N_k·a^k·2^(−t·(m−k)) for t < 0, by Horner.
        fmpz_set(sum.v, numerator[m].v);
        for (int k = m - 1; k >= 0; --k) {
            fmpz_mul(sum.v, sum.v, a.v);
            if (t > 0) fmpz_mul_2exp(sum.v, sum.v, static_cast<ulong>(t));
            if (fmpz_is_zero(numerator[k].v)) continue;
            fmpz_mul_2exp(term.v, numerator[k].v, shift * static_cast<ulong>(m - k));
            fmpz_add(sum.v, sum.v, term.v);
        }
        out.sign = fmpz_sgn(sum.v);
        if (out.sign == 0) {
            out.log10Magnitude = -INFINITY;
            out.value = 0.0;
            continue;
        }
        fmpz_mul_2exp(scaledDenominator.v, denominator.v, shift * static_cast<ulong>(m));
        fmpq_set_fmpz_frac(q.v, sum.v, scaledDenominator.v);
        out.value = NearestDouble(q.v); // ±inf beyond the range, ±0 below it
        out.log10Magnitude = Log10Magnitude(q.v);
    }
    arf_clear(point);
    return values;
}

} // namespace certify
