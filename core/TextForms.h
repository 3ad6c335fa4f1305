// Text forms of doubles and complex values, as the solution and coefficient fields show them.
#pragma once

#include "math/CComplex.h"

#include <string>

struct CertifiedRoot;

// A double as "%lf" prints it: fixed notation, six decimals, "-0.000000" for negative
// zero, every digit of the integer part (a value near 1e300 gives over 300 digits).
// NaN prints as "nan" and infinities as "inf" and "-inf".
std::string FormatFixed(double x);

// The three forms of a complex value. The tight and spaced forms show a part whose
// magnitude is below 1e-6 (or NaN) as absent: "3.000000", "2.000000i", and otherwise
// "re+imi" / "re + imi", or "re-imi" when the imaginary part is negative.
std::string TightForm(const CComplex& z);   // "-0.500000-0.866025i", "3.000000+0.000002i"
std::string SpacedForm(const CComplex& z);  // "-0.500000-0.866025i", "3.000000 + 0.000002i"
// Always "re + imi", whatever the parts: "2.000000 + -0.000000i".
std::string LinearForm(const CComplex& z);

// A complex value to full precision: each part in the shortest text that reads back to
// the same double, "-5", "1.4142135623730951", "2.5i", "-0.5-0.8660254037844386i".
std::string ShortestForm(const CComplex& z);

// What is known about a shown root, for its field's tooltip: the root to full precision
// (ShortestForm), its exact value where it has one that reads otherwise, its guaranteed
// error bound rounded up to two digits, and for a cluster that it is a repeated root and
// how many roots it holds: "-5.000000000000002  誤差 ≤ 3.1e-8  重解（2個）",
// "0.3333333333333333  厳密値 1/3  誤差 ≤ 1.9e-17", "1  誤差 0", "nan  誤差の保証なし".
// Beside an exact form written without powers the root is written without an exponent
// too, where that takes at most 24 digits: "0.0000001  厳密値 1/10000000", and
// "1000000  誤差 0" for the root 10⁶ (whose exact form is then the root's own text).
// A root whose rounding was left unproved (the time for it ran out) says so last:
// "1  誤差 ≤ 1.2e-300  丸めは未証明".
std::string RootDetailText(const CertifiedRoot& root);

// A nonnegative bound as two significant digits, never below the bound: 3.14e-8 → "3.2e-8";
// "inf" and "nan" for those.
std::string BoundText(double bound);
