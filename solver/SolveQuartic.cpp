// SolveQuartic: Ferrari's method with a resolvent cubic.
//
// With X = t − b/(4a) the quartic becomes t⁴ + p·t² + q·t + r = 0. For a root y of the
// resolvent y³ − p·y² − 4r·y + (4pr − q²) = 0 and m = √(y − p) it splits into
//   (t² − m·t + y/2 + q/(2m)) · (t² + m·t + y/2 − q/(2m)).
// When y = p (which needs q = 0) the quartic is a quadratic in z = t² instead.
#include "solver/Solvers.h"

#include "solver/RootStore.h"

#include <cmath>

namespace {

const CComplex kOne(1.0, 0.0);

bool DiffersAsNumbers(double x, double y)
{
    // NaN on either side counts as equal.
    return x == x && y == y && x != y;
}

// z² + p·z + r = 0, then X = ±√z − s. The ± comes from multiplying by −1 + 0i.
// s is b / (4a), the same value for every root, so the caller forms it once; so is
// each √z, taken once for its two roots.
void SolveBiquadratic(const CComplex& s, const CComplex& p, const CComplex& r)
{
    SolveQuadratic(kOne, p, r);
    const CComplex root1 = Power(g_quadraticRoots[0], 0.5);
    const CComplex root2 = Power(g_quadraticRoots[1], 0.5);
    g_quarticRoots[0] = root1 - s;
    g_quarticRoots[1] = (root1 * g_minusOne) - s;
    g_quarticRoots[2] = root2 - s;
    g_quarticRoots[3] = (root2 * g_minusOne) - s;
}

// The two quadratic factors for the resolvent root y, each solved and shifted back by
// s = b / (4a).
void SolveByFactors(const CComplex& s, const CComplex& p, const CComplex& q, const CComplex& y)
{
    const CComplex m = Power(y - p, 0.5);
    const CComplex c1 = (y / 2.0) + (q / (2.0 * m));
    const CComplex c2 = (y / 2.0) - (q / (2.0 * m));

    SolveQuadratic(kOne, (-1.0) * m, c1);
    g_quarticRoots[0] = g_quadraticRoots[0] - s;
    g_quarticRoots[1] = g_quadraticRoots[1] - s;

    SolveQuadratic(kOne, m, c2);
    g_quarticRoots[2] = g_quadraticRoots[0] - s;
    g_quarticRoots[3] = g_quadraticRoots[1] - s;
}

} // namespace

void SolveQuartic(CComplex a, CComplex b, CComplex c, CComplex d, CComplex e)
{
    const CComplex p = (c / a) - (((3.0 * b) * b) / ((8.0 * a) * a));
    const CComplex q = ((((b * b) * b) / (((8.0 * a) * a) * a)) - ((b * c) / ((2.0 * a) * a))) + (d / a);
    const CComplex r = ((((((((-3.0) * b) * b) * b) * b) / ((((256.0 * a) * a) * a) * a))
                         + (((b * b) * c) / (((16.0 * a) * a) * a)))
                        - ((b * d) / ((4.0 * a) * a)))
                       + (e / a);

    // The shift back from t to X, the same for all four roots.
    const CComplex s = b / (4.0 * a);

    SolveCubic(kOne, (-1.0) * p, (-4.0) * r, ((4.0 * p) * r) - (q * q));
    const CComplex y = g_cubicRoots[0];

    // Yes, exact comparisons: y = p is the biquadratic case, and a resolvent root with a
    // NaN part (from infinite or overflowing coefficients) also goes that way.
    if (!DiffersAsNumbers(y.re, p.re) && !DiffersAsNumbers(y.im, p.im)) {
        SolveBiquadratic(s, p, r);
        return;
    }

    // y missed p by a rounding error only: then m is nearly zero and the factors
    // degenerate into t² ± m·t + y/2, giving ±√(−p/2) twice (X⁴ − 5X² − 6 = 0, X⁴ − 6 = 0).
    // It is degenerate when the first resolvent root lies within 1e-6 of p compared
    // with the others, and they are not all close to p for the equation's scale.
    double distance[3];
    int farthest = 0;
    for (int k = 0; k < 3; ++k) {
        distance[k] = Modulus(g_cubicRoots[k] - p);
        if (distance[k] > distance[farthest]) {
            farthest = k;
        }
    }
    // The scale is needed only when the first test holds, which it rarely does.
    if (distance[0] < 1e-6 * distance[farthest]) {
        const double scale = (s.re * s.re + s.im * s.im) + Modulus(p) + std::sqrt(Modulus(r));
        if (distance[farthest] > 1e-6 * scale) {
            if (q.re == 0.0 && q.im == 0.0) {
                SolveBiquadratic(s, p, r);
            } else {
                SolveByFactors(s, p, q, g_cubicRoots[farthest]);
            }
            return;
        }
    }

    SolveByFactors(s, p, q, y);
}
