// The fast path: compensated evaluation on the wide coefficients, Weierstrass disks,
// one Newton step with its error bounded, and the rounding decision part by part.
#include "certify/FastPath.h"

#include "certify/FastRules.h"
#include "certify/ExactDivision.h"
#include "certify/Polynomial.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace certify {

namespace {

// Where every quantity below stays far from overflow and from underflow of the error
// terms: coefficients within 2^±400, points within 2^±100 (largest part).
constexpr double kCoefficientRange = 0x1p400;
constexpr double kPointRange = 0x1p100;


bool CoefficientsInRange(const WidePolynomial& p)
{
    for (int k = 0; k <= p.degree; ++k) {
        for (double part : {p.c[k].hi.re, p.c[k].hi.im}) {
            const double a = std::fabs(part);
            if (a != 0.0 && !(a > 1.0 / kCoefficientRange && a < kCoefficientRange)) return false;
        }
    }
    return true;
}

bool PointsInRange(const Cx* z, int n)
{
    for (int i = 0; i < n; ++i) {
        const double a = LargestPart(z[i]);
        if (!(a > 1.0 / kPointRange && a < kPointRange)) return false; // NaN fails too
    }
    return true;
}

bool InRange(const WidePolynomial& p, const Cx* z) { return CoefficientsInRange(p) && PointsInRange(z, p.degree); }


// Compensated Horner on hi with the lo parts folded into the correction: with ε_k the
// rounding errors of step k (exact, by TwoSum and TwoProd), p_hi+lo(z) = h + Σ(ε_k + lo_k)z^k
// exactly, and the correction is evaluated alongside in plain arithmetic. The slope is
// plain Horner on hi. Their error bounds: EvaluationError and SlopeError (FastRules.h).
// N is the degree, fixed at compile time so that the loops unroll.
template <int N>
[[gnu::always_inline]] inline void EvaluateComplex(const WidePolynomial& p, Cx y, Cx& value, Cx& slope)
{
    constexpr int n = N;
    Cx h = p.c[n].hi;
    Cx correction = p.c[n].lo;
    slope = {};
    const SplitPoint point = SplitOf(y);
    for (int k = n - 1; k >= 0; --k) {
        slope = slope * y + h;
        Cx rounding;
        h = CompensatedStep(h, point, p.c[k].hi, rounding);
        const Cx epsilon = {rounding.re + p.c[k].lo.re, rounding.im + p.c[k].lo.im};
        correction = correction * y + epsilon;
    }
    value = h + correction;
}

// The same at a real point x of a real polynomial: every imaginary part of the complex
// evaluation is exactly zero there (products with a zero factor, sums with zero), so the
// real parts alone give its value and slope bit for bit, with a quarter of the products.
template <int N>
[[gnu::always_inline]] inline void EvaluateReal(const WidePolynomial& p, double x, double& value, double& slope)
{
    constexpr int n = N;
    double h = p.c[n].hi.re, correction = p.c[n].lo.re, xHigh, xLow;
    slope = 0.0;
    Split(x, xHigh, xLow);
    for (int k = n - 1; k >= 0; --k) {
        slope = slope * x + h;
        double hHigh, hLow, product, productError, sum, sumError;
        Split(h, hHigh, hLow);
        TwoProd(h, hHigh, hLow, x, xHigh, xLow, product, productError);
        TwoSum(product, p.c[k].hi.re, sum, sumError);
        h = sum;
        correction = correction * x + ((productError + sumError) + p.c[k].lo.re);
    }
    value = h + correction;
}

// Both, with the error bounds of value and slope.
template <int N>
WideEvaluation Evaluate(const WidePolynomial& p, Cx y)
{
    constexpr int n = N;
    WideEvaluation ev;
    if (p.real && y.im == 0.0) {
        double value, slope;
        EvaluateReal<N>(p, y.re, value, slope);
        ev.value = {value, 0.0};
        ev.slope = {slope, 0.0};
    } else {
        EvaluateComplex<N>(p, y, ev.value, ev.slope);
    }

    // S, S′ (the derivative's Horner on the moduli), and the same over the typed values'
    // errors.
    // (Where no coefficient has an error, both typed sums stay exact zeros: skipped.)
    const Upper r = Upper::Computed(Norm1(y), 1);
    Upper size = Upper::Computed(Norm1(p.c[n].hi), 1), slopeSize;
    for (int k = n - 1; k >= 0; --k) {
        slopeSize = (slopeSize * r + size).Rounded();
        size = (size * r + Upper::Computed(Norm1(p.c[k].hi), 1)).Rounded();
    }
    bool anyError = false;
    for (int k = 0; k <= n; ++k) anyError = anyError || p.c[k].error != 0.0;
    Upper typed, typedSlope;
    if (anyError) {
        typed = Upper::Exactly(p.c[n].error);
        for (int k = n - 1; k >= 0; --k) {
            typedSlope = (typedSlope * r + typed).Rounded();
            typed = (typed * r + Upper::Exactly(p.c[k].error)).Rounded();
        }
    }
    ev.valueError = EvaluationError(n, size, Upper::Computed(Norm1(ev.value), 1), typed).Rounded();
    ev.slopeError = SlopeError(n, slopeSize, typedSlope).Rounded();
    return ev;
}

// a / b with a relative error below 2^-46 in modulus, for b of any magnitude in range (a
// normal largest part): both scaled by the power of two that brings b near 1, then
// a·conj(b)/|b|².
Cx ScaledQuotient(Cx a, Cx b)
{
    const double scale = PowerOfTwo(1023 - ExponentField(LargestPart(b)));
    const Cx bs = {b.re * scale, b.im * scale};
    const Cx as = {a.re * scale, a.im * scale};
    const double norm = bs.re * bs.re + bs.im * bs.im;
    return {(as.re * bs.re + as.im * bs.im) / norm, (as.im * bs.re - as.re * bs.im) / norm};
}

// Whether z is exactly a root of p, whose coefficients are doubles: the synthetic
// division by X − z leaves no remainder and makes no rounding error.
bool IsExactRoot(const WidePolynomial& p, Cx z)
{
    Polynomial plain;
    plain.degree = p.degree;
    for (int k = 0; k <= p.degree; ++k) plain.c[k] = p.c[k].hi;
    Polynomial quotient;
    return ExactQuotient(plain, z, quotient);
}

} // namespace

