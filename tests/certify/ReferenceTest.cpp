// The certified roots against independent high-precision references on hard equations:
// spread, stiff, clustered, repeated, huge and tiny. Accuracy is judged per root, relative
// to that root; every inclusion disk must hold its reference roots.
#include "support/CertifyCases.h"

#include "certify/Certify.h"
#include "core/SolveLogic.h"
#include "core/TextForms.h"
#include "solver/Degree.h"
#include "solver/RootStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr double kUnit = 0x1p-53;
bool Finite(const CComplex& z) { return std::isfinite(z.re) && std::isfinite(z.im); }

std::string Describe(const CertifyCase& c)
{
    std::ostringstream out;
    out.precision(17);
    out << "line " << c.line << " (" << c.family << ", " << c.name << "):";
    for (const CComplex& k : c.coefficients) out << " " << k.re << (k.im < 0 ? "" : "+") << k.im << "i";
    return out.str();
}

// The text form the solution field of that slot uses.
std::string FieldText(int degree, int slot, const CComplex& z)
{
    if (degree == 4 || (degree == 3 && slot == 0)) return TightForm(z);
    if (degree == 1) return LinearForm(z);
    return SpacedForm(z);
}

// "-0.000000" and "0.000000" are the same text where the true part is zero or nearly so.
std::string WithoutZeroSign(std::string text)
{
    for (std::size_t at = text.find("-0.000000"); at != std::string::npos; at = text.find("-0.000000", at)) {
        const bool numberStart = at == 0 || text[at - 1] == ' ' || text[at - 1] == '+';
        const bool numberEnd = at + 9 == text.size() || text[at + 9] == 'i' || text[at + 9] == ' ' ||
                               text[at + 9] == '+' || text[at + 9] == '-';
        if (numberStart && numberEnd) {
            text.erase(at, 1);
        } else {
            ++at;
        }
    }
    return text;
}

class ReferenceRoots : public testing::Test {
protected:
    static void SetUpTestSuite() { cases_ = new std::vector<CertifyCase>(LoadCertifyCases(CertifyCasesPath())); }
    static void TearDownTestSuite() { delete cases_; }
    static const std::vector<CertifyCase>& Cases() { return *cases_; }

private:
    static std::vector<CertifyCase>* cases_;
};

std::vector<CertifyCase>* ReferenceRoots::cases_ = nullptr;

struct Solved {
    SolveOutcome outcome;
    std::vector<CComplex> shown;
    std::vector<int> pairing;
};

Solved Solve(const CertifyCase& c)
{
    Solved s;
    s.outcome = SolveCoefficientSet(MakeCoefficientSet(c.coefficients));
    for (int k = 0; k < c.degree; ++k) s.shown.push_back(s.outcome.roots.roots[k].value);
    s.pairing = PairRoots(s.shown, c.roots);
    return s;
}

// The whole answer, root by root: the shown double is the reference rounded to nearest
// (part by part), the multiplicity is the exact one, and the bound holds, 0 only where the
// double is the root itself (and 0 for a repeated root that is a double).
TEST_F(ReferenceRoots, EveryShownRootIsTheCorrectlyRoundedRoot)
{
    for (const CertifyCase& c : Cases()) {
        if (c.degree == 0) continue;
        const Solved s = Solve(c);
        for (int k = 0; k < c.degree; ++k) {
            const ReferenceRoot& ref = c.roots[s.pairing[k]];
            const CertifiedRoot& root = s.outcome.roots.roots[k];
            const std::string where = Describe(c) + "\n  root " + std::to_string(k + 1);
            EXPECT_EQ(root.value.re, ref.reHi) << where << ": re " << root.value.re << " instead of " << ref.reHi;
            EXPECT_EQ(root.value.im, ref.imHi) << where << ": im " << root.value.im << " instead of " << ref.imHi;
            EXPECT_EQ(root.multiplicity, ref.multiplicity) << where;
            EXPECT_NE(root.decided, RootDecision::Unproved) << where << ": not decided in the time allowed";
            if (!Finite(ref.Nearest())) {
                EXPECT_FALSE(root.bounded) << where;
                continue;
            }
            ASSERT_TRUE(root.bounded) << where;
            const double distance = DistanceToReference(root.value, ref);
            EXPECT_TRUE(Inside(root.value, root.radius, ref)) << where << ": radius " << root.radius
                                                              << " below the distance " << distance;
            // Radius 0 only where the double is the root, and always for a repeated root
            // that is a double (proved by exact division).
            const bool isDouble = ref.reLo == 0.0 && ref.imLo == 0.0;
            if (root.radius == 0.0) {
                EXPECT_TRUE(isDouble) << where << ": radius 0 for a root that is no double";
            }
            if (ref.multiplicity > 1 && isDouble) {
                EXPECT_EQ(root.radius, 0.0) << where << ": a repeated root that is a double";
            }
        }
    }
}

