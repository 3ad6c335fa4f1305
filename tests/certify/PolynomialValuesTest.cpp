// The exact values of the typed polynomial at sample points, against values worked out by
// hand from closed forms: repeated roots at a decimal and at a double, values beyond the
// double range at both ends, the rounding at those ends, points at infinity, and the
// typed texts against the doubles.
#include "certify/PolynomialValues.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using certify::PlotValue;
using certify::PlotValues;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kLog2 = std::log10(2.0);

struct Point {
    double x;
    int sign;
    double log10Magnitude; // NaN: expected NaN
    double value;          // NaN: expected NaN
};

struct Case {
    const char* name;
    std::array<double, 5> coefficients; // A (X⁴) to E, real parts
    std::array<const char*, 5> texts;   // nullptr in the first: no texts
    std::vector<Point> points;
};

std::array<CComplex, 5> Complex(const std::array<double, 5>& re)
{
    std::array<CComplex, 5> c{};
    for (int k = 0; k < 5; ++k) c[k] = {re[k], 0.0};
    return c;
}

TypedTexts Texts(const std::array<const char*, 5>& texts)
{
    TypedTexts t;
    for (int k = 0; k < 5; ++k) t.re[k] = texts[k];
    return t;
}

std::vector<PlotValue> Evaluate(const Case& c)
{
    std::vector<double> xs;
    for (const Point& p : c.points) xs.push_back(p.x);
    if (c.texts[0] == nullptr) return PlotValues(Complex(c.coefficients), nullptr, xs);
    const TypedTexts texts = Texts(c.texts);
    return PlotValues(Complex(c.coefficients), &texts, xs);
}

void ExpectPoint(const Point& want, const PlotValue& got, const std::string& where)
{
    EXPECT_EQ(got.sign, want.sign) << where;
    if (std::isnan(want.log10Magnitude)) {
        EXPECT_TRUE(std::isnan(got.log10Magnitude)) << where << ": log10 " << got.log10Magnitude;
    } else if (std::isinf(want.log10Magnitude) || want.log10Magnitude == 0.0) {
        EXPECT_EQ(got.log10Magnitude, want.log10Magnitude) << where;
    } else {
        EXPECT_NEAR(got.log10Magnitude, want.log10Magnitude, 1e-12 * std::fabs(want.log10Magnitude)) << where;
    }
    if (std::isnan(want.value)) {
        EXPECT_TRUE(std::isnan(got.value)) << where << ": value " << got.value;
    } else {
        EXPECT_EQ(got.value, want.value) << where; // the nearest double, exactly
    }
}

// The double nearest to 0.1 is d = 0.1 + 2^-54/10 (3602879701896397·2^-55), and the doubles
// next to it are d + j·2^-56, so x − 1/10 = 2^-56·(5j + 2)/5 and
// (x − 1/10)⁴ = 2^-224·(5j + 2)⁴/625: never zero, its logarithm and nearest double known
// in closed form ((5j + 2)⁴ is exact in a double for |5j + 2| < 2^13, and one division and
// a power of two round it once).
Point NearTenth(int j)
{
    const double x = 0.1 + std::ldexp(static_cast<double>(j), -56);
    const double r = 5.0 * j + 2.0;
    const double r4 = r * r * r * r;
    return {x, +1, -224 * kLog2 + 4 * std::log10(std::fabs(r)) - 4 * std::log10(5.0), std::ldexp(r4 / 625.0, -224)};
}

std::vector<Point> NearTenthPoints()
{
    std::vector<Point> points;
    for (const int j : {-1600, -250, -7, -2, -1, 0, 1, 2, 3, 64, 1638}) points.push_back(NearTenth(j));
    return points;
}

