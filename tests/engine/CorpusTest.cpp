// The solver corpus: 840 equations with 60-digit reference roots and, for most, the
// exact texts the main window shows. One parameterised test per line of the file.
#include "core/SolveLogic.h"
#include "solver/RootStore.h"
#include "support/SolverCorpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

// Found by argument-dependent lookup, so it lives beside CorpusCase.
void PrintTo(const CorpusCase& c, std::ostream* os)
{
    *os << "corpus line " << c.line << " (" << c.family << ")";
}

namespace {

class SolverCorpus : public testing::TestWithParam<CorpusCase> {};

TEST_P(SolverCorpus, RootsWithinToleranceAndTextsExact)
{
    const CorpusCase& c = GetParam();
    const SolveOutcome outcome = SolveCoefficientSet(MakeCoefficientSet(c.coefficients));

    const CComplex* slots[] = {nullptr, g_linearRoot, g_quadraticRoots, g_cubicRoots, g_quarticRoots};
    ASSERT_EQ(static_cast<std::size_t>(c.degree), c.reference.size()) << "corpus line " << c.line;
    if (c.degree > 0) {
        const std::vector<CComplex> computed(slots[c.degree], slots[c.degree] + c.degree);
        std::ostringstream roots;
        roots.precision(17);
        for (const CComplex& z : computed) roots << ' ' << z.re << (z.im < 0 ? "" : "+") << z.im << 'i';
        EXPECT_LE(RelativeRootError(computed, c.reference), c.tolerance)
            << "corpus line " << c.line << " (" << c.family << "): roots" << roots.str();
    }
    if (c.checkTexts) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(outcome.solutions[k], c.texts[k]) << "corpus line " << c.line << " (" << c.family
                                                        << "), solution " << (k + 1);
        }
    }
}

std::vector<CorpusCase> Corpus()
{
    return LoadSolverCorpus(VELQUOR_CORPUS);
}

INSTANTIATE_TEST_SUITE_P(Corpus, SolverCorpus, testing::ValuesIn(Corpus()),
                         [](const testing::TestParamInfo<CorpusCase>& info) {
                             std::string name = info.param.family + "_line" + std::to_string(info.param.line);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(SolverCorpusFile, IsPresentAndComplete)
{
    // Guards against a truncated file silently running fewer cases.
    EXPECT_EQ(Corpus().size(), 840u);
}

} // namespace
