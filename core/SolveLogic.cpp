// The Solve command's logic.
#include "core/SolveLogic.h"

#include "certify/Certify.h"
#include "core/NumberParser.h"
#include "core/TextForms.h"
#include "res/Strings.h"
#include "solver/Degree.h"
#include "solver/RootStore.h"
#include "solver/Solvers.h"

// Turns a coefficient set into solution texts. The equation is solved first, then its roots are
// certified, and the texts, details and one-line output all read the certified values. A degree of
// 0 takes a separate path, where E alone decides between every number and no solution.
CCoefficientSet MakeCoefficientSet(const std::array<CComplex, 5>& coefficients)
{
    const auto& [a, b, c, d, e] = coefficients;
    // The texts stay empty, so each part counts as exactly its double.
    CCoefficientSet set;
    set.m_reA = a.re, set.m_reB = b.re, set.m_reC = c.re, set.m_reD = d.re, set.m_reE = e.re;
    set.m_imA = a.im, set.m_imB = b.im, set.m_imC = c.im, set.m_imD = d.im, set.m_imE = e.im;
    return set;
}

SolveOutcome SolveCoefficientSet(const CCoefficientSet& set, bool withDetails)
{
    const CComplex A = set.A(), B = set.B(), C = set.C(), D = set.D(), E = set.E();
    // Must run before RootSlots is read below: certification starts from the roots this call
    // stores.
    SolveEquation(A, B, C, D, E);

    const int degree = FindDegree(A, B, C, D);
    SolveOutcome outcome;
    // The exact forms cost a factorisation; only the details show them.
    outcome.roots = CertifyRoots({A, B, C, D, E}, degree > 0 ? RootSlots(degree) : nullptr, &set.texts, withDetails);
    auto root = [&](int k) { return outcome.roots.roots[k].value; };
    auto& t = outcome.solutions;
    switch (degree) {
    case 4:
        for (int k = 0; k < 4; ++k) {
            t[k] = TightForm(root(k));
        }
        break;
    case 3:
        t[0] = TightForm(root(0));
        t[1] = SpacedForm(root(1));
        t[2] = SpacedForm(root(2));
        break;
    case 2:
        t[0] = SpacedForm(root(0));
        t[1] = SpacedForm(root(1));
        break;
    case 1:
        // Both parts are written whatever their size or sign: 2 − 3i reads "2.000000 +
        // -3.000000i".
        t[0] = LinearForm(root(0));
        break;
    default:
        // FindDegree does not look at E. A nonzero E leaves all four texts empty, which raises the
        // warning below.
        if (!IsNonzero(E)) {
            outcome.rewriteCoefficients = true;
            t[0] = strings::kAllComplexNumbers;
        }
        break;
    }
    for (int k = 0; k < degree && withDetails; ++k) {
        outcome.details[k] = RootDetailText(outcome.roots.roots[k]);
    }
    outcome.showNoSolutionWarning = t[0].empty() && t[1].empty() && t[2].empty() && t[3].empty();
    return outcome;
}

std::array<std::string, 5> CoefficientTexts(const CCoefficientSet& set)
{
    // Parts under 0.000001 are dropped, so 2 + 1e-7i reads "2.000000".
    return {TightForm(set.A()), TightForm(set.B()), TightForm(set.C()), TightForm(set.D()),
            TightForm(set.E())};
}

std::string RootsLine(const SolveOutcome& outcome)
{
    const CertifiedRoots& roots = outcome.roots;
    if (roots.degree == 0) return outcome.rewriteCoefficients ? "all" : "none";
    std::string line;
    for (int k = 0; k < roots.degree; ++k) {
        if (k > 0) line += '\t';
        line += ShortestText(roots.roots[k].value.re);
        line += ' ';
        line += ShortestText(roots.roots[k].value.im);
    }
    return line;
}
