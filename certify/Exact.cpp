// Exact multiplicities, ball roots and correct rounding for the roots the fast path leaves
// undecided.
#include "certify/Exact.h"

#include "certify/Certify.h"

#include "certify/Estimates.h"
#include "certify/ExactRules.h"
#include "certify/FastPath.h"
#include "certify/FastRules.h"

#include "certify/FlintHeaders.h"
#include "certify/FlintValues.h"
#include "certify/DecimalRational.h"
#include "certify/Rounding.h"
#include "math/CorrectMath.h"

#include <flint/fmpz_poly.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace certify {
namespace {

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------------------
// Gaussian rationals and polynomials over them (degree at most four, so plain loops).


void Add(Gauss& r, const Gauss& a, const Gauss& b)
{
    fmpq_add(r.re.v, a.re.v, b.re.v);
    fmpq_add(r.im.v, a.im.v, b.im.v);
}

void Sub(Gauss& r, const Gauss& a, const Gauss& b)
{
    fmpq_sub(r.re.v, a.re.v, b.re.v);
    fmpq_sub(r.im.v, a.im.v, b.im.v);
}

void Mul(Gauss& r, const Gauss& a, const Gauss& b)
{
    // A real factor: two products in place of four (each part written after its last
    // read, so that r may be a or b).
    if (a.im.IsZero()) {
        fmpq_mul(r.im.v, a.re.v, b.im.v);
        fmpq_mul(r.re.v, a.re.v, b.re.v);
        return;
    }
    if (b.im.IsZero()) {
        fmpq_mul(r.im.v, a.im.v, b.re.v);
        fmpq_mul(r.re.v, a.re.v, b.re.v);
        return;
    }
    Rational t1, t2, re;
    fmpq_mul(t1.v, a.re.v, b.re.v);
    fmpq_mul(t2.v, a.im.v, b.im.v);
    fmpq_sub(re.v, t1.v, t2.v);
    fmpq_mul(t1.v, a.re.v, b.im.v);
    fmpq_mul(t2.v, a.im.v, b.re.v);
    fmpq_add(r.im.v, t1.v, t2.v);
    fmpq_set(r.re.v, re.v);
}

void Inverse(Gauss& r, const Gauss& a)
{
    if (a.im.IsZero()) {
        fmpq_inv(r.re.v, a.re.v);
        fmpq_zero(r.im.v);
        return;
    }
    Rational norm, t;
    fmpq_mul(norm.v, a.re.v, a.re.v);
    fmpq_mul(t.v, a.im.v, a.im.v);
    fmpq_add(norm.v, norm.v, t.v);
    fmpq_div(r.re.v, a.re.v, norm.v);
    fmpq_div(r.im.v, a.im.v, norm.v);
    fmpq_neg(r.im.v, r.im.v);
}


void Trim(Poly& p)
{
    while (!p.empty() && p.back().IsZero()) p.pop_back();
}

int Degree(const Poly& p) { return static_cast<int>(p.size()) - 1; }

// Whether every coefficient is real.
bool IsReal(const Poly& p)
{
    return std::all_of(p.begin(), p.end(), [](const Gauss& c) { return c.im.IsZero(); });
}

// The polynomial of the parts as typed, exactly, without its leading zero coefficients.
Poly ExactPolynomial(const TypedPolynomial& typed)
{
    Poly p(typed.degree + 1);
    for (int k = 0; k <= typed.degree; ++k) {
        SetExactPart(p[k].re.v, typed.parts[k][0]);
        SetExactPart(p[k].im.v, typed.parts[k][1]);
    }
    Trim(p);
    return p;
}

Poly Derivative(const Poly& p)
{
    Poly d(p.size() > 1 ? p.size() - 1 : 0);
    for (std::size_t k = 1; k < p.size(); ++k) {
        fmpq_mul_si(d[k - 1].re.v, p[k].re.v, static_cast<slong>(k));
        fmpq_mul_si(d[k - 1].im.v, p[k].im.v, static_cast<slong>(k));
    }
    Trim(d);
    return d;
}

void MakeMonic(Poly& p)
{
    Gauss inverse;
    Inverse(inverse, p.back());
    for (auto& c : p) Mul(c, c, inverse);
}

// a = q·b + r with deg r < deg b; b nonzero.
void DivRem(const Poly& a, const Poly& b, Poly& q, Poly& r)
{
    r = a;
    q.assign(a.size() >= b.size() ? a.size() - b.size() + 1 : 0, Gauss{});
    Gauss inverse, factor, t;
    Inverse(inverse, b.back());
    for (int k = Degree(r); k >= Degree(b); --k) {
        if (r[k].IsZero()) continue;
        Mul(factor, r[k], inverse);
        const int shift = k - Degree(b);
        q[shift] = factor;
        for (int j = 0; j <= Degree(b); ++j) {
            Mul(t, factor, b[j]);
            Sub(r[j + shift], r[j + shift], t);
        }
    }
    Trim(r);
    Trim(q);
}

Poly PolyQuotient(const Poly& a, const Poly& b)
{
    Poly q, r;
    DivRem(a, b, q, r);
    return q;
}

// The monic greatest common divisor.
Poly Gcd(Poly a, Poly b)
{
    while (!b.empty()) {
        Poly q, r;
        DivRem(a, b, q, r);
        a = std::move(b);
        b = std::move(r);
    }
    if (!a.empty()) MakeMonic(a);
    return a;
}

} // namespace

const std::array<mp_limb_t, 2>& SquareFreePrimes()
{
    static const std::array<mp_limb_t, 2> primes = [] {
        std::array<mp_limb_t, 2> found{};
        mp_limb_t q = (mp_limb_t{1} << 62) + 1;
        for (auto& prime : found) {
            do q = n_nextprime(q, 1);
            while (q % 4 != 1);
            prime = q;
        }
        return found;
    }();
    return primes;
}

// See ExactRules.h.
bool SquareFreeModulo(const Poly& p)
{
    const std::array<mp_limb_t, 2>& primes = SquareFreePrimes();
    // √−1 and the inverse for the products modulo each prime, found once.
    static const std::array<std::pair<mp_limb_t, mp_limb_t>, 2> rootsAndInverses = [&primes] {
        std::array<std::pair<mp_limb_t, mp_limb_t>, 2> found{};
        for (std::size_t t = 0; t < primes.size(); ++t) {
            found[t] = {n_sqrtmod(primes[t] - 1, primes[t]), n_preinvert_limb(primes[t])};
        }
        return found;
    }();
    for (std::size_t prime = 0; prime < primes.size(); ++prime) {
        const mp_limb_t q = primes[prime];
        const auto [root, inverse] = rootsAndInverses[prime]; // √−1 mod q
        nmod_poly_t f, derivative, gcd;
        nmod_poly_init(f, q);
        nmod_poly_init(derivative, q);
        nmod_poly_init(gcd, q);
        // Each part a/b ↦ a·b⁻¹ mod q, and a + b·i ↦ a + b·√−1; a prime that divides a
        // denominator says nothing.
        bool mapped = true;
        for (std::size_t k = 0; k < p.size() && mapped; ++k) {
            mp_limb_t part[2];
            for (int t = 0; t < 2 && mapped; ++t) {
                const fmpq* c = t == 0 ? p[k].re.v : p[k].im.v;
                const mp_limb_t below = fmpz_fdiv_ui(fmpq_denref(c), q);
                mapped = below != 0;
                if (mapped) part[t] = n_mulmod2_preinv(fmpz_fdiv_ui(fmpq_numref(c), q), n_invmod(below, q), q, inverse);
            }
            if (mapped) {
                nmod_poly_set_coeff_ui(f, static_cast<slong>(k),
                                       n_addmod(part[0], n_mulmod2_preinv(part[1], root, q, inverse), q));
            }
        }
        bool squareFree = false;
        const bool degreeKept = mapped && nmod_poly_degree(f) == Degree(p);
        if (degreeKept) {
            nmod_poly_derivative(derivative, f);
            nmod_poly_gcd(gcd, f, derivative);
            squareFree = nmod_poly_degree(gcd) == 0;
        }
        nmod_poly_clear(gcd);
        nmod_poly_clear(derivative);
        nmod_poly_clear(f);
        if (squareFree) return true;
        // (A common factor modulo a prime that keeps the degree is almost always a repeated
        // root, which the next prime would only confirm.)
        if (degreeKept) return false;
    }
    return false;
}

// See ExactRules.h.
bool SquareOfQuadratic(const Poly& p, Poly& q)
{
    if (Degree(p) != 4 || !IsReal(p)) return false;
    const fmpq* a = p[4].re.v;
    Rational b, c, t;
    fmpq_div(b.v, p[3].re.v, a);
    fmpq_div_2exp(b.v, b.v, 1);
    fmpq_div(c.v, p[2].re.v, a);
    fmpq_mul(t.v, b.v, b.v);
    fmpq_sub(c.v, c.v, t.v);
    fmpq_div_2exp(c.v, c.v, 1);
    fmpq_mul(t.v, b.v, c.v);
    fmpq_mul(t.v, t.v, a);
    fmpq_mul_2exp(t.v, t.v, 1);
    if (!fmpq_equal(t.v, p[1].re.v)) return false;
    fmpq_mul(t.v, c.v, c.v);
    fmpq_mul(t.v, t.v, a);
    if (!fmpq_equal(t.v, p[0].re.v)) return false;
    q.assign(3, Gauss{});
    fmpq_set(q[0].re.v, c.v);
    fmpq_set(q[1].re.v, b.v);
    fmpq_one(q[2].re.v);
    return true;
}

