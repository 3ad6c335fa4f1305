// The reader of the hard equations with reference roots, its error measures, and the data
// itself: every reference is a root of its equation, and multiplicities are consistent.
#include "support/CertifyCases.h"

#include "core/TextForms.h"
#include "solver/Degree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// A file with the given text, removed at the end of the test. The name carries the test's
// own, since ctest runs each test in a process of its own, several at once.
class TemporaryFile {
public:
    // Must be built while a test is running, because current_test_info() is null outside one. The
    // counter tells apart several files made by one test, as the malformed-line test does in its
    // loop.
    explicit TemporaryFile(const std::string& text)
        : m_path(testing::TempDir() + "certify-cases-" + testing::UnitTest::GetInstance()->current_test_info()->name()
                 + "-" + std::to_string(++s_count) + ".tsv")
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before any reader opens it.
        std::ofstream(m_path) << text;
    }
    ~TemporaryFile() { std::remove(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

private:
    static inline int s_count = 0;
    std::string m_path;
};

// Five "re im" pairs, highest power first: the X⁴ pair is zero and the X³ pair is 1, so this is X³
// − 8 with degree 3. The −0.0 lets a test see whether the sign of zero survives reading.
const char kCoefficientsCubic[] = "0.0 0.0 1.0 -0.0 0.0 0.0 0.0 0.0 -8.0 0.0";

TEST(CertifyCasesReader, ReadsEveryColumnExactly)
{
    const TemporaryFile file(std::string("# header\n\n")
                             + "fam\tcube\t" + kCoefficientsCubic + "\t3"
                             + "\t2.0 0.0 0.0 0.0 1 1"
                             + "\t-1.0 -0.0 1.7320508075688772 1.0035084221806902e-16 1 1"
                             + "\t-inf 0.0 5e-324 -4.9e-324 1 0\n"
                             + "zero\tnothing\t0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 3.0 0.0\t0\n");
    const std::vector<CertifyCase> cases = LoadCertifyCases(file.Path());
    ASSERT_EQ(cases.size(), 2u);
    const CertifyCase& c = cases[0];
    EXPECT_EQ(c.line, 3);
    EXPECT_EQ(c.family, "fam");
    EXPECT_EQ(c.name, "cube");
    EXPECT_EQ(c.degree, 3);
    EXPECT_EQ(c.coefficients[1].re, 1.0);
    // −0.0 == 0.0 holds, so an equality check would miss a lost sign; only signbit shows it.
    EXPECT_TRUE(std::signbit(c.coefficients[1].im));
    EXPECT_EQ(c.coefficients[4].re, -8.0);
    ASSERT_EQ(c.roots.size(), 3u);
    EXPECT_EQ(c.roots[0].reHi, 2.0);
    EXPECT_TRUE(c.roots[0].wellDetermined);
    EXPECT_TRUE(std::signbit(c.roots[1].reLo));
    EXPECT_EQ(c.roots[1].imHi, 1.7320508075688772);
    EXPECT_EQ(c.roots[1].imLo, 1.0035084221806902e-16);
    EXPECT_EQ(c.roots[1].Nearest().im, 1.7320508075688772);
    EXPECT_EQ(c.roots[2].reHi, -INFINITY);
    // 5e-324 rounds to the smallest subnormal. A reader that took underflow for a failed
    // conversion would reject this row.
    EXPECT_EQ(c.roots[2].imHi, std::numeric_limits<double>::denorm_min());
    EXPECT_FALSE(c.roots[2].wellDetermined);
    // An equation of degree 0 has no root columns, so its line ends after the degree.
    EXPECT_EQ(cases[1].degree, 0);
    EXPECT_TRUE(cases[1].roots.empty());
}

TEST(CertifyCasesReader, RejectsMalformedLinesNamingThem)
{
    // Each root field is reHi, reLo, imHi, imLo, multiplicity and flag. The value 1 is no root of
    // X³ − 8, yet the line must load: the reader judges form, and the data tests further down
    // judge the values.
    const std::string good = std::string("f\tn\t") + kCoefficientsCubic + "\t3\t1 0 0 0 3 1\t1 0 0 0 3 1\t1 0 0 0 3 1";
    const struct {
        const char* what;
        std::string line;
    } cases[] = {
        {"too few columns", "f\tn\t0 0 0 0 0 0 0 0 0 0"},
        {"nine coefficient parts", "f\tn\t0 0 0 0 0 0 0 0 1\t0"},
        {"a word for a number", std::string("f\tn\t") + kCoefficientsCubic + "\tthree"},
        {"degree out of range", "f\tn\t0 0 0 0 0 0 0 0 1 0\t5"},
        {"a root missing", std::string("f\tn\t") + kCoefficientsCubic + "\t3\t1 0 0 0 3 1\t1 0 0 0 3 1"},
        {"a root too many", good + "\t1 0 0 0 3 1"},
        {"five fields in a root", std::string("f\tn\t") + kCoefficientsCubic + "\t3\t1 0 0 0 3\t1 0 0 0 3 1\t1 0 0 0 3 1"},
        {"multiplicity 0", std::string("f\tn\t") + kCoefficientsCubic + "\t3\t1 0 0 0 0 1\t1 0 0 0 3 1\t1 0 0 0 3 1"},
        {"flag 2", std::string("f\tn\t") + kCoefficientsCubic + "\t3\t1 0 0 0 3 2\t1 0 0 0 3 1\t1 0 0 0 3 1"},
        {"two spaces", std::string("f\tn\t") + kCoefficientsCubic + "\t3\t1  0 0 0 3 1\t1 0 0 0 3 1\t1 0 0 0 3 1"},
        {"trailing text", std::string("f\tn\t") + kCoefficientsCubic + "\t3\t1 0 0 0x 3 1\t1 0 0 0 3 1\t1 0 0 0 3 1"},
    };
    // The control: the good line loads by itself, so a rejection in the loop is due to the line
    // added after it. The temporary file lasts until the whole expression ends, so it still exists
    // while it is read.
    ASSERT_EQ(LoadCertifyCases(TemporaryFile("# ok\n" + good + "\n").Path()).size(), 1u);
    for (const auto& c : cases) {
        const TemporaryFile file("# comment\n" + good + "\n" + c.line + "\n");
        try {
            LoadCertifyCases(file.Path());
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << c.what << ": " << e.what();
        }
    }
    EXPECT_THROW(LoadCertifyCases(testing::TempDir() + "no-such-file.tsv"), std::runtime_error);
}

// Sets the four value parts only; multiplicity and flag keep what ReferenceRoot starts with.
ReferenceRoot Ref(double reHi, double reLo, double imHi = 0.0, double imLo = 0.0)
{
    ReferenceRoot r;
    r.reHi = reHi, r.reLo = reLo, r.imHi = imHi, r.imLo = imLo;
    return r;
}

TEST(CertifyCasesDistance, MeasuresAgainstTheDoubleDouble)
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    // The relative error is the distance over the reference's modulus: low parts 3e-17 and −4e-17
    // give 5e-17, and over |3 + 4i| = 5 that is 1e-17. With opposite roots of 1e308 the distance
    // overflows while the ratio is still 2, so the ratio cannot be had by dividing the returned
    // distance.
    const struct {
        const char* what;
        CComplex z;
        ReferenceRoot ref;
        double distance, relative;
    } cases[] = {
        {"only the low part differs", {1.0, 0.0}, Ref(1.0, 1e-17), 1e-17, 1e-17},
        {"both low parts", {3.0, 4.0}, Ref(3.0, 3e-17, 4.0, -4e-17), 5e-17, 1e-17},
        {"exact", {-5.0, 0.0}, Ref(-5.0, 0.0), 0.0, 0.0},
        {"huge, low parts only", {0.0, 1e300}, Ref(0.0, 0.0, 1e300, 3e283), 3e283, 3e-17},
        {"huge and opposite: beyond the range", {1e308, 0.0}, Ref(-1e308, 0.0), INFINITY, 2.0},
        {"huge in both parts", {1.5e308, 1.5e308}, Ref(1.5e308, 0.0, 1.5e308, 1e292), 1e292, 4.714045207910317e-17},
        {"subnormal", {3 * tiny, 0.0}, Ref(tiny, 0.0), 2 * tiny, 2.0},
        {"tiny root, subnormal error", {0.0, 0x1p-1000}, Ref(0.0, 0.0, 0x1p-1000, 0x1p-1060), 0x1p-1060, 0x1p-60},
        {"a zero reference: absolute", {3e-20, -4e-20}, Ref(0.0, 0.0), 5e-20, 5e-20},
        {"a reference beyond the range", {1e308, 0.0}, Ref(-INFINITY, 0.0), INFINITY, INFINITY},
    };
    // The equality comes first because inf − inf is NaN and would fail the tolerance. For an
    // expected 0 the tolerance is 0 too, so the match must be exact.
    const auto close = [](double a, double b) { return a == b || std::fabs(a - b) <= 1e-15 * b; };
    for (const auto& c : cases) {
        EXPECT_PRED2(close, DistanceToReference(c.z, c.ref), c.distance) << c.what;
        EXPECT_PRED2(close, RelativeErrorToReference(c.z, c.ref), c.relative) << c.what;
    }
    EXPECT_TRUE(std::isnan(DistanceToReference({NAN, 0.0}, Ref(1.0, 0.0))));
}

