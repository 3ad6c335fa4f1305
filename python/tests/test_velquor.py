"""The Python module: numbers and texts read exactly, the answers as numpy arrays, errors
as exceptions, batches on threads with the GIL released, the same bits everywhere."""

import decimal
import fractions
import os
import subprocess
import sys
import threading

import numpy as np
import pytest

import velquor


def bits(a):
    return np.ascontiguousarray(a).tobytes()


@pytest.mark.parametrize(
    "coefficients, roots, multiplicities, exact",
    [
        ([1, -3, 2], [1.0, 2.0], [1, 1], ("1", "2")),
        ([1, 0, 1], [complex(0, -1), complex(0, 1)], [1, 1], ("-i", "i")),
        (["1", "0.2", "0.01"], [-0.1, -0.1], [2, 2], ("-1/10", "-1/10")),
        ([1, decimal.Decimal("-0.3"), decimal.Decimal("0.02")], [0.1, 0.2], [1, 1], ("1/10", "1/5")),
        ([fractions.Fraction(1, 3), -1, fractions.Fraction(2, 3)], [1.0, 2.0], [1, 1], ("1", "2")),
        (["１", "−1−2i"], [1 + 2j], [1], ("1+2i",)),  # full-width forms, as typed in Japanese
        ([decimal.Decimal(1), complex(-1, -2)], [1 + 2j], [1], ("1+2i",)),  # a complex beside a decimal
        ([1, 0, 0, 0, -16], [-2, complex(0, -2), complex(0, 2), 2], [1, 1, 1, 1], ("-2", "-2i", "2i", "2")),
        ([2, 0, 0], [0.0, 0.0], [2, 2], ("0", "0")),
    ],
)
def test_solve_reads_numbers_exactly_and_lists_roots_as_numpy_does(coefficients, roots, multiplicities, exact):
    r = velquor.solve(coefficients, exact_forms=True)
    assert isinstance(r, velquor.Roots) and r.ndim == 1
    expected = np.array(roots)
    assert r.dtype == (np.float64 if expected.dtype.kind != "c" else np.complex128)
    assert bits(r) == bits(expected.astype(r.dtype))
    assert r.multiplicities.tolist() == multiplicities
    assert r.exact == exact
    assert np.all(r.bounds >= 0)
    assert r.degree == len(coefficients) - 1
    # Without exact_forms, none are found.
    assert velquor.solve(coefficients).exact == ("",) * len(roots)


def test_large_integers_and_fractions_are_the_numbers_written():
    # The doubles 0.2 and 0.01 are not 1/5 and 1/100: X² + 0.2X + 0.01 has two roots, by a
    # hair, and X² + "0.2"X + "0.01" the root −1/10 twice.
    assert velquor.solve([1, 0.2, 0.01]).multiplicities.tolist() == [1, 1]
    assert velquor.solve(["1", "0.2", "0.01"]).multiplicities.tolist() == [2, 2]
    # (2^60 + 1)·X − 1: the root 1/(2^60 + 1) is no double, so its bound is not 0; as a
    # float the coefficient would be 2^60, whose root 2^-60 is one.
    exact = velquor.solve([2 ** 60 + 1, -1])
    assert exact.bounds[0] > 0
    assert velquor.solve([float(2 ** 60 + 1), -1]).bounds[0] == 0
    assert exact[0] == 2.0 ** -60  # the correctly rounded root of either
    # 1/3 beside a text is refused, beside numbers it is scaled away.
    with pytest.raises(ValueError):
        velquor.solve([fractions.Fraction(1, 3), "1"])
    assert velquor.solve([fractions.Fraction(1, 3), fractions.Fraction(-1, 9)], exact_forms=True).exact == ("1/3",)


def test_errors_are_exceptions_with_the_companions_messages():
    with pytest.raises(velquor.InvalidCoefficient, match=r"^argument 2: 'x' is not a coefficient \(not a number\)$"):
        velquor.solve(["1", "x", "2"])
    with pytest.raises(velquor.AllZero, match="every coefficient is zero"):
        velquor.solve([0, 0, 0])
    with pytest.raises(velquor.NotFinite):
        velquor.solve([1, float("inf")])
    with pytest.raises(velquor.NotFinite):
        velquor.solve([1, decimal.Decimal("NaN")])
    with pytest.raises(TypeError):
        velquor.solve([1, True])
    with pytest.raises(TypeError):
        velquor.solve([1, object()])
    with pytest.raises(ValueError):
        velquor.solve([1, 2, 3, 4, 5, 6])
    with pytest.raises(ValueError):
        velquor.solve([])
    # A nonzero constant has no roots: numpy's empty answer, not an error.
    assert velquor.solve([5]).size == 0
    assert issubclass(velquor.VelquorError, ValueError)


def random_quartics(n, seed=2020):
    rng = np.random.default_rng(seed)
    c = rng.uniform(-0.5, 0.5, size=(n, 5)) + 1j * rng.uniform(-0.5, 0.5, size=(n, 5)) * (rng.random((n, 1)) < 0.3)
    c[:, 0] = 1.0
    c[::97, 4] = 0.0  # a root 0 now and then
    c[::101, :] = [0, 0, 1, -2, 1]  # a double root
    return c


