// Solves the corpus equations of one degree a given number of times, for instruction counts under callgrind.
//
//     velquor_solve_corpus DEGREE ROUNDS [CORPUS.tsv]
// Prints how many equations it solved; bench/callgrind.sh divides the instructions that
// callgrind counts inside SolveEquation by that number.
#include "support/SolverCorpus.h"

#include "solver/RootStore.h"
#include "solver/Solvers.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: velquor_solve_corpus DEGREE ROUNDS [CORPUS.tsv]\n");
        return 2;
    }
    const int degree = std::atoi(argv[1]);
    const int rounds = std::atoi(argv[2]);
    const std::vector<CorpusCase> corpus = LoadSolverCorpus(CorpusPath(argc, argv));
    long solved = 0;
    double checksum = 0.0;
    for (int round = 0; round < rounds; ++round) {
        for (const CorpusCase& c : corpus) {
            if (c.degree != degree) continue;
            const auto& k = c.coefficients;
            SolveEquation(k[0], k[1], k[2], k[3], k[4]);
            checksum += g_quarticRoots[0].re + g_cubicRoots[0].re + g_quadraticRoots[0].re + g_linearRoot[0].re;
            ++solved;
        }
    }
    std::printf("%ld %g\n", solved, checksum);
    return 0;
}
