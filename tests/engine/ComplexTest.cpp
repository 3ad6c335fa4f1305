// CComplex's operations and Power: the documented values, signs of zero included.
#include "math/CComplex.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Hides a value from the optimiser, so that Power's library calls run at run time as
// they do in the solvers rather than being folded by the compiler.
CComplex Opaque(CComplex z)
{
    // Each part goes through its own volatile object, and those accesses must really take place,
    // so the compiler can't assume the value that comes back. A double copied this way keeps the
    // sign of a zero, which the tests with a −0 imaginary part depend on.
    volatile double re = z.re;
    volatile double im = z.im;
    return {re, im};
}

// Equality can't tell the zeros apart, since −0.0 == 0.0 is true, so the value checks alone would
// accept a negative zero. The signbit checks pin the sign, and that matters because atan2 turns
// the sign of a zero imaginary part into the choice between π and −π.
TEST(Complex, DefaultIsPositiveZero)
{
    const CComplex z;
    EXPECT_EQ(z.re, 0.0);
    EXPECT_EQ(z.im, 0.0);
    EXPECT_FALSE(std::signbit(z.re));
    EXPECT_FALSE(std::signbit(z.im));
}

// Small integers keep the products and sums representable, so the results can be compared with
// EXPECT_EQ and need no tolerance: (1 + 2i)(3 + 4i) = (3 − 8) + (4 + 6)i = −5 + 10i.
TEST(Complex, ProductAndQuotientAreExact)
{
    const CComplex product = CComplex(1, 2) * CComplex(3, 4);
    EXPECT_EQ(product.re, -5.0);
    EXPECT_EQ(product.im, 10.0);
    // This undoes the product above: the numerators are −5·3 + 10·4 = 25 and 10·3 + 5·4 = 50, and
    // over |3 + 4i|² = 25 they give 1 and 2.
    const CComplex quotient = CComplex(-5, 10) / CComplex(3, 4);
    EXPECT_EQ(quotient.re, 1.0);
    EXPECT_EQ(quotient.im, 2.0);
}

TEST(Complex, MixedOperationsKeepTheirZeroSigns)
{
    // real − complex forms 0.0 − im, so a zero imaginary part comes out +0 ...
    EXPECT_FALSE(std::signbit((1.0 - CComplex(2, 0)).im));
    // ... and a negative-zero one also +0 (0 − (−0) = +0).
    EXPECT_FALSE(std::signbit((1.0 - CComplex(2, -0.0)).im));
    // (−1) × (0 + 0i) gives −0 − 0i, which the quadratic solver relies on.
    const CComplex negated = (-1.0) * CComplex(0, 0);
    // The real factor has to scale each part by itself. Widened to −1 + 0i and multiplied as a
    // complex number, the imaginary part would be −0 + 0 = +0, and the second check would fail.
    EXPECT_TRUE(std::signbit(negated.re));
    EXPECT_TRUE(std::signbit(negated.im));
    // real ÷ complex: x·re / |a|² and (x·(−1))·im / |a|².
    const CComplex inverse = 2.0 / CComplex(0, 2);
    // With x = 2 and a = 0 + 2i, |a|² is 4: the real part is 2·0 / 4 = 0 and the imaginary part
    // (2·(−1))·2 / 4 = −1.
    EXPECT_EQ(inverse.re, 0.0);
    EXPECT_EQ(inverse.im, -1.0);
}

// Division has no special case for a zero divisor; IEEE arithmetic decides the result. Callers
// therefore get NaN or infinity in the parts, with no exception thrown, and must test for it
// themselves.
TEST(Complex, DivisionByZeroGivesNotANumberSilently)
{
    // A zero divisor makes |a|² zero and both numerators zero as well, so each part is 0/0.
    const CComplex z = CComplex(1, 1) / CComplex(0, 0);
    EXPECT_TRUE(std::isnan(z.re));
    EXPECT_TRUE(std::isnan(z.im));
    // Dividing by a real zero works part by part: 1/0 is infinite while 0/0 is NaN, so the two
    // parts of one result can differ in kind.
    const CComplex w = CComplex(1, 0) / 0.0;
    EXPECT_TRUE(std::isinf(w.re));
    EXPECT_TRUE(std::isnan(w.im));
}

TEST(Power, SquareRootOfMinusFourUsesTheAngleInTheUpperHalf)
{
    const CComplex root = Power(Opaque(CComplex(-4, 0)), 0.5);
    // atan2(+0, −4) is the double nearest π, and half of it misses the true π/2 by about 6.1e-17.
    // The cosine returns that miss and the modulus 4^0.5 = 2 doubles it. The tolerance lies far
    // below the value, so a real part tidied to 0 would fail.
    EXPECT_NEAR(root.re, 1.2246467991473532e-16, 1e-30); // cos(π/2)·2, not exactly 0
    EXPECT_EQ(root.im, 2.0);
}

TEST(Power, NegativeZeroImaginaryPartShowsTheShortenedFullCircle)
{
    // atan2 gives −π; adding 6.283185307 rather than 2π leaves an angle 1.8e-10 short of π.
    const CComplex root = Power(Opaque(CComplex(-4, -0.0)), 0.5);
    // The shortfall of 1.796e-10 in the angle is halved by the exponent and doubled again by the
    // modulus 2, so it arrives in the real part at its full size. With an exact 2π the real part
    // would be near 1e-16, which the tolerance of 1e-13 rejects.
    EXPECT_NEAR(root.re, 1.796e-10, 1e-13);
    // Near π/2 the sine loses just half the square of the angle's error, about 4e-21 here, so the
    // imaginary part shows nothing of the shortened circle.
    EXPECT_NEAR(root.im, 2.0, 1e-15);
}

// This guards the comparison that decides whether to add the full circle: it must be a plain "less
// than zero" on the angle, not a test of the sign bit. If −0 were moved too, the half angle would
// be near π and the root would come out near −1.
TEST(Power, NegativeZeroAngleIsNotMovedToTheFullCircle)
{
    // atan2(−0, 1) is −0, which is not below zero: the square root stays 1 − 0i.
    const CComplex root = Power(Opaque(CComplex(1, -0.0)), 0.5);
    EXPECT_EQ(root.re, 1.0);
    EXPECT_EQ(root.im, 0.0);
    // The equality above holds for either zero, so the sign needs its own check: sin(−0) is −0,
    // and multiplying by the modulus 1 keeps it.
    EXPECT_TRUE(std::signbit(root.im));
}

