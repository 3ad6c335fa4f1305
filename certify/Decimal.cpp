// Decimal texts as exact values: the scan, the double-double in double arithmetic where
// the digits allow it, and through exact arithmetic otherwise.
#include "certify/Decimal.h"

#include "certify/Bound.h"

#include "certify/Certify.h"
#include "certify/ErrorFree.h"
#include "certify/FlintHeaders.h"
#include "certify/DecimalRational.h"
#include "certify/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace certify {
namespace {

constexpr std::int64_t kExponentLimit = std::int64_t{1} << 40;

// 5^k for k <= 27, the largest power below 2^64.
constexpr auto kPowersOfFive = [] {
    std::array<std::uint64_t, 28> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 5;
    return p;
}();

// 10^k for k <= 22, each exactly a double.
constexpr auto kPowersOfTen = [] {
    std::array<double, 23> p{};
    p[0] = 1.0;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10.0;
    return p;
}();

DoubleDouble Negated(DoubleDouble d, bool negative)
{
    if (negative) {
        d.hi = -d.hi;
        d.lo = -d.lo;
    }
    return d;
}

// The value of a decimal with at most 19 significant digits and a decimal exponent from
// -22 up to what keeps an integer below 2^62, where every step below is free of overflow
// and underflow; false otherwise. The sign is the caller's.
bool FastDoubleDouble(const DecimalNumber& number, DoubleDouble& d)
{
    if (number.digits.size() > 19) return false;
    std::uint64_t m = 0;
    for (const char c : number.digits) m = m * 10 + static_cast<std::uint64_t>(c - '0');
    const std::int64_t exponent = number.exponent;
    if (exponent >= 0) {
        // An integer below 2^62: hi its nearest double, lo the rest, exact (at most 2^9).
        std::uint64_t n = m;
        for (std::int64_t k = 0; k < exponent; ++k) {
            if (n > (std::uint64_t{1} << 62) / 10) return false;
            n *= 10;
        }
        if (n >= (std::uint64_t{1} << 62)) return false;
        const double hi = static_cast<double>(n);
        const std::int64_t rest = static_cast<std::int64_t>(n) - static_cast<std::int64_t>(hi);
        d = {hi, static_cast<double>(rest), 0.0};
        return true;
    }
    if (exponent < -22) return false;
    const int k = static_cast<int>(-exponent);
    // A decimal that is a binary fraction: m/10^k = (m/5^k)/2^k, exact where 5^k divides m.
    const std::uint64_t five = kPowersOfFive[static_cast<std::size_t>(k)];
    if (m % five == 0 && m / five < (std::uint64_t{1} << 53)) {
        d = {std::ldexp(static_cast<double>(m / five), -k), 0.0, 0.0};
        return true;
    }
    // m = mh + ml exactly (ml is below 2^11 in magnitude); 10^k is exact for k <= 22.
    const double mh = static_cast<double>(m);
    const double ml = static_cast<double>(static_cast<std::int64_t>(m - static_cast<std::uint64_t>(mh)));
    const double power = kPowersOfTen[static_cast<std::size_t>(k)];
    // q1 = m/10^k rounded; the remainder R = m − q1·10^k = (mh − p) − pe + ml from the
    // exact product p + pe = q1·10^k (mh − p is exact: p lies within 2u of mh, Sterbenz),
    // summed without error into r + e1 + e2; then q2 = r/10^k rounded, and hi + lo = q1 + q2
    // exactly. So m/10^k − (hi + lo) = (R/10^k − r/10^k) + (r/10^k − q2): at most
    // (|e1| + |e2|)/10^k, and half a unit of q2, which is at most u·|q2| (q2 is normal
    // here, above 2^-200). e1 and e2 have been 0 in every case tried.
    const double q1 = mh / power;
    double p, pe;
    TwoProd(q1, power, p, pe);
    double t, e1, r, e2;
    TwoSum(mh - p, -pe, t, e1);
    TwoSum(t, ml, r, e2);
    const double q2 = r / power;
    double hi, lo;
    TwoSum(q1, q2, hi, lo);
    const Upper dropped = (Upper::Exactly(std::fabs(e1)) + Upper::Exactly(std::fabs(e2))) / Lower::Exactly(power);
    d = {hi, lo, (Upper::Exactly(kUnit * std::fabs(q2)) + dropped).Value()};
    return true;
}

} // namespace

void SetDecimal(fmpq_t r, const DecimalNumber& number)
{
    if (number.digits.empty()) {
        fmpq_zero(r);
        return;
    }
    fmpz_t m, p;
    fmpz_init(m);
    fmpz_init(p);
    fmpz_set_str(m, number.digits.c_str(), 10);
    if (number.negative) fmpz_neg(m, m);
    fmpz_set_ui(p, 10);
    fmpz_pow_ui(p, p, static_cast<ulong>(number.exponent < 0 ? -number.exponent : number.exponent));
    if (number.exponent >= 0) {
        fmpz_mul(m, m, p);
        fmpz_one(p);
    }
    fmpq_set_fmpz_frac(r, m, p); // reduces the fraction
    fmpz_clear(m);
    fmpz_clear(p);
}

