// The Solve command's logic, free of any window: from the coefficient set to the four
// solution texts, the no-solution warning and the all-zero rewrite of the coefficients.
#pragma once

#include "certify/RootTypes.h"
#include "math/CComplex.h"

#include <array>
#include <string>

// The ten doubles of A·X⁴ + B·X³ + C·X² + D·X + E = 0: real parts A to E, then
// imaginary parts A to E.
struct CCoefficientSet {
    double m_reA = 0.0, m_reB = 0.0, m_reC = 0.0, m_reD = 0.0, m_reE = 0.0;
    double m_imA = 0.0, m_imB = 0.0, m_imC = 0.0, m_imD = 0.0, m_imE = 0.0;

    CComplex A() const { return {m_reA, m_imA}; }
    CComplex B() const { return {m_reB, m_imB}; }
    CComplex C() const { return {m_reC, m_imC}; }
    CComplex D() const { return {m_reD, m_imD}; }
    CComplex E() const { return {m_reE, m_imE}; }

    // The texts the ten parts were typed as, in plain ASCII; an empty text means the part
    // is exactly its double. The roots shown are those of the equation typed.
    TypedTexts texts;
};

// The set of the equation with these five coefficients, A (the X⁴ coefficient) first: the
// one place that knows which field holds which part.
CCoefficientSet MakeCoefficientSet(const std::array<CComplex, 5>& coefficients);

struct SolveOutcome {
    // Solutions 1 to 4, in that order; unused ones are empty.
    std::array<std::string, 4> solutions;
    // All four texts are empty: only E is nonzero and there is no solution.
    bool showNoSolutionWarning = false;
    // Every coefficient is zero: the five coefficient fields are rewritten with
    // kZeroCoefficientText before the solutions are set.
    bool rewriteCoefficients = false;
    // The roots the texts were made from, with what is known about each: the formulas'
    // roots where they certify, refined ones where they do not.
    CertifiedRoots roots;
    // For each used solution field, what is known about its root (RootDetailText).
    std::array<std::string, 4> details;
};

// The text the coefficient fields receive when every coefficient is zero.
inline constexpr const char kZeroCoefficientText[] = "0.000000";

// Runs SolveEquation on the set, certifies its roots, and builds the texts of the degree
// found from the certified roots (the root store keeps the formulas' values): quartic roots
// in the tight form; the first cubic root tight and the other two spaced; quadratic
// roots spaced; the linear root in the linear form.
// The roots are certified either way (their values, bounds and multiplicities); with
// withDetails the exact forms are found too (a factorisation, the one costly step the
// texts do not need) and the details (tooltip texts) are written, else they stay empty.
SolveOutcome SolveCoefficientSet(const CCoefficientSet& set, bool withDetails = true);

// The roots as velquor-solve --roots prints them, without the line feed: "RE IM" in their
// shortest texts, separated by tabs; "none" or "all" for degree 0.
std::string RootsLine(const SolveOutcome& outcome);

// The five coefficient texts the Input command shows, in the tight form, A to E.
std::array<std::string, 5> CoefficientTexts(const CCoefficientSet& set);
