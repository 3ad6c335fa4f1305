// The certification step: every shown root is the correctly rounded root of the equation
// as typed, with its exact multiplicity and a bound that holds. The fast path
// (FastPath.cpp) decides from the formulas' roots, or from better estimates
// (Estimates.cpp) where those are too far off; what it cannot decide, the exact path
// (Exact.cpp) decides with exact and ball arithmetic. Here they are put together, and the
// decided roots get their slots and their signs of zero.
#include "certify/Certify.h"

#include "certify/Bound.h"

#include "certify/Estimates.h"
#include "certify/Exact.h"
#include "certify/ExactForms.h"
#include "certify/FastPath.h"
#include "certify/Polynomial.h"
#include "certify/RealEstimates.h"
#include "certify/ExactDivision.h"
#include "solver/Degree.h"
#include "solver/RootStore.h"
#include "solver/Solvers.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace certify {
namespace {


// A zero part of a certified root has no sign of its own; it takes the sign of the slot's
// formula root's part (a tiny negative part shown as −0 stays −0 once proved zero), and +0
// where the formula gave no number. However a root was decided, its signs are the same.
Cx SignsOfZeroFrom(Cx formula, Cx root)
{
    auto sign = [](double from) { return std::isnan(from) ? 0.0 : std::copysign(0.0, from); };
    if (root.re == 0.0) root.re = sign(formula.re);
    if (root.im == 0.0) root.im = sign(formula.im);
    return root;
}

bool g_fastPathEnabled = true;

bool SameBits(Cx a, Cx b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Gives the exact root r of multiplicity m its slots among the open ones: those whose
// estimate is r first, then the nearest.
void ClaimSlots(const std::array<Cx, 4>& estimate, int n, Cx r, int m, std::array<bool, 4>& open,
                std::array<Cx, 4>& value, std::array<int, 4>& multiplicity)
{
    auto distance = [&](int i) { return IsFinite(estimate[i]) ? Abs(estimate[i] - r) : INFINITY; };
    for (int count = 0; count < m; ++count) {
        int best = -1;
        for (int i = 0; i < n; ++i) {
            if (!open[i]) continue;
            if (best < 0 || distance(i) < distance(best)) best = i;
        }
        open[best] = false;
        value[best] = r;
        multiplicity[best] = m;
    }
}

WidePolynomial FromDoubles(const Polynomial& q)
{
    WidePolynomial w;
    w.degree = q.degree;
    for (int k = 0; k <= q.degree; ++k) w.c[k].hi = q.c[k];
    FindSymmetries(w);
    return w;
}

// The fast path on every root. Exact roots come first: trailing zero coefficients are the
// root 0, and where the coefficients are doubles, an estimate that divides p exactly is a
// root, as many times as the exact division repeats (the multiplicity, since the quotient
// no longer vanishes there). They leave the problem with an exact quotient, and the fast
// path decides the other slots' roots on it. With plainBounds (polished estimates of a
// real equation, whose bounds need not be the window's bit for bit), DecideRealFast tries
// first.
bool TryFastPath(const WidePolynomial& p, const std::array<Cx, 4>& estimate,
                 std::array<CertifiedRoot, 4>& roots, bool polished = false, bool plainBounds = false)
{
    const int n = p.degree;
    std::array<bool, 4> open{true, true, true, true};
    std::array<Cx, 4> exactValue{};
    std::array<int, 4> multiplicity{};
    // Only a coefficient that is exactly zero makes the root 0 (a typed part is never
    // read as 0, but a part read to a zero double with an error would be no zero).
    auto exactZero = [](const WideCoefficient& c) {
        return c.hi.re == 0.0 && c.hi.im == 0.0 && c.lo.re == 0.0 && c.lo.im == 0.0 && c.error == 0.0;
    };
    int zeros = 0;
    while (zeros < n && exactZero(p.c[zeros])) ++zeros;
    for (int k = zeros; k <= n; ++k) {
        if (p.c[k].hi.re == 0.0 && p.c[k].hi.im == 0.0 && !exactZero(p.c[k])) return false;
    }
    if (zeros > 0) ClaimSlots(estimate, n, Cx{}, zeros, open, exactValue, multiplicity);
    WidePolynomial q = p;
    if (zeros > 0) {
        q.degree = n - zeros;
        for (int k = 0; k <= q.degree; ++k) q.c[k] = p.c[k + zeros];
    }

    std::array<Cx, 4> z{};
    std::array<int, 4> slot{};
    std::array<FastRoot, 4> decided{};
    int m = 0;
    auto openSlots = [&] {
        m = 0;
        for (int i = 0; i < n; ++i) {
            if (!open[i]) continue;
            slot[m] = i;
            z[m++] = estimate[i];
        }
    };
    openSlots();
    bool done = m == 0 || (plainBounds && DecideRealFast(q, z.data(), decided.data())) ||
                DecideFast(q, z.data(), decided.data(), polished);
    // Only where two estimates nearly coincide, as the estimates of a repeated root do,
    // is an exact division worth trying.
    if (!done && q.doubles && CloseEstimates(z.data(), m)) {
        // Roots that divide p exactly, as many times as the division repeats.
        Polynomial plain;
        plain.degree = q.degree;
        for (int k = 0; k <= q.degree; ++k) plain.c[k] = q.c[k].hi;
        bool deflated = false;
        for (int i = 0; i < n && plain.degree > 0; ++i) {
            if (!open[i] || !IsFinite(estimate[i])) continue;
            const Cx r = estimate[i];
            int count = 0;
            Polynomial quotient;
            while (plain.degree > 0 && ExactQuotient(plain, r, quotient)) {
                plain = quotient;
                ++count;
            }
            if (count == 0) continue;
            ClaimSlots(estimate, n, r, count, open, exactValue, multiplicity);
            deflated = true;
        }
        if (deflated) {
            q = FromDoubles(plain);
            openSlots();
            done = m == q.degree && (m == 0 || DecideFast(q, z.data(), decided.data()));
            // The quotient may still vanish at a divided-out root (where the exact division
            // could not show that it goes once more): a root of it whose disk reaches such a
            // root may be that root, of a higher multiplicity than either count says.
            for (int t = 0; t < m && done; ++t) {
                for (int i = 0; i < n && done; ++i) {
                    if (open[i]) continue;
                    const Upper apart = Upper::Computed(Norm1(decided[t].value - exactValue[i]), 1);
                    done = !(apart.Value() <= 2.0 * decided[t].bound);
                }
            }
        }
    }
    if (!done) return false;
    for (int i = 0; i < n; ++i) {
        if (open[i]) continue;
        roots[i].value = ToComplex(exactValue[i]);
        roots[i].bounded = true;
        roots[i].radius = 0.0;
        roots[i].multiplicity = multiplicity[i];
        roots[i].decided = RootDecision::Exact;
    }
    for (int t = 0; t < m; ++t) {
        CertifiedRoot& r = roots[slot[t]];
        r.value = ToComplex(decided[t].value); // signs of zero: SignsOfZeroFrom, at the end
        r.bounded = true;
        r.radius = decided[t].bound;
        r.multiplicity = 1;
        r.decided = RootDecision::Fast;
    }
    return true;
}

// Whether p's constant is the double 0: the root 0, or a typed part below the doubles'
// range, which TryFastPath leaves to the other paths.
bool HasNoConstant(const WidePolynomial& p) { return p.c[0].hi.re == 0.0 && p.c[0].hi.im == 0.0; }

// The roots of a real equation without the root 0 from its estimates by DecideRealFast
// alone, each a simple root decided in double (TryFastPath's answer where it decides, with
// nothing to divide out first), already in the batch answer's order (Before below: no part
// is NaN or −0 here), so that nothing needs moving after.
bool DecidePlainly(const WidePolynomial& p, const std::array<Cx, 4>& estimate, std::array<CertifiedRoot, 4>& roots)
{
    std::array<FastRoot, 4> decided;
    if (!DecideRealFast(p, estimate.data(), decided.data())) return false;
    const int n = p.degree;
    auto before = [&](int a, int b) {
        const FastRoot &x = decided[a], &y = decided[b];
        if (x.value.re != y.value.re) return x.value.re < y.value.re;
        if (x.value.im != y.value.im) return x.value.im < y.value.im;
        return x.bound < y.bound;
    };
    int order[4] = {0, 1, 2, 3};
    for (int i = 1; i < n; ++i) {
        for (int j = i; j > 0 && before(order[j], order[j - 1]); --j) std::swap(order[j], order[j - 1]);
    }
    for (int k = 0; k < n; ++k) {
        const int i = order[k];
        CertifiedRoot& r = roots[k];
        r.value = ToComplex(decided[i].value);
        r.bounded = true;
        r.radius = decided[i].bound;
        r.multiplicity = 1;
        r.decided = RootDecision::Fast;
    }
    return true;
}

// Whether a comes before b in the order the roots are taken in below: by real part, then
// imaginary part (NaN last), then bound.
bool Before(const CertifiedRoot& a, const CertifiedRoot& b)
{
    auto less = [](double x, double y) { return std::isnan(y) ? !std::isnan(x) : x < y; };
    if (less(a.value.re, b.value.re) || less(b.value.re, a.value.re)) return less(a.value.re, b.value.re);
    if (less(a.value.im, b.value.im) || less(b.value.im, a.value.im)) return less(a.value.im, b.value.im);
    return a.radius < b.radius;
}

// Which slot shows which root does not depend on the path that decided them: each slot
// shows the root nearest its reference value (the least total distance over all orders),
// a slot whose reference is not finite counting nothing. Ties (references symmetric about
// the roots, or not finite) go to the first order of the roots sorted by Before. Where the
// formula roots are decided directly this holds already: each root lies in a small disk
// around its own.
void OrderSlots(const std::array<Cx, 4>& reference, int n, std::array<CertifiedRoot, 4>& roots)
{
    int sorted[4] = {0, 1, 2, 3};
    for (int i = 1; i < n; ++i) {
        for (int j = i; j > 0 && Before(roots[sorted[j]], roots[sorted[j - 1]]); --j) std::swap(sorted[j], sorted[j - 1]);
    }
    int bestOrder[4];
    Cx values[4];
    for (int k = 0; k < n; ++k) values[k] = ToCx(roots[sorted[k]].value);
    if (!NearestIsLeast(reference.data(), values, n, bestOrder)) {
        double distance[4][4]; // slot, place in sorted
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < n; ++k) {
                distance[i][k] = IsFinite(reference[i]) ? Distance(reference[i], ToCx(roots[sorted[k]].value)) : 0.0;
            }
        }
        LeastTotalOrder(distance, n, n, bestOrder);
    }
    bool same = true;
    for (int i = 0; i < n; ++i) same = same && sorted[bestOrder[i]] == i;
    if (same) return;
    std::array<CertifiedRoot, 4> before = std::move(roots);
    for (int i = 0; i < n; ++i) roots[i] = std::move(before[sorted[bestOrder[i]]]);
}

