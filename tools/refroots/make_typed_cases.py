#!/usr/bin/env python3
"""Writes tests/data/typed-cases.tsv: equations typed as decimal texts, with the exact roots
of the decimal equation (0.1 is 1/10, not the double nearest it), correctly rounded.

Everything is derived from the ten coefficient texts alone, never from the roots an
equation was built from:

1. The texts are read as exact rationals (Fraction), so the polynomial is one over the
   Gaussian rationals. Its degree is the power of the highest nonzero coefficient.
2. Yun's square-free decomposition in exact arithmetic splits it as
   c * q1 * q2^2 * q3^3 * q4^4; a root of q_k is a root of multiplicity exactly k.
3. A q_k of degree 1 gives its root exactly. The roots of a longer q_k come from mpmath's
   polyroots at 600 digits (more where the moduli of the roots spread widely, since it
   stops on an absolute tolerance), on q scaled by a power of two so that its largest
   root is near 1, started from the moduli of the Newton polygon. For each approximation z the disk of radius n*|q(z)/q'(z)|
   (q and q' evaluated exactly at the rational z, the radius rounded up) holds a root of
   q; the n disks must be pairwise disjoint, so each holds exactly one root, and all n
   roots are accounted for. Where they are not (or polyroots does not converge), a
   cluster finer than 600 digits tell apart, it runs again at 1200, then 10000 digits.
4. A root is taken exactly where a candidate Gaussian rational (the nearest doubles of
   z, continued-fraction approximations of its parts) lies in its disk and q vanishes
   there in exact arithmetic. Otherwise each part is rounded from both ends of the disk's
   interval: where both ends give the same hi and the same lo, every point between does
   too (rounding is monotone), so they are those of the true root. Where they differ the
   root is refined by Newton steps at twice the precision, up to eight times the digits;
   a part that still cannot be rounded stops the run.
5. hi = float(part), the correctly rounded double with ties to even (Python's
   float(Fraction)); beyond the range it is +-inf. lo = float(part - hi), 0 for an
   infinite hi. Zeros are written unsigned. exact is 1 where the root is a double (both
   parts); a root not taken exactly in 4. is checked not to be one (q(hi) != 0 exactly).

File format: lines starting with # are comments; every other line is one equation,
tab-separated:

    family  name  reA imA reB imB reC imC reD imD reE imE  degree  root...

The ten texts are exact decimals "[-]digits[.digits][e[+-]digits]" (A is the X^4
coefficient). Each root column is one distinct root,
"re_hi re_lo im_hi im_lo multiplicity exact", so the multiplicities add up to the
degree. Doubles are written so that strtod reads them back exactly ("inf", "-inf").

Run by hand, from anywhere, with Debian's python3-mpmath:

    /usr/bin/python3 tools/refroots/make_typed_cases.py [OUTPUT]

OUTPUT defaults to tests/data/typed-cases.tsv in this work tree. The seed is fixed and
nothing depends on the clock, so a rerun writes the same file; it takes about two minutes,
most of it for the clusters, which polyroots resolves only at 1200 digits, and slowly.
"""
import random
import sys
from fractions import Fraction
from math import isqrt
from pathlib import Path

from mpmath import mp, mpc, mpf, polyroots

ROOT_DPS = 600        # digits of polyroots
SEED = 20270314
ZERO = Fraction(0)


# ---------------------------------------------------------------- Gaussian rationals
# A Gaussian rational is a pair (re, im) of Fractions; a polynomial is a list of them,
# the constant term first.

def g(re, im=0):
    return (Fraction(re), Fraction(im))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(a, b):
    return (a[0] * b[0] - a[1] * b[1], a[0] * b[1] + a[1] * b[0])


def div(a, b):
    n = b[0] * b[0] + b[1] * b[1]
    return ((a[0] * b[0] + a[1] * b[1]) / n, (a[1] * b[0] - a[0] * b[1]) / n)


def is_zero(a):
    return a[0] == 0 and a[1] == 0


def norm2(a):
    return a[0] * a[0] + a[1] * a[1]


