#!/usr/bin/env python3
"""Writes tests/data/certify-cases.tsv: hard equations of degree 1 to 4 with reference roots.

The reference roots are those of the polynomial whose coefficients are exactly the doubles
written in the file (every double is an exact rational), not of the roots the equation was
built from. How they are obtained and why they can be trusted:

1. Trailing zero coefficients give the exact root 0. The rest is split by Yun's
   square-free decomposition in exact Gaussian-rational arithmetic (Python's fractions):
   p = c * q1 * q2^2 * q3^3 * q4^4. A root of q_k is a root of p of multiplicity exactly k;
   multiplicities are decided this way, never numerically.
2. The roots of each q_k (square-free, so every root is simple) by mpmath's polyroots,
   then Newton steps at 220 digits, then the inclusion bound n*|q(z)/q'(z)| (a disk of that
   radius around z holds a root of q). Every bound must be below 1e-60 relative and the
   disks must lie far apart, so each approximation is right to 60 digits and no two share
   a root.
3. Exact parts. A root that is a Gaussian rational (tried: the nearest double of each
   part, and a continued fraction) is taken exactly where q vanishes there in exact
   arithmetic, so roots such as -5 or 0.5+2i have zero low parts. A root nearer an axis of
   symmetry of the root set than its bound (the real axis for real q, the imaginary axis
   when conj(q(-conj X)) = q) lies on it. A single part that is a rational c is proved by a
   gcd over the rationals: the roots of q on the line Im X = c (or Re X = c) are the common
   roots of the real and imaginary parts of q restricted to the line.
4. Every row is checked: p vanishes exactly at exact roots, |p(z)| is below 1e-40 of
   sum |c_k||z|^k elsewhere, the double-double of an inexact part is the same anywhere in
   its error disk, and the multiplicities add up to the degree.

Each root is written as double-doubles (hi = the double nearest the exact part, lo = the
double nearest the remainder), its multiplicity, and whether its text is well determined:
both parts are finite, at most 1.7e308 and, unless 0, at least 1e-300, and each is more
than delta = max(1e-9, 4 ulp) away from every point where the text changes. Those are the
+-1e-6 thresholds below which the tight and spaced forms leave a part out (not in the
linear form), and, for a part the text shows, the rounding boundaries (n + 0.5) * 1e-6 of
the sixth decimal and 0, where "-0.000000" turns into "0.000000". A part left out of the
text may lie anywhere below the threshold.

Run once by hand, from anywhere, with Debian's python3-mpmath (scripts/setup.sh bench
installs it):

    /usr/bin/python3 tools/refroots/make_cases.py [OUTPUT]

OUTPUT defaults to tests/data/certify-cases.tsv in this work tree. The seed is fixed and
nothing depends on the clock, so a rerun writes the same file; it takes about two minutes.
"""
import math
import random
import sys
from fractions import Fraction
from pathlib import Path

from mpmath import mp, mpc, mpf

WORK_DPS = 220      # digits of the Newton steps and the error bounds
ROOT_DPS = 140      # digits of polyroots
REQUIRED = mpf(10) ** -60  # largest relative error bound accepted for a reference root
SEED = 20261220


# ---------------------------------------------------------------- Gaussian rationals

class G:
    """An exact complex rational re + im*i."""
    __slots__ = ("re", "im")

    def __init__(self, re, im=0):
        self.re = Fraction(re)
        self.im = Fraction(im)

    def __add__(self, o):
        return G(self.re + o.re, self.im + o.im)

    def __sub__(self, o):
        return G(self.re - o.re, self.im - o.im)

    def __mul__(self, o):
        return G(self.re * o.re - self.im * o.im, self.re * o.im + self.im * o.re)

    def __truediv__(self, o):
        d = o.re * o.re + o.im * o.im
        return G((self.re * o.re + self.im * o.im) / d, (self.im * o.re - self.re * o.im) / d)

    def __neg__(self):
        return G(-self.re, -self.im)

    def __eq__(self, o):
        return self.re == o.re and self.im == o.im

    def __hash__(self):
        return hash((self.re, self.im))

    def is_zero(self):
        return self.re == 0 and self.im == 0

    def scaled(self, k):
        return G(self.re * k, self.im * k)


