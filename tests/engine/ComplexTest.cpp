// CComplex's operations and Power: the documented values, signs of zero included.
#include "math/CComplex.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Hides a value from the optimiser, so that Power's library calls run at run time as
// they do in the solvers rather than being folded by the compiler.
CComplex Opaque(CComplex z)
{
    volatile double re = z.re;
    volatile double im = z.im;
    return {re, im};
}

TEST(Complex, DefaultIsPositiveZero)
{
    const CComplex z;
    EXPECT_EQ(z.re, 0.0);
    EXPECT_EQ(z.im, 0.0);
    EXPECT_FALSE(std::signbit(z.re));
    EXPECT_FALSE(std::signbit(z.im));
}

TEST(Complex, ProductAndQuotientAreExact)
{
    const CComplex product = CComplex(1, 2) * CComplex(3, 4);
    EXPECT_EQ(product.re, -5.0);
    EXPECT_EQ(product.im, 10.0);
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
    EXPECT_TRUE(std::signbit(negated.re));
    EXPECT_TRUE(std::signbit(negated.im));
    // real ÷ complex: x·re / |a|² and (x·(−1))·im / |a|².
    const CComplex inverse = 2.0 / CComplex(0, 2);
    EXPECT_EQ(inverse.re, 0.0);
    EXPECT_EQ(inverse.im, -1.0);
}

TEST(Complex, DivisionByZeroGivesNotANumberSilently)
{
    const CComplex z = CComplex(1, 1) / CComplex(0, 0);
    EXPECT_TRUE(std::isnan(z.re));
    EXPECT_TRUE(std::isnan(z.im));
    const CComplex w = CComplex(1, 0) / 0.0;
    EXPECT_TRUE(std::isinf(w.re));
    EXPECT_TRUE(std::isnan(w.im));
}

TEST(Power, SquareRootOfMinusFourUsesTheAngleInTheUpperHalf)
{
    const CComplex root = Power(Opaque(CComplex(-4, 0)), 0.5);
    EXPECT_NEAR(root.re, 1.2246467991473532e-16, 1e-30); // cos(π/2)·2, not exactly 0
    EXPECT_EQ(root.im, 2.0);
}

TEST(Power, NegativeZeroImaginaryPartShowsTheShortenedFullCircle)
{
    // atan2 gives −π; adding 6.283185307 rather than 2π leaves an angle 1.8e-10 short of π.
    const CComplex root = Power(Opaque(CComplex(-4, -0.0)), 0.5);
    EXPECT_NEAR(root.re, 1.796e-10, 1e-13);
    EXPECT_NEAR(root.im, 2.0, 1e-15);
}

TEST(Power, NegativeZeroAngleIsNotMovedToTheFullCircle)
{
    // atan2(−0, 1) is −0, which is not below zero: the square root stays 1 − 0i.
    const CComplex root = Power(Opaque(CComplex(1, -0.0)), 0.5);
    EXPECT_EQ(root.re, 1.0);
    EXPECT_EQ(root.im, 0.0);
    EXPECT_TRUE(std::signbit(root.im));
}

TEST(Power, ZeroStaysZero)
{
    for (double n : {0.5, 0.3333333333333333}) {
        const CComplex root = Power(Opaque(CComplex(0, 0)), n);
        EXPECT_EQ(root.re, 0.0) << n;
        EXPECT_EQ(root.im, 0.0) << n;
    }
}

TEST(Power, CubeRootOfMinusOneIsThePrincipalOneAtSixtyDegrees)
{
    const CComplex root = Power(Opaque(CComplex(-1, 0)), 0.3333333333333333);
    EXPECT_NEAR(root.re, 0.5, 1e-15);
    EXPECT_NEAR(root.im, 0.8660254037844386, 1e-15);
}

} // namespace
