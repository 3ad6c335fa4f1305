from typing import Any, Iterable, NamedTuple, Optional

import numpy as np

__version__: str

OK: int
NO_SOLUTION: int
ALL_ZERO: int
INVALID_TEXT: int
NOT_FINITE: int
FAILED: int
DECIDED_FAST: int
DECIDED_EXACT: int
DECIDED_BALL: int
UNPROVED: int

class VelquorError(ValueError): ...
class InvalidCoefficient(VelquorError): ...
class AllZero(VelquorError): ...
class NotFinite(VelquorError): ...

class Roots(np.ndarray):
    bounds: np.ndarray
    multiplicities: np.ndarray
    decided: np.ndarray
    exact: tuple[str, ...]
    degree: int

class Batch(NamedTuple):
    roots: np.ndarray
    bounds: np.ndarray
    multiplicities: np.ndarray
    decided: np.ndarray
    degrees: np.ndarray
    statuses: np.ndarray
    messages: Optional[list[Optional[str]]] = ...

def solve(coefficients: Iterable[Any], exact_forms: bool = ...) -> Roots: ...
def solve_many(coefficients: Any, threads: int = ...) -> Batch: ...