namespace {

// Yun's square-free decomposition of p: p = c·Π factors[k]^(k+1), each factor monic and
// square-free, pairwise coprime; constant factors are left out. p is monic, except that a
// real p need not be where it is not known to be square-free (squareFree: SquareFreeModulo
// of p or of a multiple of it), since FLINT's decomposition of it makes its factors monic.
// A real quartic that is a square (the repeated irrational roots of a real quartic) is
// decomposed directly, at a tenth of the cost of FLINT's gcds.
std::vector<std::pair<Poly, int>> SquareFreeFactors(const Poly& p, bool squareFree)
{
    std::vector<std::pair<Poly, int>> factors;
    if (squareFree) {
        factors.emplace_back(p, 1);
        return factors;
    }
    if (IsReal(p)) {
        Poly square; // q, with p = a·q²
        if (SquareOfQuadratic(p, square)) {
            // q square-free twice; where b² = 4c, q = (X + b/2)² and p = a(X + b/2)⁴.
            Rational discriminant, t;
            fmpq_mul(discriminant.v, square[1].re.v, square[1].re.v);
            fmpq_mul_2exp(t.v, square[0].re.v, 2);
            if (!fmpq_equal(discriminant.v, t.v)) {
                factors.emplace_back(std::move(square), 2);
            } else {
                Poly root(2);
                fmpq_div_2exp(root[0].re.v, square[1].re.v, 1);
                fmpq_one(root[1].re.v);
                factors.emplace_back(std::move(root), 4);
            }
            return factors;
        }
        // A real p: FLINT's square-free factorisation of its integer multiple, the factors
        // made monic again, by multiplicity as Yun's loop below gives them.
        fmpq_poly_t q;
        fmpz_poly_t z;
        fmpz_poly_factor_t found;
        fmpq_poly_init(q);
        fmpz_poly_init(z);
        fmpz_poly_factor_init(found);
        for (std::size_t k = 0; k < p.size(); ++k) fmpq_poly_set_coeff_fmpq(q, static_cast<slong>(k), p[k].re.v);
        fmpq_poly_get_numerator(z, q);
        fmpz_poly_factor_squarefree(found, z);
        for (slong i = 0; i < found->num; ++i) {
            const fmpz_poly_struct* f = found->p + i;
            if (fmpz_poly_degree(f) < 1) continue;
            Poly factor(static_cast<std::size_t>(fmpz_poly_length(f)));
            for (slong k = 0; k < fmpz_poly_length(f); ++k) fmpq_set_fmpz(factor[k].re.v, f->coeffs + k);
            MakeMonic(factor);
            factors.emplace_back(std::move(factor), static_cast<int>(found->exp[i]));
        }
        fmpz_poly_factor_clear(found);
        fmpz_poly_clear(z);
        fmpq_poly_clear(q);
        std::stable_sort(factors.begin(), factors.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return factors;
    }
    const Poly derivative = Derivative(p);
    Poly a = Gcd(p, derivative);
    Poly b = PolyQuotient(p, a);
    Poly c = PolyQuotient(derivative, a);
    Poly d = c;
    {
        const Poly bd = Derivative(b);
        d.resize(std::max(d.size(), bd.size()));
        for (std::size_t k = 0; k < bd.size(); ++k) Sub(d[k], d[k], bd[k]);
        Trim(d);
    }
    for (int multiplicity = 1; Degree(b) >= 1; ++multiplicity) {
        a = Gcd(b, d);
        if (Degree(a) >= 1) factors.emplace_back(a, multiplicity);
        b = PolyQuotient(b, a);
        c = PolyQuotient(d, a);
        const Poly bd = Derivative(b);
        d = c;
        d.resize(std::max(d.size(), bd.size()));
        for (std::size_t k = 0; k < bd.size(); ++k) Sub(d[k], d[k], bd[k]);
        Trim(d);
    }
    return factors;
}

Gauss FromCx(Cx z)
{
    Gauss g;
    SetExactDouble(g.re.v, z.re);
    SetExactDouble(g.im.v, z.im);
    return g;
}

bool IsRootExactly(const Poly& p, Cx z)
{
    if (!IsFinite(z)) return false;
    const Gauss x = FromCx(z);
    Gauss value = p.back();
    for (int k = Degree(p) - 1; k >= 0; --k) {
        Mul(value, value, x);
        Add(value, value, p[k]);
    }
    return value.IsZero();
}

// Whether the double point z lies in the box.
bool InsideBall(const acb_t box, Cx z)
{
    acb_t point;
    acb_init(point);
    acb_set_d_d(point, z.re, z.im);
    const bool inside = acb_contains(box, point) != 0;
    acb_clear(point);
    return inside;
}

// ---------------------------------------------------------------------------------------
// Rational polynomials for the exact tests on a line.

int SignAt(const fmpq_poly_t p, const fmpq_t x)
{
    Rational value;
    fmpq_poly_evaluate_fmpq(value.v, p, x);
    return fmpq_sgn(value.v);
}

} // namespace

// See ExactRules.h.
int RealRootsIn(const fmpq_poly_t h, const fmpq_t lo, const fmpq_t hi)
{
    RationalPoly derivative, common, squareFree, remainder;
    fmpq_poly_derivative(derivative.v, h);
    fmpq_poly_gcd(common.v, h, derivative.v);
    fmpq_poly_div(squareFree.v, h, common.v);
    if (fmpq_poly_degree(squareFree.v) < 1) return 0;

    std::vector<fmpq_poly_struct> sequence(2);
    fmpq_poly_init(&sequence[0]);
    fmpq_poly_init(&sequence[1]);
    fmpq_poly_set(&sequence[0], squareFree.v);
    fmpq_poly_derivative(&sequence[1], squareFree.v);
    while (!fmpq_poly_is_zero(&sequence.back())) {
        fmpq_poly_struct next;
        fmpq_poly_init(&next);
        fmpq_poly_rem(&next, &sequence[sequence.size() - 2], &sequence.back());
        fmpq_poly_neg(&next, &next);
        sequence.push_back(next);
    }
    auto changes = [&](const fmpq_t x) {
        int count = 0, last = 0;
        for (const auto& s : sequence) {
            const int sign = SignAt(&s, x);
            if (sign == 0) continue;
            if (last != 0 && sign != last) ++count;
            last = sign;
        }
        return count;
    };
    // Sturm counts the roots in (lo, hi]; a root at lo itself is counted apart.
    int count = changes(lo) - changes(hi);
    if (SignAt(squareFree.v, lo) == 0) ++count;
    for (auto& s : sequence) fmpq_poly_clear(&s);
    return count;
}

namespace {

// f(s + t) as a polynomial in t: the Taylor shift by s, in Gaussian integers (rationals
// would reduce every product by a gcd, which dominates for coefficients of many thousand
// bits). With f = F/D (F integer) and s = w/d (w = u + vi a Gaussian integer), and
// Q(X) = Σ F_j·d^(m−j)·X^j:  d^m·D·f(s + t) = Q(w + d·t) = Σ Q'_k·d^k·t^k, where Q' is Q
// shifted by w.
Poly Shift(const Poly& f, const Gauss& s)
{
    const int m = Degree(f);
    Integer D, d, u, v, t1, t2;
    fmpz_one(D.v);
    for (const Gauss& c : f) {
        fmpz_lcm(D.v, D.v, fmpq_denref(c.re.v));
        fmpz_lcm(D.v, D.v, fmpq_denref(c.im.v));
    }
    fmpz_lcm(d.v, fmpq_denref(s.re.v), fmpq_denref(s.im.v));
    fmpz_divexact(u.v, d.v, fmpq_denref(s.re.v));
    fmpz_mul(u.v, u.v, fmpq_numref(s.re.v));
    fmpz_divexact(v.v, d.v, fmpq_denref(s.im.v));
    fmpz_mul(v.v, v.v, fmpq_numref(s.im.v));
    std::vector<fmpz> re(m + 1), im(m + 1);
    for (int j = 0; j <= m; ++j) {
        fmpz_init(&re[j]);
        fmpz_init(&im[j]);
        fmpz_pow_ui(t1.v, d.v, static_cast<ulong>(m - j));
        fmpz_divexact(t2.v, D.v, fmpq_denref(f[j].re.v));
        fmpz_mul(&re[j], t2.v, fmpq_numref(f[j].re.v));
        fmpz_mul(&re[j], &re[j], t1.v);
        fmpz_divexact(t2.v, D.v, fmpq_denref(f[j].im.v));
        fmpz_mul(&im[j], t2.v, fmpq_numref(f[j].im.v));
        fmpz_mul(&im[j], &im[j], t1.v);
    }
    const bool real = fmpz_is_zero(v.v);
    for (int j = 0; j < m; ++j) {
        for (int k = m - 1; k >= j; --k) {
            // (re_k + i·im_k) += (u + vi)·(re_{k+1} + i·im_{k+1})
            fmpz_addmul(&re[k], u.v, &re[k + 1]);
            fmpz_addmul(&im[k], u.v, &im[k + 1]);
            if (!real) {
                fmpz_submul(&re[k], v.v, &im[k + 1]);
                fmpz_addmul(&im[k], v.v, &re[k + 1]);
            }
        }
    }
    Poly b(m + 1);
    Integer scale, power;
    fmpz_pow_ui(scale.v, d.v, static_cast<ulong>(m));
    fmpz_mul(scale.v, scale.v, D.v);
    fmpz_one(power.v);
    for (int k = 0; k <= m; ++k) {
        fmpz_mul(&re[k], &re[k], power.v);
        fmpz_mul(&im[k], &im[k], power.v);
        fmpq_set_fmpz_frac(b[k].re.v, &re[k], scale.v);
        fmpq_set_fmpz_frac(b[k].im.v, &im[k], scale.v);
        fmpz_mul(power.v, power.v, d.v);
        fmpz_clear(&re[k]);
        fmpz_clear(&im[k]);
    }
    return b;
}

void ArfToRational(Rational& r, const arf_t x) { arf_get_fmpq(r.v, x); }

} // namespace

// See ExactRules.h.
bool PartEquals(const Poly& f, const acb_t box, bool imaginaryPart, const Rational& m)
{
    Gauss s;
    (imaginaryPart ? s.im : s.re) = m;
    Poly g = Shift(f, s);
    if (!imaginaryPart) {
        // X = m + iY: the coefficient of Y^j is b_j·i^j.
        for (int j = 0; j <= Degree(g); ++j) {
            for (int turn = 0; turn < j % 4; ++turn) {
                Rational re = g[j].re;
                fmpq_neg(g[j].re.v, g[j].im.v);
                g[j].im = re;
            }
        }
    }
    RationalPoly a, b, h;
    for (int j = 0; j <= Degree(g); ++j) {
        fmpq_poly_set_coeff_fmpq(a.v, j, g[j].re.v);
        fmpq_poly_set_coeff_fmpq(b.v, j, g[j].im.v);
    }
    fmpq_poly_gcd(h.v, a.v, b.v);
    if (fmpq_poly_degree(h.v) < 1) return false;
    // The free coordinate along the line: the imaginary part for a fixed real part.
    const arb_struct* range = imaginaryPart ? acb_realref(box) : acb_imagref(box);
    arf_t lo, hi;
    arf_init(lo);
    arf_init(hi);
    arb_get_lbound_arf(lo, range, ARF_PREC_EXACT);
    arb_get_ubound_arf(hi, range, ARF_PREC_EXACT);
    Rational qlo, qhi;
    ArfToRational(qlo, lo);
    ArfToRational(qhi, hi);
    arf_clear(lo);
    arf_clear(hi);
    return RealRootsIn(h.v, qlo.v, qhi.v) > 0;
}

namespace {

// ---------------------------------------------------------------------------------------
// Deciding the rounding of one part.


bool IsEven(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return (bits & 1u) == 0;
}

} // namespace

// See ExactRules.h.
PartDecision DecidePart(const arb_t part, const std::function<bool(const Rational&)>& equals)
{
    PartDecision d;
    if (arb_contains_zero(part)) {
        Rational zero;
        if (equals(zero)) {
            d.decided = d.exact = true;
            d.value = 0.0;
            return d;
        }
        if (!arb_is_zero(part) && mag_is_zero(arb_radref(part)) == 0) return d;
    }
    arf_t lo, hi;
    arf_init(lo);
    arf_init(hi);
    arb_get_lbound_arf(lo, part, ARF_PREC_EXACT);
    arb_get_ubound_arf(hi, part, ARF_PREC_EXACT);
    const double dl = NearestDouble(lo), dh = NearestDouble(hi);
    if (dl == dh && std::signbit(dl) == std::signbit(dh)) {
        d.decided = true;
        d.value = dl;
    } else if (!std::isnan(dl) && !std::isnan(dh) && dl < dh && std::nextafter(dl, INFINITY) == dh) {
        // Adjacent doubles (0 and the least subnormal, the largest double and inf among
        // them): the part may lie exactly on the boundary between them.
        arf_t boundary;
        arf_init(boundary);
        RoundingBoundary(boundary, dl, dh);
        Rational m;
        ArfToRational(m, boundary);
        if (equals(m)) {
            d.decided = d.exact = true;
            d.value = IsEven(dl) ? dl : dh;
            d.exactValue = m;
        }
        arf_clear(boundary);
    }
    arf_clear(lo);
    arf_clear(hi);
    return d;
}

namespace {

// One distinct root of the exact polynomial.
struct Decided {
    Cx value;
    bool bounded = false;
    double bound = 0.0;
    int multiplicity = 1;
    RootDecision decision = RootDecision::Unproved;
    slong precision = 0;
};

// An upper bound of |value − root| where the root lies in box, with the parts proved exact
// replaced by their exact values.
double DistanceBound(Cx value, const acb_t box, const PartDecision& re, const PartDecision& im, slong prec)
{
    acb_t diff;
    acb_init(diff);
    acb_set(diff, box);
    if (re.exact) arb_set_fmpq(acb_realref(diff), re.exactValue.v, prec);
    if (im.exact) arb_set_fmpq(acb_imagref(diff), im.exactValue.v, prec);
    acb_t v;
    acb_init(v);
    acb_set_d_d(v, value.re, value.im);
    acb_sub(diff, v, diff, prec);
    double bound = 0.0;
    if (!acb_is_zero(diff)) {
        arb_t a;
        arb_init(a);
        acb_abs(a, diff, prec);
        arf_t u;
        arf_init(u);
        arb_get_ubound_arf(u, a, prec);
        bound = UpperDouble(u);
        arf_clear(u);
        arb_clear(a);
    }
    acb_clear(v);
    acb_clear(diff);
    return bound;
}

Decided Finish(const acb_t box, PartDecision& re, PartDecision& im, int multiplicity, slong prec)
{
    Decided r;
    r.multiplicity = multiplicity;
    r.value = {re.value, im.value};
    r.bounded = IsFinite(r.value);
    if (r.bounded) r.bound = DistanceBound(r.value, box, re, im, prec);
    return r;
}

constexpr slong kFirstPrecision = 128;

// The root -f0 of the monic linear factor: a Gaussian rational, rounded exactly part by
// part, however close it lies to a rounding boundary.
Decided DecideLinear(const Poly& f, int multiplicity)
{
    PartDecision re, im;
    re.exact = im.exact = true;
    fmpq_neg(re.exactValue.v, f[0].re.v);
    fmpq_neg(im.exactValue.v, f[0].im.v);
    re.decided = im.decided = true;
    re.value = NearestDouble(re.exactValue.v);
    im.value = NearestDouble(im.exactValue.v);
    acb_t box; // the root itself; the bound works with the exact parts
    acb_init(box);
    Decided r = Finish(box, re, im, multiplicity, kFirstPrecision);
    r.decision = RootDecision::Exact;
    acb_clear(box);
    return r;
}

// The vertices of the upper convex hull of (k, log2|f_k|), k ascending, with the logs (of
// the larger part, to within a unit): the edges of f's Newton polygon.
std::vector<int> PolygonHull(const Poly& f, std::vector<double>& logs)
{
    const int m = Degree(f);
    logs.assign(m + 1, -INFINITY);
    for (int k = 0; k <= m; ++k) {
        if (f[k].IsZero()) continue;
        double best = -INFINITY;
        for (const Rational* part : {&f[k].re, &f[k].im}) {
            if (part->IsZero()) continue;
            best = std::max(best, static_cast<double>(fmpz_bits(fmpq_numref(part->v))) -
                                      static_cast<double>(fmpz_bits(fmpq_denref(part->v))));
        }
        logs[k] = best;
    }
    std::vector<int> hull;
    for (int k = 0; k <= m; ++k) {
        if (logs[k] == -INFINITY) continue;
        while (hull.size() >= 2) {
            const int a = hull[hull.size() - 2], b = hull.back();
            if ((logs[b] - logs[a]) * (k - a) <= (logs[k] - logs[a]) * (b - a)) {
                hull.pop_back();
            } else {
                break;
            }
        }
        hull.push_back(k);
    }
    return hull;
}

// Starting points on the circles of the Newton polygon (Bini): for each edge of the upper
// convex hull of (k, log2|f_k|), as many points as the edge is long, on the circle of the
// radius the edge gives. The radii are powers of two of any size, so roots far beyond the
// double range start near where they are.
void NewtonPolygonStart(const Poly& f, acb_ptr start)
{
    const int m = Degree(f);
    std::vector<double> logs;
    const std::vector<int> hull = PolygonHull(f, logs);
    int slot = 0;
    for (std::size_t edge = 0; edge + 1 < hull.size(); ++edge) {
        const int i = hull[edge], j = hull[edge + 1];
        const double logRadius = (logs[i] - logs[j]) / (j - i);
        const double whole = std::floor(logRadius);
        const double scale = correct::Exp2(logRadius - whole);
        for (int t = 0; t < j - i; ++t) {
            const double angle = 2.0 * 3.141592653589793 * (t + 0.25 * edge) / (j - i) + 0.4;
            double sine, cosine;
            correct::SinCos(angle, sine, cosine);
            acb_set_d_d(start + slot, scale * cosine, scale * sine);
            acb_mul_2exp_si(start + slot, start + slot, static_cast<slong>(whole));
            ++slot;
        }
    }
    // The root 0 never occurs in a factor other than X itself, which is linear.
    for (; slot < m; ++slot) acb_set_d_d(start + slot, 0.5 + 0.1 * slot, 0.3);
}

// Starting points for Newton's method from the same polygon: for each edge from f_i X^i
// to f_j X^j, the roots of f_i + f_j X^(j−i), near the roots of f where the edges' slopes
// differ widely (roots of very different sizes). For a real f, the real ones are real and
// the others come in mirror pairs. False where an edge's ratio leaves what a double with
// an exponent of its own holds.
bool BinomialStart(const Poly& f, acb_ptr start)
{
    std::vector<double> logs;
    const std::vector<int> hull = PolygonHull(f, logs);
    const bool real = IsReal(f);
    constexpr slong kBits = 64;
    ComplexBall low, high, ratio;
    Ball modulus, angle;
    int slot = 0;
    for (std::size_t edge = 0; edge + 1 < hull.size(); ++edge) {
        const int i = hull[edge], j = hull[edge + 1], k = j - i;
        arb_set_fmpq(acb_realref(low.v), f[i].re.v, kBits);
        arb_set_fmpq(acb_imagref(low.v), f[i].im.v, kBits);
        arb_set_fmpq(acb_realref(high.v), f[j].re.v, kBits);
        arb_set_fmpq(acb_imagref(high.v), f[j].im.v, kBits);
        acb_div(ratio.v, low.v, high.v, kBits);
        acb_neg(ratio.v, ratio.v);
        acb_abs(modulus.v, ratio.v, kBits);
        arb_root_ui(modulus.v, modulus.v, static_cast<ulong>(k), kBits);
        // −f_i/f_j = |·|·e^(iπs); the roots at angles π(s + 2t)/k.
        acb_arg(angle.v, ratio.v, kBits);
        arb_const_pi(acb_realref(low.v), kBits);
        arb_div(angle.v, angle.v, acb_realref(low.v), kBits);
        const double s = arf_get_d(arb_midref(angle.v), ARF_RND_NEAR);
        if (!arb_is_finite(modulus.v) || arb_contains_zero(modulus.v) || !std::isfinite(s)) return false;
        const slong exponent = fmpz_get_si(ARF_EXPREF(arb_midref(modulus.v)));
        arb_mul_2exp_si(modulus.v, modulus.v, -exponent);
        const double scale = arf_get_d(arb_midref(modulus.v), ARF_RND_NEAR);
        const int sign = real ? (s > 0.5 ? 1 : 0) : 0; // a real ratio's angle is exactly 0 or π
        for (int t = 0; t < k; ++t) {
            double sine, cosine;
            if (real && (sign + 2 * t) % k == 0 && ((sign + 2 * t) / k) % 2 == 0) {
                sine = 0.0, cosine = 1.0;
            } else if (real && (sign + 2 * t) % k == 0) {
                sine = 0.0, cosine = -1.0;
            } else {
                correct::SinCos(3.141592653589793 * ((real ? sign : s) + 2.0 * t) / k, sine, cosine);
            }
            acb_set_d_d(start + slot, scale * cosine, scale * sine);
            acb_mul_2exp_si(start + slot, start + slot, exponent);
            ++slot;
        }
    }
    return slot == Degree(f);
}

// The mean of the roots of a monic f of degree m: −f[m−1]/m.
Gauss RootMean(const Poly& f)
{
    const int m = Degree(f);
    Gauss c;
    Integer divisor;
    fmpz_set_si(divisor.v, -m);
    fmpq_div_fmpz(c.re.v, f[m - 1].re.v, divisor.v);
    fmpq_div_fmpz(c.im.v, f[m - 1].im.v, divisor.v);
    return c;
}

// The binary exponent of z's larger part; z is not 0.
slong Exponent(const acb_t z)
{
    slong e = WORD_MIN;
    for (const arb_struct* part : {acb_realref(z), acb_imagref(z)}) {
        if (!arf_is_zero(arb_midref(part))) e = std::max(e, fmpz_get_si(ARF_EXPREF(arb_midref(part))));
    }
    return e;
}

// Starting points around c for the points in mask: the first of offsets, the Newton
// polygon's points of f(c + Y) (the smallest: the radii grow along it), moved by c, with
// the bits that keep their offsets from c, which are returned in precision. Returns the
// most bits by which an offset lies below c (0 at the least).
slong StartAround(const Gauss& c, acb_srcptr offsets, unsigned mask, int m, acb_ptr start, slong& precision)
{
    acb_t centre;
    acb_init(centre);
    arb_set_fmpq(acb_realref(centre), c.re.v, 64);
    arb_set_fmpq(acb_imagref(centre), c.im.v, 64);
    precision = 128;
    slong depth = 0;
    for (int i = 0, t = 0; i < m; ++i) {
        if (!(mask >> i & 1u)) continue;
        acb_set(start + i, offsets + t++);
        if (acb_is_zero(centre) || acb_is_zero(start + i)) continue;
        depth = std::max(depth, Exponent(centre) - Exponent(start + i));
        for (int part = 0; part < 2; ++part) {
            const arf_struct* whole = arb_midref(part == 0 ? acb_realref(centre) : acb_imagref(centre));
            const arf_struct* offset = arb_midref(part == 0 ? acb_realref(start + i) : acb_imagref(start + i));
            if (arf_is_zero(whole) || arf_is_zero(offset)) continue;
            precision = std::max(precision, fmpz_get_si(ARF_EXPREF(whole)) - fmpz_get_si(ARF_EXPREF(offset)) + 128);
        }
    }
    arb_set_fmpq(acb_realref(centre), c.re.v, precision);
    arb_set_fmpq(acb_imagref(centre), c.im.v, precision);
    for (int i = 0; i < m; ++i) {
        if (!(mask >> i & 1u)) continue;
        acb_add(start + i, start + i, centre, precision);
        acb_get_mid(start + i, start + i);
    }
    acb_clear(centre);
    return depth;
}

// The iteration runs on g = f(c + Y), whose roots are those of f moved by −c: with c at
// the centre of a cluster of roots, g's exact coefficients put the cluster's roots near
// 0 at their own scale, where balls of a few hundred bits tell them apart. On f itself a
// cluster of k roots of width w needs about k·log2(1/w) bits, as f's values there are
// differences of numbers of size 1 that agree in that many bits.
struct Frame {
    Gauss c; // 0 at first
    Poly g;
};

void MoveFrame(Frame& frame, const Gauss& by)
{
    frame.g = Shift(frame.g, by);
    Add(frame.c, frame.c, by);
}

// The starting points: g's Newton polygon, or, where every point of the polygon of
// g(c + Y) is far closer (2^-20) to the roots' mean c (−g[m−1]/m, g monic) than g's
// polygon puts any root to 0, the polygon of g(c + Y) with the frame moved to c. Such a
// cluster the iteration from g's own polygon cannot tell apart (its points start on one
// circle of the cluster's modulus and meet).
void PolygonStart(Frame& frame, acb_ptr start)
{
    const int m = Degree(frame.g);
    NewtonPolygonStart(frame.g, start);
    const Gauss c = RootMean(frame.g);
    if (c.IsZero()) return;
    acb_ptr offsets = _acb_vec_init(m);
    const Poly moved = Shift(frame.g, c);
    NewtonPolygonStart(moved, offsets);
    Magnitude smallest, largest, t;
    mag_inf(smallest.v);
    for (int i = 0; i < m; ++i) {
        acb_get_mag_lower(t.v, start + i);
        mag_min(smallest.v, smallest.v, t.v);
        acb_get_mag(t.v, offsets + i);
        mag_max(largest.v, largest.v, t.v);
    }
    mag_mul_2exp_si(largest.v, largest.v, 20);
    if (mag_cmp(largest.v, smallest.v) < 0) {
        frame.g = moved;
        Add(frame.c, frame.c, c);
        _acb_vec_set(start, offsets, m);
    }
    _acb_vec_clear(offsets, m);
}

// f as a polynomial of balls at prec.
void ToBalls(acb_poly_t out, const Poly& f, slong prec)
{
    const int m = Degree(f);
    acb_poly_fit_length(out, m + 1);
    for (int k = 0; k <= m; ++k) {
        arb_set_fmpq(acb_realref(out->coeffs + k), f[k].re.v, prec);
        arb_set_fmpq(acb_imagref(out->coeffs + k), f[k].im.v, prec);
    }
    _acb_poly_set_length(out, m + 1);
}

// The groups of at least two of the m points that lie far closer together (by 2^10) than
// any of them to a point outside, and to 0, each as a bit mask. (Points as far apart as
// they are from 0 are apart on the scale of the Newton polygon of f, around 0.) Two such
// groups are nested or apart (a point of both would be far closer to the members of each
// than to those of the other); only the smallest are returned, apart: the crowds that the
// iteration has not yet told apart, where a larger group around them may already be.
std::vector<unsigned> Clusters(acb_srcptr points, int m, slong prec)
{
    Magnitude distance[4][4];
    acb_t d;
    acb_init(d);
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < i; ++j) {
            acb_sub(d, points + i, points + j, prec);
            acb_get_mag(distance[i][j].v, d);
            mag_set(distance[j][i].v, distance[i][j].v);
        }
    }
    acb_clear(d);
    std::vector<unsigned> found;
    Magnitude width, apart, t;
    for (unsigned mask = (1u << m) - 1; mask > 0; --mask) {
        if (std::popcount(mask) < 2) continue;
        mag_zero(width.v);
        mag_inf(apart.v);
        for (int i = 0; i < m; ++i) {
            if (!(mask >> i & 1u)) continue;
            for (int j = 0; j < m; ++j) {
                if (j == i) continue;
                if (mask >> j & 1u) {
                    mag_max(width.v, width.v, distance[i][j].v);
                } else {
                    mag_min(apart.v, apart.v, distance[i][j].v);
                }
            }
            acb_get_mag_lower(t.v, points + i);
            mag_min(apart.v, apart.v, t.v);
        }
        mag_mul_2exp_si(width.v, width.v, 10);
        if (mag_cmp(width.v, apart.v) < 0) found.push_back(mask);
    }
    std::vector<unsigned> smallest;
    for (unsigned g : found) {
        bool inner = true;
        for (unsigned h : found) inner = inner && !(h != g && (h & g) == h);
        if (inner) smallest.push_back(g);
    }
    return smallest;
}

