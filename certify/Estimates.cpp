// Estimates of the roots, where the formulas' are too far off for the fast path: exact
// roots found in double, the equation solved again in a scaled or reversed variable,
// stiff equations deflated, and the Ehrlich–Aberth iteration. Nothing here is a claim:
// every estimate goes on to the fast path or the exact path, which decide the roots.
#include "certify/Estimates.h"

#include "certify/ExactDivision.h"
#include "certify/FastPath.h"
#include "math/CorrectMath.h"
#include "math/DoubleDouble.h"
#include "solver/Degree.h"
#include "solver/RootStore.h"
#include "solver/Solvers.h"

#include <algorithm>
#include <climits>
#include <complex>
#include <cstring>

namespace certify {

double Distance(Cx a, Cx b) { return Abs(a - b); }

bool CloseEstimates(const Cx* z, int m)
{
    for (int i = 0; i < m; ++i) {
        for (int j = i + 1; j < m; ++j) {
            if (!IsFinite(z[i]) || !IsFinite(z[j])) continue;
            // |w|₁/√2 ≤ |w| ≤ |w|₁ settles most pairs without the moduli.
            const Cx d = z[i] - z[j];
            if (0.7 * Norm1(d) > kExactWindow * std::max(Norm1(z[i]), Norm1(z[j]))) continue;
            if (Abs(d) <= kExactWindow * std::max(Abs(z[i]), Abs(z[j]))) return true;
        }
    }
    return false;
}

namespace {


// A root is kept when its backward error is at most this (plus the rounding error of
// evaluating it). Backward-stable formula roots come out near 1e-16; the ones the formulas
// get wrong (a small root beside a large one, the shortened cube root of unity) at 1e-11
// and above.
constexpr double kThreshold = 1e-12;

constexpr int kMaxSweeps = 120;

// How far a root is nudged, relative to itself, where the correction breaks down.
constexpr double kNudge = 0x1p-20;

// A first correction below this, relative to the root, lands within rounding of it.
constexpr double kCloseStart = 0x1p-24;

// Formula roots whose backward error is below this are right to working precision; they
// are kept, and not searched for an exact value unless they lie close to another root.
constexpr double kStable = 2e-15;

// Between kStable and the threshold, a root is kept where its Newton step (its estimated
// error) is below this, relative to max(1, |z|): far below what the six decimals show.
constexpr double kNegligibleStep = 1e-10;

struct Work {
    Polynomial p;
    int n = 0;
    std::array<Cx, 4> z{};
    std::array<BackwardCheck, 4> formula{}; // each formula root's backward error
    std::array<bool, 4> settled{}; // kept: certified by its backward error, or exact
    std::array<bool, 4> exact{};   // proved to be a root exactly
};

// A formula root is kept bit for bit when p is exactly zero there, or its backward error
// is as small as rounding allows (as for any backward-stable root finder), or it is below
// the threshold and the Newton step says the root is off by a negligible amount. A root
// of an ill-conditioned cluster can pass the threshold alone and still be wrong in the
// shown digits; that one is refined.
bool KeepsFormulaRoot(const Polynomial& p, const BackwardCheck& check, Cx z)
{
    if (check.zero || check.beta <= kStable) return true;
    const double negligible = kNegligibleStep * std::max(1.0, Abs(z));
    return check.beta <= kThreshold + 8.0 * (p.degree + 1) * kUnit && check.Step() <= negligible;
}

// How many times r is a root of p, proved by exact deflation.
int ExactMultiplicity(const Polynomial& p, Cx r)
{
    int m = 0;
    Polynomial current = p;
    Polynomial quotient;
    while (current.degree > 0 && ExactQuotient(current, r, quotient)) {
        ++m;
        current = quotient;
    }
    return m;
}


// Gives the exact root r of multiplicity m its slots: those that hold r already keep
// their value (and its signs of zero), then the nearest ones within the window.
void AssignExactRoot(Work& w, Cx r, int m, bool anyDistance = false)
{
    int count = 0;
    for (int i = 0; i < w.n && count < m; ++i) {
        if (w.z[i] == r) {
            w.exact[i] = w.settled[i] = true;
            ++count;
        }
    }
    const double window = anyDistance ? INFINITY : kExactWindow * (Abs(r) > 0.0 ? Abs(r) : 1.0);
    while (count < m) {
        int best = -1;
        double bestDistance = window;
        for (int i = 0; i < w.n; ++i) {
            if (w.exact[i]) continue;
            if (!IsFinite(w.z[i])) continue; // no order to keep: left to the range re-solve
            const double d = Distance(w.z[i], r);
            if (d <= bestDistance && (best < 0 || d < bestDistance)) {
                best = i;
                bestDistance = d;
            }
        }
        if (best < 0) break;
        w.z[best] = r;
        w.exact[best] = w.settled[best] = true;
        ++count;
    }
}

Cx Rounded(Cx z, double unit) { return {std::nearbyint(z.re / unit) * unit, std::nearbyint(z.im / unit) * unit}; }

// Trailing zero coefficients are exact zero roots; they go to the finite slots nearest 0.
void AssignZeroRoots(Work& w)
{
    int zeros = 0;
    while (zeros < w.n && w.p.c[zeros].re == 0.0 && w.p.c[zeros].im == 0.0) ++zeros;
    if (zeros > 0) AssignExactRoot(w, Cx{}, zeros, true);
}

// Exact roots first: each root, and its nearest integer or multiple of 1/64 when that is
// close enough to be a perturbed multiple root. Where several roots lie that close together
// (a k-fold root comes out as k roots about u^(1/k) apart), their mean is far more accurate
// than any of them, and it is tried rounded to every power-of-two grid down to 2^-40 of its
// size, which finds dyadic multiple roots of any scale.
bool TryExactRoot(Work& w, Cx r)
{
    if (const int m = ExactMultiplicity(w.p, r); m > 0) {
        AssignExactRoot(w, r, m);
        return true;
    }
    return false;
}

void FindExactRoots(Work& w, bool afterRefinement)
{
    for (int i = 0; i < w.n; ++i) {
        if (w.exact[i] || !IsFinite(w.z[i])) continue;
        const Cx z = w.z[i];
        if (!afterRefinement && w.formula[i].zero && TryExactRoot(w, z)) continue;
        // Distances compared squared: this runs for every root of every equation.
        const double size2 = z.re * z.re + z.im * z.im;
        const double near2 = kExactWindow * kExactWindow * size2;
        Cx sum = z;
        int group = 1;
        for (int j = 0; j < w.n; ++j) {
            if (j == i || w.exact[j] || !IsFinite(w.z[j])) continue;
            const Cx d = w.z[j] - z;
            if (d.re * d.re + d.im * d.im <= near2) {
                sum = sum + w.z[j];
                ++group;
            }
        }
        // A lone root that is right to working precision already stays as it is; after the
        // refinement only perturbed multiple roots are left to find.
        const bool lone = group < 2;
        if (lone && (afterRefinement || w.formula[i].beta <= kStable)) continue;
        const double reach2 = lone ? kExactWindow * kExactWindow * std::max(1.0, size2) : near2;
        Cx tried = afterRefinement ? Cx{NAN, NAN} : z;
        auto attempt = [&](Cx r) {
            const Cx d = r - z;
            if (r == tried || !(d.re * d.re + d.im * d.im <= reach2)) return false;
            tried = r;
            return TryExactRoot(w, r);
        };
        const Cx integer = {std::nearbyint(z.re), std::nearbyint(z.im)};
        const Cx sixtyFourth = {std::nearbyint(z.re * 64.0) / 64.0, std::nearbyint(z.im * 64.0) / 64.0};
        if (attempt(integer) || attempt(sixtyFourth) || lone) continue;
        const Cx mean = sum * (1.0 / group);
        const double size = std::max(std::fabs(mean.re), std::fabs(mean.im));
        if (!(size > 0.0) || attempt(mean)) continue;
        // (The grid 2^(e − t) from the bits: ldexp's value, 0 below the subnormals.)
        const int top = correct::detail::BinaryExponent(size);
        for (int t = 0; t <= 40; ++t) {
            const double unit = top - t >= -1074 ? correct::detail::TwoTo(top - t) : 0.0;
            if (attempt(Rounded(mean, unit))) break;
        }
    }
}

bool FormulaRootsOf(const Cx* c, int m, Cx* roots);

// p in the variable Y = X·2^-k, scaled so that its largest coefficient has exponent 0:
// q_j = c_j·2^(jk − top), top the largest exponent of c_j·2^(jk). (Terms that fall below
// the range there drop out.)
void ScaledVariable(const Polynomial& p, int k, Cx* q)
{
    int top = INT_MIN;
    for (int j = 0; j <= p.degree; ++j) {
        const double c = LargestPart(p.c[j]);
        if (c != 0.0) top = std::max(top, std::ilogb(c) + j * k);
    }
    for (int j = 0; j <= p.degree; ++j) q[j] = Scaled(p.c[j], j * k - top);
}

// Solves again with the closed formulas for X = 2^k·Y, k balancing the leading and the
// lowest nonzero coefficient, and scales the roots back. The root store is left as it was.
bool RangeResolve(const Polynomial& p, int k, std::array<Cx, 4>& roots)
{
    const int n = p.degree;
    Cx scaled[5];
    ScaledVariable(p, k, scaled);
    Cx y[4];
    if (!FormulaRootsOf(scaled, n, y)) return false;
    for (int i = 0; i < n; ++i) {
        // A part below the rounding noise of the scaled root (the cos(π/2) residue of the
        // square root, about 6e-17) is noise: scaled back by 2^k it would print as a
        // many-digit number beside a root on an axis.
        const double noise = 0x1p-50 * correct::Hypot(y[i].re, y[i].im);
        if (std::fabs(y[i].re) < noise) y[i].re = std::copysign(0.0, y[i].re);
        if (std::fabs(y[i].im) < noise) y[i].im = std::copysign(0.0, y[i].im);
        roots[i] = Scaled(y[i], k);
    }
    return true;
}

// The closed formulas' roots of Σ c[k]·X^k (degree m, c[m] ≠ 0), written to roots[0, m).
// The solvers write every group of the root store they use (the quartic's intermediates
// too); the store is put back as the formulas left it for the equation itself. False
// where the degree rule finds another degree.
bool FormulaRootsOf(const Cx* c, int m, Cx* roots)
{
    CComplex k[5] = {}; // A to E
    for (int j = 0; j <= m; ++j) k[4 - j] = ToComplex(c[j]);
    if (FindDegree(k[0], k[1], k[2], k[3]) != m) return false;
    std::array<std::array<CComplex, 4>, 4> saved{};
    for (int d = 1; d <= 4; ++d) std::copy(RootSlots(d), RootSlots(d) + d, saved[d - 1].begin());
    SolveEquation(k[0], k[1], k[2], k[3], k[4]);
    for (int i = 0; i < m; ++i) roots[i] = ToCx(RootSlots(m)[i]);
    for (int d = 1; d <= 4; ++d) std::copy(saved[d - 1].begin(), saved[d - 1].begin() + d, RootSlots(d));
    return true;
}

// Solves the reversed equation Σ c_{n−k}·X^k with the closed formulas and gives the
// reciprocals of its roots, the roots of p. Needs p(0) ≠ 0.
bool ReversedResolve(const Polynomial& p, std::array<Cx, 4>& roots)
{
    const int n = p.degree;
    if (n < 2 || (p.c[0].re == 0.0 && p.c[0].im == 0.0)) return false;
    Cx reversed[5];
    for (int j = 0; j <= n; ++j) reversed[j] = p.c[n - j];
    Cx y[4];
    if (!FormulaRootsOf(reversed, n, y)) return false;
    bool finite = true;
    for (int i = 0; i < n; ++i) {
        roots[i] = Abs(y[i]) > 0.0 ? Reciprocal(y[i]) : Cx{INFINITY, INFINITY};
        finite = finite && IsFinite(roots[i]);
    }
    return finite;
}

} // namespace

// See Estimates.h. log2|c| lies in [e, e + 1.5) for e the exponent of c's larger part, so
// the difference of the logarithms is within 1.5 of that of the exponents.
bool SurelyBalanced(const Polynomial& p)
{
    int low = 0;
    while (p.c[low].re == 0.0 && p.c[low].im == 0.0) ++low;
    if (low == p.degree) return true;
    const double a = LargestPart(p.c[low]), b = LargestPart(p.c[p.degree]);
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    return std::abs(std::ilogb(a) - std::ilogb(b)) + 2 <= 31 * (p.degree - low);
}

// See Estimates.h.
int BalancingExponent(const Polynomial& p)
{
    int low = 0;
    while (p.c[low].re == 0.0 && p.c[low].im == 0.0) ++low;
    if (low == p.degree) return 0;
    const double lowLog = correct::Log2(Abs(p.c[low]));
    const double highLog = correct::Log2(Abs(p.c[p.degree]));
    return static_cast<int>(std::lround((lowLog - highLog) / (p.degree - low)));
}

namespace {

// p solved again in the variable scaled by the balancing exponent (RangeResolve), where a
// formula root is not finite or that exponent is 32 or more in size; false where it is
// not, or fails. (Where the exponent is surely below 32, only that size matters.)
bool ResolveInRange(const Polynomial& p, bool anyNotFinite, std::array<Cx, 4>& resolved)
{
    const int k = anyNotFinite || !SurelyBalanced(p) ? BalancingExponent(p) : 0;
    return (anyNotFinite || std::abs(k) >= 32) && RangeResolve(p, k, resolved);
}

// Each row's nearest column (the first of equal ones) into best, where every distance is
// finite and those columns are distinct, with their total and the least distance not
// chosen. Where the total is below that distance, this is the least order, and alone: any
// other gives some row a column no nearer than that. False otherwise.
bool NearestColumns(const double (&distance)[4][4], int rows, int columns, int (&best)[4], double& total,
                    double& other)
{
    total = 0.0;
    other = INFINITY;
    bool used[4] = {};
    for (int r = 0; r < rows; ++r) {
        int nearest = 0;
        for (int c = 0; c < columns; ++c) {
            if (!(distance[r][c] < INFINITY)) return false; // NaN too
            if (distance[r][c] < distance[r][nearest]) nearest = c;
        }
        if (used[nearest]) return false;
        used[nearest] = true;
        best[r] = nearest;
        total += distance[r][nearest];
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c != best[r]) other = std::min(other, distance[r][c]);
        }
    }
    return true;
}

} // namespace

