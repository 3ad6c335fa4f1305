// SolveCubic: Cardano's formula in complex arithmetic.
//
// With X = Y − b/(3a) the cubic becomes Y³ + p·Y + q = 0, and Y = u + v with
// u³ = −q/2 + w, v³ = −q/2 − w, w² = q²/4 + p³/27 and u·v = −p/3. The other two
// roots multiply u and v by the cube roots of unity ω and ω².
#include "solver/Solvers.h"

#include "solver/RootStore.h"

void SolveCubic(CComplex a, CComplex b, CComplex c, CComplex d)
{
    const CComplex p = (c / a) - ((b * b) / ((3.0 * a) * a));
    const CComplex q = (((((2.0 * b) * b) * b) / (((27.0 * a) * a) * a)) - ((b * c) / ((3.0 * a) * a)))
                       + (d / a);
    const CComplex delta = (((4.0 * p) * p) * p) + ((27.0 * q) * q);
    const CComplex w = Power(delta / 3.0, 0.5) / 6.0;

    CComplex t = ((-0.5) * q) + w;
    const CComplex tPrime = ((-0.5) * q) - w;
    // When −q/2 and w nearly cancel, t has lost its digits (X³ + 0.00001X + 1 gives
    // roots near −0.69 instead of −1). Since t·t′ = −p³/27, the same value follows
    // from t′, which has no cancellation. NaN moduli fail the test and change nothing.
    if (Modulus(t) < 0.01 * Modulus(tPrime)) {
        t = ((-1.0) * (((p * p) * p) / 27.0)) / tPrime;
    }
    const CComplex u = Power(t, 0.3333333333333333);

    // u·v = −p/3 fixes v, except when u is zero (p = 0, as in X³ = 0 or X³ + 1 = 0):
    // then v is the cube root of t′ itself rather than 0 ÷ 0.
    const CComplex v = (u.re == 0.0 && u.im == 0.0) ? Power(tPrime, 0.3333333333333333)
                                                    : (p / (-3.0)) / u;

    // ω × ω is formed afresh wherever it appears, and the shift anew for each root.
    g_cubicRoots[0] = (u + v) - (b / (3.0 * a));
    g_cubicRoots[1] = ((g_omega * u) + ((g_omega * g_omega) * v)) - (b / (3.0 * a));
    g_cubicRoots[2] = (((g_omega * g_omega) * u) + (g_omega * v)) - (b / (3.0 * a));
}
