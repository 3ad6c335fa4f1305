// velquor_solve_many through the shared library, on equations read from a file of raw
// doubles (N×5 complex numbers, real and imaginary parts interleaved, as numpy's
// complex128 writes them): the C side of bench/python_bench.py's comparison.
//
//     velquor_many_bench FILE THREADS ROUNDS    prints the median ns per equation
#include "velquor/velquor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: velquor_many_bench FILE THREADS ROUNDS\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<velquor_complex> c;
    velquor_complex z;
    while (in.read(reinterpret_cast<char*>(&z), sizeof z)) c.push_back(z);
    const std::size_t n = c.size() / 5;
    const int threads = std::atoi(argv[2]);
    const int rounds = std::max(1, std::atoi(argv[3]));
    // Answers in slices, as a program with a million of them would keep them.
    constexpr std::size_t kSlice = 65536;
    std::vector<velquor_answer> answers(std::min(n, kSlice));
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t at = 0; at < n; at += kSlice) {
            const std::size_t m = std::min(kSlice, n - at);
            velquor_solve_many(m, c.data() + 5 * at, 0, answers.data(), threads);
        }
        times.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f\n", times[times.size() / 2] / static_cast<double>(n));
    return 0;
}