// The assignment of rows to distinct columns (columns ≥ rows, at most four) with the least
// total distance: best[r] is row r's column. Ties, and totals that are not finite, go to
// the first order in which the columns are tried (0, 1, 2, 3 first).
void LeastTotalOrder(const double (&distance)[4][4], int rows, int columns, int (&best)[4])
{
    // The usual case first: each root far nearer its own slot than any other.
    double total = 0.0, other = 0.0;
    if (NearestColumns(distance, rows, columns, best, total, other) && total < other) return;
    int order[4] = {0, 1, 2, 3};
    std::copy(order, order + 4, best);
    double bestTotal = INFINITY;
    do {
        double total = 0.0;
        for (int r = 0; r < rows; ++r) total += distance[r][order[r]];
        if (total < bestTotal) {
            bestTotal = total;
            std::copy(order, order + rows, best);
        }
    } while (std::next_permutation(order, order + columns));
}

bool NearestIsLeast(const Cx* rows, const Cx* columns, int n, int (&best)[4])
{
    double norm[4][4];
    for (int i = 0; i < n; ++i) {
        if (!IsFinite(rows[i])) return false;
        for (int k = 0; k < n; ++k) norm[i][k] = Norm1(rows[i] - columns[k]);
    }
    // The 1-norms' total bounds the distances' from above, and their least other from below
    // by 1/√2; 0.7 leaves room for the roundings of the sums.
    double total = 0.0, other = 0.0;
    return NearestColumns(norm, n, n, best, total, other) && total * (1.0 + 0x1p-40) < 0.7 * other;
}

