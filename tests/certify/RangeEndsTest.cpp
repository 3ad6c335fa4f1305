// The ends of the double range: exact numbers rounded as IEEE rounds them (ties to even
// at 2^-1075 and at the overflow boundary 2^1024 − 2^970), typed parts beside those ends
// never read as 0, equations far from 1 in size, rational roots beside a rounding boundary
// rounded exactly, and an answer whose time ran out marked as unproved instead of shown as
// decided.
#include "certify/Certify.h"
#include "certify/Decimal.h"
#include "certify/DecimalRational.h"
#include "certify/Exact.h"
#include "certify/Rounding.h"
#include "core/NumberParser.h"
#include "core/SolveLogic.h"
#include "solver/Degree.h"
#include "solver/RootStore.h"
#include "solver/Solvers.h"
#include "support/TypedSets.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();

// The T: just above 2^-1075, so its double is 2^-1074 and not 0.
const char* const kJustAbove = "2.47032822920623272088284396434110686182529901307162382212792841250337753635104375"
                               "932649918180817996189898282347722858866e-324";

std::uint64_t Bits(double x)
{
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// (sign)·2^e·(2^k + offset)/2^k as an exact rational, for numbers beside the boundaries.
struct Exactly {
    std::int64_t mantissa; // an odd or small integer (long has 32 bits on Windows)
    long exponent;         // of two
};

double Nearest(Exactly x)
{
    fmpq_t q;
    fmpq_init(q);
    fmpz_set_si(fmpq_numref(q), x.mantissa);
    if (x.exponent >= 0) {
        fmpz_mul_2exp(fmpq_numref(q), fmpq_numref(q), static_cast<ulong>(x.exponent));
    } else {
        fmpz_one(fmpq_denref(q));
        fmpz_mul_2exp(fmpq_denref(q), fmpq_denref(q), static_cast<ulong>(-x.exponent));
    }
    fmpq_canonicalise(q);
    const double d = certify::NearestDouble(q);
    // The same through Arb's binary numbers.
    arf_t a;
    arf_init(a);
    arf_set_si_2exp_si(a, x.mantissa, x.exponent);
    EXPECT_EQ(Bits(certify::NearestDouble(a)), Bits(d)) << x.mantissa << "·2^" << x.exponent;
    arf_clear(a);
    fmpq_clear(q);
    return d;
}

// Every case a boundary or one step beside it; ties go to the even neighbour.
TEST(NearestDouble, RoundsToNearestTiesToEvenAtBothEnds)
{
    const struct {
        Exactly x;
        double want;
    } cases[] = {
        {{1, -1075}, 0.0},                       // the tie below the least subnormal: 0 is even
        {{-1, -1075}, -0.0},                     // ... and keeps its sign
        {{(std::int64_t{1} << 40) + 1, -1115}, 0x1p-1074},    // just above it
        {{(std::int64_t{1} << 40) - 1, -1115}, 0.0},          // just below it
        {{3, -1075}, 0x1p-1073},                 // 1.5 quanta: the tie goes to 2 quanta
        {{5, -1075}, 0x1p-1073},                 // 2.5 quanta: to 2 quanta, not 3
        {{(std::int64_t{1} << 53) - 1, -1075}, 0x1p-1022},    // between the largest subnormal and 2^-1022
        {{(std::int64_t{1} << 53) + 1, -53}, 1.0},            // 1 + 2^-53: to 1
        {{(std::int64_t{1} << 53) + 3, -53}, 1.0 + 0x1p-51},  // 1 + 3·2^-53: to the even 1 + 2^-51
        {{(std::int64_t{1} << 54) - 1, 970}, kInf},           // 2^1024 − 2^970, the overflow boundary: to inf
        {{-((std::int64_t{1} << 54) - 1), 970}, -kInf},
        {{(std::int64_t{1} << 55) - 3, 969}, kMax},           // just below it: the largest double
        {{1, 1024}, kInf},
        {{1, -2000}, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Bits(Nearest(c.x)), Bits(c.want)) << c.x.mantissa << "·2^" << c.x.exponent;
    }
}

// Doubles as exact rationals in lowest terms, as Arb's binary numbers give them: zeros,
// subnormals, powers of two, both ends of the range and pseudo-random bit patterns.
TEST(SetExactDouble, IsTheDoubleInLowestTerms)
{
    std::vector<double> xs = {0.0, -0.0, 1.0, -1.0, 0.1, 3.0, 0x1p-1074, -0x1p-1074, 0x1.8p-1073, 0x1p-1022,
                              0x1.fffffffffffffp-1023, 0x1p52, 0x1p53 + 2, kMax, -kMax, 1e-300, 6.02e23};
    std::uint64_t state = 0x9e3779b97f4a7c15ULL;
    for (int i = 0; i < 2000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        double x;
        std::memcpy(&x, &state, sizeof x);
        if (std::isfinite(x)) xs.push_back(x);
    }
    fmpq_t got, want;
    fmpq_init(got);
    fmpq_init(want);
    arf_t a;
    arf_init(a);
    for (double x : xs) {
        certify::SetExactDouble(got, x);
        arf_set_d(a, x);
        arf_get_fmpq(want, a);
        EXPECT_TRUE(fmpq_equal(got, want)) << x;
        EXPECT_TRUE(fmpz_is_one(fmpq_denref(got)) || fmpz_is_odd(fmpq_numref(got)) || fmpq_is_zero(got)) << x;
    }
    arf_clear(a);
    fmpq_clear(want);
    fmpq_clear(got);
}

// The scaling by 2^e that frames and scaled variables use is ldexp's value bit for bit,
// signs of zero included, for every exponent from −1100 to 1100 (2^e subnormal, normal or
// beyond the range) and doubles of every kind: zeros, subnormals, both ends of the range,
// infinities and pseudo-random bit patterns.
TEST(TimesPowerOfTwo, IsLdexpBitForBit)
{
    std::vector<double> xs = {0.0, -0.0, 1.0, -1.0, 0.1, 3.0, 0x1p-1074, -0x1p-1074, 0x1.8p-1073, 0x1p-1022,
                              0x1.fffffffffffffp-1023, kMax, -kMax, INFINITY, -INFINITY, 1e-300, 6.02e23};
    std::uint64_t state = 0x243f6a8885a308d3ULL;
    for (int i = 0; i < 300; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        double x;
        std::memcpy(&x, &state, sizeof x);
        if (!std::isnan(x)) xs.push_back(x);
    }
    for (double x : xs) {
        for (int e = -1100; e <= 1100; ++e) {
            const double got = certify::TimesPowerOfTwo(x, e), want = std::ldexp(x, e);
            ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << x << " · 2^" << e;
        }
    }
    EXPECT_TRUE(std::isnan(certify::TimesPowerOfTwo(NAN, 5)));
}

TEST(UpperDouble, NeverBelowTheNumber)
{
    fmpq_t q;
    fmpq_init(q);
    fmpq_set_si(q, 1, 10); // the double 0.1 lies above 1/10
    EXPECT_EQ(certify::UpperDouble(q), 0.1);
    fmpq_set_si(q, 1, 3); // the double nearest 1/3 lies below it
    EXPECT_EQ(certify::UpperDouble(q), std::nextafter(1.0 / 3.0, 1.0));
    arf_t a;
    arf_init(a);
    arf_set_si_2exp_si(a, 3, -1080); // far below the least subnormal: rounding to nearest gives 0
    EXPECT_EQ(certify::UpperDouble(a), 0x1p-1074);
    arf_set_si_2exp_si(a, 1, 1030);
    EXPECT_EQ(certify::UpperDouble(a), kInf);
    // Binary numbers of 200 bits of either sign over the whole range, and doubles exactly:
    // the same least double at or above them as their exact rationals give.
    for (long e : {-1100L, -1074L, -1050L, -1022L, -1021L, -600L, -1L, 0L, 1L, 700L, 1022L, 1023L}) {
        for (int sign : {1, -1}) {
            for (int kind = 0; kind < 3; ++kind) {
                fmpz_t m;
                fmpz_init(m);
                if (kind == 2) {
                    fmpz_set_ui(m, (UWORD(1) << 52) + 12345); // a double's 53 bits
                } else {
                    fmpz_set_ui(m, 1);
                    fmpz_mul_2exp(m, m, 199);
                    fmpz_add_ui(m, m, kind == 0 ? 1 : 0x5555555555555ULL); // just above a power of two, or many bits
                }
                if (sign < 0) fmpz_neg(m, m);
                arf_set_fmpz(a, m);
                arf_mul_2exp_si(a, a, e - (kind == 2 ? 52 : 199));
                arf_get_fmpq(q, a);
                EXPECT_EQ(Bits(certify::UpperDouble(a)), Bits(certify::UpperDouble(q)))
                    << "2^" << e << " sign " << sign << " kind " << kind;
                fmpz_clear(m);
            }
        }
    }
    arf_clear(a);
    fmpq_clear(q);
}

// A typed part beside an end of the range keeps its value in the double-double the fast
// path reads: just above 2^-1075 it is 2^-1074 with the rest in its error, never 0.
TEST(TypedDecimals, PartsBesideTheEndsOfTheRangeKeepTheirValue)
{
    const std::string above = kJustAbove, below = "-" + above;
    const certify::DoubleDouble t = certify::ToDoubleDouble(certify::ReadPart(0x1p-1074, above));
    EXPECT_EQ(t.hi, 0x1p-1074);
    EXPECT_EQ(t.lo, 0.0);
    EXPECT_EQ(t.error, 0x1p-1074); // 2^-1074 − T, a little below 2^-1075, rounded up
    const certify::DoubleDouble u = certify::ToDoubleDouble(certify::ReadPart(-0x1p-1074, below));
    EXPECT_EQ(u.hi, -0x1p-1074);
    EXPECT_EQ(u.error, 0x1p-1074);
    // Above the largest double, below the overflow boundary: the rest is a double.
    const certify::DoubleDouble big = certify::ToDoubleDouble(certify::ReadPart(kMax, "1.7976931348623158e308"));
    EXPECT_EQ(big.hi, kMax);
    EXPECT_EQ(big.lo, 9.185472576268296e+291); // 1.7976931348623158e308 − the largest double, rounded
}

// How far hi + lo of a typed decimal is from its exact value, as a fraction of the error
// the conversion claims (at most 1 where the claim holds).
double ConversionErrorRatio(const std::string& text)
{
    certify::DecimalNumber number;
    EXPECT_TRUE(certify::ReadDecimal(text, number)) << text;
    fmpq_t exact, sum, t;
    fmpq_init(exact);
    fmpq_init(sum);
    fmpq_init(t);
    certify::SetDecimal(exact, number);
    const certify::DoubleDouble d = certify::ToDoubleDouble(certify::ReadPart(std::strtod(text.c_str(), nullptr), text));
    certify::SetExactDouble(sum, d.hi);
    certify::SetExactDouble(t, d.lo);
    fmpq_add(sum, sum, t);
    fmpq_sub(t, exact, sum);
    fmpq_abs(t, t);
    double ratio = 0.0;
    if (!fmpq_is_zero(t)) {
        if (d.error == 0.0) {
            ratio = INFINITY;
        } else {
            fmpq_t bound;
            fmpq_init(bound);
            certify::SetExactDouble(bound, d.error);
            fmpq_div(t, t, bound);
            ratio = fmpq_get_d(t);
            fmpq_clear(bound);
        }
    }
    fmpq_clear(exact);
    fmpq_clear(sum);
    fmpq_clear(t);
    return ratio;
}

// The double-double of a typed decimal lies within its claimed error of the decimal: for
// 19 digits and powers of ten down to 10^-22 by the fast conversion, for 20 digits and
// beyond by exact arithmetic.
TEST(TypedDecimals, DoubleDoublesWithinTheirErrors)
{
    const char* texts[] = {
        "0.1", "3.14159265358979323846", "1.2345678901234567891", "0.12345678901234567891",
        "98765432109876543210", "1234567890123456789e-22", "1234567890123456789e-23",
        "9999999999999999999e-23", "1e-23", "7.000000000000000000001", "98765432109876543211",
        "0.98765432109876543211", "98765432109876543211e-22",
    };
    for (const char* text : texts) EXPECT_LE(ConversionErrorRatio(text), 1.0) << text;
    // Decimals whose quotient q2 rounds by almost half a unit: the error reaches the claim
    // (u·|q2|) to within 1 %, so a claim any smaller would be false on them.
    for (const char* text : {"545979480199e-11", "40488437112615e-13", "8951661504405137e-7",
                             "85610683507588433e-18", "933698199528165441e-10"}) {
        const double ratio = ConversionErrorRatio(text);
        EXPECT_TRUE(ratio > 0.99 && ratio <= 1.0) << text << ": " << ratio;
    }
    // Random decimals of 17 to 19 digits with exponents from −22 up: the fast path.
    std::uint64_t state = 12345;
    auto next = [&] { return state = state * 6364136223846793005u + 1442695040888963407u; };
    for (int k = 0; k < 4000; ++k) {
        const std::uint64_t digits = next() % 9000000000000000000u + 1000000000000000000u;
        const int exponent = -static_cast<int>(next() % 23);
        const std::string text = std::to_string(digits) + "e" + std::to_string(exponent);
        EXPECT_LE(ConversionErrorRatio(text), 1.0) << text;
    }
}

// A typed equation with real coefficients A to E.
CCoefficientSet Typed(const std::array<std::string, 5>& re)
{
    bool ok = false;
    const CCoefficientSet set = TypedCoefficients(re, ok);
    EXPECT_TRUE(ok) << re[0] << " " << re[1] << " " << re[2] << " " << re[3] << " " << re[4];
    return set;
}

// The exact decimal expansion of a double.
std::string Decimal(double x)
{
    char buffer[800];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 766).ptr);
}

