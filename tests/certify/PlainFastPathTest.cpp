// The one-pass decision for real equations with bounds in plain double (DecideRealFast):
// its outward rounding at the edges, the same roots as the general pass on the hard
// equations with disks that hold the reference roots, and the estimates it must refuse.
#include "support/CertifyCases.h"

#include "certify/Certify.h"
#include "certify/FastPath.h"
#include "certify/FastRules.h"
#include "certify/RealEstimates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using certify::Cx;
using certify::FastRoot;
using certify::PlainDown;
using certify::PlainUp;
using certify::WidePolynomial;
using Wide = __float128;

// The doubles' polynomial, c[k] for X^k.
WidePolynomial Real(std::vector<double> c)
{
    WidePolynomial p;
    p.degree = static_cast<int>(c.size()) - 1;
    for (int k = 0; k <= p.degree; ++k) p.c[k].hi = {c[k], 0.0};
    certify::FindSymmetries(p);
    return p;
}

TEST(PlainBounds, FortyRoundingsStayInside)
{
    // 40 terms 1 + 2^-53·(odd): each partial sum of size about k rounds, most of them the
    // same way (down, to even), so the computed sum lies below the exact one by about 20
    // units of its last place; exact in 113 bits.
    double sum = 0.0;
    Wide exact = 0;
    for (int k = 0; k < 40; ++k) {
        const double term = 1.0 + 0x1p-52 * (2 * k + 1) / 2 + 0x1p-60;
        sum += term;
        exact += term;
    }
    EXPECT_LT(static_cast<Wide>(sum), exact);
    EXPECT_GT(static_cast<Wide>(PlainUp(sum)), exact);
    // The same, the other way: terms that round up.
    double below = 0.0;
    Wide exactBelow = 0;
    for (int k = 0; k < 40; ++k) {
        const double term = 1.0 + 0x1p-52 * 3 - 0x1p-60;
        below += term;
        exactBelow += term;
    }
    EXPECT_LT(static_cast<Wide>(PlainDown(below)), exactBelow);
    // Results that underflow: 2^-600·2^-600 is 0 in round-to-nearest, and so is the last
    // part of 2^-1074·0.75.
    EXPECT_GT(PlainUp(0x1p-600 * 0x1p-600), 0.0);
    EXPECT_GT(PlainUp(0x1p-1074 * 0.75), 0x1p-1074 * 0.75);
    EXPECT_LT(PlainDown(0x1p-1074), 0x1p-1074 * 0.75);
}

