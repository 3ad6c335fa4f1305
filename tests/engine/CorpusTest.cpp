// The solver corpus: 840 equations with 60-digit reference roots and, for most, the
// exact texts the main window shows. One parameterised test per line of the file.
#include "solver/Degree.h"
#include "solver/RootStore.h"
#include "solver/Solvers.h"
#include "window/SolveLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CorpusCase {
    int line = 0;
    std::string family;
    std::array<double, 10> coefficients{}; // re A, im A, re B, im B, ... re E, im E
    std::vector<CComplex> reference;
    double tolerance = 0.0;
    bool checkTexts = false;
    std::array<std::string, 4> texts;
};

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> columns;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        columns.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return columns;
        start = tab + 1;
    }
}

std::vector<double> ReadDoubles(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::vector<double> values;
    for (double value; in >> value;) values.push_back(value);
    return values;
}

std::vector<CorpusCase> LoadCorpus()
{
    std::ifstream in(VELQUOR_CORPUS);
    std::vector<CorpusCase> cases;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> columns = SplitTabs(line);
        CorpusCase c;
        c.line = number;
        c.family = columns.at(0);
        const std::vector<double> coefficients = ReadDoubles(columns.at(1));
        std::copy_n(coefficients.begin(), 10, c.coefficients.begin());
        const std::vector<double> roots = ReadDoubles(columns.at(2));
        for (std::size_t k = 0; k + 1 < roots.size(); k += 2) c.reference.emplace_back(roots[k], roots[k + 1]);
        c.tolerance = std::stod(columns.at(3));
        c.checkTexts = columns.at(4) != "*";
        for (int k = 0; k < 4; ++k) c.texts[k] = columns.at(4 + k);
        cases.push_back(c);
    }
    return cases;
}

// The largest distance between computed and reference roots under the best pairing.
double BestPairingError(const std::vector<CComplex>& computed, const std::vector<CComplex>& reference)
{
    std::vector<int> order(reference.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
    double best = INFINITY;
    do {
        double worst = 0.0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const CComplex& r = reference[order[k]];
            worst = std::max(worst, std::hypot(computed[k].re - r.re, computed[k].im - r.im));
        }
        if (!(worst >= best)) best = worst; // NaN never beats a number
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

void PrintTo(const CorpusCase& c, std::ostream* os)
{
    *os << "corpus line " << c.line << " (" << c.family << ")";
}

class SolverCorpus : public testing::TestWithParam<CorpusCase> {};

TEST_P(SolverCorpus, RootsWithinToleranceAndTextsExact)
{
    const CorpusCase& c = GetParam();
    CCoefficientSet set;
    set.m_reA = c.coefficients[0], set.m_imA = c.coefficients[1];
    set.m_reB = c.coefficients[2], set.m_imB = c.coefficients[3];
    set.m_reC = c.coefficients[4], set.m_imC = c.coefficients[5];
    set.m_reD = c.coefficients[6], set.m_imD = c.coefficients[7];
    set.m_reE = c.coefficients[8], set.m_imE = c.coefficients[9];
    const SolveOutcome outcome = SolveCoefficientSet(set);

    const CComplex* slots[] = {nullptr, g_linearRoot, g_quadraticRoots, g_cubicRoots, g_quarticRoots};
    const int degree = FindDegree(set.A(), set.B(), set.C(), set.D());
    ASSERT_EQ(static_cast<std::size_t>(degree), c.reference.size()) << "corpus line " << c.line;
    const std::vector<CComplex> computed(slots[degree], slots[degree] + degree);

    if (degree > 0) {
        double largest = 0.0;
        for (const CComplex& r : c.reference) largest = std::max(largest, std::hypot(r.re, r.im));
        // All-zero reference roots (2X² = 0) have no scale: the error is absolute there.
        const double error = BestPairingError(computed, c.reference);
        const double relative = largest > 0.0 ? error / largest : error;
        std::ostringstream roots;
        roots.precision(17);
        for (const CComplex& z : computed) roots << ' ' << z.re << (z.im < 0 ? "" : "+") << z.im << 'i';
        EXPECT_LE(relative, c.tolerance) << "corpus line " << c.line << " (" << c.family
                                         << "): roots" << roots.str();
    }
    if (c.checkTexts) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(outcome.solutions[k], c.texts[k]) << "corpus line " << c.line << " (" << c.family
                                                        << "), solution " << (k + 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, SolverCorpus, testing::ValuesIn(LoadCorpus()),
                         [](const testing::TestParamInfo<CorpusCase>& info) {
                             std::string name = info.param.family + "_line" + std::to_string(info.param.line);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(SolverCorpusFile, IsPresentAndComplete)
{
    // Guards against a missing or truncated file silently running no cases.
    EXPECT_EQ(LoadCorpus().size(), 840u);
}

} // namespace
