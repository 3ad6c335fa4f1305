// The exact path's rules at their edges: the modular square-free test where a prime
// divides the leading coefficient, the Sturm count with roots at the ends, balls moved out
// of a frame that come to touch, the zero imaginary part by the mirror rule and on the
// axis, Newton's boxes from estimates, and the rounding of a ball's part
// just above a subnormal tie, where Arb's own conversion to double rounds twice; and the
// exact division in double, whose every rounded step is no proof of a root.
#include "certify/Certify.h"
#include "certify/Decimal.h"
#include "certify/Exact.h"
#include "certify/ExactDivision.h"
#include "certify/ExactRules.h"
#include "certify/Rounding.h"
#include "solver/RootStore.h"
#include "solver/Solvers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using certify::Gauss;
using certify::Poly;

Gauss Real(long numerator, long denominator = 1)
{
    Gauss g;
    fmpq_set_si(g.re.v, numerator, static_cast<ulong>(denominator));
    return g;
}

TEST(ExactRules, SquareFreeModuloNeedsTheDegreeKept)
{
    // (X − 1)(X − 2) and (X − 1/3)(X − 2/3) are square-free, (X − 1)² and (X − 1/2)² are
    // not; so is X² + 1 = (X − i)(X + i), and (X − i)² = X² − 2iX − 1 is not.
    EXPECT_TRUE(certify::SquareFreeModulo({Real(2), Real(-3), Real(1)}));
    EXPECT_TRUE(certify::SquareFreeModulo({Real(2, 9), Real(-1), Real(1)}));
    EXPECT_FALSE(certify::SquareFreeModulo({Real(1), Real(-2), Real(1)}));
    EXPECT_FALSE(certify::SquareFreeModulo({Real(1, 4), Real(-1), Real(1)})); // (X − 1/2)²
    EXPECT_TRUE(certify::SquareFreeModulo({Real(1), Real(0), Real(1)}));
    Gauss minusTwoI;
    fmpq_set_si(minusTwoI.im.v, -2, 1);
    EXPECT_FALSE(certify::SquareFreeModulo({Real(-1), minusTwoI, Real(1)}));
    // For the first prime q: (qX − 1)² = q²X² − 2qX + 1 is 1 mod q, a "square-free"
    // constant, and only the degree tells; (X − 1/q)² has denominators q and q², which that
    // prime cannot map. The second prime sees both roots repeated.
    const mp_limb_t q = certify::SquareFreePrimes()[0];
    fmpz_t d;
    fmpz_init(d);
    fmpz_set_ui(d, q);
    Poly scaled(3);
    fmpz_mul(fmpq_numref(scaled[2].re.v), d, d);
    fmpz_mul_si(fmpq_numref(scaled[1].re.v), d, -2);
    fmpq_set_si(scaled[0].re.v, 1, 1);
    EXPECT_FALSE(certify::SquareFreeModulo(scaled));
    Poly square(3);
    fmpq_set_si(square[2].re.v, 1, 1);
    fmpz_set_si(fmpq_numref(square[1].re.v), -2);
    fmpz_set(fmpq_denref(square[1].re.v), d);
    fmpz_one(fmpq_numref(square[0].re.v));
    fmpz_mul(fmpq_denref(square[0].re.v), d, d);
    fmpz_clear(d);
    EXPECT_FALSE(certify::SquareFreeModulo(square));
}

