// The rules the fast path's proof rests on, each at its edge: bounds that round outward
// where round-to-nearest would not, the Weierstrass-Gerschgorin radius, apart disks, σ,
// the Newton step's error, rounding beside a power of two and at ties, the mirror rule.
// The exact values are worked out in 113-bit arithmetic, where the products and sums of
// these doubles are exact.
#include "certify/Bound.h"
#include "certify/FastPath.h"
#include "certify/FastRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using certify::Lower;
using certify::Upper;
using Wide = __float128;

// ---------------------------------------------------------------------------------------
// Outward rounding, an operation at a time, on cases that round-to-nearest gets wrong.

TEST(Bounds, UpperOperationsStayAboveWhereNearestFallsBelow)
{
    // 1 + 2^-60 rounds to 1, below the sum.
    const Upper sum = Upper::Exactly(1.0) + Upper::Exactly(0x1p-60);
    EXPECT_EQ(1.0 + 0x1p-60, 1.0);
    EXPECT_GT(static_cast<Wide>(sum.Value()), Wide(1) + Wide(0x1p-60));
    // (1 + 2^-30)² = 1 + 2^-29 + 2^-60 rounds to 1 + 2^-29, below the product.
    const double a = 1.0 + 0x1p-30;
    const Upper product = Upper::Exactly(a) * Upper::Exactly(a);
    EXPECT_GT(static_cast<Wide>(product.Value()), static_cast<Wide>(a) * a);
    // 1/3 rounds below a third: 3·(1/3) < 1.
    const Upper third = Upper::Exactly(1.0) / Lower::Exactly(3.0);
    EXPECT_LT(3 * static_cast<Wide>(1.0 / 3.0), Wide(1));
    EXPECT_GT(3 * static_cast<Wide>(third.Value()), Wide(1));
    // 1 − (1 − 2^-60)... a difference: 2^-60 − (−1) rounds to 1, below 1 + 2^-60.
    const Upper difference = Upper::Exactly(0x1p-60) - Lower::Exactly(-1.0);
    EXPECT_GT(static_cast<Wide>(difference.Value()), Wide(1) + Wide(0x1p-60));
    // 2^-600 · 2^-600 underflows to 0 in round-to-nearest.
    const Upper tiny = Upper::Exactly(0x1p-600) * Upper::Exactly(0x1p-600);
    EXPECT_GT(tiny.Value(), 0.0);
}

TEST(Bounds, LowerOperationsStayBelowWhereNearestRisesAbove)
{
    // (1 + 2^-30)(1 − 2^-30) = 1 − 2^-60 rounds to 1, above the product.
    const double a = 1.0 + 0x1p-30, b = 1.0 - 0x1p-30;
    EXPECT_EQ(a * b, 1.0);
    const Lower product = Lower::Exactly(a) * Lower::Exactly(b);
    EXPECT_LT(static_cast<Wide>(product.Value()), static_cast<Wide>(a) * b);
    // 1 − 2^-60 rounds to 1.
    const Lower difference = Lower::Exactly(1.0) - Upper::Exactly(0x1p-60);
    EXPECT_LT(static_cast<Wide>(difference.Value()), Wide(1) - Wide(0x1p-60));
    // A difference below zero rounds down too: −1 − 2^-60 rounds to −1.
    const Lower negative = Lower::Exactly(-1.0) - Upper::Exactly(0x1p-60);
    EXPECT_LT(static_cast<Wide>(negative.Value()), Wide(-1) - Wide(0x1p-60));
}