// The fast path in double and the exact path agree on every root and multiplicity, bit for
// bit: the answer does not depend on which of them decided it. A part proved zero has the
// sign of its formula root's part (+0 where the formula gave no number) on both.
TEST_F(ReferenceRoots, TheExactPathGivesTheSameAnswer)
{
    auto sign = [](double part) { return std::signbit(part) && !std::isnan(part); };
    for (const CertifyCase& c : Cases()) {
        if (c.degree == 0) continue;
        const Solved fast = Solve(c);
        std::vector<CComplex> formula(RootSlots(c.degree), RootSlots(c.degree) + c.degree);
        certify::SetFastPathEnabled(false);
        const Solved exact = Solve(c);
        certify::SetFastPathEnabled(true);
        for (int k = 0; k < c.degree; ++k) {
            const CertifiedRoot& a = fast.outcome.roots.roots[k];
            const CertifiedRoot& b = exact.outcome.roots.roots[k];
            const std::string where = Describe(c) + "\n  root " + std::to_string(k + 1);
            EXPECT_TRUE(std::memcmp(&a.value, &b.value, sizeof a.value) == 0 && a.multiplicity == b.multiplicity)
                << where << ": fast " << a.value.re << ", " << a.value.im << " (" << a.multiplicity << "), exact "
                << b.value.re << ", " << b.value.im << " (" << b.multiplicity << ")";
            for (const auto& [part, from] : {std::pair{a.value.re, formula[k].re}, std::pair{a.value.im, formula[k].im}}) {
                if (part == 0.0) {
                    EXPECT_EQ(std::signbit(part), sign(from)) << where << ": the sign of a zero part";
                }
            }
        }
    }
}

// The batch answer, which runs no formulas for a real equation, is the window's answer:
// the same roots and multiplicities bit for bit (a zero part +0), in ascending order of
// real part, then imaginary part, each with a bound that holds.
TEST_F(ReferenceRoots, TheBatchAnswerIsTheWindowsAnswerInOrder)
{
    auto key = [](const CertifiedRoot& r) { return std::tuple(r.value.re, r.value.im); };
    for (const CertifyCase& c : Cases()) {
        if (c.degree == 0) continue;
        const Solved window = Solve(c);
        const CertifiedRoots batch = CertifyEquation(c.coefficients);
        const std::string where = Describe(c);
        ASSERT_EQ(batch.degree, c.degree) << where;
        std::vector<CertifiedRoot> expected(window.outcome.roots.roots.begin(),
                                            window.outcome.roots.roots.begin() + c.degree);
        for (CertifiedRoot& r : expected) {
            if (r.value.re == 0.0) r.value.re = 0.0;
            if (r.value.im == 0.0) r.value.im = 0.0;
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [&](const CertifiedRoot& a, const CertifiedRoot& b) { return key(a) < key(b); });
        std::vector<CComplex> shown;
        for (int k = 0; k < c.degree; ++k) shown.push_back(batch.roots[k].value);
        const std::vector<int> pairing = PairRoots(shown, c.roots);
        for (int k = 0; k < c.degree; ++k) {
            const CertifiedRoot& root = batch.roots[k];
            const std::string at = where + "\n  root " + std::to_string(k + 1);
            EXPECT_TRUE(std::memcmp(&root.value, &expected[k].value, sizeof root.value) == 0 &&
                        root.multiplicity == expected[k].multiplicity)
                << at << ": batch " << root.value.re << ", " << root.value.im << " (" << root.multiplicity
                << "), window " << expected[k].value.re << ", " << expected[k].value.im << " ("
                << expected[k].multiplicity << ")";
            const ReferenceRoot& ref = c.roots[pairing[k]];
            if (Finite(ref.Nearest())) {
                EXPECT_TRUE(root.bounded && Inside(root.value, root.radius, ref)) << at << ": bound " << root.radius;
            }
        }
    }
}