const std::vector<Case>& Cases()
{
    static const double big = 1e300; // the double nearest to 10^300
    static const double small = 1e-100;
    static const std::vector<Case> cases = {
        {"quadruple root at the decimal 0.1",
         {1, -0.4, 0.06, -0.004, 0.0001},
         {"1", "-0.4", "0.06", "-0.004", "0.0001"},
         NearTenthPoints()},
        // (X − 0.5)²(X + 3): a double root at a double, a simple one at −3; degree 3.
        {"double root at 0.5",
         {0, 1, 2, -2.75, 0.75},
         {"0", "1", "2", "-2.75", "0.75"},
         {
             {0.5, 0, -kInf, 0.0},
             // x − 0.5 = −2^-54: 2^-108·(3.5 − 2^-54), whose nearest double is 3.5·2^-108.
             {std::nextafter(0.5, 0.0), +1, std::log10(3.5) - 108 * kLog2, std::ldexp(3.5, -108)},
             // x − 0.5 = 2^-53: 2^-106·(3.5 + 2^-53).
             {std::nextafter(0.5, 1.0), +1, std::log10(3.5) - 106 * kLog2, std::ldexp(3.5, -106)},
             {-3.0, 0, -kInf, 0.0},
             // x + 3 = −2^-51: −(3.5 + 2^-51)²·2^-51.
             {std::nextafter(-3.0, -4.0), -1, 2 * std::log10(3.5) - 51 * kLog2, -std::ldexp(12.25 + 0x1p-48, -51)},
             {0.0, +1, std::log10(0.75), 0.75},
             {-0.0, +1, std::log10(0.75), 0.75},
             {1.0, +1, 0.0, 1.0},
             {2.0, +1, std::log10(11.25), 11.25},
             {-4.0, -1, std::log10(20.25), -20.25},
         }},
        // The same without texts: each part is exactly its double, and they are exact.
        {"double root at 0.5, no texts",
         {0, 1, 2, -2.75, 0.75},
         {nullptr},
         {
             {0.5, 0, -kInf, 0.0},
             {std::nextafter(0.5, 0.0), +1, std::log10(3.5) - 108 * kLog2, std::ldexp(3.5, -108)},
             {-3.0, 0, -kInf, 0.0},
             {2.0, +1, std::log10(11.25), 11.25},
         }},
        // −10^300·X + 1 at ±d, d the double nearest to 10^300: ∓10^300·d + 1.
        {"linear beyond the double range",
         {0, 0, 0, -1e300, 1},
         {"0", "0", "0", "-1e300", "1"},
         {
             {big, -1, 300 + std::log10(big), -kInf},
             {-big, +1, 300 + std::log10(big), kInf},
             {0.0, +1, 0.0, 1.0},
         }},
        // 10^300·X⁴ − 10^-300 at d: about 10^1500.
        {"quartic far beyond the double range",
         {1e300, 0, 0, 0, -1e-300},
         {"1e300", "0", "0", "0", "-1e-300"},
         {
             {big, +1, 300 + 4 * std::log10(big), kInf},
             {-big, +1, 300 + 4 * std::log10(big), kInf},
             // 10^300·2^-1200 ≈ 10^-61.2, less 10^-300, which is far too small to move its
             // rounding: the double nearest to 10^300 scaled by 2^-1200.
             {std::ldexp(1.0, -300), +1, 300 - 1200 * kLog2, std::ldexp(1e300, -1200)},
         }},
        // The top of the range: DBL_MAX rounds to itself, 2·DBL_MAX to inf, and
        // DBL_MAX + c to inf exactly from c = 2^970 ≈ 9.979e291 on.
        {"rounding at the top of the range",
         {0, 0, 0, 1, 9.9e291},
         {"0", "0", "0", "1", "9.9e291"},
         {
             {std::numeric_limits<double>::max(), +1, std::log10(std::numeric_limits<double>::max()),
              std::numeric_limits<double>::max()},
             {-std::numeric_limits<double>::max(), -1, std::log10(std::numeric_limits<double>::max()),
              -std::numeric_limits<double>::max()},
         }},
        {"rounding past the top of the range",
         {0, 0, 0, 1, 1e292},
         {"0", "0", "0", "1", "1e292"},
         {
             {std::numeric_limits<double>::max(), +1, std::log10(std::numeric_limits<double>::max()), kInf},
         }},
        {"twice the largest double",
         {0, 0, 0, 2, 0},
         {"0", "0", "0", "2", "0"},
         {
             {std::numeric_limits<double>::max(), +1, kLog2 + std::log10(std::numeric_limits<double>::max()), kInf},
         }},
        // −10^-300·X at d' = 1e-100: about −10^-400, below every double.
        {"linear below the double range",
         {0, 0, 0, -1e-300, 0},
         {"0", "0", "0", "-1e-300", "0"},
         {
             {small, -1, -300 + std::log10(small), 0.0},
             {-small, +1, -300 + std::log10(small), 0.0},
         }},
        // −3·X² at powers of two: subnormal, the least subnormal and below.
        {"quadratic into the subnormals",
         {0, 0, -3, 0, 0},
         {nullptr},
         {
             {std::ldexp(1.0, -530), -1, std::log10(3.0) - 1060 * kLog2, -std::ldexp(3.0, -1060)},
             {std::ldexp(1.0, -600), -1, std::log10(3.0) - 1200 * kLog2, 0.0},
             {std::ldexp(1.0, -1074), -1, std::log10(3.0) - 2148 * kLog2, 0.0},
         }},
        // c·X² at 2^-537: c·2^-1074, so 2^-1075 (c = 1/2) is halfway to 0 and rounds to even.
        {"half the least subnormal",
         {0, 0, 0.5, 0, 0},
         {"0", "0", "0.5", "0", "0"},
         {{std::ldexp(1.0, -537), +1, -1075 * kLog2, 0.0}}},
        {"just above half the least subnormal",
         {0, 0, 0.5000001, 0, 0},
         {"0", "0", "0.5000001", "0", "0"},
         {{std::ldexp(1.0, -537), +1, std::log10(0.5000001) - 1074 * kLog2, std::ldexp(1.0, -1074)}}},
        // A text whose double is 0 or inf still has its exact value.
        {"constant 10^-5000 typed, 0 as a double",
         {0, 0, 0, 1, 0},
         {"0", "0", "0", "1", "1e-5000"},
         {
             {0.0, +1, -5000, 0.0},
             {-0.0, +1, -5000, 0.0},
         }},
        {"constant -10^5000 typed, -inf as a double",
         {0, 0, 0, 1, -kInf},
         {"0", "0", "0", "1", "-1e5000"},
         {{1.0, -1, 5000, -kInf}}},
        // |p| next to 1: logarithms far smaller than the precision of a first guess.
        {"value just above 1",
         {0, 0, 0, 1, 1e-30},
         {"0", "0", "0", "1", "1e-30"},
         {
             {1.0, +1, 1e-30 / std::log(10.0), 1.0},
             {-1.0, -1, -1e-30 / std::log(10.0), -1.0},
         }},
        {"point just above 1",
         {0, 0, 0, 1, 0},
         {nullptr},
         {{1.0 + 0x1p-52, +1, std::log1p(0x1p-52) / std::log(10.0), 1.0 + 0x1p-52}}},
        // 2^-53·X + 1: values at, just above and just below halfway between 1 and the
        // next double, which round to nearest and ties to even only from the exact value.
        {"rounding to nearest, ties to even",
         {0, 0, 0, 0x1p-53, 1},
         {nullptr},
         {
             {1.0, +1, std::log1p(0x1p-53) / std::log(10.0), 1.0},
             {1.0 + 0x1p-47, +1, std::log1p(0x1p-53 + 0x1p-100) / std::log(10.0), 1.0 + 0x1p-52},
             {1.0 - 0x1p-53, +1, std::log1p(0x1p-53 - 0x1p-106) / std::log(10.0), 1.0},
             {3.0, +1, std::log1p(3 * 0x1p-53) / std::log(10.0), 1.0 + 0x1p-51},
             {-1.0, +1, std::log1p(-0x1p-53) / std::log(10.0), 1.0 - 0x1p-53},
         }},
        // −2X³ + 1: the leading term at ±inf; NaN is no point.
        {"cubic at infinity",
         {0, -2, 0, 0, 1},
         {"0", "-2", "0", "0", "1"},
         {
             {kInf, -1, kInf, -kInf},
             {-kInf, +1, kInf, kInf},
             {kNaN, 0, kNaN, kNaN},
             {1.0, -1, 0.0, -1.0},
         }},
        // Texts "0" above the degree rule's leading part: the degree is that of the
        // highest nonzero exact part.
        {"leading parts typed as zero",
         {0, 0, 7, -2, 3},
         {"0", "0", "0", "-2", "3"},
         {
             {1.5, 0, -kInf, 0.0},
             {kInf, -1, kInf, -kInf},
             {2.0, -1, 0.0, -1.0},
         }},
        {"constant",
         {0, 0, 0, 0, -5},
         {"0", "0", "0", "0", "-5"},
         {
             {3.0, -1, std::log10(5.0), -5.0},
             {kInf, -1, std::log10(5.0), -5.0},
             {-kInf, -1, std::log10(5.0), -5.0},
         }},
        {"zero polynomial",
         {0, 0, 0, 0, 0},
         {nullptr},
         {
             {3.0, 0, -kInf, 0.0},
             {kInf, 0, -kInf, 0.0},
         }},
        {"part not finite, no text",
         {0, 0, kInf, 0, 1},
         {nullptr},
         {{1.0, 0, kNaN, kNaN}}},
    };
    return cases;
}

