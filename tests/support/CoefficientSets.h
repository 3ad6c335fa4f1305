// The coefficient set of five complex coefficients, A (X⁴) first, for tests that state
// their equations that way.
#pragma once

#include "core/SolveLogic.h"
#include "math/CComplex.h"

#include <array>

inline CCoefficientSet MakeCoefficientSet(const std::array<CComplex, 5>& c)
{
    CCoefficientSet set;
    set.m_reA = c[0].re, set.m_imA = c[0].im, set.m_reB = c[1].re, set.m_imB = c[1].im;
    set.m_reC = c[2].re, set.m_imC = c[2].im, set.m_reD = c[3].re, set.m_imD = c[3].im;
    set.m_reE = c[4].re, set.m_imE = c[4].im;
    return set;
}
