// The closed-form solvers. Each takes its coefficients by value, highest power first,
// assumes the leading one is nonzero, and writes its group of the root store.
#pragma once

#include "math/CComplex.h"

// Solves A·X⁴ + B·X³ + C·X² + D·X + E = 0 with the solver of the degree that the
// highest nonzero coefficient sets; with only E nonzero, or nothing, no slot changes.
void SolveEquation(CComplex A, CComplex B, CComplex C, CComplex D, CComplex E);

// a·X + b = 0 → g_linearRoot.
void SolveLinear(CComplex a, CComplex b);
// a·X² + b·X + c = 0 → g_quadraticRoots.
void SolveQuadratic(CComplex a, CComplex b, CComplex c);
// a·X³ + b·X² + c·X + d = 0 by Cardano's formula → g_cubicRoots.
void SolveCubic(CComplex a, CComplex b, CComplex c, CComplex d);
// a·X⁴ + b·X³ + c·X² + d·X + e = 0 by Ferrari's method → g_quarticRoots
// (overwrites g_cubicRoots and g_quadraticRoots on the way).
void SolveQuartic(CComplex a, CComplex b, CComplex c, CComplex d, CComplex e);
