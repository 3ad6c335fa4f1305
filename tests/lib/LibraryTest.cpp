// libvelquor through its C interface, as a program links it: the answers and their
// statuses, the typed syntax, the references of the hard equations, and batches on many
// threads that give every answer in input order, bit for bit what one thread gives.
#include "support/CertifyCases.h"

#include "velquor/velquor.h"
#include "velquor/velquor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Compares the whole struct, padding and unused root slots included. It is stricter than ==: 0 and
// -0 differ, and leftover bytes count as a difference.
bool SameBytes(const velquor_answer& a, const velquor_answer& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Lays the coefficients end to end, five per equation, so equation i starts at element 5 * i; the
// single calls in the batch test rely on that.
std::vector<velquor_complex> Flat(const std::vector<CertifyCase>& cases)
{
    std::vector<velquor_complex> c;
    for (const CertifyCase& e : cases) {
        for (const CComplex& k : e.coefficients) c.push_back({k.re, k.im});
    }
    return c;
}

// Statuses, messages and the shape of the answer, one equation of each kind.
TEST(Library, AnswersEveryKindOfEquationWithItsStatus)
{
    struct Case {
        const char* name;
        std::vector<std::string> texts; // A to E
        int status;
        int degree;
        std::vector<velquor_complex> roots;
        // One entry per listed root: a double root appears twice, each time with multiplicity 2.
        std::vector<int> multiplicities;
        const char* message; // the start of it
    };
    // Leading zeros lower the degree: 0, 0, 1, -3, 2 is x² - 3x + 2. The decimal case is x(x +
    // 0.1)², a true double root only if 0.2 and 0.01 are read as decimals and not as their nearest
    // doubles. Roots are listed in the order the library must return them, so -i stands before i.
    const Case cases[] = {
        {"quadratic", {"0", "0", "1", "-3", "2"}, VELQUOR_OK, 2, {{1, 0}, {2, 0}}, {1, 1}, ""},
        {"decimals as written", {"0", "1", "0.2", "0.01", "0"}, VELQUOR_OK, 3,
         {{-0.1, 0}, {-0.1, 0}, {0, 0}}, {2, 2, 1}, ""},
        {"complex, full width", {"0", "0", "0", "１", "-1-2i"}, VELQUOR_OK, 1, {{1, 2}}, {1}, ""},
        {"conjugate pair", {"0", "0", "1", "0", "1"}, VELQUOR_OK, 2, {{0, -1}, {0, 1}}, {1, 1}, ""},
        {"only E", {"0", "0", "0", "0", "5"}, VELQUOR_NO_SOLUTION, 0, {}, {}, "no solution: "},
        {"all zero", {"0", "0", "0", "0", "0"}, VELQUOR_ALL_ZERO, 0, {}, {}, "every coefficient is zero"},
        {"not a number", {"0", "x", "1", "1", "1"}, VELQUOR_INVALID_TEXT, 0, {}, {},
         "argument 2: 'x' is not a coefficient (not a number)"},
        {"too small for a double", {"0", "0", "1", "1e-400", "1"}, VELQUOR_INVALID_TEXT, 0, {}, {}, "argument 4: "},
    };
    for (const Case& c : cases) {
        const char* texts[5];
        for (int k = 0; k < 5; ++k) texts[k] = c.texts[k].c_str();
        velquor_answer a;
        const int status = velquor_solve_text_flags(texts, VELQUOR_EXACT_FORMS, &a);
        EXPECT_EQ(status, c.status) << c.name << ": " << a.message;
        EXPECT_EQ(a.status, c.status) << c.name;
        EXPECT_EQ(a.degree, c.degree) << c.name;
        // Stops the test on a wrong count, since the loop below indexes the expected roots up to
        // a.count.
        ASSERT_EQ(a.count, static_cast<int>(c.roots.size())) << c.name;
        // rfind from position 0 tests for a prefix; an empty expected message accepts whatever the
        // library wrote.
        EXPECT_EQ(std::string(a.message).rfind(c.message, 0), 0u) << c.name << ": " << a.message;
        for (int k = 0; k < a.count; ++k) {
            EXPECT_EQ(a.roots[k].value.re, c.roots[k].re) << c.name << " root " << k;
            EXPECT_EQ(a.roots[k].value.im, c.roots[k].im) << c.name << " root " << k;
            // == treats -0 and 0 as equal, so the comparison above cannot notice a negative zero.
            EXPECT_FALSE(std::signbit(a.roots[k].value.im) && a.roots[k].value.im == 0.0) << c.name << ": -0";
            EXPECT_EQ(a.roots[k].multiplicity, c.multiplicities[k]) << c.name << " root " << k;
            EXPECT_GE(a.roots[k].bound, 0.0) << c.name;
        }
    }
    // Exact forms only where asked for; the decimal equation's own root −1/10.
    const char* texts[5] = {"0", "1", "0.2", "0.01", "0"};
    velquor_answer a;
    velquor_solve_text_flags(texts, VELQUOR_EXACT_FORMS, &a);
    EXPECT_STREQ(a.roots[0].exact, "-1/10");
    EXPECT_STREQ(a.roots[2].exact, "0");
    // The same struct is used again, so the call also has to clear the "-1/10" left by the
    // previous one.
    velquor_solve_text(texts, &a);
    EXPECT_STREQ(a.roots[0].exact, "");

    // The doubles taken exactly: 0.1 is not 1/10 there, so its root is no double's tenth.
    const velquor_complex doubles[5] = {{0, 0}, {0, 0}, {0, 0}, {10, 0}, {1, 0}};
    EXPECT_EQ(velquor_solve(doubles, &a), VELQUOR_OK);
    EXPECT_EQ(a.roots[0].value.re, -0.1);
    // The infinity stands at index 3, which the message must name by its letter, D.
    const velquor_complex infinite[5] = {{0, 0}, {0, 0}, {1, 0}, {INFINITY, 0}, {1, 0}};
    EXPECT_EQ(velquor_solve(infinite, &a), VELQUOR_NOT_FINITE);
    EXPECT_STREQ(a.message, "coefficient D is not finite");
    // The struct still held the root of the solve before, so a failed call must reset the count.
    EXPECT_EQ(a.count, 0);

    EXPECT_EQ(velquor_solve(nullptr, &a), VELQUOR_INVALID_ARGUMENT);
    EXPECT_EQ(velquor_solve(doubles, nullptr), VELQUOR_INVALID_ARGUMENT);
    const char* missing[5] = {"0", nullptr, "1", "1", "1"};
    EXPECT_EQ(velquor_solve_text(missing, &a), VELQUOR_INVALID_ARGUMENT);
    EXPECT_EQ(velquor_solve_many(3, nullptr, 0, &a, 1), VELQUOR_INVALID_ARGUMENT);
    // Null pointers are accepted when the count is zero, since there is nothing to read or write.
    EXPECT_EQ(velquor_solve_many(0, nullptr, 0, nullptr, 1), VELQUOR_OK);
    EXPECT_STREQ(velquor_status_name(VELQUOR_INVALID_TEXT), "invalid text");
    EXPECT_FALSE(std::string(velquor_version()).empty());
}

// Every root of every hard equation is the correctly rounded reference root, with its
// multiplicity and a bound that holds, through the C interface.
TEST(Library, GivesTheCorrectlyRoundedRootsOfTheHardEquations)
{
    const std::vector<CertifyCase> cases = LoadCertifyCases(CertifyCasesPath());
    const std::vector<velquor_complex> c = Flat(cases);
    std::vector<velquor_answer> answers(cases.size());
    // The batch as a whole must return OK even when some of its equations have no solution; those
    // report it in their own answer.
    ASSERT_EQ(velquor_solve_many(cases.size(), c.data(), 0, answers.data(), 0), VELQUOR_OK);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const CertifyCase& e = cases[i];
        const velquor_answer& a = answers[i];
        const std::string where = "line " + std::to_string(e.line) + " (" + e.name + ")";
        // A reference of degree 0 has no roots to compare, so only a status other than OK is
        // required.
        if (e.degree == 0) {
            EXPECT_NE(a.status, VELQUOR_OK) << where;
            continue;
        }
        ASSERT_EQ(a.status, VELQUOR_OK) << where << ": " << a.message;
        ASSERT_EQ(a.count, e.degree) << where;
        std::vector<CComplex> shown;
        for (int k = 0; k < a.count; ++k) shown.push_back({a.roots[k].value.re, a.roots[k].value.im});
        // pairing[k] is the index of the reference root matched to root k, so this test does not
        // depend on the order of the roots.
        const std::vector<int> pairing = PairRoots(shown, e.roots);
        for (int k = 0; k < a.count; ++k) {
            const ReferenceRoot& ref = e.roots[pairing[k]];
            // Plain equality without tolerance: a root off by one unit in the last place fails.
            EXPECT_EQ(a.roots[k].value.re, ref.reHi) << where << " root " << k;
            EXPECT_EQ(a.roots[k].value.im, ref.imHi) << where << " root " << k;
            EXPECT_EQ(a.roots[k].multiplicity, ref.multiplicity) << where << " root " << k;
            // With an infinite reference part the distance would be infinite or NaN, and a NaN
            // fails every <=.
            if (std::isfinite(ref.reHi) && std::isfinite(ref.imHi)) {
                const double distance = DistanceToReference(shown[k], ref);
                // The factor takes about 9e-16 of the distance off, and the second term adds slack
                // relative to the root's size. That term matters when the bound is 0: a root of
                // size 2 may then still lie 2e-40 from its reference.
                EXPECT_LE(distance * (1.0 - 0x1p-50), a.roots[k].bound + 1e-40 * std::hypot(ref.reHi, ref.imHi))
                    << where << " root " << k;
            }
        }
    }
}

