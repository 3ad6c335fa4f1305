// A million random quartics on every core, then one equation with a double root.
#include <velquor/velquor.hpp>

#include <array>
#include <complex>
#include <iostream>
#include <random>
#include <vector>

int main()
{
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> half(-0.5, 0.5);
    std::vector<std::array<std::complex<double>, 5>> equations(1000000);
    for (auto& e : equations) e = {1.0, half(random), half(random), half(random), half(random)};
    const std::vector<velquor::Answer> answers = velquor::solve_many(equations);
    std::size_t roots = 0;
    for (const velquor::Answer& a : answers) roots += a.roots.size();
    std::cout << answers.size() << " equations, " << roots << " roots\n";

    // (X − 1)²(X + 2): −2 once, 1 twice.
    for (const velquor::Root& root : velquor::solve(std::vector<std::complex<double>>{1.0, 0.0, -3.0, 2.0}).roots) {
        std::cout << root.value << " multiplicity " << root.multiplicity << '\n';
    }
}
