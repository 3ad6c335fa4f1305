// The estimates in real arithmetic against the reference roots of the hard equations, and
// the form the fast path relies on: real roots on the axis, pairs exactly conjugate, zeros
// exact; and the Newton polygon's estimates of roots far apart in size.
#include "support/CertifyCases.h"

#include "certify/Estimates.h"
#include "certify/Polynomial.h"
#include "certify/RealEstimates.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstddef>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using certify::CubicStart;
using certify::Cx;
using certify::RealEstimates;

// Both first values of the resolvent's root: the closed forms with correctly rounded
// functions (the window's answers) and the basic operations alone (the batch answers).
const CubicStart kStarts[] = {CubicStart::ClosedForm, CubicStart::BasicOperations};
const char* Name(CubicStart start) { return start == CubicStart::ClosedForm ? "closed form" : "basic operations"; }

std::vector<CComplex> Estimates(const double* c, int n, CubicStart start)
{
    Cx z[4];
    if (!RealEstimates(c, n, z, start)) return {};
    std::vector<CComplex> out;
    for (int i = 0; i < n; ++i) out.push_back({z[i].re, z[i].im});
    return out;
}

// Every real equation of the families whose roots are determined to many digits by the
// doubles (spread, stiff, quadratic, linear, named with separate roots): each estimate
// within 1e-10 of its root, relative. Stiff ones have roots up to 10^8 beside roots of
// 10^-3, whose quadratic factor loses them where the split cancels; clusters and repeated
// roots are as uncertain as the doubles make them, and are left out.
TEST(RealEstimates, AreNearlyEveryDigitRightOnWellSeparatedRoots)
{
    const std::set<std::string> families = {"spread-real-quartic", "spread-real-cubic", "stiff-quartic",
                                            "stiff-cubic", "quadratic", "linear"};
    std::map<std::string, int> tried;
    for (const CertifyCase& c : LoadCertifyCases(CertifyCasesPath())) {
        if (c.degree == 0 || families.count(c.family) == 0) continue;
        bool real = true;
        for (const CComplex& k : c.coefficients) real = real && k.im == 0.0;
        if (!real) continue;
        double q[5];
        for (int k = 0; k <= c.degree; ++k) q[k] = c.coefficients[4 - k].re;
        for (const CubicStart start : kStarts) {
            const std::vector<CComplex> z = Estimates(q, c.degree, start);
            ASSERT_EQ(z.size(), static_cast<std::size_t>(c.degree)) << "line " << c.line << ": no estimates";
            const std::vector<int> pairing = PairRoots(z, c.roots);
            for (int i = 0; i < c.degree; ++i) {
                EXPECT_LE(RelativeErrorToReference(z[i], c.roots[pairing[i]]), 1e-10)
                    << "line " << c.line << " (" << c.name << "), " << Name(start) << ", estimate " << z[i].re << " "
                    << z[i].im;
            }
        }
        ++tried[c.family];
    }
    for (const std::string& family : families) EXPECT_GT(tried[family], 0) << family << " not in the set";
}