// RealEstimates on the doubles A to E of degree n, where they are all real.
bool RealEquationEstimates(const std::array<CComplex, 5>& coefficients, int n, std::array<Cx, 4>& estimate,
                           CubicStart start)
{
    double c[5];
    for (int k = 0; k <= n; ++k) {
        if (coefficients[4 - k].im != 0.0) return false;
        c[k] = coefficients[4 - k].re;
    }
    return RealEstimates(c, n, estimate.data(), start);
}

// The coefficients of the equation as typed, each to about 106 bits with its error bound;
// without a typed polynomial, the doubles of degree n themselves.
WidePolynomial WideCoefficients(const std::array<CComplex, 5>& coefficients, const TypedPolynomial* typed, int n)
{
    WidePolynomial wide;
    wide.degree = n;
    for (int k = 0; k <= n; ++k) {
        if (typed == nullptr) {
            wide.c[k].hi = ToCx(coefficients[4 - k]);
            continue;
        }
        const TypedPart& rePart = typed->parts[k][0];
        const TypedPart& imPart = typed->parts[k][1];
        const DoubleDouble re = ToDoubleDouble(rePart);
        const DoubleDouble im = ToDoubleDouble(imPart);
        wide.c[k] = FromDoubleDoubles(re, im);
        wide.doubles = wide.doubles && IsExactDouble(re) && IsExactDouble(im) && re.hi == rePart.value &&
                       im.hi == imPart.value;
    }
    FindSymmetries(wide);
    return wide;
}

} // namespace
} // namespace certify

