// The Solve command's logic: the four solution texts of each degree, the warning, the
// all-zero rewrite, and the Input command's coefficient texts.
#include "core/SolveLogic.h"
#include "support/TypedSets.h"

#include "res/Strings.h"
#include "support/TextChecks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// Coefficients as (re, im) pairs, A first.
struct SolveCase {
    const char* name;
    // The coefficients go from the highest power down, so an equation of lower degree begins with
    // zeros: X^2-3X+2 is two zero pairs for A and B, then 1, 0, -3, 0, 2, 0.
    std::array<double, 10> coefficients; // re A, im A, re B, im B, ..., re E, im E
    // All four places are compared, so a solution that a lower degree doesn't have must be given
    // as an empty text.
    std::array<const char*, 4> texts;
};

// Coefficient k takes its real part from c[2k] and its imaginary part from c[2k+1]. Only doubles
// are passed here, no typed decimals, so a value such as -0.4 enters as the double nearest to it.
CCoefficientSet MakeSet(const std::array<double, 10>& c)
{
    return MakeCoefficientSet({{{c[0], c[1]}, {c[2], c[3]}, {c[4], c[5]}, {c[6], c[7]}, {c[8], c[9]}}});
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SolveCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SolveCase& c, std::ostream* os)
{
    *os << c.name;
}

class SolveTexts : public testing::TestWithParam<SolveCase> {};

// The texts are compared character by character, so the order of the roots, the spaces around the
// sign and the sign of a zero are all part of the expectation. These equations have a solution and
// aren't all zero, hence neither flag may be set.
TEST_P(SolveTexts, AreWhatTheSolutionFieldsShow)
{
    const SolveCase& c = GetParam();
    const SolveOutcome outcome = SolveCoefficientSet(MakeSet(c.coefficients));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(outcome.solutions[k], c.texts[k]) << c.name << ", solution " << (k + 1);
    }
    EXPECT_FALSE(outcome.showNoSolutionWarning) << c.name;
    EXPECT_FALSE(outcome.rewriteCoefficients) << c.name;
}