namespace {

// Gives each of the slots the candidates left after the kept values claimed theirs: kept[i]
// (for the slots with keep[i]) first claims the candidate nearest to it, in slot order;
// the other slots take the rest, each the one nearest its value current[i] (the least
// total distance over all orders; where a distance is not finite, in order). choice[i] is
// the candidate of slot i, -1 for a kept slot.
void MatchCandidates(const Cx* current, const bool* keep, const Cx* candidates, int n, std::array<int, 4>& choice)
{
    std::array<bool, 4> taken{};
    int open[4], openCount = 0;
    for (int i = 0; i < n; ++i) {
        choice[i] = -1;
        if (!keep[i]) {
            open[openCount++] = i;
            continue;
        }
        int best = -1;
        double bestDistance = INFINITY;
        for (int j = 0; j < n; ++j) {
            if (taken[j]) continue;
            const double d = Distance(current[i], candidates[j]);
            if (best < 0 || d < bestDistance) {
                best = j;
                bestDistance = d;
            }
        }
        taken[best] = true;
    }
    int left[4], leftCount = 0;
    for (int j = 0; j < n; ++j) {
        if (!taken[j]) left[leftCount++] = j;
    }
    // As many candidates are left as slots are open.
    double distance[4][4]; // open slot, left candidate
    for (int t = 0; t < openCount; ++t) {
        for (int k = 0; k < leftCount; ++k) distance[t][k] = Distance(current[open[t]], candidates[left[k]]);
    }
    int bestOrder[4];
    LeastTotalOrder(distance, openCount, leftCount, bestOrder);
    for (int t = 0; t < openCount; ++t) choice[open[t]] = left[bestOrder[t]];
}

// Hands the candidates to the unsettled slots as their new starting values, each settled
// root first claiming the candidate nearest to it (MatchCandidates); with onlyFinite, a
// candidate that is not finite leaves its slot as it was.
void FillUnsettled(Work& w, const Cx* candidates, bool onlyFinite)
{
    std::array<int, 4> choice{};
    MatchCandidates(w.z.data(), w.settled.data(), candidates, w.n, choice);
    for (int i = 0; i < w.n; ++i) {
        if (choice[i] < 0) continue;
        if (IsFinite(candidates[choice[i]]) || !onlyFinite) w.z[i] = candidates[choice[i]];
    }
}

// Moves values that coincide exactly with another root apart, since the iteration
// divides by their differences.
void SpreadEqualValues(Work& w, const std::array<bool, 4>& moving)
{
    // The smallest radius of the Newton polygon, for a value of zero to move by.
    auto smallest = [&] {
        Cx polygon[4];
        NewtonPolygonPoints(w.p, polygon);
        double r = INFINITY;
        for (int i = 0; i < w.n; ++i) {
            if (Abs(polygon[i]) > 0.0) r = std::min(r, Abs(polygon[i]));
        }
        return r;
    };
    for (int i = 0; i < w.n; ++i) {
        if (!moving[i]) continue;
        for (int j = 0; j < w.n; ++j) {
            if (j == i || !(w.z[i] == w.z[j])) continue;
            const double base = Abs(w.z[i]) > 0.0 ? Abs(w.z[i]) : smallest();
            const double radius = base * 0x1p-20;
            const double angle = 2.0 * std::numbers::pi * i / w.n + 0.7;
            double sine, cosine;
            correct::SinCos(angle, sine, cosine);
            w.z[i] = w.z[i] + Cx{radius * cosine, radius * sine};
            break;
        }
    }
}

// New starting values for the unsettled slots: the points of the Newton polygon, each
// replaced by the nearest root the formulas give for the reversed equation where those
// are at hand. The small roots the formulas lose beside large ones are the large roots of
// the reversed equation, which they get right; the polygon's order of the points stays.
bool StartFromNewtonPolygon(Work& w, const std::array<bool, 4>& moving)
{
    Cx polygon[4];
    NewtonPolygonPoints(w.p, polygon);
    std::array<Cx, 4> reversed{};
    const bool fromReversed = ReversedResolve(w.p, reversed);
    if (fromReversed) {
        std::array<bool, 4> used{};
        for (int t = 0; t < w.n; ++t) {
            int best = -1;
            for (int j = 0; j < w.n; ++j) {
                if (used[j]) continue;
                if (best < 0 || Distance(polygon[t], reversed[j]) < Distance(polygon[t], reversed[best])) best = j;
            }
            used[best] = true;
            polygon[t] = reversed[best];
        }
    }
    FillUnsettled(w, polygon, false);
    SpreadEqualValues(w, moving);
    return fromReversed;
}

// Ehrlich–Aberth sweeps over the moving slots until none moves any more or the sweeps run
// out. True when a first correction shows the starting values far off (larger than a
// quarter of the root, or no correction at all), if allowRestart: the caller then starts
// again from better points.
bool Sweep(Work& w, const std::array<bool, 4>& moving, bool allowRestart)
{
    std::array<bool, 4> done{};
    for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
        bool active = false;
        for (int i = 0; i < w.n; ++i) {
            if (!moving[i] || done[i]) continue;
            const Cx z = w.z[i];
            if (!IsFinite(z)) {
                done[i] = true;
                continue;
            }
            const Evaluation ev = EvaluateCompensated(w.p, z);
            if (Norm1(ev.value) <= ev.bound) {
                done[i] = true; // p(z) is within its own rounding error
                continue;
            }
            const int e = ev.pointExponent;
            const double scale = e == 0 ? 1.0 : std::ldexp(1.0, -e);
            Cx sum;
            for (int j = 0; j < w.n; ++j) {
                // A root beyond the double range is infinitely far: its term vanishes.
                if (j != i && IsFinite(w.z[j])) sum = sum + Reciprocal((z - w.z[j]) * scale);
            }
            const Cx newton = Divide(ev.value, ev.slope);
            Cx step = Divide(newton, Cx{1.0, 0.0} - newton * sum);
            if (e != 0) step = {std::ldexp(step.re, e), std::ldexp(step.im, e)};
            const double reach = std::max(e == 0 ? Abs(newton) : std::ldexp(Abs(newton), e), Abs(step));
            if (allowRestart && (sweep == 0 || !IsFinite(step)) && !(reach <= Abs(z) / 4.0)) return true;
            if (!IsFinite(step)) {
                // p′(z) = 0 or a breakdown of the correction: nudge the root and go on.
                const double nudge = (Abs(z) > 0.0 ? Abs(z) : 1.0) * kNudge;
                w.z[i] = z + Cx{nudge * 0.6, nudge * 0.8};
                active = true;
                continue;
            }
            const Cx next = z - step;
            w.z[i] = next;
            // A step within a unit or two of the last place is the last one that helps:
            // near a root halfway between two doubles the iteration would only alternate.
            // From an error below 2^-24 relative, one step of this cubically convergent
            // iteration lands within rounding of the root. The Newton step alone must be that
            // small too: beside a close neighbour the corrections may cancel while the root
            // is still far off.
            const bool close = sweep == 0 && allowRestart && reach <= kCloseStart * Abs(next);
            if (next == z || close || Abs(step) <= 0x1p-51 * Abs(next)) {
                done[i] = true;
                continue;
            }
            active = true;
        }
        if (!active) break;
    }
    return false;
}