// The most bits to which a cluster's centre is refined: a cluster alone, and clusters
// beside others, which need twice as many bits where another cluster is the frame's.
// Deeper ones need more time than the limit allows.
constexpr slong kDeepestCentre = 1 << 17, kDeepestCentreOfMany = 1 << 15;

// Starting points for the next precision where the iteration left some of its m points
// (roots of the frame's g) crowded together: a cluster that it resolves only a bit or
// so per step. The centre c of a cluster of k points is the root of g^(k−1) next to it,
// which lies within the square of the cluster's width over its distance to the other
// roots (g^(k−1) is k!·(X − mean) times the rest there, up to that), found by Newton's
// method at prec from the points' mean: a simple root, so the steps converge fast (for
// k = m it is the mean itself, exactly). The frame moves to the centre of the largest
// cluster, whose points start on the circles of the Newton polygon there, at their own
// scale; points outside clusters keep their places. Another cluster starts around its
// own centre in the new frame. Returns the precision the points need (to hold the
// offsets of another cluster from its centre and to resolve it, k times its bits below
// c); −1 where no points crowd together. The centres are refined until `until` at most.
slong ClusterStart(Frame& frame, acb_srcptr points, slong prec, slong last, Clock::time_point until, acb_ptr start)
{
    const int m = Degree(frame.g);
    for (int i = 0; i < m; ++i) {
        if (!acb_is_finite(points + i)) return -1;
    }
    const std::vector<unsigned> clusters = Clusters(points, m, prec);
    if (clusters.empty()) return -1;
    acb_t c, value, slope;
    acb_init(c);
    acb_init(value);
    acb_init(slope);
    acb_poly_t g;
    acb_poly_init(g);
    acb_ptr offsets = _acb_vec_init(m);
    std::size_t largest = 0;
    for (std::size_t j = 1; j < clusters.size(); ++j) {
        if (std::popcount(clusters[j]) > std::popcount(clusters[largest])) largest = j;
    }
    std::vector<Gauss> centres;
    for (std::size_t j = 0; j < clusters.size(); ++j) {
        const unsigned mask = clusters[j];
        const int k = std::popcount(mask);
        if (k == m) {
            centres.push_back(RootMean(frame.g));
            continue;
        }
        acb_zero(c);
        for (int i = 0; i < m; ++i) {
            if (mask >> i & 1u) acb_add(c, c, points + i, prec);
        }
        acb_div_si(c, c, k, prec);
        acb_get_mid(c, c);
        Poly derivative = frame.g;
        for (int t = 1; t < k; ++t) derivative = Derivative(derivative);
        // Each centre is found to as many bits as its cluster needs, so that the frame's
        // cluster lies at its own scale after one move and the others start around their
        // centres at once: until the Newton polygon around the centre puts the cluster's
        // points far above its last bit (below, the polygon shows the centre's error
        // instead of the cluster's width), within the time.
        const slong deepest =
            std::max(prec, std::min(last, clusters.size() == 1 ? kDeepestCentre : kDeepestCentreOfMany));
        Gauss centre;
        Clock::duration lastShift{0};
        for (slong bits = prec;; bits = std::min(2 * bits, deepest)) {
            ToBalls(g, derivative, bits);
            for (int step = 0; step < 64; ++step) {
                acb_poly_evaluate2(value, slope, g, c, bits);
                acb_get_mid(value, value);
                acb_get_mid(slope, slope);
                if (acb_is_zero(value) || acb_is_zero(slope)) break;
                acb_div(value, value, slope, bits);
                if (!acb_is_finite(value)) break;
                acb_sub(c, c, value, bits);
                acb_get_mid(c, c);
                // Converged where the step no longer reaches the last bits of c.
                if (!acb_is_zero(c) && Exponent(value) < Exponent(c) - bits) break;
            }
            ArfToRational(centre.re, arb_midref(acb_realref(c)));
            ArfToRational(centre.im, arb_midref(acb_imagref(c)));
            // The next shift has about twice the bits of this one's centre.
            const Clock::time_point shiftStart = Clock::now();
            if (bits >= deepest || acb_is_zero(c) || shiftStart + 3 * lastShift >= until) break;
            NewtonPolygonStart(Shift(frame.g, centre), offsets);
            lastShift = Clock::now() - shiftStart;
            bool scaled = true;
            for (int t = 0; t < k && scaled; ++t) scaled = Exponent(offsets + t) > Exponent(c) - bits + 64;
            if (scaled) break;
        }
        centres.push_back(centre);
    }

    // The points outside the largest cluster, moved with the frame (by a dyadic centre,
    // exactly); then the frame moves.
    const Gauss by = centres[largest];
    const unsigned moved = clusters[largest];
    for (int i = 0; i < m; ++i) {
        if (moved >> i & 1u) continue;
        Gauss point;
        ArfToRational(point.re, arb_midref(acb_realref(points + i)));
        ArfToRational(point.im, arb_midref(acb_imagref(points + i)));
        Sub(point, point, by);
        arb_set_fmpq(acb_realref(start + i), point.re.v, prec);
        arb_set_fmpq(acb_imagref(start + i), point.im.v, prec);
        acb_get_mid(start + i, start + i);
    }
    MoveFrame(frame, by);
    NewtonPolygonStart(frame.g, offsets);
    for (int i = 0, t = 0; i < m; ++i) {
        if (moved >> i & 1u) acb_set(start + i, offsets + t++);
    }
    slong needed = prec;
    for (std::size_t j = 0; j < clusters.size(); ++j) {
        if (j == largest) continue;
        Gauss centre;
        Sub(centre, centres[j], by);
        NewtonPolygonStart(Shift(frame.g, centre), offsets);
        slong precision;
        const slong depth = StartAround(centre, offsets, clusters[j], m, start, precision);
        needed = std::max({needed, precision, std::popcount(clusters[j]) * depth + 64});
    }
    _acb_vec_clear(offsets, m);
    acb_poly_clear(g);
    acb_clear(c);
    acb_clear(value);
    acb_clear(slope);
    return needed;
}

} // namespace

