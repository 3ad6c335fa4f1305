// The certification step between the closed-form solvers and what the user sees: every
// shown root is the correctly rounded root of the equation as typed, with its exact
// multiplicity and a bound on its distance from that root.
#pragma once

#include "certify/RootTypes.h"
#include "math/CComplex.h"

#include <array>

// The five coefficients A (X⁴) to E (constant), as doubles, and the roots the closed
// formulas gave for the degree the degree rule finds (the root-store slots of that
// degree). The equation certified is the one typed where texts are given (0.1 is 1/10),
// else the one of the doubles. With exactForms, each root also gets its exact form where
// it has one (CertifiedRoot::exact): that factors a polynomial of degree up to eight, so
// it is worth its cost only where the forms are shown.
CertifiedRoots CertifyRoots(const std::array<CComplex, 5>& coefficients, const CComplex* formulaRoots,
                            const TypedTexts* texts = nullptr, bool exactForms = false);

// The same answer for programs, which have no formula roots to keep: a real equation is
// decided from its estimates in real arithmetic (RealEstimates.h) without running the
// formulas, anything else as CertifyRoots decides it after them. The roots in ascending
// order of real part, then imaginary part (ties by bound); a part proved zero is +0;
// refined is always true. Values and multiplicities are the same whichever path decided
// them (the bounds may differ). Uses the calling thread's root store.
CertifiedRoots CertifyEquation(const std::array<CComplex, 5>& coefficients, const TypedTexts* texts = nullptr,
                               bool exactForms = false);

namespace certify {

// Whether the error-free transformations are exact on this build (no fused multiply-add
// slipped in), checked once on real and complex data. Where they are not, every root is
// decided by exact and ball arithmetic instead.
bool SelfTestPasses();

// Off: every root is decided by exact and ball arithmetic, as on a build whose self-test
// fails (for comparing the two paths).
void SetFastPathEnabled(bool enabled);

// Frees what exact and ball arithmetic keep per thread (FLINT's and Arb's caches), for a
// thread that certified roots and is about to end.
void ReleaseThreadCaches();

} // namespace certify