// The spacing differs on purpose between forms: 2X+4 shows "-2.000000 + 0.000000i", X^4+X+1 shows
// "-0.727136+0.430014i". A fourfold root magnifies tiny changes: the roots of (X-0.1)^4 as doubles
// lie about 1.5e-5 from 0.1, and 1.5e-5 to the fourth power is only about 5e-20.
INSTANTIATE_TEST_SUITE_P(
    Documented, SolveTexts,
    testing::Values(
        SolveCase{"X^2-3X+2", {0, 0, 0, 0, 1, 0, -3, 0, 2, 0}, {"2.000000", "1.000000", "", ""}},
        SolveCase{"X^2+1", {0, 0, 0, 0, 1, 0, 0, 0, 1, 0}, {"1.000000i", "-1.000000i", "", ""}},
        SolveCase{"iX^2+1", {0, 0, 0, 0, 0, 1, 0, 0, 1, 0}, {"0.707107 + 0.707107i", "-0.707107-0.707107i", "", ""}},
        SolveCase{"2X+4", {0, 0, 0, 0, 0, 0, 2, 0, 4, 0}, {"-2.000000 + 0.000000i", "", "", ""}},
        SolveCase{"2X-4", {0, 0, 0, 0, 0, 0, 2, 0, -4, 0}, {"2.000000 + -0.000000i", "", "", ""}},
        SolveCase{"X^3-1", {0, 0, 1, 0, 0, 0, 0, 0, -1, 0}, {"1.000000", "-0.500000 + 0.866025i", "-0.500000-0.866025i", ""}},
        SolveCase{"X^4+X+1", {1, 0, 0, 0, 0, 0, 1, 0, 1, 0},
                  {"-0.727136+0.430014i", "-0.727136-0.430014i", "0.727136+0.934099i", "0.727136-0.934099i"}},
        SolveCase{"X^4", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {"0.000000", "-0.000000", "0.000000", "-0.000000"}},
        SolveCase{"(X-2)^4", {1, 0, -8, 0, 24, 0, -32, 0, 16, 0}, {"2.000000", "2.000000", "2.000000", "2.000000"}},
        // The doubles nearest to the decimals of (X − 0.1)⁴ make an equation of four distinct
        // roots; typed as decimals it is (X − 0.1)⁴ itself (below).
        SolveCase{"(X-0.1)^4 as doubles", {1, 0, -0.4, 0, 0.06, 0, -0.004, 0, 0.0001, 0},
                  {"0.100015", "0.099985", "0.100000+0.000015i", "0.100000-0.000015i"}},
        SolveCase{"X^4-10X^2+9", {1, 0, 0, 0, -10, 0, 0, 0, 9, 0}, {"3.000000", "1.000000", "-1.000000", "-3.000000"}},
        SolveCase{"X^4-2X^2-3", {1, 0, 0, 0, -2, 0, 0, 0, -3, 0}, {"1.732051", "-1.732051", "1.000000i", "-1.000000i"}},
        SolveCase{"X^4+2X^2+1", {1, 0, 0, 0, 2, 0, 0, 0, 1, 0}, {"1.000000i", "-1.000000i", "1.000000i", "-1.000000i"}},
        SolveCase{"X^4-1", {1, 0, 0, 0, 0, 0, 0, 0, -1, 0}, {"1.000000", "-1.000000", "1.000000i", "-1.000000i"}},
        SolveCase{"(X-1)(X-2)(X-3)(X-4)", {1, 0, -10, 0, 35, 0, -50, 0, 24, 0}, {"4.000000", "3.000000", "2.000000", "1.000000"}},
        // A leading −0 is zero: this is the cubic X³ − 1.
        SolveCase{"-0X^4+X^3-1", {-0.0, -0.0, 1, 0, 0, 0, 0, 0, -1, 0}, {"1.000000", "-0.500000 + 0.866025i", "-0.500000-0.866025i", ""}}));

