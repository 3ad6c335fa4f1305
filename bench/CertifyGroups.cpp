// The certified solve one equation at a time: how long each hard equation takes, and the
// certification's instruction count per group under callgrind.
//
//     velquor_certify_groups --slowest             per family of the hard equations: the
//                                                   median and slowest time of one equation
//                                                   and how many escalated
//     velquor_certify_groups GROUP ROUNDS [MODE]   certifies the group ROUNDS times (for
//                                                   callgrind; GROUP is quartic, cubic or
//                                                   quadratic of the corpus, a family of
//                                                   the hard equations, real-quartics,
//                                                   sample-A to sample-F or published) and
//                                                   prints how many equations it certified;
//                                                   MODE window (the formulas, then
//                                                   CertifyRoots; the default) or batch
//                                                   (CertifyEquation)
#include "support/CertifyCases.h"
#include "support/SolverCorpus.h"

#include "bench/QuarticSamples.h"
#include "certify/Certify.h"
#include "solver/RootStore.h"
#include "solver/Solvers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Coefficients = std::array<CComplex, 5>;

double g_checksum = 0.0;

bool g_batch = false;

bool Certify(const Coefficients& c, int degree)
{
    if (g_batch) {
        const CertifiedRoots r = CertifyEquation(c);
        g_checksum += r.roots[0].value.re;
        return r.escalated;
    }
    SolveEquation(c[0], c[1], c[2], c[3], c[4]);
    const CertifiedRoots r = CertifyRoots(c, RootSlots(degree));
    g_checksum += r.roots[0].value.re;
    return r.escalated;
}

std::vector<std::pair<Coefficients, int>> Group(const std::string& name, int argc, char** argv)
{
    std::vector<std::pair<Coefficients, int>> group;
    const std::map<std::string, int> corpusGroups = {{"quartic", 4}, {"cubic", 3}, {"quadratic", 2}};
    if (const auto it = corpusGroups.find(name); it != corpusGroups.end()) {
        for (const CorpusCase& c : LoadSolverCorpus(CorpusPath(argc, argv))) {
            if (c.degree == it->second) group.emplace_back(c.coefficients, c.degree);
        }
        return group;
    }
    if (name.rfind("sample-", 0) == 0 && name.size() == 8) {
        for (const Coefficients& c : bench::QuarticSample(name[7], 2000)) group.emplace_back(c, 4);
        return group;
    }
    if (name == "published") {
        for (const Coefficients& c : bench::PublishedQuartics(VELQUOR_PUBLISHED_QUARTICS)) group.emplace_back(c, 4);
        return group;
    }
    for (const CertifyCase& c : LoadCertifyCases(CertifyCasesPath())) {
        bool real = c.degree == 4;
        for (const CComplex& k : c.coefficients) real = real && k.im == 0.0;
        if (c.family == name || (name == "real-quartics" && real)) group.emplace_back(c.coefficients, c.degree);
    }
    return group;
}

// Nanoseconds of one certified solve: the fastest of a few, so that a preemption of the
// shared machine does not count.
double TimeOne(const Coefficients& c, int degree)
{
    double best = INFINITY;
    for (int repeat = 0; repeat < 5; ++repeat) {
        const auto start = std::chrono::steady_clock::now();
        Certify(c, degree);
        const auto stop = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(stop - start).count());
    }
    return best;
}

int Slowest()
{
    std::map<std::string, std::vector<const CertifyCase*>> families;
    const std::vector<CertifyCase> cases = LoadCertifyCases(CertifyCasesPath());
    for (const CertifyCase& c : cases) families[c.family].push_back(&c);
    std::printf("### One certified solve at a time, per family of the hard equations (fastest of 5 runs each)\n\n");
    std::printf("| family | equations | median µs | slowest µs | slowest equation (line) | above 1 ms | escalated |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    for (const auto& [family, members] : families) {
        std::vector<double> times;
        double slowest = 0.0;
        int slowestLine = 0, above = 0, escalated = 0;
        for (const CertifyCase* c : members) {
            escalated += Certify(c->coefficients, c->degree) ? 1 : 0;
            const double t = TimeOne(c->coefficients, c->degree);
            times.push_back(t);
            above += t > 1e6 ? 1 : 0;
            if (t > slowest) {
                slowest = t;
                slowestLine = c->line;
            }
        }
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        std::printf("| %s | %zu | %.1f | %.1f | %d | %d | %d |\n", family.c_str(), members.size(),
                    times[times.size() / 2] / 1e3, slowest / 1e3, slowestLine, above, escalated);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--slowest") == 0) return Slowest();
    if (argc < 3) {
        std::fprintf(stderr, "usage: velquor_certify_groups --slowest | GROUP ROUNDS [CORPUS.tsv]\n");
        return 2;
    }
    g_batch = argc >= 4 && std::strcmp(argv[3], "batch") == 0;
    const auto group = Group(argv[1], argc - 2, argv + 2);
    const int rounds = std::atoi(argv[2]);
    long certified = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const auto& [c, degree] : group) {
            Certify(c, degree);
            ++certified;
        }
    }
    std::printf("%ld %g\n", certified, g_checksum);
    return 0;
}