// An integer as a decimal text.
std::string IntegerText(const fmpz_t n)
{
    char* text = fmpz_get_str(nullptr, 10, n);
    std::string s(text);
    flint_free(text);
    return s;
}

// 2^a − 2^b − c as a decimal text.
std::string PowerDifference(ulong a, ulong b, ulong c = 0)
{
    fmpz_t n, m;
    fmpz_init(n);
    fmpz_init(m);
    fmpz_one(n);
    fmpz_mul_2exp(n, n, a);
    fmpz_one(m);
    fmpz_mul_2exp(m, m, b);
    fmpz_sub(n, n, m);
    fmpz_sub_ui(n, n, c);
    std::string s = IntegerText(n);
    fmpz_clear(n);
    fmpz_clear(m);
    return s;
}

// Each line with its roots as the typed equation has them (references from Python's
// Decimal at 400 digits), the bound and how it was decided.
TEST(RangeEnds, TypedEquationsGiveTheirTrueRoots)
{
    const std::string t = kJustAbove;
    const std::string least = Decimal(0x1p-1074);
    const struct {
        const char* what;
        std::array<std::string, 5> equation;
        double re, im; // the larger and the smaller part of every root, up to their signs
        double bound;  // an exact bound, or -1: positive
        bool bounded;
    } cases[] = {
        // Four simple roots of modulus 1.25e-81, not four zeros with bound 0.
        {"X^4 + T", {"1", "0", "0", "0", t}, 8.864896459357629e-82, 8.864896459357629e-82, -1, true},
        {"X^4 - T", {"1", "0", "0", "0", "-" + t}, 1.253685680185679e-81, 0.0, -1, true},
        {"1e-10 X - T", {"0", "0", "0", "1e-10", "-" + t}, 2.470328229e-314, 0.0, -1, true},
        // The root exactly 2^-1075: the tie goes to 0, whose distance is 2^-1075.
        {"2X - 2^-1074", {"0", "0", "0", "2", "-" + least}, 0.0, 0.0, 0x1p-1074, true},
        {"2X + 2^-1074", {"0", "0", "0", "2", least}, -0.0, 0.0, 0x1p-1074, true},
        // The root exactly 2^1024 − 2^970: the tie goes to inf, beyond the range.
        {"X/2 - (2^1023 - 2^969)", {"0", "0", "0", "0.5", "-" + PowerDifference(1023, 969)}, kInf, 0.0, 0, false},
        {"X/2 - (2^1023 - 2^969 - 1)", {"0", "0", "0", "0.5", "-" + PowerDifference(1023, 969, 1)}, kMax, 0.0, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SolveOutcome outcome = SolveCoefficientSet(Typed(c.equation));
        for (int k = 0; k < outcome.roots.degree; ++k) {
            const CertifiedRoot& root = outcome.roots.roots[k];
            EXPECT_EQ(root.multiplicity, 1);
            const double re = std::fabs(root.value.re), im = std::fabs(root.value.im);
            EXPECT_EQ(std::max(re, im), std::fabs(c.re)) << k;
            EXPECT_EQ(std::min(re, im), std::fabs(c.im)) << k;
            if (c.re == 0.0) {
                EXPECT_EQ(std::signbit(root.value.re), std::signbit(c.re)) << k;
            }
            EXPECT_EQ(root.bounded, c.bounded) << k;
            EXPECT_NE(root.decided, RootDecision::Unproved) << k;
            if (!c.bounded) continue;
            if (c.bound >= 0) {
                EXPECT_EQ(root.radius, c.bound) << k;
            } else {
                EXPECT_GT(root.radius, 0.0) << k;
                EXPECT_LE(root.radius, 0x1p-52 * std::hypot(c.re, c.im) + 0x1p-1074) << k;
            }
        }
    }
}

// k·2^-n as an exact decimal text, "digits e-n".
std::string Dyadic(const fmpz_t k, ulong n)
{
    fmpz_t d;
    fmpz_init(d);
    fmpz_ui_pow_ui(d, 5, n);
    fmpz_mul(d, d, k);
    std::string s = IntegerText(d) + "e-" + std::to_string(n);
    fmpz_clear(d);
    return s;
}

// The same boundaries as roots of a quadratic factor, decided by ball arithmetic and the
// exact test on the line: (X − 2^-1075)(X − 3) and (X − (2^1024 − 2^970))(X − 1)/2.
TEST(RangeEnds, BoundaryRootsOfAQuadraticFactorRoundToEven)
{
    fmpz_t k;
    fmpz_init(k);
    // X² − (3 + 2^-1075)X + 3·2^-1075, its coefficients times 2^1075.
    fmpz_one(k);
    fmpz_mul_2exp(k, k, 1075);
    fmpz_mul_ui(k, k, 3);
    fmpz_add_ui(k, k, 1);
    const std::string b = "-" + Dyadic(k, 1075);
    fmpz_set_ui(k, 3);
    const std::string c = Dyadic(k, 1075);
    fmpz_clear(k);
    const SolveOutcome tiny = SolveCoefficientSet(Typed({"0", "0", "1", b, c}));
    // X²/2 − (2^1023 − 2^969 + 1/2)X + 2^1023 − 2^969.
    const std::string e = PowerDifference(1023, 969);
    const SolveOutcome huge = SolveCoefficientSet(Typed({"0", "0", "0.5", "-" + e + ".5", e}));
    const struct {
        const SolveOutcome& outcome;
        double small, large;
    } cases[] = {{tiny, 0.0, 3.0}, {huge, 1.0, kInf}};
    for (const auto& c : cases) {
        ASSERT_EQ(c.outcome.roots.degree, 2);
        const CertifiedRoot* r = c.outcome.roots.roots.data();
        const bool swapped = r[0].value.re > r[1].value.re;
        EXPECT_EQ(Bits(r[swapped].value.re), Bits(c.small));
        EXPECT_EQ(r[!swapped].value.re, c.large);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(r[i].value.im, 0.0) << i;
            EXPECT_NE(r[i].decided, RootDecision::Unproved) << i;
        }
        if (c.small == 0.0) {
            EXPECT_EQ(r[swapped].radius, 0x1p-1074); // 2^-1075, rounded up
        } else {
            EXPECT_FALSE(r[!swapped].bounded);
        }
    }
}

