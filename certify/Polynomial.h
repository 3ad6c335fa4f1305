// The equation's polynomial as the certification step evaluates it: plain and compensated
// Horner with error bounds, in coordinates scaled by powers of two so that nothing
// overflows or underflows for roots from about 1e-300 to 1e300.
#pragma once

#include "certify/ErrorFree.h"

#include <array>

namespace certify {

struct Polynomial {
    int degree = 0;
    std::array<Cx, 5> c{}; // c[k] is the coefficient of X^k; c[degree] is nonzero
    // |c_k|, and whether they fill size (MeasureCoefficients); the backward error takes them
    // from here instead of working them out at every root.
    std::array<double, 5> size{};
    bool measured = false;
    bool moderate = false; // every coefficient within 2^±400 (or zero); set with size
};

// Fills p.size and p.moderate.
void MeasureCoefficients(Polynomial& p);

// p(z) in the scaled coordinates z = y·2^pointExponent, p(z) = q(y)·2^valueExponent:
// value is q(y), bound ≥ |value − q(y)| (never zero), slope is q′(y) by plain Horner.
// (y·2^pointExponent may not hold z exactly where a part lies far below the other; the
// value is then that of the nearby point, which is all an estimate needs.)
struct Evaluation {
    Cx value;
    double bound = 0.0;
    Cx slope;
    int pointExponent = 0;
    int valueExponent = 0;
};

// Compensated Horner (EvaluateWide, FastPath.h) in the scaled coordinates: the value as
// accurate as if computed in twice the precision.
Evaluation EvaluateCompensated(const Polynomial& p, Cx z);

// The backward error |p(z)| / Σ|c_k|·|z|^k by plain Horner (scaled where the direct
// evaluation would leave the double range), and whether p(z) came out exactly zero.
// zero is only a hint; exact roots are proved by ExactQuotient (ExactDivision.h).
struct BackwardCheck {
    double beta = 0.0;
    bool zero = false;
    // |p(z)| and p′(z) in the coordinates of the evaluation (z = y·2^pointExponent).
    double valueSize = 0.0;
    Cx slope;
    int pointExponent = 0;

    // |p(z) / p′(z)|, the Newton step, which estimates how far z is from the root (infinite
    // where p′(z) = 0). Worked out only where it is asked for.
    double Step() const
    {
        const double slopeSize = Abs(slope);
        if (!(slopeSize > 0.0)) return INFINITY;
        return pointExponent == 0 ? valueSize / slopeSize : std::ldexp(valueSize / slopeSize, pointExponent);
    }
};
BackwardCheck BackwardError(const Polynomial& p, Cx z);

// The vertices of the upper convex hull of (k, log2|c_k|) from the lowest nonzero
// coefficient to the leading one, k ascending, in hull (their number returned), with the
// logs (−∞ for a zero coefficient) in logs[0, degree].
int NewtonPolygonHull(const Polynomial& p, int* hull, double* logs);

// The starting points of the Newton polygon (Bini): for each edge of the upper convex hull
// of (k, log|c_k|), as many points as the edge is long, on the circle of the radius the
// edge gives, turned a little from edge to edge. Writes degree points.
void NewtonPolygonPoints(const Polynomial& p, Cx* points);

} // namespace certify