ZERO = G(0)
ONE = G(1)


# ------------------------------------------------- polynomials (lists, highest power first)

def trim(p):
    i = 0
    while i < len(p) - 1 and p[i].is_zero():
        i += 1
    return p[i:]


def degree(p):
    p = trim(p)
    return -1 if len(p) == 1 and p[0].is_zero() else len(p) - 1


def deriv(p):
    n = len(p) - 1
    return trim([c.scaled(n - i) for i, c in enumerate(p[:-1])]) if n > 0 else [ZERO]


def sub(p, q):
    n = max(len(p), len(q))
    p = [ZERO] * (n - len(p)) + p
    q = [ZERO] * (n - len(q)) + q
    return trim([a - b for a, b in zip(p, q)])


def mul(p, q):
    r = [ZERO] * (len(p) + len(q) - 1)
    for i, a in enumerate(p):
        for j, b in enumerate(q):
            r[i + j] = r[i + j] + a * b
    return trim(r)


def divmod_poly(p, q):
    p, q = trim(p), trim(q)
    if degree(p) < degree(q):
        return [ZERO], p
    quot = [ZERO] * (len(p) - len(q) + 1)
    rem = list(p)
    for i in range(len(quot)):
        f = rem[i] / q[0]
        quot[i] = f
        for j, c in enumerate(q):
            rem[i + j] = rem[i + j] - f * c
    return trim(quot), trim(rem[len(quot):] or [ZERO])


def exact_div(p, q):
    quot, rem = divmod_poly(p, q)
    assert degree(rem) < 0, "inexact division"
    return quot


def monic(p):
    p = trim(p)
    return [c / p[0] for c in p]


def gcd(p, q):
    p, q = trim(p), trim(q)
    while degree(q) >= 0:
        p, q = q, divmod_poly(p, q)[1]
    return monic(p)


def evaluate(p, z):
    acc = ZERO
    for c in p:
        acc = acc * z + c
    return acc


def square_free_parts(f):
    """Yun's algorithm: [(q, k)] with f = lead * prod q^k, each q monic and square-free."""
    f = monic(f)
    a = gcd(f, deriv(f))
    b = exact_div(f, a)
    d = sub(exact_div(deriv(f), a), deriv(b))
    parts, k = [], 1
    while degree(b) > 0:
        a = gcd(b, d)
        if degree(a) > 0:
            parts.append((a, k))
        b = exact_div(b, a)
        d = sub(exact_div(d, a), deriv(b))
        k += 1
    product = [ONE]
    for q, k in parts:
        for _ in range(k):
            product = mul(product, q)
    assert product == f, "square-free decomposition does not multiply back"
    return parts


# ------------------------------------------------------------------ high-precision roots

def to_mp(f):
    return mpf(f.numerator) / f.denominator


def to_mpc(g):
    return mpc(to_mp(g.re), to_mp(g.im))


def mp_to_fraction(x):
    """The exact value of an mpf."""
    sign, man, exp, _ = x._mpf_
    assert man or exp == 0, "not a finite number"
    man = -int(man) if sign else int(man)
    return Fraction(man * 2 ** exp) if exp >= 0 else Fraction(man, 2 ** -exp)


def newton_bound(coeffs, z):
    """n * |q(z) / q'(z)|: a disk of this radius around z holds a root of q."""
    dq = [c * (len(coeffs) - 1 - i) for i, c in enumerate(coeffs[:-1])]
    return (len(coeffs) - 1) * abs(mp.polyval(coeffs, z)) / abs(mp.polyval(dq, z))


def polish(q, z):
    """Newton steps on q (simple root) at the working precision, and the error bound."""
    coeffs = [to_mpc(c) for c in q]
    dq = [c * (len(coeffs) - 1 - i) for i, c in enumerate(coeffs[:-1])]
    for _ in range(60):
        step = mp.polyval(coeffs, z) / mp.polyval(dq, z)
        z -= step
        if step == 0 or abs(step) <= abs(z) * mpf(10) ** -(WORK_DPS - 10):
            break
    return z, newton_bound(coeffs, z)


