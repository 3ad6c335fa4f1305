"""The Python module's speed: velquor.solve_many on one core and on all, against np.roots
in a loop and np.linalg.eigvals on stacked companion matrices (which certify nothing), on
the corpus groups and on a million random quartics; Python's overhead over C on the same
million (velquor_many_bench, velquor_solve_many through the shared library); and the Dask
wrapper on a local cluster of two worker processes. Prints Markdown tables.

    PYTHONPATH=BUILD/python python3 bench/python_bench.py BUILD [ROUNDS]
"""

import os
import subprocess
import sys
import tempfile
import time

import numpy as np

import velquor

build = sys.argv[1] if len(sys.argv) > 1 else "build"
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
here = os.path.dirname(os.path.abspath(__file__))
cores = os.cpu_count()


def median_ns(run, n, repeat=rounds):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return sorted(times)[len(times) // 2] / n * 1e9


def corpus_groups():
    groups = {4: [], 3: [], 2: []}
    with open(os.path.join(here, "..", "tests", "data", "solver-cases.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            v = [float(x) for x in line.split("\t")[1].split()]
            c = np.array(v[0::2]) + 1j * np.array(v[1::2])
            nz = np.flatnonzero(c != 0)
            degree = 4 - nz[0] if nz.size else 0
            if degree in groups:
                groups[degree].append(c)
    return {f"corpus degree {d}": np.array(groups[d]) for d in (4, 3, 2)}


def companion_eigvals(c):
    """np.linalg.eigvals of the stacked companion matrices of monic-made rows (degree 4)."""
    a = c[:, 1:] / c[:, :1]
    m = np.zeros((c.shape[0], 4, 4), dtype=np.complex128)
    m[:, 0, :] = -a
    m[:, 1, 0] = m[:, 2, 1] = m[:, 3, 2] = 1.0
    return np.linalg.eigvals(m)


def main():
    rng = np.random.default_rng(2020)
    million = rng.uniform(-0.5, 0.5, size=(1_000_000, 5))
    million[:, 0] = 1.0
    groups = corpus_groups()
    groups["random monic quartics"] = million

    print(f"### The Python module (velquor.solve_many; {cores} cores; medians of {rounds} runs, ns per equation)\n")
    print("| group | equations | 1 thread | all cores | speed-up | np.roots loop | np.linalg.eigvals stacked |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for name, c in groups.items():
        n = len(c)
        one = median_ns(lambda: velquor.solve_many(c, threads=1), n)
        allc = median_ns(lambda: velquor.solve_many(c, threads=0), n)
        sample = c[: min(n, 20000)]
        loop = median_ns(lambda: [np.roots(row) for row in sample], len(sample), repeat=3)
        eig = median_ns(lambda: companion_eigvals(c), n) if name.endswith("quartics") or "degree 4" in name else float("nan")
        eig_text = f"{eig:.0f}" if eig == eig else "—"
        print(f"| {name} | {n} | {one:.0f} | {allc:.0f} | {one / allc:.2f}× | {loop:.0f} | {eig_text} |")

    # Python over C on the million, one thread each.
    with tempfile.NamedTemporaryFile(suffix=".bin", delete=False) as f:
        np.ascontiguousarray(million.astype(np.complex128)).tofile(f)
        path = f.name
    try:
        c_one = float(subprocess.run([os.path.join(build, "bench", "velquor_many_bench"), path, "1", str(rounds)],
                                     check=True, capture_output=True, text=True).stdout)
        c_all = float(subprocess.run([os.path.join(build, "bench", "velquor_many_bench"), path, "0", str(rounds)],
                                     check=True, capture_output=True, text=True).stdout)
    finally:
        os.unlink(path)
    py_one = median_ns(lambda: velquor.solve_many(million, threads=1), len(million))
    py_all = median_ns(lambda: velquor.solve_many(million, threads=0), len(million))
    print("\n### Python over C on the million random quartics (ns per equation)\n")
    print("| threads | C (velquor_solve_many) | Python (solve_many) | Python / C |")
    print("|---|---:|---:|---:|")
    print(f"| 1 | {c_one:.0f} | {py_one:.0f} | {py_one / c_one:.3f} |")
    print(f"| all ({cores}) | {c_all:.0f} | {py_all:.0f} | {py_all / c_all:.3f} |")

    # Dask on a local cluster: two worker processes, one thread each.
    try:
        import dask
        import dask.array as da
        import distributed
        from velquor import dask as velquor_dask

        with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                                      dashboard_address=None) as cluster, distributed.Client(cluster):
            x = da.from_array(million, chunks=(125_000, 5))
            batch = velquor_dask.solve_many(x, threads=1)
            dask.compute(batch.roots, batch.statuses)  # warm the workers
            ns = median_ns(lambda: dask.compute(batch.roots, batch.statuses), len(million), repeat=3)
        print(f"\nDask, local cluster of 2 worker processes on the loopback address: {ns:.0f} ns per equation "
              f"over the million ({1e9 / ns / 1e6:.2f} M equations/s, roots and statuses gathered to the client).")
    except ImportError:
        print("\nDask: not installed.")


if __name__ == "__main__":
    main()