TEST(CertifyCasesPairing, FindsThePermutationWithTheSmallestWorstRelativeError)
{
    const std::vector<ReferenceRoot> refs = {Ref(1e-8, 0.0), Ref(2.0, 0.0), Ref(0.0, 0.0, -3.0, 0.0), Ref(1e6, 0.0)};
    // Entry i of the result is the index of the reference paired with computed root i. The worst
    // pair here is 1.1e-8 against 1e-8, a relative error of 0.1, though its absolute error is the
    // smallest nonzero one.
    EXPECT_EQ(PairRoots({{0.0, -3.0}, {1e6 + 1, 0.0}, {1.1e-8, 0.0}, {2.0, 1e-9}}, refs), (std::vector<int>{2, 3, 0, 1}));
    // A NaN root has no usable distance, so it must take the reference left over and not spoil the
    // exact match of 2.0.
    EXPECT_EQ(PairRoots({{NAN, 0.0}, {2.0, 0.0}}, {Ref(2.0, 0.0), Ref(5.0, 0.0)}), (std::vector<int>{1, 0}));
    EXPECT_THROW(PairRoots({{1.0, 0.0}}, refs), std::invalid_argument);
}

// ---------------------------------------------------------------------- the data itself

const std::vector<CertifyCase>& Cases()
{
    // Loaded on the first call, inside a test, so a load that throws fails that test and the next
    // call tries again. The vector then stays unchanged until exit, which lets
    // NamedRowsHoldTheKnownRoots keep pointers into it.
    static const std::vector<CertifyCase> cases = LoadCertifyCases(CertifyCasesPath());
    return cases;
}

