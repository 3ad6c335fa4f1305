// Accuracy of SolveEquation and of Eigen's companion-matrix solver on the corpus, per family.
//
// The error of one equation is the corpus's measure: the largest distance between a
// computed root and its reference root under the best pairing, relative to the largest
// reference root's modulus (absolute when all reference roots are zero). Prints one
// table; with --worst also the worst equation of each family for Velquor.
#include "support/SolverCorpus.h"

#include "bench/BenchRoots.h"
#include "math/CComplex.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Tally {
    int count = 0;
    double worst = 0.0;
    int worstLine = 0;
    int above1e9 = 0;
    int above1e6 = 0;

    void Add(double error, int line)
    {
        ++count;
        if (!(error <= worst)) {
            worst = error;
            worstLine = line;
        }
        above1e9 += !(error <= 1e-9);
        above1e6 += !(error <= 1e-6);
    }
};

struct FamilyRow {
    int degree = 0;
    Tally velquor;
    Tally eigen;
};

} // namespace

int main(int argc, char** argv)
{
    const bool showWorst = argc > 1 && std::strcmp(argv[argc - 1], "--worst") == 0;
    const std::vector<CorpusCase> corpus = LoadSolverCorpus(CorpusPath(argc, argv));

    std::vector<std::string> order;
    std::map<std::string, FamilyRow> rows;
    FamilyRow total;
    for (const CorpusCase& c : corpus) {
        if (c.degree == 0) continue;
        if (!rows.count(c.family)) order.push_back(c.family);
        FamilyRow& row = rows[c.family];
        row.degree = c.degree;
        const double v = RelativeRootError(FormulaRoots(c.coefficients, c.degree), c.reference);
        const double e = RelativeRootError(EigenRoots(c.coefficients, c.degree), c.reference);
        row.velquor.Add(v, c.line);
        row.eigen.Add(e, c.line);
        total.velquor.Add(v, c.line);
        total.eigen.Add(e, c.line);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](const std::string& x, const std::string& y) { return rows[x].degree > rows[y].degree; });

    std::printf("### Accuracy (relative root error, best pairing)\n\n");
    std::printf("| family | degree | equations | Velquor max | > 1e-9 | > 1e-6 | Eigen max | > 1e-9 | > 1e-6 |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    auto print = [](const char* name, const char* degree, const FamilyRow& row) {
        std::printf("| %s | %s | %d | %.2e | %d | %d | %.2e | %d | %d |\n", name, degree, row.velquor.count,
                    row.velquor.worst, row.velquor.above1e9, row.velquor.above1e6, row.eigen.worst,
                    row.eigen.above1e9, row.eigen.above1e6);
    };
    for (const std::string& family : order) {
        print(family.c_str(), std::to_string(rows[family].degree).c_str(), rows[family]);
    }
    print("**all**", "", total);

    if (showWorst) {
        std::printf("\n| family | worst Velquor line | error | worst Eigen line | error |\n|---|---:|---:|---:|---:|\n");
        for (const std::string& family : order) {
            const FamilyRow& row = rows[family];
            std::printf("| %s | %d | %.2e | %d | %.2e |\n", family.c_str(), row.velquor.worstLine, row.velquor.worst,
                        row.eigen.worstLine, row.eigen.worst);
        }
    }
    return 0;
}