namespace certify {
namespace {

// One equation being certified: its coefficients, degree, the equation as typed (each text
// read once, here) and its coefficients to about 106 bits. Without texts the exact path and
// the forms alone need the typed polynomial (as the doubles' polynomial), made when they
// ask.
class Equation {
public:
    Equation(const std::array<CComplex, 5>& coefficients, int n, const TypedTexts* texts)
        : m_coefficients(coefficients), m_n(n),
          m_typed(texts != nullptr ? std::make_unique<TypedPolynomial>(MakeTypedPolynomial(coefficients, texts, n))
                                   : nullptr),
          m_wide(WideCoefficients(coefficients, m_typed.get(), n))
    {
    }

    const std::array<CComplex, 5>& Coefficients() const { return m_coefficients; }
    int Degree() const { return m_n; }
    const WidePolynomial& Wide() const { return m_wide; }
    const TypedPolynomial& Typed()
    {
        if (!m_typed) m_typed = std::make_unique<TypedPolynomial>(MakeTypedPolynomial(m_coefficients, nullptr, m_n));
        return *m_typed;
    }

private:
    const std::array<CComplex, 5>& m_coefficients;
    const int m_n;
    std::unique_ptr<TypedPolynomial> m_typed; // (before m_wide, which is made from it)
    const WidePolynomial m_wide;
};

bool Certifiable(const std::array<CComplex, 5>& coefficients, int n)
{
    if (n == 0) return false;
    for (const CComplex& c : coefficients) {
        if (!std::isfinite(c.re) || !std::isfinite(c.im)) return false; // nothing to certify
    }
    return true;
}

// The coefficients times the power of two that brings their parts, all far above or all
// far below 1, into 2^±390, where the fast path works in double: the same roots, and the
// products exact (every part stays a normal double). False where they lie in that range
// already, or spread too far for it.
bool ScaledIntoRange(const std::array<CComplex, 5>& coefficients, int n, std::array<CComplex, 5>& scaled)
{
    constexpr int kRange = 390;
    // (Compared first, without branches: most equations are in range.)
    bool inRange = true;
    for (int j = 4 - n; j <= 4; ++j) {
        const double a = std::fabs(coefficients[j].re), b = std::fabs(coefficients[j].im);
        inRange &= (a == 0.0) | ((a >= 0x1p-389) & (a < 0x1p390));
        inRange &= (b == 0.0) | ((b >= 0x1p-389) & (b < 0x1p390));
    }
    if (inRange) return false; // (so some part lies beyond 2^±390 below)
    int largest = std::numeric_limits<int>::min(), smallest = std::numeric_limits<int>::max();
    for (int k = 4 - n; k <= 4; ++k) {
        for (double part : {coefficients[k].re, coefficients[k].im}) {
            if (part == 0.0) continue;
            largest = std::max(largest, std::ilogb(part));
            smallest = std::min(smallest, std::ilogb(part));
        }
    }
    if (largest - smallest >= 2 * kRange) return false;
    const int by = -(largest + smallest) / 2;
    for (int k = 0; k < 5; ++k) {
        scaled[k] = {std::ldexp(coefficients[k].re, by), std::ldexp(coefficients[k].im, by)};
    }
    return true;
}

// The doubles A to E of degree n as a measured polynomial p, and which of the estimates z
// are good starts (keep); true where any is far off.
bool FarOffStarts(const std::array<CComplex, 5>& coefficients, int n, const std::array<Cx, 4>& z, Polynomial& p,
                  std::array<bool, 4>& keep)
{
    p.degree = n;
    for (int k = 0; k <= n; ++k) p.c[k] = ToCx(coefficients[4 - k]);
    MeasureCoefficients(p);
    bool anyFarOff = false;
    for (int i = 0; i < n; ++i) {
        keep[i] = GoodStart(p, z[i]);
        anyFarOff = anyFarOff || !keep[i];
    }
    return anyFarOff;
}

// The roots of the equation from the formulas' roots: the fast path from them, then from
// better estimates; everything it cannot decide, and everything on a build whose
// error-free transformations are not exact, by exact multiplicities and ball arithmetic.
// Each slot then shows the root nearest its formula root, with that root's signs of zero.
// For the batch answer (whose bounds need not be the window's bit for bit), which has tried
// its own estimates, the other estimates in real arithmetic are left out, the polished
// refinement comes without the quick one before it, and the fast path with values in balls
// tries before the exact path: a cluster's roots, which the polished estimates hold to
// nearly every digit. With splitTried, the cheap exact split has failed on this equation
// already (whatever the estimates, it would again).
void DecideFromFormulas(Equation& equation, const CComplex* formulaRoots, CertifiedRoots& result,
                        bool batch = false, bool splitTried = false)
{
    const int n = equation.Degree();
    const std::array<CComplex, 5>& coefficients = equation.Coefficients();
    const WidePolynomial& wide = equation.Wide();
    std::array<Cx, 4> formula{};
    for (int i = 0; i < n; ++i) formula[i] = ToCx(formulaRoots[i]);
    const bool fast = g_fastPathEnabled && SelfTestPasses();
    if (!(fast && TryFastPath(wide, formula, result.roots))) {
        // A real equation first from its estimates in real arithmetic, which are right to
        // nearly every digit where the formulas lose small roots beside large ones. Then
        // stiff equations: the far-off formula roots replaced by the roots of the quotient
        // by the kept ones, else by the reversed equation's. Then the refined estimates,
        // first the quick ones, then polished by the sweeps. However they were decided, the
        // roots then take their slots by the same rule.
        Polynomial p;
        std::array<bool, 4> keep{};
        const bool anyFarOff = FarOffStarts(coefficients, n, formula, p, keep);
        std::array<Cx, 4> mixed{};
        bool decided = fast && !batch && RealEquationEstimates(coefficients, n, mixed, CubicStart::ClosedForm) &&
                       TryFastPath(wide, mixed, result.roots, true);
        decided = decided || (fast && anyFarOff && DeflatedRoots(p, formula, keep, mixed) &&
                              TryFastPath(wide, mixed, result.roots));
        decided = decided || (fast && anyFarOff && MixReversedRoots(p, formula, keep, mixed) &&
                              TryFastPath(wide, mixed, result.roots));
        // (The batch answer goes to the polished ones at once: where the quick ones fail, as
        // for a cluster, they cost as much again.)
        decided = decided || (fast && !batch &&
                              TryFastPath(wide, RefinedApproximations(coefficients, formula, n, false), result.roots));
        // Formula roots that nearly coincide may be a repeated root: the exact square-free
        // split and the fast path on its factors decide that at a fraction of the cost of
        // the polished refinement, where it is one.
        if (!decided && fast && !splitTried && CloseEstimates(formula.data(), n) &&
            DecideExactly(equation.Typed(), formula, formula, result.roots, true, true)) {
            decided = result.escalated = true;
        }
        if (!decided) {
            const std::array<Cx, 4> estimate = RefinedApproximations(coefficients, formula, n, true);
            decided = fast && TryFastPath(wide, estimate, result.roots);
            if (!decided && fast && batch && DecideWithBallValues(equation.Typed(), wide, estimate, result.roots)) {
                decided = result.escalated = true;
            }
            if (!decided) {
                DecideExactly(equation.Typed(), formula, estimate, result.roots, fast, false, batch);
                result.escalated = true;
            }
        }
        OrderSlots(SlotReferences(p, formula, keep), n, result.roots);
    }
    for (int i = 0; i < n; ++i) {
        CertifiedRoot& root = result.roots[i];
        root.value = ToComplex(SignsOfZeroFrom(formula[i], ToCx(root.value)));
        root.refined = !SameBits(ToCx(root.value), formula[i]);
    }
}

// Whether an estimate has a part 2^60 and more below its root's size: no Newton step from a
// double point decides such a part (its own second-order error is larger), nor do the
// fast path's disks.
bool TinyPart(const std::array<Cx, 4>& estimate, int n)
{
    bool tiny = false;
    for (int i = 0; i < n; ++i) {
        const double smaller = std::min(std::fabs(estimate[i].re), std::fabs(estimate[i].im));
        tiny = tiny || (smaller > 0.0 && smaller < 0x1p-60 * LargestPart(estimate[i]));
    }
    return tiny;
}

// Whether the real quartic is the square of a quadratic to about 40 bits: a·(X² + bX + c)²
// with b = B/2A and c = (C/A − b²)/2 leaves D/A − 2bc and E/A − c² near 0. Where its roots
// are complex, the estimates in real arithmetic miss them (as real roots far off), and
// the exact split decides them.
bool NearlySquare(const std::array<CComplex, 5>& c, int n)
{
    if (n != 4) return false;
    for (const CComplex& k : c) {
        if (k.im != 0.0) return false;
    }
    const double b = c[1].re / (2.0 * c[0].re), q = 0.5 * (c[2].re / c[0].re - b * b);
    const double d = c[3].re / c[0].re, e = c[4].re / c[0].re;
    const double dSize = std::fabs(d) + std::fabs(2.0 * b * q), eSize = std::fabs(e) + q * q;
    return std::isfinite(dSize) && std::isfinite(eSize) && std::fabs(d - 2.0 * b * q) <= 0x1p-40 * dSize &&
           std::fabs(e - q * q) <= 0x1p-40 * eSize;
}

// The batch answer's next steps from its estimates where the first pass leaves them.
// Estimates that nearly coincide may be a repeated root, and an equation that is nearly a
// square may repeat complex roots the estimates missed: the exact square-free split and the
// fast path on its factors decide those straight away (splitTried says it was tried; no
// formula roots keep their slots: NaN equals no root). Beside a root far larger than the
// others the estimator loses the small ones (to 0, or far off), and the ways of the
// formula roots' stiff equations find them: the quotient by the good estimates, else the
// reversed equation's roots; where the roots differ widely in size, the Newton polygon's
// edges (not where a group's roots nearly coincide), as they are, then polished. Good
// estimates with a part far below their root go to the balls at once; close estimates of a
// cluster go to the polish and the values in balls. False, with nothing decided, where
// none of them decides every root.
bool DecideFromEstimates(Equation& equation, const std::array<Cx, 4>& estimate, bool& splitTried,
                         CertifiedRoots& result)
{
    const int n = equation.Degree();
    const std::array<Cx, 4> noFormulaRoots = {{{NAN, NAN}, {NAN, NAN}, {NAN, NAN}, {NAN, NAN}}};
    Polynomial p;
    std::array<bool, 4> keep{};
    const bool farOff = FarOffStarts(equation.Coefficients(), n, estimate, p, keep);
    // (Estimates far off that coincide are small roots the estimator lost, most often to 0.)
    splitTried = (!farOff && CloseEstimates(estimate.data(), n)) || NearlySquare(equation.Coefficients(), n);
    if (splitTried && DecideExactly(equation.Typed(), noFormulaRoots, estimate, result.roots, true, true)) {
        result.escalated = true;
        return true;
    }
    if (farOff) {
        std::array<Cx, 4> mixed{};
        return (DeflatedRoots(p, estimate, keep, mixed) && TryFastPath(equation.Wide(), mixed, result.roots)) ||
               (MixReversedRoots(p, estimate, keep, mixed) && TryFastPath(equation.Wide(), mixed, result.roots)) ||
               // (Not where a group's roots nearly coincide: a cluster, which the formula
               // roots lead to.)
               (EdgeRoots(p, mixed) && !CloseEstimates(mixed.data(), n) &&
                (TryFastPath(equation.Wide(), mixed, result.roots) ||
                 TryFastPath(equation.Wide(), RefinedApproximations(equation.Coefficients(), mixed, n, true),
                             result.roots)));
    }
    // Good estimates with a tiny part go to the balls at once, at the precision that part needs.
    if (!splitTried && TinyPart(estimate, n)) {
        DecideExactly(equation.Typed(), noFormulaRoots, estimate, result.roots, true, false, true);
        result.escalated = true;
        return true;
    }
    // Close estimates of distinct roots with a pair among them: a cluster, whose polished
    // estimates the fast path with values in balls decides (the compensated ones most often
    // fall short there). (From three close real estimates the polish finds no such
    // estimates; the formula roots, spread around them, lead there.)
    bool pair = false;
    for (int i = 0; i < n; ++i) pair = pair || estimate[i].im != 0.0;
    if (!(splitTried && pair)) return false;
    const std::array<Cx, 4> polished = RefinedApproximations(equation.Coefficients(), estimate, n, true);
    if (!DecideWithBallValues(equation.Typed(), equation.Wide(), polished, result.roots)) return false;
    result.escalated = true;
    return true;
}

// The batch answer from its estimates (where estimated) after the plain pass, which tries
// first again with plainToo: the fast path (not for estimates with a tiny part), the ways of
// DecideFromEstimates, then the formulas' roots.
void DecideFromEstimatesOn(Equation& equation, bool estimated, const std::array<Cx, 4>& estimate, bool plainToo,
                           CertifiedRoots& result)
{
    const int n = equation.Degree();
    const std::array<CComplex, 5>& c = equation.Coefficients();
    // (With the root 0, the plain pass tries on what is left after it is divided out.)
    const bool rootZero = HasNoConstant(equation.Wide());
    const bool tiny = TinyPart(estimate, n);
    if (estimated && ((plainToo && !rootZero && DecidePlainly(equation.Wide(), estimate, result.roots)) ||
                      (!tiny && TryFastPath(equation.Wide(), estimate, result.roots, true, rootZero)))) {
        return;
    }
    bool splitTried = false;
    if (estimated && DecideFromEstimates(equation, estimate, splitTried, result)) return;
    SolveEquation(c[0], c[1], c[2], c[3], c[4]);
    DecideFromFormulas(equation, RootSlots(n), result, true, splitTried);
}

} // namespace
} // namespace certify