std::string Where(const CertifyCase& c)
{
    return "line " + std::to_string(c.line) + " (" + c.name + ")";
}

bool SameRoot(const ReferenceRoot& a, const ReferenceRoot& b)
{
    return a.reHi == b.reHi && a.reLo == b.reLo && a.imHi == b.imHi && a.imLo == b.imLo;
}

TEST(CertifyCasesData, EveryFamilyIsThere)
{
    std::set<std::string> families;
    for (const CertifyCase& c : Cases()) families.insert(c.family);
    for (const char* family : {"named", "spread-real-cubic", "spread-real-quartic", "spread-complex-cubic",
                               "spread-complex-quartic", "stiff-cubic", "stiff-quartic", "cluster", "repeated-exact",
                               "repeated-irrational", "huge-tiny", "quadratic", "linear"}) {
        EXPECT_TRUE(families.count(family)) << family;
    }
}

TEST(CertifyCasesData, DegreesAndMultiplicitiesAreConsistent)
{
    for (const CertifyCase& c : Cases()) {
        const auto& k = c.coefficients;
        EXPECT_EQ(c.degree, FindDegree(k[0], k[1], k[2], k[3])) << Where(c);
        for (const ReferenceRoot& r : c.roots) {
            // A root is listed once per multiplicity and the count includes the root itself: a
            // simple root gives 1, and a double root stands in two columns, each marked 2.
            int equal = 0;
            for (const ReferenceRoot& s : c.roots) equal += SameRoot(r, s);
            EXPECT_EQ(equal, r.multiplicity) << Where(c) << ": root " << r.reHi << ", " << r.imHi;
            // A double-double: the low part is at most half a unit in the last place of the high one.
            for (const auto& [hi, lo] : {std::pair{r.reHi, r.reLo}, std::pair{r.imHi, r.imLo}}) {
                // For hi = 1 the gap is 2⁻⁵² and the limit 2⁻⁵³. For hi = 0 half the smallest
                // subnormal rounds to 0, so the low part must be 0. For an infinity the
                // subtraction gives NaN, hence the separate branch below.
                const double halfUlp = (std::nextafter(std::fabs(hi), INFINITY) - std::fabs(hi)) / 2;
                EXPECT_TRUE(std::isinf(hi) ? lo == 0.0 : std::fabs(lo) <= halfUlp) << Where(c) << ": " << hi << " " << lo;
            }
            if (r.wellDetermined) {
                for (double part : {r.reHi, r.imHi}) {
                    // Infinity and NaN fail the upper bound, so a root flagged well determined is
                    // finite; the text test further down steps around it on that ground.
                    EXPECT_TRUE(std::fabs(part) <= 1.7e308 && (part == 0.0 || std::fabs(part) >= 1e-300)) << Where(c);
                }
            }
        }
    }
}