// A batch of many equations (the hard ones shuffled, repeated, with texts among them) on
// several threads: every answer in input order, byte for byte what one thread and what one
// call per equation give.
TEST(Library, BatchesOnManyThreadsGiveTheAnswersOfOneThread)
{
    const std::vector<CertifyCase> hard = LoadCertifyCases(CertifyCasesPath());
    std::vector<CertifyCase> cases;
    // The fixed seed makes a failing order come back on the next run.
    std::mt19937 random(7);
    // Each equation occurs three times, at places that differ from round to round, so threads meet
    // the equations in changing company.
    for (int round = 0; round < 3; ++round) {
        std::vector<CertifyCase> shuffled = hard;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        cases.insert(cases.end(), shuffled.begin(), shuffled.end());
    }
    const std::vector<velquor_complex> c = Flat(cases);
    std::vector<velquor_answer> one(cases.size()), many(cases.size()), all(cases.size());
    ASSERT_EQ(velquor_solve_many(cases.size(), c.data(), VELQUOR_EXACT_FORMS, one.data(), 1), VELQUOR_OK);
    ASSERT_EQ(velquor_solve_many(cases.size(), c.data(), VELQUOR_EXACT_FORMS, many.data(), 7), VELQUOR_OK);
    ASSERT_EQ(velquor_solve_many(cases.size(), c.data(), VELQUOR_EXACT_FORMS, all.data(), 0), VELQUOR_OK);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_TRUE(SameBytes(one[i], many[i]) && SameBytes(one[i], all[i])) << "equation " << i << ", line "
                                                                              << cases[i].line;
        if (i % 97 == 0) {
            // Left uninitialised, unlike the zeroed vectors, so the comparison passes only if the
            // call writes every byte of the answer.
            velquor_answer single;
            velquor_solve_flags(c.data() + 5 * i, VELQUOR_EXACT_FORMS, &single);
            EXPECT_TRUE(SameBytes(single, one[i])) << "equation " << i;
        }
    }

    // Texts: decimals, a bad one in the middle, which costs only its own answer.
    std::vector<std::string> words;
    // Five texts per equation, x⁴ - 0.3x³ + 0.02x² + 0.1x + i % 7. Only equation 250 gets the
    // malformed D.
    for (int i = 0; i < 500; ++i) {
        words.insert(words.end(), {"1", "-0.3", "0.02", i == 250 ? "2..5" : "0.1", std::to_string(i % 7)});
    }
    std::vector<const char*> texts;
    // The pointers are taken once words is complete; growing the vector afterwards could move the
    // strings and leave them dangling.
    for (const std::string& w : words) texts.push_back(w.c_str());
    std::vector<velquor_answer> t1(500), t4(500);
    velquor_solve_text_many(500, texts.data(), 0, t1.data(), 1);
    velquor_solve_text_many(500, texts.data(), 0, t4.data(), 4);
    for (std::size_t i = 0; i < 500; ++i) {
        EXPECT_TRUE(SameBytes(t1[i], t4[i])) << "text equation " << i;
        EXPECT_EQ(t1[i].status, i == 250 ? VELQUOR_INVALID_TEXT : VELQUOR_OK) << i << ": " << t1[i].message;
    }
}

