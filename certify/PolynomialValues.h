// The equation's polynomial at sample points, exactly: for the graph of y = p(x), whose
// values near repeated roots are all rounding error in double and overflow or underflow
// for large and small coefficients and points.
#pragma once

#include "certify/RootTypes.h"

#include <array>
#include <cmath>
#include <vector>

namespace certify {

// The value of the typed real polynomial at a double x, known exactly: its sign, its
// magnitude as a decimal logarithm (−inf for 0) and the nearest double (±inf beyond the
// double range, 0 or a subnormal where it underflows).
struct PlotValue {
    int sign = 0;                      // −1, 0, +1: exact
    double log10Magnitude = -INFINITY; // log10 |p(x)| to about 1e-12 relative or better
    double value = 0.0;                // p(x) rounded to nearest double, ties to even
};

// p(x) at each x of xs for the equation's real parts as typed (imaginary parts ignored;
// call only for real coefficients). coefficients A..E as doubles (A is X⁴), texts the
// typed decimal texts (may be nullptr: each part is exactly its double). The degree is
// the degree rule's (FindDegree on the doubles), as for the roots; the parts above it are
// left out.
//
// x = ±inf gives the limit: the sign of the highest nonzero term there, log10 +inf and
// value ±inf (a constant keeps its value). A NaN x, or a part within the degree that is
// not finite and has no decimal text, gives {0, NaN, NaN}.
std::vector<PlotValue> PlotValues(const std::array<CComplex, 5>& coefficients, const TypedTexts* texts,
                                  const std::vector<double>& xs);

} // namespace certify