// Ehrlich–Aberth on the unsettled slots, Gauss–Seidel order, with the settled roots held
// fixed (which deflates them implicitly). p(z) by compensated Horner, p′(z) by plain Horner,
// both in coordinates scaled to the root so that nothing leaves the double range. From the
// formulas' values first; where those are far off (small roots beside a large one), once
// more from the Newton polygon, whose points are the reversed equation's formula roots
// where it has them: without polish those are left as they are, good enough for the fast
// path's own Newton steps most of the time and far cheaper than the sweeps.
void Refine(Work& w, bool polish)
{
    std::array<bool, 4> moving{};
    bool fromFormulas = true;
    for (int i = 0; i < w.n; ++i) {
        moving[i] = !w.settled[i];
        if (moving[i] && !IsFinite(w.z[i])) fromFormulas = false;
    }
    if (fromFormulas) {
        SpreadEqualValues(w, moving);
        if (!Sweep(w, moving, true)) return;
    }
    const bool reversed = StartFromNewtonPolygon(w, moving);
    if (polish || !reversed) Sweep(w, moving, false);
}

} // namespace

// Better estimates of the roots than the formulas give where those are far off: exact
// roots proved in double, the range repaired, the rest refined. Every slot keeps its
// place; a value that is not finite may remain where nothing better was found.
std::array<Cx, 4> RefinedApproximations(const std::array<CComplex, 5>& coefficients, const std::array<Cx, 4>& formula,
                                        int n, bool polish)
{
    Work w;
    w.n = n;
    w.p.degree = n;
    for (int k = 0; k <= n; ++k) w.p.c[k] = ToCx(coefficients[4 - k]);
    MeasureCoefficients(w.p);
    w.z = formula;
    for (int i = 0; i < n; ++i) w.formula[i] = BackwardError(w.p, w.z[i]);
    AssignZeroRoots(w);
    FindExactRoots(w, false);
    for (int i = 0; i < n; ++i) {
        if (!w.settled[i]) w.settled[i] = IsFinite(w.z[i]) && KeepsFormulaRoot(w.p, w.formula[i], w.z[i]);
    }
    bool anyNotFinite = false;
    for (int i = 0; i < n; ++i) anyNotFinite = anyNotFinite || !IsFinite(w.z[i]);
    std::array<Cx, 4> resolved{};
    if (ResolveInRange(w.p, anyNotFinite, resolved)) FillUnsettled(w, resolved.data(), true);
    // Roots kept by their backward error stay where they are for the quick estimates. The
    // polished ones then take every root not proved exact through the sweeps once more,
    // each from where it is: a backward-stable root of a cluster may still be far from its
    // root in the digits the disks need.
    Refine(w, polish);
    if (polish) {
        std::array<bool, 4> moving{};
        for (int i = 0; i < n; ++i) moving[i] = !w.exact[i];
        Sweep(w, moving, false);
    }
    return w.z;
}


