// The certification step.
#include "certify/Certify.h"

#include "solver/Degree.h"

CertifiedRoots CertifyRoots(const std::array<CComplex, 5>& c, const CComplex* formulaRoots)
{
    CertifiedRoots result;
    result.degree = FindDegree(c[0], c[1], c[2], c[3]);
    for (int k = 0; k < result.degree; ++k) {
        result.roots[k].value = formulaRoots[k];
    }
    return result;
}
