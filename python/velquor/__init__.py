"""Certified roots of polynomial equations of degree up to four.

Every root is the correctly rounded root of the equation as given (part by part the
nearest double), with its exact multiplicity and a bound on its distance from the true
root. Coefficients go highest degree first, as ``numpy.roots`` takes them::

    >>> import velquor
    >>> velquor.solve([1, -3, 2])
    Roots([1., 2.])
    >>> r = velquor.solve(["1", "-0.3", "0.02"], exact_forms=True)   # 0.1 and 0.2 exactly
    >>> r.exact
    ('1/10', '1/5')

Floats are taken exactly as the doubles they are; strings, ``int``, ``fractions.Fraction``
and ``decimal.Decimal`` as the numbers they write (``"0.1"`` is 1/10). ``solve_many`` solves
an (N, 5) array on all cores; ``velquor.dask.solve_many`` does the same on a Dask cluster.
"""

from __future__ import annotations

import decimal
import fractions
import math
import numbers
import re
from typing import Any, Iterable, NamedTuple, Optional, Sequence

import numpy as np

from . import _velquor

__all__ = ["solve", "solve_many", "Roots", "Batch", "VelquorError", "InvalidCoefficient", "AllZero",
           "NotFinite", "OK", "NO_SOLUTION", "ALL_ZERO", "INVALID_TEXT", "NOT_FINITE", "FAILED",
           "DECIDED_FAST", "DECIDED_EXACT", "DECIDED_BALL", "UNPROVED", "__version__"]

__version__ = _velquor.version()

# Row statuses of solve_many.
OK = _velquor.OK
NO_SOLUTION = _velquor.NO_SOLUTION
ALL_ZERO = _velquor.ALL_ZERO
INVALID_TEXT = _velquor.INVALID_TEXT
NOT_FINITE = _velquor.NOT_FINITE
FAILED = _velquor.FAILED

# How a root was decided (Roots.decided, Batch.decided).
DECIDED_FAST, DECIDED_EXACT, DECIDED_BALL, UNPROVED = 0, 1, 2, 3


class VelquorError(ValueError):
    """An equation that has no answer of roots; the message is the companion's."""


class InvalidCoefficient(VelquorError):
    """A coefficient text that is not a number."""


class AllZero(VelquorError):
    """Every coefficient is zero: every number is a root."""


class NotFinite(VelquorError):
    """A coefficient is infinite or NaN."""


class Roots(np.ndarray):
    """The roots of one equation: a 1-D array as ``numpy.roots`` gives it (float where every
    root is real, else complex, a repeated root as often as it repeats), each root the
    correctly rounded one, in ascending order of real part, then imaginary part.

    Attributes, one entry per root: ``bounds`` (a bound on the distance to the true root,
    0 where the root is the double itself, inf where none can be given), ``multiplicities``
    (exact), ``decided`` (DECIDED_FAST, DECIDED_EXACT, DECIDED_BALL or UNPROVED), ``exact``
    (the exact forms, with ``exact_forms=True``; "" where a root has none); and ``degree``.
    """

    bounds: np.ndarray
    multiplicities: np.ndarray
    decided: np.ndarray
    exact: tuple
    degree: int

    def __array_finalize__(self, obj: Any) -> None:
        for name, default in (("bounds", None), ("multiplicities", None), ("decided", None), ("exact", ()),
                              ("degree", 0)):
            setattr(self, name, getattr(obj, name, default))


class Batch(NamedTuple):
    """The answers of solve_many, row by row: ``roots`` (N, 4) complex, NaN beyond a row's
    degree; ``bounds`` (N, 4), NaN beyond; ``multiplicities`` (N, 4), 0 beyond; ``decided``
    (N, 4), -1 beyond; ``degrees`` (N,); ``statuses`` (N,), OK or why the row has no roots;
    ``messages``, for texts, the message of each row that failed (None elsewhere)."""

    roots: np.ndarray
    bounds: np.ndarray
    multiplicities: np.ndarray
    decided: np.ndarray
    degrees: np.ndarray
    statuses: np.ndarray
    messages: Optional[list] = None