// Whether z is a good start: finite, and its backward error (an estimate) not far off. By
// plain Horner in the 1-norm where nothing can leave the range, else by BackwardError.
bool GoodStart(const Polynomial& p, Cx z)
{
    if (!IsFinite(z)) return false;
    const double r = Norm1(z);
    if (p.moderate && r < 0x1p100 && r > 0x1p-100) {
        Cx h = p.c[p.degree];
        double size = Norm1(h);
        for (int k = p.degree - 1; k >= 0; --k) {
            h = h * z + p.c[k];
            size = size * r + Norm1(p.c[k]);
        }
        return Norm1(h) <= kFarOff * size;
    }
    return BackwardError(p, z).beta <= kFarOff;
}

// See Estimates.h.
bool QuotientRoots(const Cx* q, int m, Cx* roots)
{
    if (m == 1) {
        roots[0] = Divide(Cx{} - q[0], q[1]);
        return IsFinite(roots[0]);
    }
    if (m != 2) return FormulaRootsOf(q, m, roots);
    const Cx disc = q[1] * q[1] - q[2] * q[0] * 4.0;
    Cx s = SquareRoot(disc);
    if (q[1].re * s.re + q[1].im * s.im < 0.0) s = Cx{} - s;
    const Cx half = (q[1] + s) * -0.5;
    if (!(Abs(half) > 0.0)) return FormulaRootsOf(q, m, roots);
    roots[0] = Divide(half, q[2]);
    roots[1] = Divide(q[0], half);
    return IsFinite(roots[0]) && IsFinite(roots[1]);
}