// For a positive exponent pow(0, n) is 0 and atan2(0, 0) is 0, so both parts are zero times a
// finite number and no NaN appears. The sign of the zeros is left open, as EXPECT_EQ treats them
// alike.
TEST(Power, ZeroStaysZero)
{
    for (double n : {0.5, 0.3333333333333333}) {
        const CComplex root = Power(Opaque(CComplex(0, 0)), n);
        EXPECT_EQ(root.re, 0.0) << n;
        EXPECT_EQ(root.im, 0.0) << n;
    }
}

// The real cube root −1 is not what Power returns. The angle π is multiplied by the exponent,
// giving π/3, so the result is cos 60° + i·sin 60°. Code that wants −1 has to get it some other
// way.
TEST(Power, CubeRootOfMinusOneIsThePrincipalOneAtSixtyDegrees)
{
    const CComplex root = Power(Opaque(CComplex(-1, 0)), 0.3333333333333333);
    EXPECT_NEAR(root.re, 0.5, 1e-15);
    EXPECT_NEAR(root.im, 0.8660254037844386, 1e-15);
}

// The correctly rounded functions against values computed independently: each expected
// value is the double nearest (ties to even, subnormals and overflow as IEEE double rounds
// them) to the function's value at 400 bits in another multiple-precision library, or
// exact (C99 Annex F's special values, exact powers, ties). Among them the arguments at
// which glibc 2.36 is one unit off (sin 0.96408877985019448, cos 1.209748275903749,
// atan2(0.025462963209272816, 0.06770833437671861), pow(180336, 0.5), hypot, log2, cbrt),
// large arguments (sin 1e22), results below 2^-1022 and beyond the largest double, pow
// near exact cubes, and exact midpoints (pow(208065², 1.5) = 208065³, 3^34, 1553⁵ and 61⁹ as
// pow(1553⁴, 1.25) and pow(61⁸, 1.125), a Pythagorean
// hypotenuse of 54 bits), which round to the even neighbour, and hypots whose last bit
// the low part of x² + y² decides.
enum class Fn { Sin, Cos, Atan2, Pow, Hypot, Log2, Exp2, Cbrt, Acos };

// The arguments stand in calling order: for Atan2 a is the ordinate and b the abscissa, for Pow a
// is the base and b the exponent. Functions of one argument carry 0.0 in b, which Evaluate doesn't
// pass on.
struct FunctionCase {
    Fn fn;
    double a, b, expected;
};

