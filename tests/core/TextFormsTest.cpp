// The text forms: "%lf" semantics without a length limit, and the three complex forms.
#include "core/TextForms.h"

#include "certify/Certify.h"

#include "support/TextChecks.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The reference for FormatFixed. The first call writes nothing and returns the length needed, so
// even values with over 300 digits are not cut off.
std::string Printf(double x)
{
    const int length = std::snprintf(nullptr, 0, "%lf", x);
    std::string text(static_cast<std::size_t>(length), '\0');
    // The size passed includes the terminating NUL, which lands on the string's own terminator.
    // Passing size() alone would lose the last digit.
    std::snprintf(text.data(), text.size() + 1, "%lf", x);
    return text;
}

TEST(FormatFixed, DocumentedValues)
{
    EXPECT_EQ(FormatFixed(1.0), "1.000000");
    EXPECT_EQ(FormatFixed(-0.5), "-0.500000");
    EXPECT_EQ(FormatFixed(-0.0), "-0.000000");
    // The value rounds to zero but keeps its sign.
    EXPECT_EQ(FormatFixed(-4e-7), "-0.000000");
    EXPECT_EQ(FormatFixed(0.0000005), "0.000000"); // 5e-7 is stored just below the half
    EXPECT_EQ(FormatFixed(0.0000025), "0.000003"); // and 2.5e-6 just above it
    EXPECT_EQ(FormatFixed(kNaN), "nan");
    // The sign of a NaN is dropped, while printf implementations may write "-nan". The comparison
    // with Printf below is therefore limited to finite values.
    EXPECT_EQ(FormatFixed(-kNaN), "nan");
    EXPECT_EQ(FormatFixed(kInf), "inf");
    EXPECT_EQ(FormatFixed(-kInf), "-inf");
}

TEST(FormatFixed, PrintsEveryDigitOfHugeValues)
{
    const std::string text = FormatFixed(1e300);
    EXPECT_EQ(text.size(), 301u + 7u);
    EXPECT_EQ(text.substr(0, 20), "10000000000000000525");
    EXPECT_EQ(text.substr(text.size() - 7), ".000000");
    // One character for the sign, 309 digits and 7 for the decimals.
    EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::max()).size(), 1u + 309u + 7u);
}

TEST(FormatFixed, AgreesWithPrintfOverTheWholeRange)
{
    std::mt19937_64 random(20261220);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int k = 0; k < 20000; ++k) {
        double x;
        const std::uint64_t b = bits(random);
        // The copy below takes sizeof x bytes from b, so the two sizes have to match.
        static_assert(sizeof x == sizeof b);
        std::memcpy(&x, &b, sizeof x);
        if (!std::isfinite(x)) continue;
        // Hexfloat prints the exact double, so a failing value can be reproduced without rounding.
        ASSERT_EQ(FormatFixed(x), Printf(x)) << std::hexfloat << x;
    }
    // Random patterns rarely come near a half in the sixth decimal, so such values are listed
    // here, along with the smallest subnormal and the largest double.
    for (double x : {0.0000015, 2.5e-6, 0.1234565, 1234567.0000005, 5e-324, 1.7976931348623157e308}) {
        EXPECT_EQ(FormatFixed(x), Printf(x)) << std::hexfloat << x;
    }
}

struct FormCase {
    CComplex z;
    const char* tight;
    // Differs from the tight form only before a positive imaginary part, where " + " takes the
    // place of "+"; a minus sign stays without spaces.
    const char* spaced;
    // Shows both parts regardless of size and leaves the sign with the number, hence "3.000000 +
    // -4.000000i".
    const char* linear;
};

class ComplexForms : public testing::TestWithParam<FormCase> {};

// The threshold applies to the value, not to its printed digits. For -3e-7 and 9e-7 both parts are
// too small, so the first two forms show just the real part, although 9e-7 would print as
// 0.000001, as the linear form does.
TEST_P(ComplexForms, ChooseTheFormByThresholdAndSign)
{
    const FormCase& c = GetParam();
    EXPECT_EQ(TightForm(c.z), c.tight);
    EXPECT_EQ(SpacedForm(c.z), c.spaced);
    EXPECT_EQ(LinearForm(c.z), c.linear);
    // These three lines also test the shape checkers themselves, on texts already known to be
    // right. The second argument selects the spaced form.
    EXPECT_TRUE(textchecks::IsThresholdForm(TightForm(c.z), false)) << TightForm(c.z);
    EXPECT_TRUE(textchecks::IsThresholdForm(SpacedForm(c.z), true)) << SpacedForm(c.z);
    EXPECT_TRUE(textchecks::IsLinearForm(LinearForm(c.z))) << LinearForm(c.z);
}

