// The root store: program-wide result slots, one group per degree, and two constants.
//
// Every solver writes all slots of its own group and returns nothing; the quartic
// solver also overwrites the cubic and quadratic groups with its intermediate values.
// Slots of a degree that was not solved keep what the last solve left in them.
// Each thread has a store of its own: a program that solves on one thread sees one
// store, and threads that solve at once do not share slots.
#pragma once

#include "math/CComplex.h"

extern thread_local CComplex g_linearRoot[1];
extern thread_local CComplex g_quadraticRoots[2];
extern thread_local CComplex g_cubicRoots[3];
extern thread_local CComplex g_quarticRoots[4];

// −1 + 0i. The second quadratic root negates the square root by multiplying with it,
// which is not the same as negating both parts when a part is zero, infinite or NaN.
extern const CComplex g_minusOne;
// The primitive cube root of unity with its imaginary part shortened to 0.866025403.
extern const CComplex g_omega;

// The group of slots of a degree from 1 to 4: g_linearRoot to g_quarticRoots.
inline CComplex* RootSlots(int degree)
{
    CComplex* const groups[] = {g_linearRoot, g_quadraticRoots, g_cubicRoots, g_quarticRoots};
    return groups[degree - 1];
}
