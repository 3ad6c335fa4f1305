// The degree rule shared by SolveEquation and the Solve command.
#pragma once

#include "math/CComplex.h"

// Nonzero means a part compares unequal to 0.0, exactly: −0 is zero, and so is NaN
// (NaN != 0.0 is true, so it is tested explicitly).
inline bool IsNonzero(const CComplex& z)
{
    return (z.re != 0.0 && z.re == z.re) || (z.im != 0.0 && z.im == z.im);
}

// The degree of A·X⁴ + B·X³ + C·X² + D·X + E: the power of the highest nonzero
// coefficient, 0 when only E (or nothing) is nonzero.
inline int FindDegree(const CComplex& a, const CComplex& b, const CComplex& c, const CComplex& d)
{
    if (IsNonzero(a)) return 4;
    if (IsNonzero(b)) return 3;
    if (IsNonzero(c)) return 2;
    if (IsNonzero(d)) return 1;
    return 0;
}