// A part beside an end of the range in any coefficient, real or imaginary: the fast path
// says what exact and ball arithmetic say, to the bit and with the same multiplicities
// (it had read a part just above 2^-1075 as 0 and claimed exact roots at 0).
TEST(RangeEnds, EveryCoefficientAndPartAgreesWithTheExactPath)
{
    const std::string bands[] = {kJustAbove, std::string("-") + kJustAbove, "2.2250738585072013e-308",
                                 "2.2250738585072014e-308", "1.7976931348623158e308"};
    for (const std::string& band : bands) {
        for (int k = 0; k < 5; ++k) {
            for (int part = 0; part < 2; ++part) {
                SCOPED_TRACE(band + " in coefficient " + "ABCDE"[k] + (part ? " (imaginary)" : " (real)"));
                CCoefficientSet set = Typed({"1", "0", "0", "0", "-1"});
                double* parts[2][5] = {{&set.m_reA, &set.m_reB, &set.m_reC, &set.m_reD, &set.m_reE},
                                       {&set.m_imA, &set.m_imB, &set.m_imC, &set.m_imD, &set.m_imE}};
                const ParseResult read = ParseNumber(band);
                ASSERT_TRUE(read);
                *parts[part][k] = read.value;
                (part ? set.texts.im : set.texts.re)[k] = read.text;
                const SolveOutcome fast = SolveCoefficientSet(set);
                certify::SetFastPathEnabled(false);
                const SolveOutcome exact = SolveCoefficientSet(set);
                certify::SetFastPathEnabled(true);
                ASSERT_EQ(fast.roots.degree, exact.roots.degree);
                for (int i = 0; i < fast.roots.degree; ++i) {
                    const CertifiedRoot& a = fast.roots.roots[i];
                    bool found = false; // the same root in some slot of the other
                    for (int j = 0; j < exact.roots.degree && !found; ++j) {
                        const CertifiedRoot& b = exact.roots.roots[j];
                        found = Bits(a.value.re + 0.0) == Bits(b.value.re + 0.0) &&
                                Bits(a.value.im + 0.0) == Bits(b.value.im + 0.0) && a.multiplicity == b.multiplicity;
                    }
                    EXPECT_TRUE(found) << i << ": " << a.value.re << " " << a.value.im << " ×" << a.multiplicity;
                    EXPECT_TRUE(a.radius > 0.0 || a.value.re != 0.0 || a.value.im != 0.0) << "a false exact zero";
                }
            }
        }
    }
}