// See ExactRules.h.
bool WideFactor(const Poly& f, WidePolynomial& wide)
{
    const int m = Degree(f);
    if (m < 1 || m > 4 || f[0].IsZero()) return false;
    wide = WidePolynomial{};
    wide.degree = m;
    for (int k = 0; k <= m; ++k) {
        const DoubleDouble re = ToDoubleDouble(f[k].re.v), im = ToDoubleDouble(f[k].im.v);
        if (!std::isfinite(re.error) || !std::isfinite(im.error)) return false;
        wide.c[k] = FromDoubleDoubles(re, im);
        wide.doubles = wide.doubles && IsExactDouble(re) && IsExactDouble(im);
    }
    FindSymmetries(wide);
    return true;
}

// See ExactRules.h. c + y with the bits that keep each y below c.
bool ShiftedBoxes(const Gauss& c, acb_srcptr ys, int m, slong prec, acb_ptr out)
{
    if (c.IsZero()) {
        _acb_vec_set(out, ys, m);
        return true;
    }
    slong bits = prec + 64;
    const slong top = std::max(fmpz_bits(fmpq_numref(c.re.v)) - fmpz_bits(fmpq_denref(c.re.v)),
                               fmpz_bits(fmpq_numref(c.im.v)) - fmpz_bits(fmpq_denref(c.im.v))) + 1;
    Magnitude size;
    for (int i = 0; i < m; ++i) {
        acb_get_mag(size.v, ys + i);
        if (mag_is_zero(size.v) || !mag_is_finite(size.v)) continue;
        bits = std::max(bits, top - fmpz_get_si(MAG_EXPREF(size.v)) + prec + 64);
    }
    acb_t centre;
    acb_init(centre);
    arb_set_fmpq(acb_realref(centre), c.re.v, bits);
    arb_set_fmpq(acb_imagref(centre), c.im.v, bits);
    for (int i = 0; i < m; ++i) acb_add(out + i, ys + i, centre, bits);
    acb_clear(centre);
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < i; ++j) {
            if (acb_overlaps(out + i, out + j)) return false;
        }
    }
    return true;
}