TEST(PlotValues, MatchClosedForms)
{
    for (const Case& c : Cases()) {
        const std::vector<PlotValue> got = Evaluate(c);
        ASSERT_EQ(got.size(), c.points.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            ExpectPoint(c.points[i], got[i], std::string(c.name) + " at x = " + std::to_string(c.points[i].x) +
                                                 " (point " + std::to_string(i) + ")");
        }
    }
}

// Without texts the parts are the doubles of "-0.4", "0.06", ...; typing their exact
// decimal expansions gives the same polynomial by another route. Near 0.1 it is not the
// typed one: it is about −4.79e-20 there, where the typed one is below 1e-54.
TEST(PlotValues, DoublesAreTheirExactDecimals)
{
    const std::array<double, 5> re = {1, -0.4, 0.06, -0.004, 0.0001};
    const TypedTexts exact = Texts({"1", "-0.40000000000000002220446049250313080847263336181640625",
                                    "0.059999999999999997779553950749686919152736663818359375",
                                    "-0.0040000000000000000832667268468867405317723751068115234375",
                                    "0.000100000000000000004792173602385929598312941379845142364501953125"});
    const TypedTexts typed = Texts({"1", "-0.4", "0.06", "-0.004", "0.0001"});
    std::vector<double> xs;
    for (const Point& p : NearTenthPoints()) xs.push_back(p.x);
    for (const double x : {-2.5, 0.0, 0.3, 7.0, 1e100}) xs.push_back(x);
    const std::vector<PlotValue> fromDoubles = PlotValues(Complex(re), nullptr, xs);
    const std::vector<PlotValue> fromDecimals = PlotValues(Complex(re), &exact, xs);
    const std::vector<PlotValue> fromTexts = PlotValues(Complex(re), &typed, xs);
    ASSERT_EQ(fromDoubles.size(), xs.size());
    ASSERT_EQ(fromDecimals.size(), xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const std::string where = "x = " + std::to_string(xs[i]);
        EXPECT_EQ(fromDoubles[i].sign, fromDecimals[i].sign) << where;
        EXPECT_EQ(fromDoubles[i].value, fromDecimals[i].value) << where;
        EXPECT_EQ(fromDoubles[i].log10Magnitude, fromDecimals[i].log10Magnitude) << where;
    }
    for (std::size_t i = 0; i < NearTenthPoints().size(); ++i) {
        const std::string where = "x = " + std::to_string(xs[i]);
        EXPECT_EQ(fromDoubles[i].sign, -1) << where;
        EXPECT_NEAR(fromDoubles[i].log10Magnitude, std::log10(4.7943e-20), 1e-4) << where;
        EXPECT_EQ(fromTexts[i].sign, +1) << where;
        EXPECT_LT(fromTexts[i].log10Magnitude, -50) << where;
    }
}

// Imaginary parts are not part of the graph: X − 1 with imaginary parts everywhere is still
// 0 at 1.
TEST(PlotValues, IgnoreImaginaryParts)
{
    std::array<CComplex, 5> c{};
    c[0] = {0.0, 0.0};
    c[1] = {0.0, 5.0};
    c[2] = {0.0, -1.0};
    c[3] = {1.0, 2.0};
    c[4] = {-1.0, 3.0};
    const std::vector<PlotValue> got = PlotValues(c, nullptr, {1.0, 3.0});
    ASSERT_EQ(got.size(), 2u);
    ExpectPoint({1.0, 0, -kInf, 0.0}, got[0], "x = 1");
    ExpectPoint({3.0, +1, std::log10(2.0), 2.0}, got[1], "x = 3");
}

} // namespace