bool ProvesDoubleRoot(const WidePolynomial& p, Cx value, Cx centre, Upper radius)
{
    return p.doubles && Upper::Computed(Norm1(value - centre), 3).Value() <= radius.Value() && IsExactRoot(p, value);
}

namespace {

} // namespace

void FindSymmetries(WidePolynomial& p)
{
    bool real = true, imaginary = true;
    bool mirrorReal = true, mirrorImaginary = true, parts = true;
    for (int k = 0; k <= p.degree; ++k) {
        const WideCoefficient& c = p.c[k];
        const bool zero = c.hi.re == 0.0 && c.hi.im == 0.0;
        if (zero) continue;
        const bool isReal = c.hi.im == 0.0 && c.lo.im == 0.0;
        const bool isImaginary = c.hi.re == 0.0 && c.lo.re == 0.0;
        real = real && isReal;
        imaginary = imaginary && isImaginary;
        if (!isReal && !isImaginary) {
            parts = false;
            continue;
        }
        // c_k·i^k is real when c_k is real and k even, or imaginary and k odd.
        const bool productReal = isReal == (k % 2 == 0);
        mirrorReal = mirrorReal && productReal;
        mirrorImaginary = mirrorImaginary && !productReal;
    }
    // The typed parts that are zero are exactly zero (a nonzero number never reads as 0).
    p.real = real;
    p.realAxisSymmetric = real || imaginary;
    p.imaginaryAxisSymmetric = parts && (mirrorReal || mirrorImaginary);
}

WideEvaluation EvaluateWide(const WidePolynomial& p, Cx z)
{
    switch (p.degree) {
    case 1: return Evaluate<1>(p, z);
    case 2: return Evaluate<2>(p, z);
    case 3: return Evaluate<3>(p, z);
    case 4: return Evaluate<4>(p, z);
    default: return {{NAN, NAN}, Upper::Exactly(INFINITY), {NAN, NAN}, Upper::Exactly(INFINITY)};
    }
}

Cx WideValue(const WidePolynomial& p, Cx z) { return EvaluateWide(p, z).value; }


bool MakeFrame(const WidePolynomial& p, int s, Frame& frame)
{
    int top = INT_MIN;
    for (int k = 0; k <= p.degree; ++k) {
        const double c = LargestPart(p.c[k].hi);
        if (c != 0.0) top = std::max(top, std::ilogb(c) + k * s);
    }
    frame.s = s;
    frame.t = -top;
    WidePolynomial& q = frame.q;
    q = p;
    for (int k = 0; k <= p.degree; ++k) {
        const WideCoefficient& c = p.c[k];
        WideCoefficient& d = q.c[k];
        const double largest = LargestPart(c.hi);
        if (largest == 0.0) continue;
        const int e = k * s - top;
        if (std::ilogb(largest) + e < -400) {
            const double size =
                (Upper::Computed(Norm1(c.hi), 1) + Upper::Computed(Norm1(c.lo), 1) + Upper::Exactly(c.error)).Value();
            d = {};
            d.error = std::max(Upper::Computed(std::ldexp(size, e), 1).Value(), 0x1p-1000);
            continue;
        }
        d.hi = Scaled(c.hi, e);
        d.lo = Scaled(c.lo, e);
        d.error = std::ldexp(c.error, e);
        if (!std::isfinite(d.error)) return false;
        if (c.error > 0.0 && d.error < 0x1p-1000) d.error = 0x1p-1000;
        // The smaller part of hi may fall below 2^-400 on its own (below 2^-400 before its
        // scaled value could lose bits): it is left out the same way.
        for (const int part : {0, 1}) {
            const double h = part == 0 ? c.hi.re : c.hi.im;
            if (h != 0.0 && std::ilogb(h) + e < -400) {
                (part == 0 ? d.hi.re : d.hi.im) = 0.0;
                d.error += 0x1p-399;
            }
        }
        for (double* part : {&d.lo.re, &d.lo.im}) {
            if (*part != 0.0 && std::fabs(*part) < 0x1p-1000) {
                d.error += 0x1p-999;
                *part = 0.0;
            }
        }
    }
    return true;
}

