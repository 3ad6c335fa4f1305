// Real roots and quadratic factors of real equations, in double: the published way of
// solving a real quartic without complex arithmetic (the resolvent cubic's largest real
// root, the split into two real quadratics, Newton's method on the four coefficients of the
// split, the quadratic formula without cancellation), and the same for cubics.
#include "certify/RealEstimates.h"

#include "certify/FastRules.h"
#include "math/CorrectMath.h"
#include "math/DoubleDouble.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace certify {
namespace {

// Solves J·x = f in place (x in f) by Gaussian elimination with partial pivoting; false
// where a pivot is zero or the result is not finite.
template <int N>
bool SolveSystem(double (&J)[N][N], double (&f)[N])
{
    for (int col = 0; col < N; ++col) {
        int pivot = col;
        for (int row = col + 1; row < N; ++row) {
            if (std::fabs(J[row][col]) > std::fabs(J[pivot][col])) pivot = row;
        }
        if (!(J[pivot][col] != 0.0)) return false;
        if (pivot != col) {
            std::swap(J[pivot], J[col]);
            std::swap(f[pivot], f[col]);
        }
        for (int row = col + 1; row < N; ++row) {
            const double factor = J[row][col] / J[col][col];
            if (factor == 0.0) continue;
            for (int k = col + 1; k < N; ++k) J[row][k] -= factor * J[col][k];
            f[row] -= factor * f[col];
        }
    }
    for (int row = N - 1; row >= 0; --row) {
        double sum = f[row];
        for (int k = row + 1; k < N; ++k) sum -= J[row][k] * f[k];
        f[row] = sum / J[row][row];
        if (!std::isfinite(f[row])) return false;
    }
    return true;
}

// |residual| / size, 0 where both are 0.
double Relative(double residual, double size) { return residual == 0.0 ? 0.0 : std::fabs(residual) / size; }

// The cube root of x > 0 (finite) to a few units in the last place, from the IEEE basic
// operations alone, so that it gives the same bits on every platform: x = m·2^(3k) with
// m in [1/2, 4) (frexp, exact), a linear first guess, three of Halley's steps (each
// triples the digits: 6 %, 1e-4, 1e-12, the last at double's own rounding), then 2^k.
// The estimate is refined by Newton's method afterwards, so its last bits matter little;
// that they are the same everywhere does.
double CubeRoot(double x)
{
    int e = 0;
    double m = std::frexp(x, &e); // [1/2, 1)
    const int r = ((e % 3) + 3) % 3;
    m *= r == 0 ? 1.0 : r == 1 ? 2.0 : 4.0; // exact
    e -= r;
    double y = 0.718 + 0.24 * m; // within 6 % on [1/2, 4)
    for (int step = 0; step < 3; ++step) {
        const double cube = y * y * y;
        y *= (cube + 2.0 * m) / (2.0 * cube + m);
    }
    return std::ldexp(y, e / 3);
}

// The largest real root of u³ + a·u² + b·u + c, or with dominant the real root of the
// largest modulus: a first value in real arithmetic, then Newton's method while it lowers
// the residual. The first value (see CubicStart):
// - one real root: Cardano's formula written without cancellation, its cube root the
//   correctly rounded one or CubeRoot;
// - three: the trigonometric formula with the correctly rounded arc cosine and cosine, or
//   the same root without trigonometry. With t = u + a/3, t³ + P·t + Q = 0, P < 0, the
//   roots are t = 2m·y, m = √(−P/3), where 4y³ − 3y = c₃ = −Q/(2m³) in [−1, 1] (the cosine
//   of three times the formula's angle). The largest is y₀ = 1/2 + d with
//   6d² + 4d³ = 1 + c₃, d in [0, 1/2]: Newton's method on that convex, increasing function
//   from √((1 + c₃)/6), which lies above the root, falls to it monotonically. The other
//   two solve y² + y₀·y + y₀² − 3/4 = 0; the least is −(y₀ + √(3(1 − y₀)(1 + y₀)))/2.
double LargestRealRoot(double a, double b, double c, bool dominant, CubicStart start)
{
    const double third = a / 3.0;
    const double P = b - a * third;
    const double Q = c - third * b + 2.0 * third * third * third;
    const double halfQ = Q / 2.0, thirdP = P / 3.0;
    const double delta = halfQ * halfQ + thirdP * thirdP * thirdP;
    const bool closedForm = start == CubicStart::ClosedForm;
    double t;
    if (delta > 0.0) {
        const double radicand = std::fabs(halfQ) + std::sqrt(delta);
        const double A = -std::copysign(closedForm ? correct::Cbrt(radicand) : CubeRoot(radicand), Q);
        t = A == 0.0 ? 0.0 : A - thirdP / A;
    } else if (P < 0.0) {
        const double m = std::sqrt(-thirdP);
        const double c3 = std::clamp(halfQ / (thirdP * m), -1.0, 1.0);
        if (closedForm) {
            const double phi = correct::Acos(c3) / 3.0; // the roots 2m·cos(φ − 2πk/3), k = 0 the largest
            t = 2.0 * m * correct::Cos(phi);
            if (dominant) {
                const double least = 2.0 * m * correct::Cos(phi + 2.0943951023931957); // k = 2, the least
                if (std::fabs(least - third) > std::fabs(t - third)) t = least;
            }
        } else {
            const double rhs = 1.0 + c3;
            double d = std::min(0.5, std::sqrt(rhs / 6.0));
            for (int step = 0; step < 8; ++step) {
                const double excess = (6.0 + 4.0 * d) * d * d - rhs;
                const double slope = 12.0 * d * (1.0 + d);
                if (!(excess > 0.0 && slope > 0.0)) break;
                const double next = d - excess / slope;
                if (!(next < d)) break;
                d = next;
            }
            t = m + 2.0 * m * d;
            if (dominant) {
                const double least = -m * (0.5 + d + std::sqrt(3.0 * (0.5 - d) * (1.5 + d)));
                if (std::fabs(least - third) > std::fabs(t - third)) t = least;
            }
        }
    } else {
        t = 0.0;
    }
    double u = t - third;
    double residual = ((u + a) * u + b) * u + c;
    for (int step = 0; step < 4 && residual != 0.0; ++step) {
        const double slope = (3.0 * u + 2.0 * a) * u + b;
        if (!(slope != 0.0)) break;
        const double next = u - residual / slope;
        const double nextResidual = ((next + a) * next + b) * next + c;
        if (!(std::fabs(nextResidual) < std::fabs(residual))) break;
        u = next;
        residual = nextResidual;
    }
    return u;
}

// The roots of y² + a·y + b: the larger real root from the sum whose terms do not cancel,
// the other from the product; a complex pair as conjugates, positive imaginary part first.
void QuadraticRoots(double a, double b, Cx* roots)
{
    const double half = a / 2.0;
    const double disc = half * half - b;
    if (disc >= 0.0) {
        const double larger = -half - std::copysign(std::sqrt(disc), half);
        const double other = larger == 0.0 ? 0.0 : b / larger;
        roots[0] = {larger, 0.0};
        roots[1] = {other, 0.0};
    } else {
        const double im = std::sqrt(-disc);
        roots[0] = {-half, im};
        roots[1] = {-half, -im};
    }
}

// The worst relative residual of y⁴ + a·y³ + b·y² + c·y + d = (y² + α₁y + β₁)(y² + α₂y + β₂)
// over the four coefficients, each relative to the sizes of its terms.
struct FactorPair {
    double alpha1, beta1, alpha2, beta2;
};
void QuarticResiduals(const FactorPair& s, const double (&m)[4], double (&f)[4])
{
    f[0] = s.alpha1 + s.alpha2 - m[0];
    f[1] = s.beta1 + s.beta2 + s.alpha1 * s.alpha2 - m[1];
    f[2] = s.alpha1 * s.beta2 + s.alpha2 * s.beta1 - m[2];
    f[3] = s.beta1 * s.beta2 - m[3];
}
double QuarticError(const FactorPair& s, const double (&m)[4])
{
    double f[4];
    QuarticResiduals(s, m, f);
    const double e0 = Relative(f[0], std::fabs(s.alpha1) + std::fabs(s.alpha2) + std::fabs(m[0]));
    const double e1 = Relative(f[1], std::fabs(s.beta1) + std::fabs(s.beta2) + std::fabs(s.alpha1 * s.alpha2) + std::fabs(m[1]));
    const double e2 = Relative(f[2], std::fabs(s.alpha1 * s.beta2) + std::fabs(s.alpha2 * s.beta1) + std::fabs(m[2]));
    const double e3 = Relative(f[3], std::fabs(s.beta1 * s.beta2) + std::fabs(m[3]));
    const double worst = std::max(std::max(e0, e1), std::max(e2, e3));
    return std::isnan(worst) ? INFINITY : worst;
}

// Below this the split is as good as double gives.
constexpr double kSplitDone = 0x1p-51;

// The monic quartic y⁴ + m[0]·y³ + m[1]·y² + m[2]·y + m[3] (m[3] ≠ 0) as two real quadratic
// factors. With u the largest real root of the resolvent u³ − b·u² + (ac − 4d)·u −
// (a²d − 4bd + c²), the quartic is (y² + (a/2)y + u/2)² − (√e·y + f)² with e = a²/4 − b + u
// ≥ 0 and 2√e·f = au/2 − c, f² = u²/4 − d; of the two ways to f the one with the smaller
// residual, of each factor pair the smaller coefficient from the product, then Newton's
// method on the four coefficients while it lowers the residual.
FactorPair QuarticSplit(const double (&m)[4], CubicStart start)
{
    const double a = m[0], b = m[1], c = m[2], d = m[3];
    const double u = LargestRealRoot(-b, a * c - 4.0 * d, -(a * a * d - 4.0 * b * d + c * c), false, start);
    const double e = std::max(a * a / 4.0 - b + u, 0.0);
    const double root = std::sqrt(e);
    const double g = a * u / 2.0 - c, h = u * u / 4.0 - d;
    auto make = [&](double f) {
        FactorPair s{a / 2.0 + root, u / 2.0 + f, a / 2.0 - root, u / 2.0 - f};
        // The factor with the larger constant keeps it; the other's is d over it.
        if (std::fabs(s.beta1) >= std::fabs(s.beta2)) {
            if (s.beta1 != 0.0) s.beta2 = d / s.beta1;
        } else {
            s.beta1 = d / s.beta2;
        }
        return s;
    };
    FactorPair best = make(std::copysign(std::sqrt(std::max(h, 0.0)), g));
    double error = QuarticError(best, m);
    if (root > 0.0) {
        const FactorPair other = make(g / (2.0 * root));
        const double otherError = QuarticError(other, m);
        if (otherError < error) {
            best = other;
            error = otherError;
        }
    }
    for (int step = 0; step < 8 && error > kSplitDone; ++step) {
        double f[4];
        QuarticResiduals(best, m, f);
        // The Jacobian in (α₁, β₁, α₂, β₂).
        double J[4][4] = {{1.0, 0.0, 1.0, 0.0},
                          {best.alpha2, 1.0, best.alpha1, 1.0},
                          {best.beta2, best.alpha2, best.beta1, best.alpha1},
                          {0.0, best.beta2, 0.0, best.beta1}};
        if (!SolveSystem(J, f)) break;
        const FactorPair next{best.alpha1 - f[0], best.beta1 - f[1], best.alpha2 - f[2], best.beta2 - f[3]};
        const double nextError = QuarticError(next, m);
        if (!(nextError < error)) break;
        best = next;
        error = nextError;
    }
    return best;
}

// The monic cubic y³ + m[0]·y² + m[1]·y + m[2] (m[2] ≠ 0) as (y − r)(y² + p·y + q): r its
// real root of the largest modulus (well conditioned where the others crowd near 0), q = −m[2]/r from the product, p = m[0] + r, then Newton's method on
// (r, p, q) while it lowers the residual.
void CubicSplit(const double (&m)[3], double& r, double& p, double& q, CubicStart start)
{
    const double a = m[0], b = m[1], c = m[2];
    r = LargestRealRoot(a, b, c, true, start);
    p = a + r;
    q = r != 0.0 ? -c / r : b + r * p;
    auto error = [&](double r0, double p0, double q0) {
        const double e0 = Relative(p0 - r0 - a, std::fabs(p0) + std::fabs(r0) + std::fabs(a));
        const double e1 = Relative(q0 - r0 * p0 - b, std::fabs(q0) + std::fabs(r0 * p0) + std::fabs(b));
        const double e2 = Relative(-r0 * q0 - c, std::fabs(r0 * q0) + std::fabs(c));
        const double worst = std::max(std::max(e0, e1), e2);
        return std::isnan(worst) ? INFINITY : worst;
    };
    double current = error(r, p, q);
    for (int step = 0; step < 8 && current > kSplitDone; ++step) {
        double f[3] = {p - r - a, q - r * p - b, -r * q - c};
        double J[3][3] = {{-1.0, 1.0, 0.0}, {-p, -r, 1.0}, {-q, 0.0, -r}};
        if (!SolveSystem(J, f)) break;
        const double r1 = r - f[0], p1 = p - f[1], q1 = q - f[2];
        const double next = error(r1, p1, q1);
        if (!(next < current)) break;
        r = r1;
        p = p1;
        q = q1;
        current = next;
    }
}

} // namespace