TEST(ExactRules, SquareOfQuadraticNeedsEveryCoefficient)
{
    // a·q² built by FLINT's product, then each coefficient that the square must match
    // moved by 1/7 in turn; quartics that are no squares, of another degree or complex.
    const auto poly = [](const fmpq_poly_t f) {
        Poly p(static_cast<std::size_t>(fmpq_poly_length(f)));
        for (std::size_t k = 0; k < p.size(); ++k) fmpq_poly_get_coeff_fmpq(p[k].re.v, f, static_cast<slong>(k));
        return p;
    };
    const struct {
        long a[2], b[2], c[2]; // a·(X² + bX + c)², as fractions
    } squares[] = {
        {{3, 1}, {0, 1}, {-2, 1}},   // 3(X² − 2)²: the repeated roots ±√2
        {{-7, 2}, {1, 3}, {-1, 5}},  // −7/2·(X² + X/3 − 1/5)²
        {{1, 1}, {-3, 1}, {9, 4}},   // (X − 3/2)⁴
        {{5, 1}, {1, 1}, {1, 1}},    // 5(X² + X + 1)²: a repeated pair
    };
    for (const auto& s : squares) {
        fmpq_poly_t q, p;
        fmpq_poly_init(q);
        fmpq_poly_init(p);
        fmpq_poly_set_coeff_si(q, 2, 1);
        fmpq_t t;
        fmpq_init(t);
        fmpq_set_si(t, s.b[0], static_cast<ulong>(s.b[1]));
        fmpq_poly_set_coeff_fmpq(q, 1, t);
        fmpq_set_si(t, s.c[0], static_cast<ulong>(s.c[1]));
        fmpq_poly_set_coeff_fmpq(q, 0, t);
        fmpq_poly_mul(p, q, q);
        fmpq_set_si(t, s.a[0], static_cast<ulong>(s.a[1]));
        fmpq_poly_scalar_mul_fmpq(p, p, t);
        Poly found;
        ASSERT_TRUE(certify::SquareOfQuadratic(poly(p), found)) << s.a[0] << " " << s.b[0] << " " << s.c[0];
        EXPECT_EQ(found.size(), 3u);
        EXPECT_TRUE(found.size() == 3 && fmpq_is_one(found[2].re.v));
        for (std::size_t k = 0; k < found.size() && k < 3; ++k) {
            fmpq_poly_get_coeff_fmpq(t, q, static_cast<slong>(k));
            EXPECT_TRUE(fmpq_equal(found[k].re.v, t) && fmpq_is_zero(found[k].im.v)) << k;
        }
        // Every coefficient, each of the two below the leading pair above all.
        for (slong k = 0; k <= 4; ++k) {
            Poly moved = poly(p);
            fmpq_set_si(t, 1, 7);
            fmpq_add(moved[static_cast<std::size_t>(k)].re.v, moved[static_cast<std::size_t>(k)].re.v, t);
            // (Moving p₄, p₃ or p₂ alone gives the square of another quadratic only if the
            // two below it change too.)
            EXPECT_FALSE(certify::SquareOfQuadratic(moved, found)) << s.a[0] << " " << s.b[0] << " moved " << k;
        }
        Poly complex = poly(p);
        fmpq_set_si(complex[0].im.v, 1, 1);
        EXPECT_FALSE(certify::SquareOfQuadratic(complex, found));
        fmpq_clear(t);
        fmpq_poly_clear(p);
        fmpq_poly_clear(q);
    }
    Poly found;
    EXPECT_FALSE(certify::SquareOfQuadratic({Real(1), Real(0), Real(0), Real(0), Real(1)}, found)); // X⁴ + 1
    EXPECT_FALSE(certify::SquareOfQuadratic({Real(1), Real(-2), Real(1)}, found));                  // (X − 1)²
    EXPECT_FALSE(certify::SquareOfQuadratic({Real(-1), Real(3), Real(-3), Real(1)}, found));        // (X − 1)³

    // End to end, the decomposition's multiplicities: a square-free q twice, the double
    // root of q four times (as typed: 0.1 is no double, so no exact division finds it), in
    // the batch answer and the window's.
    const struct {
        std::array<const char*, 5> texts;
        int multiplicity;
        CComplex root; // the one above the axis or on it, the larger
    } equations[] = {
        {{"3", "0", "-12", "0", "12"}, 2, {std::sqrt(2.0), 0}},
        {{"1", "-0.4", "0.06", "-0.004", "0.0001"}, 4, {0.1, 0}},
        {{"5", "10", "15", "10", "5"}, 2, {-0.5, std::sqrt(3.0) / 2}},
    };
    for (const auto& e : equations) {
        TypedTexts texts;
        std::array<CComplex, 5> c{};
        for (int k = 0; k < 5; ++k) {
            texts.re[k] = e.texts[k];
            c[k] = {std::strtod(e.texts[k], nullptr), 0.0};
        }
        SolveEquation(c[0], c[1], c[2], c[3], c[4]);
        for (const CertifiedRoots& r : {CertifyEquation(c, &texts), CertifyRoots(c, RootSlots(4), &texts)}) {
            int found = 0;
            for (int i = 0; i < 4; ++i) {
                const CertifiedRoot& root = r.roots[i];
                EXPECT_EQ(root.multiplicity, e.multiplicity) << e.texts[1] << " slot " << i;
                EXPECT_TRUE(root.bounded && root.radius <= 0x1p-52 * (std::abs(root.value.re) + std::abs(root.value.im)));
                found += root.value.re == e.root.re && root.value.im == e.root.im;
            }
            EXPECT_EQ(found, e.multiplicity) << e.texts[1];
        }
    }
}