namespace {

// The points of one pass of the fast path and p's compensated values there. Without
// kScaled the coefficients are in range (checked by the caller) and so must the points
// be; with kScaled every root is evaluated in its own frame (MakeFrame, s its binary
// exponent), where p(z) = 2^-t·q(y) and p′(z) = 2^(-t-s)·q′(y) for z = 2^s·y, so that roots
// 10^±300 apart and coefficients of any size are decided alike: the disks, gaps and bounds
// are in the variable X, the Newton step and the rounding in the frame (rounding commutes
// with the scaling where the result is normal).
template <int N>
struct PassPoints {
    Cx z[N], y[N]; // z = 2^s·y exactly
    int s[N], t[N];
    WideEvaluation ev[N]; // at y, in the frame
};

// mirror[j] = i where estimate j is exactly the conjugate of estimate i of a real p: then
// p(z_j) = conj p(z_i), with the same error bounds, and only z_i is evaluated.
// (With kValues, values evaluates in place of the compensated evaluation.)
template <int N, bool kScaled, bool kValues = false>
bool EvaluatePoints(const WidePolynomial& p, const Cx* estimate, const int* mirror, PassPoints<N>& at,
                    const PointValues* values)
{
    constexpr int n = N;
    if (!kScaled) {
        if (!PointsInRange(estimate, n)) return false;
        for (int i = 0; i < n; ++i) {
            at.z[i] = at.y[i] = estimate[i];
            at.s[i] = at.t[i] = 0;
            if (mirror[i] >= 0) continue;
            if constexpr (kValues) {
                at.ev[i] = (*values)(at.z[i]);
            } else {
                at.ev[i] = Evaluate<N>(p, at.z[i]);
            }
        }
        for (int j = 0; j < n; ++j) {
            if (mirror[j] < 0) continue;
            const WideEvaluation& e = at.ev[mirror[j]];
            at.ev[j] = {Conj(e.value), e.valueError, Conj(e.slope), e.slopeError};
        }
        return true;
    }
    Frame frame;
    for (int i = 0; i < n; ++i) {
        const double largest = LargestPart(estimate[i]);
        if (!(largest >= 0x1p-1022) || !std::isfinite(largest)) return false;
        if (!MakeFrame(p, std::ilogb(largest), frame)) return false;
        at.s[i] = frame.s;
        at.t[i] = frame.t;
        at.y[i] = Scaled(estimate[i], -at.s[i]);
        at.z[i] = Scaled(at.y[i], at.s[i]); // exact: the point the frame evaluates at
        at.ev[i] = Evaluate<N>(frame.q, at.y[i]);
    }
    return true;
}

// The disks of a pass: Weierstrass–Gerschgorin radii around the points, with each point's
// gaps to the others (in order) that they and σ are made of.
template <int N>
struct PassDisks {
    Lower others[N][N > 1 ? N - 1 : 1];
    Upper radius[N];
};

// The disks around the points, false where they are not finite or not pairwise apart.
template <int N, bool kScaled>
bool IsolatingDisks(const WidePolynomial& p, const PassPoints<N>& at, PassDisks<N>& disks)
{
    constexpr int n = N;
    // |leading coefficient| from below.
    const WideCoefficient& lead = p.c[n];
    const Lower leading = LeadingBelow(lead.hi, lead.lo, lead.error);
    if (!(leading.Value() > 0.0)) return false;
    Lower gap[N][N]; // gap[i][j] for i ≠ j
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            gap[i][j] = gap[j][i] = DistanceBelow(at.z[i], at.z[j]);
            if (kScaled && !std::isfinite(gap[i][j].Value())) return false;
        }
    }
    if constexpr (N > 1) {
        for (int i = 0; i < n; ++i) {
            for (int j = 0, k = 0; j < n; ++j) {
                if (j != i) disks.others[i][k++] = gap[i][j];
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        const WideEvaluation& ev = at.ev[i];
        const Upper value = Upper::Computed(Norm1(ev.value), 1) + ev.valueError;
        disks.radius[i] = kScaled ? WeierstrassRadiusScaled(n, value, at.t[i], leading, disks.others[i])
                                  : WeierstrassRadius(n, value, leading, disks.others[i]).Rounded();
        if (!std::isfinite(disks.radius[i].Value())) return false;
    }
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (!Apart(gap[i][j], disks.radius[i], disks.radius[j])) return false;
        }
    }
    return true;
}

