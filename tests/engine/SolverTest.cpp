// The solvers through SolveEquation: root values and order, signs of zero, the degree
// rule, what each solve leaves in the root store, and the corrected degenerate cases.
#include "solver/Degree.h"
#include "solver/RootStore.h"
#include "solver/Solvers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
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

// The formulas' roots, bit for bit and in their order, for equations where one of glibc
// 2.36's pow, cos or sin in place of the correctly rounded one changes a root's last bits
// (and for X⁴ − X² + 13 the order of the roots: glibc's pow(180336, 0.5) is one unit
// low, and the four roots come out in another order, and not exactly symmetric). With the
// correctly rounded functions these are the bits on every platform.
struct FormulaBitsCase {
    double coefficients[10]; // re, im of A..E
    std::uint64_t roots[8];   // re, im of each root, in the formulas' order
};

const FormulaBitsCase kFormulaBits[] = {
    // corpus X^4 - X^2 + 13 (solver-cases.tsv line 260): pow(180336, 0.5); the order of the roots
    {{1.0, 0.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 13.0, 0.0},
     {0x3ff6ec8c63aaad3cU, 0x3ff3f00af0e4a999U, 0x3ff6ec8c63aaad3cU, 0xbff3f00af0e4a999U, 0xbff6ec8c63aaad3cU, 0x3ff3f00af0e4a999U, 0xbff6ec8c63aaad3cU, 0xbff3f00af0e4a999U}},
    // 3X^4 + 10X^2 - 6 (solver-cases.tsv line 265): pow(3.8524795081006671, 0.5)
    {{3.0, 0.0, 0.0, 0.0, 10.0, 0.0, 0.0, 0.0, -6.0, 0.0},
     {0x3fe70e7bbeb8c524U, 0x0000000000000000U, 0xbfe70e7bbeb8c524U, 0x0000000000000000U, 0x3ca1520d35b81585U, 0x3fff67851ab205f9U, 0xbca1520d35b81585U, 0xbfff67851ab205f9U}},
    // spread-complex-quartic-63: cos(1.209748275903749)
    {{1.0, 0.0, 82.24831182481523, -59.76741247938834, -4345.6249000601065, -4099.112531697717, 33584.516946638156, 36073.63996647642, -245.81955066259945, -16.362058509561944},
     {0x4039284ae80c4d4cU, 0x4045f7bf037e5fc0U, 0x40209688931a11d6U, 0xbfe72a076d846860U, 0xc05ced03cd1340c0U, 0x40308f27f4639e14U, 0x3f6dd4b29c450000U, 0xbf6c1360d6cda000U}},
    // spread-complex-quartic-188: pow(14437.175500653253, 0.5)
    {{9.513256056016163, 17.309152130095416, 729.0811951843749, -4689.58579503052, 174.31469670835557, 1547.2616094859757, 20.171903359941027, 35.308221538061126, -0.06358271323604961, -0.018538079288259963},
     {0x4067bf64c5e7cddeU, 0x40625982b8131056U, 0x3fd5b2dac1ef1400U, 0xbfb89eb71f693800U, 0xbf980db1b1144800U, 0x3f85496a92d75000U, 0x3f52816d8de68000U, 0xbf51386391ee8000U}},
    // cluster-37: sin(0.96408877985019448)
    {{-29.176251297831172, 17.255781670648787, 19.971743618408524, 411.17259888500257, 1899.550669962576, 1919.1444622090123, 7078.388856434402, 2370.723077806583, 7112.510331354931, -312.90758436057916},
     {0x40051c5e4b6a072aU, 0x40210edc6273d466U, 0xc00626a00489d100U, 0x3fe79739745a8d12U, 0xc00626c021afb93aU, 0x3fe79725159c8e68U, 0xc00626abaa4e4c92U, 0x3fe796c0074ad274U}},
    // cluster-213: pow(5.6803141837155522, 0.5)
    {{1.0, 0.0, -40.00730046203141, 0.0, 422.7524868475173, 0.0, -425.565252322337, 0.0, -389.25506643412206, 0.0},
     {0xbfe24d2119090f00U, 0x3e403993438d0d2aU, 0x3ffcfb9997d14780U, 0xbe393697a21e55acU, 0x403362410d915c52U, 0x3f1729ac594dc5c3U, 0x4033624cd327835aU, 0xbf1729c94b8959b3U}},
};

TEST(SolverPlatform, FormulaRootsAreTheBitsOfTheCorrectlyRoundedFunctions)
{
    for (const FormulaBitsCase& c : kFormulaBits) {
        const double* k = c.coefficients;
        SolveEquation({k[0], k[1]}, {k[2], k[3]}, {k[4], k[5]}, {k[6], k[7]}, {k[8], k[9]});
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(g_quarticRoots[i].re), c.roots[2 * i])
                << "A = " << k[0] << ", root " << i << std::hexfloat << " re " << g_quarticRoots[i].re;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(g_quarticRoots[i].im), c.roots[2 * i + 1])
                << "A = " << k[0] << ", root " << i << std::hexfloat << " im " << g_quarticRoots[i].im;
        }
    }
}

} // namespace