def trim(p):
    p = list(p)
    while p and is_zero(p[-1]):
        p.pop()
    return p


def monic(p):
    lead = p[-1]
    return [div(c, lead) for c in p]


def derivative(p):
    return [mul(g(k), p[k]) for k in range(1, len(p))]


def poly_sub(p, q):
    n = max(len(p), len(q))
    p = p + [g(0)] * (n - len(p))
    q = q + [g(0)] * (n - len(q))
    return trim([sub(a, b) for a, b in zip(p, q)])


def poly_mul(p, q):
    r = [g(0)] * (len(p) + len(q) - 1)
    for i, a in enumerate(p):
        for j, b in enumerate(q):
            r[i + j] = add(r[i + j], mul(a, b))
    return r


def divmod_poly(p, q):
    p = trim(p)
    q = trim(q)
    quotient = [g(0)] * max(1, len(p) - len(q) + 1)
    while len(p) >= len(q):
        factor = div(p[-1], q[-1])
        shift = len(p) - len(q)
        quotient[shift] = factor
        p = poly_sub(p, [g(0)] * shift + [mul(factor, c) for c in q])
    return trim(quotient), p


def gcd_poly(p, q):
    p, q = trim(p), trim(q)
    while q:
        p, q = q, divmod_poly(p, q)[1]
    return monic(p)


def exact_quotient(p, q):
    quotient, remainder = divmod_poly(p, q)
    assert not remainder, "division with a remainder"
    return quotient


def evaluate(p, z):
    acc = g(0)
    for c in reversed(p):
        acc = add(mul(acc, z), c)
    return acc


def square_free(p):
    """Yun's decomposition of p (degree >= 1): [(k, q_k)] with q_k monic, nonconstant and
    pairwise coprime, p = lead * prod q_k^k."""
    p = monic(trim(p))
    dp = derivative(p)
    a = gcd_poly(p, dp)
    b = exact_quotient(p, a)
    c = exact_quotient(dp, a)
    d = poly_sub(c, derivative(b))
    factors = []
    k = 1
    while len(b) > 1:
        a = gcd_poly(b, d) if d else monic(b)
        if len(a) > 1:
            factors.append((k, a))
        b = exact_quotient(b, a)
        c = exact_quotient(d, a) if d else []
        d = poly_sub(c, derivative(b))
        k += 1
    return factors


def from_roots(lead, roots):
    """lead * prod (X - r), constant term first."""
    p = [lead]
    for r in roots:
        p = poly_mul(p, [(-r[0], -r[1]), g(1)])
    return p


# ---------------------------------------------------------------- decimals and doubles

def parse_decimal(text):
    """The exact value of "[+-]digits[.digits][e[+-]digits]"."""
    mantissa, _, exponent = text.lower().partition("e")
    value = Fraction(mantissa)
    e = int(exponent) if exponent else 0
    return value * 10 ** e if e >= 0 else value / 10 ** -e


def decimal_text(x):
    """The exact decimal text of x, whose denominator has no prime but 2 and 5."""
    x = Fraction(x)
    if x == 0:
        return "0"
    sign = "-" if x < 0 else ""
    x = abs(x)
    den = x.denominator
    twos = fives = 0
    while den % 2 == 0:
        den //= 2
        twos += 1
    while den % 5 == 0:
        den //= 5
        fives += 1
    assert den == 1, f"{x} is not a finite decimal"
    scale = max(twos, fives)
    digits = x.numerator * 2 ** (scale - twos) * 5 ** (scale - fives)
    exponent = -scale          # value = digits * 10^exponent
    while digits % 10 == 0:
        digits //= 10
        exponent += 1
    s = str(digits)
    point = len(s) + exponent  # digits before the decimal point
    if -6 <= point - 1 <= 15 and len(s) - point <= 30:
        if exponent >= 0:
            return sign + s + "0" * exponent
        if point > 0:
            return sign + s[:point] + "." + s[point:]
        return sign + "0." + "0" * -point + s
    body = s[0] + ("." + s[1:] if len(s) > 1 else "")
    return f"{sign}{body}e{point - 1}"


