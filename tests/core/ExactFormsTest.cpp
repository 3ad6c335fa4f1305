// Exact forms of the shown roots: equations typed as decimals, the form each root gets,
// and each form evaluated back in 113-bit arithmetic, where it must round to the very root
// it is shown beside. Roots with no rational, Gaussian rational or real quadratic form get
// none.
#include "core/SolveLogic.h"
#include "core/TextForms.h"
#include "support/TypedSets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace {

// ---------------------------------------------------------------------------------------
// A small evaluator for the forms, independent of the code that writes them.

using Wide = __float128;

struct WideComplex {
    Wide re = 0, im = 0;
};

WideComplex operator+(WideComplex a, WideComplex b) { return {a.re + b.re, a.im + b.im}; }
WideComplex operator-(WideComplex a, WideComplex b) { return {a.re - b.re, a.im - b.im}; }
WideComplex operator*(WideComplex a, WideComplex b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
WideComplex operator/(WideComplex a, Wide d) { return {a.re / d, a.im / d}; }

Wide WideSqrt(Wide x)
{
    Wide r = std::sqrt(static_cast<double>(x));
    for (int k = 0; k < 3; ++k) r = (r + x / r) / 2; // Newton: each step doubles the bits
    return r;
}

// Reads the forms the program writes: sums and differences of terms; a term is a factor
// followed by divisions by numbers, then an optional "i" that multiplies the whole term
// ("3/4i" is 3/4 times i); a factor is a number, "√n", "k√n", "i" or a parenthesised sum;
// a number is a whole number, a power of one ("10^310") or a product of those
// ("3·2^200"); a divisor or a radicand may be a parenthesised product. ok turns false at
// anything else.
class FormReader {
public:
    explicit FormReader(const std::string& text) : m_text(text) {}

    WideComplex Read()
    {
        WideComplex value = Sum();
        if (m_at != m_text.size()) m_ok = false;
        return value;
    }
    bool Ok() const { return m_ok; }

private:
    bool Take(const std::string& token)
    {
        if (m_text.compare(m_at, token.size(), token) != 0) return false;
        m_at += token.size();
        return true;
    }
    bool Digit() const { return m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9'; }
    Wide Whole()
    {
        if (!Digit()) m_ok = false;
        Wide n = 0;
        while (Digit()) n = n * 10 + (m_text[m_at++] - '0');
        return n;
    }
    Wide Power()
    {
        const Wide base = Whole();
        if (!Take("^")) return base;
        const Wide exponent = Whole();
        Wide power = 1;
        for (Wide k = 0; k < exponent; ++k) power *= base;
        return power;
    }
    Wide Number()
    {
        Wide n = Power();
        while (Take("·")) n *= Power();
        return n;
    }
    // A number, or a parenthesised product.
    Wide Operand()
    {
        if (!Take("(")) return Number();
        const Wide n = Number();
        if (!Take(")")) m_ok = false;
        return n;
    }
    WideComplex Sum()
    {
        WideComplex value;
        bool first = true;
        for (;;) {
            bool negative = false;
            if (Take("-")) {
                negative = true;
            } else if (!first && !Take("+")) {
                return value;
            }
            const WideComplex term = Term();
            value = negative ? value - term : value + term;
            first = false;
            if (!m_ok) return value;
        }
    }
    WideComplex Term()
    {
        WideComplex value = Factor();
        while (Take("/")) value = value / Operand();
        if (Take("i")) value = value * WideComplex{0, 1};
        return value;
    }
    WideComplex Factor()
    {
        if (Take("(")) {
            const WideComplex value = Sum();
            if (!Take(")")) m_ok = false;
            return value;
        }
        if (m_at < m_text.size() && m_text[m_at] == 'i') return {1, 0}; // the term's "i" follows
        const Wide k = Digit() ? Number() : 1;
        if (Take("√")) return {k * WideSqrt(Operand()), 0};
        return {k, 0};
    }

    const std::string& m_text;
    std::size_t m_at = 0;
    bool m_ok = true;
};

// ---------------------------------------------------------------------------------------

struct ExactCase {
    const char* name;
    std::array<const char*, 5> re; // A (X⁴) to E, as typed
    std::array<const char*, 5> im;
    std::vector<std::string> forms; // one per root, in any order; "" for none
};

void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

CCoefficientSet Typed(const ExactCase& c)
{
    bool ok = false;
    const CCoefficientSet set = TypedCoefficients({c.re[0], c.re[1], c.re[2], c.re[3], c.re[4]},
                                                  {c.im[0], c.im[1], c.im[2], c.im[3], c.im[4]}, ok);
    EXPECT_TRUE(ok) << c.name;
    return set;
}

class ExactForms : public testing::TestWithParam<ExactCase> {};

TEST_P(ExactForms, AreTheShownRootsExactly)
{
    const ExactCase& c = GetParam();
    const SolveOutcome outcome = SolveCoefficientSet(Typed(c));
    const CertifiedRoots& roots = outcome.roots;
    ASSERT_EQ(roots.degree, static_cast<int>(c.forms.size())) << c.name;

    std::vector<std::string> forms;
    for (int i = 0; i < roots.degree; ++i) {
        const CertifiedRoot& root = roots.roots[i];
        forms.push_back(root.exact);
        if (root.exact.empty()) {
            EXPECT_EQ(outcome.details[i].find("厳密値"), std::string::npos) << c.name << ": " << outcome.details[i];
            continue;
        }
        // The form rounds to the shown root, part by part.
        FormReader reader(root.exact);
        const WideComplex value = reader.Read();
        ASSERT_TRUE(reader.Ok()) << c.name << ": cannot read '" << root.exact << "'";
        EXPECT_EQ(static_cast<double>(value.re), root.value.re) << c.name << ", root " << (i + 1) << " " << root.exact;
        EXPECT_EQ(static_cast<double>(value.im), root.value.im) << c.name << ", root " << (i + 1) << " " << root.exact;
        // The tooltip shows the form unless it is the root's own text ("-5").
        const bool shown = outcome.details[i].find("  厳密値 " + root.exact + "  誤差") != std::string::npos;
        EXPECT_EQ(shown, outcome.details[i].rfind(root.exact + "  ", 0) != 0) << c.name << ": " << outcome.details[i];
    }
    std::vector<std::string> expected = c.forms;
    std::sort(forms.begin(), forms.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(forms, expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Equations, ExactForms,
    testing::Values(
        ExactCase{"3X^4-X^3", {"3", "-1", "0", "0", "0"}, {"0", "0", "0", "0", "0"}, {"0", "0", "0", "1/3"}},
        ExactCase{"X^2-X-1", {"0", "0", "1", "-1", "-1"}, {"0", "0", "0", "0", "0"}, {"(1+√5)/2", "(1-√5)/2"}},
        ExactCase{"(X-1)(X-i)", {"0", "0", "1", "-1", "0"}, {"0", "0", "0", "-1", "1"}, {"1", "i"}},
        ExactCase{"(X+1)(X+3)(X+5)^2", {"1", "14", "68", "130", "75"}, {"0", "0", "0", "0", "0"},
                  {"-5", "-5", "-3", "-1"}},
        ExactCase{"2X^2-1", {"0", "0", "2", "0", "-1"}, {"0", "0", "0", "0", "0"}, {"√2/2", "-√2/2"}},
        ExactCase{"4X^2-4X+5", {"0", "0", "4", "-4", "5"}, {"0", "0", "0", "0", "0"}, {"1/2+i", "1/2-i"}},
        ExactCase{"X^3-2", {"0", "1", "0", "0", "-2"}, {"0", "0", "0", "0", "0"}, {"", "", ""}},
        // Typed as decimals: the equation is (X − 1/10)⁴ exactly.
        ExactCase{"(X-0.1)^4", {"1", "-0.4", "0.06", "-0.004", "0.0001"}, {"0", "0", "0", "0", "0"},
                  {"1/10", "1/10", "1/10", "1/10"}},
        ExactCase{"X^2+6X+1", {"0", "0", "1", "6", "1"}, {"0", "0", "0", "0", "0"}, {"-3+2√2", "-3-2√2"}},
        ExactCase{"X^2-8", {"0", "0", "1", "0", "-8"}, {"0", "0", "0", "0", "0"}, {"2√2", "-2√2"}},
        ExactCase{"4X^2-4X-11", {"0", "0", "4", "-4", "-11"}, {"0", "0", "0", "0", "0"}, {"(1+2√3)/2", "(1-2√3)/2"}},
        // (X − (−5/2 + 3/4i))(X − 2)
        ExactCase{"(X+5/2-3/4i)(X-2)", {"0", "0", "1", "0.5", "-5"}, {"0", "0", "0", "-0.75", "1.5"},
                  {"-5/2+3/4i", "2"}},
        ExactCase{"X^2+1", {"0", "0", "1", "0", "1"}, {"0", "0", "0", "0", "0"}, {"i", "-i"}},
        ExactCase{"X^2+2X+5", {"0", "0", "1", "2", "5"}, {"0", "0", "0", "0", "0"}, {"-1+2i", "-1-2i"}},
        // (X² − 2)(X² + X + 1): the non-real roots (−1 ± √3 i)/2 get no form.
        ExactCase{"(X^2-2)(X^2+X+1)", {"1", "1", "-1", "-2", "-2"}, {"0", "0", "0", "0", "0"}, {"√2", "-√2", "", ""}},
        // (X² − 2)(X − i): real quadratic roots of an equation with a complex coefficient.
        ExactCase{"(X^2-2)(X-i)", {"0", "1", "0", "-2", "0"}, {"0", "0", "-1", "0", "2"}, {"√2", "-√2", "i"}},
        ExactCase{"X^4+X+1", {"1", "0", "0", "1", "1"}, {"0", "0", "0", "0", "0"}, {"", "", "", ""}},
        // (X² − 2)²: each of ±√2 twice; the quartic X⁴ − 2 has ±2^(1/4): no form.
        ExactCase{"(X^2-2)^2", {"1", "0", "-4", "0", "4"}, {"0", "0", "0", "0", "0"}, {"√2", "√2", "-√2", "-√2"}},
        ExactCase{"X^4-2", {"1", "0", "0", "0", "-2"}, {"0", "0", "0", "0", "0"}, {"", "", "", ""}},
        ExactCase{"0.3X+0.1", {"0", "0", "0", "0.3", "0.1"}, {"0", "0", "0", "0", "0"}, {"-1/3"}},
        ExactCase{"2iX-1", {"0", "0", "0", "0", "-1"}, {"0", "0", "0", "2", "0"}, {"-1/2i"}},
        // Roots far apart: 10⁻⁶ and 10⁶ (X² − (10⁶ + 10⁻⁶)X + 1).
        ExactCase{"(X-1e-6)(X-1e6)", {"0", "0", "1", "-1000000.000001", "1"}, {"0", "0", "0", "0", "0"},
                  {"1/1000000", "1000000"}},
        // Roots beyond the normal range, their forms written with powers.
        ExactCase{"X-1e-310", {"0", "0", "0", "1", "-1e-310"}, {"0", "0", "0", "0", "0"}, {"1/10^310"}},
        ExactCase{"1e-300X-1e300", {"0", "0", "0", "1e-300", "-1e300"}, {"0", "0", "0", "0", "0"}, {"10^600"}},
        ExactCase{"3e-300X-1e-20", {"0", "0", "0", "3e-300", "-1e-20"}, {"0", "0", "0", "0", "0"}, {"10^280/3"}},
        // Radicands that a short search cannot split go under the root as they are
        // (2^128 + 51); square factors it finds come out (1000003² · (2^127 − 1)).
        ExactCase{"X^2-(2^128+51)", {"0", "0", "1", "0", "-340282366920938463463374607431768211507"},
                  {"0", "0", "0", "0", "0"},
                  {"√340282366920938463463374607431768211507", "-√340282366920938463463374607431768211507"}},
        ExactCase{"X^2-1000003^2(2^127-1)",
                  {"0", "0", "1", "0", "-170142204309101265198221916925291586765077318951543"},
                  {"0", "0", "0", "0", "0"},
                  {"1000003√170141183460469231731687303715884105727", "-1000003√170141183460469231731687303715884105727"}},
        // A rational root and an irrational one 10^-20 from it, both shown as 1: the slots
        // cannot be told apart, so neither gets the rational form ((X − 1)(X³ − c),
        // c = 1 + 3·10^-20, whose other roots have no form either).
        ExactCase{"(X-1)(X^3-1-3e-20)", {"1", "-1", "0", "-1.00000000000000000003", "1.00000000000000000003"},
                  {"0", "0", "0", "0", "0"}, {"", "", "", ""}},
        // Two roots that round to one double each get their own form.
        ExactCase{"(X-1)(X-1-1e-30)", {"0", "0", "1", "-2.000000000000000000000000000001", "1.000000000000000000000000000001"},
                  {"0", "0", "0", "0", "0"}, {"1", "1000000000000000000000000000001/10^30"}},
        ExactCase{"(X-i)(X-i-1e-30i)", {"0", "0", "1", "0", "-1.000000000000000000000000000001"},
                  {"0", "0", "0", "-2.000000000000000000000000000001", "0"},
                  {"i", "1000000000000000000000000000001/10^30i"}}));

// Rival roots (distinct, one shown value) fill their slots so that each lies within its
// slot's bound: the root that is exactly the shown double sits where the bound is 0.
TEST(ExactForms, RivalsEachWithinTheirSlotsBound)
{
    // (X − 1)(X − 1 ∓ 10^-30): whichever slot each root has, the form of 1 goes where the
    // bound is 0.
    const struct {
        const char *b, *c, *other;
    } cases[] = {
        {"-2.000000000000000000000000000001", "1.000000000000000000000000000001", "1000000000000000000000000000001/10^30"},
        {"-1.999999999999999999999999999999", "0.999999999999999999999999999999", "999999999999999999999999999999/10^30"},
    };
    for (const auto& c : cases) {
        const SolveOutcome outcome = SolveCoefficientSet(Typed({"", {"0", "0", "1", c.b, c.c}, {"0", "0", "0", "0", "0"}, {}}));
        ASSERT_EQ(outcome.roots.degree, 2);
        for (const CertifiedRoot& root : {outcome.roots.roots[0], outcome.roots.roots[1]}) {
            EXPECT_EQ(root.value.re, 1.0);
            EXPECT_EQ(root.exact, root.radius == 0.0 ? "1" : c.other) << root.radius;
            if (root.radius != 0.0) {
                EXPECT_GE(root.radius, 1e-30);
            }
        }
    }
}

// A radicand with two large prime factors (41 · 27813917 · 297649721026588373) is split
// without writing anything where the program runs: a factoring that wrote its work to a
// file in the working directory crashed the program where it could not (here a directory
// removed while current, where not even root can create a file).
// Windows cannot remove a directory that is current: there the directory stays, and must
// still be empty after the factoring.
TEST(ExactFormsCost, NeedNoWritableWorkingDirectory)
{
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path gone = std::filesystem::temp_directory_path() /
                                       ("velquor-forms-" + std::to_string(::getpid()));
    std::filesystem::create_directory(gone);
    std::filesystem::current_path(gone);
#ifndef _WIN32
    std::filesystem::remove(gone);
#endif
    const SolveOutcome outcome = SolveCoefficientSet(
        Typed({"", {"0", "0", "-0.41", "28.9541817796656", "18.6577390450330"}, {"0", "0", "0", "0", "0"}, {}}));
    std::filesystem::current_path(before);
#ifdef _WIN32
    EXPECT_TRUE(std::filesystem::is_empty(gone));
    std::filesystem::remove_all(gone);
#endif
    ASSERT_EQ(outcome.roots.degree, 2);
    std::vector<std::string> forms = {outcome.roots.roots[0].exact, outcome.roots.roots[1].exact};
    std::sort(forms.begin(), forms.end());
    EXPECT_EQ(forms, (std::vector<std::string>{"(18096363612291+√339430990063974035791268681)/512500000000",
                                               "(18096363612291-√339430990063974035791268681)/512500000000"}));
}

// With the texts only (no bounds asked for), the forms are not worked out.
TEST(ExactFormsCost, StayOutOfThePlainTexts)
{
    CCoefficientSet set;
    set.m_reC = 1, set.m_reD = -1, set.m_reE = -1;
    const SolveOutcome plain = SolveCoefficientSet(set, false);
    const SolveOutcome detailed = SolveCoefficientSet(set, true);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(plain.roots.roots[i].exact.empty()) << plain.roots.roots[i].exact;
        EXPECT_FALSE(detailed.roots.roots[i].exact.empty());
    }
}

} // namespace