DoubleDouble ToDoubleDouble(const fmpq_t x)
{
    DoubleDouble d;
    // (0, a real factor's imaginary parts, is all zeros; a double, such as a monic factor's
    // 1, has nothing left after its first part.)
    if (fmpq_is_zero(x)) return d;
    fmpq_t rest, part;
    fmpq_init(rest);
    fmpq_init(part);
    fmpq_set(rest, x);
    auto take = [&](double& into) {
        into = NearestDouble(rest);
        if (!std::isfinite(into)) return false;
        SetExactDouble(part, into);
        fmpq_sub(rest, rest, part);
        return true;
    };
    if (!take(d.hi) || (!fmpq_is_zero(rest) && !take(d.lo))) {
        d.error = INFINITY; // beyond the double range: no bound to give
    } else if (!fmpq_is_zero(rest)) {
        fmpq_abs(rest, rest);
        d.error = UpperDouble(rest);
    }
    fmpq_clear(part);
    fmpq_clear(rest);
    return d;
}

bool ReadDecimal(std::string_view text, DecimalNumber& number)
{
    DecimalNumber read;
    const char* c = text.data();
    const char* const end = c + text.size();
    if (c < end && (*c == '+' || *c == '-')) read.negative = *c++ == '-';
    int digits = 0;
    bool point = false;
    std::size_t significant = 0; // digits up to the last nonzero one
    for (; c < end; ++c) {
        if (*c == '.' && !point) {
            point = true;
            continue;
        }
        if (*c < '0' || *c > '9') break;
        ++digits;
        if (point) --read.exponent;
        if (read.digits.empty() && *c == '0') continue; // a leading zero
        read.digits.push_back(*c);
        if (*c != '0') significant = read.digits.size();
    }
    if (digits == 0) return false;
    // Trailing zeros move into the exponent.
    read.exponent += static_cast<std::int64_t>(read.digits.size() - significant);
    read.digits.resize(significant);
    if (c < end && (*c == 'e' || *c == 'E')) {
        ++c;
        bool negativeExponent = false;
        if (c < end && (*c == '+' || *c == '-')) negativeExponent = *c++ == '-';
        std::int64_t e = 0;
        const char* const start = c;
        for (; c < end && *c >= '0' && *c <= '9'; ++c) {
            if (e < kExponentLimit) e = e * 10 + (*c - '0');
        }
        if (c == start) return false;
        read.exponent += negativeExponent ? -e : e;
    }
    if (c != end) return false;
    if (read.digits.empty()) read = DecimalNumber{}; // zero, of either sign
    number = std::move(read);
    return true;
}

TypedPart ReadPart(double value, std::string_view text)
{
    TypedPart part{value, std::nullopt};
    DecimalNumber number;
    if (!text.empty() && ReadDecimal(text, number)) part.decimal = std::move(number);
    return part;
}

TypedPolynomial MakeTypedPolynomial(const std::array<CComplex, 5>& coefficients, const TypedTexts* texts,
                                    int degree)
{
    TypedPolynomial typed;
    typed.degree = degree;
    for (int k = 0; k <= degree; ++k) {
        const CComplex& c = coefficients[4 - k];
        typed.parts[k][0] = ReadPart(c.re, texts != nullptr ? texts->re[4 - k] : std::string_view{});
        typed.parts[k][1] = ReadPart(c.im, texts != nullptr ? texts->im[4 - k] : std::string_view{});
    }
    return typed;
}

void SetExactPart(fmpq_t r, const TypedPart& part)
{
    if (part.decimal) {
        SetDecimal(r, *part.decimal);
    } else {
        SetExactDouble(r, part.value);
    }
}

DoubleDouble ToDoubleDouble(const TypedPart& part)
{
    // A part without a decimal is its double; a typed part is never read as 0 unless it
    // is 0.
    if (!part.decimal) return {part.value, 0.0, 0.0};
    const DecimalNumber& number = *part.decimal;
    if (number.digits.empty()) return {0.0, 0.0, 0.0};
    // The fast conversion relies on exact error-free products; on a build where they are
    // not exact, exact arithmetic does it.
    DoubleDouble d;
    if (SelfTestPasses() && FastDoubleDouble(number, d)) return Negated(d, number.negative);
    fmpq_t exact;
    fmpq_init(exact);
    SetDecimal(exact, number);
    d = ToDoubleDouble(exact);
    fmpq_clear(exact);
    return d;
}

} // namespace certify