// p(ref) in long double, with ref = hi + lo, against Σ|c_k||ref|^k: a reference right to
// far more digits than a double leaves only the long double's own rounding, below 1e-18
// (a double root alone, without its low part, exceeds 1e-17 for half the roots).
TEST(CertifyCasesData, EveryReferenceIsARootInLongDouble)
{
    for (const CertifyCase& c : Cases()) {
        for (const ReferenceRoot& r : c.roots) {
            // Horner's rule at an infinite point would give infinities or NaN, so such a reference
            // is only required not to be flagged.
            if (!std::isfinite(r.reHi) || !std::isfinite(r.imHi)) {
                EXPECT_FALSE(r.wellDetermined) << Where(c);
                continue;
            }
            // The cast has to come before the sum: in double, a low part of at most half a unit
            // would be rounded away. The 1e-18 bound likewise needs a long double more precise
            // than double.
            const long double x = static_cast<long double>(r.reHi) + r.reLo;
            const long double y = static_cast<long double>(r.imHi) + r.imLo;
            const long double modulus = std::hypot(x, y);
            long double pr = 0, pi = 0, size = 0;
            // coefficients[0] belongs to X⁴, so a cubic starts at index 1 and a linear equation at
            // 3.
            for (int k = 4 - c.degree; k <= 4; ++k) {
                // The new real part waits in re because the next line still needs the old pr.
                const long double re = pr * x - pi * y + c.coefficients[k].re;
                pi = pr * y + pi * x + c.coefficients[k].im;
                pr = re;
                // The same recurrence on moduli: X³ − 8 at 2 runs 1, 2, 4, 16, so the residual may
                // reach 1.6e-17.
                size = size * modulus + std::hypot(static_cast<long double>(c.coefficients[k].re), static_cast<long double>(c.coefficients[k].im));
            }
            // "At most" rather than "less than", since a zero root of an equation without a
            // constant term has both sides 0.
            EXPECT_LE(std::hypot(pr, pi), 1e-18L * size) << Where(c) << ": root " << r.reHi << ", " << r.imHi;
        }
    }
}

// The equations whose roots are known in closed form, against those roots.
TEST(CertifyCasesData, NamedRowsHoldTheKnownRoots)
{
    const struct {
        const char* name;
        CComplex root;
        int multiplicity;
        bool lowPartsZero; // an exact root, or one beyond the double range
    } expected[] = {
        {"named-cubic-1e6", {-999999.999999, 0.0}, 1, false},
        {"named-cubic-1e8-1-1e-8", {1.0, 0.0}, 1, true},
        {"named-cubic-1e8-1-1e-8", {-1e-8, 0.0}, 1, false},
        {"named-quadratic-1e11", {0.3, 0.0}, 1, false},
        {"named-quartic-double-5", {-5.0, 0.0}, 2, true},
        {"named-quartic-double-5", {-3.0, 0.0}, 1, true},
        {"named-x2-1e200x", {0.0, 0.0}, 1, true},
        {"named-x4-1e300", {0.0, -1e75}, 1, false},
        {"named-x4-1e-300", {-1e-75, 0.0}, 1, false},
        {"named-x3+i", {0.0, 1.0}, 1, true},
        {"named-x3+i", {0.8660254037844386, -0.5}, 1, false},
        {"named-x4-5x2-6", {0.0, -1.0}, 1, true},
        {"named-x4-5x2-6", {2.449489742783178, 0.0}, 1, false},
        {"named-x2-2x+5", {1.0, 2.0}, 1, true},
        {"named-x3-6x2+11x-6", {3.0, 0.0}, 1, true},
        {"named-x2-2-squared", {-1.4142135623730951, 0.0}, 2, false},
        {"named-1e-300x4+1e300x3+1", {-INFINITY, 0.0}, 1, true},
        {"named-1e-300x4+1e300x3+1", {-1e-100, 0.0}, 1, false},
    };
    std::map<std::string, const CertifyCase*> byName;
    for (const CertifyCase& c : Cases()) byName[c.name] = &c;
    for (const auto& e : expected) {
        // Stops the test before the lookup below, where operator[] would insert a null pointer for
        // a missing name.
        ASSERT_TRUE(byName.count(e.name)) << e.name;
        const CertifyCase& c = *byName[e.name];
        bool found = false;
        for (const ReferenceRoot& r : c.roots) {
            // Compares the high parts exactly, so each literal must round to the very double in
            // the data. A double root matches twice and both copies are checked.
            if (r.reHi != e.root.re || r.imHi != e.root.im) continue;
            found = true;
            EXPECT_EQ(r.multiplicity, e.multiplicity) << e.name;
            // Checked both ways: √6 must carry a nonzero low part, and so must −1e-8, which no
            // double holds exactly, while −5 must carry none.
            EXPECT_EQ(r.reLo == 0.0 && r.imLo == 0.0, e.lowPartsZero) << e.name;
        }
        EXPECT_TRUE(found) << e.name << ": no root " << e.root.re << ", " << e.root.im;
    }
}