TEST(Bounds, ManyRoundingsAndExactZeros)
{
    // Twelve sums that each round to 1 and lose almost a unit u = 2^-53 each: the bound
    // still covers all twelve (more than the factor 1 + 8u of one settling covers: the
    // pending roundings are settled before they exceed six).
    const double almostHalfUnit = 0x1.ffp-54;
    EXPECT_EQ(1.0 + almostHalfUnit, 1.0);
    Upper sum = Upper::Exactly(1.0);
    for (int k = 0; k < 12; ++k) sum += Upper::Exactly(almostHalfUnit);
    EXPECT_GT(static_cast<Wide>(sum.Value()), Wide(1) + 12 * Wide(almostHalfUnit));
    // Ten products that each round down.
    const double a = 1.0 + 0x1p-30;
    Upper power = Upper::Exactly(1.0);
    Wide exact = 1;
    for (int k = 0; k < 10; ++k) {
        power *= Upper::Exactly(a);
        exact *= a;
    }
    EXPECT_GT(static_cast<Wide>(power.Value()), exact);
    // A product that underflowed to 0 is no exact zero: a sum with it keeps its share.
    const Upper underflow = Upper::Exactly(0x1p-600) * Upper::Exactly(0x1p-600);
    EXPECT_GT((underflow + Upper::Exactly(0.0)).Value(), 0.0);
    EXPECT_GT((Upper::Exactly(0.0) + underflow).Value(), 0.0);
    // An upper bound below zero rounds towards zero: 2^-60 − 1 rounds to −1, below it.
    const Upper negative = Upper::Exactly(0x1p-60) - Lower::Exactly(1.0);
    EXPECT_GT(static_cast<Wide>(negative.Value()), Wide(0x1p-60) - 1);
    // An exact zero stays exact: no error is invented for what has none.
    EXPECT_EQ((Upper::Exactly(0.0) + Upper::Exactly(0.0)).Value(), 0.0);
    EXPECT_EQ((Upper::Exactly(5.0) * Upper::Exactly(0.0)).Value(), 0.0);
    EXPECT_EQ((Upper::Exactly(0.25) + Upper::Exactly(0.0)).Value(), 0.25);
    // A bound that is a double as it stands is not moved.
    EXPECT_EQ(Upper::Exactly(0.1).Value(), 0.1);
    EXPECT_EQ(Lower::Exactly(0.1).Value(), 0.1);
}

// ---------------------------------------------------------------------------------------
// The rules.