def fraction_candidates(x):
    """Rationals that an mpf might be exactly: its nearest double, a continued fraction."""
    f = mp_to_fraction(x)
    out = [f.limit_denominator(10 ** 40)]
    hi = nearest_double(f)
    if not math.isinf(hi):
        out.insert(0, Fraction(hi))
    return out


def square_free(g):
    return exact_div(g, gcd(g, deriv(g))) if degree(g) > 0 else g


def exact_part(q, z, b, imaginary):
    """The exact value of one part of the root of q within b of z, where it is rational.

    With the imaginary part fixed at c, the roots of q on the line Im X = c are the common
    real roots of the real and imaginary parts of q(x + ic), a gcd over the rationals (and
    likewise for the real part). Where that gcd has a root within b of the other part of z,
    the root of q in z's disk lies on the line."""
    part, other = (z.imag, z.real) if imaginary else (z.real, z.imag)
    for c in fraction_candidates(part):
        if abs(part - to_mp(c)) > b:
            continue
        line = [ONE, G(0, c)] if imaginary else [G(0, 1), G(c)]  # x + ic, or c + iy
        acc = [ZERO]
        for coeff in q:
            acc = trim(mul(acc, line) + [ZERO])
            acc[-1] = acc[-1] + coeff
        g = gcd([G(x.re) for x in acc], [G(x.im) for x in acc])
        if degree(g) < 1:
            continue
        g = [to_mpc(x) for x in square_free(g)]
        # A root t of g within b of the other part gives the root t + ic (or c + it) of q
        # within 2b of z, which is z's root; t is real, for conj(t) would give a second one.
        if newton_bound(g, mpc(other)) <= b:
            return c
    return None


class Root:
    """A reference root: exact parts (Fractions) where proved, else the high-precision
    value's exact parts, within bound of the root; and its multiplicity."""

    def __init__(self, re, im, re_exact, im_exact, bound, multiplicity):
        self.re, self.im = re, im
        self.re_exact, self.im_exact = re_exact, im_exact
        self.bound, self.multiplicity = bound, multiplicity

    @staticmethod
    def exact(g, multiplicity):
        return Root(g.re, g.im, True, True, Fraction(0), multiplicity)

    def value(self):
        return G(self.re, self.im)


def roots_of_square_free(q, k):
    """The roots of monic square-free q, each of multiplicity k in the equation."""
    if degree(q) == 1:
        return [Root.exact(-q[1], k)]
    # Symmetries of the root set: conjugation when q has real coefficients, reflection in
    # the imaginary axis (z -> -conj z) when conj(q(-conj X)) = q.
    real = all(c.im == 0 for c in q)
    n = degree(q)
    mirror = all(G(c.re, -c.im).scaled((-1) ** i) == c for i, c in enumerate(q))
    with mp.workdps(ROOT_DPS):
        approx = mp.polyroots([to_mpc(c) for c in q], maxsteps=2000, extraprec=2000, cleanup=True)
    found = []
    for z in approx:
        z, bound = polish(q, mpc(z))
        assert bound <= REQUIRED * (abs(z) if z != 0 else 1), "reference root not accurate enough"
        found.append((z, bound))
    assert len(found) == n
    # Disjoint disks, one per root: each holds exactly one root, and any root within 3b of
    # an approximation is the one in its disk.
    for i, (z, b) in enumerate(found):
        for w, c in found[i + 1:]:
            assert abs(z - w) > 4 * (b + c), "inclusion disks of two roots overlap"
    roots = []
    for z, b in found:
        # An exact root within b of z is the one root in z's disk.
        exact = next((G(x, y) for x in fraction_candidates(z.real) for y in fraction_candidates(z.imag)
                      if abs(to_mpc(G(x, y)) - z) <= b and evaluate(q, G(x, y)).is_zero()), None)
        if exact is not None:
            roots.append(Root.exact(exact, k))
            continue
        # A root nearer an axis of symmetry than its bound is its own image (the image is
        # a root in the same disk, and each disk holds one root): it lies on the axis.
        re = Fraction(0) if mirror and abs(z.real) <= b else exact_part(q, z, b, False)
        im = Fraction(0) if real and abs(z.imag) <= b else exact_part(q, z, b, True)
        roots.append(Root(mp_to_fraction(z.real) if re is None else re,
                          mp_to_fraction(z.imag) if im is None else im,
                          re is not None, im is not None, mp_to_fraction(b), k))
    return roots


