// The random quartic samples of the speed comparison with the published quartic solvers,
// made from their description, and the 26 published hard quartics (bench/data).
//
//   A  four real roots uniform in (−½, ½)
//   B  two real roots in (−½, ½) and a complex pair with both parts in (−½, ½)
//   C  two such complex pairs
//   D  a complex pair scaled by 10^6 beside two real roots in (−½, ½)
//   E  two complex pairs scaled by 10^6
//   F  monic, the other four coefficients uniform in (−½, ½)
//
// The coefficients are the doubles of the product of the root factors, expanded in double
// (the equation solved is the one of those doubles); the same seed gives the same sample.
#pragma once

#include "math/CComplex.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

using Quartic = std::array<CComplex, 5>;

class SampleRandom {
public:
    explicit SampleRandom(std::uint64_t seed) : m_state(seed) {}
    // Uniform in (−½, ½).
    double Half()
    {
        m_state = m_state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(m_state >> 11) * 0x1p-53 - 0.5;
    }

private:
    std::uint64_t m_state;
};

// x² − s·x + p for the pair re ± im·i: s = 2·re, p = re² + im².
inline std::array<double, 3> PairFactor(double re, double im) { return {1.0, -2.0 * re, re * re + im * im}; }

// (x² + a1·x + b1)(x² + a2·x + b2) as A..E, real.
inline Quartic FromFactors(const std::array<double, 3>& f, const std::array<double, 3>& g)
{
    const double a1 = f[1], b1 = f[2], a2 = g[1], b2 = g[2];
    return {CComplex{1.0, 0.0}, CComplex{a1 + a2, 0.0}, CComplex{b1 + b2 + a1 * a2, 0.0},
            CComplex{a1 * b2 + a2 * b1, 0.0}, CComplex{b1 * b2, 0.0}};
}

inline std::array<double, 3> RealPair(double x, double y) { return {1.0, -(x + y), x * y}; }

inline std::vector<Quartic> QuarticSample(char sample, int count, std::uint64_t seed = 2020)
{
    SampleRandom r(seed + static_cast<std::uint64_t>(sample));
    std::vector<Quartic> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        switch (sample) {
        case 'A': out.push_back(FromFactors(RealPair(r.Half(), r.Half()), RealPair(r.Half(), r.Half()))); break;
        case 'B': out.push_back(FromFactors(RealPair(r.Half(), r.Half()), PairFactor(r.Half(), r.Half()))); break;
        case 'C': out.push_back(FromFactors(PairFactor(r.Half(), r.Half()), PairFactor(r.Half(), r.Half()))); break;
        case 'D':
            out.push_back(FromFactors(RealPair(r.Half(), r.Half()), PairFactor(1e6 * r.Half(), 1e6 * r.Half())));
            break;
        case 'E':
            out.push_back(FromFactors(PairFactor(1e6 * r.Half(), 1e6 * r.Half()),
                                      PairFactor(1e6 * r.Half(), 1e6 * r.Half())));
            break;
        default:
            out.push_back({CComplex{1.0, 0.0}, CComplex{r.Half(), 0.0}, CComplex{r.Half(), 0.0},
                           CComplex{r.Half(), 0.0}, CComplex{r.Half(), 0.0}});
            break;
        }
    }
    return out;
}

// The published hard quartics, A to E, highest degree first.
inline std::vector<Quartic> PublishedQuartics(const std::string& path)
{
    std::vector<Quartic> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        Quartic q{};
        fields >> name;
        for (CComplex& c : q) fields >> c.re;
        if (fields) out.push_back(q);
    }
    return out;
}

} // namespace bench