bool RealEstimates(const double* c, int n, Cx* roots, CubicStart start)
{
    // Trailing zero coefficients are the root 0.
    int zeros = 0;
    while (zeros < n && c[zeros] == 0.0) roots[zeros++] = {0.0, 0.0};
    const int m = n - zeros;
    const double* q = c + zeros;
    Cx* out = roots + zeros;
    if (m == 0) return true;
    if (!(q[m] != 0.0) || !std::isfinite(q[m])) return false;
    // X = 2^s·Y with s the least that brings every coefficient of the monic equation in Y
    // to at most about 1 (2^(s(m−k))·|c_m| ≥ |c_k|), so that its roots have moduli below 4.
    int s = INT_MIN;
    const int top = correct::detail::BinaryExponent(q[m]);
    for (int k = 0; k < m; ++k) {
        if (q[k] == 0.0) continue;
        if (!std::isfinite(q[k])) return false;
        const int rise = correct::detail::BinaryExponent(q[k]) - top;
        const int need = rise >= 0 ? (rise + (m - k) - 1) / (m - k) : -((-rise) / (m - k));
        s = std::max(s, need);
    }
    double monic[4];
    for (int k = m - 1; k >= 0; --k) monic[m - 1 - k] = TimesPowerOfTwo(q[k], (k - m) * s) / q[m];
    switch (m) {
    case 1: out[0] = {-monic[0], 0.0}; break;
    case 2: QuadraticRoots(monic[0], monic[1], out); break;
    case 3: {
        double r, p, qq;
        CubicSplit({monic[0], monic[1], monic[2]}, r, p, qq, start);
        out[0] = {r, 0.0};
        QuadraticRoots(p, qq, out + 1);
        break;
    }
    default: {
        const FactorPair split = QuarticSplit({monic[0], monic[1], monic[2], monic[3]}, start);
        QuadraticRoots(split.alpha1, split.beta1, out);
        QuadraticRoots(split.alpha2, split.beta2, out + 2);
        break;
    }
    }
    for (int i = 0; i < m; ++i) {
        out[i] = {TimesPowerOfTwo(out[i].re, s), TimesPowerOfTwo(out[i].im, s)};
        if (!IsFinite(out[i])) return false;
    }
    return true;
}

} // namespace certify