// See ExactRules.h.
bool AloneWithMirror(const acb_srcptr balls, int m, int i)
{
    acb_t mirror;
    acb_init(mirror);
    acb_conj(mirror, balls + i);
    bool alone = true;
    for (int j = 0; j < m && alone; ++j) alone = j == i || !acb_overlaps(mirror, balls + j);
    acb_clear(mirror);
    return alone;
}

bool ImaginaryPartZero(const Poly& f, bool real, acb_srcptr boxes, int m, int i)
{
    if (real && AloneWithMirror(boxes, m, i)) return true;
    Rational zero;
    return PartEquals(f, boxes + i, true, zero);
}

namespace {

// The precision at which every part of every root of the square-free f (monic, degree
// m ≥ 2) can be decided, from its degree and the size of its integers: F = D·f with D the
// least common denominator has Gaussian integer coefficients, L = log2 ‖F‖₁.
// - Isolation: the roots of F lie at least m^-(m+2)/2 · ‖F‖₂^-(m-1) apart (Mahler's bound;
//   the discriminant of a square-free F over the Gaussian integers has modulus ≥ 1).
// - A part against a rounding boundary b = B/2^s (B an integer; s ≤ 1075 for the
//   subnormals' midpoints, |b| < 2^1025): Re α − b = (α − β)/2 with β = 2b − ᾱ a root of
//   G(X) = 2^(sm)·F̄(2b − X), a Gaussian integer polynomial with ‖G‖₁ ≤ 2^(sm)·‖F‖₁·(1 + 2|b|)^m.
//   Where the part is not b, α ≠ β are distinct roots of the square-free part H of F·G,
//   of degree d ≤ 8 and Mahler measure M(H) ≤ ‖F‖₁·‖G‖₁, so they lie at least
//   d^-(d+2)/2 · M(H)^-(d-1) ≥ 2^-15 · M(H)^-7 apart. Over the double range
//   s·m + m·log2(1 + 2|b|) ≤ 1076·m, so the part lies at least 2^-(16 + 7(2L + 1076m))
//   from every boundary it is not on (the same for the imaginary part and for 0).
// Balls at precision P have radii of about 2^-P times the root's size (below 2^(L+1),
// Cauchy) over |f′(α)| (above the isolation bound to the power m − 1); the bound adds
// those and a margin. For typed coefficients of a few digits it is about 33,000 bits.
slong PrecisionBound(const Poly& f)
{
    const int m = Degree(f);
    Integer common, size, t;
    fmpz_one(common.v);
    for (const Gauss& c : f) {
        fmpz_lcm(common.v, common.v, fmpq_denref(c.re.v));
        fmpz_lcm(common.v, common.v, fmpq_denref(c.im.v));
    }
    for (const Gauss& c : f) {
        for (const Rational* part : {&c.re, &c.im}) {
            fmpz_divexact(t.v, common.v, fmpq_denref(part->v));
            fmpz_mul(t.v, t.v, fmpq_numref(part->v));
            fmpz_abs(t.v, t.v);
            fmpz_add(size.v, size.v, t.v);
        }
    }
    const slong L = static_cast<slong>(fmpz_bits(size.v));
    const slong separation = (m + 2) + (m - 1) * L; // (m+2)/2·log2 m ≤ m + 2 for m ≤ 4
    const slong boundary = 16 + 7 * (2 * L + 1076 * m);
    return boundary + (m - 1) * separation + 2 * L + 128;
}

double g_exactTimeLimit = 0.4;

// acb_poly_find_roots at prec from start, in runs of a few iterations from the last
// run's points (their number doubling from run to run), so that the clock is read
// between them: as many iterations in all as
// it would make by itself (the precision, or the degree where that is larger), fewer
// where the roots are isolated first or the time is past `until`.
slong FindRoots(acb_ptr roots, const acb_poly_t poly, acb_ptr start, slong prec, Clock::time_point until)
{
    const slong m = acb_poly_degree(poly);
    const slong total = std::max(m, prec);
    // Runs of 16 iterations at first, fewer at high precisions (one at 2^16 bits and up).
    const slong first = 16;
    slong isolated = 0;
    for (slong done = 0, run = first; done < total; done += run, run = std::min(2 * run, slong{256})) {
        isolated = acb_poly_find_roots(roots, poly, start, std::min(run, total - done), prec);
        if (isolated == m || Clock::now() >= until) break;
        for (slong i = 0; i < m; ++i) acb_get_mid(start + i, roots + i);
    }
    return isolated;
}

// Whether the m points are finite and no two of them have the same centre.
bool Apart(acb_srcptr points, int m)
{
    for (int i = 0; i < m; ++i) {
        if (!acb_is_finite(points + i)) return false;
        for (int j = 0; j < i; ++j) {
            if (arf_equal(arb_midref(acb_realref(points + i)), arb_midref(acb_realref(points + j))) &&
                arf_equal(arb_midref(acb_imagref(points + i)), arb_midref(acb_imagref(points + j)))) {
                return false;
            }
        }
    }
    return true;
}

// One root's disk from the start z by Newton's method at prec: steps on the balls' centres
// until a step is below 2^-(prec - 32) of z, or no longer halves (at most eight), then the
// disk of radius m·|f(z)/f′(z)| around the last point z, which holds a root of f (of degree
// m: |f′/f| = |Σ 1/(z − ζ)| ≤ m/min|z − ζ|), as the square around it in box. With real, a
// real start in real balls, at a quarter of the products. False where a slope may be 0.
bool NewtonBox(const acb_poly_t poly, const arb_poly_t realPoly, bool real, const acb_t start, slong prec,
               acb_t box)
{
    const slong m = acb_poly_degree(poly);
    ComplexBall z, value, slope, step;
    Magnitude size, last, tolerance, radius, lower;
    acb_get_mid(z.v, start);
    for (int k = 0; k <= 8; ++k) {
        if (real) {
            arb_poly_evaluate2(acb_realref(value.v), acb_realref(slope.v), realPoly, acb_realref(z.v), prec);
        } else {
            acb_poly_evaluate2(value.v, slope.v, poly, z.v, prec);
        }
        acb_get_mag_lower(lower.v, slope.v);
        if (mag_is_zero(lower.v)) return false;
        if (k == 8) break;
        acb_div(step.v, value.v, slope.v, prec);
        acb_get_mag(size.v, step.v);
        acb_get_mag_lower(tolerance.v, z.v);
        mag_mul_2exp_si(tolerance.v, tolerance.v, -(prec - 32));
        const bool small = mag_cmp(size.v, tolerance.v) <= 0;
        mag_mul_2exp_si(last.v, last.v, -1);
        const bool stalled = k > 0 && mag_cmp(size.v, last.v) > 0;
        if (small || stalled) break;
        mag_set(last.v, size.v);
        acb_sub(z.v, z.v, step.v, prec);
        acb_get_mid(z.v, z.v);
    }
    acb_get_mag(radius.v, value.v);
    mag_div(radius.v, radius.v, lower.v);
    mag_mul_ui(radius.v, radius.v, static_cast<ulong>(m));
    if (!mag_is_finite(radius.v)) return false;
    acb_set(box, z.v);
    mag_set(arb_radref(acb_realref(box)), radius.v);
    mag_set(arb_radref(acb_imagref(box)), radius.v);
    return true;
}

} // namespace

