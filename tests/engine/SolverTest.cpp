// The solvers through SolveEquation: root values and order, signs of zero, the degree
// rule, what each solve leaves in the root store, and the corrected degenerate cases.
#include "solver/Degree.h"
#include "solver/RootStore.h"
#include "solver/Solvers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Equation {
    CComplex A, B, C, D, E;
};

void Solve(const Equation& e)
{
    SolveEquation(e.A, e.B, e.C, e.D, e.E);
}

std::vector<CComplex> Slots(int degree)
{
    const CComplex* groups[] = {nullptr, g_linearRoot, g_quadraticRoots, g_cubicRoots, g_quarticRoots};
    return {groups[degree], groups[degree] + degree};
}

void FillStore(const CComplex& marker)
{
    g_linearRoot[0] = marker;
    for (CComplex& z : g_quadraticRoots) z = marker;
    for (CComplex& z : g_cubicRoots) z = marker;
    for (CComplex& z : g_quarticRoots) z = marker;
}

bool Same(double x, double y)
{
    return (std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y));
}

// Expected roots to the bit (zero signs included) or within a tolerance.
struct RootCase {
    const char* name;
    Equation equation;
    std::vector<CComplex> roots;
    double tolerance; // 0: exact, bit for bit
};

void PrintTo(const RootCase& c, std::ostream* os)
{
    *os << c.name;
}

class SolverRoots : public testing::TestWithParam<RootCase> {};

TEST_P(SolverRoots, MatchDocumentedValuesInOrder)
{
    const RootCase& c = GetParam();
    Solve(c.equation);
    const std::vector<CComplex> roots = Slots(static_cast<int>(c.roots.size()));
    for (std::size_t k = 0; k < roots.size(); ++k) {
        SCOPED_TRACE(testing::Message() << c.name << ", root " << k << " = " << roots[k].re << " + "
                                        << roots[k].im << "i");
        if (c.tolerance == 0) {
            EXPECT_TRUE(Same(roots[k].re, c.roots[k].re)) << "expected re " << c.roots[k].re;
            EXPECT_TRUE(Same(roots[k].im, c.roots[k].im)) << "expected im " << c.roots[k].im;
        } else {
            EXPECT_NEAR(roots[k].re, c.roots[k].re, c.tolerance);
            EXPECT_NEAR(roots[k].im, c.roots[k].im, c.tolerance);
        }
    }
}

const CComplex k0(0, 0);