// Equations whose coefficients are all far from 1 in size, down to the subnormals, or
// spread over the whole range: the batch answer gives the roots, bit for bit and with the
// same multiplicities, that exact and ball arithmetic give for the coefficients as they
// stand in the window (where a power of two brings them near 1, it must be exact).
TEST(RangeEnds, EquationsFarFromOneInSizeKeepTheirRoots)
{
    auto times = [](std::array<CComplex, 5> c, int e) {
        for (CComplex& k : c) k = {std::ldexp(k.re, e), std::ldexp(k.im, e)};
        return c;
    };
    // (X − 1)(X − 2)(X − 3)(X − 4), a quartic with complex coefficients and X² − 2 (A first).
    const std::array<CComplex, 5> four = {CComplex{1, 0}, CComplex{-10, 0}, CComplex{35, 0}, CComplex{-50, 0},
                                          CComplex{24, 0}};
    const std::array<CComplex, 5> complex = {CComplex{1, 0}, CComplex{-0.5, 0}, CComplex{-6.5, 2},
                                             CComplex{1.5, -6.5}, CComplex{3, -1}};
    const std::array<CComplex, 5> two = {CComplex{0, 0}, CComplex{0, 0}, CComplex{1, 0}, CComplex{0, 0},
                                         CComplex{-2, 0}};
    const std::vector<std::pair<const char*, std::array<CComplex, 5>>> cases = {
        {"four reals times 2^-700", times(four, -700)},
        {"four reals times 2^700", times(four, 700)},
        {"complex times 2^-900", times(complex, -900)},
        {"complex times 2^1015", times(complex, 1015)},
        {"X^2 - 2 in subnormals", times(two, -1074)},
        {"2^1000 X^4 - 2^-1070", {CComplex{0x1p1000, 0}, CComplex{0, 0}, CComplex{0, 0}, CComplex{0, 0},
                                  CComplex{-0x1p-1070, 0}}},
        {"X^4 times 2^-1000 beside 2^900", {CComplex{0x1p-1000, 0}, CComplex{0, 0}, CComplex{0, 0},
                                             CComplex{0x1p-600, 0}, CComplex{0x1p-700, 0}}},
    };
    for (const auto& [name, c] : cases) {
        SCOPED_TRACE(name);
        const int n = FindDegree(c[0], c[1], c[2], c[3]);
        const CertifiedRoots batch = CertifyEquation(c);
        certify::SetFastPathEnabled(false);
        SolveEquation(c[0], c[1], c[2], c[3], c[4]);
        const CertifiedRoots exact = CertifyRoots(c, RootSlots(n));
        certify::SetFastPathEnabled(true);
        ASSERT_EQ(batch.degree, n);
        for (int i = 0; i < n; ++i) {
            const CertifiedRoot& a = batch.roots[i];
            EXPECT_NE(a.decided, RootDecision::Unproved) << i;
            bool found = false;
            for (int j = 0; j < n && !found; ++j) {
                const CertifiedRoot& b = exact.roots[j];
                found = Bits(a.value.re + 0.0) == Bits(b.value.re + 0.0) &&
                        Bits(a.value.im + 0.0) == Bits(b.value.im + 0.0) && a.multiplicity == b.multiplicity;
            }
            EXPECT_TRUE(found) << i << ": " << a.value.re << " " << a.value.im << " ×" << a.multiplicity;
        }
    }
}