namespace {

// z after a few steps of Newton's method in plain double, in z's own frame (ScaledVariable
// for s the exponent of z): as far as the steps shrink, at most four. z itself where the
// first step is not finite.
Cx NewtonInFrame(const Polynomial& p, Cx z)
{
    const int n = p.degree;
    const int s = std::ilogb(LargestPart(z));
    Cx q[5];
    ScaledVariable(p, s, q);
    Cx y = Scaled(z, -s);
    double last = INFINITY;
    for (int step = 0; step < 4; ++step) {
        Cx value = q[n], slope{};
        for (int k = n - 1; k >= 0; --k) {
            slope = slope * y + value;
            value = value * y + q[k];
        }
        const Cx delta = Divide(value, slope);
        const double size = LargestPart(delta);
        if (!IsFinite(delta) || !(size < last)) break;
        y = y - delta;
        last = size;
        if (size <= 0x1p-52 * LargestPart(y)) break;
    }
    return Scaled(y, s);
}

} // namespace

// See Estimates.h.
bool EdgeRoots(const Polynomial& p, std::array<Cx, 4>& roots)
{
    const int n = p.degree;
    double logs[5];
    int hull[5];
    const int size = NewtonPolygonHull(p, hull, logs);
    // log2 of the size of the roots along each edge.
    double edgeSize[4];
    for (int e = 0; e + 1 < size; ++e) edgeSize[e] = (logs[hull[e]] - logs[hull[e + 1]]) / (hull[e + 1] - hull[e]);
    int slot = 0;
    for (int first = 0; first + 1 < size;) {
        // A group: the edges from first to last, each the next one's size within 2^12.
        int last = first;
        while (last + 2 < size && edgeSize[last + 1] - edgeSize[last] < 12.0) ++last;
        const int low = hull[first], high = hull[last + 1], m = high - low;
        if (m == n) return false; // no sizes apart
        // Its coefficients in the variable Y = X·2^-s, s the group's mean size, scaled so that
        // the leading one is near 1: all of them then lie near 1 or below.
        const int s = static_cast<int>(std::lround((logs[low] - logs[high]) / m));
        const int t = -std::ilogb(LargestPart(p.c[high])) - s * m;
        Cx q[5];
        for (int k = 0; k <= m; ++k) q[k] = Scaled(p.c[low + k], s * k + t);
        Cx y[4];
        if (!QuotientRoots(q, m, y)) return false;
        for (int k = 0; k < m; ++k, ++slot) {
            roots[slot] = Scaled(y[k], s);
            if (!IsFinite(roots[slot]) || !(Abs(roots[slot]) > 0.0)) return false;
        }
        first = last + 1;
    }
    if (slot != n) return false; // the root 0, below the polygon's first vertex
    // (Each to about the ratio of its size to the next group's, which may be no more than
    // 2^-12: Newton's method takes it to nearly every digit.)
    for (int i = 0; i < n; ++i) {
        const Cx polished = NewtonInFrame(p, roots[i]);
        if (IsFinite(polished) && Abs(polished) > 0.0) roots[i] = polished;
    }
    return true;
}