def reference_roots(coeffs):
    """The roots of A..E given as G, trimmed to the degree."""
    p = trim(list(coeffs))
    zeros = 0
    while len(p) > 1 and p[-1].is_zero():
        p = p[:-1]
        zeros += 1
    roots = [Root.exact(ZERO, zeros)] if zeros else []
    if degree(p) > 0:
        for q, k in square_free_parts(p):
            roots += roots_of_square_free(q, k)
    return roots


# ------------------------------------------------------------------------- the columns

def nearest_double(f):
    try:
        return float(f)
    except OverflowError:
        return math.inf if f > 0 else -math.inf


def double_double(x):
    """hi, lo of an exact Fraction."""
    hi = nearest_double(x)
    if math.isinf(hi):
        return hi, 0.0
    return hi, nearest_double(x - Fraction(hi))


def split(value, exact, bound):
    """The double-double of one part; for an inexact part, checked to be the same (hi) and
    within the bound (lo) anywhere in the error disk."""
    hi, lo = double_double(value)
    if not exact:
        for v in (value - bound, value + bound):
            h, l = double_double(v)
            assert h == hi and abs(Fraction(l) - Fraction(lo)) <= 2 * bound + Fraction(math.ulp(lo)), \
                "root too near a rounding boundary"
    return hi, lo


MICRO = Fraction(1, 10 ** 6)
THRESHOLD = Fraction(0.000001)  # the double the text forms compare against


def in_range(v):
    return abs(v) <= Fraction(1.7e308) and (v == 0 or abs(v) >= Fraction(1e-300))


def delta(v):
    return max(Fraction(1, 10 ** 9), 4 * Fraction(math.ulp(nearest_double(v))))


def near(v, points):
    return any(abs(v - p) <= delta(v) for p in points)


def shown_well(v):
    """A part that the text shows: far from a rounding boundary of the sixth decimal and
    from 0, where "-0.000000" turns into "0.000000"."""
    boundary = (math.floor(v / MICRO) + Fraction(1, 2)) * MICRO
    return not near(v, [boundary - MICRO, boundary, Fraction(0)])


def root_well(root, degree_):
    """The root's text cannot change anywhere within delta of each part."""
    re, im = root.re, root.im
    if not (in_range(re) and in_range(im)):
        return False
    if degree_ == 1:  # the linear form shows both parts, whatever their size
        return shown_well(re) and shown_well(im)
    # The other forms leave out a part below 1e-6, except the real part when the
    # imaginary one is left out too.
    if near(re, [THRESHOLD, -THRESHOLD]) or near(im, [THRESHOLD, -THRESHOLD]):
        return False
    im_shown = abs(im) >= THRESHOLD
    re_shown = abs(re) >= THRESHOLD or not im_shown
    return (not im_shown or shown_well(im)) and (not re_shown or shown_well(re))


def check_residual(coeffs, root):
    """p vanishes at an exact root; elsewhere |p(z)| is negligible beside sum |c_k||z|^k."""
    if root.re_exact and root.im_exact:
        assert evaluate(coeffs, root.value()).is_zero(), "exact root is not a root"
        return
    c = [to_mpc(x) for x in coeffs]
    z = to_mpc(root.value())
    size = sum(abs(x) * abs(z) ** (len(c) - 1 - i) for i, x in enumerate(c))
    assert abs(mp.polyval(c, z)) <= mpf(10) ** -40 * size, "reference root has a large residual"


