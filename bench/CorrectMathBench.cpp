// The correctly rounded functions (math/CorrectMath.h) against the platform's maths
// library: nanoseconds per call on 4,096 arguments of the kinds the formulas and the
// certification pass (angles in [0, 2π), moduli from 1e-3 to 1e3 raised to 1/2 and 1/3,
// parts from −3 to 3), the same arguments for both.
#include "math/CorrectMath.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// The vectors are filled in step and have equal length; Run relies on this when it indexes y by
// the size of x.
struct Arguments {
    std::vector<double> angle, modulus, part, other, positive;
};

const Arguments& Args()
{
    // Built on the first call and then shared. Run's parameters are evaluated before its timed
    // loop, so generating the values is not measured.
    static const Arguments a = [] {
        Arguments r;
        std::mt19937_64 random(20270103);
        std::uniform_real_distribution<double> angle(0.0, 6.283185307), part(-3.0, 3.0), exponent(-3.0, 3.0);
        // All draws come from one generator with a fixed seed, so adding or reordering a draw
        // changes the values that follow.
        for (int i = 0; i < 4096; ++i) {
            r.angle.push_back(angle(random));
            // Drawing the exponent evenly gives each decade equal weight: -3 gives 0.001, 0 gives
            // 1.
            r.modulus.push_back(std::pow(10.0, exponent(random)));
            r.part.push_back(part(random));
            r.other.push_back(part(random));
            // The offset keeps the argument above zero, where log2 is finite.
            r.positive.push_back(std::fabs(part(random)) + 1e-3);
        }
        return r;
    }();
    return a;
}

template <class F>
void Run(benchmark::State& state, const std::vector<double>& x, const std::vector<double>& y, F f)
{
    double sum = 0.0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < x.size(); ++i) sum += f(x[i], y[i]);
        // Makes the sum count as used; otherwise the compiler could drop the calls being timed.
        benchmark::DoNotOptimize(sum);
    }
    // One iteration is a whole pass, so 10 iterations count as 40,960 calls.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * x.size()));
}

// Both expressions are pasted into lambdas whose parameters must be called x and y.
#define PAIR(name, xs, ys, libm, correct)                                                                   \
    void BM_libm_##name(benchmark::State& s) { Run(s, Args().xs, Args().ys, [](double x, double y) { return libm; }); } \
    void BM_correct_##name(benchmark::State& s) { Run(s, Args().xs, Args().ys, [](double x, double y) { return correct; }); } \
    BENCHMARK(BM_libm_##name);                                                                              \
    BENCHMARK(BM_correct_##name);

// One-argument functions pass the same vector twice and discard y; the outer parentheses keep the
// comma from splitting the macro argument.
PAIR(sin, angle, angle, ((void)y, std::sin(x)), ((void)y, correct::Sin(x)))
PAIR(cos, angle, angle, ((void)y, std::cos(x)), ((void)y, correct::Cos(x)))
PAIR(sincos, angle, angle, ((void)y, std::sin(x) + std::cos(x)), ((void)y, [x] { double s, c; correct::SinCos(x, s, c); return s + c; }()))
PAIR(atan2, part, other, std::atan2(x, y), correct::Atan2(x, y))
PAIR(pow_half, modulus, modulus, ((void)y, std::pow(x, 0.5)), ((void)y, correct::Pow(x, 0.5)))
PAIR(pow_third, modulus, modulus, ((void)y, std::pow(x, 0.3333333333333333)), ((void)y, correct::Pow(x, 0.3333333333333333)))
PAIR(hypot, part, other, std::hypot(x, y), correct::Hypot(x, y))
PAIR(log2, positive, positive, ((void)y, std::log2(x)), ((void)y, correct::Log2(x)))
PAIR(exp2, part, part, ((void)y, std::exp2(x)), ((void)y, correct::Exp2(x)))
PAIR(cbrt, positive, positive, ((void)y, std::cbrt(x)), ((void)y, correct::Cbrt(x)))

} // namespace

BENCHMARK_MAIN();