// Estimates for a stiff equation without iteration, the cheaper way: the kept formula
// roots (the large ones of a stiff equation) are divided out of p, largest first and from
// the constant term up, which is stable for a root larger than the ones left; the quotient,
// of a lower degree, is solved by QuotientRoots, and its roots go to the far-off slots,
// each the one nearest its formula value. False where the quotient cannot be formed;
// estimates that are no good fail the fast path's own checks.
bool DeflatedRoots(const Polynomial& p, const std::array<Cx, 4>& formula, const std::array<bool, 4>& keep,
                   std::array<Cx, 4>& mixed)
{
    const int n = p.degree;
    int kept[4], keptCount = 0, bad[4], badCount = 0;
    for (int i = 0; i < n; ++i) {
        if (keep[i]) {
            kept[keptCount++] = i;
        } else {
            bad[badCount++] = i;
        }
    }
    if (keptCount == 0 || badCount == 0) return false;
    for (int t = 1; t < keptCount; ++t) { // largest first
        for (int u = t; u > 0 && Norm1(formula[kept[u]]) > Norm1(formula[kept[u - 1]]); --u) {
            std::swap(kept[u], kept[u - 1]);
        }
    }
    Cx q[5];
    std::copy(p.c.begin(), p.c.begin() + n + 1, q);
    int m = n;
    for (int t = 0; t < keptCount; ++t) {
        // p = (X − r)·d: c_0 = −r·d_0, c_k = d_(k−1) − r·d_k.
        const Cx r = formula[kept[t]];
        if (!(Abs(r) > 0.0)) return false;
        const Cx inverse = Reciprocal(r);
        Cx d[4];
        d[0] = (Cx{} - q[0]) * inverse;
        for (int k = 1; k < m; ++k) d[k] = (d[k - 1] - q[k]) * inverse;
        --m;
        std::copy(d, d + m + 1, q);
    }
    Cx roots[4];
    if (!QuotientRoots(q, m, roots)) return false;
    double distance[4][4]; // far-off slot, root of the quotient
    for (int t = 0; t < badCount; ++t) {
        for (int k = 0; k < badCount; ++k) distance[t][k] = Distance(formula[bad[t]], roots[k]);
    }
    int bestOrder[4];
    LeastTotalOrder(distance, badCount, badCount, bestOrder);
    mixed = formula;
    for (int t = 0; t < badCount; ++t) mixed[bad[t]] = roots[bestOrder[t]];
    return true;
}


