// Evaluating the equation's polynomial with error bounds, exact deflation, Newton polygon.
#include "certify/Polynomial.h"

#include "certify/FastPath.h"
#include "math/CorrectMath.h"

#include <algorithm>
#include <climits>
#include <numbers>

namespace certify {

namespace {

bool IsZero(Cx z) { return z.re == 0.0 && z.im == 0.0; }

// p in the coordinates z = y·2^pointExponent, p(z) = q(y)·2^valueExponent, with every
// coefficient of q and every part of y below 2 in magnitude. Coefficients far below the
// largest term may lose bits (become subnormal) in the scaling; the error bounds carry a
// floor for that.
struct ScaledProblem {
    std::array<Cx, 5> q{};
    Cx y;
    int pointExponent = 0;
    int valueExponent = 0;
};

// Whether p can be evaluated at z as it stands: every term |c_k|·|z|^k within 2^±800,
// far from overflow and from underflow of the products' errors. The usual case, and much
// cheaper than scaling.
bool ModerateCoefficients(const Polynomial& p)
{
    for (int k = 0; k <= p.degree; ++k) {
        const double c = LargestPart(p.c[k]);
        if (c != 0.0 && !(c > 0x1p-400 && c < 0x1p400)) return false;
    }
    return true;
}

bool NeedsNoScaling(const Polynomial& p, Cx z)
{
    const double big = LargestPart(z);
    if (big != 0.0 && !(big > 0x1p-100 && big < 0x1p100)) return false;
    return p.measured ? p.moderate : ModerateCoefficients(p);
}

ScaledProblem Scale(const Polynomial& p, Cx z)
{
    ScaledProblem s;
    if (NeedsNoScaling(p, z)) {
        s.q = p.c;
        s.y = z;
        return s;
    }
    const double big = LargestPart(z);
    s.pointExponent = big == 0.0 ? 0 : std::ilogb(big) + 1;
    s.y = Scaled(z, -s.pointExponent);
    int top = INT_MIN;
    for (int k = 0; k <= p.degree; ++k) {
        if (!IsZero(p.c[k])) {
            top = std::max(top, std::ilogb(LargestPart(p.c[k])) + 1 + k * s.pointExponent);
        }
    }
    s.valueExponent = top == INT_MIN ? 0 : top;
    for (int k = 0; k <= p.degree; ++k) {
        s.q[k] = Scaled(p.c[k], k * s.pointExponent - s.valueExponent);
    }
    return s;
}


// Horner for q(y) and q′(y) together.
Cx PlainHorner(const std::array<Cx, 5>& q, int degree, Cx y, Cx& slope)
{
    Cx h = q[degree];
    slope = {};
    for (int k = degree - 1; k >= 0; --k) {
        slope = slope * y + h;
        h = h * y + q[k];
    }
    return h;
}

double MagnitudeHorner(const std::array<Cx, 5>& q, int degree, double r)
{
    double m = Abs(q[degree]);
    for (int k = degree - 1; k >= 0; --k) {
        m = m * r + Abs(q[k]);
    }
    return m;
}

} // namespace

Evaluation EvaluateCompensated(const Polynomial& p, Cx z)
{
    // The fast path's compensated Horner (the one evaluation with its error bound), on the
    // scaled coefficients taken as exact.
    const ScaledProblem s = Scale(p, z);
    WidePolynomial q;
    q.degree = p.degree;
    for (int k = 0; k <= p.degree; ++k) q.c[k].hi = s.q[k];
    const WideEvaluation wide = EvaluateWide(q, s.y);
    Evaluation ev;
    ev.value = wide.value;
    ev.bound = wide.valueError.Value();
    ev.slope = wide.slope;
    ev.pointExponent = s.pointExponent;
    ev.valueExponent = s.valueExponent;
    return ev;
}

BackwardCheck BackwardError(const Polynomial& p, Cx z)
{
    BackwardCheck check;
    if (!IsFinite(z)) {
        check.beta = INFINITY;
        return check;
    }
    Cx value, slope;
    double magnitude;
    int pointExponent = 0;
    if (p.measured && NeedsNoScaling(p, z)) {
        // The usual case: the coefficients' moduli are known already.
        value = PlainHorner(p.c, p.degree, z, slope);
        const double r = Abs(z);
        magnitude = p.size[p.degree];
        for (int k = p.degree - 1; k >= 0; --k) magnitude = magnitude * r + p.size[k];
    } else {
        const ScaledProblem s = Scale(p, z);
        value = PlainHorner(s.q, p.degree, s.y, slope);
        magnitude = MagnitudeHorner(s.q, p.degree, Abs(s.y));
        pointExponent = s.pointExponent;
    }
    check.zero = IsZero(value);
    check.valueSize = Abs(value);
    check.beta = magnitude > 0.0 ? check.valueSize / magnitude : (check.zero ? 0.0 : INFINITY);
    check.slope = slope;
    check.pointExponent = pointExponent;
    return check;
}

void MeasureCoefficients(Polynomial& p)
{
    for (int k = 0; k <= p.degree; ++k) p.size[k] = Abs(p.c[k]);
    p.moderate = ModerateCoefficients(p);
    p.measured = true;
}

int NewtonPolygonHull(const Polynomial& p, int* hull, double* logs)
{
    const int n = p.degree;
    int lowest = 0;
    while (lowest < n && IsZero(p.c[lowest])) ++lowest;
    for (int k = 0; k <= n; ++k) {
        logs[k] = IsZero(p.c[k]) ? -INFINITY : correct::Log2(Abs(p.c[k]));
    }
    // Upper convex hull of (k, log2|c_k|) from the lowest nonzero coefficient to the leading one.
    int size = 0;
    for (int k = lowest; k <= n; ++k) {
        if (logs[k] == -INFINITY) continue;
        while (size >= 2) {
            const int a = hull[size - 2], b = hull[size - 1];
            // b lies on or below the line from a to k: drop it.
            if ((logs[b] - logs[a]) * (k - a) <= (logs[k] - logs[a]) * (b - a)) {
                --size;
            } else {
                break;
            }
        }
        hull[size++] = k;
    }
    return size;
}

void NewtonPolygonPoints(const Polynomial& p, Cx* points)
{
    const int n = p.degree;
    double logs[5];
    int hull[5];
    const int size = NewtonPolygonHull(p, hull, logs);
    const int lowest = hull[0];
    for (int k = 0; k < lowest; ++k) points[k] = Cx{};
    int slot = lowest;
    for (int edge = 0; edge + 1 < size; ++edge) {
        const int i = hull[edge], j = hull[edge + 1];
        const int count = j - i;
        const double radius = correct::Exp2((logs[i] - logs[j]) / count);
        for (int t = 0; t < count; ++t) {
            const double angle = 2.0 * std::numbers::pi * t / count + 2.0 * std::numbers::pi * edge / n + 0.4;
            double sine, cosine;
            correct::SinCos(angle, sine, cosine);
            points[slot++] = {radius * cosine, radius * sine};
        }
    }
}

} // namespace certify
