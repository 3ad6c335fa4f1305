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

// What the fast conversion needs of a decimal: its sign, the value of its significant
// digits when there are at most 19 of them (trailing zeros moved into the exponent), and
// the decimal exponent of the last of them.
struct Scan {
    bool valid = false;
    bool negative = false;
    bool zero = true;
    int significant = 0;       // significant digits, trailing zeros excluded
    std::uint64_t mantissa = 0; // valid where significant <= 19
    std::int64_t exponent = 0;
};

constexpr std::int64_t kExponentLimit = std::int64_t{1} << 40;

// 10^k for k <= 19, the largest power below 2^64.
constexpr auto kIntegerPowersOfTen = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
    return p;
}();

Scan ScanDecimal(std::string_view text)
{
    Scan s;
    const char* c = text.data();
    const char* const end = c + text.size();
    if (c < end && (*c == '+' || *c == '-')) s.negative = *c++ == '-';
    // The first 19 digits after the leading zeros go into the mantissa; count is how many
    // digits there are after the leading zeros, lastNonzero where the last nonzero one is.
    int digits = 0, count = 0, lastNonzero = 0;
    bool point = false;
    for (; c < end; ++c) {
        if (*c == '.' && !point) {
            point = true;
            continue;
        }
        const unsigned d = static_cast<unsigned char>(*c) - unsigned{'0'};
        if (d > 9) break;
        ++digits;
        if (point) --s.exponent;
        if (count == 0 && d == 0) continue; // a leading zero
        if (++count <= 19) s.mantissa = s.mantissa * 10 + d;
        if (d != 0) lastNonzero = count;
    }
    if (digits == 0) return s;
    // Trailing zeros move into the exponent.
    s.zero = lastNonzero == 0;
    s.significant = lastNonzero;
    s.exponent += count - lastNonzero;
    if (lastNonzero <= 19) s.mantissa /= kIntegerPowersOfTen[static_cast<std::size_t>(std::min(count, 19) - lastNonzero)];
    if (c < end && (*c == 'e' || *c == 'E')) {
        ++c;
        bool negativeExponent = false;
        if (c < end && (*c == '+' || *c == '-')) negativeExponent = *c++ == '-';
        std::int64_t e = 0;
        const char* const start = c;
        for (; c < end && *c >= '0' && *c <= '9'; ++c) {
            if (e < kExponentLimit) e = e * 10 + (*c - '0');
        }
        if (c == start) return s;
        s.exponent += negativeExponent ? -e : e;
    }
    s.valid = c == end;
    return s;
}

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

// The value of a scan with at most 19 significant digits and a decimal exponent from -22
// up to what keeps an integer below 2^62, where every step below is free of overflow and
// underflow; false otherwise.
bool FastDoubleDouble(const Scan& s, DoubleDouble& d)
{
    if (s.significant > 19) return false;
    const std::uint64_t m = s.mantissa;
    if (s.exponent >= 0) {
        // An integer below 2^62: hi its nearest double, lo the rest, exact (at most 2^9).
        std::uint64_t n = m;
        for (std::int64_t k = 0; k < s.exponent; ++k) {
            if (n > (std::uint64_t{1} << 62) / 10) return false;
            n *= 10;
        }
        if (n >= (std::uint64_t{1} << 62)) return false;
        const double hi = static_cast<double>(n);
        const std::int64_t rest = static_cast<std::int64_t>(n) - static_cast<std::int64_t>(hi);
        d = {hi, static_cast<double>(rest), 0.0};
        return true;
    }
    const int k = static_cast<int>(-s.exponent);
    if (k > 22) return false;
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
    // q1 = m/10^k rounded; the remainder m − q1·10^k from the exact product (mh − p is
    // exact, Sterbenz), then its quotient q2. |m/10^k − (q1 + q2)| is at most 2u² |q1|
    // from the rounding of q1's remainder and 3u |q2| from the rest.
    const double q1 = mh / power;
    double p, pe;
    TwoProd(q1, power, p, pe);
    const double remainder = ((mh - p) - pe) + ml;
    const double q2 = remainder / power;
    double hi, lo;
    TwoSum(q1, q2, hi, lo);
    d = {hi, lo, (Upper::Exactly(0x1p-103 * std::fabs(q1)) + Upper::Exactly(0x1p-50 * std::fabs(q2))).Value()};
    return true;
}

// The same with exact arithmetic: hi the double nearest to the exact value, lo the double
// nearest to the rest, error the least double not below what is left. Exact at both ends
// of the range: a part just above 2^-1075 has hi = 2^-1074, never 0.
DoubleDouble SlowDoubleDouble(std::string_view text)
{
    DecimalNumber number;
    DoubleDouble d;
    if (!ReadDecimal(text, number) || number.digits.empty()) return d;
    fmpq_t rest, part;
    fmpq_init(rest);
    fmpq_init(part);
    SetDecimal(rest, number);
    auto take = [&](double& into) {
        into = NearestDouble(rest);
        if (!std::isfinite(into)) return false;
        SetExactDouble(part, into);
        fmpq_sub(rest, rest, part);
        return true;
    };
    if (take(d.hi) && take(d.lo)) {
        fmpq_abs(rest, rest);
        d.error = UpperDouble(rest);
    } else {
        d.error = INFINITY; // beyond the double range: no bound to give
    }
    fmpq_clear(part);
    fmpq_clear(rest);
    return d;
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

bool ReadDecimal(std::string_view text, DecimalNumber& number)
{
    const Scan s = ScanDecimal(text);
    if (!s.valid) return false;
    number = DecimalNumber{};
    number.negative = s.negative;
    number.exponent = s.exponent;
    std::size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') continue;
        if (c < '0' || c > '9') break;
        if (c == '0' && number.digits.empty()) continue;
        number.digits.push_back(c);
    }
    // Trailing zeros are in the scan's exponent already.
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    return true;
}

DoubleDouble ToDoubleDouble(const TypedPart& part)
{
    // A part without a text is its double; a typed part is never read as 0 unless it is 0.
    if (part.text.empty()) return {part.value, 0.0, 0.0};
    const Scan s = ScanDecimal(part.text);
    if (!s.valid) return {part.value, 0.0, 0.0};
    if (s.zero) return {0.0, 0.0, 0.0};
    // The fast conversion relies on exact error-free products; on a build where they are
    // not exact, exact arithmetic does it.
    DoubleDouble d;
    if (SelfTestPasses() && FastDoubleDouble(s, d)) return Negated(d, s.negative);
    return SlowDoubleDouble(part.text);
}

} // namespace certify