INSTANTIATE_TEST_SUITE_P(
    Documented, SolverRoots,
    testing::Values(
        // Linear: (−0·2 − 4·0) ÷ 4 makes the imaginary part of 2X − 4's root −0.
        RootCase{"2X+4", {k0, k0, k0, {2, 0}, {4, 0}}, {{-2, 0}}, 0},
        RootCase{"2X-4", {k0, k0, k0, {2, 0}, {-4, 0}}, {{2, -0.0}}, 0},
        // Quadratic: disc = 1 − 0i keeps its angle −0, so the added root comes first.
        RootCase{"X^2-3X+2", {k0, k0, {1, 0}, {-3, 0}, {2, 0}}, {{2, -0.0}, {1, 0}}, 0},
        RootCase{"X^2-2X+1", {k0, k0, {1, 0}, {-2, 0}, {1, 0}}, {{1, 0}, {1, 0}}, 1e-15},
        RootCase{"X^2-2X+5", {k0, k0, {1, 0}, {-2, 0}, {5, 0}}, {{1.00000000018, 2}, {0.99999999982, -2}}, 1e-11},
        RootCase{"X^2+1", {k0, k0, {1, 0}, k0, {1, 0}}, {{6.123233995736766e-17, 1}, {-6.123233995736766e-17, -1}}, 1e-30},
        // The shortened 2π puts the angle of −4i just short of 3π/2: 1e-10 off.
        RootCase{"iX^2+1", {k0, k0, {0, 1}, k0, {1, 0}}, {{0.7071067811865476, 0.7071067811865476}, {-0.7071067811865476, -0.7071067811865476}}, 1e-9},
        // Cubic: the nine-decimal ω leaves errors of about 1e-9.
        RootCase{"X^3-6X^2+11X-6", {k0, {1, 0}, {-6, 0}, {11, 0}, {-6, 0}}, {{3, 0}, {1, 0}, {2, 0}}, 2e-9},
        RootCase{"X^3-1", {k0, {1, 0}, k0, k0, {-1, 0}}, {{1, 0}, {-0.5, 0.866025403}, {-0.49999999864, -0.866025403}}, 1e-11},
        RootCase{"2X^3-4X^2-22X+24", {k0, {2, 0}, {-4, 0}, {-22, 0}, {24, 0}}, {{4, 0}, {-3, 0}, {1, 0}}, 5e-9},
        // Corrected: u = 0 takes v from t′, and the cancellation of −q/2 + w is avoided.
        RootCase{"X^3", {k0, {1, 0}, k0, k0, k0}, {{0, 0}, {0, 0}, {0, 0}}, 0},
        RootCase{"X^3+1", {k0, {1, 0}, k0, k0, {1, 0}}, {{0.5, 0.8660254037844386}, {0.5, -0.8660254037844386}, {-1, 0}}, 1e-8},
        RootCase{"X^3+i", {k0, {1, 0}, k0, k0, {0, 1}}, {{0, 1}, {0.8660254037844386, -0.5}, {-0.8660254037844386, -0.5}}, 1e-8},
        RootCase{"X^3+0.00001X+1", {k0, {1, 0}, k0, {0.00001, 0}, {1, 0}}, {{-0.99999666668, 0}, {0.49999833334, 0.86602829}, {0.49999833334, -0.86602829}}, 1e-8},
        // Quartic, biquadratic branch.
        RootCase{"X^4-1", {{1, 0}, k0, k0, k0, {-1, 0}}, {{1, 0}, {-1, 0}, {6.123233995736766e-17, 1}, {-6.123233995736766e-17, -1}}, 1e-16},
        RootCase{"X^4+2X^2+1", {{1, 0}, k0, {2, 0}, k0, {1, 0}}, {{0, 1}, {0, -1}, {0, 1}, {0, -1}}, 1e-16},
        RootCase{"X^4-2X^2-3", {{1, 0}, k0, {-2, 0}, k0, {-3, 0}}, {{1.7320508075688772, 0}, {-1.7320508075688772, 0}, {0, 1}, {0, -1}}, 1e-15},
        // X⁴ = 0: the second and fourth real parts are −0, from the product with −1 + 0i.
        RootCase{"X^4", {{1, 0}, k0, k0, k0, k0}, {{0, 0}, {-0.0, 0}, {0, 0}, {-0.0, 0}}, 0},
        RootCase{"(X-2)^4", {{1, 0}, {-8, 0}, {24, 0}, {-32, 0}, {16, 0}}, {{2, 0}, {2, 0}, {2, 0}, {2, 0}}, 0},
        // Quartic, general branch (the shortened constants cost about 1e-10 here).
        RootCase{"X^4-10X^2+9", {{1, 0}, k0, {-10, 0}, k0, {9, 0}}, {{3, 0}, {1, 0}, {-1, 0}, {-3, 0}}, 1e-14},
        RootCase{"(X-1)(X-2)(X-3)(X-4)", {{1, 0}, {-10, 0}, {35, 0}, {-50, 0}, {24, 0}}, {{4, 0}, {3, 0}, {2, 0}, {1, 0}}, 1e-13},
        RootCase{"X^4+X+1", {{1, 0}, k0, k0, {1, 0}, {1, 0}}, {{-0.7271360844911, 0.4300142883078}, {-0.7271360844911, -0.4300142883078}, {0.7271360844911, 0.9340992894605}, {0.7271360844911, -0.9340992894605}}, 1e-9},
        RootCase{"(X-0.1)^4", {{1, 0}, {-0.4, 0}, {0.06, 0}, {-0.004, 0}, {0.0001, 0}}, {{0.100018, 0}, {0.099982, 0}, {0.1, 0.000018}, {0.1, -0.000018}}, 1e-6},
        // Corrected: the first resolvent root misses p by a rounding error only.
        RootCase{"X^4-5X^2-6", {{1, 0}, k0, {-5, 0}, k0, {-6, 0}}, {{2.449489742783178, 0}, {-2.449489742783178, 0}, {0, 1}, {0, -1}}, 1e-14},
        RootCase{"X^4-3X^2-4", {{1, 0}, k0, {-3, 0}, k0, {-4, 0}}, {{2, 0}, {-2, 0}, {0, 1}, {0, -1}}, 1e-14},
        RootCase{"X^4-6", {{1, 0}, k0, k0, k0, {-6, 0}}, {{1.5650845800732873, 0}, {-1.5650845800732873, 0}, {0, 1.5650845800732873}, {0, -1.5650845800732873}}, 1e-14}),
    [](const testing::TestParamInfo<RootCase>& info) { return "case" + std::to_string(info.index); });