// A well-determined root keeps its text anywhere within max(1e-9, 4 ulp) of each part, in
// the form its degree is shown in (the cubic's first root is tight, the others spaced; the
// forms differ only in spacing).
TEST(CertifyCasesData, WellDeterminedTextsDoNotChangeNearby)
{
    for (const CertifyCase& c : Cases()) {
        const auto text = [&](const CComplex& z) {
            return c.degree == 1 ? LinearForm(z) : c.degree == 4 ? TightForm(z) : SpacedForm(z);
        };
        for (const ReferenceRoot& r : c.roots) {
            if (!r.wellDetermined) continue;
            const CComplex z = r.Nearest();
            // The factor 0.9 keeps the step inside the window. Near 2 the 1e-9 wins and the step
            // is 9e-10; from 2²¹ upwards four units in the last place are larger and take over.
            // Each part has its own step, so a large real part does not widen the imaginary one.
            const double dr = 0.9 * std::max(1e-9, 4 * (std::nextafter(std::fabs(z.re), INFINITY) - std::fabs(z.re)));
            const double di = 0.9 * std::max(1e-9, 4 * (std::nextafter(std::fabs(z.im), INFINITY) - std::fabs(z.im)));
            for (const CComplex& near : {CComplex(z.re - dr, z.im), CComplex(z.re + dr, z.im), CComplex(z.re, z.im - di),
                                         CComplex(z.re, z.im + di)}) {
                EXPECT_EQ(text(near), text(z)) << Where(c) << ": root " << z.re << ", " << z.im;
            }
        }
    }
}

// What each hard family is meant to hold, in its data.
TEST(CertifyCasesData, FamiliesHoldWhatTheirNamesSay)
{
    for (const CertifyCase& c : Cases()) {
        int largest = 1;
        bool exactRepeated = false;
        for (const ReferenceRoot& r : c.roots) {
            largest = std::max(largest, r.multiplicity);
            // Zero low parts mean that the double itself is the repeated root, with no rounding.
            exactRepeated |= r.multiplicity > 1 && r.reLo == 0.0 && r.imLo == 0.0;
        }
        if (c.family == "repeated-exact") {
            EXPECT_TRUE(exactRepeated) << Where(c) << ": no exact repeated double root";
        } else if (c.family == "repeated-irrational") {
            EXPECT_EQ(largest, 2) << Where(c);
            EXPECT_FALSE(exactRepeated) << Where(c);
        } else if (c.family != "named") {
            // Named rows are exempt, as some of them hold double roots.
            EXPECT_EQ(largest, 1) << Where(c) << ": a multiple root";
        }
        if (c.family == "cluster") {
            // Two roots closer than 1e-3 of their size, though not equal.
            double closest = INFINITY;
            for (std::size_t i = 0; i < c.roots.size(); ++i) {
                for (std::size_t j = i + 1; j < c.roots.size(); ++j) {
                    const CComplex a = c.roots[i].Nearest();
                    closest = std::min(closest, RelativeErrorToReference(a, c.roots[j]));
                }
            }
            // closest starts at infinity, so a row with fewer than two roots fails here as well.
            EXPECT_LT(closest, 1e-3) << Where(c);
            EXPECT_GT(closest, 0.0) << Where(c);
        }
    }
}

} // namespace
