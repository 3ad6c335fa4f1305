// The fast path with its values in balls (DecideWithBallValues): on the hard equations it
// decides the clusters the compensated evaluation leaves, every value correctly rounded
// and every disk holding its reference root; and what it must refuse.
#include "support/CertifyCases.h"

#include "certify/Certify.h"
#include "certify/Decimal.h"
#include "certify/Estimates.h"
#include "certify/Exact.h"
#include "certify/FastPath.h"
#include "solver/RootStore.h"
#include "solver/Solvers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using certify::Cx;

certify::WidePolynomial DoublesOf(const std::array<CComplex, 5>& a, int n)
{
    certify::WidePolynomial p;
    p.degree = n;
    for (int k = 0; k <= n; ++k) p.c[k].hi = {a[4 - k].re, a[4 - k].im};
    certify::FindSymmetries(p);
    return p;
}

// The polished estimates the answer hands on, from the formulas' roots.
std::array<Cx, 4> PolishedEstimates(const std::array<CComplex, 5>& a, int n)
{
    SolveEquation(a[0], a[1], a[2], a[3], a[4]);
    std::array<Cx, 4> formula{};
    for (int i = 0; i < n; ++i) formula[i] = {RootSlots(n)[i].re, RootSlots(n)[i].im};
    return certify::RefinedApproximations(a, formula, n, true);
}

struct Outcome {
    bool decided = false;
    std::array<CertifiedRoot, 4> roots;
};

Outcome WithBallValues(const std::array<CComplex, 5>& a, int n, const std::array<Cx, 4>& estimate)
{
    Outcome out;
    const certify::TypedPolynomial typed = certify::MakeTypedPolynomial(a, nullptr, n);
    out.decided = certify::DecideWithBallValues(typed, DoublesOf(a, n), estimate, out.roots);
    return out;
}

// Every equation of the hard set with simple roots, from its polished estimates: where the
// ball values decide, each value is the reference's nearest double part by part and each
// disk holds its reference root. They decide every cluster of three roots 10^-5 wide that
// the compensated evaluation leaves (cluster-9: three roots within 3·10^-6 at 0.215, a
// pair 1.5·10^-6 off the axis whose imaginary parts need 2^-72 where that evaluation's
// error reaches 2^-62).
TEST(BallValues, DecideTheClustersTheCompensatedValuesLeave)
{
    if (!certify::SelfTestPasses()) GTEST_SKIP() << "error-free transformations not exact in this build";
    int beyondCompensated = 0;
    bool clusterNine = false;
    for (const CertifyCase& c : LoadCertifyCases(CertifyCasesPath())) {
        const int n = c.degree;
        bool simple = n >= 2;
        for (const ReferenceRoot& r : c.roots) simple = simple && r.multiplicity == 1;
        if (!simple) continue;
        const std::array<Cx, 4> estimate = PolishedEstimates(c.coefficients, n);
        const Outcome o = WithBallValues(c.coefficients, n, estimate);
        if (!o.decided) continue;
        certify::FastRoot compensated[4];
        const bool alsoCompensated = certify::DecideFast(DoublesOf(c.coefficients, n), estimate.data(), compensated, true);
        beyondCompensated += alsoCompensated ? 0 : 1;
        clusterNine = clusterNine || (c.name == "cluster-9" && !alsoCompensated);
        std::vector<CComplex> shown;
        for (int i = 0; i < n; ++i) shown.push_back(o.roots[i].value);
        const std::vector<int> pairing = PairRoots(shown, c.roots);
        for (int i = 0; i < n; ++i) {
            const std::string at = "line " + std::to_string(c.line) + " (" + c.name + "), root " + std::to_string(i + 1);
            const ReferenceRoot& ref = c.roots[pairing[i]];
            EXPECT_EQ(shown[i].re, ref.reHi) << at;
            EXPECT_EQ(shown[i].im, ref.imHi) << at;
            EXPECT_TRUE(o.roots[i].bounded) << at;
            EXPECT_TRUE(Inside(shown[i], o.roots[i].radius, ref)) << at << ": bound " << o.roots[i].radius;
            EXPECT_EQ(o.roots[i].multiplicity, 1) << at;
        }
    }
    EXPECT_TRUE(clusterNine);
    EXPECT_GE(beyondCompensated, 28); // the real quartic clusters that had gone to the ball iteration
}