TEST(ExactRules, SturmCountsRootsAtBothEnds)
{
    // X(X − 1)(X − 2) on [0, 1], [0, 2], (0.5, 1.5) and [1, 1].
    fmpq_poly_t h;
    fmpq_poly_init(h);
    fmpq_poly_set_coeff_si(h, 1, 2);
    fmpq_poly_set_coeff_si(h, 2, -3);
    fmpq_poly_set_coeff_si(h, 3, 1);
    fmpq_t lo, hi;
    fmpq_init(lo);
    fmpq_init(hi);
    const struct {
        long loN, loD, hiN, hiD;
        int count;
    } cases[] = {{0, 1, 1, 1, 2}, {0, 1, 2, 1, 3}, {1, 2, 3, 2, 1}, {1, 1, 1, 1, 1}, {1, 4, 3, 4, 0}};
    for (const auto& c : cases) {
        fmpq_set_si(lo, c.loN, static_cast<ulong>(c.loD));
        fmpq_set_si(hi, c.hiN, static_cast<ulong>(c.hiD));
        EXPECT_EQ(certify::RealRootsIn(h, lo, hi), c.count) << c.loN << "/" << c.loD << " " << c.hiN << "/" << c.hiD;
    }
    fmpq_clear(lo);
    fmpq_clear(hi);
    fmpq_poly_clear(h);
}

// A box as centre ± radius in each part.
void SetBox(acb_t box, double re, double reRadius, double im, double imRadius)
{
    arb_set_d(acb_realref(box), re);
    mag_set_d(arb_radref(acb_realref(box)), reRadius);
    arb_set_d(acb_imagref(box), im);
    mag_set_d(arb_radref(acb_imagref(box)), imRadius);
}

TEST(ExactRules, ImaginaryPartZeroByTheMirrorOrOnTheAxis)
{
    // f = (X − 0.3)² + 1/10000, roots 0.3 ± 0.01i, none real.
    const Poly f = {Real(901, 10000), Real(-3, 5), Real(1)};
    acb_ptr boxes = _acb_vec_init(2);
    // A box around 0.3 + 0.01i reaching the axis, and one around the other root whose
    // mirror image it meets: the first root may be the other's mirror image, so the rule
    // does not apply, and on the axis f has no root.
    SetBox(boxes + 0, 0.3, 0.001, 0.005, 0.0101);
    SetBox(boxes + 1, 0.3, 0.001, -0.02, 0.0051);
    EXPECT_FALSE(certify::AloneWithMirror(boxes, 2, 0));
    EXPECT_FALSE(certify::ImaginaryPartZero(f, true, boxes, 2, 0));
    // The same box with the other far away: its mirror meets no other box, so the root in
    // it would be its own mirror image (the mirror rule alone says so).
    SetBox(boxes + 1, 0.3, 0.001, -0.5, 0.01);
    EXPECT_TRUE(certify::AloneWithMirror(boxes, 2, 0));
    // A real root, on the axis: (X − 1/2)(X − 2), by the exact test alone (f taken as
    // complex, so no mirror rule).
    const Poly g = {Real(1), Real(-5, 2), Real(1)};
    SetBox(boxes + 0, 0.5, 0.01, 0.0, 0.01);
    SetBox(boxes + 1, 2.0, 0.01, 0.0, 0.01);
    EXPECT_TRUE(certify::ImaginaryPartZero(g, false, boxes, 2, 0));
    _acb_vec_clear(boxes, 2);
}

