"""The batch solver on a Dask cluster: two worker processes on the loopback address solve a
million equations, every answer bit for bit the single-process one."""

import numpy as np
import pytest

dask = pytest.importorskip("dask")
distributed = pytest.importorskip("distributed")
import dask.array as da  # noqa: E402

import velquor  # noqa: E402
import velquor.dask  # noqa: E402


def test_a_million_equations_on_a_local_cluster_are_the_single_process_answers():
    rng = np.random.default_rng(7)
    n = 1_000_000
    c = rng.uniform(-0.5, 0.5, size=(n, 5))
    c[:, 0] = 1.0
    c[::1000, 3:] = 0.0  # a double root 0 now and then
    expected = velquor.solve_many(c, threads=0)

    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                                  dashboard_address=None) as cluster, distributed.Client(cluster) as client:
        batch = velquor.dask.solve_many(da.from_array(c, chunks=(125_000, 5)), threads=1)
        assert isinstance(batch.roots, da.Array) and batch.roots.shape == (n, 4)
        fields = [name for name in velquor.Batch._fields if name != "messages"]
        got = client.compute([getattr(batch, name) for name in fields], sync=True)
        assert len(client.scheduler_info()["workers"]) == 2
    for name, value in zip(fields, got):
        want = getattr(expected, name)
        assert value.shape == want.shape, name
        assert np.ascontiguousarray(value).tobytes() == np.ascontiguousarray(want).tobytes(), name


def test_the_dask_wrapper_checks_its_input():
    with pytest.raises(ValueError):
        velquor.dask.solve_many(da.zeros((10, 6)))
    with pytest.raises(TypeError):
        velquor.dask.solve_many(da.from_array(np.array([["1", "2"]])))