// See ExactRules.h. (Where the boxes meet, the estimates go to the simultaneous iteration
// instead.)
bool NewtonBoxes(const acb_poly_t poly, bool real, acb_srcptr given, int m, slong prec, acb_ptr boxes)
{
    acb_ptr start = _acb_vec_init(m);
    _acb_vec_set(start, given, m);
    // (A real root's estimate a part of rounding size off the axis goes to the axis.)
    Magnitude offAxis, alongAxis;
    for (int i = 0; i < m && real; ++i) {
        arb_get_mag(offAxis.v, acb_imagref(start + i));
        arb_get_mag_lower(alongAxis.v, acb_realref(start + i));
        mag_mul_2exp_si(alongAxis.v, alongAxis.v, -60);
        if (mag_cmp(offAxis.v, alongAxis.v) <= 0) arb_zero(acb_imagref(start + i));
    }
    arb_poly_t realPoly;
    arb_poly_init(realPoly);
    if (real) {
        arb_poly_fit_length(realPoly, m + 1);
        for (int k = 0; k <= m; ++k) arb_set(realPoly->coeffs + k, acb_realref(poly->coeffs + k));
        _arb_poly_set_length(realPoly, m + 1);
    }
    auto below = [&](int i) { return real && arf_sgn(arb_midref(acb_imagref(start + i))) < 0; };
    bool apart = true;
    for (int i = 0; i < m && apart; ++i) {
        if (!below(i)) {
            apart = NewtonBox(poly, realPoly, real && arb_is_zero(acb_imagref(start + i)), start + i, prec, boxes + i);
        }
    }
    ComplexBall mirror, offset;
    Magnitude distance, nearest;
    for (int i = 0; i < m && apart; ++i) {
        if (!below(i)) continue;
        acb_conj(mirror.v, start + i);
        int image = -1;
        for (int j = 0; j < m; ++j) {
            if (below(j) || arb_is_zero(acb_imagref(start + j))) continue;
            acb_sub(offset.v, mirror.v, start + j, MAG_BITS);
            acb_get_mag(distance.v, offset.v);
            if (image < 0 || mag_cmp(distance.v, nearest.v) < 0) {
                image = j;
                mag_set(nearest.v, distance.v);
            }
        }
        // (Only the image of a pair's estimate: agreeing to 20 bits at least.)
        Magnitude size;
        if (image >= 0) {
            acb_get_mag(size.v, start + image);
            mag_mul_2exp_si(size.v, size.v, -20);
        }
        if (image >= 0 && mag_cmp(nearest.v, size.v) <= 0) {
            acb_conj(boxes + i, boxes + image);
        } else {
            apart = NewtonBox(poly, realPoly, false, start + i, prec, boxes + i);
        }
    }
    for (int i = 0; i < m && apart; ++i) {
        for (int j = 0; j < i && apart; ++j) apart = !acb_overlaps(boxes + i, boxes + j);
    }
    arb_poly_clear(realPoly);
    _acb_vec_clear(start, m);
    return apart;
}