CertifiedRoots CertifyRoots(const std::array<CComplex, 5>& coefficients, const CComplex* formulaRoots,
                            const TypedTexts* texts, bool exactForms)
{
    using namespace certify;
    CertifiedRoots result;
    const int n = FindDegree(coefficients[0], coefficients[1], coefficients[2], coefficients[3]);
    result.degree = n;
    for (int k = 0; k < n; ++k) result.roots[k].value = formulaRoots[k];
    if (!Certifiable(coefficients, n)) return result;
    Equation equation(coefficients, n, texts);
    DecideFromFormulas(equation, formulaRoots, result);
    if (exactForms) FindExactForms(equation.Typed(), result);
    return result;
}

CertifiedRoots CertifyEquation(const std::array<CComplex, 5>& coefficients, const TypedTexts* texts, bool exactForms)
{
    using namespace certify;
    CertifiedRoots result;
    const int n = FindDegree(coefficients[0], coefficients[1], coefficients[2], coefficients[3]);
    result.degree = n;
    if (n == 0) return result;
    if (!Certifiable(coefficients, n)) {
        SolveEquation(coefficients[0], coefficients[1], coefficients[2], coefficients[3], coefficients[4]);
        for (int k = 0; k < n; ++k) result.roots[k].value = RootSlots(n)[k];
        return result;
    }
    Equation equation(coefficients, n, texts);
    std::array<Cx, 4> estimate{};
    const bool fast = g_fastPathEnabled && SelfTestPasses();
    bool estimated = fast && RealEquationEstimates(coefficients, n, estimate, CubicStart::BasicOperations);
    if (!(estimated && !HasNoConstant(equation.Wide()) && DecidePlainly(equation.Wide(), estimate, result.roots))) {
        // The roots of an equation without texts whose coefficients are all far from 1 in size
        // are those of its exact multiple by a power of two that brings them near 1.
        std::array<CComplex, 5> scaled;
        if (texts == nullptr && ScaledIntoRange(coefficients, n, scaled)) {
            Equation multiple(scaled, n, nullptr);
            estimated = fast && RealEquationEstimates(scaled, n, estimate, CubicStart::BasicOperations);
            DecideFromEstimatesOn(multiple, estimated, estimate, true, result);
        } else {
            DecideFromEstimatesOn(equation, estimated, estimate, false, result);
        }
    }
    // No formula roots to keep: a zero part is +0, and the roots go in ascending order.
    for (int i = 0; i < n; ++i) {
        CertifiedRoot& root = result.roots[i];
        root.value = ToComplex(SignsOfZeroFrom({0.0, 0.0}, ToCx(root.value)));
        root.refined = true;
    }
    int order[4] = {0, 1, 2, 3};
    for (int i = 1; i < n; ++i) {
        for (int j = i; j > 0 && Before(result.roots[order[j]], result.roots[order[j - 1]]); --j) {
            std::swap(order[j], order[j - 1]);
        }
    }
    if (!std::is_sorted(order, order + n)) {
        std::array<CertifiedRoot, 4> unsorted = std::move(result.roots);
        for (int i = 0; i < n; ++i) result.roots[i] = std::move(unsorted[order[i]]);
    }
    if (exactForms) FindExactForms(equation.Typed(), result);
    return result;
}