// As an expected value this stands for any NaN: the comparison below asks isnan and doesn't look
// at the sign or payload bits.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Hexadecimal literals name a double exactly, so no decimal conversion can blur an expected bit.
// The Pow rows with base 2 show the lower edge: 2^−1074.5 is more than half the smallest subnormal
// and rounds up to it, while 2^−1075 is exactly half and goes to the even neighbour, zero. At the
// upper edge 10^308.25 is still finite and 10^308.5 overflows to infinity.
const FunctionCase kFunctionCases[] = {
    {Fn::Sin, 0x1.0f0cf064dd592p+73, 0.0, -0x1.b453ab76bf397p-1},
    {Fn::Cos, 0x1.0f0cf064dd592p+73, 0.0, 0x1.0be2cef01c8f4p-1},
    {Fn::Sin, -0x1.0f0cf064dd592p+73, 0.0, 0x1.b453ab76bf397p-1},
    {Fn::Cos, -0x1.0f0cf064dd592p+73, 0.0, 0x1.0be2cef01c8f4p-1},
    {Fn::Sin, 0x1.dbaab1df2536cp-2, 0.0, 0x1.cabe7984bfafbp-2},
    {Fn::Cos, 0x1.dbaab1df2536cp-2, 0.0, 0x1.c9bf46d927453p-1},
    {Fn::Sin, 0x1.1b6195a16f51bp+1, 0.0, 0x1.99b7a02ac26a2p-1},
    {Fn::Cos, 0x1.1b6195a16f51bp+1, 0.0, -0x1.330b265dac76cp-1},
    {Fn::Sin, 0x1.ed9d0b67cb548p-1, 0.0, 0x1.a49f8ad37473dp-1},
    {Fn::Cos, 0x1.ed9d0b67cb548p-1, 0.0, 0x1.23ecc274b3ee5p-1},
    {Fn::Sin, 0x1.35b2102166240p+0, 0.0, 0x1.defd68be63243p-1},
    {Fn::Cos, 0x1.35b2102166240p+0, 0.0, 0x1.69bba785024adp-2},
    {Fn::Sin, 0x1.c9489eb67394cp+0, 0.0, 0x1.f42925fbfa40fp-1},
    {Fn::Cos, 0x1.c9489eb67394cp+0, 0.0, -0x1.b5df35c2653c5p-3},
    {Fn::Sin, 0x1.921fb54442d18p+0, 0.0, 0x1.0000000000000p+0},
    {Fn::Cos, 0x1.921fb54442d18p+0, 0.0, 0x1.1a62633145c07p-54},
    {Fn::Sin, 0x1.921fb54442d18p+1, 0.0, 0x1.1a62633145c07p-53},
    {Fn::Cos, 0x1.921fb54442d18p+1, 0.0, -0x1.0000000000000p+0},
    {Fn::Sin, 0x1.56e1fc2f8f359p-997, 0.0, 0x1.56e1fc2f8f359p-997},
    {Fn::Cos, 0x1.56e1fc2f8f359p-997, 0.0, 0x1.0000000000000p+0},
    {Fn::Sin, 0x0.0000000000001p-1022, 0.0, 0x0.0000000000001p-1022},
    {Fn::Cos, 0x0.0000000000001p-1022, 0.0, 0x1.0000000000000p+0},
    {Fn::Sin, 0x1.fffffffffffffp+1023, 0.0, 0x1.452fc98b34e97p-8},
    {Fn::Cos, 0x1.fffffffffffffp+1023, 0.0, -0x1.fffe62ecfab75p-1},
    {Fn::Sin, 0x1.921fb54442d18p+10, 0.0, -0x1.1a62633145c07p-44},
    {Fn::Cos, 0x1.921fb54442d18p+10, 0.0, 0x1.0000000000000p+0},
    {Fn::Sin, 0x1.7e43c8800759cp+996, 0.0, -0x1.a2c16b010e385p-1},
    {Fn::Cos, 0x1.7e43c8800759cp+996, 0.0, -0x1.2699022adc4c1p-1},
    {Fn::Sin, 0x1.ad7f29abcaf48p-26, 0.0, 0x1.ad7f29abcaf47p-26},
    {Fn::Cos, 0x1.ad7f29abcaf48p-26, 0.0, 0x1.ffffffffffffdp-1},
    {Fn::Atan2, 0x1.a12f688f8e96dp-6, 0x1.1555559d08c2ep-4, 0x1.705707fcf7950p-2},
    {Fn::Atan2, 0x1.0115346e40000p+35, 0x1.3663fd2725555p+38, 0x1.a68fbfb9c21c3p-4},
    {Fn::Atan2, -0x1.0b66818243587p+16, 0x1.a501524fa6d4cp+17, -0x1.3ae16d161b576p-2},
    {Fn::Atan2, 0x1.b0128e39439a8p-65, 0x1.f74dab214c1b3p-67, 0x1.499447ab63ea1p+0},
    {Fn::Atan2, -0x1.45427834664d6p+11, 0x1.878aa9911d507p+14, -0x1.a7ceae4b55d2fp-4},
    {Fn::Atan2, 0x1.56e1fc2f8f359p-997, 0x1.2a05f20000000p+33, 0x0.012688b70e62bp-1022},
    {Fn::Atan2, 0x0.0000000000001p-1022, 0x1.0000000000000p+0, 0x0.0000000000001p-1022},
    {Fn::Atan2, 0x1.56e1fc2f8f359p-997, 0x1.7e43c8800759cp+996, 0.0},
    {Fn::Atan2, -0x0.03739a252b281p-1022, 0x1.c000000000000p+2, -0x0.007e3a9798737p-1022},
    {Fn::Atan2, 0x1.0000000000000p+0, -0x1.56e1fc2f8f359p-997, 0x1.921fb54442d18p+0},
    {Fn::Atan2, 0x1.fffffffffffffp+1023, 0x1.56e1fc2f8f359p-997, 0x1.921fb54442d18p+0},
    {Fn::Atan2, 0.0, 0.0, 0.0},
    {Fn::Atan2, -0.0, 0.0, -0.0},
    {Fn::Atan2, 0.0, -0.0, 0x1.921fb54442d18p+1},
    {Fn::Atan2, -0.0, -0.0, -0x1.921fb54442d18p+1},
    {Fn::Atan2, 0.0, -0x1.0000000000000p+0, 0x1.921fb54442d18p+1},
    {Fn::Atan2, -0.0, -0x1.0000000000000p+0, -0x1.921fb54442d18p+1},
    {Fn::Atan2, 0.0, 0x1.0000000000000p+0, 0.0},
    {Fn::Atan2, -0.0, 0x1.0000000000000p+0, -0.0},
    {Fn::Atan2, 0x1.0000000000000p+0, 0.0, 0x1.921fb54442d18p+0},
    {Fn::Atan2, -0x1.0000000000000p+0, -0.0, -0x1.921fb54442d18p+0},
    {Fn::Atan2, kInf, kInf, 0x1.921fb54442d18p-1},
    {Fn::Atan2, -kInf, -kInf, -0x1.2d97c7f3321d2p+1},
    {Fn::Atan2, kInf, -0x1.0000000000000p+1, 0x1.921fb54442d18p+0},
    {Fn::Atan2, 0x1.0000000000000p+0, -kInf, 0x1.921fb54442d18p+1},
    {Fn::Atan2, -0x1.0000000000000p+0, kInf, -0.0},
    {Fn::Atan2, -0x1.0000000000000p+0, -kInf, -0x1.921fb54442d18p+1},
    {Fn::Pow, 0x1.6038000000000p+17, 0x1.0000000000000p-1, 0x1.a8a8ecd7080c3p+8},
    {Fn::Pow, 0x1.c329676ce2f13p+13, 0x1.0000000000000p-1, 0x1.e09e83630564ap+6},
    {Fn::Pow, 0x1.b6269bbe43907p+1, 0x1.0000000000000p-1, 0x1.d9a36612c6c54p+0},
    {Fn::Pow, 0x1.b000000000000p+4, 0x1.5555555555555p-2, 0x1.8000000000000p+1},
    {Fn::Pow, 0x1.0000000000000p+3, 0x1.5555555555555p-2, 0x1.0000000000000p+1},
    {Fn::Pow, 0x1.56e1fc2f8f359p-997, 0x1.5555555555555p-2, 0x1.bff2ee48e0595p-333},
    {Fn::Pow, 0x1.7e43c8800759cp+996, 0x1.5555555555555p-2, 0x1.249ad2594c33bp+332},
    {Fn::Pow, 0x1.6666666666666p-1, 0x1.5555555555555p-2, 0x1.c69b5a72f1a99p-1},
    {Fn::Pow, 0x1.0000000000000p+1, -0x1.0ca0000000000p+10, 0x0.0000000000001p-1022},
    {Fn::Pow, 0x1.0000000000000p-1, 0x1.0c8cccccccccdp+10, 0x0.0000000000001p-1022},
    {Fn::Pow, 0x1.4000000000000p+3, 0x1.3440000000000p+8, 0x1.fa788589d81d3p+1023},
    {Fn::Pow, 0x1.0000000000001p+0, 0x1.158e460913d00p+63, kInf},
    {Fn::Pow, 0x1.fffffffffffffp-1, -0x1.bc16d674ec800p+59, 0x1.2047972b728a1p+160},
    {Fn::Pow, 0x1.4f8b588e368f1p-17, 0x1.e400000000000p+5, 0x1.15940f7d1a470p-1005},
    {Fn::Pow, 0x1.199999999999ap+0, -0x1.b584ccccccccdp+12, 0x1.59de83397af4ap-963},
    {Fn::Pow, 0x1.0000000000000p+1, -0x1.0c80000000000p+10, 0x0.0000000000001p-1022},
    {Fn::Pow, 0x1.0000000000000p+1, -0x1.0cc0000000000p+10, 0.0},
    {Fn::Pow, 0x1.4000000000000p+3, 0x1.3480000000000p+8, kInf},
    {Fn::Pow, -0x1.0000000000000p+1, 0x1.8000000000000p+1, -0x1.0000000000000p+3},
    {Fn::Pow, -0x1.0000000000000p+1, -0x1.0000000000000p+1, 0x1.0000000000000p-2},
    {Fn::Pow, -0x1.0000000000000p+3, 0x1.5555555555555p-2, kNaN},
    {Fn::Pow, -0.0, -0x1.0000000000000p+0, -kInf},
    {Fn::Pow, 0.0, -0x1.0000000000000p+0, kInf},
    {Fn::Pow, -0.0, -0x1.0000000000000p+1, kInf},
    {Fn::Pow, -0.0, 0x1.8000000000000p+1, -0.0},
    {Fn::Pow, -0.0, 0x1.0000000000000p-1, 0.0},
    {Fn::Pow, 0.0, -kInf, kInf},
    {Fn::Pow, -kInf, -0x1.8000000000000p+1, -0.0},
    {Fn::Pow, -kInf, 0x1.8000000000000p+1, -kInf},
    {Fn::Pow, -kInf, 0x1.0000000000000p+1, kInf},
    {Fn::Pow, kInf, -0x1.0000000000000p-1, 0.0},
    {Fn::Pow, -0x1.0000000000000p+0, kInf, 0x1.0000000000000p+0},
    {Fn::Pow, -0x1.0000000000000p+0, -kInf, 0x1.0000000000000p+0},
    {Fn::Pow, 0x1.0000000000000p-1, -kInf, kInf},
    {Fn::Pow, 0x1.0000000000000p-1, kInf, 0.0},
    {Fn::Pow, 0x1.0000000000000p+1, kInf, kInf},
    {Fn::Pow, 0x1.0000000000000p+1, -kInf, 0.0},
    {Fn::Pow, kNaN, 0.0, 0x1.0000000000000p+0},
    {Fn::Pow, 0x1.0000000000000p+0, kNaN, 0x1.0000000000000p+0},
    {Fn::Pow, kNaN, 0x1.0000000000000p+0, kNaN},
    {Fn::Pow, -0x1.8000000000000p+0, 0x1.7e43c8800759cp+996, kInf},
    {Fn::Pow, -0x1.8000000000000p+0, 0x1.7e43c8800759dp+996, kInf},
    {Fn::Pow, 0x1.428b1d3020000p+35, 0x1.8000000000000p+0, 0x1.00011add69b20p+53},
    {Fn::Pow, 0x1.6a09e6c000000p+26, 0x1.0000000000000p+1, 0x1.0000007c84becp+53},
    {Fn::Pow, 0x1.8000000000000p+1, 0x1.1000000000000p+5, 0x1.d9fe779881944p+53},
    {Fn::Pow, 0x1.be44000000000p+14, 0x1.4000000000000p+0, 0x1.6a97400000000p+18},
    {Fn::Pow, 0x1.5295697790400p+42, 0x1.4000000000000p+0, 0x1.00bf8c99ca428p+53},
    {Fn::Pow, 0x1.5454c74144400p+42, 0x1.4000000000000p+0, 0x1.0267deca2e322p+53},
    {Fn::Pow, 0x1.5cb6ac9587420p+47, 0x1.2000000000000p+0, 0x1.4c5e1c7e84eaep+53},
    {Fn::Pow, 0x1.c3648a437c020p+47, 0x1.2000000000000p+0, 0x1.bc56f81a6e120p+53},
    {Fn::Pow, 0x1.428b1d3020000p-5, 0x1.8000000000000p+0, 0x1.00011add69b20p-7},
    {Fn::Hypot, 0x1.60487d83ff036p+0, -0x1.483521033ca32p+0, 0x1.e17b0bc1559dfp+0},
    {Fn::Hypot, -0x1.2020d6df20ec8p+6, -0x1.fd172dcded70dp+5, 0x1.8076542e18763p+6},
    {Fn::Hypot, 0x1.46afb4fa3c020p-7, 0x1.82312753e0980p-8, 0x1.7b7c8e7fb61bbp-7},
    {Fn::Hypot, 0x1.1ccf385ebc8a0p+1023, 0x1.1ccf385ebc8a0p+1023, 0x1.92c80954c51f5p+1023},
    {Fn::Hypot, 0x0.012688b70e62bp-1022, 0x0.03739a252b281p-1022, 0x0.03a365ff2ea11p-1022},
    {Fn::Hypot, 0x0.00000000007e8p-1022, 0x1.56e1fc2f8f359p-997, 0x1.56e1fc2f8f359p-997},
    {Fn::Hypot, 0x1.0000000000000p+0, 0x1.5798ee2308c3ap-27, 0x1.0000000000000p+0},
    {Fn::Hypot, -0x1.74929a1dbe8e0p+0, -0x1.1ab94f64d7f78p+0, 0x1.d3b32b2c2f95bp+0},
    {Fn::Hypot, -0x1.329f72bdc372ep+0, 0x1.4dc82c708364cp+1, 0x1.6f4eb57aeb357p+1},
    {Fn::Hypot, -0x1.3c85a9c2db87cp+1, 0x1.4cd3bf12932bcp-1, 0x1.4746ac272d108p+1},
    {Fn::Hypot, 0x1.0000000000000p+0, 0x1.0000000000000p-26, 0x1.0000000000000p+0},
    {Fn::Hypot, 0x1.0000000000000p+0, 0x1.8000000000000p-27, 0x1.0000000000000p+0},
    {Fn::Hypot, 0x1.fffffffffffffp+1023, 0x1.0000000000000p+0, 0x1.fffffffffffffp+1023},
    {Fn::Hypot, 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023, kInf},
    {Fn::Hypot, 0x1.0000000000000p-1022, 0x1.0000000000000p-1022, 0x1.6a09e667f3bcdp-1022},
    {Fn::Hypot, 0x1.8000000000000p+1, 0x1.0000000000000p+2, 0x1.4000000000000p+2},
    {Fn::Hypot, -0x0.0000000000003p-1022, 0x0.0000000000004p-1022, 0x0.0000000000005p-1022},
    {Fn::Hypot, kInf, kNaN, kInf},
    {Fn::Hypot, kNaN, -kInf, kInf},
    {Fn::Hypot, -0.0, -0x1.4000000000000p+1, 0x1.4000000000000p+1},
    {Fn::Hypot, 0.0, -0.0, 0.0},
    {Fn::Hypot, 0x1.800000e8085abp+52, 0x1.fffffed9faa3cp+52, 0x1.3fffffd0005cep+53},
    {Fn::Hypot, 0x1.800001428ad49p+52, 0x1.ffffffe982108p+52, 0x1.40000057c4134p+53},
    {Fn::Log2, 0x1.4fb2726ede9e4p+4, 0.0, 0x1.190668554f0c6p+2},
    {Fn::Log2, 0x1.7812ef0b19d0dp-2, 0.0, -0x1.71f3de7411b6dp+0},
    {Fn::Log2, 0x1.0000000000001p+0, 0.0, 0x1.71547652b82fdp-52},
    {Fn::Log2, 0x1.fffffffffffffp-1, 0.0, -0x1.71547652b82fep-53},
    {Fn::Log2, 0x0.012688b70e62bp-1022, 0.0, -0x1.01730dabca5f6p+10},
    {Fn::Log2, 0x1.1ccf385ebc8a0p+1023, 0.0, 0x1.ff93b176658a4p+9},
    {Fn::Log2, 0x1.8000000000000p+1, 0.0, 0x1.95c01a39fbd68p+0},
    {Fn::Log2, 0x1.0000000000000p+0, 0.0, 0.0},
    {Fn::Log2, 0x1.0000000000000p+10, 0.0, 0x1.4000000000000p+3},
    {Fn::Log2, 0.0, 0.0, -kInf},
    {Fn::Log2, -0.0, 0.0, -kInf},
    {Fn::Log2, -0x1.0000000000000p+0, 0.0, kNaN},
    {Fn::Log2, 0x0.0000000000001p-1022, 0.0, -0x1.0c80000000000p+10},
    {Fn::Log2, kInf, 0.0, kInf},
    {Fn::Exp2, -0x1.0ca0000000000p+10, 0.0, 0x0.0000000000001p-1022},
    {Fn::Exp2, -0x1.0cbf5c28f5c29p+10, 0.0, 0x0.0000000000001p-1022},
    {Fn::Exp2, -0x1.ff40000000000p+9, 0.0, 0x0.b504f333f9de6p-1022},
    {Fn::Exp2, 0x1.ffc0000000000p+9, 0.0, 0x1.6a09e667f3bcdp+1023},
    {Fn::Exp2, 0x1.0000000000000p-1, 0.0, 0x1.6a09e667f3bcdp+0},
    {Fn::Exp2, -0x1.0000000000000p-2, 0.0, 0x1.ae89f995ad3adp-1},
    {Fn::Exp2, 0x1.b7cdfd9d7bdbbp-34, 0.0, 0x1.000000004c366p+0},
    {Fn::Exp2, 0x1.6a09e667f3bcdp-1, 0.0, 0x1.a1ed48c0d3951p+0},
    {Fn::Exp2, -0x1.0cc0000000000p+10, 0.0, 0.0},
    {Fn::Exp2, -0x1.0d00000000000p+10, 0.0, 0.0},
    {Fn::Exp2, -0x1.0c80000000000p+10, 0.0, 0x0.0000000000001p-1022},
    {Fn::Exp2, 0x1.0000000000000p+10, 0.0, kInf},
    {Fn::Exp2, -0.0, 0.0, 0x1.0000000000000p+0},
    {Fn::Exp2, 0x1.4000000000000p+3, 0.0, 0x1.0000000000000p+10},
    {Fn::Exp2, -kInf, 0.0, 0.0},
    {Fn::Exp2, kInf, 0.0, kInf},
    {Fn::Cbrt, 0x1.74c72a8e14cf2p-20, 0.0, 0x1.6d956838a12d0p-7},
    {Fn::Cbrt, 0x1.0c7868bfaf13cp-56, 0.0, 0x1.47b1b6e6ee06ap-19},
    {Fn::Cbrt, 0x1.a4a78960be842p-111, 0.0, 0x1.2e16d2eef2a53p-37},
    {Fn::Cbrt, 0x1.75c26a5da815bp-1, 0.0, 0x1.cd02a7b06be4dp-1},
    {Fn::Cbrt, -0x1.0000000000000p+1, 0.0, -0x1.428a2f98d728bp+0},
    {Fn::Cbrt, 0x0.0000000000001p-1022, 0.0, 0x1.0000000000000p-358},
    {Fn::Cbrt, 0x1.1ccf385ebc8a0p+1023, 0.0, 0x1.09438d5a385e9p+341},
    {Fn::Cbrt, -0x0.012688b70e62bp-1022, 0.0, -0x1.a9d1b0b5d7427p-344},
    {Fn::Cbrt, 0x1.b000000000000p+4, 0.0, 0x1.8000000000000p+1},
    {Fn::Cbrt, -0x1.0000000000000p+3, 0.0, -0x1.0000000000000p+1},
    {Fn::Cbrt, -0.0, 0.0, -0.0},
    {Fn::Cbrt, kInf, 0.0, kInf},
    {Fn::Cbrt, -kInf, 0.0, -kInf},
    {Fn::Acos, 0x1.0000000000000p-1, 0.0, 0x1.0c152382d7366p+0},
    {Fn::Acos, -0x1.0000000000000p-1, 0.0, 0x1.0c152382d7366p+1},
    {Fn::Acos, 0.0, 0.0, 0x1.921fb54442d18p+0},
    {Fn::Acos, -0x1.fffffffffffffp-1, 0.0, 0x1.921fb52442d18p+1},
    {Fn::Acos, 0x1.fffffffffffffp-1, 0.0, 0x1.0000000000000p-26},
    {Fn::Acos, 0x1.56e1fc2f8f359p-997, 0.0, 0x1.921fb54442d18p+0},
    {Fn::Acos, -0x1.0000000000000p+0, 0.0, 0x1.921fb54442d18p+1},
    {Fn::Acos, 0x1.999999999999ap-4, 0.0, 0x1.787b22ce3f590p+0},
    {Fn::Acos, 0x1.0000000000000p+0, 0.0, 0.0},
    {Fn::Acos, 0x1.0000000000001p+0, 0.0, kNaN},
    {Fn::Acos, -0x1.0000000000000p+1, 0.0, kNaN},
};