def to_double(x):
    """The double nearest x, ties to even; +-inf beyond the range."""
    try:
        return float(x)
    except OverflowError:
        return float("inf") if x > 0 else float("-inf")


def typeable(x):
    """Whether a text with value x reads as a finite double that is zero only for 0."""
    d = to_double(x)
    return d not in (float("inf"), float("-inf")) and (d != 0 or x == 0)


def double_text(d):
    if d == 0:
        return "0"
    return repr(d)


# ---------------------------------------------------------------- roots

def to_fraction(x):
    """The exact value of a finite mpf."""
    sign, man, exp, _ = mpf(x)._mpf_
    value = Fraction(man) * 2 ** exp if exp >= 0 else Fraction(man, 2 ** -exp)
    return -value if sign else value


def to_mp(x):
    return mpf(x.numerator) / x.denominator


def mp_poly(p):
    return [mpc(to_mp(c[0]), to_mp(c[1])) for c in p]


def radius_above(p, z):
    """A rational upper bound of n*|p(z)/p'(z)|: a root of p lies that close to z."""
    n = len(p) - 1
    value = norm2(evaluate(p, z))
    if value == 0:
        return ZERO
    slope = norm2(evaluate(derivative(p), z))
    assert slope != 0, "a multiple root in a square-free factor"
    r2 = n * n * value / slope
    bits = 80 - (r2.numerator.bit_length() - r2.denominator.bit_length()) // 2
    if bits >= 0:
        scaled = r2 * 4 ** bits
        m = -(-scaled.numerator // scaled.denominator)
        return Fraction(isqrt(m) + 1, 2 ** bits)
    m = -(-r2.numerator // (r2.denominator * 4 ** -bits))
    return Fraction((isqrt(m) + 1) * 2 ** -bits)


def inside(c, z, r):
    return norm2(sub(c, z)) <= r * r


def rounded_part(low, high):
    """(hi, lo) shared by every point of [low, high], or None where they differ."""
    h1, h2 = to_double(low), to_double(high)
    if h1 != h2:
        return None
    if h1 in (float("inf"), float("-inf")):
        return (h1, 0.0) if h1 == h2 else None
    base = Fraction(h1)
    l1, l2 = to_double(low - base), to_double(high - base)
    if l1 != l2:
        return None
    return (h1 + 0.0, l1 + 0.0)


def exact_root(c):
    parts = []
    for x in c:
        hi = to_double(x)
        lo = 0.0 if hi in (float("inf"), float("-inf")) else to_double(x - Fraction(hi))
        parts.append((hi + 0.0, lo + 0.0))
    exact = all(h not in (float("inf"), float("-inf")) and Fraction(h) == x for (h, _), x in zip(parts, c))
    return parts[0], parts[1], exact


def candidates(z):
    """Gaussian rationals that z may approximate: the nearest doubles, and the best
    rational approximations of each part with bounded denominators."""
    found = [tuple(Fraction(to_double(x)) if typeable(x) else x for x in z)]
    for bound in (1, 10, 10 ** 3, 10 ** 6, 10 ** 12, 10 ** 24, 10 ** 48, 10 ** 96,
                  10 ** 192, 10 ** 320, 10 ** 400):
        found.append((z[0].limit_denominator(bound), z[1].limit_denominator(bound)))
    return found


def newton(p, z, dps):
    with mp.workdps(dps):
        coefficients = mp_poly(p)[::-1]
        w = mpc(to_mp(z[0]), to_mp(z[1]))
        for _ in range(6):
            value = mp.mpc(0)
            slope = mp.mpc(0)
            for c in coefficients:
                slope = slope * w + value
                value = value * w + c
            if value == 0:
                break
            w = w - value / slope
        return (to_fraction(w.real), to_fraction(w.imag))


def log2_abs(c):
    size = norm2(c)
    return (size.numerator.bit_length() - size.denominator.bit_length()) / 2


def newton_polygon(q):
    """[(log2 of a modulus, how many roots have about that modulus)] of q, from the upper
    convex hull of the points (k, log2 |q_k|); a zero constant term counts as a root of
    modulus far below the others."""
    n = len(q) - 1
    points = [(k, log2_abs(c)) for k, c in enumerate(q) if not is_zero(c)]
    hull = []
    for point in points:
        while len(hull) >= 2:
            (x1, y1), (x2, y2) = hull[-2], hull[-1]
            if (y2 - y1) * (point[0] - x1) <= (point[1] - y1) * (x2 - x1):
                hull.pop()
            else:
                break
        hull.append(point)
    moduli = [((y1 - y2) / (x2 - x1), x2 - x1) for (x1, y1), (x2, y2) in zip(hull, hull[1:])]
    if points[0][0] > 0:
        moduli.append((min(m for m, _ in moduli) - 60 if moduli else 0.0, points[0][0]))
    assert sum(count for _, count in moduli) == n
    return moduli


class Unresolved(Exception):
    """polyroots did not separate the roots at the digits it was given."""


def simple_roots(q, digits=ROOT_DPS):
    """The roots of the monic square-free q: [(re (hi, lo), im (hi, lo), exact)]; raises
    Unresolved where digits do not separate them (a cluster finer than that)."""
    n = len(q) - 1
    if n == 1:
        return [exact_root((-q[0][0], -q[0][1]))]
    # polyroots stops on an absolute tolerance: the roots are found for q(2^s Y) / 2^(ns),
    # with 2^s about the size of the largest root, and scaled back exactly; the precision
    # grows with the spread of the moduli, so that the smallest root too gets ROOT_DPS
    # digits. It starts from the moduli of the Newton polygon, on spread-out angles.
    moduli = newton_polygon(q)
    top = max(m for m, _ in moduli)
    spread = top - min(m for m, _ in moduli)
    s = round(top)
    factor = Fraction(2) ** s
    scaled_q = [(c[0] / factor ** (n - k), c[1] / factor ** (n - k)) for k, c in enumerate(q)]
    dps = digits + int(spread * 0.30103) + 10
    with mp.workdps(dps):
        start = []
        for edge, (m, count) in enumerate(moduli):
            for t in range(count):
                angle = 2 * mp.pi * t / count + 0.7 + 1.3 * edge
                start.append(mp.ldexp(1, int(round(m)) - s) * mp.expj(angle))
        try:
            approx = polyroots(mp_poly(scaled_q)[::-1], maxsteps=400 if digits == ROOT_DPS else 4000,
                               cleanup=False, extraprec=4 * dps, roots_init=start)
        except mp.NoConvergence as failure:
            raise Unresolved() from failure
        zs = [(to_fraction(w.real) * factor, to_fraction(w.imag) * factor) for w in approx]
    assert len(zs) == n, "polyroots lost a root"
    rs = [radius_above(q, z) for z in zs]
    for i in range(n):
        for j in range(i):
            separation = norm2(sub(zs[i], zs[j]))
            if separation <= (rs[i] + rs[j]) ** 2:
                raise Unresolved()  # the inclusion disks overlap
    result = []
    for z, r in zip(zs, rs):
        root = None
        for c in candidates(z):
            if inside(c, z, r) and is_zero(evaluate(q, c)):
                root = exact_root(c)
                break
        limit = 8 * dps
        while root is None:
            re = rounded_part(z[0] - r, z[0] + r)
            im = rounded_part(z[1] - r, z[1] + r)
            if re is not None and im is not None:
                hi = (re[0], im[0])
                # (hi may be another root of q, which this root rounds to: 0 beside a
                # root of 1e-400; only one inside this root's disk would be this root.)
                exact = all(h not in (float("inf"), float("-inf")) for h in hi) and \
                    inside(tuple(Fraction(h) for h in hi), z, r) and \
                    is_zero(evaluate(q, tuple(Fraction(h) for h in hi)))
                assert not exact, "a root that is a double was not found exactly"
                root = (re, im, False)
                break
            dps *= 2
            assert dps <= limit, f"a part of {z} cannot be rounded"
            refined = newton(q, z, dps)
            refined_r = radius_above(q, refined)
            # The refined disk must lie inside the first one, so it holds the same root.
            assert inside(refined, z, r - refined_r), "a refinement left its disk"
            z, r = refined, refined_r
        result.append(root)
    return result


def reference(texts):
    """(degree, [(re (hi, lo), im (hi, lo), multiplicity, exact)]) of the ten texts."""
    p = trim([(parse_decimal(texts[2 * (4 - k)]), parse_decimal(texts[2 * (4 - k) + 1]))
              for k in range(5)])
    degree = len(p) - 1
    roots = []
    if degree >= 1:
        for k, q in square_free(p):
            # More digits where a cluster is finer than the first ones can tell apart.
            for digits in (ROOT_DPS, 1200, 10000):
                try:
                    found = simple_roots(q, digits)
                    break
                except Unresolved:
                    if digits == 10000:
                        raise
            for re, im, exact in found:
                roots.append((re, im, k, exact))
    assert sum(r[2] for r in roots) == degree, "the multiplicities miss the degree"
    roots.sort(key=lambda r: (-r[2], r[0], r[1]))
    return degree, roots


# ---------------------------------------------------------------- families

def texts_of(p):
    """The ten texts, re A, im A, ..., re E, im E, of p (constant term first, degree <= 4)."""
    p = p + [g(0)] * (5 - len(p))
    out = []
    for c in reversed(p):
        out += [decimal_text(c[0]), decimal_text(c[1])]
    return out


def all_typeable(p):
    return all(typeable(x) for c in p for x in c)


def named():
    rows = [
        ("c-subnormal-e-huge", "0 0 5e-324 0 -1.1e293"),
        ("c-1e-308-e-1e308", "0 0 1e-308 0 -1e308"),
        ("x4-1e308x3", "1 1e308 0 0 0"),
        ("1e200x4-1e-200", "1e200 0 0 0 1e-200"),
        ("root-beyond-range", "1e-308 1e308 0 0 0"),
        ("sqrt2-double", "1 0 -4 0 4"),
        ("0.1-fourfold", "1 -0.4 0.06 -0.004 0.0001"),
        ("minus5-double", "1 14 68 130 75"),
        ("third-and-triple-zero", "3 -1 0 0 0"),
        ("golden", "0 0 1 -1 -1"),
        ("half-sqrt2", "0 0 2 0 -1"),
        ("half-plus-minus-i", "0 0 4 -4 5"),
        ("cube-roots-of-2", "0 1 0 0 -2"),
        ("halfway-0.5", "0 0 0 1 -0.500000000000000055511151231257827021181583404541015625"),
    ]
    out = []
    for name, five in rows:
        parts = five.split()
        texts = []
        for t in parts:
            texts += [t, "0"]
        out.append(("named", name, texts))
    return out


def gaussian_decimal(text):
    """"a+bi", "a-bi", "a", "bi" as an exact Gaussian rational."""
    if text.endswith("i"):
        body = text[:-1]
        cut = max(body.rfind("+", 1), body.rfind("-", 1))
        while cut > 0 and body[cut - 1] in "eE":
            cut = max(body.rfind("+", 1, cut), body.rfind("-", 1, cut))
        if cut <= 0:
            return (ZERO, parse_decimal(body))
        return (parse_decimal(body[:cut]), parse_decimal(body[cut:]))
    return (parse_decimal(text), ZERO)


ROOT_POOL = ["0.1", "2.35", "0.07+1.2i", "-0.3", "-1.5+0.25i", "3", "-0.5", "0.001",
             "12.5-7i", "1i", "-2.2-0.6i", "0.35", "100.01", "-0.0625", "7e-3+2e-2i", "-1.1i"]
LEADS = ["1", "2.5", "-0.3", "1.2i", "0.5-0.5i", "-4"]


def repeated(rng):
    patterns = [(2,), (3,), (4,), (2, 1), (2, 2), (3, 1), (2, 1, 1)]
    out = []
    for index in range(60):
        pattern = patterns[index % len(patterns)]
        picks = rng.sample(ROOT_POOL, len(pattern))
        roots = []
        for text, k in zip(picks, pattern):
            roots += [gaussian_decimal(text)] * k
        lead = gaussian_decimal(rng.choice(LEADS))
        p = from_roots(lead, roots)
        label = "-".join(f"{t}x{k}" for t, k in zip(picks, pattern))
        out.append(("repeated", f"{index:02d}-{label}", texts_of(p)))
    return out


def near(rng):
    out = []
    gaps = [Fraction(1, 10 ** k) for k in range(4, 10)]
    shapes = ["pair", "pair+far", "triple", "square", "double+near", "pair-complex"]
    for index in range(42):
        shape = shapes[index % len(shapes)]
        gap = gaps[(index // len(shapes)) % len(gaps)]
        centre = gaussian_decimal(rng.choice(ROOT_POOL))
        step = (gap, ZERO)
        if shape == "pair":
            roots = [centre, add(centre, step)]
        elif shape == "pair+far":
            far = gaussian_decimal(rng.choice(ROOT_POOL))
            roots = [centre, add(centre, step), far]
            if far == centre:
                roots[2] = add(far, g(1))
        elif shape == "triple":
            roots = [centre, add(centre, step), add(centre, mul(g(2), step))]
        elif shape == "square":
            roots = [centre, add(centre, step), add(centre, (ZERO, gap)), sub(centre, step)]
        elif shape == "double+near":
            roots = [centre, centre, add(centre, step)]
        else:
            roots = [centre, add(centre, (gap, gap))]
        p = from_roots(gaussian_decimal(rng.choice(LEADS)), roots)
        out.append(("near", f"{index:02d}-{shape}-1e-{len(str(gap.denominator)) - 1}", texts_of(p)))
    return out


def few_digits(rng, zero_weight):
    if rng.random() < zero_weight:
        return ZERO
    digits = rng.choice([1, 2, 3])
    mantissa = rng.randint(10 ** (digits - 1), 10 ** digits - 1)
    exponent = rng.randint(-5, 2)
    value = Fraction(mantissa) * Fraction(10) ** exponent
    return -value if rng.random() < 0.5 else value


def random_decimal(rng):
    out = []
    for index in range(80):
        degree = 1 + index % 4
        real = index % 2 == 0
        p = []
        for k in range(degree + 1):
            re = few_digits(rng, 0.15)
            im = ZERO if real else few_digits(rng, 0.4)
            p.append((re, im))
        while is_zero(p[-1]):
            p[-1] = (few_digits(rng, 0.0), p[-1][1])
        kind = "real" if real else "complex"
        out.append(("random", f"{index:02d}-degree{degree}-{kind}", texts_of(p)))
    return out


def scaled(mantissa, exponent):
    return Fraction(mantissa) * Fraction(10) ** exponent


def range_edges(rng):
    out = []

    def add_row(name, p):
        assert all_typeable(p), name
        out.append(("range", name, texts_of(p)))

    # Roots near 1e300 and 1e-300, the leading coefficient scaled so that every
    # coefficient is a double.
    for index in range(8):
        size = rng.choice([300, 301, 305, 250])
        roots = [(scaled(rng.randint(11, 99), size - 1) * rng.choice([1, -1]), ZERO) for _ in range(2)]
        if index % 2:
            roots[1] = (ZERO, roots[1][0])
        p = from_roots(g(scaled(1, -size)), roots)
        if all_typeable(p):
            add_row(f"huge-roots-{index}", p)
    for index in range(8):
        size = rng.choice([300, 303, 306, 310, 312])
        roots = [(scaled(rng.randint(11, 99), -size - 1), scaled(rng.randint(0, 9), -size - 1))
                 for _ in range(2)]
        p = from_roots(g(scaled(1, size - 10)), roots)
        if all_typeable(p):
            add_row(f"tiny-roots-{index}", p)
    add_row("x4-minus-1e300", [g(-scaled(1, 300)), g(0), g(0), g(0), g(1)])
    add_row("x4-plus-1e-300i", [(ZERO, scaled(1, -300)), g(0), g(0), g(0), g(1)])
    add_row("x2-huge-complex", [(scaled(3, 299), scaled(-4, 299)), g(0), g(scaled(1, -300))])
    # Subnormal coefficients beside huge ones: roots beyond the range and near its top.
    add_row("subnormal-c-huge-d", [g(scaled(1, 290)), g(scaled(3, 300)), g(scaled(1, -310))])
    add_row("subnormal-b-huge-e", [g(-scaled(7, 300)), g(0), g(0), g(scaled(5, -324))])
    add_row("subnormal-a-huge-e", [g(-scaled(Fraction("1.5"), 307)), g(0), g(0), g(0), g(scaled(2, -320))])
    add_row("subnormal-d-huge-e", [g(scaled(1, 300)), g(-scaled(Fraction("4.5"), -315))])
    add_row("subnormal-pair", [g(-scaled(1, -310)), g(0), g(scaled(1, 308))])
    # A leading coefficient with both parts subnormal.
    add_row("lead-subnormal-x4", [g(-scaled(1, -300)), g(0), g(0), g(0), (scaled(3, -320), scaled(4, -321))])
    add_row("lead-subnormal-x3", [(ZERO, scaled(2, -3)), g(1), g(0), (scaled(Fraction("-1.5"), -315), scaled(2, -318))])
    add_row("lead-subnormal-x2", [g(scaled(1, 10)), g(-1), (scaled(5, -324), scaled(-1, -323))])
    for index in range(6):
        lead = (scaled(rng.randint(1, 99), -rng.randint(309, 322)),
                scaled(rng.randint(1, 99), -rng.randint(309, 322)) * rng.choice([1, -1]))
        p = [(scaled(rng.randint(1, 9), rng.randint(-300, 300)), ZERO) for _ in range(4)] + [lead]
        if all_typeable(p):
            add_row(f"lead-subnormal-random-{index}", p)
    # Roots at the top of the range: one rounding to the largest double, one exactly at
    # the overflow threshold (rounds to infinity, ties to even), one just below it.
    top = Fraction(2 ** 1024 - 2 ** 970)
    add_row("root-to-max-double", [g(-Fraction("8.988465674311579e307")), g(Fraction(1, 2))])
    add_row("root-at-overflow", [g(-top / 2), g(Fraction(1, 2))])
    add_row("root-below-overflow", [g(-(top - 1) / 4), g(Fraction(1, 4))])
    # Roots below the range: one subnormal, one rounding to zero.
    add_row("root-subnormal", [g(-scaled(3, -310)), g(scaled(1, 10))])
    add_row("root-underflows", [g(-scaled(1, -30)), g(scaled(1, 300))])
    add_row("roots-subnormal-pair", [g(-scaled(4, -320)), g(0), g(scaled(1, 300))])
    return out


def halfway():
    """Roots exactly halfway between two doubles, and roots that are doubles."""
    half_ulp_1 = Fraction(1, 2 ** 53)
    t1 = 1 + half_ulp_1            # between 1 and 1+2^-52: to 1
    t2 = 1 + 3 * half_ulp_1        # between 1+2^-52 and 1+2^-51: to 1+2^-51
    t3 = Fraction(3, 2 ** 1075)    # between the two smallest subnormals: to 2^-1073
    t4 = Fraction(1, 2 ** 1075)    # between 0 and the smallest subnormal: to 0
    rows = [
        ("linear-1+2^-53", [g(-t1), g(1)]),
        ("linear-1+3*2^-53", [g(-t2), g(1)]),
        ("linear-subnormal-tie", [g(-t3), g(1)]),
        ("linear-tie-to-zero", [g(-2 * t4), g(2)]),
        ("complex-ties", from_roots(g(1), [(t1, -t2)])),
        ("quadratic-ties", from_roots(g(1), [(t1, ZERO), (-t2, ZERO)])),
        ("double-tie", from_roots(g(1), [(t1, ZERO), (t1, ZERO)])),
        ("double-roots-that-are-doubles", from_roots(g(Fraction(1, 2)), [(Fraction(1, 8), Fraction(-3)),
                                                                          (Fraction(-3, 4), ZERO)] * 2)),
        ("sqrt2-plus-i", [g(-3), (ZERO, Fraction(-2)), g(1)]),
    ]
    return [("halfway", name, texts_of(p)) for name, p in rows]


def clusters():
    """Multiple roots split by a last digit hundreds of places down: clusters 1e-250 to
    1e-360 wide beside other roots, away from the roots' mean (and once at it)."""
    def perturbed(lead, roots, power, epsilon):
        p = from_roots(gaussian_decimal(lead), [gaussian_decimal(r) for r in roots])
        p[power] = add(p[power], g(epsilon))
        return p

    rows = [
        # A pair split 1.6e-359 across the axis, below the smallest subnormal: both 88.
        ("pair-88-beside-70.6", perturbed("-1", ["88", "88", "-70.6"], 0, Fraction(1, 10 ** 714))),
        # A triple 0.59 split by 1e-284 beside a complex root.
        ("triple-0.59-beside-complex", perturbed("-1", ["0.59"] * 3 + ["-51.3-47.8i"], 2,
                                                 Fraction(3, 10 ** 851))),
        # A triple -0.4, the whole cubic: split by 1e-250.
        ("triple-0.4-whole", perturbed("-1", ["-0.4"] * 3, 1, Fraction(6, 10 ** 751))),
        # Two complex pairs, each split by about 1e-300.
        ("two-pairs", perturbed("0.5-0.5i", ["1.5", "1.5", "-2.25+1i", "-2.25+1i"], 0,
                                Fraction(7, 10 ** 600))),
        # A triple 30, split by 1e-240 along the axis and across it.
        ("triple-30-beside-0.683", perturbed("1", ["30"] * 3 + ["0.683"], 0, Fraction(-1, 10 ** 716))),
    ]
    return [("cluster", name, texts_of(p)) for name, p in rows]


def main():
    out_path = Path(sys.argv[1]) if len(sys.argv) > 1 else \
        Path(__file__).resolve().parents[2] / "tests" / "data" / "typed-cases.tsv"
    rng = random.Random(SEED)
    equations = named() + repeated(rng) + near(rng) + random_decimal(rng) + range_edges(rng) + halfway() + clusters()
    header = [
        "# Equations typed as decimal texts, with the exact roots of the decimal equations",
        "# (0.1 is 1/10), made by tools/refroots/make_typed_cases.py (run by hand; see its",
        "# header). Tab-separated columns: family, name, the ten texts re A, im A, ..., re E,",
        "# im E (A is the X^4 coefficient), the degree, then one column per distinct root:",
        "# re_hi re_lo im_hi im_lo multiplicity exact",
        "# where hi is the correctly rounded double of the part (ties to even, +-inf beyond the",
        "# range, zeros unsigned), lo the double nearest the part minus hi (0 where hi is",
        "# infinite), multiplicity is exact, and exact is 1 where the root is the double hi.",
    ]
    body = []
    names = set()
    for family, name, texts in equations:
        assert (family, name) not in names, name
        names.add((family, name))
        assert len(texts) == 10 and all(typeable(parse_decimal(t)) for t in texts), name
        degree, roots = reference(texts)
        columns = [family, name] + texts + [str(degree)]
        for (re_hi, re_lo), (im_hi, im_lo), k, exact in roots:
            columns.append(" ".join([double_text(re_hi), double_text(re_lo), double_text(im_hi),
                                     double_text(im_lo), str(k), "1" if exact else "0"]))
        body.append("\t".join(columns))
    out_path.write_text("\n".join(header + body) + "\n", encoding="ascii")
    print(f"{len(body)} equations written to {out_path}")


if __name__ == "__main__":
    main()
