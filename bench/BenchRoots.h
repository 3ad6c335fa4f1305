// The roots the benchmarks compare: Velquor's closed formulas, Velquor certified, and
// Eigen's companion-matrix solver, each for one equation of a known degree.
#pragma once

#include "certify/Certify.h"
#include "math/CComplex.h"
#include "solver/RootStore.h"
#include "solver/Solvers.h"

#include <unsupported/Eigen/Polynomials>

#include <array>
#include <complex>
#include <vector>

using Coefficients = std::array<CComplex, 5>;

// The closed formulas' roots of an equation of that degree, as the root store holds them.
inline std::vector<CComplex> FormulaRoots(const Coefficients& c, int degree)
{
    SolveEquation(c[0], c[1], c[2], c[3], c[4]);
    if (degree == 0) return {};
    return std::vector<CComplex>(RootSlots(degree), RootSlots(degree) + degree);
}

// SolveEquation, then the certification of its roots.
inline CertifiedRoots CertifiedSolve(const Coefficients& c, int degree)
{
    SolveEquation(c[0], c[1], c[2], c[3], c[4]);
    return CertifyRoots(c, RootSlots(degree));
}

// Eigen wants the polynomial in rising powers: constant term first.
template <int N>
Eigen::Matrix<std::complex<double>, N + 1, 1> EigenPolynomial(const Coefficients& c)
{
    Eigen::Matrix<std::complex<double>, N + 1, 1> poly;
    for (int k = 0; k <= N; ++k) poly[k] = std::complex<double>(c[4 - k].re, c[4 - k].im);
    return poly;
}

template <int N>
std::vector<CComplex> EigenRootsOf(const Coefficients& c)
{
    Eigen::PolynomialSolver<std::complex<double>, N> solver(EigenPolynomial<N>(c));
    std::vector<CComplex> roots;
    for (int k = 0; k < N; ++k) roots.emplace_back(solver.roots()[k].real(), solver.roots()[k].imag());
    return roots;
}

// The equation as a polynomial of the given degree (the leading coefficients above it are zero).
inline std::vector<CComplex> EigenRoots(const Coefficients& c, int degree)
{
    switch (degree) {
    case 4: return EigenRootsOf<4>(c);
    case 3: return EigenRootsOf<3>(c);
    case 2: return EigenRootsOf<2>(c);
    case 1: return EigenRootsOf<1>(c);
    default: return {};
    }
}