def row(family, name, parts):
    """One line of the file, from ten doubles re A, im A, ..., re E, im E."""
    coeffs = [G(Fraction(parts[2 * k]), Fraction(parts[2 * k + 1])) for k in range(5)]
    deg = next((4 - k for k in range(4) if not coeffs[k].is_zero()), 0)
    entries = []
    with mp.workdps(WORK_DPS):
        for root in reference_roots(coeffs[4 - deg:]) if deg > 0 else []:
            check_residual(coeffs[4 - deg:], root)
            rh, rl = split(root.re, root.re_exact, root.bound)
            ih, il = split(root.im, root.im_exact, root.bound)
            text = " ".join([repr(rh), repr(rl), repr(ih), repr(il), str(root.multiplicity),
                             str(int(root_well(root, deg)))])
            key = (abs(to_mpc(root.value())), root.re, root.im)
            entries += [(key, text)] * root.multiplicity
    assert len(entries) == deg, "the multiplicities do not add up to the degree"
    entries.sort(key=lambda e: e[0])
    columns = [family, name, " ".join(repr(float(x)) for x in parts), str(deg)]
    return "\t".join(columns + [text for _, text in entries])


# ------------------------------------------------------------------------ the families

def expand(roots, lead):
    """Ten doubles of lead * prod (X - r), each part rounded once from the exact product."""
    p = [G(*lead)]
    for r in roots:
        p = mul(p, [ONE, -G(*r)])
    p = [ZERO] * (5 - len(p)) + p
    parts = []
    for c in p:
        parts += [nearest_double(c.re), nearest_double(c.im)]
    return parts


def exactly_representable(roots, lead):
    p = [G(*lead)]
    for r in roots:
        p = mul(p, [ONE, -G(*r)])
    return all(Fraction(nearest_double(x)) == x for c in p for x in (c.re, c.im))


def decimal_expand(roots, lead="1"):
    """As the user would type it: the exact decimal coefficients of lead * prod (X - r)."""
    return expand([(Fraction(r), 0) for r in roots], (Fraction(lead), 0))


def named():
    rows = [
        ("cubic-1e6", [0, 0, 1, 0, 1e6, 0, 1, 0, 1e-3, 0]),
        ("quartic-4820", [1, 0, 4820.880658339822, 0, 1615.406769999948, 0,
                          110.39081822055851, 0, 1.7685318599908733, 0]),
        ("cubic-1e8-1-1e-8", decimal_expand(["1e8", "1", "-1e-8"])),
        ("quadratic-1e11", [0, 0, 0, 0, 1, 0, -(1e11 + 0.3), 0, 3e10, 0]),
        ("quartic-1e8-roots", decimal_expand(["1e8", "2e8", "-3e8", "5e8"])),
        ("quartic-double-5", decimal_expand(["-1", "-3", "-5", "-5"])),
        ("x2-1e300", [0, 0, 0, 0, 1, 0, 0, 0, -1e300, 0]),
        ("x2-1e200x", [0, 0, 0, 0, 1, 0, -1e200, 0, 0, 0]),
        ("x4-1e300", [1, 0, 0, 0, 0, 0, 0, 0, -1e300, 0]),
        ("x4-1e-300", [1, 0, 0, 0, 0, 0, 0, 0, -1e-300, 0]),
        ("x3+i", [0, 0, 1, 0, 0, 0, 0, 0, 0, 1]),
        ("x3+1e-5x+1", [0, 0, 1, 0, 0, 0, 0.00001, 0, 1, 0]),
        ("x4-5x2-6", [1, 0, 0, 0, -5, 0, 0, 0, -6, 0]),
        ("x4-3x2-4", [1, 0, 0, 0, -3, 0, 0, 0, -4, 0]),
        ("x2-2x+5", [0, 0, 0, 0, 1, 0, -2, 0, 5, 0]),
        ("x3-6x2+11x-6", [0, 0, 1, 0, -6, 0, 11, 0, -6, 0]),
        ("x2-2-squared", [1, 0, 0, 0, -4, 0, 0, 0, 4, 0]),
        ("1e-300x4+1e300x3+1", [1e-300, 0, 1e300, 0, 0, 0, 0, 0, 1, 0]),
    ]
    return [("named", "named-" + name, [float(x) for x in parts]) for name, parts in rows]