// Each plain rule against its Upper form (FastRules.h, whose edges RulesTest.cpp checks) on
// a spread of inputs: both are upper bounds of the same formula, rounded outward in their
// own ways, so they agree to a relative 2^-40.
TEST(PlainRules, AgreeWithTheirUpperForms)
{
    using certify::Lower;
    using certify::Upper;
    auto near = [](double plain, double upper) {
        // (The plain form adds 2^-1060 to every bound, where the Upper form may give 0.)
        return plain >= upper * (1.0 - 0x1p-40) && plain <= upper * (1.0 + 0x1p-40) + 0x1p-1059;
    };
    const double scales[] = {0x1p-300, 1e-20, 0.37, 1.0, 3.5, 1e15, 0x1p300};
    for (int n = 1; n <= 4; ++n) {
        for (const double a : scales) {
            for (const double b : scales) {
                const double size = 1.5 * a, value = 0.25 * b, typed = a * 1e-17;
                EXPECT_TRUE(near(certify::PlainEvaluationError(n, size, value, typed),
                                 certify::EvaluationError(n, Upper::Exactly(size), Upper::Exactly(value),
                                                          Upper::Exactly(typed))
                                     .Value()))
                    << n << " " << a << " " << b;
                EXPECT_TRUE(near(certify::PlainSlopeError(n, size, typed),
                                 certify::SlopeError(n, Upper::Exactly(size), Upper::Exactly(typed)).Value()))
                    << n << " " << a;
                const double gaps[3] = {0.5 * a + 1e-3, 2.0 + b * 1e-3, 0.75};
                const double radii[3] = {gaps[0] * 0.25, gaps[1] * 1e-9, 0.0};
                const Lower lowerGaps[3] = {Lower::Exactly(gaps[0]), Lower::Exactly(gaps[1]), Lower::Exactly(gaps[2])};
                const Upper upperRadii[3] = {Upper::Exactly(radii[0]), Upper::Exactly(radii[1]),
                                             Upper::Exactly(radii[2])};
                EXPECT_TRUE(near(certify::PlainWeierstrassRadius(n, value, 3.0, gaps),
                                 certify::WeierstrassRadius(n, Upper::Exactly(value), Lower::Exactly(3.0), lowerGaps)
                                     .Value()))
                    << n << " " << a << " " << b;
                EXPECT_TRUE(near(certify::PlainSigmaBound(gaps, radii, n - 1),
                                 certify::SigmaBound(lowerGaps, upperRadii, n - 1).Value()))
                    << n << " " << a << " " << b;
                const double newton = a < 0x1p-200 ? 0.0 : 0.5 * a, relative = 1e-3 * n;
                EXPECT_TRUE(near(certify::PlainNewtonStepError(typed, size, 2.0 + b, newton, relative),
                                 certify::NewtonStepError(Upper::Exactly(typed), Upper::Exactly(size),
                                                          Lower::Exactly(2.0 + b), Upper::Exactly(newton),
                                                          Upper::Exactly(relative))
                                     .Value()))
                    << n << " " << a << " " << b;
            }
        }
    }
    // Gaps the radii reach: no bound.
    const double gaps[1] = {1.0}, radii[1] = {1.0};
    EXPECT_EQ(certify::PlainSigmaBound(gaps, radii, 1), INFINITY);
    EXPECT_EQ(certify::PlainWeierstrassRadius(2, 1.0, 1.0, radii), certify::PlainUp(2.0));
    const double none[1] = {0.0};
    EXPECT_EQ(certify::PlainWeierstrassRadius(2, 1.0, 1.0, none), INFINITY);
}

// The hard equations, read once.
const std::vector<CertifyCase>& Cases()
{
    static const std::vector<CertifyCase> cases = LoadCertifyCases(CertifyCasesPath());
    return cases;
}

bool IsReal(const CertifyCase& c)
{
    for (const CComplex& a : c.coefficients) {
        if (a.im != 0.0) return false;
    }
    return true;
}

// Coefficients within 2^±400 and points within 2^±100, where the plain steps are safe (the
// general pass takes the others in frames of their own).
bool InPlainRange(const double* a, int n, const Cx* z)
{
    for (int k = 0; k <= n; ++k) {
        if (a[k] != 0.0 && !(std::fabs(a[k]) > 0x1p-400 && std::fabs(a[k]) < 0x1p400)) return false;
    }
    for (int i = 0; i < n; ++i) {
        const double largest = std::max(std::fabs(z[i].re), std::fabs(z[i].im));
        if (!(largest > 0x1p-100 && largest < 0x1p100)) return false;
    }
    return true;
}