// Equations made from their roots, of the kinds where the formulas in complex arithmetic
// go wrong or slow: four real roots (three real resolvent roots), a pair of 2^20 beside
// small real roots, two pairs, a large real root leaving a pair near 0, roots 2^60 apart.
// The roots are short binary numbers, so the products are exact in double and the
// coefficients are those of the equation.
TEST(RealEstimates, FindTheRootsOfEquationsMadeFromThem)
{
    struct Made {
        const char* name;
        std::vector<double> real;               // real roots
        std::vector<std::array<double, 2>> pairs; // re ± im·i
    };
    const Made made[] = {
        {"four real roots", {-0.375, -0.25, 0.125, 0.5}, {}},
        {"large pair beside small roots", {0.25, -0.125}, {{0x1p20, 0x1p19}}},
        {"two pairs", {}, {{0.0, 1.0}, {1.0, 2.0}}},
        {"two large pairs", {}, {{0x1p20, 0x1p21}, {-0x1p19, 0x1p20}}},
        {"large root beside a small pair", {-0x1p24}, {{-0x1p-21, 0x1p-15}}},
        {"pair of a quadratic", {}, {{3.0, 0x1p-10}}},
        {"real roots of a quadratic 2^60 apart", {0x1p30, 0x1p-30}, {}},
        // Cubics whose two largest or two least roots coincide: cos 3φ = −1 and 1 exactly.
        {"double root above a single one", {1.0, 1.0, -2.0}, {}},
        {"double root below a single one", {-1.0, -1.0, 2.0}, {}},
    };
    for (const Made& m : made) {
        // Multiply out the factors (X − r) and (X² − 2aX + a² + b²).
        std::vector<double> poly = {1.0};
        auto times = [&](const std::vector<double>& f) {
            std::vector<double> out(poly.size() + f.size() - 1, 0.0);
            for (std::size_t i = 0; i < poly.size(); ++i) {
                for (std::size_t j = 0; j < f.size(); ++j) out[i + j] += poly[i] * f[j];
            }
            poly = out;
        };
        std::vector<CComplex> roots;
        for (double r : m.real) {
            times({-r, 1.0});
            roots.push_back({r, 0.0});
        }
        for (const auto& [a, b] : m.pairs) {
            times({a * a + b * b, -2.0 * a, 1.0});
            roots.push_back({a, b});
            roots.push_back({a, -b});
        }
        const int n = static_cast<int>(poly.size()) - 1;
        std::vector<ReferenceRoot> refs;
        for (const CComplex& r : roots) refs.push_back({r.re, 0.0, r.im, 0.0});
        for (const CubicStart start : kStarts) {
            const std::vector<CComplex> z = Estimates(poly.data(), n, start);
            ASSERT_EQ(z.size(), static_cast<std::size_t>(n)) << m.name;
            const std::vector<int> pairing = PairRoots(z, refs);
            for (int i = 0; i < n; ++i) {
                EXPECT_LE(RelativeErrorToReference(z[i], refs[pairing[i]]), 1e-12)
                    << m.name << ", " << Name(start) << ": estimate " << z[i].re << " " << z[i].im << " for "
                    << refs[pairing[i]].reHi << " " << refs[pairing[i]].imHi;
            }
        }
    }
}

// What the fast path takes from the estimates: a real root's imaginary part is +0, a
// pair's parts are exact conjugates with the upper one first, a trailing zero coefficient
// is the root 0 exactly, and the equation for roots 2^±200 times as large gives the same
// estimates scaled; a coefficient that is not finite gives none.
TEST(RealEstimates, HaveTheFormTheFastPathTakes)
{
    for (const CubicStart start : kStarts) {
        SCOPED_TRACE(Name(start));
        // X(X − 1)(X² + 2X + 2): 0, 1, −1 ± i
        const double c[] = {0.0, -2.0, 0.0, 1.0, 1.0};
        Cx z[4];
        ASSERT_TRUE(RealEstimates(c, 4, z, start));
        EXPECT_EQ(z[0].re, 0.0);
        EXPECT_EQ(z[0].im, 0.0);
        EXPECT_FALSE(std::signbit(z[0].re) || std::signbit(z[0].im));
        int pairs = 0, reals = 0;
        for (int i = 1; i < 4; ++i) {
            if (z[i].im == 0.0) {
                EXPECT_FALSE(std::signbit(z[i].im)) << "root " << i;
                ++reals;
            } else if (z[i].im > 0.0) {
                ASSERT_LT(i, 3);
                EXPECT_EQ(z[i + 1].re, z[i].re);
                EXPECT_EQ(z[i + 1].im, -z[i].im);
                ++pairs;
            }
        }
        EXPECT_EQ(reals, 1);
        EXPECT_EQ(pairs, 1);

        for (const int e : {200, -200}) {
            // 2^(4e)·p(X/2^e), whose roots are 2^e times the roots of p.
            double scaled[5];
            for (int k = 0; k <= 4; ++k) scaled[k] = std::ldexp(c[k], e * (4 - k));
            Cx w[4];
            ASSERT_TRUE(RealEstimates(scaled, 4, w, start)) << e;
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(w[i].re, std::ldexp(z[i].re, e)) << e << " root " << i;
                EXPECT_EQ(w[i].im, std::ldexp(z[i].im, e)) << e << " root " << i;
            }
        }

        const double infinite[] = {1.0, INFINITY, 1.0};
        EXPECT_FALSE(RealEstimates(infinite, 2, z, start));
        const double notANumber[] = {NAN, 1.0, 1.0};
        EXPECT_FALSE(RealEstimates(notANumber, 2, z, start));
    }
}

// The estimates bit for bit where glibc 2.36's cbrt in place of the correctly rounded one
// changes their last bits (and with them the bounds the fast path proves), and where the
// resolvent has three real roots (a quartic with four, a cubic with three): the same on
// every platform, and from either first value.
struct EstimateBitsCase {
    double c[5]; // c[k] the coefficient of X^k
    int n;
    std::uint64_t roots[8]; // re, im of each root
};