def log_uniform(rng, lo, hi):
    return 10.0 ** rng.uniform(math.log10(lo), math.log10(hi))


def signed(rng, x):
    return x if rng.random() < 0.5 else -x


def polar(rng, modulus):
    angle = rng.uniform(0.0, 2.0 * math.pi)
    return (modulus * math.cos(angle), modulus * math.sin(angle))


def real_roots(rng, count, lo, hi):
    """count roots of a real polynomial: real ones and conjugate pairs, moduli in [lo, hi]."""
    roots = []
    while len(roots) < count:
        m = log_uniform(rng, lo, hi)
        if count - len(roots) >= 2 and rng.random() < 0.5:
            x, y = polar(rng, m)
            y = abs(y) or m
            roots += [(x, y), (x, -y)]
        else:
            roots.append((signed(rng, m), 0.0))
    return roots


def complex_roots(rng, count, lo, hi):
    return [polar(rng, log_uniform(rng, lo, hi)) for _ in range(count)]


def real_lead(rng):
    return (1.0, 0.0) if rng.random() < 0.5 else (signed(rng, log_uniform(rng, 1e-2, 1e2)), 0.0)


def complex_lead(rng):
    return (1.0, 0.0) if rng.random() < 0.5 else polar(rng, log_uniform(rng, 1e-2, 1e2))


def spread(rng, family, degree, real, count):
    for i in range(count):
        if real:
            roots, lead = real_roots(rng, degree, 1e-3, 1e3), real_lead(rng)
        else:
            roots, lead = complex_roots(rng, degree, 1e-3, 1e3), complex_lead(rng)
        yield family, f"{family}-{i}", expand(roots, lead)


def stiff(rng, family, degree, count):
    for i in range(count):
        real = i % 4 != 3  # one in four has complex coefficients
        fast = log_uniform(rng, 1e4, 1e8)
        if real:
            roots = [(signed(rng, fast), 0.0)] + real_roots(rng, degree - 1, 1e-3, 1.0)
            lead = real_lead(rng)
        else:
            roots = [polar(rng, fast)] + complex_roots(rng, degree - 1, 1e-3, 1.0)
            lead = complex_lead(rng)
        yield family, f"{family}-{i}", expand(roots, lead)


def cluster(rng, count):
    for i in range(count):
        degree = 3 + i % 2
        size = 2 if degree == 3 and rng.random() < 0.6 else rng.choice([2, 3])
        real = rng.random() < 0.5
        m = log_uniform(rng, 1e-2, 1e2)
        gap = log_uniform(rng, 1e-8, 1e-4)
        if real:
            centre = signed(rng, m)
            offsets = rng.sample([-1.0, 0.0, 1.0, 2.0], size)
            members = [(centre * (1.0 + gap * o), 0.0) for o in offsets]
            roots, lead = members + real_roots(rng, degree - size, 1e-2, 1e2), real_lead(rng)
        else:
            cx, cy = polar(rng, m)
            members = []
            for _ in range(size):
                dx, dy = polar(rng, m * gap)
                members.append((cx + dx, cy + dy))
            roots, lead = members + complex_roots(rng, degree - size, 1e-2, 1e2), complex_lead(rng)
        yield "cluster", f"cluster-{i}", expand(roots, lead)


EXACT_REALS = [1, 2, 3, 5, 7, 9, 0.5, 0.25, 1.25, 1.5, 2.5, 0.75, 3.125, 0.375, 10, 12]
PATTERNS = [[2], [2, 1], [3], [2, 1, 1], [2, 2], [3, 1], [4]]


def exact_root(rng, real):
    if rng.random() < 0.12:
        return (0.0, 0.0)
    if real or rng.random() < 0.4:
        return (signed(rng, float(rng.choice(EXACT_REALS))), 0.0)
    return (float(rng.randint(-4, 4)), float(rng.choice([-3, -2, -1, 1, 2, 3])))