namespace {

// The roots of a monic square-free factor of degree two or more, in balls at rising
// precision until every part rounds to one double, up to the precision of
// PrecisionBound. Where the time runs out first, the roots left undecided are the
// nearest doubles to their balls' centres, marked unproved, with bounds from balls that
// isolate them (none where they do not). The time: no step starts after the time limit,
// nor one that would end after 7/4 of it at four times the cost of the last (each step
// doubles the precision), and a step's iteration stops there. With fitPrecision, good
// estimates start at the precision their smallest parts need (a part 2^-k of its root
// needs k bits more than the root), not at the first.
void DecideFactor(const Poly& f, int multiplicity, const Cx* estimates, Clock::time_point begin,
                  std::vector<Decided>& out, bool fitPrecision = false)
{
    const Clock::duration limit =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(g_exactTimeLimit));
    const Clock::time_point hard = begin + limit * 7 / 4;
    const int m = Degree(f);
    acb_poly_t poly;
    acb_poly_init(poly);
    acb_ptr roots = _acb_vec_init(m); // of the frame's g
    acb_ptr boxes = _acb_vec_init(m); // of f
    acb_ptr start = _acb_vec_init(m);
    std::vector<Decided> found(m);
    Frame frame{Gauss{}, f};
    // Good estimates of every root (the whole equation square-free) let the iteration
    // start near the roots; else the Newton polygon's points.
    bool near = estimates != nullptr;
    for (int i = 0; i < m && near; ++i) {
        near = IsFinite(estimates[i]) && LargestPart(estimates[i]) > 0x1p-1000;
        for (int j = 0; j < i && near; ++j) near = !(estimates[j] == estimates[i]); // the iteration divides by them
    }
    // Where they do not isolate the roots at the first precision (estimates that are far
    // off slow the iteration down without end), it starts again from the Newton polygon.
    bool fromEstimates = near;
    slong needed = 0; // the precision the starting points need
    if (near) {
        for (int i = 0; i < m; ++i) {
            acb_set_d_d(start + i, estimates[i].re, estimates[i].im);
            const double smaller = std::min(std::fabs(estimates[i].re), std::fabs(estimates[i].im));
            if (fitPrecision && smaller > 0.0) {
                const slong below = std::ilogb(LargestPart(estimates[i])) - std::ilogb(smaller);
                needed = std::max(needed, below + 64);
            }
        }
    }
    // With fitPrecision, the starting points go to Newton's method first, root by root, until
    // it fails to isolate them once: from good estimates, or from the roots of the Newton
    // polygon's binomials (near the roots where they differ widely in size), it is far
    // cheaper than the simultaneous iteration, which then starts from the polygon's circles.
    bool binomial = !near && fitPrecision && BinomialStart(f, start); // start holds those roots
    if (!near && !binomial) PolygonStart(frame, start);
    const bool real = IsReal(f);
    bool newton = fitPrecision && (near || binomial);
    const slong last = std::max(PrecisionBound(f), kFirstPrecision);
    auto next = [&](slong prec) { return std::min(2 * prec, last); };
    std::vector<bool> decided(m);
    for (slong prec = kFirstPrecision;;) {
        while (prec < needed && prec < last) prec = next(prec);
        const Clock::time_point stepStart = Clock::now();
        bool byNewton = false;
        if (newton) {
            ToBalls(poly, frame.g, prec);
            byNewton = NewtonBoxes(poly, IsReal(frame.g), start, m, prec, roots);
            // (The binomials' roots give way to the polygon's circles, which may move the frame.)
            if (!byNewton && binomial) PolygonStart(frame, start);
            newton = byNewton;
            binomial = false;
        }
        if (!byNewton) ToBalls(poly, frame.g, prec);
        slong isolated = byNewton ? m : FindRoots(roots, poly, start, prec, hard);
        if (!ShiftedBoxes(frame.c, roots, m, prec, boxes)) isolated = 0;
        const Clock::duration step = Clock::now() - stepStart;
        std::array<PartDecision, 4> re, im;
        bool all = isolated == m;
        if (isolated == m) {
            for (int i = 0; i < m; ++i) {
                const acb_struct* box = boxes + i;
                re[i] = DecidePart(acb_realref(box), [&](const Rational& v) { return PartEquals(f, box, false, v); });
                im[i] = DecidePart(acb_imagref(box), [&](const Rational& v) {
                    return v.IsZero() ? ImaginaryPartZero(f, real, boxes, m, i) : PartEquals(f, box, true, v);
                });
                decided[i] = re[i].decided && im[i].decided;
                all = all && decided[i];
            }
        }
        // The next step's starting points and precision, unless this step is the last
        // already.
        slong following = next(prec);
        bool final = all || prec >= last || Clock::now() >= begin + limit;
        if (!final) {
            if (fromEstimates && isolated < m) {
                fromEstimates = false;
                PolygonStart(frame, start);
                needed = 0;
                following = kFirstPrecision; // the first precision again
            } else {
                // Points of a cluster start again at its own scale.
                const slong clustered = isolated < m ? ClusterStart(frame, roots, prec, last, hard, start) : -1;
                if (clustered >= 0) {
                    needed = clustered;
                } else if (!Apart(roots, m)) {
                    // Some of the points met or left the numbers (a cluster finer than
                    // this precision): afresh.
                    PolygonStart(frame, start);
                } else {
                    // From these balls' centres.
                    for (int i = 0; i < m; ++i) acb_get_mid(start + i, roots + i);
                }
            }
            while (following < needed && following < last) following = next(following);
        }
        // The last step where the precision or the time runs out: no step starts after
        // the time limit, nor one expected to end after `hard` (about four times the cost
        // of this one at twice the precision, more where it jumps further).
        const Clock::time_point now = Clock::now();
        const double jump = std::max(1.0, static_cast<double>(following) / static_cast<double>(2 * prec));
        final = final || now >= begin + limit ||
                now + std::chrono::duration_cast<Clock::duration>(4 * step * jump) > hard;
        if (final) {
            for (int i = 0; i < m; ++i) {
                const acb_struct* box = boxes + i;
                Decided& r = found[i];
                if (isolated < m) {
                    // Not isolated: each ball holds a root, but two may hold the same
                    // one, so no bound is claimed.
                    r.value = {NearestDouble(arb_midref(acb_realref(box))), NearestDouble(arb_midref(acb_imagref(box)))};
                    r.multiplicity = multiplicity;
                    r.bounded = false;
                    r.decision = RootDecision::Unproved;
                    r.precision = prec;
                    continue;
                }
                if (!re[i].decided) re[i].value = NearestDouble(arb_midref(acb_realref(box)));
                if (!im[i].decided) im[i].value = NearestDouble(arb_midref(acb_imagref(box)));
                r = Finish(box, re[i], im[i], multiplicity, prec);
                r.decision = decided[i] ? RootDecision::Ball : RootDecision::Unproved;
                r.precision = prec;
                // A root that is a double is at distance 0 from its value: where the value
                // is a root of this factor inside the ball that isolates this root (another
                // root of the equation may share the value).
                if (r.bounded && r.bound > 0.0 && InsideBall(box, r.value) && IsRootExactly(f, r.value)) {
                    r.bound = 0.0;
                    r.decision = RootDecision::Ball;
                }
            }
            break;
        }
        prec = following;
    }
    out.insert(out.end(), found.begin(), found.end());
    _acb_vec_clear(start, m);
    _acb_vec_clear(boxes, m);
    _acb_vec_clear(roots, m);
    acb_poly_clear(poly);
}

// |a − b| for matching, finite even for huge or infinite parts.
double MatchDistance(Cx a, Cx b)
{
    if (!IsFinite(a) || !IsFinite(b)) return a == b ? 0.0 : 1e300;
    const double x = a.re * 0.5 - b.re * 0.5, y = a.im * 0.5 - b.im * 0.5;
    return std::min(correct::Hypot(x, y), 1e300);
}


// The roots of a square-free factor by the fast path in double-double, from the closed
// formulas' roots of its doubles: a repeated root of the equation is a simple root of its
// factor, which the disks isolate. False where the fast path does not decide them all.
bool DecideFactorFast(const Poly& f, int multiplicity, std::vector<Decided>& out)
{
    WidePolynomial wide;
    if (!WideFactor(f, wide)) return false;
    const int m = wide.degree;
    Cx q[5], z[4];
    for (int k = 0; k <= m; ++k) q[k] = wide.c[k].hi;
    FastRoot fast[4];
    if (!QuotientRoots(q, m, z) || !DecideFast(wide, z, fast)) return false;
    for (int i = 0; i < m; ++i) {
        Decided d;
        d.value = fast[i].value;
        d.bounded = true;
        d.bound = fast[i].bound;
        d.multiplicity = multiplicity;
        // A bound of 0 is an exact division's proof that the double is the root.
        d.decision = fast[i].bound == 0.0 ? RootDecision::Exact : RootDecision::Fast;
        out.push_back(d);
    }
    return true;
}

} // namespace

