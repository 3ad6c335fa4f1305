#!/usr/bin/env python3
"""The slowest kinds of line for velquor-solve: tight clusters, several clusters, long
decimals, radicands that are hard to factor. Each line is timed alone (a process per
line, the fastest of three runs, wall time) in --json, which asks for everything: the
certified roots, their bounds and their exact forms. Prints a Markdown table.

    bench/slowest_lines.py [path/to/velquor-solve]
"""
import json
import random
import statistics
import subprocess
import sys
import time
from fractions import Fraction

sys.set_int_max_str_digits(0)


def decimal_text(x):
    """The exact decimal text of a rational whose denominator is 2^a 5^b."""
    n, d = x.numerator, x.denominator
    places = 0
    while d != 1:
        for p, q in ((10, 1), (2, 5), (5, 2)):
            if d % p == 0:
                d //= p
                n *= q
                places += 1
                break
    digits = str(abs(n)).rjust(places + 1, "0")
    text = digits if places == 0 else digits[:-places] + "." + digits[-places:]
    return ("-" if n < 0 else "") + text


def from_roots(roots):
    c = [Fraction(1)]
    for r in roots:
        n = [Fraction(0)] * (len(c) + 1)
        for i, a in enumerate(c):
            n[i] += a
            n[i + 1] -= a * r
        c = n
    return c


def line(coefficients):
    return " ".join(decimal_text(x) for x in coefficients)


def is_prime(n):
    if n < 2:
        return False
    for p in (2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37):
        if n % p == 0:
            return n == p
    d, s = n - 1, 0
    while d % 2 == 0:
        d //= 2
        s += 1
    for a in (2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37):
        x = pow(a, d, n)
        if x in (1, n - 1):
            continue
        for _ in range(s - 1):
            x = x * x % n
            if x == n - 1:
                break
        else:
            return False
    return True


def prime(bits, rng):
    while True:
        p = rng.getrandbits(bits) | (1 << (bits - 1)) | 1
        if is_prime(p):
            return p


def classes():
    rng = random.Random(21)
    tenth = Fraction(3, 10)
    out = {}
    out["one cluster, 10^-300 to 10^-15000 wide"] = [
        line(c)
        for e in (1200, 5000, 20000, 60000)
        for c in [
            (lambda c: c[:-1] + [c[-1] - Fraction(1, 10**e)])(from_roots([tenth] * 4)),
            (lambda c: c[:-1] + [c[-1] - Fraction(1, 10**e)])(from_roots([tenth] * 3 + [Fraction(2)])),
            (lambda c: c[:-1] + [c[-1] + Fraction(1, 10**e)])(
                from_roots([Fraction(7, 10)] * 2 + [Fraction(100000), Fraction(-3)])),
        ]
    ]
    out["two clusters, 10^-500 to 10^-30000 wide"] = [
        line((lambda c: c[:-1] + [c[-1] - Fraction(1, 10**e)])(from_roots(r)))
        for e in (1000, 3000, 9000, 20000, 60000)
        for r in ([1, 1, 2, 2], [Fraction(1, 8)] * 2 + [Fraction(5, 4)] * 2)
    ]
    long = []
    for places in (4000, 13000):
        long.append(" ".join("0." + "".join(rng.choice("0123456789") for _ in range(places)) + "7"
                             for _ in range(5)))
    for k in (4000, 8000):
        a, b, c, d = (Fraction(rng.randrange(10**(k - 1), 10**k), 10**k) for _ in range(4))
        long.append(line([0, 0, a * c, -(a * d + b * c), b * d]))
    for k in (2000, 3000):
        p = [Fraction(rng.randrange(10**(k - 1), 10**k), 10**k) for _ in range(3)]
        q = [Fraction(rng.randrange(10**(k - 1), 10**k), 10**k) for _ in range(3)]
        q[2] = -q[2]
        long.append(line([p[0] * q[0], p[0] * q[1] + p[1] * q[0], p[0] * q[2] + p[1] * q[1] + p[2] * q[0],
                          p[1] * q[2] + p[2] * q[1], p[2] * q[2]]))
    out["long decimals, 20 to 65 KiB a line"] = long
    radicands = []
    for bits in (60, 62, 63, 64):
        n = prime(bits, rng) * prime(bits, rng)
        radicands += ["0 0 1 0 -%d" % n, "0 0 1 1 -%d" % n]
    radicands.append("0 0 1 0 -340282366920938463463374607431768211507")
    radicands.append("0 0 12345678901234567891 98765432109876543211 -11111111111111111117")
    out["radicands of 120 to 190 bits"] = radicands
    return out


def timed(solver, text):
    best = None
    for _ in range(3):
        start = time.perf_counter()
        done = subprocess.run([solver, "--json"], input=text + "\n", capture_output=True, text=True)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    answer = json.loads(done.stdout.splitlines()[0])
    return best, answer


def main():
    solver = sys.argv[1] if len(sys.argv) > 1 else "build/cli/velquor-solve"
    print("| kind | lines | median s | slowest s | roots unproved | exact forms |")
    print("|---|---:|---:|---:|---:|---:|")
    for name, lines in classes().items():
        times, unproved, forms = [], 0, 0
        for text in lines:
            elapsed, answer = timed(solver, text)
            times.append(elapsed)
            unproved += answer.get("decided", []).count("unproved")
            forms += sum(1 for f in answer.get("exact", []) if f)
        print("| %s | %d | %.3f | %.3f | %d | %d |" % (name, len(lines), statistics.median(times), max(times),
                                                       unproved, forms))


if __name__ == "__main__":
    main()