// Where the disks cannot isolate simple roots, or the fast path's own conditions fail, it
// refuses and leaves the roots as they were.
TEST(BallValues, RefuseWhatTheyCannotIsolate)
{
    struct Case {
        const char* what;
        std::array<CComplex, 5> a; // A to E
        int n;
        std::array<Cx, 4> estimate;
    };
    const std::vector<Case> cases = {
        // (X − 1)²(X − 2)(X − 3): the double root's two estimates straddle it.
        {"a double root", {{{1, 0}, {-7, 0}, {17, 0}, {-17, 0}, {6, 0}}}, 4,
         {{{1.0 - 0x1p-30, 0.0}, {1.0 + 0x1p-30, 0.0}, {2.0, 0.0}, {3.0, 0.0}}}},
        // X(X − 1)(X − 2): the root 0 is the exact path's.
        {"the root 0", {{{0, 0}, {1, 0}, {-3, 0}, {2, 0}, {0, 0}}}, 3, {{{0.0, 0.0}, {1.0, 0.0}, {2.0, 0.0}, {}}}},
        // X² − 2 with estimates far off: the disks overlap.
        {"estimates far off", {{{0, 0}, {0, 0}, {1, 0}, {0, 0}, {-2, 0}}}, 2, {{{0.1, 0.0}, {0.2, 0.0}, {}, {}}}},
        // Two estimates of the same root.
        {"a root estimated twice", {{{0, 0}, {0, 0}, {1, 0}, {0, 0}, {-2, 0}}}, 2,
         {{{1.4142135623730951, 0.0}, {1.4142135623730951, 0.0}, {}, {}}}},
    };
    for (const Case& c : cases) {
        std::array<CertifiedRoot, 4> roots;
        for (CertifiedRoot& r : roots) r.value = {7.0, 7.0};
        const certify::TypedPolynomial typed = certify::MakeTypedPolynomial(c.a, nullptr, c.n);
        EXPECT_FALSE(certify::DecideWithBallValues(typed, DoublesOf(c.a, c.n), c.estimate, roots)) << c.what;
        for (const CertifiedRoot& r : roots) EXPECT_EQ(r.value.re, 7.0) << c.what;
    }
}

// The cubic typed as 2.5X³ + 3.74999925X² + 1.87499925000005X + 0.312499812500025 has the
// roots −1/2, −0.4999999 and −0.4999998, a cluster 10^-7 wide that the batch answer decides
// with values in balls: the root that is a double, −1/2, is proved so (bound 0), the others
// are not doubles and keep bounds that hold.
TEST(BallValues, ProveARootThatIsADouble)
{
    if (!certify::SelfTestPasses()) GTEST_SKIP() << "error-free transformations not exact in this build";
    TypedTexts texts;
    texts.re = {"0", "2.5", "3.74999925", "1.87499925000005", "0.312499812500025"};
    const std::array<CComplex, 5> a = {CComplex{0, 0}, CComplex{2.5, 0}, CComplex{3.74999925, 0},
                                       CComplex{1.87499925000005, 0}, CComplex{0.312499812500025, 0}};
    const CertifiedRoots r = CertifyEquation(a, &texts);
    ASSERT_EQ(r.degree, 3);
    const double exact[3] = {-0.5, -0.4999999, -0.4999998}; // ascending, as the answer orders them
    for (int i = 0; i < 3; ++i) {
        const std::string at = "root " + std::to_string(i + 1);
        EXPECT_EQ(r.roots[i].value.re, exact[i]) << at;
        EXPECT_EQ(r.roots[i].value.im, 0.0) << at;
        EXPECT_TRUE(r.roots[i].bounded) << at;
        EXPECT_EQ(r.roots[i].multiplicity, 1) << at;
    }
    EXPECT_EQ(r.roots[0].radius, 0.0);
    EXPECT_EQ(r.roots[0].decided, RootDecision::Exact);
    // −0.4999999 and −0.4999998 are no doubles: their bounds are not 0, and tight.
    for (int i = 1; i < 3; ++i) {
        EXPECT_GT(r.roots[i].radius, 0.0) << "root " << (i + 1);
        EXPECT_LT(r.roots[i].radius, 1e-15) << "root " << (i + 1);
    }
}

} // namespace