const EstimateBitsCase kEstimateBits[] = {
    // spread-real-quartic-99 of the hard equations: cbrt(1.3887062411302521e-06)
    {{79.97730830813892, -11128.254731738733, 4646.4363037963, -637.6902926050059, 2.031709320864802}, 4,
     {0x400d966328c587d3U, 0x4000473d44aafa9fU, 0x400d966328c587d3U, 0xc000473d44aafa9fU, 0x4073276fc8932f7cU, 0x0000000000000000U, 0x3f7d86b4c47b2dfeU, 0x0000000000000000U}},
    // stiff-quartic-0: cbrt(1.4553806745871163e-17)
    {{-15.048379530932714, 2038.3371357157394, -6281.032977193343, 6716.392732334807, 0.050721645842386455}, 4,
     {0xc1002a0d0b9af26aU, 0x0000000000000000U, 0x3f7ef457127f65aaU, 0x0000000000000000U, 0x3fddaf0be3f2ee8cU, 0x3fd2413266cf8d23U, 0x3fddaf0be3f2ee8cU, 0xbfd2413266cf8d23U}},
    // huge-tiny-70, a cubic with roots near 1e-67: cbrt(0.72999889748829661)
    {{-0.31525409219989253, -0.07454143189306903, -0.2657904317014594, -1.652820358924802e+199, 0.0}, 3,
     {0xb21cd02a7b06be4dU, 0x0000000000000000U, 0x320cd02a7b06be4dU, 0x3218f3f27440116fU, 0x320cd02a7b06be4dU, 0xb218f3f27440116fU, 0, 0}},
    {{0.0011, 0.047, -0.19, -0.31, 1.0}, 4,
     {0xbfda5fca9e523702U, 0x0000000000000000U, 0xbf961be4b682a87eU, 0x0000000000000000U, 0x3fdf8a810f6f83aeU, 0x0000000000000000U, 0x3fd00e1217bb81b5U, 0x0000000000000000U}},
    {{0.3, -2.9, 0.7, 1.3, 0.0}, 3,
     {0xbffd3f257e728c0dU, 0x0000000000000000U, 0x3ff2ec62a0314ac8U, 0x0000000000000000U, 0x3fbb53905a3b76b7U, 0x0000000000000000U, 0, 0}},
};

TEST(RealEstimates, AreTheBitsOfTheCorrectlyRoundedFunctions)
{
#ifdef VELQUOR_CONTRACTED_PRODUCTS
    // Fused into multiply-adds, the Newton steps after the cube root round otherwise: the
    // estimates' bits are those of a build without them (the roots shown stay right).
    GTEST_SKIP() << "certification built with fused multiply-add";
#endif
    for (const CubicStart start : kStarts) {
        for (const EstimateBitsCase& e : kEstimateBits) {
            Cx z[4];
            ASSERT_TRUE(RealEstimates(e.c, e.n, z, start)) << e.c[e.n];
            for (int i = 0; i < e.n; ++i) {
                EXPECT_EQ(std::bit_cast<std::uint64_t>(z[i].re), e.roots[2 * i])
                    << e.c[e.n] << ", " << Name(start) << ", root " << i;
                EXPECT_EQ(std::bit_cast<std::uint64_t>(z[i].im), e.roots[2 * i + 1])
                    << e.c[e.n] << ", " << Name(start) << ", root " << i;
            }
        }
    }
}

// The exponents alone may say that the balancing exponent is below 32 in size, never where
// it is not: every degree and lowest coefficient, sizes around the limit (the leading and
// lowest coefficients' exponents 31·d ± 3 apart), mantissas at both ends of their binade,
// complex coefficients up to √2 above their larger part, subnormals.
TEST(BalancingExponent, SurelyBalancedOnlyWhereItIs)
{
    const double mantissas[] = {1.0, 1.4142135623730951, 1.9999999999999998};
    int balanced = 0;
    for (int degree = 1; degree <= 4; ++degree) {
        for (int low = 0; low < degree; ++low) {
            const int d = degree - low;
            for (int gap = 31 * d - 4; gap <= 31 * d + 3; ++gap) {
                for (int sign : {1, -1}) {
                    for (int top : {0, 600, -1000 + 31 * d + 4}) {
                        for (double ml : mantissas) {
                            for (double mh : mantissas) {
                                for (bool complex : {false, true}) {
                                    certify::Polynomial p;
                                    p.degree = degree;
                                    const double lead = std::ldexp(mh, top);
                                    const double lowest = std::ldexp(ml, top - sign * gap);
                                    p.c[degree] = {lead, complex ? lead : 0.0};
                                    p.c[low] = {lowest, complex ? -lowest : 0.0};
                                    if (!certify::SurelyBalanced(p)) continue;
                                    ++balanced;
                                    EXPECT_LT(std::abs(certify::BalancingExponent(p)), 32)
                                        << "degree " << degree << " low " << low << " gap " << sign * gap << " top "
                                        << top << " " << ml << " " << mh << " complex " << complex;
                                }
                            }
                        }
                    }
                }
            }
            // Far inside the limit it says so.
            certify::Polynomial p;
            p.degree = degree;
            p.c[degree] = {3.0, 0.0};
            p.c[low] = {std::ldexp(1.0, 29 * d), 0.0};
            EXPECT_TRUE(certify::SurelyBalanced(p)) << degree << " " << low;
        }
    }
    EXPECT_GT(balanced, 0);
}