// Estimates for a stiff equation without iteration: the small roots the formulas lose
// beside large ones are the large roots of the reversed equation, which they get right
// (its own small roots, our large ones, it may lose in turn). Of the reversed equation's
// roots that are good starts, each formula root that is kept takes away the one that is
// the same root (within 2^-10 of it, relative); the others go to the slots whose formula
// roots are far off, each the one nearest its formula value (the least total distance
// over all choices). False where too few are left.
bool MixReversedRoots(const Polynomial& p, const std::array<Cx, 4>& formula, const std::array<bool, 4>& keep,
                      std::array<Cx, 4>& mixed)
{
    const int n = p.degree;
    std::array<Cx, 4> reversed{};
    if (!ReversedResolve(p, reversed)) return false;
    std::array<bool, 4> available{};
    for (int j = 0; j < n; ++j) available[j] = GoodStart(p, reversed[j]);
    int bad[4], badCount = 0;
    for (int i = 0; i < n; ++i) {
        if (!keep[i]) {
            bad[badCount++] = i;
            continue;
        }
        int best = -1;
        double bestDistance = 0x1p-10 * Abs(formula[i]);
        for (int j = 0; j < n; ++j) {
            if (!available[j]) continue;
            const double d = Distance(formula[i], reversed[j]);
            if (d <= bestDistance) {
                best = j;
                bestDistance = d;
            }
        }
        if (best >= 0) available[best] = false;
    }
    int candidates[4], candidateCount = 0;
    for (int j = 0; j < n; ++j) {
        if (available[j]) candidates[candidateCount++] = j;
    }
    if (candidateCount < badCount) return false;
    double distance[4][4]; // far-off slot, candidate
    for (int t = 0; t < badCount; ++t) {
        for (int k = 0; k < candidateCount; ++k) distance[t][k] = Distance(formula[bad[t]], reversed[candidates[k]]);
    }
    int bestOrder[4];
    LeastTotalOrder(distance, badCount, candidateCount, bestOrder);
    mixed = formula;
    for (int t = 0; t < badCount; ++t) mixed[bad[t]] = reversed[candidates[bestOrder[t]]];
    return true;
}


// The values the slots are ordered by: the formula roots, except that where the formulas
// left the double range (roots not finite, or coefficients so far from 1 that the roots
// are lost in rounding), the far-off slots take the roots of the equation solved again in
// a variable scaled into range.
std::array<Cx, 4> SlotReferences(const Polynomial& p, const std::array<Cx, 4>& formula,
                                 const std::array<bool, 4>& keep)
{
    std::array<Cx, 4> reference = formula;
    bool anyNotFinite = false;
    for (int i = 0; i < p.degree; ++i) anyNotFinite = anyNotFinite || !IsFinite(formula[i]);
    std::array<Cx, 4> resolved{};
    if (ResolveInRange(p, anyNotFinite, resolved)) {
        std::array<int, 4> choice{};
        MatchCandidates(formula.data(), keep.data(), resolved.data(), p.degree, choice);
        for (int i = 0; i < p.degree; ++i) {
            if (choice[i] >= 0 && IsFinite(resolved[choice[i]])) reference[i] = resolved[choice[i]];
        }
    }
    return reference;
}

} // namespace certify