enum class RootStep { Decided, Again, Fails };

// The root in disk i, from the Newton step at its point: Decided (root holds the value
// and its bound), Again where a part's rounding is not decided yet (next is the corrected
// centre to try from), Fails where the fast path cannot decide it. (root and next are
// written through no other name: said so, the compiler keeps the points in registers.)
template <int N, bool kScaled>
[[gnu::always_inline]] inline RootStep DecideRoot(const WidePolynomial& p, const PassPoints<N>& at, const PassDisks<N>& disks, int i,
                    FastRoot& __restrict root, Cx& __restrict next)
{
    constexpr int n = N;
    const Cx zi = at.z[i], yi = at.y[i];
    const int si = at.s[i];
    const WideEvaluation& ev = at.ev[i];
    next = zi;
    Upper otherRadii[N > 1 ? N - 1 : 1];
    if constexpr (N > 1) {
        for (int j = 0, k = 0; j < n; ++j) {
            if (j != i) otherRadii[k++] = disks.radius[j];
        }
    }
    const Upper relative = (disks.radius[i] * SigmaBound(disks.others[i], otherRadii, n - 1)).Rounded(); // R_i·σ_i
    if (!(relative.Value() <= 0.5)) return RootStep::Fails;

    // The Newton step and its error, in the frame, where the step is 2^-s_i times the one
    // in X (relative is the same in every frame).
    const Lower slopeBelow = Lower::Exactly(LargestPart(ev.slope)) - ev.slopeError;
    if (!(slopeBelow.Value() > 0.0) || !(LargestPart(ev.slope) >= kSmallestPart)) return RootStep::Fails;
    const Cx newton = ScaledQuotient(ev.value, ev.slope);
    const Upper newtonNorm = Upper::Computed(Norm1(newton), 1);
    const Upper r = NewtonStepError(ev.valueError, ev.slopeError, slopeBelow, newtonNorm, relative).Rounded();

    // The exact root: z_i itself when p(z_i) is exactly zero (the synthetic division by
    // X − z_i leaves no remainder and makes no rounding error).
    // (At an exact root the compensated value leaves a Newton step of a few u² at most.)
    if (p.doubles && newtonNorm.Value() <= 0x1p-90 * LargestPart(yi) && IsExactRoot(p, zi)) {
        root = {zi, 0.0};
        return RootStep::Decided;
    }

    // The centre y_i − Ñ in the frame, part by part as an unevaluated sum h + l.
    double hre, lre, him, lim;
    TwoSum(yi.re, -newton.re, hre, lre);
    TwoSum(yi.im, -newton.im, him, lim);

    // A root of a real-symmetric polynomial whose disk reaches the axis and whose mirror
    // image meets no other disk is its own mirror image: it lies on the axis.
    const Upper reach = disks.radius[i];
    auto aloneWithMirror = [&](Cx mirror) { return AloneWithMirror(mirror, reach, at.z, disks.radius, n, i); };
    bool onRealAxis = false, onImaginaryAxis = false;
    // (A point on the axis is its own mirror image, whose disk the others are apart from
    // already.)
    if (p.realAxisSymmetric && std::fabs(zi.im) <= reach.Value()) {
        if (zi.im != 0.0 && !aloneWithMirror({zi.re, -zi.im})) return RootStep::Fails;
        onRealAxis = true;
    }
    if (p.imaginaryAxisSymmetric && std::fabs(zi.re) <= reach.Value()) {
        if (zi.re != 0.0 && !aloneWithMirror({-zi.re, zi.im})) return RootStep::Fails;
        onImaginaryAxis = true;
    }
    if (onRealAxis && onImaginaryAxis) return RootStep::Fails; // the root 0, which p does not have
    next = {onImaginaryAxis ? zi.re : hre, onRealAxis ? zi.im : him};
    if (kScaled) {
        next = {onImaginaryAxis ? zi.re : std::ldexp(hre, si), onRealAxis ? zi.im : std::ldexp(him, si)};
        // Rounding in the frame is rounding in X only where the result is a normal double.
        for (const double h : {onImaginaryAxis ? 0.0 : hre, onRealAxis ? 0.0 : him}) {
            const double a = std::fabs(h);
            if (a != 0.0 && !(std::ilogb(a) + si >= -1022 && std::ilogb(a) + si < 1023)) return RootStep::Fails;
        }
    }
    if ((!onImaginaryAxis && !RoundsTo(hre, lre, r)) || (!onRealAxis && !RoundsTo(him, lim, r))) {
        // Still a Newton step too far from the root (a formula root a few digits off): from
        // the corrected centre the step is far smaller.
        return RootStep::Again;
    }

    // |value − ζ| ≤ |value − centre| + r; a part on its axis is exact, and zero (its sign
    // is the caller's choice).
    root.value = {onImaginaryAxis ? 0.0 : hre, onRealAxis ? 0.0 : him};
    const Cx offset = {onImaginaryAxis ? 0.0 : lre, onRealAxis ? 0.0 : lim};
    root.bound = (Upper::Computed(Abs(offset), 2) + r).Value();
    if (kScaled) {
        root.value = {onImaginaryAxis ? root.value.re : std::ldexp(hre, si),
                      onRealAxis ? root.value.im : std::ldexp(him, si)};
        root.bound = ScaledBound(root.bound, si);
        if (!std::isfinite(root.bound)) return RootStep::Fails;
    }
    if (root.bound <= 0x1p-60 * LargestPart(root.value) && ProvesDoubleRoot(p, root.value, zi, disks.radius[i])) {
        root.bound = 0.0;
    }
    return RootStep::Decided;
}