TEST(SolverStore, ConstantsAreTheShortenedValues)
{
    EXPECT_EQ(g_minusOne.re, -1.0);
    EXPECT_EQ(g_minusOne.im, 0.0);
    EXPECT_EQ(g_omega.re, -0.5);
    EXPECT_EQ(g_omega.im, 0.866025403);
}

TEST(SolverStore, DegreeZeroLeavesEverySlotAlone)
{
    const CComplex marker(123, 456);
    for (const Equation& e : {Equation{k0, k0, k0, k0, {5, 0}}, Equation{k0, k0, k0, k0, k0}}) {
        FillStore(marker);
        Solve(e);
        for (int degree = 1; degree <= 4; ++degree) {
            for (const CComplex& z : Slots(degree)) {
                EXPECT_EQ(z.re, 123.0);
                EXPECT_EQ(z.im, 456.0);
            }
        }
    }
}

TEST(SolverStore, EachSolverWritesOnlyItsOwnGroup)
{
    const CComplex marker(123, 456);
    FillStore(marker);
    Solve({k0, k0, {1, 0}, {-3, 0}, {2, 0}});
    EXPECT_EQ(g_linearRoot[0].re, 123.0);
    EXPECT_EQ(g_cubicRoots[0].re, 123.0);
    EXPECT_EQ(g_quarticRoots[0].re, 123.0);

    // The quartic leaves its resolvent roots and its last quadratic factor behind.
    FillStore(marker);
    Solve({{1, 0}, k0, {-10, 0}, k0, {9, 0}});
    EXPECT_EQ(g_linearRoot[0].re, 123.0);
    EXPECT_NE(g_cubicRoots[0].re, 123.0);
    EXPECT_NEAR(g_quadraticRoots[0].re, -1.0, 1e-14);
    EXPECT_NEAR(g_quadraticRoots[1].re, -3.0, 1e-14);
}

TEST(SolverDegree, NegativeZeroAndNotANumberCountAsZero)
{
    EXPECT_FALSE(IsNonzero({-0.0, -0.0}));
    EXPECT_FALSE(IsNonzero({kNaN, 0.0}));
    EXPECT_FALSE(IsNonzero({kNaN, kNaN}));
    EXPECT_TRUE(IsNonzero({kNaN, 1.0}));
    EXPECT_TRUE(IsNonzero({0.0, 5e-324}));
    EXPECT_EQ(FindDegree({-0.0, 0}, {kNaN, -0.0}, {1, 0}, k0), 2);

    // −0·X⁴ + ... is solved as the cubic it is.
    FillStore({123, 456});
    Solve({{-0.0, -0.0}, {1, 0}, k0, k0, {-1, 0}});
    EXPECT_EQ(g_quarticRoots[0].re, 123.0);
    EXPECT_EQ(g_cubicRoots[0].re, 1.0);
}

// Scaling by a power of two before solving: the roots are those of the same equation.
TEST(SolverRange, HugeAndTinyCoefficientsGiveTheRootsOfTheSameEquation)
{
    Solve({k0, k0, k0, {1e200, 0}, {1e200, 0}});
    EXPECT_EQ(g_linearRoot[0].re, -1.0);
    EXPECT_EQ(g_linearRoot[0].im, 0.0);

    Solve({k0, k0, k0, {1, 0}, {-1e300, 0}});
    EXPECT_EQ(g_linearRoot[0].re, 1e300);

    for (double scale : {1e250, 1e-250, 1e-310}) {
        Solve({{scale, 0}, k0, k0, {scale, 0}, {scale, 0}});
        const std::vector<CComplex> scaled = Slots(4);
        Solve({{1, 0}, k0, k0, {1, 0}, {1, 0}});
        const std::vector<CComplex> plain = Slots(4);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(scaled[k].re, plain[k].re) << "scale " << scale << ", root " << k;
            EXPECT_EQ(scaled[k].im, plain[k].im) << "scale " << scale << ", root " << k;
        }
    }
}

TEST(SolverRange, ScalingDoesNotChangeOrdinaryResults)
{
    // A leading coefficient of 3 is scaled by 1/2: every ratio the solvers form is the
    // same, and so is every bit of the roots.
    Solve({k0, {3, 0}, {-18, 0}, {33, 0}, {-18, 0}});
    const std::vector<CComplex> scaled = Slots(3);
    Solve({k0, {1.5, 0}, {-9, 0}, {16.5, 0}, {-9, 0}});
    const std::vector<CComplex> plain = Slots(3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(Same(scaled[k].re, plain[k].re)) << k;
        EXPECT_TRUE(Same(scaled[k].im, plain[k].im)) << k;
    }
}

} // namespace
