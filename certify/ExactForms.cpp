// Exact forms of the certified roots, by factorisation over the rationals.
//
// Write the equation p = a + i·b with a, b in Q[X] (the real and the imaginary parts of
// the coefficients). A root z of p is also a root of p̄ (the conjugated coefficients) at
// z̄, so every root of p is a root of the norm N = p·p̄ = a² + b², which has rational
// coefficients. Hence:
//   - a rational root of p is the root of a linear factor of N over Q;
//   - a Gaussian rational root u + vi (v ≠ 0) is a root of the factor X² − 2uX + u² + v²
//     of N, a quadratic whose discriminant is minus a rational square;
//   - a real root of a quadratic factor f of p with rational coefficients is a root of f,
//     a quadratic factor of N with a positive discriminant, and f divides p exactly when
//     it divides both a and b.
// So the factors of N of degree one and two give every candidate, and each candidate is
// proved to be a root of p with exact arithmetic. A proved root is given to the slots
// whose shown value is its correctly rounded value.
#include "certify/ExactForms.h"

#include "certify/Exact.h"
#include "certify/DecimalRational.h"
#include "certify/FlintHeaders.h"
#include "certify/FlintValues.h"
#include "certify/Rounding.h"

#include <flint/fmpz_factor.h>
#include <flint/fmpz_poly.h>
#include <flint/nmod_poly.h>
#include <flint/ulong_extras.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace certify {
namespace {

std::string Digits(const fmpz_t x)
{
    char* s = fmpz_get_str(nullptr, 10, x);
    std::string text(s);
    flint_free(s);
    return text;
}

// An integer as written in a form: its digits, or where it has more than 24 of them and
// is a shorter number times a power of ten ("10^310", "3·10^40") or of two ("2^1075",
// "5·2^200"), that product. product says whether the text is a product ("·").
std::string Text(const fmpz_t x, bool* product = nullptr)
{
    if (product != nullptr) *product = false;
    if (fmpz_is_zero(x) || fmpz_sizeinbase(x, 10) <= 24) return Digits(x);
    Integer rest, ten;
    fmpz_set_ui(ten.v, 10);
    const ulong tens = static_cast<ulong>(fmpz_remove(rest.v, x, ten.v));
    const ulong twos = tens == 0 ? fmpz_val2(x) : 0;
    if (twos > 0) fmpz_tdiv_q_2exp(rest.v, x, twos);
    const ulong exponent = tens > 0 ? tens : twos;
    // Only where the product is far shorter than the digits.
    if (exponent < 20) return Digits(x);
    const std::string power = (tens > 0 ? "10^" : "2^") + std::to_string(exponent);
    if (fmpz_is_pm1(rest.v)) return (fmpz_sgn(rest.v) < 0 ? "-" : "") + power;
    if (product != nullptr) *product = true;
    return Text(rest.v) + "·" + power;
}

// "1/3", "-5/2", "7", "1/10^310", "3/(2·10^310)": numerator and denominator reduced, the
// denominator positive.
std::string Text(const fmpq_t x)
{
    const std::string numerator = Text(fmpq_numref(x));
    if (fmpz_is_one(fmpq_denref(x))) return numerator;
    bool product = false;
    const std::string denominator = Text(fmpq_denref(x), &product);
    return numerator + "/" + (product ? "(" + denominator + ")" : denominator);
}

// ---------------------------------------------------------------------------------------
// Correct rounding of a real irrational number known as balls at any precision.

// The double nearest to the real number that compute(ball, precision) encloses, found by
// Ziv's strategy: the precision rises until both ends of the ball round to one double.
// The number is irrational, so it is never on a rounding boundary and the precision
// `enough` (a bound on its distance from every boundary) decides it; false only where a
// ball at that precision still does not.
bool RoundNearest(const std::function<void(arb_t, slong)>& compute, slong enough, double& out)
{
    Ball ball;
    arf_t lo, hi;
    arf_init(lo);
    arf_init(hi);
    bool found = false;
    for (slong precision = 64;; precision = std::min(2 * precision, enough)) {
        compute(ball.v, precision);
        arb_get_lbound_arf(lo, ball.v, ARF_PREC_EXACT);
        arb_get_ubound_arf(hi, ball.v, ARF_PREC_EXACT);
        const double a = NearestDouble(lo), b = NearestDouble(hi);
        if (a == b && std::signbit(a) == std::signbit(b)) {
            found = true;
            out = a;
        }
        if (found || precision >= enough) break;
    }
    arf_clear(lo);
    arf_clear(hi);
    return found;
}

// ---------------------------------------------------------------------------------------
// The equation and its candidates.

// p = a + i·b.
struct Equation {
    RationalPoly a, b;
};

// Whether u + vi is a root of a + i·b, by Horner's rule over the Gaussian rationals.
bool IsGaussianRoot(const Equation& p, const fmpq_t u, const fmpq_t v)
{
    const slong degree = std::max(fmpq_poly_degree(p.a.v), fmpq_poly_degree(p.b.v));
    Rational re, im, t1, t2, nextRe, ca, cb;
    for (slong k = degree; k >= 0; --k) {
        // (re + i·im)·(u + vi) + (a_k + i·b_k)
        fmpq_mul(t1.v, re.v, u);
        fmpq_mul(t2.v, im.v, v);
        fmpq_sub(nextRe.v, t1.v, t2.v);
        fmpq_mul(t1.v, re.v, v);
        fmpq_mul(t2.v, im.v, u);
        fmpq_add(im.v, t1.v, t2.v);
        fmpq_poly_get_coeff_fmpq(ca.v, p.a.v, k);
        fmpq_poly_get_coeff_fmpq(cb.v, p.b.v, k);
        fmpq_add(re.v, nextRe.v, ca.v);
        fmpq_add(im.v, im.v, cb.v);
    }
    return fmpq_is_zero(re.v) && fmpq_is_zero(im.v);
}

bool Divides(const fmpq_poly_t f, const fmpq_poly_t g)
{
    if (fmpq_poly_is_zero(g)) return true;
    RationalPoly r;
    fmpq_poly_rem(r.v, g, f);
    return fmpq_poly_is_zero(r.v);
}

// A proved root of the equation: its exact form, its correctly rounded value and its
// multiplicity; for a Gaussian rational u + vi, u and v.
struct ExactRoot {
    std::string form;
    double re = 0.0, im = 0.0;
    int multiplicity = 1;
    bool gaussian = false;
    Rational u, v;
};

// The multiplicity of the root u + vi of p: how many of p, p′, p″, … vanish there.
int GaussianMultiplicity(const Equation& p, const fmpq_t u, const fmpq_t v)
{
    Equation q;
    fmpq_poly_set(q.a.v, p.a.v);
    fmpq_poly_set(q.b.v, p.b.v);
    int multiplicity = 0;
    while (!(fmpq_poly_is_zero(q.a.v) && fmpq_poly_is_zero(q.b.v)) && IsGaussianRoot(q, u, v)) {
        ++multiplicity;
        fmpq_poly_derivative(q.a.v, q.a.v);
        fmpq_poly_derivative(q.b.v, q.b.v);
    }
    return multiplicity;
}

// u + vi as "u", "vi", "u+vi" or "u-vi", a unit imaginary part written "i" or "-i".
std::string GaussianText(const fmpq_t u, const fmpq_t v)
{
    if (fmpq_is_zero(v)) return Text(u);
    std::string imaginary;
    if (fmpq_is_one(v)) {
        imaginary = "i";
    } else {
        Rational magnitude;
        fmpq_abs(magnitude.v, v);
        imaginary = fmpq_is_one(magnitude.v) ? "-i" : Text(v) + "i";
    }
    if (fmpq_is_zero(u)) return imaginary;
    return Text(u) + (fmpq_sgn(v) > 0 ? "+" : "") + imaginary;
}

void AddGaussian(const Equation& p, const fmpq_t u, const fmpq_t v, std::vector<ExactRoot>& roots)
{
    if (!IsGaussianRoot(p, u, v)) return;
    ExactRoot root;
    root.re = NearestDouble(u);
    root.im = NearestDouble(v);
    root.gaussian = true;
    fmpq_set(root.u.v, u);
    fmpq_set(root.v.v, v);
    root.multiplicity = GaussianMultiplicity(p, u, v);
    root.form = GaussianText(u, v);
    roots.push_back(root);
}

// How long the search for large prime factors of one radicand may take.
constexpr std::chrono::milliseconds kFactorBudget{20};

// d ≥ 1 written as s²·r, with the square factors that a short search finds taken out of r:
// every prime below 10,000, then (for a rest of up to 1024 bits) factors of the rest that
// are probably prime, found by trial division, p+1 and ECM for factors of rising size (16
// bits, 24, …) up to half the bits of the rest, while the next search is expected to end
// within kFactorBudget. What is left unsplit stays under the root as it is: the form is
// exact for any split d = s²·r, only r may then have a square factor. Not fmpz_factor:
// from two words up it uses the quadratic sieve, which writes its relations to a file in
// the working directory (and crashes where it cannot).
void SplitSquare(const fmpz_t d, fmpz_t s, fmpz_t r)
{
    Integer rest;
    fmpz_set(rest.v, d);
    fmpz_one(s);
    fmpz_one(r);
    auto take = [&](const fmpz_t prime, ulong exponent) {
        Integer power;
        fmpz_pow_ui(power.v, prime, exponent / 2);
        fmpz_mul(s, s, power.v);
        if (exponent % 2 == 1) fmpz_mul(r, r, prime);
    };
    // A factor that is a square (of a prime, or of a product the search did not split).
    auto takeSquare = [&](fmpz_t n) {
        if (fmpz_is_one(n) || !fmpz_is_square(n)) return false;
        Integer root;
        fmpz_sqrt(root.v, n);
        fmpz_mul(s, s, root.v);
        fmpz_one(n);
        return true;
    };
    // The primes that divide it divide its gcd with their product, a number of 14,000
    // bits: one division by that instead of one per prime, each prime then removed with
    // all its powers at once.
    Integer primes, common, prime;
    fmpz_primorial(primes.v, 10000);
    fmpz_gcd(common.v, rest.v, primes.v);
    for (ulong q = 2; q < 10000 && !fmpz_is_one(common.v); q = n_nextprime(q, 1)) {
        if (!fmpz_divisible_si(common.v, static_cast<slong>(q))) continue;
        fmpz_divexact_ui(common.v, common.v, q);
        fmpz_set_ui(prime.v, q);
        take(prime.v, static_cast<ulong>(fmpz_remove(rest.v, rest.v, prime.v)));
    }
    if (fmpz_is_one(rest.v) || takeSquare(rest.v)) return;
    // Every factor of the rest is above 10,000; a rest below 10,000² is prime. A rest of
    // more than 1024 bits stays as it is: its primality tests alone would take longer
    // than the budget.
    if (fmpz_bits(rest.v) > 1024) {
        fmpz_mul(r, r, rest.v);
        return;
    }
    const auto until = std::chrono::steady_clock::now() + kFactorBudget;
    const slong half = (static_cast<slong>(fmpz_bits(rest.v)) + 1) / 2;
    std::chrono::steady_clock::duration last{0};
    for (slong bits = 16; !fmpz_is_one(rest.v) && fmpz_bits(rest.v) > 26; bits += 8) {
        // A search for 8 bits more takes about three times as long as the last.
        const auto begin = std::chrono::steady_clock::now();
        if (begin + 3 * last >= until) break;
        fmpz_factor_t factors;
        fmpz_factor_init(factors);
        const bool whole = fmpz_factor_smooth(factors, rest.v, std::min(bits, half), 0) != 0;
        // Primes go out of the rest; a factor the search left composite stays in it for
        // the next round (its powers: the square part out, one factor in).
        fmpz_one(rest.v);
        for (slong k = 0; k < factors->num; ++k) {
            const fmpz* p = factors->p + k;
            const ulong exponent = factors->exp[k];
            if (whole || fmpz_is_probabprime(p)) {
                take(p, exponent);
                continue;
            }
            Integer power;
            fmpz_pow_ui(power.v, p, exponent / 2);
            fmpz_mul(s, s, power.v);
            if (exponent % 2 == 1) fmpz_mul(rest.v, rest.v, p);
        }
        fmpz_factor_clear(factors);
        last = std::chrono::steady_clock::now() - begin;
        if (whole || bits >= half || takeSquare(rest.v)) break;
    }
    fmpz_mul(r, r, rest.v);
}

// The two real roots (−B ± s·√r)/(2A) of A·X² + B·X + C (A > 0, discriminant s²·r > 0,
// r not a square), in lowest terms: "(1+√5)/2", "√2/2", "-3-2√2", "√(3·10^40)/2".
std::string RadicalText(const fmpz_t B, const fmpz_t s, const fmpz_t r, const fmpz_t A, bool plus)
{
    Integer p, q, den, g;
    fmpz_neg(p.v, B);
    fmpz_set(q.v, s);
    fmpz_mul_ui(den.v, A, 2);
    fmpz_gcd(g.v, p.v, q.v);
    fmpz_gcd(g.v, g.v, den.v);
    fmpz_divexact(p.v, p.v, g.v);
    fmpz_divexact(q.v, q.v, g.v);
    fmpz_divexact(den.v, den.v, g.v);
    // A power or a product under the root or before it is kept apart from it.
    const std::string radicand = Text(r), factor = fmpz_is_one(q.v) ? std::string() : Text(q.v);
    const bool compound = radicand.find('^') != std::string::npos;
    const std::string radical = factor + (factor.find('^') != std::string::npos ? "·" : "") + "√" +
                                (compound ? "(" + radicand + ")" : radicand);
    std::string numerator;
    if (fmpz_is_zero(p.v)) {
        numerator = (plus ? "" : "-") + radical;
    } else {
        numerator = Text(p.v) + (plus ? "+" : "-") + radical;
    }
    if (fmpz_is_one(den.v)) return numerator;
    const bool sum = !fmpz_is_zero(p.v);
    bool product = false;
    const std::string denominator = Text(den.v, &product);
    return (sum ? "(" + numerator + ")" : numerator) + "/" + (product ? "(" + denominator + ")" : denominator);
}

// The roots of the irreducible factor A·X² + B·X + C of the norm that are roots of p.
void AddQuadratic(const Equation& p, const fmpz_poly_t factor, std::vector<ExactRoot>& roots)
{
    Integer A, B, C, disc, t;
    fmpz_poly_get_coeff_fmpz(A.v, factor, 2);
    fmpz_poly_get_coeff_fmpz(B.v, factor, 1);
    fmpz_poly_get_coeff_fmpz(C.v, factor, 0);
    if (fmpz_sgn(A.v) < 0) {
        fmpz_neg(A.v, A.v);
        fmpz_neg(B.v, B.v);
        fmpz_neg(C.v, C.v);
    }
    fmpz_mul(disc.v, B.v, B.v);
    fmpz_mul(t.v, A.v, C.v);
    fmpz_submul_ui(disc.v, t.v, 4);

    if (fmpz_sgn(disc.v) < 0) {
        // Non-real roots: Gaussian rational exactly where −disc is a square,
        // (−B ± s·i)/(2A).
        fmpz_neg(disc.v, disc.v);
        if (!fmpz_is_square(disc.v)) return;
        Integer s, den;
        fmpz_sqrt(s.v, disc.v);
        fmpz_mul_ui(den.v, A.v, 2);
        Rational u, v;
        fmpz_neg(t.v, B.v);
        fmpq_set_fmpz_frac(u.v, t.v, den.v);
        for (int sign : {1, -1}) {
            fmpz_mul_si(t.v, s.v, sign);
            fmpq_set_fmpz_frac(v.v, t.v, den.v);
            AddGaussian(p, u.v, v.v, roots);
        }
        return;
    }

    // Real irrational roots (the factor is irreducible, so disc is not a square): roots
    // of p exactly where the factor divides both a and b, as often as their multiplicity.
    RationalPoly f, power;
    fmpq_poly_set_fmpz_poly(f.v, factor);
    if (!Divides(f.v, p.a.v) || !Divides(f.v, p.b.v)) return;
    int multiplicity = 1;
    fmpq_poly_set(power.v, f.v);
    for (;;) {
        fmpq_poly_mul(power.v, power.v, f.v);
        if (!Divides(power.v, p.a.v) || !Divides(power.v, p.b.v)) break;
        ++multiplicity;
    }
    Integer s, r;
    SplitSquare(disc.v, s.v, r.v);
    // A root α of the factor lies at least 1/(2^(2k)·A·|b − ᾱ|) from a rounding boundary
    // b = B/2^k (k ≤ 1075), as A·b² + B·b + C is a nonzero multiple of 2^-2k and equals
    // A·(b − α)(b − ᾱ) with ᾱ the other root; |α|, |ᾱ| ≤ 2^L (L the bits of A, B and C) and
    // |b| < 2^1025. A ball of P bits around α is about 2^-P·|α| wide, so P = 2·1076 + 3·L +
    // 1100 (2k + log2 A + log2 |b − ᾱ| + log2 |α| and a margin) rounds it.
    const slong L = static_cast<slong>(fmpz_bits(A.v) + fmpz_bits(B.v) + fmpz_bits(C.v));
    const slong enough = 2 * 1076 + 3 * L + 1100;
    for (bool plus : {true, false}) {
        ExactRoot root;
        const bool rounded = RoundNearest(
            [&](arb_t ball, slong precision) {
                Ball radical;
                arb_sqrt_fmpz(radical.v, disc.v, precision);
                if (!plus) arb_neg(radical.v, radical.v);
                arb_sub_fmpz(ball, radical.v, B.v, precision);
                arb_div_fmpz(ball, ball, A.v, precision);
                arb_mul_2exp_si(ball, ball, -1);
            },
            enough, root.re);
        if (!rounded) continue;
        root.multiplicity = multiplicity;
        root.form = RadicalText(B.v, s.v, r.v, A.v, plus);
        roots.push_back(root);
    }
}

// Whether the integer polynomial n surely has no factor of degree one or two over the
// rationals, by a few small primes q: where n mod q keeps its degree and has no
// irreducible factor of degree one or two (gcd(n, X^(q²) − X) = 1 mod q), neither has n,
// since such a factor of n would keep its degree mod q and split there into factors of
// degree one or two. Most equations without exact roots are settled this way, more
// cheaply than by factoring.
bool SurelyNoSmallFactor(const fmpz_poly_t n)
{
    constexpr int kPrimes = 10;
    bool none = false;
    ulong q = 30;
    Integer lead;
    fmpz_poly_get_coeff_fmpz(lead.v, n, fmpz_poly_degree(n));
    nmod_poly_t f, x, power, common;
    for (int k = 0; k < kPrimes && !none; ++k) {
        q = n_nextprime(q, 1);
        if (fmpz_fdiv_ui(lead.v, q) == 0) continue;
        nmod_poly_init(f, q);
        nmod_poly_init(x, q);
        nmod_poly_init(power, q);
        nmod_poly_init(common, q);
        fmpz_poly_get_nmod_poly(f, n);
        nmod_poly_set_coeff_ui(x, 1, 1);
        nmod_poly_powmod_ui_binexp(power, x, q * q, f);
        nmod_poly_sub(power, power, x);
        nmod_poly_gcd(common, f, power);
        none = nmod_poly_degree(common) == 0;
        nmod_poly_clear(f);
        nmod_poly_clear(x);
        nmod_poly_clear(power);
        nmod_poly_clear(common);
    }
    return none;
}

// Every root of p that has an exact form.
std::vector<ExactRoot> ExactRoots(const Equation& p)
{
    RationalPoly norm, t;
    if (fmpq_poly_is_zero(p.b.v)) {
        fmpq_poly_set(norm.v, p.a.v);
    } else {
        fmpq_poly_mul(norm.v, p.a.v, p.a.v);
        fmpq_poly_mul(t.v, p.b.v, p.b.v);
        fmpq_poly_add(norm.v, norm.v, t.v);
    }
    fmpz_poly_t numerator;
    fmpz_poly_init(numerator);
    fmpq_poly_get_numerator(numerator, norm.v);
    std::vector<ExactRoot> roots;
    if (SurelyNoSmallFactor(numerator)) {
        fmpz_poly_clear(numerator);
        return roots;
    }
    fmpz_poly_factor_t factors;
    fmpz_poly_factor_init(factors);
    fmpz_poly_factor(factors, numerator);

    for (slong k = 0; k < factors->num; ++k) {
        const fmpz_poly_struct* factor = factors->p + k;
        if (fmpz_poly_degree(factor) == 1) {
            // c1·X + c0: the rational root −c0/c1.
            Integer c0, c1;
            fmpz_poly_get_coeff_fmpz(c0.v, factor, 0);
            fmpz_poly_get_coeff_fmpz(c1.v, factor, 1);
            fmpz_neg(c0.v, c0.v);
            Rational u, zero;
            fmpq_set_fmpz_frac(u.v, c0.v, c1.v);
            AddGaussian(p, u.v, zero.v, roots);
        } else if (fmpz_poly_degree(factor) == 2) {
            AddQuadratic(p, factor, roots);
        }
    }
    fmpz_poly_factor_clear(factors);
    fmpz_poly_clear(numerator);
    return roots;
}

// Whether the Gaussian rational root z lies within the bound of the slot it would fill:
// |z − value|² ≤ radius², exactly.
bool WithinBound(const ExactRoot& z, const CertifiedRoot& slot)
{
    if (!std::isfinite(slot.value.re) || !std::isfinite(slot.value.im) || !std::isfinite(slot.radius)) return false;
    Rational dre, dim, t, bound;
    SetExactDouble(t.v, slot.value.re);
    fmpq_sub(dre.v, z.u.v, t.v);
    SetExactDouble(t.v, slot.value.im);
    fmpq_sub(dim.v, z.v.v, t.v);
    fmpq_mul(dre.v, dre.v, dre.v);
    fmpq_mul(dim.v, dim.v, dim.v);
    fmpq_add(dre.v, dre.v, dim.v);
    SetExactDouble(bound.v, slot.radius);
    fmpq_mul(bound.v, bound.v, bound.v);
    return fmpq_cmp(dre.v, bound.v) <= 0;
}

} // namespace