// One pass of the fast path from the estimates (N the degree): the points, the disks
// around them, and each root from its Newton step. Where every disk is isolated but some
// rounding is not decided, next holds the Newton-corrected centres to try again from.
//
// A root whose point is the conjugate of another's (mirror, as in EvaluatePoints) is that
// root's conjugate: p is real, so the conjugate ζ̄ of the root ζ in D(z_i, R_i) is a root in
// D(z̄_i, R_i) = D(z_j, R_i), which lies in D(z_j, R_j) where R_i ≤ R_j, and that disk holds
// one root. Its correctly rounded value is the conjugate of ζ's, at the same distance.
template <int N, bool kScaled, bool kValues = false>
bool DecidePass(const WidePolynomial& p, const Cx* estimate, const int* mirror, FastRoot* roots, Cx* next,
                bool& retry, const PointValues* values = nullptr)
{
    retry = false;
    PassPoints<N> at;
    PassDisks<N> disks;
    if (!EvaluatePoints<N, kScaled, kValues>(p, estimate, mirror, at, values) ||
        !IsolatingDisks<N, kScaled>(p, at, disks)) {
        return false;
    }
    bool undecided = false;
    RootStep step[N];
    for (int i = 0; i < N; ++i) {
        if (mirror[i] >= 0 && disks.radius[mirror[i]].Value() <= disks.radius[i].Value()) continue;
        step[i] = DecideRoot<N, kScaled>(p, at, disks, i, roots[i], next[i]);
        if (step[i] == RootStep::Fails) return false;
        undecided = undecided || step[i] == RootStep::Again;
    }
    for (int j = 0; j < N; ++j) {
        const int i = mirror[j];
        if (i < 0 || !(disks.radius[i].Value() <= disks.radius[j].Value())) continue;
        roots[j] = {Conj(roots[i].value), roots[i].bound};
        next[j] = Conj(next[i]);
    }
    retry = undecided;
    return !undecided;
}

// For a real p: each estimate above the axis with one below it that is nearly its
// conjugate (the formulas' pairs are, to a few units) is made the mean of the two, and the
// one below its exact conjugate, mirror[j] = i; −1 elsewhere.
template <int N>
void PairConjugates(const WidePolynomial& p, Cx* z, int* mirror)
{
    for (int i = 0; i < N; ++i) mirror[i] = -1;
    if (!p.real) return;
    bool taken[N] = {};
    for (int i = 0; i < N; ++i) {
        if (!(z[i].im > 0.0)) continue;
        for (int j = 0; j < N; ++j) {
            if (taken[j] || !(z[j].im < 0.0)) continue;
            const double size = LargestPart(z[i]);
            if (std::fabs(z[i].re - z[j].re) <= 0x1p-30 * size && std::fabs(z[i].im + z[j].im) <= 0x1p-30 * size) {
                z[i] = {0.5 * z[i].re + 0.5 * z[j].re, 0.5 * z[i].im - 0.5 * z[j].im};
                z[j] = Conj(z[i]);
                mirror[j] = i;
                taken[j] = true;
                break;
            }
        }
    }
}

} // namespace

