// Fuzzes the Solve logic with arbitrary coefficient sets: no crash, no sanitizer report,
// every text well-formed for its degree, and every certified root consistent: a root that
// was not refined is the formula's to the bit, a bound is a finite, nonnegative radius
// about a finite root, and a root of multiplicity m fills m slots.
#include "core/SolveLogic.h"
#include "res/Strings.h"
#include "solver/Degree.h"
#include "solver/RootStore.h"
#include "support/TextChecks.h"

#include "FuzzCheck.h"

#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double parts[10] = {};
    std::memcpy(parts, data, size < sizeof parts ? size : sizeof parts);
    // Five (re, im) pairs, A first.
    const CCoefficientSet set = MakeCoefficientSet(
        {{{parts[0], parts[1]}, {parts[2], parts[3]}, {parts[4], parts[5]}, {parts[6], parts[7]}, {parts[8], parts[9]}}});

    const SolveOutcome outcome = SolveCoefficientSet(set);
    const auto& t = outcome.solutions;
    const int degree = outcome.roots.degree;
    Check(degree == FindDegree(set.A(), set.B(), set.C(), set.D()));
    Check(textchecks::SolutionTextsProblem(t, degree).empty());
    if (degree == 0) Check(IsNonzero(set.E()) ? t[0].empty() : t[0] == strings::kAllComplexNumbers);
    for (int k = 0; k < degree; ++k) {
        const CertifiedRoot& root = outcome.roots.roots[k];
        if (!root.refined) Check(std::memcmp(&root.value, &RootSlots(degree)[k], sizeof root.value) == 0);
        if (root.bounded) {
            Check(std::isfinite(root.value.re) && std::isfinite(root.value.im));
            Check(std::isfinite(root.radius) && root.radius >= 0.0);
        }
        Check(root.multiplicity >= 1 && root.multiplicity <= degree);
        // A root of multiplicity m stands in m slots with the same value (distinct roots
        // closer than a rounding cell may share a value too).
        if (root.bounded) {
            int same = 0;
            for (int j = 0; j < degree; ++j) {
                const CertifiedRoot& other = outcome.roots.roots[j];
                same += other.bounded && other.value.re == root.value.re && other.value.im == root.value.im;
            }
            Check(same >= root.multiplicity);
        }
        Check(!outcome.details[k].empty());
    }
    Check(outcome.showNoSolutionWarning == (t[0].empty() && t[1].empty() && t[2].empty() && t[3].empty()));
    Check(outcome.rewriteCoefficients == (t[0] == strings::kAllComplexNumbers));
    return 0;
}