// Whether the bound b lies in [exact, exact·(1 + slack)]: above the number, and no more
// than a few roundings above it.
::testing::AssertionResult Tight(double b, Wide exact, double slack = 1e-14)
{
    if (static_cast<Wide>(b) >= exact && static_cast<Wide>(b) <= exact * (1 + static_cast<Wide>(slack))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << b << " against " << static_cast<double>(exact);
}

TEST(FastRules, WeierstrassRadiusIsNTimesTheCorrection)
{
    // n·|p(z)|/(|a|·Π gaps): 3·1/(2·0.5·0.25) = 12; for two points 2·3/(4·0.5) = 3.
    const Lower gaps3[] = {Lower::Exactly(0.5), Lower::Exactly(0.25)};
    EXPECT_TRUE(Tight(certify::WeierstrassRadius(3, Upper::Exactly(1.0), Lower::Exactly(2.0), gaps3).Value(), 12));
    const Lower gaps2[] = {Lower::Exactly(0.5)};
    EXPECT_TRUE(Tight(certify::WeierstrassRadius(2, Upper::Exactly(3.0), Lower::Exactly(4.0), gaps2).Value(), 3));
    // Factors whose product is not a double: 3 · 0.1/(0.3 · 0.7 · 0.9).
    const Lower gaps[] = {Lower::Exactly(0.7), Lower::Exactly(0.9)};
    const Wide exact = 3 * Wide(0.1) / (Wide(0.3) * Wide(0.7) * Wide(0.9));
    EXPECT_TRUE(Tight(certify::WeierstrassRadius(3, Upper::Exactly(0.1), Lower::Exactly(0.3), gaps).Value(), exact));
    // Scaled: the same radius for the value 2^-t times the frame's, and beyond the range.
    EXPECT_TRUE(Tight(
        certify::WeierstrassRadiusScaled(3, Upper::Exactly(1.0), 0, Lower::Exactly(2.0), gaps3).Value(), 12));
    EXPECT_TRUE(Tight(
        certify::WeierstrassRadiusScaled(3, Upper::Exactly(1.0), 10, Lower::Exactly(2.0), gaps3).Value(), Wide(12) / 1024));
    const Lower huge[] = {Lower::Exactly(0x1p600), Lower::Exactly(0x1p600)};
    const double deep = certify::WeierstrassRadiusScaled(3, Upper::Exactly(1.0), 0, Lower::Exactly(1.0), huge).Value();
    EXPECT_GT(deep, 0.0); // 3·2^-1200, below the range: rounded up to the least subnormal
}

TEST(FastRules, DisksApartOnlyWhenTheGapExceedsBothRadii)
{
    EXPECT_FALSE(certify::Apart(Lower::Exactly(1.0), Upper::Exactly(0.5), Upper::Exactly(0.5))); // touching
    EXPECT_FALSE(certify::Apart(Lower::Exactly(1.0), Upper::Exactly(0.75), Upper::Exactly(0.25)));
    EXPECT_TRUE(certify::Apart(Lower::Exactly(1.0), Upper::Exactly(0.5), Upper::Exactly(0.4999)));
    // A sum of radii that rounds to the gap: 0.5 + (0.5 + 2^-60) rounds to 1.
    EXPECT_FALSE(certify::Apart(Lower::Exactly(1.0), Upper::Exactly(0.5), Upper::Exactly(0.5) + Upper::Exactly(0x1p-60)));
}

TEST(FastRules, SigmaCountsTheOtherDisksRadii)
{
    // 1/(1 − 0.5) + 1/(2 − 0.5) = 2 + 2/3.
    const Lower gaps[] = {Lower::Exactly(1.0), Lower::Exactly(2.0)};
    const Upper radii[] = {Upper::Exactly(0.5), Upper::Exactly(0.5)};
    EXPECT_TRUE(Tight(certify::SigmaBound(gaps, radii, 2).Value(), Wide(2) + Wide(2) / 3));
    // A neighbour's disk that reaches this point: no bound.
    const Upper wide[] = {Upper::Exactly(1.0), Upper::Exactly(0.5)};
    EXPECT_TRUE(std::isinf(certify::SigmaBound(gaps, wide, 2).Value()));
}

TEST(FastRules, NewtonStepErrorCoversTheQuotientAndTheStep)
{
    // With s = |Ñ|(1 + 2^-46): (e_p + s·e_p′)/|p′| + 2^-46·s, then that plus (s + it)·R·σ.
    const double valueError = 1e-20, slopeError = 1e-18, slope = 0.5, norm = 1e-3, relative = 0.01;
    const Wide size = Wide(norm) * (1 + Wide(0x1p-46));
    const Wide quotient = (Wide(valueError) + size * Wide(slopeError)) / Wide(slope) + Wide(0x1p-46) * size;
    const Wide exact = quotient + (size + quotient) * Wide(relative);
    EXPECT_TRUE(Tight(certify::NewtonStepError(Upper::Exactly(valueError), Upper::Exactly(slopeError),
                                               Lower::Exactly(slope), Upper::Exactly(norm), Upper::Exactly(relative))
                          .Value(),
                      exact));
}

TEST(FastRules, EvaluationErrorsAddEveryShare)
{
    // (16n(n + 1) + 8(n + 1))u²·S + 2u·|value| + typed + 2^-1000, and (8n + 8)u·S′ + typed′
    // + 2^-1000: every term counts, none is dropped for the largest.
    const double u = 0x1p-53;
    for (int n : {1, 2, 4}) {
        const Wide value = (16 * Wide(n) * (n + 1) + 8 * Wide(n + 1)) * Wide(u) * Wide(u) * Wide(3.0) +
                           2 * Wide(u) * Wide(0.75) + Wide(1e-30) + Wide(0x1p-1000);
        EXPECT_TRUE(Tight(
            certify::EvaluationError(n, Upper::Exactly(3.0), Upper::Exactly(0.75), Upper::Exactly(1e-30)).Value(), value))
            << n;
        const Wide slope = (8 * Wide(n) + 8) * Wide(u) * Wide(5.0) + Wide(1e-30) + Wide(0x1p-1000);
        EXPECT_TRUE(Tight(certify::SlopeError(n, Upper::Exactly(5.0), Upper::Exactly(1e-30)).Value(), slope)) << n;
    }
}

TEST(FastRules, LeadingCoefficientFromBelow)
{
    // 1 typed as 1 + lo within error: |a| may be as small as 1 − |lo|₁ − error.
    const double below = certify::LeadingBelow({1.0, 0.0}, {0x1p-60, -0x1p-61}, 0x1p-62).Value();
    EXPECT_LE(static_cast<Wide>(below), Wide(1) - Wide(0x1p-60) - Wide(0x1p-61) - Wide(0x1p-62));
    EXPECT_GE(below, 1.0 - 0x1p-50);
}

TEST(FastRules, ScaledBoundsRoundUpBelowTheNormalRange)
{
    // 1.25·2^-1074 rounds to 2^-1074 in the subnormals, below the bound it scales.
    EXPECT_EQ(std::ldexp(1.25, -1074), 0x1p-1074);
    EXPECT_GE(std::ldexp(certify::ScaledBound(1.25, -1074), 1074), 1.25);
    EXPECT_GE(std::ldexp(certify::ScaledBound(1.0 + 0x1p-52, -1030), 1030), 1.0 + 0x1p-52);
    // Exact above the normal range's end, and 0 stays 0.
    EXPECT_EQ(certify::ScaledBound(1.25, -1000), 1.25 * 0x1p-1000);
    EXPECT_EQ(certify::ScaledBound(0.0, -1074), 0.0);
}

TEST(FastRules, RoundingCellsBesideAPowerOfTwoAndAtTies)
{
    const struct {
        double h, l, r;
        bool rounds;
    } cases[] = {
        // 1.5: half the gap is 2^-53 on both sides.
        {1.5, -0.9 * 0x1p-53, 0.05 * 0x1p-53, true},
        {1.5, 0.9 * 0x1p-53, 0.15 * 0x1p-53, false},
        // 1 is a power of two: the gap below is 2^-53, half of it 2^-54.
        {1.0, -0.9 * 0x1p-54, 0.05 * 0x1p-54, true},
        {1.0, -0.9 * 0x1p-54, 0.2 * 0x1p-54, false},
        // Above 1 the gap is 2^-52, but the smaller half gap bounds both sides.
        {1.0, 0.9 * 0x1p-54, 0.05 * 0x1p-54, true},
        {1.0, 0.9 * 0x1p-53, 0.05 * 0x1p-53, false},
        {-1.0, 0.9 * 0x1p-54, 0.2 * 0x1p-54, false},
        // A tie is never decided here, not even with a zero radius.
        {1.5, 0x1p-53, 0.0, false},
        {1.0, -0x1p-54, 0.0, false},
        // Parts too small to be told apart in double, and non-finite ones, are not decided.
        {0x1p-950, 0.0, 0.0, false},
        {INFINITY, 0.0, 0.0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(certify::RoundsTo(c.h, c.l, Upper::Exactly(c.r)), c.rounds) << c.h << " " << c.l << " " << c.r;
    }
}

TEST(FastRules, MirrorRuleNeedsTheImageApartFromEveryOtherDisk)
{
    // A root near the real axis at 1 + 1e-20i (radius 1e-18) beside roots at 3 ± i: its
    // mirror image 1 − 1e-20i meets no other disk, so the root is real.
    const certify::Cx z[] = {{1.0, 1e-20}, {3.0, 1.0}, {3.0, -1.0}};
    const Upper radii[] = {Upper::Exactly(1e-18), Upper::Exactly(1e-3), Upper::Exactly(1e-3)};
    EXPECT_TRUE(certify::AloneWithMirror({1.0, -1e-20}, radii[0], z, radii, 3, 0));
    // With a second root at 1 − 1e-19i whose disk reaches the image, it may be that root.
    const certify::Cx pair[] = {{1.0, 1e-19}, {1.0, -1e-19}, {3.0, 1.0}};
    const Upper pairRadii[] = {Upper::Exactly(1e-18), Upper::Exactly(1e-18), Upper::Exactly(1e-3)};
    EXPECT_FALSE(certify::AloneWithMirror({1.0, -1e-19}, pairRadii[0], pair, pairRadii, 3, 0));
}

TEST(FastRules, DistanceBelowTheModulus)
{
    // The larger part of the rounded difference, rounded down: below |a − b| even where
    // the difference rounds up.
    const certify::Cx a{1.0 + 0x1p-52, 0.0}, b{0x1p-60, 0.0};
    const Wide exact = Wide(1.0 + 0x1p-52) - Wide(0x1p-60);
    EXPECT_LE(static_cast<Wide>(certify::DistanceBelow(a, b).Value()), exact);
    EXPECT_GE(static_cast<Wide>(certify::DistanceBelow(a, b).Value()), exact * (1 - Wide(1e-15)));
}

// ---------------------------------------------------------------------------------------
// The evaluation and the frames, with their error bounds.

TEST(FastEvaluation, TypedErrorsAddUpOverTheCoefficients)
{
    // X⁴ + X³ + X² + X − 4 at 1 (exactly 0 there, so that no rounding of the value hides
    // the rest), every coefficient typed within 1e-20 of its double: the value may be off
    // by the sum of the five, not by the largest alone.
    certify::WidePolynomial p;
    p.degree = 4;
    for (auto& c : p.c) c = {{1.0, 0.0}, {0.0, 0.0}, 1e-20};
    p.c[0].hi = {-4.0, 0.0};
    p.doubles = false;
    certify::FindSymmetries(p);
    const certify::WideEvaluation ev = certify::EvaluateWide(p, {1.0, 0.0});
    EXPECT_EQ(ev.value.re, 0.0);
    EXPECT_GE(ev.valueError.Value(), 5e-20);
    EXPECT_LE(ev.valueError.Value(), 6e-20);
}

TEST(FastEvaluation, ADoubleRootOnlyInItsOwnDisk)
{
    // (X − 1)(X − 2) with double coefficients: 1 is a root exactly, but not the one in a
    // disk about 1.5 of radius 0.1, nor one of coefficients typed near these doubles.
    certify::WidePolynomial p;
    p.degree = 2;
    p.c[2] = {{1.0, 0.0}, {0.0, 0.0}, 0.0};
    p.c[1] = {{-3.0, 0.0}, {0.0, 0.0}, 0.0};
    p.c[0] = {{2.0, 0.0}, {0.0, 0.0}, 0.0};
    EXPECT_TRUE(certify::ProvesDoubleRoot(p, {1.0, 0.0}, {1.0 + 1e-12, 0.0}, Upper::Exactly(1e-11)));
    EXPECT_FALSE(certify::ProvesDoubleRoot(p, {1.0, 0.0}, {1.5, 0.0}, Upper::Exactly(0.1)));
    EXPECT_FALSE(certify::ProvesDoubleRoot(p, {1.5, 0.0}, {1.5, 0.0}, Upper::Exactly(0.1)));
    p.c[0].lo = {1e-20, 0.0};
    p.doubles = false;
    EXPECT_FALSE(certify::ProvesDoubleRoot(p, {1.0, 0.0}, {1.0, 0.0}, Upper::Exactly(1e-11)));
}

TEST(FastEvaluation, PartsLeftOutOfAFrameGoIntoItsError)
{
    // (1 + 2^-500 i)·X + 1 in the frame s = 0: the imaginary part of X's coefficient lies
    // below 2^-400 of the largest and is left out; the coefficient's error takes it.
    certify::WidePolynomial p;
    p.degree = 1;
    p.c[1] = {{1.0, 0x1p-500}, {0.0, 0.0}, 0.0};
    p.c[0] = {{1.0, 0.0}, {0.0, 0.0}, 0.0};
    certify::Frame frame;
    ASSERT_TRUE(certify::MakeFrame(p, 0, frame));
    EXPECT_EQ(frame.q.c[1].hi.im, 0.0);
    EXPECT_GE(frame.q.c[1].error, 0x1p-500);
    // A whole coefficient that small: left out, its modulus in its error.
    certify::WidePolynomial tiny;
    tiny.degree = 1;
    tiny.c[1] = {{0x1p-500, 0x1p-501}, {0.0, 0.0}, 0.0};
    tiny.c[0] = {{1.0, 0.0}, {0.0, 0.0}, 0.0};
    ASSERT_TRUE(certify::MakeFrame(tiny, 0, frame));
    EXPECT_EQ(frame.q.c[1].hi.re, 0.0);
    EXPECT_GE(frame.q.c[1].error, 0x1p-500 + 0x1p-501);
}

} // namespace
