// A coefficient set as typed in the window or a line of the companion: each part's text
// parsed as the program parses it, its double and its exact decimal text. For the tests
// of the typed equation (they link the core target).
#pragma once

#include "core/NumberParser.h"
#include "core/SolveLogic.h"

#include <array>
#include <string>

// re and im of A (X⁴) to E; ok turns false where a text is not a number.
inline CCoefficientSet TypedCoefficients(const std::array<std::string, 5>& re,
                                         const std::array<std::string, 5>& im, bool& ok)
{
    CCoefficientSet set;
    double* reParts[5] = {&set.m_reA, &set.m_reB, &set.m_reC, &set.m_reD, &set.m_reE};
    double* imParts[5] = {&set.m_imA, &set.m_imB, &set.m_imC, &set.m_imD, &set.m_imE};
    ok = true;
    for (int k = 0; k < 5; ++k) {
        const ParseResult a = ParseNumber(re[k]), b = ParseNumber(im[k]);
        ok = ok && a && b;
        *reParts[k] = a.value;
        *imParts[k] = b.value;
        set.texts.re[k] = a.text;
        set.texts.im[k] = b.text;
    }
    return set;
}

// The same with real coefficients.
inline CCoefficientSet TypedCoefficients(const std::array<std::string, 5>& re, bool& ok)
{
    return TypedCoefficients(re, {"0", "0", "0", "0", "0"}, ok);
}