// The C++ header on top: coefficients highest degree first, one to five of them.
TEST(Library, TheCppHeaderTakesCoefficientsAsNumpyDoes)
{
    // Three coefficients make a quadratic here, without the leading zeros that the C functions
    // need.
    const velquor::Answer a = velquor::solve(std::vector<std::complex<double>>{1.0, -3.0, 2.0});
    ASSERT_TRUE(a.ok());
    ASSERT_EQ(a.roots.size(), 2u);
    EXPECT_EQ(a.roots[0].value, std::complex<double>(1.0, 0.0));
    EXPECT_EQ(a.roots[1].value, std::complex<double>(2.0, 0.0));
    // (x + 0.1)² typed as decimals: two entries for one double root, with the exact form because
    // the flag asks for it.
    const velquor::Answer typed = velquor::solve(std::vector<std::string>{"1", "0.2", "0.01"}, velquor::exact_forms);
    ASSERT_EQ(typed.roots.size(), 2u);
    EXPECT_EQ(typed.roots[0].multiplicity, 2);
    EXPECT_EQ(typed.roots[0].exact, "-1/10");
    // Bad text is reported in the status, while an empty coefficient list throws.
    EXPECT_EQ(velquor::solve(std::vector<std::string>{"1", "x"}).status, velquor::Status::InvalidText);
    EXPECT_THROW(velquor::solve(std::vector<std::complex<double>>{}), std::invalid_argument);
    // Batch entries have all five places, so the lower degrees are padded with zeros in front: x -
    // 2 and x² - 4. The second equation's roots are -2 and 2, which puts 2 at index 1.
    const auto many = velquor::solve_many({{{0, 0, 0, 1.0, -2.0}}, {{0, 0, 1.0, 0, -4.0}}}, 0, 2);
    ASSERT_EQ(many.size(), 2u);
    EXPECT_EQ(many[0].roots[0].value, std::complex<double>(2.0, 0.0));
    EXPECT_EQ(many[1].roots[1].value, std::complex<double>(2.0, 0.0));
}

} // namespace