INSTANTIATE_TEST_SUITE_P(
    Documented, ComplexForms,
    testing::Values(
        FormCase{{3, 2e-6}, "3.000000+0.000002i", "3.000000 + 0.000002i", "3.000000 + 0.000002i"},
        FormCase{{3, 5e-7}, "3.000000", "3.000000", "3.000000 + 0.000000i"},
        FormCase{{3, -2e-6}, "3.000000-0.000002i", "3.000000-0.000002i", "3.000000 + -0.000002i"},
        FormCase{{0, 1}, "1.000000i", "1.000000i", "0.000000 + 1.000000i"},
        FormCase{{-2, 0.5}, "-2.000000+0.500000i", "-2.000000 + 0.500000i", "-2.000000 + 0.500000i"},
        FormCase{{3, -4}, "3.000000-4.000000i", "3.000000-4.000000i", "3.000000 + -4.000000i"},
        FormCase{{-0.5, -0.866025403}, "-0.500000-0.866025i", "-0.500000-0.866025i", "-0.500000 + -0.866025i"},
        FormCase{{0.0000004, 0}, "0.000000", "0.000000", "0.000000 + 0.000000i"},
        FormCase{{-3e-7, 9e-7}, "-0.000000", "-0.000000", "-0.000000 + 0.000001i"},
        FormCase{{2, -0.0}, "2.000000", "2.000000", "2.000000 + -0.000000i"},
        // Exactly at the threshold the part counts as present.
        FormCase{{0.000001, 0.000001}, "0.000001+0.000001i", "0.000001 + 0.000001i", "0.000001 + 0.000001i"},
        // NaN counts as below the threshold; the sign test is false for it.
        FormCase{{1, kNaN}, "1.000000", "1.000000", "1.000000 + nani"},
        FormCase{{kNaN, 2}, "2.000000i", "2.000000i", "nan + 2.000000i"},
        FormCase{{kNaN, kNaN}, "nan", "nan", "nan + nani"},
        FormCase{{kInf, -kInf}, "inf-infi", "inf-infi", "inf + -infi"},
        FormCase{{-kInf, 1}, "-inf+1.000000i", "-inf + 1.000000i", "-inf + 1.000000i"}));

} // namespace