// The Newton polygon's edges give their roots, in groups where sizes lie close, then
// Newton's method in each root's frame takes them to nearly every digit (2^-40 here):
// (X − 10^-100)(X + 10^-50)(X − 1)(X + 10^60); a complex one (roots i·10^-40, 2 − i,
// 10^30·i); sizes only 2^13 apart, whose edges alone give 4 digits; two roots of about one
// size beside others (a group of two); a zero coefficient inside a group (±10^-50·i beside
// −10^60). None where an edge is all of the polygon (X⁴ + 1), where all sizes lie close
// (roots 1 to 4), or with the root 0.
TEST(EdgeRoots, GroupsOfRootsWhereTheSizesLieFarApart)
{
    struct Case {
        const char* name;
        std::vector<Cx> roots; // none where refused
        std::vector<Cx> coefficients; // of X^0 up; empty: the product of X − root
    };
    const std::vector<Case> cases = {
        {"four reals", {{1e-100, 0}, {-1e-50, 0}, {1, 0}, {-1e60, 0}}, {}},
        {"complex", {{0, 1e-40}, {2, -1}, {0, 1e30}}, {}},
        {"2^13 apart", {{3.165e-104, 0}, {-4.152e-100, 0}, {-2.443e-96, 0}, {-1.734e91, 0}}, {}},
        {"a group of two", {{4.712e-100, 0}, {-4.008e-99, 0}, {4.404e-85, 0}, {-7.117e99, 0}}, {}},
        {"a zero coefficient", {{0, 1e-50}, {0, -1e-50}, {-1e60, 0}}, {{1e-100, 0}, {0, 0}, {1, 0}, {1e-60, 0}}},
        {"edge of four", {}, {{1, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}}},
        {"sizes close", {}, {{24, 0}, {-50, 0}, {35, 0}, {-10, 0}, {1, 0}}},
        {"root 0", {}, {{0, 0}, {1e-100, 0}, {1, 0}, {1e-60, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        certify::Polynomial p;
        std::vector<Cx> k = c.coefficients;
        if (k.empty()) {
            k = {{1, 0}};
            for (const Cx& r : c.roots) {
                std::vector<Cx> next(k.size() + 1);
                for (std::size_t j = 0; j < k.size(); ++j) {
                    next[j + 1] = next[j + 1] + k[j];
                    next[j] = next[j] - k[j] * r;
                }
                k = next;
            }
        }
        // (The products stay normal doubles, so that the roots are those meant, to a few
        // units.)
        p.degree = static_cast<int>(k.size()) - 1;
        for (int j = 0; j <= p.degree; ++j) p.c[j] = k[j];
        certify::MeasureCoefficients(p);
        std::array<Cx, 4> found{};
        const bool given = certify::EdgeRoots(p, found);
        EXPECT_EQ(given, !c.roots.empty());
        // (Each root's nearest estimate, each estimate taken once.)
        bool taken[4] = {};
        for (std::size_t i = 0; given && i < c.roots.size(); ++i) {
            int nearest = -1;
            double least = INFINITY;
            for (int j = 0; j < p.degree; ++j) {
                const Cx d = found[j] - c.roots[i];
                if (!taken[j] && std::hypot(d.re, d.im) < least) {
                    least = std::hypot(d.re, d.im);
                    nearest = j;
                }
            }
            ASSERT_GE(nearest, 0);
            taken[nearest] = true;
            EXPECT_LE(least, 0x1p-40 * std::hypot(c.roots[i].re, c.roots[i].im)) << "root " << i;
        }
    }
}

} // namespace