def repeated_exact(rng, count):
    i = 0
    while i < count:
        pattern = PATTERNS[i % len(PATTERNS)]
        real = rng.random() < 0.6
        roots = []
        distinct = []
        for k in pattern:
            r = exact_root(rng, real)
            while r in distinct:
                r = exact_root(rng, real)
            distinct.append(r)
            roots += [r] * k
        if real and rng.random() < 0.3 and len(pattern) <= 2 and sum(pattern) <= 2:
            # a repeated conjugate pair: (X^2 + b X + c)^2 with Gaussian-integer roots
            a, b = rng.randint(-3, 3), rng.choice([1, 2, 3])
            roots = [(float(a), float(b)), (float(a), float(-b))] * 2
        scale = 2.0 ** rng.randint(-30, 30) if rng.random() < 0.3 else 1.0
        roots = [(x * scale, y * scale) for x, y in roots]
        lead = rng.choice([(1.0, 0.0), (float(rng.randint(-7, 7) or 1), 0.0),
                           (2.0 ** rng.randint(-20, 20), 0.0), (3.0 * 2.0 ** rng.randint(-10, 10), 0.0)])
        if not real and rng.random() < 0.3:
            lead = (float(rng.randint(-3, 3)), float(rng.choice([-2, -1, 1, 2])))
        if not exactly_representable(roots, lead):
            continue
        yield "repeated-exact", f"repeated-exact-{i}", expand(roots, lead)
        i += 1


def repeated_irrational(rng, count):
    fixed = [((0, 0), (-2, 0), 1), ((0, 0), (-3, 0), 7), ((0, 0), (2, 0), 1), ((-2, 0), (-1, 0), 1),
             ((1, 0), (1, 0), 1), ((0, 0), (-5, 0), 0.5)]
    i = 0
    while i < count:
        if i < len(fixed):
            b, c, lead = fixed[i]
            b, c = G(*b), G(*c)
        else:
            pick = lambda: Fraction(rng.randint(-24, 24), rng.choice([1, 2, 4, 8]))
            real = rng.random() < 0.6
            b = G(pick(), 0 if real else pick())
            c = G(pick(), 0 if real else pick())
            lead = rng.choice([1, 3, -2, 0.5, 2.0 ** rng.randint(-40, 40)])
        disc = b * b - c.scaled(4)
        if disc.is_zero() or is_gaussian_square(disc):
            if i >= len(fixed):
                continue
        q = mul([ONE, b, c], [ONE, b, c])
        p = [x * G(Fraction(lead)) for x in q]
        if not all(Fraction(nearest_double(x)) == x for g in p for x in (g.re, g.im)):
            continue
        parts = []
        for g in p:
            parts += [float(g.re), float(g.im)]
        yield "repeated-irrational", f"repeated-irrational-{i}", parts
        i += 1


def is_gaussian_square(d):
    """d = w^2 for some Gaussian rational w (then the double root would be rational)."""
    with mp.workdps(60):
        w = mp.sqrt(to_mpc(d))
    return any(G(x, y) * G(x, y) == d for x in fraction_candidates(w.real) for y in fraction_candidates(w.imag))


def random_coefficients(rng, degree, real):
    parts = [0.0] * 10
    for k in range(4 - degree, 5):
        x, y = (rng.gauss(0, 1), 0.0 if real else rng.gauss(0, 1))
        parts[2 * k], parts[2 * k + 1] = x, y
    if parts[2 * (4 - degree)] == 0 and parts[2 * (4 - degree) + 1] == 0:
        parts[2 * (4 - degree)] = 1.0
    return parts


