// The certification step on named equations: roots the formulas get wrong are replaced by
// the right ones, roots they get right are kept bit for bit, and the root store keeps
// exactly what the formulas produced.
#include "certify/Certify.h"
#include "certify/Decimal.h"
#include "certify/ErrorFree.h"
#include "certify/ExactDivision.h"
#include "certify/Polynomial.h"
#include "core/NumberParser.h"
#include "core/SolveLogic.h"
#include "support/TypedSets.h"
#include "solver/Degree.h"
#include "solver/RootStore.h"
#include "solver/Solvers.h"

#include <gtest/gtest.h>

#include <complex>
#include <limits>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

bool SameBits(const CComplex& a, const CComplex& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Equations from the field where the closed formulas lose the small roots, the kind of
// root, or the range; the texts are those of the true roots, each in the slot whose formula
// root is nearest, and the roots are the true ones to within 4 units of the last place of
// each root.
struct NamedCase {
    const char* name;
    std::array<CComplex, 5> coefficients; // A (X⁴) to E
    std::array<const char*, 4> texts;     // nullptr: too long to write out, check the roots
    std::array<CComplex, 4> roots;
};

void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.name; }

class NamedEquations : public testing::TestWithParam<NamedCase> {};

TEST_P(NamedEquations, ShowTheTrueRoots)
{
    const NamedCase& c = GetParam();
    const auto& k = c.coefficients;
    const SolveOutcome outcome = SolveCoefficientSet(MakeCoefficientSet(k));
    const int degree = FindDegree(k[0], k[1], k[2], k[3]);
    ASSERT_EQ(outcome.roots.degree, degree) << c.name;
    for (int i = 0; i < 4; ++i) {
        if (c.texts[i] != nullptr) {
            EXPECT_EQ(outcome.solutions[i], c.texts[i]) << c.name << ", solution " << (i + 1);
        }
    }
    for (int i = 0; i < degree; ++i) {
        const CComplex z = outcome.roots.roots[i].value, ref = c.roots[i];
        const double error = std::hypot(z.re - ref.re, z.im - ref.im);
        EXPECT_LE(error, 4 * 0x1p-53 * std::hypot(ref.re, ref.im))
            << c.name << ", root " << (i + 1) << ": (" << z.re << ", " << z.im << ") instead of (" << ref.re << ", "
            << ref.im << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    FormulasFail, NamedEquations,
    testing::Values(
        NamedCase{"X^3+1e6X^2+X+1e-3",
                  {{{0, 0}, {1, 0}, {1e6, 0}, {1, 0}, {1e-3, 0}}},
                  {"-0.000032i", "-999999.999999", "0.000032i", ""},
                  {{{-4.9999999950049999e-07, -3.1618823507548463e-05},
                    {-999999.99999899999, 0},
                    {-4.9999999950049999e-07, 3.1618823507548463e-05}}}},
        NamedCase{"stiff quartic",
                  {{{1, 0}, {4820.880658339822, 0}, {1615.406769999948, 0}, {110.39081822055851, 0},
                    {1.7685318599908733, 0}}},
                  {"-4820.545554", "-0.249079", "-0.062433", "-0.023592"},
                  {{{-4820.5455543870048, 0}, {-0.24907864100655905, 0}, {-0.062433392430787681, 0},
                    {-0.023591919379472234, 0}}}},
        NamedCase{"(X-1e8)(X-1)(X+1e-8)",
                  {{{0, 0}, {1, 0}, {-100000000.99999999, 0}, {99999998.99999999, 0}, {1, 0}}},
                  {"100000000.000000", "-0.000000", "1.000000", ""},
                  {{{99999999.999999985, 0}, {-1e-08, 0}, {1, 0}}}},
        NamedCase{"X^2-(1e11+0.3)X+3e10",
                  {{{0, 0}, {0, 0}, {1, 0}, {-(1e11 + 0.3), 0}, {3e10, 0}}},
                  {"100000000000.000000", "0.300000", "", ""},
                  {{{1e11, 0}, {0.3, 0}}}},
        NamedCase{"(X-1e8)(X-2e8)(X+3e8)(X-5e8)",
                  {{{1, 0}, {-5e8, 0}, {-7e16, 0}, {4.1e25, 0}, {-3e33, 0}}},
                  {"-300000000.000000", "100000000.000000", "200000000.000000", "500000000.000000"},
                  {{{-3e8, 0}, {1e8, 0}, {2e8, 0}, {5e8, 0}}}},
        NamedCase{"(X+1)(X+3)(X+5)^2",
                  {{{1, 0}, {14, 0}, {68, 0}, {130, 0}, {75, 0}}},
                  {"-5.000000", "-5.000000", "-3.000000", "-1.000000"},
                  {{{-5, 0}, {-5, 0}, {-3, 0}, {-1, 0}}}},
        NamedCase{"X^2-1e300",
                  {{{0, 0}, {0, 0}, {1, 0}, {0, 0}, {-1e300, 0}}},
                  {nullptr, nullptr, "", ""},
                  {{{1e150, 0}, {-1e150, 0}}}},
        NamedCase{"X^2-1e200X",
                  {{{0, 0}, {0, 0}, {1, 0}, {-1e200, 0}, {0, 0}}},
                  {nullptr, "0.000000", "", ""},
                  {{{1e200, 0}, {0, 0}}}},
        NamedCase{"X^4-1e300",
                  {{{1, 0}, {0, 0}, {0, 0}, {0, 0}, {-1e300, 0}}},
                  {nullptr, nullptr, nullptr, nullptr},
                  {{{1e75, 0}, {-1e75, 0}, {0, 1e75}, {0, -1e75}}}},
        NamedCase{"X^4-1e-300",
                  {{{1, 0}, {0, 0}, {0, 0}, {0, 0}, {-1e-300, 0}}},
                  {"0.000000", "-0.000000", "0.000000", "-0.000000"},
                  {{{1e-75, 0}, {-1e-75, 0}, {0, 1e-75}, {0, -1e-75}}}},
        NamedCase{"X^3+i",
                  {{{0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 1}}},
                  {"1.000000i", "0.866025-0.500000i", "-0.866025-0.500000i", ""},
                  {{{0, 1}, {0.8660254037844386, -0.5}, {-0.8660254037844386, -0.5}}}},
        NamedCase{"X^3-1",
                  {{{0, 0}, {1, 0}, {0, 0}, {0, 0}, {-1, 0}}},
                  {"1.000000", "-0.500000 + 0.866025i", "-0.500000-0.866025i", ""},
                  {{{1, 0}, {-0.5, 0.8660254037844386}, {-0.5, -0.8660254037844386}}}}));

// The shown roots of the range rows are the long fixed-point texts of the true roots.
TEST(NamedEquations, HugeRootsPrintAsTheirDoubles)
{
    const SolveOutcome outcome = SolveCoefficientSet(MakeCoefficientSet({{{1, 0}, {0, 0}, {0, 0}, {0, 0}, {-1e300, 0}}}));
    const std::string root = outcome.solutions[0];
    EXPECT_EQ(root.size(), 75u + 7u) << root; // 0.99…e75: 75 integer digits, the point and six decimals
    EXPECT_EQ(outcome.solutions[2], outcome.solutions[0] + "i");
    EXPECT_EQ(outcome.solutions[3], outcome.solutions[1] + "i");
}

// Roots the formulas get right stay exactly as the formulas produced them.
TEST(Certification, KeepsBackwardStableRootsBitForBit)
{
    const std::array<CComplex, 5> equations[] = {
        {{{1, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},                 // X⁴: 0, −0, 0, −0
        {{{1, 0}, {0, 0}, {-10, 0}, {0, 0}, {9, 0}}},               // X⁴ − 10X² + 9
        {{{0, 0}, {0, 0}, {0, 0}, {2, 0}, {-4, 0}}},                // 2X − 4: 2 − 0i
        {{{0, 0}, {0, 0}, {1, 0}, {-3, 0}, {2, 0}}},                // X² − 3X + 2
    };
    for (const auto& k : equations) {
        const SolveOutcome outcome = SolveCoefficientSet(MakeCoefficientSet(k));
        const int degree = outcome.roots.degree;
        for (int i = 0; i < degree; ++i) {
            EXPECT_FALSE(outcome.roots.roots[i].refined) << "degree " << degree << ", root " << (i + 1);
            EXPECT_TRUE(SameBits(outcome.roots.roots[i].value, RootSlots(degree)[i])) << "root " << (i + 1);
        }
    }
}

// Four real roots (−227.3, −17.13, −16.73, −0.002976) whose formula roots the fast path
// cannot take: the window decides them from the real estimator with the correctly rounded
// closed forms, and its bounds keep their bits (the companion's --json prints them in
// full). Estimates from the batch answers' first values would move their last digits.
TEST(Certification, RescuedRealRootsKeepTheirBoundsBitForBit)
{
#ifdef VELQUOR_CONTRACTED_PRODUCTS
    // The fast path is off where its self-test fails: exact and ball arithmetic decide,
    // with bounds of their own.
    GTEST_SKIP() << "certification built with fused multiply-add";
#endif
    const std::array<CComplex, 5> k = {
        {{0.17536503003270515, 0}, {45.795601430821144, 0}, {1400.015215434495, 0}, {11427.560037320494, 0},
         {33.99946734680589, 0}}};
    const SolveOutcome outcome = SolveCoefficientSet(MakeCoefficientSet(k));
    ASSERT_EQ(outcome.roots.degree, 4);
    std::vector<double> bounds;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(outcome.roots.roots[i].bounded) << "root " << (i + 1);
        bounds.push_back(outcome.roots.roots[i].radius);
    }
    std::sort(bounds.begin(), bounds.end());
    const double expected[] = {0x1.5b6dfe6c6fbfdp-64, 0x1.36403eb920433p-53, 0x1.82f8a79ae75e4p-53, 0x1.8fa0918bf849p-49};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bounds[i], expected[i]) << std::hexfloat << bounds[i];
}

TEST(Certification, LeavesTheRootStoreAsTheFormulasLeftIt)
{
    const std::array<CComplex, 5> k = {{{0, 0}, {1, 0}, {1e6, 0}, {1, 0}, {1e-3, 0}}};
    SolveEquation(k[0], k[1], k[2], k[3], k[4]);
    CComplex before[10];
    std::memcpy(before, g_linearRoot, sizeof(CComplex));
    std::memcpy(before + 1, g_quadraticRoots, 2 * sizeof(CComplex));
    std::memcpy(before + 3, g_cubicRoots, 3 * sizeof(CComplex));
    std::memcpy(before + 6, g_quarticRoots, 4 * sizeof(CComplex));
    const SolveOutcome outcome = SolveCoefficientSet(MakeCoefficientSet(k));
    ASSERT_TRUE(outcome.roots.roots[0].refined);
    EXPECT_TRUE(SameBits(before[0], g_linearRoot[0]));
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(SameBits(before[1 + i], g_quadraticRoots[i]));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameBits(before[3 + i], g_cubicRoots[i]));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameBits(before[6 + i], g_quarticRoots[i]));
}