double Evaluate(Fn fn, double a, double b)
{
    // Through volatile, so that nothing is folded at compile time.
    volatile double x = a, y = b;
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when Fn grows.
    switch (fn) {
    case Fn::Sin: return correct::Sin(x);
    case Fn::Cos: return correct::Cos(x);
    // Despite its name, x holds the ordinate here, because it was filled from a. The row {1, −∞}
    // is therefore a point far out to the left and gives π; swapping the arguments would break
    // such rows.
    case Fn::Atan2: return correct::Atan2(x, y);
    case Fn::Pow: return correct::Pow(x, y);
    case Fn::Hypot: return correct::Hypot(x, y);
    case Fn::Log2: return correct::Log2(x);
    case Fn::Exp2: return correct::Exp2(x);
    case Fn::Cbrt: return correct::Cbrt(x);
    case Fn::Acos: return correct::Acos(x);
    }
    // Reached when fn matches no case. The NaN then fails every row that expects a number, but it
    // would satisfy a row that expects NaN.
    return kNaN;
}

const char* Name(Fn fn)
{
    // The enumerator's value is the index, so this list must stay in the order of Fn and grow with
    // it. A missing entry would read past the end of the array.
    static const char* const names[] = {"sin", "cos", "atan2", "pow", "hypot", "log2", "exp2", "cbrt", "acos"};
    return names[static_cast<int>(fn)];
}

