// Inclusion disks and clusters.
//
// For distinct approximations z_1 … z_m of the roots of a polynomial with leading
// coefficient a, the Weierstrass corrections W_i = p(z_i) / (a·∏_{j≠i}(z_i − z_j)) give
// p(x)/a = ∏(x − z_j)·(1 + Σ W_j/(x − z_j)). The disks D(z_i, m·|W_i|) hold all roots, and a
// connected union of k of them holds exactly k (Gerschgorin on diag(z) − 1·Wᵀ, whose
// eigenvalues are the roots). At a root ζ in an isolated disk, W_i/(ζ − z_i) =
// −1 − Σ_{j≠i} W_j/(ζ − z_j), so |ζ − z_i| ≤ |W_i| / (1 − Σ_{j≠i}|W_j| / (|z_i − z_j| − ρ_i)).
//
// Every bound is rounded outward: upper bounds are multiplied by 1 + 2^-50, lower bounds by
// 1 − 2^-50 after each operation. The disks are computed in double where every quantity
// stays well inside its range, and in long double otherwise, so that products of distances
// from 1e-300 to 1e300 stay in range.
#include "certify/Inclusion.h"

#include <algorithm>
#include <cfloat>
#include <numeric>

namespace certify {
namespace {

using Wide = long double;

constexpr Wide kWideUp = 1.0L + 0x1p-50L;
constexpr Wide kWideDown = 1.0L - 0x1p-50L;

// The smallest double at least x, for x ≥ 0; infinity beyond the double range.
double RoundUp(Wide x)
{
    if (!(x <= static_cast<Wide>(DBL_MAX))) return INFINITY;
    double d = static_cast<double>(x);
    if (static_cast<Wide>(d) < x) d = d >= DBL_MIN ? d * (1.0 + 0x1p-52) : d + 0x1p-1074;
    return d;
}

Wide UpperDistance(Cx a, Cx b) { return static_cast<Wide>(Abs(a - b)) * kWideUp; }

struct Components {
    std::array<int, 4> parent{0, 1, 2, 3};
    int Find(int i) { return parent[i] == i ? i : parent[i] = Find(parent[i]); }
    void Join(int i, int j) { parent[Find(i)] = Find(j); }
};

// Pellet's test at radius rho, in the expansion's scaled units.
bool PelletHolds(const TaylorExpansion& t, int k, Wide rho)
{
    Wide power = 1.0L;
    Wide others = 0.0L;
    Wide lead = 0.0L;
    for (int j = 0; j <= t.degree; ++j) {
        const Wide size = static_cast<Wide>(Abs(t.b[j]));
        if (j == k) {
            lead = (size * kWideDown - t.error[j] * kWideUp) * power * kWideDown;
        } else {
            others = (others + (size * kWideUp + t.error[j]) * kWideUp * power) * kWideUp;
        }
        power *= rho * kWideUp;
    }
    return lead > others;
}

} // namespace

double PelletRadius(const TaylorExpansion& t, int k, double limit)
{
    const Wide unit = std::ldexp(1.0L, t.pointExponent);
    const Wide scaledLimit = static_cast<Wide>(limit) / unit;
    // The smallest candidate: where |b_k|ρ^k first exceeds each lower term alone.
    const Wide lead = static_cast<Wide>(Abs(t.b[k]));
    if (!(lead > 0.0L)) return -1.0;
    Wide rho = 0.0L;
    for (int j = 0; j < k; ++j) {
        const Wide size = static_cast<Wide>(Abs(t.b[j])) + t.error[j];
        rho = std::max(rho, std::pow(size / lead, 1.0L / (k - j)));
    }
    if (rho == 0.0L) rho = scaledLimit * 0x1p-40L;
    for (const Wide factor : {1.0000001L, 1.001L, 1.1L, 1.5L, 2.0L, 4.0L, 16.0L, 256.0L, 65536.0L}) {
        const Wide candidate = rho * factor;
        if (candidate > scaledLimit) break;
        if (PelletHolds(t, k, candidate)) return RoundUp(candidate * unit * kWideUp);
    }
    return -1.0;
}

namespace {

// The disks of the open roots x[0, m) of rest, in the floating type T: double where every
// quantity stays well inside its range (checked as it goes; false when not), long double
// otherwise. Writes each root's radius (an upper bound, before rounding to double),
// multiplicity and whether it is proved real.
template <typename T>
bool Disks(const Polynomial& rest, int n, int m, const std::array<Cx, 4>& x, const std::array<Evaluation, 4>& ev,
           const std::array<bool, 4>& onAxis, std::array<T, 4>& radii, std::array<int, 4>& multiplicity,
           std::array<bool, 4>& real)
{
    constexpr T up = T(1) + T(0x1p-50);
    constexpr T down = T(1) - T(0x1p-50);
    // A double quotient or sum below this may have lost bits; it is kept up by the floor.
    constexpr bool narrow = sizeof(T) == sizeof(double);
    auto inRange = [](T v) { return !narrow || (v >= T(0x1p-960) && v <= T(0x1p960)); };

    std::array<std::array<T, 4>, 4> gap{}; // lower bounds of |x_a − x_b|
    for (int a = 0; a < m; ++a) {
        for (int b = a + 1; b < m; ++b) {
            gap[a][b] = gap[b][a] = static_cast<T>(Abs(x[a] - x[b])) * down;
        }
    }
    const T lead = static_cast<T>(Abs(rest.c[m])) * down;
    if (!inRange(lead)) return false;
    std::array<T, 4> w{};
    std::array<T, 4> disk{};
    for (int a = 0; a < m; ++a) {
        T denominator = lead;
        for (int b = 0; b < m; ++b) {
            if (b != a) denominator = denominator * gap[a][b] * down;
        }
        if (!inRange(denominator)) return false;
        T value = (static_cast<T>(Abs(ev[a].value)) * up + static_cast<T>(ev[a].bound)) * up;
        if (ev[a].valueExponent != 0) {
            if (narrow) return false;
            value = std::ldexp(value, ev[a].valueExponent);
        }
        if (!ev[a].exactPoint) {
            // The value belongs to a point a hair away; widen by that distance times a
            // generous bound of |p′| there (the magnitude of the terms, times the degree).
            if (narrow) return false;
            value += static_cast<T>(Abs(ev[a].evaluatedAt - x[a])) * up * n *
                     std::ldexp(static_cast<T>(ev[a].magnitude) * 2, ev[a].valueExponent - ev[a].pointExponent);
        }
        if (narrow && value > T(0x1p960)) return false;
        // Quotients that fall below the normal range lose at most the smallest subnormal.
        w[a] = value / denominator * up + (narrow ? T(0x1p-1074) : T(0));
        disk[a] = w[a] * m * up;
    }

    Components components;
    for (int a = 0; a < m; ++a) {
        for (int b = a + 1; b < m; ++b) {
            if (gap[a][b] <= (disk[a] + disk[b]) * up) components.Join(a, b);
        }
    }

    for (int a = 0; a < m; ++a) {
        std::array<int, 4> members{};
        int k = 0;
        for (int b = 0; b < m; ++b) {
            if (components.Find(b) == components.Find(a)) members[k++] = b;
        }
        T radius;
        real[a] = false;
        if (k == 1) {
            radius = disk[a];
            T s = 0;
            bool separated = true;
            for (int b = 0; b < m; ++b) {
                if (b == a) continue;
                const T room = (gap[a][b] - disk[a]) * down;
                separated = separated && room > 0;
                if (separated) s = (s + w[b] / room * up) * up;
            }
            if (separated && s < 1) {
                radius = std::min(radius, w[a] / ((1 - s) * down) * up);
            }
            // Real coefficients: the conjugate of the one root ζ in this disk is a root too,
            // and lies in the mirrored disk. Where that mirror meets no other disk, ζ̄ can
            // only be in this one, so ζ̄ = ζ is real; since |ζ − Re z| ≤ |ζ − z|, the radius
            // holds about Re z as well.
            if (onAxis[a] && x[a].im != 0.0 && static_cast<T>(std::fabs(x[a].im)) < disk[a]) {
                const Cx mirror = {x[a].re, -x[a].im};
                bool alone = true;
                for (int b = 0; b < m; ++b) {
                    if (b != a) alone = alone && static_cast<T>(Abs(mirror - x[b])) * down > (disk[a] + disk[b]) * up;
                }
                real[a] = alone;
            }
        } else {
            // A cluster: Pellet's test at the centre of its members, else the disks' union.
            Cx centre;
            for (int j = 0; j < k; ++j) centre = centre + x[members[j]];
            centre = centre * (1.0 / k);
            T spread = 0;
            for (int j = 0; j < k; ++j) {
                const T reach = (static_cast<T>(Abs(centre - x[members[j]])) * up + disk[members[j]]) * up;
                spread = std::max(spread, reach);
            }
            const double rho =
                IsFinite(centre) ? PelletRadius(TaylorAt(rest, centre), k, RoundUp(static_cast<Wide>(spread))) : -1.0;
            const T reach = rho >= 0.0 ? static_cast<T>(rho) : spread;
            radius = (static_cast<T>(Abs(x[a] - centre)) * up + reach) * up;
        }
        radii[a] = radius;
        multiplicity[a] = k;
    }
    return true;
}

} // namespace

void Enclose(const Polynomial& p, const std::array<Cx, 4>& z, const std::array<bool, 4>& exact,
             const std::array<bool, 4>& onAxis, std::array<CertifiedRoot, 4>& roots)
{
    const int n = p.degree;
    // Exact roots leave the problem with radius 0 and an exact quotient.
    Polynomial rest = p;
    std::array<int, 4> open{};
    int m = 0;
    for (int i = 0; i < n; ++i) {
        if (exact[i]) {
            Polynomial quotient;
            if (ExactQuotient(rest, z[i], quotient)) {
                rest = quotient;
                roots[i].bounded = true;
                roots[i].radius = 0.0;
                roots[i].multiplicity = 0;
                for (int j = 0; j < n; ++j) {
                    if (exact[j] && z[j] == z[i]) ++roots[i].multiplicity;
                }
                continue;
            }
        }
        open[m++] = i;
    }
    bool allFinite = true;
    for (int a = 0; a < m; ++a) {
        roots[open[a]].bounded = false;
        roots[open[a]].multiplicity = 1;
        allFinite = allFinite && IsFinite(z[open[a]]);
    }
    if (m == 0) return;
    if (!allFinite) {
        // A root beyond the double range leaves no set of disks; each finite root can still
        // be enclosed on its own where Pellet's test finds exactly one root about it.
        for (int a = 0; a < m; ++a) {
            const Cx root = z[open[a]];
            if (!IsFinite(root)) continue;
            const double limit = Abs(root) > 0.0 ? Abs(root) / 2.0 : DBL_MAX;
            const double rho = PelletRadius(TaylorAt(rest, root), 1, limit);
            if (rho >= 0.0) {
                roots[open[a]].bounded = true;
                roots[open[a]].radius = rho;
            }
        }
        return;
    }

    // Nodes: the shown values, with exact duplicates moved apart (the corrections divide by
    // the differences); the offset is added to the radius of the shown value in the end.
    std::array<Cx, 4> x{};
    std::array<Wide, 4> offset{};
    for (int a = 0; a < m; ++a) {
        x[a] = z[open[a]];
        for (int b = 0; b < a; ++b) {
            if (x[a] == x[b]) {
                const double shift = std::max(Abs(x[a]), DBL_MIN) * 0x1p-30 * (a + 1);
                x[a] = x[a] + Cx{shift * 0.6, shift * 0.8};
                offset[a] = UpperDistance(x[a], z[open[a]]);
                break;
            }
        }
    }

    std::array<Evaluation, 4> ev;
    std::array<bool, 4> axis{};
    for (int a = 0; a < m; ++a) {
        ev[a] = EvaluateCompensated(rest, x[a]);
        axis[a] = onAxis[open[a]] && offset[a] == 0.0L;
    }
    std::array<Wide, 4> radii{};
    std::array<int, 4> multiplicity{};
    std::array<bool, 4> real{};
    std::array<double, 4> narrowRadii{};
    if (Disks<double>(rest, n, m, x, ev, axis, narrowRadii, multiplicity, real)) {
        for (int a = 0; a < m; ++a) radii[a] = narrowRadii[a];
    } else {
        Disks<Wide>(rest, n, m, x, ev, axis, radii, multiplicity, real);
    }
    for (int a = 0; a < m; ++a) {
        CertifiedRoot& root = roots[open[a]];
        root.radius = RoundUp((radii[a] + offset[a]) * kWideUp);
        root.bounded = std::isfinite(root.radius);
        root.multiplicity = multiplicity[a];
        if (!root.bounded) root.radius = 0.0;
        if (real[a]) root.value = {x[a].re, 0.0};
    }
}

} // namespace certify