// With a coefficient that is not a number or infinite there is nothing to certify.
TEST(Certification, PassesNonFiniteCoefficientsThrough)
{
    for (double bad : {NAN, INFINITY}) {
        const std::array<CComplex, 5> k = {{{0, 0}, {1, 0}, {bad, 0}, {1, 0}, {1, 0}}};
        const SolveOutcome outcome = SolveCoefficientSet(MakeCoefficientSet(k));
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(outcome.roots.roots[i].refined);
            EXPECT_TRUE(SameBits(outcome.roots.roots[i].value, g_cubicRoots[i]));
        }
    }
}

// The self-test on real and complex data passes on this build, and fails on one built with
// fused multiply-add on purpose (whose roots the other tests then see decided by exact
// and ball arithmetic, just as right).
TEST(ErrorFreeTransformations, AreExactOnThisBuildAndTheSelfTestSaysSo)
{
#ifdef VELQUOR_CONTRACTED_PRODUCTS
    EXPECT_FALSE(certify::SelfTestPasses());
#else
    EXPECT_TRUE(certify::SelfTestPasses());
#endif
}

// The complex square root built from real ones: the principal root, its parts' signs
// exact, its value within a few units of a long double reference, at the range's ends.
TEST(ErrorFreeTransformations, SquareRootIsThePrincipalRoot)
{
    using certify::Cx;
    const double kMax = std::numeric_limits<double>::max(), kTiny = std::numeric_limits<double>::denorm_min();
    const Cx cases[] = {
        {4, 0}, {-4, 0}, {-4, -0.0}, {0, -0.0}, {-0.0, 0}, {3, 4}, {3, -4}, {-3, 4}, {-3, -4},
        {1, -1e-300}, {-1, 1e-300}, {1e308, 1e308}, {-1e308, 1e-308}, {kMax, kMax}, {-kMax, -kMax},
        {kTiny, kTiny}, {-kTiny, 0}, {2.5e-310, -7e-320}, {1e-200, 1e200}, {0.1, 1e-20},
    };
    for (const Cx z : cases) {
        const Cx r = certify::SquareRoot(z);
        const std::complex<long double> want = std::sqrt(std::complex<long double>(z.re, z.im));
        const long double size = std::abs(want);
        EXPECT_EQ(std::signbit(r.re), std::signbit(static_cast<double>(want.real()))) << z.re << " " << z.im;
        EXPECT_EQ(std::signbit(r.im), std::signbit(static_cast<double>(want.imag()))) << z.re << " " << z.im;
        EXPECT_LE(std::fabs(static_cast<long double>(r.re) - want.real()), 4 * 0x1p-53L * size + 0x1p-1074L)
            << z.re << " " << z.im;
        EXPECT_LE(std::fabs(static_cast<long double>(r.im) - want.imag()), 4 * 0x1p-53L * size + 0x1p-1074L)
            << z.re << " " << z.im;
    }
}

