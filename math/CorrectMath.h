// Correctly rounded elementary functions: each returns the double nearest to the exact
// value of the function at its double arguments (ties to even), with the double exponent
// range (subnormal results rounded as such, ±inf past the largest double), and the
// special values of C99 Annex F (signed zeros, infinities, NaN).
//
// The closed formulas and the certification compute with these instead of the platform's
// maths library, whose pow, atan2, sin, cos, … are only nearly correctly rounded, and
// differently on each platform: a last bit that differs can change a root's sign of zero,
// the order of the roots or a bound. With these, every platform gives the same bits.
//
// Thread-safe: no shared mutable state (the ball and multiple-precision libraries behind
// them keep their caches per thread).
#pragma once

namespace correct {

double Sin(double x);
double Cos(double x);
// sin x and cos x at once (one argument reduction); the same values as Sin and Cos.
void SinCos(double x, double& sine, double& cosine);
double Atan2(double y, double x);
double Acos(double x);
double Pow(double x, double y);
double Hypot(double x, double y);
double Log2(double x);
double Exp2(double x);
double Cbrt(double x);

// The two steps behind them, for the tests: the balls alone, and the fast double-double
// step, which answers true with the correctly rounded value or false where the balls must
// decide.
namespace detail {
void BallSinCos(double x, double& sine, double& cosine); // x finite, nonzero
double BallAtan2(double y, double x);                    // y, x finite, nonzero
double BallPow(double x, double y);                      // x > 0, y finite, nonzero
double BallLog2(double x);                               // x > 0 finite, not a power of two
double BallExp2(double x);                               // x finite, not an integer
double BallCbrt(double x);                               // x finite, nonzero
bool FastSinCos(double x, double& sine, double& cosine, bool& haveSine, bool& haveCosine);
bool FastAtan2(double y, double x, double& out);
bool FastPowRounded(double x, double y, double& out);    // x > 0, y finite
bool FastLog2Rounded(double x, double& out);             // x > 0 finite
bool FastExp2Rounded(double x, double& out);             // x finite
bool FastCbrtRounded(double x, double& out);             // x > 0 finite
bool ResidualCbrtRounded(double x, double& out);         // x > 0 finite
} // namespace detail

} // namespace correct