namespace {

// A guaranteed bound is shown with two digits and never below its value.
TEST(BoundText, RoundsUpToTwoDigits)
{
    const struct {
        double bound;
        const char* text;
    } cases[] = {
        {3.1e-8, "3.1e-8"},   {3.14e-8, "3.2e-8"},     {3.0999999e-8, "3.1e-8"}, {9.96e-5, "1.0e-4"},
        {1.0, "1.0e0"},       {123456.0, "1.3e+5"},    {4.5e133, "4.5e+133"},    {2.2250738585072014e-308, "2.3e-308"},
        {5e-324, "5.0e-324"}, {1.7976931348623157e308, "1.8e+308"},
        // 0.5 is its two digits exactly; the double 0.1 lies above 1/10, so "1.0e-1" would be
        // below it.
        {0.5, "5.0e-1"},      {0.1, "1.1e-1"},
        // What the certification can leave: no digits to show, and no crash.
        {INFINITY, "inf"},    {NAN, "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoundText(c.bound), c.text) << c.bound;
        if (!std::isnan(c.bound)) {
            EXPECT_GE(std::strtod(BoundText(c.bound).c_str(), nullptr), c.bound) << c.bound;
        }
    }
}

TEST(RootDetailText, ShowsTheRootItsBoundAndItsCluster)
{
    auto root = [](CComplex z, bool bounded, double radius, int multiplicity) {
        CertifiedRoot r;
        r.decided = RootDecision::Fast;
        r.value = z;
        r.bounded = bounded;
        r.radius = radius;
        r.multiplicity = multiplicity;
        return r;
    };
    EXPECT_EQ(RootDetailText(root({-5.000000000000002, 0}, true, 3.1e-8, 2)), "-5.000000000000002  誤差 ≤ 3.1e-8  重解（2個）  検証: 倍々精度");
    EXPECT_EQ(RootDetailText(root({-0.5, -0.8660254037844386}, true, 5.02e-17, 1)),
              "-0.5-0.8660254037844386i  誤差 ≤ 5.1e-17  検証: 倍々精度");
    EXPECT_EQ(RootDetailText(root({0.1, 2}, true, 1e-16, 1)), "0.1+2i  誤差 ≤ 1.0e-16  検証: 倍々精度");
    EXPECT_EQ(RootDetailText(root({-0.0, 1}, true, 0, 1)), "1i  誤差 0  検証: 倍々精度");
    EXPECT_EQ(RootDetailText(root({-0.0, -0.0}, true, 0, 4)), "-0  誤差 0  重解（4個）  検証: 倍々精度");
    // Where nothing decided a root (the time ran out), nothing is claimed of it.
    auto undecided = [&](CComplex z, bool bounded, double radius) {
        CertifiedRoot r = root(z, bounded, radius, 1);
        r.decided = RootDecision::Unproved;
        return r;
    };
    EXPECT_EQ(RootDetailText(undecided({NAN, NAN}, false, 0)), "nan+nani  誤差の保証なし");
    // A radius that is no bound is shown as none, not as digits.
    EXPECT_EQ(RootDetailText(undecided({1, 0}, true, INFINITY)), "1  誤差の保証なし");
    EXPECT_EQ(RootDetailText(undecided({1, 0}, true, NAN)), "1  誤差の保証なし");
    // A root beyond the range is decided (its value is inf) but has no bound.
    CertifiedRoot beyond = root({INFINITY, 0}, false, 0, 1);
    beyond.decided = RootDecision::Exact;
    EXPECT_EQ(RootDetailText(beyond), "inf  誤差の保証なし  検証: 厳密計算");
    // A rounding the time ran out for says so, after what does hold.
    CertifiedRoot unproved = root({1, 0}, true, 5e-324, 2);
    unproved.decided = RootDecision::Unproved;
    EXPECT_EQ(RootDetailText(unproved), "1  誤差 ≤ 5.0e-324  重解（2個）  丸めは未証明");
    // An exact form goes between the root and its bound.
    CertifiedRoot third = root({0.3333333333333333, 0}, true, 1.85e-17, 1);
    third.exact = "1/3";
    EXPECT_EQ(RootDetailText(third), "0.3333333333333333  厳密値 1/3  誤差 ≤ 1.9e-17  検証: 倍々精度");
    CertifiedRoot tenth = root({0.1, 0}, true, 5.55e-18, 4);
    tenth.exact = "1/10";
    EXPECT_EQ(RootDetailText(tenth), "0.1  厳密値 1/10  誤差 ≤ 5.6e-18  重解（4個）  検証: 倍々精度");
    // ... but not where it is the root's text itself.
    CertifiedRoot five = root({-5, 0}, true, 0, 2);
    five.exact = "-5";
    EXPECT_EQ(RootDetailText(five), "-5  誤差 0  重解（2個）  検証: 倍々精度");
    CertifiedRoot unit = root({0, 1}, true, 0, 1);
    unit.exact = "i";
    EXPECT_EQ(RootDetailText(unit), "1i  厳密値 i  誤差 0  検証: 倍々精度");
    // Each way of deciding says itself in a few words.
    CertifiedRoot exact = root({0.5, 0}, true, 0, 1);
    exact.decided = RootDecision::Exact;
    EXPECT_EQ(RootDetailText(exact), "0.5  誤差 0  検証: 厳密計算");
    CertifiedRoot ball = root({0.3, 0}, true, 1.1102230246251566e-17, 1);
    ball.decided = RootDecision::Ball;
    ball.precision = 2048;
    EXPECT_EQ(RootDetailText(ball), "0.3  誤差 ≤ 1.2e-17  検証: 区間演算 2048 ビット");
}

// The root and its exact form in one notation: beside an exact form without powers the
// root is written out in digits (at most 24 of them) and an exact form that is then the
// root's own text is left out; beside a power, or without an exact form, the root keeps
// its shortest text.
TEST(RootDetailText, WritesTheRootInTheNotationOfItsExactForm)
{
    struct Case {
        CComplex value;
        const char* exact;
        double radius;
        const char* text;
    };
    const double tiny = std::ldexp(1.0, -80); // 8.27e-25
    const Case cases[] = {
        // A whole number that is the double itself: its digits, once.
        {{1e6, 0}, "1000000", 0, "1000000  誤差 0"},
        {{-1e6, 1e6}, "-1000000+1000000i", 0, "-1000000+1000000i  誤差 0"},
        {{1e23, 0}, "100000000000000000000000", 8388608, "100000000000000000000000  誤差 ≤ 8.4e+6"},
        // A fraction: the root as before where it has no exponent, written out where it has.
        {{0.5, 0}, "1/2", 0, "0.5  厳密値 1/2  誤差 0"},
        {{1e-07, 0}, "1/10000000", tiny, "0.0000001  厳密値 1/10000000  誤差 ≤ 8.3e-25"},
        {{-1.5e-07, 0}, "-3/20000000", tiny, "-0.00000015  厳密値 -3/20000000  誤差 ≤ 8.3e-25"},
        {{1e-07, -2}, "1/10000000-2i", tiny, "0.0000001-2i  厳密値 1/10000000-2i  誤差 ≤ 8.3e-25"},
        {{0, 1e-07}, "1/10000000i", tiny, "0.0000001i  厳密値 1/10000000i  誤差 ≤ 8.3e-25"},
        // Irrational: the same.
        {{1.4142135623730951, 0}, "√2", 1.1102230246251565e-16, "1.4142135623730951  厳密値 √2  誤差 ≤ 1.2e-16"},
        {{1.4142135623730952e-06, 0}, "√2/1000000", tiny,
         "0.0000014142135623730952  厳密値 √2/1000000  誤差 ≤ 8.3e-25"},
        // More than 24 digits written out: the shortest text stays.
        {{1.0 / 3e9, 0}, "1/3000000000", tiny, "3.333333333333333e-10  厳密値 1/3000000000  誤差 ≤ 8.3e-25"},
        {{1.2345678901234568e+24, 0}, "1234567890123456789012345", 2e8,
         "1.2345678901234568e+24  厳密値 1234567890123456789012345  誤差 ≤ 2.0e+8"},
        // Huge or tiny roots whose exact forms use powers keep the exponent beside them.
        {{1e24, 0}, "10^24", 16777216, "1e+24  厳密値 10^24  誤差 ≤ 1.7e+7"},
        {{1e300, 0}, "10^300", std::ldexp(1.0, 944), "1e+300  厳密値 10^300  誤差 ≤ 1.5e+284"},
        {{1e-310, 0}, "1/10^310", std::ldexp(1.0, -1074), "1e-310  厳密値 1/10^310  誤差 ≤ 5.0e-324"},
        // Without an exact form nothing changes.
        {{1e-07, 0}, "", tiny, "1e-07  誤差 ≤ 8.3e-25"},
        {{1e6, 0}, "", 0, "1e+06  誤差 0"},
    };
    for (const Case& c : cases) {
        CertifiedRoot root;
        root.value = c.value;
        root.bounded = true;
        root.radius = c.radius;
        root.decided = RootDecision::Exact;
        root.exact = c.exact;
        const std::string detail = RootDetailText(root);
        EXPECT_EQ(detail, std::string(c.text) + "  検証: 厳密計算") << c.exact;
        // Whatever its notation, a real root's text reads back to the root.
        if (c.value.im == 0.0) {
            const std::string shown = detail.substr(0, detail.find("  "));
            EXPECT_EQ(std::strtod(shown.c_str(), nullptr), c.value.re) << shown;
        }
    }
    // Beyond the range: no digits to write out, and no bound.
    CertifiedRoot beyond;
    beyond.value = {INFINITY, 0};
    beyond.decided = RootDecision::Exact;
    beyond.exact = "10^600";
    EXPECT_EQ(RootDetailText(beyond), "inf  厳密値 10^600  誤差の保証なし  検証: 厳密計算");
}

} // namespace