// Exact deflation proves a root only when every step is free of rounding.
TEST(ExactQuotient, ProvesExactRootsAndTheirMultiplicity)
{
    using certify::Cx;
    certify::Polynomial p; // (X + 5)²(X + 1)(X + 3)
    p.degree = 4;
    p.c = {Cx{75, 0}, Cx{130, 0}, Cx{68, 0}, Cx{14, 0}, Cx{1, 0}};
    certify::Polynomial q, r, s;
    ASSERT_TRUE(certify::ExactQuotient(p, {-5, 0}, q));
    ASSERT_TRUE(certify::ExactQuotient(q, {-5, 0}, r));
    EXPECT_FALSE(certify::ExactQuotient(r, {-5, 0}, s));
    EXPECT_EQ(r.degree, 2);
    EXPECT_EQ(r.c[0].re, 3.0);
    EXPECT_EQ(r.c[1].re, 4.0);
    EXPECT_FALSE(certify::ExactQuotient(p, {-5.000000000000001, 0}, q));
    // X² + 1 at i; (X − 0.1)² in decimals at 0.1, where 0.1·0.1 rounds.
    certify::Polynomial unit;
    unit.degree = 2;
    unit.c = {Cx{1, 0}, Cx{0, 0}, Cx{1, 0}};
    EXPECT_TRUE(certify::ExactQuotient(unit, {0, 1}, q));
    certify::Polynomial tenth;
    tenth.degree = 2;
    tenth.c = {Cx{0.01, 0}, Cx{-0.2, 0}, Cx{1, 0}};
    EXPECT_FALSE(certify::ExactQuotient(tenth, {0.1, 0}, q));
}