// The start of the compensated pass from the estimate z: for the cubic and the quartic one
// Newton step in plain double arithmetic, which from a formula root a few digits off lands
// within the evaluation's rounding of the root (the quadratic formula's roots are right to
// a few units already). A step that is not small against z, or taken from a value lost in
// rounding, is not taken. False where z is far off.
template <int N>
bool PlainStart(const WidePolynomial& p, Cx z, Cx& start)
{
    // A real polynomial's root a rounding away from the axis (the formulas' cube roots of
    // unity leave such parts) starts on the axis, with its sign of zero, where the
    // evaluation is real; a pair of roots that close to the axis and to each other is not
    // decided from one pass in any case.
    if (p.real && z.im != 0.0 && std::fabs(z.im) <= 0x1p-40 * std::fabs(z.re)) z.im = std::copysign(0.0, z.im);
    start = z;
    Cx h = p.c[N].hi, slope;
    double size = Norm1(h);
    const double r = Norm1(z);
    for (int k = N - 1; k >= 0; --k) {
        slope = slope * z + h;
        h = h * z + p.c[k].hi;
        size = size * r + Norm1(p.c[k].hi);
    }
    if (!(Norm1(h) <= kFarOff * size)) return false; // NaN too
    if (N <= 2) return true;
    // A value within the rounding noise of plain Horner says nothing: a step from it would
    // move a good estimate of an ill-conditioned root (a cluster's) off at random.
    if (!(Norm1(h) > 16.0 * N * kUnit * size)) return true;
    if (!(LargestPart(slope) >= kSmallestPart)) return true;
    const Cx step = ScaledQuotient(h, slope);
    const Cx next = z - step;
    if (IsFinite(next) && LargestPart(step) <= 0x1p-10 * LargestPart(z)) start = next;
    return true;
}