bool DecideExactly(const TypedPolynomial& typed, const std::array<Cx, 4>& formula,
                   const std::array<Cx, 4>& approximation, std::array<CertifiedRoot, 4>& roots, bool fastFactors,
                   bool onlyRepeated, bool fitPrecision)
{
    const Clock::time_point begin = Clock::now();
    const int n = typed.degree;
    Poly p = ExactPolynomial(typed);
    // (Without a repeated root there is nothing cheap to do: the modular test says so
    // before the division by the leading coefficient.)
    const bool squareFree = SquareFreeModulo(p);
    if (onlyRepeated && squareFree) return false;
    // (A real p that may repeat a root goes to FLINT's decomposition as an integer multiple,
    // whose factors come out monic: no division needed here.)
    if (squareFree || !IsReal(p)) MakeMonic(p);

    // The distinct roots with their multiplicities. Trailing zero coefficients are the
    // root zero; they come out of the decomposition like any other factor. A factor of
    // lower degree than the equation (repeated roots, or roots split off by it) goes to the
    // fast path first; the equation itself has been there already.
    std::vector<Decided> distinct;
    const std::vector<std::pair<Poly, int>> factors = SquareFreeFactors(p, squareFree);
    if (onlyRepeated && std::none_of(factors.begin(), factors.end(), [](const auto& f) { return f.second > 1; })) {
        return false;
    }
    for (const auto& [factor, multiplicity] : factors) {
        Poly f = factor;
        if (Degree(f) == 1) {
            distinct.push_back(DecideLinear(f, multiplicity));
        } else if (!(fastFactors && Degree(f) < n && DecideFactorFast(f, multiplicity, distinct))) {
            if (onlyRepeated) return false;
            DecideFactor(f, multiplicity, Degree(f) == n ? approximation.data() : nullptr, begin, distinct,
                         fitPrecision);
        }
    }

    // Slots whose formula root is exactly a root take that root first.
    std::vector<int> left(distinct.size());
    for (std::size_t j = 0; j < distinct.size(); ++j) left[j] = distinct[j].multiplicity;
    std::array<int, 4> slotRoot{-1, -1, -1, -1};
    // (The exact evaluation only where the formula root is one of the values at all: it
    // costs more than everything else here.)
    for (int i = 0; i < n; ++i) {
        int same = -1;
        for (std::size_t j = 0; j < distinct.size() && same < 0; ++j) {
            if (left[j] > 0 && distinct[j].value == formula[i]) same = static_cast<int>(j);
        }
        if (same < 0 || !IsRootExactly(p, formula[i])) continue;
        slotRoot[i] = same;
        --left[same];
    }
    // The other roots go to the other slots so that the sum of the distances from each
    // slot's estimate is least (at most 4! orders to try).
    std::vector<int> pool;
    for (std::size_t j = 0; j < distinct.size(); ++j) {
        for (int c = 0; c < left[j]; ++c) pool.push_back(static_cast<int>(j));
    }
    std::vector<int> open;
    for (int i = 0; i < n; ++i) {
        if (slotRoot[i] < 0) open.push_back(i);
    }
    std::sort(pool.begin(), pool.end());
    std::vector<int> best = pool;
    double bestCost = std::numeric_limits<double>::infinity();
    std::array<std::array<double, 4>, 4> distance{}; // of open slot t's estimate from root j
    for (std::size_t t = 0; t < open.size(); ++t) {
        for (std::size_t j = 0; j < distinct.size() && j < 4; ++j) {
            distance[t][j] = MatchDistance(approximation[open[t]], distinct[j].value);
        }
    }
    do {
        double cost = 0.0;
        for (std::size_t t = 0; t < open.size(); ++t) cost += distance[t][pool[t]];
        if (cost < bestCost) {
            bestCost = cost;
            best = pool;
        }
    } while (std::next_permutation(pool.begin(), pool.end()));
    for (std::size_t t = 0; t < open.size() && t < best.size(); ++t) slotRoot[open[t]] = best[t];

    for (int i = 0; i < n; ++i) {
        if (slotRoot[i] < 0) continue;
        const Decided& d = distinct[slotRoot[i]];
        CertifiedRoot& r = roots[i];
        r.value = {d.value.re, d.value.im}; // signs of zero are the caller's choice
        r.bounded = d.bounded;
        r.radius = d.bounded ? d.bound : 0.0;
        r.multiplicity = d.multiplicity;
        r.decided = d.decision;
        r.precision = d.precision;
    }
    return true;
}

namespace {

// The working precision of the values at the points: their error is about 2^-256 of the
// sum of the terms' moduli, which decides clusters up to about 2^-60 wide.
constexpr slong kValuePrecision = 256;

// The nearest double to the ball's centre, and an upper bound of its distance from every
// point of the ball.
double NearestWithError(const arb_t ball, double& error)
{
    const double value = arf_get_d(arb_midref(ball), ARF_RND_NEAR);
    arf_t offset, bound;
    arf_init(offset);
    arf_init(bound);
    arf_set_d(offset, value);
    arf_sub(offset, arb_midref(ball), offset, ARF_PREC_EXACT, ARF_RND_DOWN); // exact
    arf_abs(offset, offset);
    arf_set_mag(bound, arb_radref(ball));
    arf_add(bound, bound, offset, 53, ARF_RND_UP);
    error = arf_get_d(bound, ARF_RND_UP);
    arf_clear(bound);
    arf_clear(offset);
    return value;
}

// The double nearest to a complex ball, with an upper bound of the distance (the sum of
// the parts').
Cx NearestWithError(const acb_t ball, Upper& error)
{
    double reError, imError;
    const Cx value = {NearestWithError(acb_realref(ball), reError), NearestWithError(acb_imagref(ball), imError)};
    error = (Upper::Exactly(reError) + Upper::Exactly(imError)).Rounded();
    return value;
}

} // namespace

bool DecideWithBallValues(const TypedPolynomial& typed, const WidePolynomial& wide, const std::array<Cx, 4>& estimate,
                          std::array<CertifiedRoot, 4>& roots)
{
    const int n = typed.degree;
    if (wide.degree != n || n < 1) return false;
    // The fast path's own conditions: no root 0, and no part read as 0 that is not 0.
    for (int k = 0; k <= n; ++k) {
        const WideCoefficient& c = wide.c[k];
        const bool zero = c.hi.re == 0.0 && c.hi.im == 0.0;
        if (zero && (k == 0 || c.lo.re != 0.0 || c.lo.im != 0.0 || c.error != 0.0)) return false;
    }
    const Poly p = ExactPolynomial(typed);
    if (Degree(p) != n) return false;
    acb_poly_t poly;
    acb_poly_init(poly);
    ToBalls(poly, p, kValuePrecision);
    // A real polynomial at a real point in real balls, at a quarter of the products.
    const bool real = IsReal(p);
    arb_poly_t realPoly;
    arb_poly_init(realPoly);
    if (real) {
        arb_poly_fit_length(realPoly, n + 1);
        for (int k = 0; k <= n; ++k) arb_set_fmpq(realPoly->coeffs + k, p[k].re.v, kValuePrecision);
        _arb_poly_set_length(realPoly, n + 1);
    }
    acb_t point, value, slope;
    acb_init(point);
    acb_init(value);
    acb_init(slope);
    // First the compensated evaluation where its errors lie 2^30 below the values, as at a
    // root apart from the cluster, at a twentieth of the cost; where that pass fails (a root
    // whose rounding those errors leave open), balls at every point. Both are bounds that
    // hold, the compensated one where the build's products are exact.
    bool compensated = SelfTestPasses(), anyCompensated = false;
    // (The values in balls at the points so far, which the second try meets again.)
    std::array<std::pair<Cx, WideEvaluation>, 16> known;
    std::size_t knownCount = 0;
    auto inBalls = [&](Cx z) {
        for (std::size_t i = 0; i < knownCount; ++i) {
            if (std::memcmp(&known[i].first, &z, sizeof z) == 0) return known[i].second;
        }
        WideEvaluation ev;
        if (real && z.im == 0.0) {
            arb_set_d(acb_realref(point), z.re);
            arb_poly_evaluate2(acb_realref(value), acb_realref(slope), realPoly, acb_realref(point), kValuePrecision);
            double valueError, slopeError;
            ev.value = {NearestWithError(acb_realref(value), valueError), 0.0};
            ev.slope = {NearestWithError(acb_realref(slope), slopeError), 0.0};
            ev.valueError = Upper::Exactly(valueError);
            ev.slopeError = Upper::Exactly(slopeError);
        } else {
            acb_set_d_d(point, z.re, z.im);
            acb_poly_evaluate2(value, slope, poly, point, kValuePrecision);
            ev.value = NearestWithError(value, ev.valueError);
            ev.slope = NearestWithError(slope, ev.slopeError);
        }
        if (knownCount < known.size()) known[knownCount++] = {z, ev};
        return ev;
    };
    const PointValues values = [&](Cx z) {
        if (compensated) {
            const WideEvaluation ev = EvaluateWide(wide, z);
            if (ev.valueError.Value() <= 0x1p-30 * Norm1(ev.value) &&
                ev.slopeError.Value() <= 0x1p-30 * LargestPart(ev.slope)) {
                anyCompensated = true;
                return ev;
            }
        }
        return inBalls(z);
    };
    std::array<FastRoot, 4> fast{};
    // (A real root's estimate with a part of rounding size off the axis goes to the axis, where
    // the real balls evaluate it; were the root not real, the disks would not decide it.)
    std::array<Cx, 4> z = estimate;
    for (int i = 0; i < n && real; ++i) {
        if (std::fabs(z[i].im) <= 0x1p-60 * std::fabs(z[i].re)) z[i].im = 0.0;
    }
    bool decided = DecideFastWithValues(wide, z.data(), values, fast.data());
    if (!decided && anyCompensated) {
        compensated = false;
        decided = DecideFastWithValues(wide, z.data(), values, fast.data());
    }
    acb_clear(slope);
    acb_clear(value);
    acb_clear(point);
    arb_poly_clear(realPoly);
    acb_poly_clear(poly);
    if (!decided) return false;
    for (int i = 0; i < n; ++i) {
        CertifiedRoot& r = roots[i];
        r.value = {fast[i].value.re, fast[i].value.im}; // signs of zero are the caller's choice
        r.bounded = true;
        r.radius = fast[i].bound;
        r.multiplicity = 1;
        r.decided = RootDecision::Fast;
    }
    // A value that is a root exactly is root i's own where no other root can lie within the
    // bound b_i of it: the other roots ζ_j lie within b_j of their values, so at least
    // |v_i − v_j| − b_j from v_i, which is more than b_i.
    for (int i = 0; i < n; ++i) {
        const Cx v = fast[i].value;
        if (!(fast[i].bound > 0.0 && fast[i].bound <= 0x1p-60 * LargestPart(v))) continue;
        bool alone = true;
        for (int j = 0; j < n && alone; ++j) {
            if (j == i) continue;
            const Upper reach = Upper::Exactly(fast[i].bound) + Upper::Exactly(fast[j].bound);
            alone = DistanceBelow(v, fast[j].value).Value() > reach.Value();
        }
        if (alone && IsRootExactly(p, v)) {
            roots[i].radius = 0.0;
            roots[i].decided = RootDecision::Exact;
        }
    }
    return true;
}

void SetExactTimeLimit(double seconds) { g_exactTimeLimit = seconds; }

void ReleaseThreadCaches() { flint_cleanup(); }

} // namespace certify
