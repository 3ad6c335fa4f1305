"""The batch solver over a Dask array: each chunk of rows is solved where it lies, on the
cluster's workers, with the answers as Dask arrays of the same rows.

    >>> import dask.array as da
    >>> from distributed import Client
    >>> import velquor.dask
    >>> client = Client("tcp://scheduler:8786")        # or a LocalCluster
    >>> equations = da.random.uniform(-0.5, 0.5, size=(10**8, 5), chunks=(10**6, 5))
    >>> batch = velquor.dask.solve_many(equations)
    >>> roots, statuses = dask.compute(batch.roots, batch.statuses)
"""

from __future__ import annotations

from typing import Any

import numpy as np
import dask.array as da

import velquor

__all__ = ["solve_many"]

# One chunk's answers packed into one float array per row, so that the solver runs once per
# chunk whichever of the answers are computed: 4 real parts, 4 imaginary parts, 4 bounds,
# 4 multiplicities, 4 decisions, the degree, the status.
_COLUMNS = 22


def _packed(block: np.ndarray, threads: int) -> np.ndarray:
    batch = velquor.solve_many(block, threads=threads)
    out = np.empty((block.shape[0], _COLUMNS), dtype=np.float64)
    out[:, 0:4] = batch.roots.real
    out[:, 4:8] = batch.roots.imag
    out[:, 8:12] = batch.bounds
    out[:, 12:16] = batch.multiplicities
    out[:, 16:20] = batch.decided
    out[:, 20] = batch.degrees
    out[:, 21] = batch.statuses
    return out


def _roots(packed: np.ndarray) -> np.ndarray:
    # Parts set one by one, not added: re + 1j·im would turn an infinite part's partner NaN.
    roots = np.empty((packed.shape[0], 4), dtype=np.complex128)
    roots.real = packed[:, 0:4]
    roots.imag = packed[:, 4:8]
    return roots


def solve_many(coefficients: Any, threads: int = 0) -> velquor.Batch:
    """velquor.solve_many over an (N, k) Dask array of numbers (k from 1 to 5, highest
    degree first): a Batch of Dask arrays, chunked by rows as the input is, computed
    lazily. ``threads`` is per worker task (0: one per core of the worker)."""
    a = da.asarray(coefficients)
    if a.ndim != 2 or not 1 <= a.shape[1] <= 5:
        raise ValueError(f"an (N, k) array with k from 1 to 5 is needed, not shape {a.shape}")
    if a.dtype.kind not in "biufc":
        raise TypeError(f"numbers are needed, not {a.dtype}")
    a = a.rechunk({1: -1})
    packed = a.map_blocks(_packed, threads, dtype=np.float64, chunks=(a.chunks[0], (_COLUMNS,)))
    roots = packed.map_blocks(_roots, dtype=np.complex128, chunks=(packed.chunks[0], (4,)))
    return velquor.Batch(
        roots=roots,
        bounds=packed[:, 8:12],
        multiplicities=packed[:, 12:16].astype(np.int32),
        decided=packed[:, 16:20].astype(np.int8),
        degrees=packed[:, 20].astype(np.int8),
        statuses=packed[:, 21].astype(np.int8),
    )