def test_solve_many_is_solve_row_by_row_and_the_same_on_any_number_of_threads():
    c = random_quartics(20000)
    one = velquor.solve_many(c, threads=1)
    for threads in (0, 3):
        other = velquor.solve_many(c, threads=threads)
        for field in ("roots", "bounds", "multiplicities", "decided", "degrees", "statuses"):
            assert bits(getattr(one, field)) == bits(getattr(other, field)), (threads, field)
    assert one.roots.shape == (20000, 4) and one.statuses.shape == (20000,)
    assert np.all(one.statuses == velquor.OK)
    assert one.degrees[::101].tolist() == [2] * len(one.degrees[::101])
    assert np.all(np.delete(one.degrees, np.s_[::101]) == 4)
    for i in range(0, 20000, 613):
        r = velquor.solve(c[i].tolist())
        d = one.degrees[i]
        assert d == r.degree
        assert bits(one.roots[i, :d]) == bits(r.astype(np.complex128)), i
        assert bits(one.bounds[i, :d]) == bits(r.bounds)
        assert one.multiplicities[i, :d].tolist() == r.multiplicities.tolist()
    assert one.multiplicities[101].tolist() == [2, 2, 0, 0] and one.roots[101, :2].tolist() == [1, 1]
    # Roots near numpy's (which certifies nothing), as a sanity check of the row layout.
    for i in range(0, 20000, 1999):
        mine = one.roots[i][: one.degrees[i]]
        theirs = np.roots(c[i])
        assert np.abs(mine[:, None] - theirs[None, :]).min(axis=1).max() < 1e-6, i


def test_rows_of_every_kind_and_texts_with_a_bad_row():
    b = velquor.solve_many(np.array([[0, 0, 1, -3, 2], [0, 0, 0, 0, 5], [0, 0, 0, 0, 0], [0, 0, 1, np.nan, 1]]))
    assert b.statuses.tolist() == [velquor.OK, velquor.NO_SOLUTION, velquor.ALL_ZERO, velquor.NOT_FINITE]
    assert b.degrees.tolist()[:2] == [2, 0]
    assert b.roots[0, :2].tolist() == [1, 2] and np.isnan(b.roots[0, 2:]).all()
    assert np.isnan(b.roots[1:]).all() and (b.multiplicities[1:] == 0).all() and (b.decided[1:] == -1).all()
    texts = np.array([["1", "-0.3", "0.02"], ["1", "2..5", "1"], ["1", "0", "-2"]])
    t = velquor.solve_many(texts)
    assert t.statuses.tolist() == [velquor.OK, velquor.INVALID_TEXT, velquor.OK]
    assert t.messages == [None, "argument 2: '2..5' is not a coefficient (not a number)", None]
    assert t.roots[0, :2].tolist() == [0.1, 0.2]
    assert t.roots[2, 1] == np.sqrt(2)
    # Python numbers in an object array, each row read as solve reads it.
    o = velquor.solve_many(np.array([[fractions.Fraction(1, 3), -1, fractions.Fraction(2, 3)],
                                     [1, decimal.Decimal("-0.3"), "0.02"]], dtype=object))
    assert o.statuses.tolist() == [velquor.OK, velquor.OK]
    assert o.roots[:, :2].tolist() == [[1, 2], [0.1, 0.2]]
    with pytest.raises(ValueError):
        velquor.solve_many(np.zeros((3, 6)))
    with pytest.raises(ValueError):
        velquor.solve_many(np.zeros(5))


def test_solve_many_releases_the_gil():
    c = random_quartics(150000, seed=1)
    done = threading.Event()
    result = {}

    def work():
        result["batch"] = velquor.solve_many(c, threads=1)
        done.set()

    worker = threading.Thread(target=work)
    worker.start()
    ticks = 0
    while not done.is_set():
        ticks += 1  # runs only while the batch does not hold the GIL
        done.wait(0.001)
    worker.join()
    assert ticks > 20
    assert np.all(result["batch"].statuses == velquor.OK)


def test_the_installed_package_imports(tmp_path):
    build = os.environ.get("VELQUOR_BUILD_DIR")
    if not build:
        pytest.skip("VELQUOR_BUILD_DIR not set")
    prefix = tmp_path / "prefix"
    subprocess.run(["cmake", "--install", build, "--prefix", str(prefix), "--component", "python"],
                   check=True, stdout=subprocess.DEVNULL)
    site = prefix / "lib" / "python3" / "dist-packages"
    env = dict(os.environ, PYTHONPATH=str(site))
    out = subprocess.run([sys.executable, "-c", "import velquor; print(velquor.__file__); print(velquor.solve([1, -3, 2]))"],
                         env=env, cwd=tmp_path, check=True, capture_output=True, text=True).stdout.splitlines()
    assert out[0].startswith(str(site))
    assert out[1] == "[1. 2.]"