// The compensated value of (X − 3)² near 3 is right to far below the plain evaluation's
// error, and the bound covers the rest.
TEST(CompensatedHorner, ResolvesValuesFarBelowPlainRounding)
{
    using certify::Cx;
    certify::Polynomial p;
    p.degree = 2;
    p.c = {Cx{9, 0}, Cx{-6, 0}, Cx{1, 0}};
    for (double offset : {0x1p-16, 0x1p-20, 0x1p-24}) {
        const certify::Evaluation ev = certify::EvaluateCompensated(p, {3.0 + offset, 0.0});
        const double value = std::ldexp(ev.value.re, ev.valueExponent);
        const double bound = std::ldexp(ev.bound, ev.valueExponent);
        EXPECT_LE(std::fabs(value - offset * offset), bound) << offset;
        // Plain Horner errs by about u·Σ|c_k|·|z|^k ≈ 1e-14 here, above every value tested.
        EXPECT_LE(bound, 1e-8 * offset * offset) << offset;
    }
}

} // namespace

namespace {

// A typed decimal to about 106 bits: hi + lo within the stated error of the exact value,
// and the error itself near the precision of a double-double (0 where hi + lo is exact).
// Expected parts and remainders from Python's Fraction.
TEST(TypedDecimals, BecomeDoubleDoublesWithTheirErrorBounded)
{
    const struct {
        const char* text;
        double hi, lo;
        double rest; // |exact − (hi + lo)| for the expected parts
    } cases[] = {
        {"0.1", 0x1.999999999999ap-4, -0x1.999999999999ap-58, 3.0814879110195775e-34},
        {"-0.4", -0x1.999999999999ap-2, 0x1.999999999999ap-56, 1.232595164407831e-33},
        {"0.0001", 0x1.a36e2eb1c432dp-14, -0x1.6a161e4f765fep-68, 3.442599775592184e-37},
        {"123.456e-7", 0x1.9e3fe580f5494p-17, 0x1.f9a05418bd028p-71, 1.6549053788932864e-38},
        // More than 19 digits, a large exponent, an integer above 2^62: exact arithmetic.
        {"3.14159265358979323846264338327950288", 0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, 2.9989669791177145e-33},
        {"1e300", 0x1.7e43c8800759cp+996, -0x1.698fdc7ace0cap+942, 6.864429374391215e+266},
        {"4611686018427387905", 0x1p62, 1.0, 0.0},
        {"0.5", 0.5, 0.0, 0.0},
        {"-12.75", -12.75, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        const ParseResult read = ParseNumber(c.text);
        ASSERT_TRUE(read) << c.text;
        const certify::DoubleDouble d = certify::ToDoubleDouble(certify::ReadPart(read.value, read.text));
        const double off = std::fabs((c.hi - d.hi) + (c.lo - d.lo));
        EXPECT_LE(off + c.rest, d.error * (1 + 0x1p-50)) << c.text << ": " << d.hi << " + " << d.lo << " ± " << d.error;
        EXPECT_LE(d.error, 0x1p-100 * std::fabs(c.hi)) << c.text;
        if (c.rest == 0.0 && c.lo == 0.0) {
            EXPECT_EQ(d.error, 0.0) << c.text << " is a double";
        }
    }
}

} // namespace

namespace {

CCoefficientSet TypedSet(const std::array<const char*, 5>& re)
{
    bool ok = false;
    return TypedCoefficients({re[0], re[1], re[2], re[3], re[4]}, ok);
}

// 10^-300·X⁴ + X³ + X − 10^300: the refined estimates are far off here, and the ball
// iteration started from them would not settle; it starts again from the Newton polygon,
// and the roots are -10^300 and the cube roots of 10^300, each correctly rounded.
TEST(Certification, FarOffEstimatesDoNotMisleadTheBallArithmetic)
{
    const SolveOutcome outcome = SolveCoefficientSet(TypedSet({"1e-300", "1", "0", "1", "-1e300"}));
    ASSERT_EQ(outcome.roots.degree, 4);
    std::vector<std::pair<double, double>> shown, expected = {
        {-1e300, 0.0}, {1e100, 0.0}, {-5e99, 8.660254037844387e99}, {-5e99, -8.660254037844387e99}};
    for (int k = 0; k < 4; ++k) {
        const CertifiedRoot& root = outcome.roots.roots[k];
        shown.emplace_back(root.value.re, root.value.im + 0.0); // the sign of zero aside
        EXPECT_EQ(root.multiplicity, 1);
        EXPECT_TRUE(root.bounded);
        EXPECT_LT(root.radius, 1e-15 * std::hypot(root.value.re, root.value.im));
    }
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
}

// −(X + 192.6262)⁴ + 2e-300i, multiplied out in decimals: four roots 1e-75 around
// −192.6262, which the ball iteration from the Newton polygon of the equation (all four on
// one circle of radius 192) would resolve only after thousands of steps; it starts around
// the roots' mean instead. Their imaginary parts are ±1.0986841134678099e-75 and
// ±4.550898605622273e-76, correctly rounded (checked with mpmath at 600 digits).
TEST(Certification, AClusterFarFromZeroIsResolved)
{
    CCoefficientSet set = TypedSet({"-1", "-770.5048", "-222629.11755864", "-28589467.283116066912",
                                    "-1376770110.6927430320510736"});
    set.m_imE = 2e-300;
    set.texts.im[4] = "2e-300";
    const SolveOutcome outcome = SolveCoefficientSet(set);
    ASSERT_EQ(outcome.roots.degree, 4);
    std::vector<double> imaginary;
    for (int k = 0; k < 4; ++k) {
        const CertifiedRoot& root = outcome.roots.roots[k];
        EXPECT_EQ(root.value.re, -192.6262);
        EXPECT_EQ(root.multiplicity, 1);
        imaginary.push_back(root.value.im);
    }
    std::sort(imaginary.begin(), imaginary.end());
    const std::vector<double> expected = {-1.0986841134678099e-75, -4.550898605622273e-76, 4.550898605622273e-76,
                                          1.0986841134678099e-75};
    EXPECT_EQ(imaginary, expected);
}

// A root that is not a double may round to the same double as an exact root beside it:
// only the exact root's slots have bound 0, the other's bound is its distance.
TEST(Certification, ARootBesideAnExactDoubleKeepsItsOwnBound)
{
    const struct {
        std::array<const char*, 5> typed;
        int zeroBounds;   // slots whose root is the double itself
        double distance; // the other root's distance from the shown double
    } cases[] = {
        // (X − 661)²(X − 661.00000000000001)
        {{"0", "1", "-1983.00000000000001", "1310763.00000000001322", "-288804781.00000000436921"}, 2, 1e-14},
        // X·(27400000X − 3.9e-318): 0 and a root of 1.4e-325, which rounds to 0; its bound,
        // rounded up, is at least the smallest subnormal
        {{"0", "0", "27400000", "-3.9e-318", "0"}, 1, 0x1p-1074},
    };
    for (const auto& c : cases) {
        const SolveOutcome outcome = SolveCoefficientSet(TypedSet(c.typed));
        int zero = 0;
        for (int k = 0; k < outcome.roots.degree; ++k) {
            const CertifiedRoot& root = outcome.roots.roots[k];
            ASSERT_TRUE(root.bounded);
            if (root.radius == 0.0) {
                ++zero;
            } else {
                EXPECT_GE(root.radius, c.distance * (1 - 1e-6)) << c.typed[2] << ", root " << (k + 1);
            }
        }
        EXPECT_EQ(zero, c.zeroBounds) << c.typed[2];
    }
}

// Equations whose roots or coefficients no single scaling brings near 1: the fast path
// decides them with every root in its own frame, and the exact path (ball arithmetic,
// which knows no range) gives the same roots and multiplicities, within the bounds.
TEST(Certification, RootsFarApartAreDecidedEachInItsOwnFrame)
{
    const std::array<CComplex, 5> cases[] = {
        // one root near 1e200 beside three of modulus about 1
        {{{2.2e-200, -6.1e-201}, {-0.29, -0.89}, {-1.29, 1.77}, {1.56, 1.01}, {0.9, 1.22}}},
        // about (X − 1e-300(1 + 2i))(X³ − 2 − i): a root of modulus 1e-300 beside three of
        // modulus 1.3
        {{{1, 0}, {-1e-300, -2e-300}, {0, 0}, {-2, -1}, {0, 5e-300}}},
        // roots of modulus 1e-100 and 1e100 (X² − 1e-200)(X² − 1e200), multiplied out
        {{{1, 0}, {0, 0}, {-1e200, 0}, {0, 0}, {1, 0}}},
        // a subnormal leading coefficient, both parts, beside coefficients near 1e-300: a root
        // near 1e20 and three near 1
        {{{4e-320, 3e-320}, {1e-300, 0}, {0, 1e-300}, {2e-300, 0}, {-1e-300, 1e-300}}},
    };
    int line = 0;
    for (const auto& c : cases) {
        const int n = FindDegree(c[0], c[1], c[2], c[3]);
        SolveEquation(c[0], c[1], c[2], c[3], c[4]);
        const CertifiedRoots fast = CertifyRoots(c, RootSlots(n));
        certify::SetFastPathEnabled(false);
        const CertifiedRoots exact = CertifyRoots(c, RootSlots(n));
        certify::SetFastPathEnabled(true);
        const std::string name = "case " + std::to_string(++line);
        // (Where the error-free transformations are not exact, every root goes the exact way.)
        EXPECT_EQ(fast.escalated, !certify::SelfTestPasses()) << name;
        for (int k = 0; k < n; ++k) {
            const CertifiedRoot& a = fast.roots[k];
            const CertifiedRoot& b = exact.roots[k];
            EXPECT_TRUE(a.value.re == b.value.re && a.value.im == b.value.im) << name << ", root " << (k + 1);
            EXPECT_EQ(a.multiplicity, b.multiplicity) << name << ", root " << (k + 1);
            ASSERT_TRUE(a.bounded && b.bounded) << name << ", root " << (k + 1);
            // Both bound the distance to the same root from the same double.
            EXPECT_GT(a.radius, 0.0) << name << ", root " << (k + 1);
            EXPECT_LE(a.radius, 1e-12 * std::hypot(a.value.re, a.value.im)) << name << ", root " << (k + 1);
        }
    }
}

// Repeated irrational roots, and simple ones beside a repeated root: the exact square-free
// split gives factors of lower degree whose roots are simple, and the fast path decides
// them there (no ball arithmetic), with the multiplicity of their factor and the values
// the exact path gives.
TEST(Certification, RootsOfALowerFactorAreDecidedByTheFastPath)
{
    struct Case {
        const char* name;
        std::array<CComplex, 5> c;
        int multiplicity; // of the irrational roots (0: none)
    };
    const Case cases[] = {
        {"(X² − 2)²", {{{1, 0}, {0, 0}, {-4, 0}, {0, 0}, {4, 0}}}, 2},
        {"(3X² − 1)²", {{{9, 0}, {0, 0}, {-6, 0}, {0, 0}, {1, 0}}}, 2},
        {"(X² + 2)²", {{{1, 0}, {0, 0}, {4, 0}, {0, 0}, {4, 0}}}, 2},
        {"(X² − X − 1)(X − 3)²", {{{1, 0}, {-7, 0}, {14, 0}, {-3, 0}, {-9, 0}}}, 1},
        {"(X² − 2)·X²", {{{1, 0}, {0, 0}, {-2, 0}, {0, 0}, {0, 0}}}, 1},
        // scaled by 2^-960, where the exact division in double takes −3/2 out only once:
        // the quotient's root −3/2 is the same root, twice in all
        {"2^-960·(X² + 2.5X + 0.5)(X + 1.5)²",
         {{{0x1p-960, 0}, {5.5 * 0x1p-960, 0}, {10.25 * 0x1p-960, 0}, {7.125 * 0x1p-960, 0}, {1.125 * 0x1p-960, 0}}},
         1},
        // no irrational root: 1/3 twice (no double, so no exact division in double), and 1
        // and 2 on their factor X² − 3X + 2, exact roots there
        {"(3X − 1)²(X − 1)(X − 2)", {{{9, 0}, {-33, 0}, {37, 0}, {-15, 0}, {2, 0}}}, 0},
    };
    for (const Case& t : cases) {
        SolveEquation(t.c[0], t.c[1], t.c[2], t.c[3], t.c[4]);
        const CertifiedRoots fast = CertifyRoots(t.c, RootSlots(4));
        certify::SetFastPathEnabled(false);
        SolveEquation(t.c[0], t.c[1], t.c[2], t.c[3], t.c[4]);
        const CertifiedRoots exact = CertifyRoots(t.c, RootSlots(4));
        certify::SetFastPathEnabled(true);
        ASSERT_EQ(fast.degree, 4) << t.name;
        int irrational = 0;
        for (int k = 0; k < 4; ++k) {
            const CertifiedRoot& a = fast.roots[k];
            const CertifiedRoot& b = exact.roots[k];
            const std::string where = std::string(t.name) + ", root " + std::to_string(k + 1);
            EXPECT_TRUE(std::memcmp(&a.value, &b.value, sizeof a.value) == 0 && a.multiplicity == b.multiplicity)
                << where << ": " << a.value.re << " " << a.value.im << " ×" << a.multiplicity << ", exact path "
                << b.value.re << " " << b.value.im << " ×" << b.multiplicity;
            // Where the error-free transformations are not exact, both go the exact way.
            if (!certify::SelfTestPasses()) continue;
            if (a.radius == 0.0 || b.decided == RootDecision::Exact) {
                // A double root (bound 0, proved by exact division on its factor) and a
                // rational one are exact.
                EXPECT_EQ(a.decided, RootDecision::Exact) << where;
                EXPECT_EQ(a.radius == 0.0, b.radius == 0.0) << where;
                continue;
            }
            ++irrational;
            EXPECT_EQ(a.multiplicity, t.multiplicity) << where;
            EXPECT_EQ(a.decided, RootDecision::Fast) << where;
            EXPECT_TRUE(a.bounded && a.radius > 0.0 && a.radius < 1e-15) << where << ": " << a.radius;
        }
        if (certify::SelfTestPasses()) {
            EXPECT_EQ(irrational, t.multiplicity == 2 ? 4 : 2 * t.multiplicity) << t.name;
        }
    }
}

} // namespace