// Every real equation of the hard set (no root 0) from the batch's estimates: where the
// general pass decides in the plain range, the plain one decides too; where it decides,
// every value is the general pass's bit for bit, every bound within 1 % of that pass's, and
// every disk holds its reference root.
TEST(PlainFastPath, DecidesTheGeneralPassRootsWithBoundsThatHold)
{
    // Both passes rest on exact error-free transformations; where the build fused them
    // (its self-test fails), neither is used.
    if (!certify::SelfTestPasses()) GTEST_SKIP() << "error-free transformations not exact in this build";
    int decided = 0;
    for (const CertifyCase& c : Cases()) {
        const int n = c.degree;
        if (n == 0 || !IsReal(c) || c.coefficients[4].re == 0.0) continue;
        double a[5];
        for (int k = 0; k <= n; ++k) a[k] = c.coefficients[4 - k].re;
        Cx z[4];
        if (!certify::RealEstimates(a, n, z, certify::CubicStart::BasicOperations)) continue;
        const WidePolynomial p = Real(std::vector<double>(a, a + n + 1));
        FastRoot byGeneral[4], byPlain[4];
        const bool generalDecides = certify::DecideFast(p, z, byGeneral, true);
        const bool plainDecides = certify::DecideRealFast(p, z, byPlain);
        const std::string where = "line " + std::to_string(c.line) + " (" + c.family + " " + c.name + ")";
        if (generalDecides && InPlainRange(a, n, z)) {
            EXPECT_TRUE(plainDecides) << where;
        }
        if (!plainDecides) continue;
        ++decided;
        std::vector<CComplex> shown;
        for (int i = 0; i < n; ++i) shown.push_back({byPlain[i].value.re, byPlain[i].value.im});
        const std::vector<int> pairing = PairRoots(shown, c.roots);
        for (int i = 0; i < n; ++i) {
            const std::string at = where + ", root " + std::to_string(i + 1);
            if (generalDecides) {
                EXPECT_EQ(std::memcmp(&byPlain[i].value, &byGeneral[i].value, sizeof(Cx)), 0) << at;
                EXPECT_LE(byPlain[i].bound, byGeneral[i].bound * 1.01) << at;
                EXPECT_GE(byPlain[i].bound, byGeneral[i].bound * 0.99) << at;
            }
            const ReferenceRoot& ref = c.roots[pairing[i]];
            EXPECT_TRUE(Inside(shown[i], byPlain[i].bound, ref)) << at << ": bound " << byPlain[i].bound;
            if (byPlain[i].bound == 0.0) {
                EXPECT_EQ(DistanceToReference(shown[i], ref), 0.0) << at;
            }
        }
    }
    EXPECT_GT(decided, 500); // the file's real equations, not a few of them
}

struct RefusedCase {
    const char* what;
    std::vector<double> c; // c[k] for X^k
    std::vector<Cx> z;
};

// Estimates it must not decide from: each either breaks the form it relies on or would
// put a pair of roots near the axis into two disks about real points.
TEST(PlainFastPathRefuses, EstimatesOutsideItsForm)
{
    const RefusedCase cases[] = {
        // (X − 1)² + 10^-11: the roots are 1 ± 3.2·10^-6 i, the estimates real.
        {"a pair near the axis from real estimates", {1.0 + 1e-11, -2.0, 1.0}, {{1.0 - 1e-5, 0.0}, {1.0 + 1e-5, 0.0}}},
        // (X − 1)², a double root, from two estimates beside it: each disk reaches the
        // other's centre, and each Newton step halves the distance without ever isolating.
        {"a double root from estimates beside it", {1.0, -2.0, 1.0}, {{1.0 - 0x1p-50, 0.0}, {1.0 + 0x1p-50, 0.0}}},
        {"a double root from estimates further off", {1.0, -2.0, 1.0}, {{1.0 - 0x1p-45, 0.0}, {1.0 + 0x1p-46, 0.0}}},
        // X² + 1 with estimates not exactly conjugate.
        {"a pair one unit from conjugate", {1.0, 0.0, 1.0}, {{0.0, 1.0}, {0x1p-60, -1.0}}},
        {"a complex estimate without its conjugate", {1.0, 0.0, 1.0}, {{0.0, 1.0}, {0.0, -0.5}}},
        // (X − 1)(X − 2)(X − 3) with two estimates the same.
        {"two estimates the same", {-6.0, 11.0, -6.0, 1.0}, {{1.0, 0.0}, {1.0, 0.0}, {3.0, 0.0}}},
        // Coefficients beyond the range of the plain steps (1e200·(X − 1)(X − 2)).
        {"coefficients out of range", {2e200, -3e200, 1e200}, {{1.0, 0.0}, {2.0, 0.0}}},
        // A root of 10^-40 (X·10^40 − 1 times X − 2), below the points' range.
        {"a root out of range", {2.0, -1e40 * 2 - 1, 1e40}, {{1e-40, 0.0}, {2.0, 0.0}}},
    };
    for (const RefusedCase& c : cases) {
        const WidePolynomial p = Real(c.c);
        FastRoot roots[4];
        EXPECT_FALSE(certify::DecideRealFast(p, c.z.data(), roots)) << c.what;
    }
    // An equation with a complex coefficient is not its case either: iX − 1 at −i.
    WidePolynomial complexLinear;
    complexLinear.degree = 1;
    complexLinear.c[1].hi = {0.0, 1.0};
    complexLinear.c[0].hi = {-1.0, 0.0};
    certify::FindSymmetries(complexLinear);
    const Cx root = {0.0, -1.0};
    FastRoot decided[1];
    EXPECT_FALSE(certify::DecideRealFast(complexLinear, &root, decided));
    // A typed error too small for the error sums to stay normal: left to the general pass.
    WidePolynomial typed = Real({-2.0, 1.0});
    typed.c[0].error = 0x1p-1000;
    typed.doubles = false;
    const Cx two = {2.0, 0.0};
    EXPECT_FALSE(certify::DecideRealFast(typed, &two, decided));
    typed.c[0].error = 0x1p-60;
    EXPECT_TRUE(certify::DecideRealFast(typed, &two, decided));
    EXPECT_GE(decided[0].bound, 0x1p-60);
}