namespace certify {

void SetFastPathEnabled(bool enabled) { g_fastPathEnabled = enabled; }

bool SelfTestPasses()
{
    static const bool passes = [] {
        // (1 + 2^-30)² = 1 + 2^-29 + 2^-60 and 0.1 + 0.2: both errors are known exactly.
        volatile double a = 1.0 + 0x1p-30;
        double p, e;
        TwoProd(a, a, p, e);
        volatile double x = 0.1, y = 0.2;
        double s, f;
        TwoSum(x, y, s, f);
        // (X − c)² with c = 3 + 5i, at c + δ with δ = 2^-40(1 + i): the value is δ² = 2^-79·i,
        // which only exact complex products and sums can see under terms of size 40.
        WidePolynomial q;
        q.degree = 2;
        q.c[2].hi = {1.0, 0.0};
        q.c[1].hi = {-6.0, -10.0};
        q.c[0].hi = {-16.0, 30.0};
        volatile double offset = 0x1p-40;
        const Cx value = WideValue(q, {3.0 + offset, 5.0 + offset});
        return p == 1.0 + 0x1p-29 && e == 0x1p-60 && s == 0.30000000000000004 && f == -2.7755575615628914e-17 &&
               std::fabs(value.re) <= 0x1p-100 && std::fabs(value.im - 0x1p-79) <= 0x1p-100;
    }();
    return passes;
}

} // namespace certify