// A factor's coefficients for the fast path: each within its error of hi + lo, with an
// error where a part is no double-double (1/3, 1/7, i/5), none where it is one (1); none
// for a factor that vanishes at 0.
TEST(ExactRules, WideFactorKeepsEachCoefficientWithinItsError)
{
    Poly f = {Real(1, 7), Real(1, 3), Real(1)};
    fmpq_set_si(f[0].im.v, 1, 5);
    certify::WidePolynomial wide;
    ASSERT_TRUE(certify::WideFactor(f, wide));
    ASSERT_EQ(wide.degree, 2);
    fmpq_t sum, part;
    fmpq_init(sum);
    fmpq_init(part);
    for (int k = 0; k <= 2; ++k) {
        const certify::WideCoefficient& c = wide.c[k];
        // |re − (hi + lo)| + |im − (hi + lo)| ≤ error, exactly.
        fmpq_t distance;
        fmpq_init(distance);
        for (int t = 0; t < 2; ++t) {
            certify::SetExactDouble(sum, t == 0 ? c.hi.re : c.hi.im);
            certify::SetExactDouble(part, t == 0 ? c.lo.re : c.lo.im);
            fmpq_add(sum, sum, part);
            fmpq_sub(sum, t == 0 ? f[k].re.v : f[k].im.v, sum);
            fmpq_abs(sum, sum);
            fmpq_add(distance, distance, sum);
        }
        certify::SetExactDouble(part, c.error);
        EXPECT_LE(fmpq_cmp(distance, part), 0) << "coefficient " << k;
        EXPECT_EQ(c.error > 0.0, k < 2) << "coefficient " << k;
        fmpq_clear(distance);
    }
    EXPECT_FALSE(wide.doubles);
    EXPECT_FALSE(wide.real);
    fmpq_clear(part);
    fmpq_clear(sum);
    const Poly atZero = {Real(0), Real(1, 3), Real(1)};
    EXPECT_FALSE(certify::WideFactor(atZero, wide));
}

// Balls of radius 2^-110 around 2^-10 in the frame of c = 1, apart by 2^-132 only: moved by
// c they are rounded at about 127 bits and touch, so they are no longer boxes of one root
// each. Apart by 2^-115 they stay apart; at c = 0 they are taken as they are.
TEST(ExactRules, ShiftedBoxesStayApartOrSaySo)
{
    acb_ptr ys = _acb_vec_init(2);
    acb_ptr boxes = _acb_vec_init(2);
    auto place = [&](double gap) {
        for (int i = 0; i < 2; ++i) {
            arb_set_d(acb_realref(ys + i), 0x1p-10);
            arb_zero(acb_imagref(ys + i));
            mag_set_d(arb_radref(acb_realref(ys + i)), 0x1p-110);
        }
        arb_t offset;
        arb_init(offset);
        arb_set_d(offset, 0x1p-109);
        arb_add(acb_realref(ys + 1), acb_realref(ys + 1), offset, 400);
        arb_set_d(offset, gap);
        arb_add(acb_realref(ys + 1), acb_realref(ys + 1), offset, 400);
        arb_clear(offset);
        ASSERT_FALSE(acb_overlaps(ys + 0, ys + 1));
    };
    place(0x1p-132);
    EXPECT_FALSE(certify::ShiftedBoxes(Real(1), ys, 2, 53, boxes));
    EXPECT_TRUE(certify::ShiftedBoxes(Gauss{}, ys, 2, 53, boxes));
    EXPECT_TRUE(acb_equal(boxes + 1, ys + 1));
    place(0x1p-115);
    EXPECT_TRUE(certify::ShiftedBoxes(Real(1), ys, 2, 53, boxes));
    // Each box holds its ball moved by 1.
    acb_t moved;
    acb_init(moved);
    acb_add_ui(moved, ys + 1, 1, 400);
    EXPECT_TRUE(acb_contains(boxes + 1, moved));
    acb_clear(moved);
    _acb_vec_clear(boxes, 2);
    _acb_vec_clear(ys, 2);
}

// The balls of a polynomial with Gaussian rational coefficients c[k] (of X^k) at prec.
void SetBalls(acb_poly_t poly, const std::vector<std::array<long, 3>>& c, slong prec)
{
    acb_poly_fit_length(poly, static_cast<slong>(c.size()));
    for (std::size_t k = 0; k < c.size(); ++k) {
        arb_set_si(acb_realref(poly->coeffs + k), c[k][0]);
        arb_set_si(acb_imagref(poly->coeffs + k), c[k][1]);
        acb_div_si(poly->coeffs + k, poly->coeffs + k, c[k][2], prec);
    }
    _acb_poly_set_length(poly, static_cast<slong>(c.size()));
}