TEST(PlainFastPathDecides, RealRootsAndPairsWithTheirBounds)
{
    if (!certify::SelfTestPasses()) GTEST_SKIP() << "error-free transformations not exact in this build";
    // (X − 1)(X² + 2) = X³ − X² + 2X − 2: 1 exactly (bound 0), ±√2 i, each pair member
    // the other's conjugate with the same bound, which holds (√2 = 1.41421356237309504880…).
    const WidePolynomial p = Real({-2.0, 2.0, -1.0, 1.0});
    const Cx z[3] = {{0.0, 1.4142135623730951}, {1.0, 0.0}, {0.0, -1.4142135623730951}};
    FastRoot roots[3];
    // (The real part 0 of the pair cannot be decided in double: the general pass has the
    // rule for it.)
    EXPECT_FALSE(certify::DecideRealFast(p, z, roots));
    // (X − 1)(X² − 2X + 3): 1 exactly and 1 ± √2 i.
    const WidePolynomial q = Real({-3.0, 5.0, -3.0, 1.0});
    const Cx w[3] = {{1.0, -1.4142135623730951}, {1.0, 0.0}, {1.0, 1.4142135623730951}};
    ASSERT_TRUE(certify::DecideRealFast(q, w, roots));
    EXPECT_EQ(roots[1].value.re, 1.0);
    EXPECT_EQ(roots[1].value.im, 0.0);
    EXPECT_EQ(roots[1].bound, 0.0);
    const Wide root2 = static_cast<Wide>(1.4142135623730951) + static_cast<Wide>(-9.667293313452913e-17);
    for (const int i : {0, 2}) {
        EXPECT_EQ(roots[i].value.re, 1.0) << i;
        EXPECT_EQ(std::fabs(roots[i].value.im), 1.4142135623730951) << i;
        const Wide off = static_cast<Wide>(std::fabs(roots[i].value.im)) - root2;
        EXPECT_GE(static_cast<Wide>(roots[i].bound), off < 0 ? -off : off) << i;
        EXPECT_GT(roots[i].bound, 0.0);
        EXPECT_LT(roots[i].bound, 1e-15) << i;
    }
    EXPECT_EQ(roots[0].value.im, -roots[2].value.im);
    EXPECT_EQ(roots[0].bound, roots[2].bound);
    // X² − 2 from estimates a unit off each: ±√2 decided to their doubles, bounds that hold.
    const WidePolynomial r = Real({-2.0, 0.0, 1.0});
    const Cx x[2] = {{std::nextafter(1.4142135623730951, 2.0), 0.0}, {-1.4142135623730951, 0.0}};
    ASSERT_TRUE(certify::DecideRealFast(r, x, roots));
    for (const int i : {0, 1}) {
        EXPECT_EQ(std::fabs(roots[i].value.re), 1.4142135623730951) << i;
        EXPECT_EQ(roots[i].value.im, 0.0) << i;
        const Wide off = static_cast<Wide>(std::fabs(roots[i].value.re)) - root2;
        EXPECT_GE(static_cast<Wide>(roots[i].bound), off < 0 ? -off : off) << i;
    }
}

} // namespace
