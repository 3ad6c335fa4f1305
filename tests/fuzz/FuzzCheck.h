// The fuzzers' check: a condition that does not hold aborts, and libFuzzer keeps the input.
#pragma once

#include <cstdlib>

inline void Check(bool condition)
{
    if (!condition) std::abort();
}
