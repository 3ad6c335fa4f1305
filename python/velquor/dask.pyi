from typing import Any

from velquor import Batch

def solve_many(coefficients: Any, threads: int = ...) -> Batch: ...