// A root whose text is determined by its value (not within 1e-9 of a rounding boundary,
// and determined by the coefficients to well below that) shows exactly that text.
TEST_F(ReferenceRoots, EveryWellDeterminedRootShowsItsOwnText)
{
    int checked = 0;
    for (const CertifyCase& c : Cases()) {
        if (c.degree == 0) continue;
        const Solved s = Solve(c);
        for (int k = 0; k < c.degree; ++k) {
            const ReferenceRoot& ref = c.roots[s.pairing[k]];
            if (!ref.wellDetermined || ref.multiplicity > 1) continue;
            // Every shown root is correctly rounded (tested above): within a unit of it.
            const CComplex exact = ref.Nearest();
            const double modulus = std::hypot(exact.re, exact.im);
            if (!(modulus * 4 * kUnit < 1e-10)) continue;
            ++checked;
            EXPECT_EQ(WithoutZeroSign(s.outcome.solutions[k]), WithoutZeroSign(FieldText(c.degree, k, exact)))
                << Describe(c) << "\n  solution " << (k + 1) << ", reference " << exact.re << ", " << exact.im;
        }
    }
    EXPECT_GT(checked, 3000);
}

// Every disk holds its roots: an isolated one at least one reference root, a cluster of k
// at least k, an exact root its reference exactly; and where every root has a disk, every
// reference root lies in one.
TEST_F(ReferenceRoots, EveryInclusionDiskHoldsItsRoots)
{
    int bounded = 0;
    for (const CertifyCase& c : Cases()) {
        if (c.degree == 0) continue;
        const Solved s = Solve(c);
        bool all = true;
        for (int k = 0; k < c.degree; ++k) all = all && s.outcome.roots.roots[k].bounded;
        for (const ReferenceRoot& ref : c.roots) {
            bool covered = !all;
            for (int k = 0; k < c.degree && !covered; ++k) {
                covered = Inside(s.outcome.roots.roots[k].value, s.outcome.roots.roots[k].radius, ref);
            }
            EXPECT_TRUE(covered) << Describe(c) << "\n  reference " << ref.reHi << ", " << ref.imHi << " in no disk";
        }
        for (int k = 0; k < c.degree; ++k) {
            const CertifiedRoot& root = s.outcome.roots.roots[k];
            if (!root.bounded) continue;
            ++bounded;
            ASSERT_TRUE(Finite(root.value)) << Describe(c);
            int inside = 0;
            for (const ReferenceRoot& ref : c.roots) {
                if (Inside(root.value, root.radius, ref)) ++inside;
            }
            EXPECT_GE(inside, root.multiplicity)
                << Describe(c) << "\n  root " << (k + 1) << " = " << root.value.re << ", " << root.value.im
                << ", radius " << root.radius << ", cluster of " << root.multiplicity << ": " << inside
                << " reference roots inside; nearest "
                << DistanceToReference(root.value, c.roots[s.pairing[k]]);
        }
    }
    EXPECT_GT(bounded, 6000);
}

// An isolated radius is close to the true error: the median of radius ÷ error over the
// isolated roots of each family is at most 2.
TEST_F(ReferenceRoots, IsolatedRadiiAreTight)
{
    std::map<std::string, std::vector<double>> ratios;
    for (const CertifyCase& c : Cases()) {
        if (c.degree == 0) continue;
        const Solved s = Solve(c);
        for (int k = 0; k < c.degree; ++k) {
            const CertifiedRoot& root = s.outcome.roots.roots[k];
            if (!root.bounded || root.multiplicity != 1 || root.radius == 0.0) continue;
            const double error = DistanceToReference(root.value, c.roots[s.pairing[k]]);
            if (error > 0.0) ratios[c.family].push_back(root.radius / error);
        }
    }
    for (auto& [family, values] : ratios) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        EXPECT_LE(values[values.size() / 2], 2.0) << family;
    }
}

} // namespace