// Near-equal equations may differ in form: X^3+1 gives tight texts, while the extra 1e-10X gives
// spaced ones with the same digits. With 0.00001X the real root moves from -1 by about 0.00001/3,
// to -0.9999967, shown as -0.999997. At 1e200 and 1e250 the product of two coefficients would pass
// the largest double, about 1.8e308, although the roots are of ordinary size.
INSTANTIATE_TEST_SUITE_P(
    Corrected, SolveTexts,
    testing::Values(
        SolveCase{"X^3+0.00001X+1", {0, 0, 1, 0, 0, 0, 0.00001, 0, 1, 0}, {"-0.999997", "0.499998 + 0.866028i", "0.499998-0.866028i", ""}},
        SolveCase{"X^3", {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {"0.000000", "0.000000", "0.000000", ""}},
        SolveCase{"X^3+1", {0, 0, 1, 0, 0, 0, 0, 0, 1, 0}, {"0.500000+0.866025i", "0.500000-0.866025i", "-1.000000", ""}},
        SolveCase{"X^3+i", {0, 0, 1, 0, 0, 0, 0, 0, 0, 1}, {"1.000000i", "0.866025-0.500000i", "-0.866025-0.500000i", ""}},
        SolveCase{"X^3+0.0000000001X+1", {0, 0, 1, 0, 0, 0, 1e-10, 0, 1, 0}, {"-1.000000", "0.500000 + 0.866025i", "0.500000-0.866025i", ""}},
        SolveCase{"X^4-5X^2-6", {1, 0, 0, 0, -5, 0, 0, 0, -6, 0}, {"2.449490", "-2.449490", "1.000000i", "-1.000000i"}},
        SolveCase{"X^4-3X^2-4", {1, 0, 0, 0, -3, 0, 0, 0, -4, 0}, {"2.000000", "-2.000000", "1.000000i", "-1.000000i"}},
        SolveCase{"X^4-6", {1, 0, 0, 0, 0, 0, 0, 0, -6, 0}, {"1.565085", "-1.565085", "1.565085i", "-1.565085i"}},
        SolveCase{"1e200X+1e200", {0, 0, 0, 0, 0, 0, 1e200, 0, 1e200, 0}, {"-1.000000 + 0.000000i", "", "", ""}},
        SolveCase{"1e250(X^4+X+1)", {1e250, 0, 0, 0, 0, 0, 1e250, 0, 1e250, 0},
                  {"-0.727136+0.430014i", "-0.727136-0.430014i", "0.727136+0.934099i", "0.727136-0.934099i"}},
        // Without the scaling, 4·a·c underflows and both roots come out as 0.
        SolveCase{"1e-300i(X^2+1)", {0, 0, 0, 0, 0, 1e-300, 0, 0, 0, 1e-300}, {"-1.000000i", "1.000000i", "", ""}}));

// The equation typed is the one solved: 1, −0.4, 0.06, −0.004, 0.0001 as decimals are the
// coefficients of (X − 0.1)⁴, whose root 1/10 shows four times as the double nearest to it.
TEST(SolveLogic, DecimalRepeatedRootShowsOnceForEachMultiplicity)
{
    // Starting from false means the assertion below passes only if the call reports success
    // itself.
    bool ok = false;
    const CCoefficientSet set = TypedCoefficients({"1", "-0.4", "0.06", "-0.004", "0.0001"}, ok);
    ASSERT_TRUE(ok);
    const SolveOutcome outcome = SolveCoefficientSet(set);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(outcome.solutions[k], "0.100000") << "solution " << (k + 1);
        // Exact equality is intended: the value must be the very double nearest to 1/10, not
        // merely one that prints as 0.100000.
        EXPECT_EQ(outcome.roots.roots[k].value.re, 0.1);
        EXPECT_EQ(outcome.roots.roots[k].value.im, 0.0);
        // The root fills four entries, and each of them carries the full multiplicity rather than
        // a share of it.
        EXPECT_EQ(outcome.roots.roots[k].multiplicity, 4);
        // 0.1 as a double is 5.55e-18 above 1/10.
        EXPECT_GE(outcome.roots.roots[k].radius, 5.551115123125782e-18);
        // The radius has to cover the distance from the double to 1/10 and still be tight: 1e-17
        // is less than the spacing of doubles near 0.1, about 1.39e-17.
        EXPECT_LE(outcome.roots.roots[k].radius, 1e-17);
        EXPECT_NE(outcome.details[k].find("重解（4個）"), std::string::npos) << outcome.details[k];
    }
}

TEST(SolveLogic, HugeRootKeepsAllItsDigits)
{
    CCoefficientSet set;
    set.m_reD = 1;
    set.m_reE = -1e300;
    const SolveOutcome outcome = SolveCoefficientSet(set);
    // The double nearest to 1e300 isn't a power of ten, so its exact integer value shows other
    // digits after the first 16 or so.
    EXPECT_EQ(outcome.solutions[0].substr(0, 24), "100000000000000005250476");
    // 301 digits before the point, 7 characters for the point and six decimals, and 13 for the
    // imaginary part make 321. A text cut short anywhere would fail here.
    EXPECT_EQ(outcome.solutions[0].size(), 301u + 7u + std::string(" + -0.000000i").size());
    EXPECT_TRUE(textchecks::IsLinearForm(outcome.solutions[0]));
}

TEST(SolveLogic, AllZeroMeansEveryComplexNumberAndRewritesTheCoefficients)
{
    // Negative zero equals zero in comparisons but has another bit pattern, so both signs must
    // lead to the same result.
    for (double zero : {0.0, -0.0}) {
        CCoefficientSet set;
        set.m_imC = zero;
        set.m_reA = zero;
        const SolveOutcome outcome = SolveCoefficientSet(set);
        EXPECT_EQ(outcome.solutions[0], strings::kAllComplexNumbers);
        EXPECT_EQ(outcome.solutions[1], "");
        EXPECT_EQ(outcome.solutions[2], "");
        EXPECT_EQ(outcome.solutions[3], "");
        EXPECT_TRUE(outcome.rewriteCoefficients);
        EXPECT_FALSE(outcome.showNoSolutionWarning);
    }
    EXPECT_STREQ(kZeroCoefficientText, "0.000000");
}

