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
#include "certify/ExactPart.h"
#include "certify/FlintHeaders.h"
#include "certify/FlintValues.h"

#include <flint/fmpz_factor.h>
#include <flint/fmpz_poly.h>
#include <flint/nmod_poly.h>
#include <flint/ulong_extras.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace certify {
namespace {

std::string Text(const fmpz_t x)
{
    char* s = fmpz_get_str(nullptr, 10, x);
    std::string text(s);
    flint_free(s);
    return text;
}

// "1/3", "-5/2", "7": numerator and denominator reduced, the denominator positive.
std::string Text(const fmpq_t x)
{
    char* s = fmpq_get_str(nullptr, 10, x);
    std::string text(s);
    flint_free(s);
    return text;
}

// ---------------------------------------------------------------------------------------
// Correct rounding of a real number known as balls at any precision.

// The double nearest to the real number that compute(ball, precision) encloses, found by
// Ziv's strategy: the precision rises until both ends of the ball round to one double.
// false where that does not happen by 8192 bits, or where the value is outside the
// normal double range (there arf_get_d could round twice).
bool RoundNearest(const std::function<void(arb_t, slong)>& compute, double& out)
{
    Ball ball;
    arf_t lo, hi;
    arf_init(lo);
    arf_init(hi);
    bool found = false;
    for (slong precision = 64; precision <= 8192 && !found; precision *= 2) {
        compute(ball.v, precision);
        arb_get_lbound_arf(lo, ball.v, precision);
        arb_get_ubound_arf(hi, ball.v, precision);
        const double a = arf_get_d(lo, ARF_RND_NEAR), b = arf_get_d(hi, ARF_RND_NEAR);
        if (a == b && std::isfinite(a)) {
            found = true;
            out = a;
        }
    }
    arf_clear(lo);
    arf_clear(hi);
    if (found && out != 0.0 && !(std::fabs(out) >= 0x1p-1021 && std::fabs(out) <= 0x1p1023)) found = false;
    return found;
}

bool RoundFraction(const fmpq_t x, double& out)
{
    return RoundNearest([&](arb_t ball, slong precision) { arb_set_fmpq(ball, x, precision); }, out);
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

// A proved root of the equation: its exact form and its correctly rounded value.
struct ExactRoot {
    std::string form;
    double re = 0.0, im = 0.0;
};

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
    if (!RoundFraction(u, root.re) || !RoundFraction(v, root.im)) return;
    root.form = GaussianText(u, v);
    roots.push_back(root);
}

// d ≥ 1 written as s²·r with r square-free. false where d is too large to be factored
// quickly and its large part is not a square, or the factoring does not finish: then the
// radicand could not be proved square-free.
bool SplitSquare(const fmpz_t d, fmpz_t s, fmpz_t r)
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
    // Small primes by trial division, so that only a large cofactor is left to factor.
    Integer prime;
    for (ulong q = 2; q < 10000 && !fmpz_is_one(rest.v); q = n_nextprime(q, 1)) {
        ulong exponent = 0;
        while (fmpz_divisible_si(rest.v, static_cast<slong>(q))) {
            fmpz_divexact_ui(rest.v, rest.v, q);
            ++exponent;
        }
        if (exponent > 0) {
            fmpz_set_ui(prime.v, q);
            take(prime.v, exponent);
        }
    }
    if (fmpz_is_one(rest.v)) return true;
    if (fmpz_is_square(rest.v)) {
        Integer root;
        fmpz_sqrt(root.v, rest.v);
        fmpz_mul(s, s, root.v);
        return true;
    }
    if (fmpz_bits(rest.v) > 128) return false;
    // Trial division, p+1 and ECM for factors up to half the bits of the rest, which is
    // enough for a number without a smaller one to be split into primes (proved). Not
    // fmpz_factor: from two words up it uses the quadratic sieve, which writes its
    // relations to a file in the working directory (and crashes where it cannot).
    fmpz_factor_t factors;
    fmpz_factor_init(factors);
    const bool whole = fmpz_factor_smooth(factors, rest.v, (static_cast<slong>(fmpz_bits(rest.v)) + 1) / 2, 1) != 0;
    if (whole) {
        for (slong k = 0; k < factors->num; ++k) take(factors->p + k, factors->exp[k]);
    }
    fmpz_factor_clear(factors);
    return whole;
}