// A rational root 10^-4940 beside a rounding boundary is rounded exactly, whichever side
// it lies on (ball arithmetic to 16384 bits had shown the midpoint 1 for both).
TEST(RangeEnds, RationalRootsBesideABoundaryRoundExactly)
{
    // 1 + 2^-53 = 1.00000000000000011102230246251565404236316680908203125 (53 decimals),
    // the boundary between 1 and 1 + 2^-52; 10^-4940 above and below it.
    const std::string above = "1.00000000000000011102230246251565404236316680908203125" + std::string(4940 - 54, '0') + "1";
    const std::string below = "1.000000000000000111022302462515654042363166809082031249" + std::string(4940 - 54, '9');
    // Their exact forms: the digits over 10^4940 (both numerators end in 1 or 9).
    auto fraction = [](const std::string& decimal) {
        return decimal.substr(0, 1) + decimal.substr(2) + "/10^" + std::to_string(decimal.size() - 2);
    };
    const struct {
        std::string a, root;
        double want;
        std::string form;
    } cases[] = {
        {"1", above, 1.0000000000000002, fraction(above)},
        {"1", below, 1.0, fraction(below)},
        // 2^-1075 exactly: the tie rounds to 0.
        {"2", Decimal(0x1p-1074), 0.0, "1/2^1075"},
    };
    for (const auto& c : cases) {
        const SolveOutcome outcome = SolveCoefficientSet(Typed({"0", "0", "0", c.a, "-" + c.root}));
        ASSERT_EQ(outcome.roots.degree, 1);
        EXPECT_EQ(outcome.roots.roots[0].value.re, c.want);
        EXPECT_EQ(outcome.roots.roots[0].decided, RootDecision::Exact);
        EXPECT_EQ(outcome.roots.roots[0].exact, c.form);
    }
}