namespace {

template <int N, bool kValues = false>
bool DecideInRangeOf(const WidePolynomial& p, const Cx* z, FastRoot* roots, bool polished,
                     const PointValues* values = nullptr)
{
    Cx start[N], next[N];
    for (int i = 0; i < N; ++i) {
        if (polished) {
            start[i] = z[i];
        } else if (!PlainStart<N>(p, z[i], start[i])) {
            return false;
        }
    }
    int mirror[N];
    PairConjugates<N>(p, start, mirror);
    bool retry = false;
    // Up to five passes: from a formula root a few digits off (a cluster's), each
    // corrected centre is far nearer the root, and the disks shrink with it. Centres that
    // did not move would give the same pass again.
    if (DecidePass<N, false, kValues>(p, start, mirror, roots, next, retry, values)) return true;
    for (int pass = 0; pass < 4 && retry; ++pass) {
        if (std::memcmp(start, next, sizeof start) == 0) return false;
        if (DecidePass<N, false, kValues>(p, next, mirror, roots, start, retry, values)) return true;
        if (!retry) return false;
        std::swap(start, next);
    }
    return false;
}

// The same with every root in its own frame (the plain Newton start too).
template <int N>
bool DecideInFramesOf(const WidePolynomial& p, const Cx* z, FastRoot* roots)
{
    Cx start[N], next[N];
    Frame frame;
    for (int i = 0; i < N; ++i) {
        const double largest = LargestPart(z[i]);
        if (!(largest >= 0x1p-1022) || !std::isfinite(largest)) return false;
        if (!MakeFrame(p, std::ilogb(largest), frame)) return false;
        Cx y;
        if (!PlainStart<N>(frame.q, Scaled(z[i], -frame.s), y)) return false;
        start[i] = Scaled(y, frame.s);
    }
    int mirror[N];
    for (int i = 0; i < N; ++i) mirror[i] = -1; // frames are not conjugate
    bool retry = false;
    if (DecidePass<N, true>(p, start, mirror, roots, next, retry)) return true;
    if (!retry) return false;
    return DecidePass<N, true>(p, next, mirror, roots, start, retry);
}

// DecideRealFast for degree N, in range: the rules of DecidePass (FastRules.h) on a real
// polynomial whose estimates are real or exact conjugate pairs, each bound an expression in
// plain double rounded outward once (PlainUp, PlainDown). A real point is evaluated in real
// arithmetic; of a pair only the point above the axis is, the one below being its exact
// conjugate (p(z̄) = conj p(z), with the same error bounds).
//
// Where every disk is isolated but some rounding is not decided yet, retry is set and next
// holds the Newton-corrected points to try again from (in the same form).
template <int N>
bool DecideRealPass(const WidePolynomial& p, const Cx* z, FastRoot* roots, Cx* next, bool& retry)
{
    retry = false;
    constexpr int n = N;
    // partner[i]: the index of z_i's conjugate for a point above the axis, of the point
    // above for one below, −1 for a real point.
    int partner[N];
    for (int i = 0; i < n; ++i) partner[i] = -1;
    for (int i = 0; i < n; ++i) {
        if (!(z[i].im > 0.0)) continue;
        for (int j = 0; j < n; ++j) {
            if (partner[j] < 0 && z[j].re == z[i].re && z[j].im == -z[i].im) {
                partner[i] = j;
                partner[j] = i;
                break;
            }
        }
        if (partner[i] < 0) return false;
    }
    for (int i = 0; i < n; ++i) {
        if (z[i].im != 0.0 && partner[i] < 0) return false; // below the axis, with no partner
    }
    // The typed errors: 0 or at least 2^-900, so that their sums below stay normal where
    // the point is 1 or more (below 1, a sum that leaves the normal range only shrinks).
    bool anyError = false;
    for (int k = 0; k <= n; ++k) {
        const double e = p.c[k].error;
        if (e != 0.0 && !(e >= 0x1p-900)) return false;
        anyError = anyError || e != 0.0;
    }

    // p and p′ at each point, with their errors (EvaluationError, SlopeError). The sizes
    // are Horner's rule on the moduli: with coefficients from 2^-400 and points from
    // 2^-100, every partial sum is at least 2^-800.
    // (Left at zero for the points below the axis, which take their partners' roots.)
    Cx at[N] = {}, slope[N] = {}; // p(z_i), p′(z_i)
    double value[N] = {}, valueError[N] = {}, slopeError[N] = {};
    for (int i = 0; i < n; ++i) {
        if (z[i].im < 0.0) continue;
        const double r = z[i].im == 0.0 ? std::fabs(z[i].re) : Norm1(z[i]);
        double size = Norm1(p.c[n].hi), slopeSize = 0.0, typed = 0.0, typedSlope = 0.0;
        for (int k = n - 1; k >= 0; --k) {
            slopeSize = slopeSize * r + size;
            size = size * r + Norm1(p.c[k].hi);
        }
        if (anyError) {
            typed = p.c[n].error;
            for (int k = n - 1; k >= 0; --k) {
                typedSlope = typedSlope * r + typed;
                typed = typed * r + p.c[k].error;
            }
        }
        if (z[i].im == 0.0) {
            double re, slopeRe;
            EvaluateReal<N>(p, z[i].re, re, slopeRe);
            at[i] = {re, 0.0};
            slope[i] = {slopeRe, 0.0};
        } else {
            EvaluateComplex<N>(p, z[i], at[i], slope[i]);
        }
        value[i] = Norm1(at[i]);
        valueError[i] = PlainEvaluationError(n, size, value[i], typed);
        slopeError[i] = PlainSlopeError(n, slopeSize, typedSlope);
    }

    // The disks (WeierstrassRadius, Apart): gaps from below, radii from above. The product
    // of |a| (at least 2^-400) and three gaps between points in range stays normal.
    const WideCoefficient& lead = p.c[n];
    const double leading = PlainDown(std::fabs(lead.hi.re) - PlainUp(std::fabs(lead.lo.re) + lead.error));
    if (!(leading > 0.0)) return false;
    double gap[N][N];
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            gap[i][j] = gap[j][i] = PlainDown(LargestPart(z[i] - z[j]));
            if (!(gap[i][j] > 0.0)) return false;
        }
    }
    // others[i]: z_i's gaps to the other points, in order.
    double others[N][N > 1 ? N - 1 : 1] = {}, radius[N] = {};
    for (int i = 0; i < n; ++i) {
        for (int j = 0, k = 0; j < n; ++j) {
            if (j != i) others[i][k++] = gap[i][j];
        }
    }
    for (int i = 0; i < n; ++i) {
        if (z[i].im < 0.0) continue;
        // (The radius of z̄_i is that of z_i: its gaps are the same distances, to the
        // conjugate points.)
        radius[i] = PlainWeierstrassRadius(n, value[i] + valueError[i], leading, others[i]);
        if (!(radius[i] < INFINITY)) return false;
        if (partner[i] >= 0) radius[partner[i]] = radius[i];
    }

    // Each root from the Newton step at its point (SigmaBound, NewtonStepError, RoundsTo).
    bool undecided = false;
    // R_i·σ_i ≤ 1/2 with σ_i ≥ 1/(|z_i − z_j| − R_j) leaves |z_i − z_j| ≥ 2R_i + R_j, so the
    // disk of every point on or above the axis is apart from every other disk, and by
    // conjugation so is that of every point below it: no separate test of Apart is needed.
    for (int i = 0; i < n; ++i) {
        if (z[i].im < 0.0) continue;
        double otherRadii[N > 1 ? N - 1 : 1] = {};
        for (int j = 0, k = 0; j < n; ++j) {
            if (j != i) otherRadii[k++] = radius[j];
        }
        const double relative = PlainUp(radius[i] * PlainSigmaBound(others[i], otherRadii, n - 1));
        if (!(relative <= 0.5)) return false;
        const double slopeBelow = PlainDown(LargestPart(slope[i]) - slopeError[i]);
        if (!(slopeBelow > 0.0) || !(LargestPart(slope[i]) >= kSmallestPart)) return false;
        const bool real = z[i].im == 0.0;
        const Cx newton = real ? Cx{at[i].re / slope[i].re, 0.0} : ScaledQuotient(at[i], slope[i]);
        const double newtonNorm = Norm1(newton);
        // (A step below 2^-1000 would carry an error of the subnormal range into the
        // product with the slope's error, which may magnify it.)
        if (newtonNorm != 0.0 && !(newtonNorm >= 0x1p-1000)) return false;
        const double r = PlainNewtonStepError(valueError[i], slopeError[i], slopeBelow, newtonNorm, relative);
        FastRoot& root = roots[i];
        if (p.doubles && newtonNorm <= 0x1p-90 * LargestPart(z[i]) && IsExactRoot(p, z[i])) {
            root = {z[i], 0.0};
            next[i] = z[i];
        } else {
            double hre, lre, him = 0.0, lim = 0.0;
            TwoSum(z[i].re, -newton.re, hre, lre);
            if (!real) TwoSum(z[i].im, -newton.im, him, lim);
            next[i] = {hre, him};
            // A part that no pass can decide in double (0, as in the roots ±bi): the
            // general pass has the rule for it.
            if (!(std::fabs(hre) >= kSmallestPart) || (!real && !(std::fabs(him) >= kSmallestPart))) return false;
            if (!RoundsTo(hre, lre, Upper::Exactly(r)) || (!real && !RoundsTo(him, lim, Upper::Exactly(r)))) {
                undecided = true;
                if (partner[i] >= 0) next[partner[i]] = Conj(next[i]);
                continue;
            }
            // (A real point's disk is its own mirror image and holds one root, which is
            // therefore real: him = 0.)
            root.value = {hre, him};
            // (Abs rounds at most three times.)
            root.bound = PlainUp((real ? std::fabs(lre) : Abs({lre, lim})) + r);
            if (root.bound <= 0x1p-60 * LargestPart(root.value) &&
                ProvesDoubleRoot(p, root.value, z[i], Upper::Exactly(radius[i]))) {
                root.bound = 0.0;
            }
        }
        if (partner[i] >= 0) {
            roots[partner[i]] = {Conj(root.value), root.bound};
            next[partner[i]] = Conj(next[i]);
        }
    }
    retry = undecided;
    return !undecided;
}