def _five(coefficients: Sequence[Any], zero: Any) -> list:
    given = list(coefficients)
    if not 1 <= len(given) <= 5:
        raise ValueError(f"one to five coefficients are needed, {len(given)} given")
    return [zero] * (5 - len(given)) + given


def _exact_text(part: fractions.Fraction) -> Optional[str]:
    """The decimal text of a fraction whose denominator has no prime but 2 and 5."""
    d = part.denominator
    twos = fives = 0
    while d % 2 == 0:
        d //= 2
        twos += 1
    while d % 5 == 0:
        d //= 5
        fives += 1
    if d != 1:
        return None
    places = max(twos, fives)
    digits = part.numerator * (10 ** places // part.denominator)
    return f"{digits}e-{places}" if places else str(digits)


def _parts(value: Any) -> tuple:
    """The exact real and imaginary parts of a number, as fractions."""
    if isinstance(value, (bool, np.bool_)):
        raise TypeError("a coefficient must be a number or a text, not a bool")
    if isinstance(value, (fractions.Fraction, numbers.Rational)):
        return fractions.Fraction(value), fractions.Fraction(0)
    if isinstance(value, decimal.Decimal):
        if not value.is_finite():
            raise NotFinite(f"coefficient {value} is not finite")
        return fractions.Fraction(value), fractions.Fraction(0)
    if isinstance(value, numbers.Complex):
        z = complex(value)
        for part in (z.real, z.imag):
            if not math.isfinite(part):
                raise NotFinite(f"coefficient {value} is not finite")
        return fractions.Fraction(z.real), fractions.Fraction(z.imag)
    raise TypeError(f"a coefficient must be a number or a text, not {type(value).__name__}")


def _texts(coefficients: list) -> list:
    """The five coefficients as texts in the companion's syntax, each the number given."""
    if any(isinstance(c, str) for c in coefficients):
        if not all(isinstance(c, str) for c in coefficients):
            # Numbers beside texts: each number as the decimal it is (a double's exact value).
            coefficients = [c if isinstance(c, str) else _number_text(_parts(c)) for c in coefficients]
        return coefficients
    parts = [_parts(c) for c in coefficients]
    # A fraction with other primes in its denominator has no decimal text: the whole
    # equation is multiplied by the denominators' least common multiple, which keeps its roots.
    if any(_exact_text(p) is None for pair in parts for p in pair):
        scale = math.lcm(*(p.denominator for pair in parts for p in pair))
        parts = [(re * scale, im * scale) for re, im in parts]
    return [_number_text(pair) for pair in parts]


def _number_text(pair: tuple) -> str:
    re, im = (_exact_text(p) for p in pair)
    if re is None or im is None:
        raise ValueError("a fraction beside texts must have a decimal value (a denominator of 2s and 5s)")
    if pair[1] == 0:
        return re
    sign = "" if im.startswith("-") else "+"
    return f"{re}{sign}{im}i"


def _exact_double(value: Any) -> bool:
    """Whether the number is a float or complex of floats (or an int a double holds)."""
    if isinstance(value, (bool, np.bool_)):
        return False
    if isinstance(value, (float, complex, np.floating, np.complexfloating)):
        return True
    if isinstance(value, (int, np.integer)):
        return abs(int(value)) <= 2 ** 53
    return False


def _renumbered(message: str, given: int) -> str:
    """A message about "argument N" of A to E, numbered among the coefficients given."""
    match = re.match(r"argument (\d+): ", message)
    if match is None:
        return message
    return f"argument {int(match.group(1)) - (5 - given)}: " + message[match.end():]


def _raise_for(answer: dict, given: int) -> None:
    status, message = answer["status"], _renumbered(answer["message"], given)
    if status == INVALID_TEXT:
        raise InvalidCoefficient(message)
    if status == ALL_ZERO:
        raise AllZero(message)
    if status == NOT_FINITE:
        raise NotFinite(message)
    if status == FAILED:
        raise RuntimeError(message)
    if status not in (OK, NO_SOLUTION):
        raise VelquorError(message)


def solve(coefficients: Iterable[Any], exact_forms: bool = False) -> Roots:
    """The roots of the polynomial with these coefficients, highest degree first (one to
    five of them), as a ``Roots`` array. An equation with no roots (a nonzero constant)
    gives an empty array; all coefficients zero raise ``AllZero``, a text that is no number
    ``InvalidCoefficient``, a coefficient that is not finite ``NotFinite``."""
    given = list(coefficients)
    five = _five(given, 0.0)
    flags = _velquor.EXACT_FORMS if exact_forms else 0
    if all(_exact_double(c) for c in five):
        answer = _velquor.solve(np.array([complex(c) for c in five], dtype=np.complex128), flags)
    else:
        answer = _velquor.solve_text(_texts(five), flags)
    _raise_for(answer, len(given))
    values = [r[0] for r in answer["roots"]]
    real = all(v.imag == 0.0 for v in values)
    out = np.array([v.real for v in values] if real else values, dtype=np.float64 if real else np.complex128)
    roots = out.view(Roots)
    roots.bounds = np.array([r[1] for r in answer["roots"]], dtype=np.float64)
    roots.multiplicities = np.array([r[2] for r in answer["roots"]], dtype=np.int32)
    roots.decided = np.array([r[3] for r in answer["roots"]], dtype=np.int8)
    roots.exact = tuple(r[4] for r in answer["roots"])
    roots.degree = answer["degree"]
    return roots


def solve_many(coefficients: Any, threads: int = 0) -> Batch:
    """The roots of many equations: an (N, k) array, k from 1 to 5 coefficients per row,
    highest degree first (complex or real, taken exactly as doubles; strings, read as the
    numbers they write; or objects, each row read as solve reads its coefficients). Solved on ``threads`` threads (0: one per core) with the GIL
    released; every row gets its answer, in order, the same for any number of threads.
    A row that fails has its status (and, for texts, its message); the others are solved."""
    a = np.asarray(coefficients)
    if a.ndim != 2 or not 1 <= a.shape[1] <= 5:
        raise ValueError(f"an (N, k) array with k from 1 to 5 is needed, not shape {a.shape}")
    if a.dtype.kind in "USO":
        if a.dtype.kind == "O":
            # Python numbers (Fraction, Decimal, int, ...) and texts, each row as solve reads it.
            rows = [_texts(_five(list(row), 0)) for row in a]
            flat = [text for row in rows for text in row]
        else:
            texts = a.astype(str)
            if texts.shape[1] < 5:
                texts = np.concatenate([np.full((texts.shape[0], 5 - texts.shape[1]), "0"), texts], axis=1)
            flat = texts.ravel().tolist()
        out = _velquor.solve_many_text(flat, threads)
        messages = [m if m is None else _renumbered(m, a.shape[1]) for m in out["messages"]]
        return Batch(out["roots"], out["bounds"], out["multiplicities"], out["decided"], out["degrees"],
                     out["statuses"], messages)
    if a.dtype.kind not in "biufc":
        raise TypeError(f"numbers or strings are needed, not {a.dtype}")
    # Doubles and complex doubles are read in place where they are laid out row by row.
    dtype = np.complex128 if a.dtype.kind == "c" else np.float64
    if a.shape[1] == 5:
        c = np.ascontiguousarray(a, dtype=dtype)
    else:
        c = np.zeros((a.shape[0], 5), dtype=dtype)
        c[:, 5 - a.shape[1]:] = a
    out = _velquor.solve_many(c, threads)
    return Batch(out["roots"], out["bounds"], out["multiplicities"], out["decided"], out["degrees"],
                 out["statuses"])