// Comparing bit patterns is stricter than comparing doubles: it tells −0.0 from +0.0 and shows a
// difference of a single last-place unit. Two NaNs may well differ in bits, so callers that expect
// NaN have to handle it before coming here.
std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }

TEST(CorrectMath, MatchesIndependentlyComputedValuesBitForBit)
{
    for (const FunctionCase& c : kFunctionCases) {
        const double got = Evaluate(c.fn, c.a, c.b);
        // NaN rows are sorted out first, since a NaN has many bit patterns and which of them a
        // function returns is not part of the expectation.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(got)) << Name(c.fn) << "(" << std::hexfloat << c.a << ", " << c.b << ") = " << got;
        } else {
            EXPECT_EQ(Bits(got), Bits(c.expected))
                << Name(c.fn) << "(" << std::hexfloat << c.a << ", " << c.b << ") = " << got << ", not " << c.expected;
        }
    }
}

// This checks agreement between the two ways in, not accuracy; the table test pins the values
// themselves. The arguments mix a huge one, a negative zero, the double nearest π/2, the smallest
// subnormal and ordinary values of both signs.
TEST(CorrectMath, SinAndCosAreTheValuesOfSinCos)
{
    for (const double x : {1e22, -0.0, 0x1.921fb54442d18p+0, 5e-324, 2.2139155424362236, -7.5}) {
        double s = 0.0, c = 0.0;
        correct::SinCos(x, s, c);
        EXPECT_EQ(Bits(s), Bits(correct::Sin(x))) << x;
        EXPECT_EQ(Bits(c), Bits(correct::Cos(x))) << x;
    }
}