// The two real roots (−B ± s·√r)/(2A) of A·X² + B·X + C (A > 0, discriminant s²·r > 0
// with r square-free and not 1), in lowest terms: "(1+√5)/2", "√2/2", "-3-2√2".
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
    const std::string radical = (fmpz_is_one(q.v) ? std::string() : Text(q.v)) + "√" + Text(r);
    std::string numerator;
    if (fmpz_is_zero(p.v)) {
        numerator = (plus ? "" : "-") + radical;
    } else {
        numerator = Text(p.v) + (plus ? "+" : "-") + radical;
    }
    if (fmpz_is_one(den.v)) return numerator;
    const bool sum = !fmpz_is_zero(p.v);
    return (sum ? "(" + numerator + ")" : numerator) + "/" + Text(den.v);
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
    // of p exactly where the factor divides both a and b.
    RationalPoly f;
    fmpq_poly_set_fmpz_poly(f.v, factor);
    if (!Divides(f.v, p.a.v) || !Divides(f.v, p.b.v)) return;
    Integer s, r;
    if (!SplitSquare(disc.v, s.v, r.v)) return;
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
            root.re);
        if (!rounded) continue;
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

} // namespace
} // namespace certify

void FindExactForms(const std::array<CComplex, 5>& coefficients, const TypedTexts* texts, CertifiedRoots& roots)
{
    using namespace certify;
    const int n = roots.degree;
    for (auto& root : roots.roots) root.exact.clear();
    if (n == 0) return;
    for (const CComplex& c : coefficients) {
        if (!std::isfinite(c.re) || !std::isfinite(c.im)) return;
    }

    // The equation as typed, as CertifyRoots reads it.
    const TypedPolynomial typed = MakeTypedPolynomial(coefficients, texts, n);
    Equation p;
    Rational part;
    for (int k = 0; k <= n; ++k) {
        SetExactPart(part.v, typed.parts[k][0]);
        fmpq_poly_set_coeff_fmpq(p.a.v, k, part.v);
        SetExactPart(part.v, typed.parts[k][1]);
        fmpq_poly_set_coeff_fmpq(p.b.v, k, part.v);
    }

    // Each shown value is the correctly rounded value of its slot's root, and each root
    // fills as many slots as its multiplicity, each showing that multiplicity. A proved
    // root z rounding to v therefore fills slots showing v; where the slots showing v are
    // exactly as many as their common multiplicity m, they all hold one root, which is z.
    // Two distinct roots that round to one double (never for equations of moderate
    // coefficients) get no form rather than a guessed one.
    const std::vector<ExactRoot> exact = ExactRoots(p);
    for (const ExactRoot& z : exact) {
        int matched = 0, rivals = 0;
        for (const ExactRoot& other : exact) {
            if (&other != &z && other.re == z.re && other.im == z.im) ++rivals;
        }
        std::array<bool, 4> slot{};
        int multiplicity = 0;
        bool same = true;
        for (int i = 0; i < n; ++i) {
            const CertifiedRoot& r = roots.roots[i];
            if (r.value.re == z.re && r.value.im == z.im) {
                slot[i] = true;
                ++matched;
                if (multiplicity == 0) multiplicity = r.multiplicity;
                same = same && r.bounded && r.multiplicity == multiplicity;
            }
        }
        if (rivals > 0 || !same || matched != multiplicity) continue;
        for (int i = 0; i < n; ++i) {
            if (slot[i]) roots.roots[i].exact = z.form;
        }
    }
}