// Newton's boxes from estimates a few digits off: each holds its root (re/den + im/den·i)
// within 2^-200 at 256 bits, the estimate of the lower root of a pair within 20 bits of the
// upper one's mirror image included, and a real root estimated a little below the axis,
// which is no pair's, or a rounding's size off it. Refused: two estimates of one root, and a
// start where the slope is 0.
TEST(ExactRules, NewtonBoxesHoldTheirRootsApart)
{
    struct Case {
        const char* name;
        std::vector<std::array<long, 3>> coefficients; // re, im, denominator of X^0, X^1, ...
        bool real;
        std::vector<certify::Cx> estimates;
        std::vector<std::array<long, 3>> roots; // re, im, denominator; none where refused
    };
    // (X − 1/3)(X + 2)(X² − 2X + 5) = X⁴ − X³/3 + X² + 29X/3 − 10/3.
    const std::vector<std::array<long, 3>> quartic = {{-10, 0, 3}, {29, 0, 3}, {1, 0, 1}, {-1, 0, 3}, {1, 0, 1}};
    const std::vector<std::array<long, 3>> quarticRoots = {{1, 0, 3}, {-2, 0, 1}, {1, 2, 1}, {1, -2, 1}};
    const std::vector<Case> cases = {
        {"pair and reals", quartic, true, {{1.0 / 3 + 1e-10, 0.0}, {-2.0 - 1e-9, 0.0}, {1.0 + 1e-8, 2.0 + 1e-8},
                                            {1.0 + 2e-9, -2.0 - 3e-9}}, quarticRoots},
        {"lower root first", quartic, true, {{1.0 + 2e-9, -2.0 - 3e-9}, {1.0 / 3, 0.0}, {-2.0, 0.0},
                                              {1.0 + 1e-8, 2.0 + 1e-8}}, {{1, -2, 1}, {1, 0, 3}, {-2, 0, 1}, {1, 2, 1}}},
        {"real root below the axis", quartic, true, {{1.0 / 3, -1e-10}, {-2.0, 0.0}, {1.0, 2.0}, {1.0, -2.0}},
         quarticRoots},
        {"real root a rounding off the axis", quartic, true, {{1.0 / 3, -1e-30}, {-2.0, 1e-30}, {1.0, 2.0},
                                                              {1.0, -2.0}}, quarticRoots},
        // (X − i)(X − 2 − i) = X² − (2 + 2i)X − 1 + 2i.
        {"complex", {{-1, 2, 1}, {-2, -2, 1}, {1, 0, 1}}, false, {{1e-9, 1.0}, {2.0 - 1e-9, 1.0 + 1e-9}},
         {{0, 1, 1}, {2, 1, 1}}},
        // X² − 2 from two estimates of √2, and from a start where the slope is 0.
        {"one root twice", {{-2, 0, 1}, {0, 0, 1}, {1, 0, 1}}, true, {{1.4142, 0.0}, {1.41421356, 0.0}}, {}},
        {"slope 0", {{-2, 0, 1}, {0, 0, 1}, {1, 0, 1}}, true, {{0.0, 0.0}, {1.4, 0.0}}, {}},
        // (X − 1)²(X + 2)(X − 3) from both sides of its double root.
        {"double root", {{-6, 0, 1}, {11, 0, 1}, {-3, 0, 1}, {-3, 0, 1}, {1, 0, 1}}, true,
         {{1.0 - 0x1p-30, 0.0}, {1.0 + 0x1p-30, 0.0}, {-2.0, 0.0}, {3.0, 0.0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int m = static_cast<int>(c.estimates.size());
        acb_poly_t poly;
        acb_poly_init(poly);
        SetBalls(poly, c.coefficients, 256);
        acb_ptr start = _acb_vec_init(m);
        acb_ptr boxes = _acb_vec_init(m);
        for (int i = 0; i < m; ++i) acb_set_d_d(start + i, c.estimates[i].re, c.estimates[i].im);
        const bool apart = certify::NewtonBoxes(poly, c.real, start, m, 256, boxes);
        EXPECT_EQ(apart, !c.roots.empty());
        for (int i = 0; apart && i < static_cast<int>(c.roots.size()); ++i) {
            acb_t root;
            acb_init(root);
            acb_set_si_si(root, c.roots[i][0], c.roots[i][1]);
            acb_div_si(root, root, c.roots[i][2], 600);
            EXPECT_TRUE(acb_contains(boxes + i, root)) << "root " << i;
            EXPECT_LT(mag_cmp_2exp_si(arb_radref(acb_realref(boxes + i)), -200), 0) << "root " << i;
            acb_clear(root);
        }
        _acb_vec_clear(boxes, m);
        _acb_vec_clear(start, m);
        acb_poly_clear(poly);
    }
}

// The exact path from no estimates, with Newton's method first (as the batch answer takes
// it) and without (as the window does): every root decided, the same values and
// multiplicities. Roots of very different sizes, whose polygon's binomials Newton's method
// takes (10^-300 X⁴ + 10^300 X³ + 1: a root beyond the range and three of size 10^-100), and
// four roots within 2·10^-9 of 1, whose binomial starts around 0 it cannot tell apart: the
// simultaneous iteration then starts from the polygon around their mean, in a moved frame.
TEST(ExactRules, NewtonFromThePolygonAgreesWithTheIteration)
{
    struct Case {
        const char* name;
        std::array<CComplex, 5> coefficients;
        std::array<std::string, 5> texts; // empty: the doubles
    };
    const std::vector<Case> cases = {
        {"sizes apart", {CComplex{1e-300, 0}, CComplex{1e300, 0}, CComplex{0, 0}, CComplex{0, 0}, CComplex{1, 0}}, {}},
        // (X − 1)(X − 1 − h)(X − 1 + h)(X − 1 − 2h), h = 10^-9.
        {"cluster at 1",
         {CComplex{1, 0}, CComplex{-4.000000002, 0}, CComplex{6.000000005999999999, 0},
          CComplex{-4.000000005999999997999999998, 0}, CComplex{1.000000001999999998999999998, 0}},
         {"1", "-4.000000002", "6.000000005999999999", "-4.000000005999999997999999998",
          "1.000000001999999998999999998"}},
    };
    const std::array<certify::Cx, 4> none = {{{NAN, NAN}, {NAN, NAN}, {NAN, NAN}, {NAN, NAN}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypedTexts texts;
        texts.re = c.texts;
        texts.im = {"0", "0", "0", "0", "0"};
        const certify::TypedPolynomial typed =
            certify::MakeTypedPolynomial(c.coefficients, c.texts[0].empty() ? nullptr : &texts, 4);
        std::array<CertifiedRoot, 4> batch{}, window{};
        ASSERT_TRUE(certify::DecideExactly(typed, none, none, batch, true, false, true));
        ASSERT_TRUE(certify::DecideExactly(typed, none, none, window, true, false, false));
        for (const CertifiedRoot& a : batch) {
            EXPECT_NE(a.decided, RootDecision::Unproved);
            bool found = false;
            for (const CertifiedRoot& b : window) {
                found = found || (a.value.re == b.value.re && a.value.im == b.value.im &&
                                  a.multiplicity == b.multiplicity && b.decided != RootDecision::Unproved);
            }
            EXPECT_TRUE(found) << a.value.re << " " << a.value.im;
        }
    }
}

TEST(ExactRules, PartsJustAboveASubnormalTieRoundUp)
{
    // A ball of 3·2^-1075 + 2^-1200 ± 2^-1300, just above the tie between 2^-1074 and
    // 2^-1073: every number in it rounds to 2^-1073, where a conversion that rounds twice
    // (to 53 bits, which gives the tie itself, then to even) gives 2^-1074.
    arb_t part;
    arb_init(part);
    arf_set_ui_2exp_si(arb_midref(part), 3, -1075);
    arf_t small;
    arf_init(small);
    arf_set_ui_2exp_si(small, 1, -1200);
    arf_add(arb_midref(part), arb_midref(part), small, ARF_PREC_EXACT, ARF_RND_NEAR);
    arf_clear(small);
    mag_set_ui_2exp_si(arb_radref(part), 1, -1300);
    int asked = 0;
    const certify::PartDecision d = certify::DecidePart(part, [&](const certify::Rational&) {
        ++asked;
        return false;
    });
    EXPECT_TRUE(d.decided);
    EXPECT_EQ(d.value, 0x1p-1073);
    EXPECT_EQ(asked, 0);
    // Exactly on the tie: the exact test says so, and the tie goes to the even 0.
    arf_set_ui_2exp_si(arb_midref(part), 1, -1075);
    mag_set_ui_2exp_si(arb_radref(part), 1, -1300);
    const certify::PartDecision tie = certify::DecidePart(part, [](const certify::Rational& m) {
        certify::Rational half;
        fmpq_set_si(half.v, 1, 1);
        fmpq_div_2exp(half.v, half.v, 1075);
        return fmpq_equal(m.v, half.v) != 0;
    });
    EXPECT_TRUE(tie.decided);
    EXPECT_EQ(tie.value, 0.0);
    EXPECT_FALSE(std::signbit(tie.value));
    arb_clear(part);
}

// The synthetic division proves a root only where no product or sum rounds: a sum that
// rounds can still leave the remainder 0 (X² + 2^-60·X − 1 at 1: 1 + 2^-60 rounds to 1, and
// 1·1 − 1 = 0), real or complex.
TEST(ExactDivision, ARoundedStepIsNoRoot)
{
    struct Case {
        const char* what;
        std::vector<certify::Cx> c; // c[k] for X^k
        certify::Cx r;
        bool root;
        std::vector<certify::Cx> quotient;
    };
    const double t = 0x1p-60;
    const std::vector<Case> cases = {
        {"a real sum that rounds", {{-1, 0}, {t, 0}, {1, 0}}, {1, 0}, false, {}},
        {"a real product that rounds", {{-1, 0}, {0, 0}, {1, 0}}, {1 + 0x1p-52, 0}, false, {}},
        {"complex sums that round", {{-1, -t}, {t, t}, {1, 0}}, {1, 0}, false, {}},
        {"a real double root", {{0.25, 0}, {-1, 0}, {1, 0}}, {0.5, 0}, true, {{-0.5, 0}, {1, 0}}},
        {"a complex root", {{2, 2}, {-3, -1}, {1, 0}}, {1, 1}, true, {{-2, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        certify::Polynomial p;
        p.degree = static_cast<int>(c.c.size()) - 1;
        for (int k = 0; k <= p.degree; ++k) p.c[k] = c.c[k];
        certify::Polynomial q;
        EXPECT_EQ(certify::ExactQuotient(p, c.r, q), c.root) << c.what;
        if (!c.root) continue;
        ASSERT_EQ(q.degree, p.degree - 1) << c.what;
        for (int k = 0; k <= q.degree; ++k) {
            EXPECT_EQ(q.c[k].re, c.quotient[k].re) << c.what << ", X^" << k;
            EXPECT_EQ(q.c[k].im, c.quotient[k].im) << c.what << ", X^" << k;
        }
    }
}

// The root of X² + 2^-60·X − 1 next to 1 is 1 − 2^-61 + ..., which rounds to 1: shown as 1
// with a bound of at least its distance, not 0, in the window and in the batch answer.
TEST(ExactDivision, ARootThatRoundsToADoubleKeepsItsDistance)
{
    const std::array<CComplex, 5> c = {CComplex{0, 0}, CComplex{0, 0}, CComplex{1, 0}, CComplex{0x1p-60, 0},
                                       CComplex{-1, 0}};
    SolveEquation(c[0], c[1], c[2], c[3], c[4]);
    const CertifiedRoots window = CertifyRoots(c, RootSlots(2));
    const CertifiedRoots batch = CertifyEquation(c);
    for (const CertifiedRoots* answer : {&window, &batch}) {
        int nearOne = 0;
        for (int i = 0; i < 2; ++i) {
            const CertifiedRoot& r = answer->roots[i];
            if (r.value.re != 1.0) continue;
            ++nearOne;
            EXPECT_TRUE(r.bounded);
            EXPECT_GE(r.radius, 0x1p-62);
        }
        EXPECT_EQ(nearOne, 1);
    }
}

} // namespace