// Clusters far narrower than a double can tell apart, around a rational centre: each
// root decided, its value the centre's double, its part beside the centre shown where it
// is a double and zero where it is below the range, each simple.
TEST(RangeEnds, DeepClustersAreDecided)
{
    // Decided whatever the machine's speed (these take up to 0.2 s here, more under the
    // sanitizers): the time limit is not what this tests.
    certify::SetExactTimeLimit(30.0);
    // c − 10^-e for c = 0.d1d2…dk (k places, last digit not 0) as a decimal text of e places.
    auto minusPower = [](std::string c, int e) {
        c.back() = static_cast<char>(c.back() - 1);
        return c + std::string(e - (c.size() - 2), '9');
    };
    const struct {
        const char* what;
        std::array<std::string, 5> equation;
        double centre, other; // the cluster's centre and the equation's other root (or nan)
        double beside;        // the largest part of a root beside the centre, as shown
    } cases[] = {
        // (X − 0.3)^4 = 10^-e: four roots 10^(-e/4) from 0.3, on both axes.
        {"(X-0.3)^4 = 1e-2000", {"1", "-1.2", "0.54", "-0.108", minusPower("0.0081", 2000)}, 0.3, NAN, 0.0},
        {"(X-0.3)^4 = 1e-5000", {"1", "-1.2", "0.54", "-0.108", minusPower("0.0081", 5000)}, 0.3, NAN, 0.0},
        {"(X-0.3)^4 = 1e-9000", {"1", "-1.2", "0.54", "-0.108", minusPower("0.0081", 9000)}, 0.3, NAN, 0.0},
        // (X − 0.3)^3 (X − 2) = 10^-e: three roots around 0.3 (mpmath at 400 digits).
        {"(X-0.3)^3 (X-2) = 1e-300", {"1", "-2.9", "2.07", "-0.567", minusPower("0.054", 300)}, 0.3, 2.0,
         7.256284878096256e-101},
        {"(X-0.3)^3 (X-2) = 1e-9000", {"1", "-2.9", "2.07", "-0.567", minusPower("0.054", 9000)}, 0.3, 2.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SolveOutcome outcome = SolveCoefficientSet(Typed(c.equation));
        ASSERT_EQ(outcome.roots.degree, 4);
        int atCentre = 0;
        double beside = 0.0;
        for (int k = 0; k < 4; ++k) {
            const CertifiedRoot& root = outcome.roots.roots[k];
            EXPECT_EQ(root.decided, RootDecision::Ball) << k;
            EXPECT_EQ(root.multiplicity, 1) << k;
            EXPECT_TRUE(root.bounded) << k;
            if (root.value.re == c.other) {
                EXPECT_EQ(root.value.im, 0.0) << k;
                continue;
            }
            EXPECT_EQ(root.value.re, c.centre) << k;
            ++atCentre;
            beside = std::max(beside, std::fabs(root.value.im));
            // The distance from the double of 0.3 is the bound's, 0.3 − 0.29999999999999998890 …
            EXPECT_GE(root.radius, 1.1102230246251565e-17) << k;
            EXPECT_LE(root.radius, 1.1102230246251566e-17) << k;
        }
        EXPECT_EQ(atCentre, std::isnan(c.other) ? 4 : 3);
        EXPECT_EQ(beside, c.beside);
    }
    // Two clusters: (X − 1)²(X − 2)² = 10^-e, pairs 10^(-e/2) wide at 1 and at 2, each
    // root shown as its pair's centre.
    for (int e : {1000, 3000, 9000}) {
        SCOPED_TRACE(e);
        const std::string constant = "3." + std::string(e, '9'); // 4 − 10^-e
        const SolveOutcome outcome = SolveCoefficientSet(Typed({"1", "-6", "13", "-12", constant}));
        ASSERT_EQ(outcome.roots.degree, 4);
        int ones = 0;
        for (int k = 0; k < 4; ++k) {
            const CertifiedRoot& root = outcome.roots.roots[k];
            EXPECT_EQ(root.decided, RootDecision::Ball) << k;
            EXPECT_EQ(root.multiplicity, 1) << k;
            EXPECT_TRUE(root.value.re == 1.0 || root.value.re == 2.0) << k;
            EXPECT_EQ(root.value.im, 0.0) << k;
            ones += root.value.re == 1.0;
        }
        EXPECT_EQ(ones, 2);
    }
    certify::SetExactTimeLimit(0.4);
}

// A typed root within 2^-90 of a double that is a root of the doubles' equation: the
// double is the shown value, but the bound is its distance from the typed root, never 0.
TEST(RangeEnds, TypedRootsBesideDoublesKeepTheirBounds)
{
    // (X − 3)(X − 1 − 10^-29): the doubles of the coefficients have the roots 3 and 1.
    const SolveOutcome outcome = SolveCoefficientSet(
        Typed({"0", "0", "1", "-4.00000000000000000000000000001", "3.00000000000000000000000000003"}));
    ASSERT_EQ(outcome.roots.degree, 2);
    for (const CertifiedRoot& root : {outcome.roots.roots[0], outcome.roots.roots[1]}) {
        if (root.value.re == 1.0) {
            EXPECT_GE(root.radius, 1e-29);
            EXPECT_LE(root.radius, 1e-28);
        } else {
            EXPECT_EQ(root.value.re, 3.0);
        }
    }
}

// Where the time for the ball arithmetic runs out, the roots left undecided say so, with
// bounds that still hold, and nothing is claimed as decided.
TEST(RangeEnds, RootsTheTimeRanOutForAreUnproved)
{
    // (X − 0.3)(X − 0.3 − 10^-5000): two roots closer than any double can tell.
    const std::string sum = "0.6" + std::string(4998, '0') + "1";       // 2·0.3 + 10^-5000
    const std::string product = "0.09" + std::string(4998, '0') + "3"; // 0.3·(0.3 + 10^-5000)
    const CCoefficientSet set = Typed({"0", "0", "1", "-" + sum, product});
    certify::SetExactTimeLimit(0.0);
    const SolveOutcome late = SolveCoefficientSet(set);
    certify::SetExactTimeLimit(0.4);
    const SolveOutcome inTime = SolveCoefficientSet(set);
    ASSERT_EQ(late.roots.degree, 2);
    for (int k = 0; k < 2; ++k) {
        const CertifiedRoot& root = late.roots.roots[k];
        EXPECT_EQ(root.decided, RootDecision::Unproved) << k;
        EXPECT_EQ(root.multiplicity, 1) << k;
        if (root.bounded) {
            EXPECT_GE(root.radius, std::fabs(root.value.re - 0.3)) << k;
        }
        EXPECT_EQ(inTime.roots.roots[k].decided, RootDecision::Ball) << k;
        EXPECT_EQ(inTime.roots.roots[k].value.re, 0.3) << k;
        EXPECT_EQ(inTime.roots.roots[k].value.im, 0.0) << k;
    }
}

} // namespace