// The fast double-double step against the balls alone: wherever the fast step answers, the
// same bits; the public functions the balls' bits everywhere; and the fast step answers
// nearly always (it falls back only near a rounding boundary).
std::uint64_t NextRandom(std::uint64_t& state)
{
    // The state advances by a fixed odd step modulo 2^64, so it runs through every 64-bit value
    // before repeating. The wraparound is well defined for unsigned integers, and a given seed
    // yields the same sequence on every platform, which makes a failure repeatable.
    std::uint64_t z = (state += 0x9e3779b97f4a7c15);
    // The shifts and odd multiplications spread each state bit over the word. They are invertible,
    // so distinct states give distinct outputs.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

// The top 53 bits form an integer that a double holds exactly, and 2^-53 scales it into [0, 1).
// For lo = −3 and hi = 3 the integer 2^52 gives −3 + 6·0.5 = 0. The final addition rounds, so hi
// itself can't be ruled out as a result.
double Uniform(std::uint64_t& state, double lo, double hi)
{
    return lo + (hi - lo) * static_cast<double>(NextRandom(state) >> 11) * 0x1p-53;
}

// Compares three routes at one argument: the fast step, the balls and the public SinCos, with the
// balls as reference. decided rises by one when the fast step settles both values; it is the
// caller's running count and is never reset here.
void ExpectSinCosAgree(double x, int& decided)
{
    double s = 0.0, c = 0.0, bs = 0.0, bc = 0.0;
    bool haveSine = false, haveCosine = false;
    correct::detail::FastSinCos(x, s, c, haveSine, haveCosine);
    correct::detail::BallSinCos(x, bs, bc);
    // Sine and cosine are decided separately, since one can lie near a rounding boundary while the
    // other does not. An undecided output is not examined, because its flag says it holds no
    // answer.
    if (haveSine) {
        EXPECT_EQ(Bits(s), Bits(bs)) << "fast sin " << std::hexfloat << x;
    }
    if (haveCosine) {
        EXPECT_EQ(Bits(c), Bits(bc)) << "fast cos " << std::hexfloat << x;
    }
    decided += haveSine && haveCosine;
    // The public function is compared whether or not the fast step answered, so arguments it
    // declines still test the fallback.
    double ps = 0.0, pc = 0.0;
    correct::SinCos(x, ps, pc);
    EXPECT_EQ(Bits(ps), Bits(bs)) << "sin " << std::hexfloat << x;
    EXPECT_EQ(Bits(pc), Bits(bc)) << "cos " << std::hexfloat << x;
}

TEST(CorrectMath, FastStepOfSinCosGivesTheBallsBits)
{
    std::uint64_t state = 1;
    int decided = 0, count = 0;
    for (int i = 0; i < 3000; ++i, ++count) {
        // Three kinds of argument take turns: one full circle, the whole span up to 2^10 in size,
        // and small values spread evenly over the exponents. The last kind takes [0.5, 1) and
        // scales it by 2^0 down to 2^−26, which reaches 2^−27.
        const double x = i % 3 == 0 ? Uniform(state, 0.0, 6.283185307179586)
                         : i % 3 == 1 ? Uniform(state, -1024.0, 1024.0)
                                      : std::ldexp(Uniform(state, 0.5, 1.0), -static_cast<int>(NextRandom(state) % 27));
        ExpectSinCosAgree(x, decided);
    }
    // At most one argument in a hundred may be left undecided: 2970 of 3000 must be settled.
    // Without this, a fast step that always declined would pass every bit comparison.
    EXPECT_GE(decided, count - count / 100);
    // The range's ends, around 2^-27 and 2^10, and the doubles nearest kπ/2 (the reduced
    // argument tiny, the value near 0 or 1), which the fast step decides as well.
    int ignored = 0;
    for (const double x : {0x1p-27, 0x1.fffffffffffffp-28, 0x1.0000000000001p-27, 0x1p10, 0x1.0000000000001p10,
                           0x1.fffffffffffffp9, -0x1p10, 0x1.921fb54442d18p+10, 0x1.921fb54442d18p+9}) {
        // The count gathered here is not asserted, because some of these arguments lie just
        // outside the range. Their bits must still agree.
        ExpectSinCosAgree(x, ignored);
    }
    int nearMultiples = 0;
    for (int k = 1; k <= 652; ++k) {
        const double x = k * 1.5707963267948966192;
        // The product carries the rounding of the constant and of the multiplication, together
        // less than one unit in the last place. The double nearest kπ/2 is therefore x or one of
        // its two neighbours, and trying all three is sure to hit it. The last k gives about
        // 1024.16, slightly past 2^10.
        ExpectSinCosAgree(x, nearMultiples);
        ExpectSinCosAgree(std::nextafter(x, 0.0), nearMultiples);
        ExpectSinCosAgree(std::nextafter(x, 2048.0), nearMultiples);
    }
    // Three arguments for each k make 1956, and integer division allows 19 misses, so at least
    // 1937 must be decided.
    EXPECT_GE(nearMultiples, 3 * 652 - 3 * 652 / 100);
}

TEST(CorrectMath, FastStepsOfAtan2PowLog2Exp2CbrtGiveTheBallsBits)
{
    std::uint64_t state = 2;
    int decided = 0, count = 0;
    for (int i = 0; i < 2000; ++i) {
        // One variable receives the result of each fast step in turn, so it may be read only
        // inside the branch where that step returned true. Outside it may hold the previous
        // function's value.
        double out = 0.0;
        // The declarators are initialised from left to right, so y takes the first random number
        // and x the second. Drawn inside a call's argument list, their order would be unspecified
        // and the sequence could differ between compilers.
        const double y = Uniform(state, -3.0, 3.0), x = Uniform(state, -3.0, 3.0);
        const double expected = correct::detail::BallAtan2(y, x);
        if (correct::detail::FastAtan2(y, x, out)) {
            EXPECT_EQ(Bits(out), Bits(expected)) << "fast atan2 " << std::hexfloat << y << " " << x;
            ++decided;
        }
        EXPECT_EQ(Bits(correct::Atan2(y, x)), Bits(expected)) << "atan2 " << std::hexfloat << y << " " << x;
        // Drawing the logarithm evenly gives each power of two between 2^−12 and 2^12 the same
        // weight. std::exp2 may differ in the last bit between platforms, which does no harm:
        // every route is given the same base, and the reference is computed from it.
        const double base = std::exp2(Uniform(state, -12.0, 12.0));
        // Half the rounds use the cube root's exponent, the others anything up to ±20. The power
        // stays between about 2^−240 and 2^240, so overflow and subnormal results don't arise
        // here.
        const double exponent = i % 2 == 0 ? 0.3333333333333333 : Uniform(state, -20.0, 20.0);
        const double power = correct::detail::BallPow(base, exponent);
        if (correct::detail::FastPowRounded(base, exponent, out)) {
            EXPECT_EQ(Bits(out), Bits(power)) << "fast pow " << std::hexfloat << base << " " << exponent;
            ++decided;
        }
        EXPECT_EQ(Bits(correct::Pow(base, exponent)), Bits(power)) << "pow " << std::hexfloat << base << " " << exponent;
        const double logarithm = correct::detail::BallLog2(base);
        if (correct::detail::FastLog2Rounded(base, out)) {
            EXPECT_EQ(Bits(out), Bits(logarithm)) << "fast log2 " << std::hexfloat << base;
            ++decided;
        }
        const double t = Uniform(state, -30.0, 30.0);
        const double exp2 = correct::detail::BallExp2(t);
        if (correct::detail::FastExp2Rounded(t, out)) {
            EXPECT_EQ(Bits(out), Bits(exp2)) << "fast exp2 " << std::hexfloat << t;
            ++decided;
        }
        const double root = correct::detail::BallCbrt(base);
        if (correct::detail::FastCbrtRounded(base, out)) {
            EXPECT_EQ(Bits(out), Bits(root)) << "fast cbrt " << std::hexfloat << base;
            ++decided;
        }
        // The cube root from its exact residual, over every exponent (subnormals too).
        const double wide = std::ldexp(Uniform(state, 1.0, 2.0), -1074 + static_cast<int>(NextRandom(state) % 2098));
        // The exponent runs from −1074 to 1023. At the bottom, ldexp rounds the value to one or
        // two of the smallest subnormals. Just the residual step is compared on these arguments,
        // not the public Cbrt.
        if (correct::detail::ResidualCbrtRounded(wide, out)) {
            EXPECT_EQ(Bits(out), Bits(correct::detail::BallCbrt(wide))) << "residual cbrt " << std::hexfloat << wide;
            ++decided;
        }
        // Six fast steps were tried in this round: atan2, pow, log2, exp2 and the two for the cube
        // root. A step added to or removed from the loop must change this number, or the share
        // checked at the end is wrong.
        count += 6;
    }
    // Exact cubes, their neighbours and the ends of the range.
    for (double m = 1.0; m < 2000.0; m += 7.0) {
        // m is a whole number below 2000, so its cube stays below 8e9 and is exact. That makes m
        // itself the expected root, a reference that doesn't depend on the balls.
        const double cube = m * m * m;
        for (const double x : {cube, std::nextafter(cube, 0.0), std::nextafter(cube, INFINITY)}) {
            double out = 0.0;
            // Unlike in the random rounds, the residual step must answer here. ASSERT ends the
            // test on a refusal, so out is never compared when nothing has been written to it.
            ASSERT_TRUE(correct::detail::ResidualCbrtRounded(x, out)) << std::hexfloat << x;
            EXPECT_EQ(Bits(out), Bits(x == cube ? m : correct::detail::BallCbrt(x))) << std::hexfloat << x;
        }
    }
    // The ends of the subnormal, normal and finite ranges, then 8 and the double just below it.
    // The smallest subnormal has an exact root, since 2^−1074 = (2^−358)³.
    for (const double x : {0x1p-1074, 0x1.fffffffffffffp1023, 0x1p-1022, 0x1.fffffffffffffp-1023, 8.0, 0x1.fffffffffffffp2}) {
        double out = 0.0;
        ASSERT_TRUE(correct::detail::ResidualCbrtRounded(x, out)) << std::hexfloat << x;
        EXPECT_EQ(Bits(out), Bits(correct::detail::BallCbrt(x))) << std::hexfloat << x;
    }
    // Ratios of the parts from 2^-27 down to 2^-900 (an imaginary part that is a rounding
    // error), in all four quadrants and both octants of each.
    for (int i = 0; i < 800; ++i) {
        const double tiny = std::ldexp(Uniform(state, 1.0, 2.0), -27 - static_cast<int>(NextRandom(state) % 874));
        const double big = Uniform(state, 0.5, 3.0) * (i % 2 == 0 ? 1.0 : -1.0);
        // Eight values of i in a row give all the combinations: i % 4 decides which part is tiny,
        // i % 8 the sign of the tiny one and i % 2 the sign of the big one. For i = 1, y is tiny
        // and positive and x negative, an angle just below π; for i = 6, y is big and x slightly
        // negative, just past π/2.
        const double y = i % 4 < 2 ? tiny * (i % 8 < 4 ? 1.0 : -1.0) : big;
        const double x = i % 4 < 2 ? big : tiny * (i % 8 < 4 ? 1.0 : -1.0);
        const double expected = correct::detail::BallAtan2(y, x);
        double out = 0.0;
        if (correct::detail::FastAtan2(y, x, out)) {
            EXPECT_EQ(Bits(out), Bits(expected)) << "fast atan2 " << std::hexfloat << y << " " << x;
            ++decided;
        }
        EXPECT_EQ(Bits(correct::Atan2(y, x)), Bits(expected)) << "atan2 " << std::hexfloat << y << " " << x;
        ++count;
    }
    // The loop of 2000 rounds contributes 12000 attempts and the ratios 800 more, so at least
    // 12672 of the 12800 must be decided. The exact cubes and range ends add nothing to either
    // count.
    EXPECT_GE(decided, count - count / 100);
    // Near 1 (log2 small, the table's r = 1), tiny and huge ratios of atan2's parts.
    for (const double x : {0x1.0000000000001p0, 0x1.fffffffffffffp-1, 0x1.0000000001p0, 0x1.6a09e667f3bcdp0,
                           0x1.6a09e667f3bccp0, 0x1p-1074, 0x1.fffffffffffffp1023}) {
        EXPECT_EQ(Bits(correct::Log2(x)), Bits(correct::detail::BallLog2(x))) << std::hexfloat << x;
        EXPECT_EQ(Bits(correct::Cbrt(x)), Bits(correct::detail::BallCbrt(x))) << std::hexfloat << x;
        EXPECT_EQ(Bits(correct::Atan2(x, 1.0)), Bits(correct::detail::BallAtan2(x, 1.0))) << std::hexfloat << x;
        // Negating x puts the point in the second quadrant, where the result is taken from π: the
        // smallest x gives an angle near π/2 and the largest one near π.
        EXPECT_EQ(Bits(correct::Atan2(1.0, -x)), Bits(correct::detail::BallAtan2(1.0, -x))) << std::hexfloat << x;
    }
}

TEST(CorrectMath, FastStepOfPowLeavesExactMidpointsToTheBalls)
{
    // (a²)^1.5 = a³, a midpoint between two doubles where a is odd and a³ has 54 bits: no
    // error bound is small enough for the fast step to decide it, and the exact check
    // behind the balls rounds it to even.
    int checked = 0;
    // The start is odd and the step 1234 is even, so a stays odd. Below 2^18 the square fits in 36
    // bits and a * a is exact, so the argument passed to pow is the true square.
    for (double a = 208065.0; a < 262144.0; a += 2.0 * 617.0) {
        const double cube = a * a * a; // rounded: 54 bits
        // From 2^53 to 2^54 the doubles are the even integers, so an odd cube lies halfway between
        // two of them. A cube below 2^53 would be a double itself and no midpoint.
        if (!(cube >= 0x1p53)) continue;
        double out = 0.0;
        // Declining is the required outcome. For a = 208065 the cube is 9007351116674625, halfway
        // between …624 and …626, and an approximation with any error margin covers both sides of
        // the tie.
        EXPECT_FALSE(correct::detail::FastPowRounded(a * a, 1.5, out)) << a;
        EXPECT_EQ(Bits(correct::Pow(a * a, 1.5)), Bits(correct::detail::BallPow(a * a, 1.5))) << a;
        ++checked;
    }
    // Keeps the test from passing with nothing checked, should the loop's bounds or the condition
    // above ever let too few values through.
    EXPECT_GT(checked, 20);
}

// Power with the correctly rounded pow, atan2, cos and sin, bit for bit, at arguments where
// one platform function of glibc 2.36 in their place changes a bit: pow (rows 1–2), atan2
// (3–4), sin or cos (5–6).
struct PowerCase {
    // The base a is raised to the real power n. expected holds both parts, and they are compared
    // as bits, so the sign of a zero counts.
    CComplex a;
    double n;
    CComplex expected;
};

// The second row shows the path through Power: the angle of about −0.639 is below zero and moves
// to about 5.644, and half of that, 2.822, lies in the second quadrant, hence the negative real
// part. In the last row the angle is 0, so the cosine is 1 and pow's result reaches the real part
// unchanged.
const PowerCase kPowerCases[] = {
    {{-0.81874687059654061, 0.026691415231216098}, 0.3333333333333333, {0x1.e80d84ac5483bp-2, 0x1.9c42181e520c4p-1}},
    {{1.8668101822042864, -1.3869320140267853}, 0.5, {-0x1.72a530ccf8bcdp+0, 0x1.ea76a349d8d75p-2}},
    {{1.7829317136454002, -2.4525909475402239}, 0.3333333333333333, {-0x1.344847a490b69p-2, 0x1.6a6d4a4ff9d4bp+0}},
    {{0.84048377870013136, 2.6664769251516542}, 0.5, {0x1.592fc91ebfa6p+0, 0x1.fa3f9e0039351p-1}},
    {{-1.780275436923864, -0.58893859778904289}, 0.3333333333333333, {0x1.ff8de59e04d3dp-2, 0x1.209e8158ce342p+0}},
    {{-1.1120668652174333, 2.7377888093587242}, 0.5, {0x1.eb7ce8544de2ep-1, 0x1.6d0ff52515a3p+0}},
    // pow(180336, 0.5): 0x1.a8a8ecd7080c3p+8 correctly rounded, glibc's pow gives ...c2.
    {{180336.0, 0.0}, 0.5, {0x1.a8a8ecd7080c3p+8, 0.0}},
};

TEST(Power, UsesTheCorrectlyRoundedFunctions)
{
    // Each row goes through the whole chain of functions, so one wrong last bit in any of them can
    // surface in either part. Both parts are checked because a slip in sin or cos alone may leave
    // the other part intact.
    for (const PowerCase& c : kPowerCases) {
        const CComplex z = Power(Opaque(c.a), c.n);
        EXPECT_EQ(Bits(z.re), Bits(c.expected.re)) << std::hexfloat << c.a.re << " " << c.a.im << " ^ " << c.n;
        EXPECT_EQ(Bits(z.im), Bits(c.expected.im)) << std::hexfloat << c.a.re << " " << c.a.im << " ^ " << c.n;
    }
}

TEST(Modulus, IsCorrectlyRounded)
{
    // glibc 2.36's hypot gives 0x1.e17b0bc1559dep+0 and 0x1.8076542e18764p+6.
    EXPECT_EQ(Bits(Modulus(Opaque({1.3761061141258444, -1.2820606835272312}))), Bits(0x1.e17b0bc1559dfp+0));
    // Both results equal those of the first two Hypot rows in kFunctionCases, here reached through
    // Modulus. The second point has two negative parts, and their signs drop out in the squares.
    EXPECT_EQ(Bits(Modulus(Opaque({-72.032069670090209, -63.636317833717932}))), Bits(0x1.8076542e18763p+6));
}

} // namespace