def huge_tiny(rng, count):
    i = 0
    while i < count:
        degree = rng.choice([2, 3, 4, 4])
        real = rng.random() < 0.5
        kind = i % 4
        if kind == 0:    # everything scaled by 2^k
            k = rng.randint(-830, 830)
            parts = [math.ldexp(x, k) for x in random_coefficients(rng, degree, real)]
        elif kind == 1:  # everything scaled by 10^k, each part rounded
            k = rng.randint(-250, 250)
            parts = [nearest_double(Fraction(x) * Fraction(10) ** k) for x in random_coefficients(rng, degree, real)]
        elif kind == 2:  # leading coefficient near 1e200 or 1e-200
            parts = random_coefficients(rng, degree, real)
            lead = 2 * (4 - degree)
            factor = rng.choice([1e200, 1e-200])
            parts[lead], parts[lead + 1] = parts[lead] * factor, parts[lead + 1] * factor
        else:            # roots near 1e100 and 1e-100 in one equation
            roots = []
            for _ in range(degree):
                m = 10.0 ** (rng.choice([-1, 1]) * rng.uniform(90, 110))
                roots.append((signed(rng, m), 0.0) if real else polar(rng, m))
            size = max_exponent(roots)
            lead = (math.ldexp(1.0, -size), 0.0) if real else polar(rng, math.ldexp(1.0, -size))
            parts = expand(roots, lead)
        if not all(math.isfinite(x) for x in parts):
            continue
        if all(x == 0 for x in parts[2 * (4 - degree):2 * (4 - degree) + 2]):
            continue
        yield "huge-tiny", f"huge-tiny-{i}", parts
        i += 1


def max_exponent(roots):
    """log2 of the largest coefficient of the monic product, roughly: the sum of the
    exponents of the roots above 1, so that the scaled coefficients stay in range."""
    return sum(max(0, math.frexp(math.hypot(x, y))[1]) for x, y in roots) // 2


def quadratics(rng, count):
    for i in range(count):
        kind = i % 3
        if kind == 0:
            parts = expand(real_roots(rng, 2, 1e-3, 1e3), real_lead(rng))
        elif kind == 1:
            parts = expand(complex_roots(rng, 2, 1e-3, 1e3), complex_lead(rng))
        else:
            parts = random_coefficients(rng, 2, rng.random() < 0.5)
        yield "quadratic", f"quadratic-{i}", parts


def linears(rng, count):
    for i in range(count):
        real = i % 2 == 0
        a = (signed(rng, log_uniform(rng, 1e-3, 1e3)), 0.0) if real else polar(rng, log_uniform(rng, 1e-3, 1e3))
        b = (signed(rng, log_uniform(rng, 1e-3, 1e3)), 0.0) if real else polar(rng, log_uniform(rng, 1e-3, 1e3))
        yield "linear", f"linear-{i}", [0.0] * 6 + [a[0], a[1], b[0], b[1]]


def all_cases():
    rng = random.Random(SEED)
    yield from named()
    yield from spread(rng, "spread-real-cubic", 3, True, 250)
    yield from spread(rng, "spread-real-quartic", 4, True, 250)
    yield from spread(rng, "spread-complex-cubic", 3, False, 200)
    yield from spread(rng, "spread-complex-quartic", 4, False, 200)
    yield from stiff(rng, "stiff-cubic", 3, 150)
    yield from stiff(rng, "stiff-quartic", 4, 150)
    yield from cluster(rng, 300)
    yield from repeated_exact(rng, 280)
    yield from repeated_irrational(rng, 80)
    yield from huge_tiny(rng, 260)
    yield from quadratics(rng, 150)
    yield from linears(rng, 80)


HEADER = """\
# Hard equations with reference roots of exactly the coefficients written, made by
# tools/refroots/make_cases.py (run by hand; see its header). Tab-separated columns:
# family, name, the ten coefficient parts (re A, im A, ..., re E, im E; A is the X^4
# coefficient), the degree, then one column per root (a k-fold root k times):
# re_hi re_lo im_hi im_lo multiplicity well
# where each part is re_hi + re_lo as a double-double, multiplicity is exact, and well is 1
# when the root's text cannot change within max(1e-9, 4 ulp) of each part.
"""


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "tests/data/certify-cases.tsv"
    lines = [HEADER.rstrip("\n")]
    for n, (family, name, parts) in enumerate(all_cases()):
        lines.append(row(family, name, parts))
        if n % 200 == 0:
            print(f"{n} equations", file=sys.stderr)
    out.write_text("\n".join(lines) + "\n")
    print(f"wrote {len(lines) - 1} equations to {out}", file=sys.stderr)


if __name__ == "__main__":
    main()