TEST(SolveLogic, ConstantAloneHasNoSolution)
{
    // The second constant is zero in its real part only, which catches a test that looks at one
    // part. NaN compares unequal to zero, so it counts as a constant that isn't zero.
    for (const CComplex e : {CComplex(5, 0), CComplex(0, -1), CComplex(std::numeric_limits<double>::quiet_NaN(), 2)}) {
        CCoefficientSet set;
        set.m_reE = e.re;
        set.m_imE = e.im;
        const SolveOutcome outcome = SolveCoefficientSet(set);
        for (const std::string& text : outcome.solutions) EXPECT_EQ(text, "");
        EXPECT_TRUE(outcome.showNoSolutionWarning);
        EXPECT_FALSE(outcome.rewriteCoefficients);
    }
    EXPECT_STREQ(strings::kNoSolutionText, "再設定して下さい！！\n（解は存在しません）");
}

TEST(SolveLogic, CoefficientTextsUseTheTightForm)
{
    CCoefficientSet set;
    set.m_imA = 1;
    set.m_reB = -2, set.m_imB = 0.5;
    set.m_reC = 3, set.m_imC = -4;
    // 4e-7 is below half of the last shown decimal, 5e-7, so a coefficient that isn't zero still
    // reads 0.000000.
    set.m_reD = 0.0000004;
    const std::array<std::string, 5> texts = CoefficientTexts(set);
    EXPECT_EQ(texts[0], "1.000000i");
    EXPECT_EQ(texts[1], "-2.000000+0.500000i");
    EXPECT_EQ(texts[2], "3.000000-4.000000i");
    EXPECT_EQ(texts[3], "0.000000");
    EXPECT_EQ(texts[4], "0.000000");
}

TEST(SolveLogic, AnyCoefficientsGiveWellFormedTexts)
{
    // Random bit patterns (NaN, infinities, subnormals, huge values) for every degree.
    std::mt19937_64 random(42);
    // The default bounds run from 0 to the largest 64-bit value, so every bit pattern of a double
    // can come up.
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_int_distribution<int> degree(0, 4);
    for (int k = 0; k < 3000; ++k) {
        std::array<double, 10> c{};
        const int d = degree(random);
        for (int j = 0; j < 10; ++j) {
            // j / 2 is the coefficient's index, with A as 0. For d = 2 the entries j = 0 to 3 are
            // skipped and keep the zeros from the initialisation, and C, D and E are drawn.
            if (j / 2 < 4 - d) continue; // leave the coefficients above the degree zero
            const std::uint64_t b = bits(random);
            // Copying the bytes keeps the pattern as drawn; a conversion would give only the
            // integer's value and never NaN or a subnormal.
            std::memcpy(&c[j], &b, sizeof b);
        }
        const SolveOutcome outcome = SolveCoefficientSet(MakeSet(c));
        const auto& t = outcome.solutions;
        SCOPED_TRACE(testing::Message() << "texts: '" << t[0] << "' '" << t[1] << "' '" << t[2] << "' '" << t[3] << "'");
        // No roots are known for random input, so only the form of the texts is checked, against
        // the degree the solver reports.
        EXPECT_EQ(textchecks::SolutionTextsProblem(t, outcome.roots.degree), "");
        // The warning must appear exactly when the degree is 0 and the first field is empty. The
        // second condition sets a constant alone apart from the all-zero equation, whose first
        // field has a text.
        EXPECT_EQ(outcome.showNoSolutionWarning, outcome.roots.degree == 0 && t[0].empty());
    }
}

} // namespace
