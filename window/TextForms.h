// Text forms of doubles and complex values, as the solution and coefficient fields show them.
#pragma once

#include "math/CComplex.h"

#include <string>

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