// Up to five passes, as DecideInRangeOf makes them: from estimates of a cluster's roots,
// each corrected point is far nearer its root.
template <int N>
bool DecideRealInRange(const WidePolynomial& p, const Cx* z, FastRoot* roots)
{
    Cx start[N], next[N];
    for (int i = 0; i < N; ++i) start[i] = z[i];
    bool retry = false;
    for (int pass = 0; pass < 5; ++pass) {
        if (DecideRealPass<N>(p, start, roots, next, retry)) return true;
        if (!retry || !PointsInRange(next, N)) return false;
        std::swap(start, next);
    }
    return false;
}

} // namespace

bool DecideFast(const WidePolynomial& p, const Cx* z, FastRoot* roots, bool polished)
{
    // Roots or coefficients far from 1 (1e±200 coefficients, roots near 1e±300, roots far
    // apart): every root in its own frame.
    const bool inRange = InRange(p, z);
    switch (p.degree) {
    case 1: return inRange ? DecideInRangeOf<1>(p, z, roots, polished) : DecideInFramesOf<1>(p, z, roots);
    case 2: return inRange ? DecideInRangeOf<2>(p, z, roots, polished) : DecideInFramesOf<2>(p, z, roots);
    case 3: return inRange ? DecideInRangeOf<3>(p, z, roots, polished) : DecideInFramesOf<3>(p, z, roots);
    case 4: return inRange ? DecideInRangeOf<4>(p, z, roots, polished) : DecideInFramesOf<4>(p, z, roots);
    default: return false;
    }
}

bool DecideFastWithValues(const WidePolynomial& p, const Cx* z, const PointValues& values, FastRoot* roots)
{
    if (!InRange(p, z)) return false;
    switch (p.degree) {
    case 1: return DecideInRangeOf<1, true>(p, z, roots, true, &values);
    case 2: return DecideInRangeOf<2, true>(p, z, roots, true, &values);
    case 3: return DecideInRangeOf<3, true>(p, z, roots, true, &values);
    case 4: return DecideInRangeOf<4, true>(p, z, roots, true, &values);
    default: return false;
    }
}

bool DecideRealFast(const WidePolynomial& p, const Cx* z, FastRoot* roots)
{
    if (!p.real || !InRange(p, z)) return false;
    switch (p.degree) {
    case 1: return DecideRealInRange<1>(p, z, roots);
    case 2: return DecideRealInRange<2>(p, z, roots);
    case 3: return DecideRealInRange<3>(p, z, roots);
    case 4: return DecideRealInRange<4>(p, z, roots);
    default: return false;
    }
}

} // namespace certify
