// Storage of the root store.
#include "solver/RootStore.h"

thread_local CComplex g_linearRoot[1];
thread_local CComplex g_quadraticRoots[2];
thread_local CComplex g_cubicRoots[3];
thread_local CComplex g_quarticRoots[4];

const CComplex g_minusOne(-1.0, 0.0);
// SolveCubic multiplies it by itself to get ω², so no second constant is kept.
const CComplex g_omega(-0.5, 0.866025403);