void FindExactForms(const TypedPolynomial& typed, CertifiedRoots& roots)
{
    const int n = roots.degree;
    for (auto& root : roots.roots) root.exact.clear();
    if (n == 0) return;
    Equation p;
    Rational part;
    for (int k = 0; k <= n; ++k) {
        SetExactPart(part.v, typed.parts[k][0]);
        fmpq_poly_set_coeff_fmpq(p.a.v, k, part.v);
        SetExactPart(part.v, typed.parts[k][1]);
        fmpq_poly_set_coeff_fmpq(p.b.v, k, part.v);
    }

    // Each shown value is the correctly rounded value of its slot's root, and each root
    // fills as many slots as its multiplicity, each showing that multiplicity. The proved
    // roots rounding to v with multiplicity m fill slots showing v and m; where those
    // slots are exactly m times as many as those roots, they hold these roots and no
    // other. One root then fills its slots; several (rivals: distinct roots that round
    // to one double, only for Gaussian rationals here) fill them in the order of their
    // exact values (real parts, then imaginary parts), m slots each, each within its
    // slot's bound.
    const std::vector<ExactRoot> exact = ExactRoots(p);
    std::vector<bool> done(exact.size());
    for (std::size_t z = 0; z < exact.size(); ++z) {
        if (done[z]) continue;
        std::vector<const ExactRoot*> group;
        for (std::size_t w = z; w < exact.size(); ++w) {
            if (!done[w] && exact[w].re == exact[z].re && exact[w].im == exact[z].im &&
                exact[w].multiplicity == exact[z].multiplicity) {
                group.push_back(&exact[w]);
                done[w] = true;
            }
        }
        const int m = exact[z].multiplicity;
        std::vector<int> slots;
        bool proved = true; // every slot's value the correctly rounded value of its root
        for (int i = 0; i < n; ++i) {
            const CertifiedRoot& r = roots.roots[i];
            if (r.value.re == exact[z].re && r.value.im == exact[z].im && r.multiplicity == m) {
                slots.push_back(i);
                proved = proved && r.decided != RootDecision::Unproved;
            }
        }
        if (!proved || slots.size() != group.size() * static_cast<std::size_t>(m)) continue;
        if (group.size() > 1) {
            bool gaussian = true;
            for (const ExactRoot* g : group) gaussian = gaussian && g->gaussian;
            if (!gaussian) continue;
            std::sort(group.begin(), group.end(), [](const ExactRoot* a, const ExactRoot* b) {
                const int re = fmpq_cmp(a->u.v, b->u.v);
                return re != 0 ? re < 0 : fmpq_cmp(a->v.v, b->v.v) < 0;
            });
            // The first order, from the sorted one on, in which every root lies within the
            // bounds of its slots.
            std::vector<std::size_t> order(group.size());
            for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
            bool within = false;
            do {
                within = true;
                for (std::size_t k = 0; k < slots.size() && within; ++k) {
                    within = WithinBound(*group[order[k / m]], roots.roots[slots[k]]);
                }
            } while (!within && std::next_permutation(order.begin(), order.end()));
            if (!within) continue;
            std::vector<const ExactRoot*> ordered;
            for (std::size_t k : order) ordered.push_back(group[k]);
            group = ordered;
        }
        for (std::size_t k = 0; k < slots.size(); ++k) roots.roots[slots[k]].exact = group[k / m]->form;
    }
}

} // namespace certify
