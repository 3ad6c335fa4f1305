// The Solve command's logic.
#include "window/SolveLogic.h"

#include "res/Strings.h"
#include "solver/Degree.h"
#include "solver/RootStore.h"
#include "solver/Solvers.h"
#include "window/TextForms.h"

// Solves the equation with coefficients A to E and turns its roots into display texts.
// SolveEquation has to run first, because the texts are read from global root arrays; FindDegree
// then picks the array, and slots beyond the degree stay empty.
SolveOutcome SolveCoefficientSet(const CCoefficientSet& set)
{
    const CComplex A = set.A(), B = set.B(), C = set.C(), D = set.D(), E = set.E();
    SolveEquation(A, B, C, D, E);

    SolveOutcome outcome;
    auto& t = outcome.solutions;
    switch (FindDegree(A, B, C, D)) {
    case 4:
        for (int k = 0; k < 4; ++k) {
            t[k] = TightForm(g_quarticRoots[k]);
        }
        break;
    case 3:
        t[0] = TightForm(g_cubicRoots[0]);
        t[1] = SpacedForm(g_cubicRoots[1]);
        t[2] = SpacedForm(g_cubicRoots[2]);
        break;
    case 2:
        t[0] = SpacedForm(g_quadraticRoots[0]);
        t[1] = SpacedForm(g_quadraticRoots[1]);
        break;
    case 1:
        // LinearForm keeps both parts, so a root of 2 reads "2.000000 + 0.000000i", not
        // "2.000000".
        t[0] = LinearForm(g_linearRoot[0]);
        break;
    default:
        // A nonzero constant, say E = 5, leaves all four texts empty, which raises the warning
        // below.
        if (!IsNonzero(E)) {
            outcome.rewriteCoefficients = true;
            t[0] = strings::kAllComplexNumbers;
        }
        break;
    }
    outcome.showNoSolutionWarning = t[0].empty() && t[1].empty() && t[2].empty() && t[3].empty();
    return outcome;
}

std::array<std::string, 5> CoefficientTexts(const CCoefficientSet& set)
{
    // Parts under 1e-6 are lost here: 0.0000001 gives "0.000000".
    return {TightForm(set.A()), TightForm(set.B()), TightForm(set.C()), TightForm(set.D()),
            TightForm(set.E())};
}
