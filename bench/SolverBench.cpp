// Speed of SolveEquation against Eigen's companion-matrix solver on the corpus, per degree.
//
// Each benchmark iteration solves every corpus equation of one degree and copies the
// roots out (from the root store for Velquor, from the solver for Eigen), so the time per
// equation is the iteration time divided by the group's size. The headline table at the
// end gives the medians of the repetitions and the ratio Eigen / Velquor.
#include "support/SolverCorpus.h"

#include "math/CComplex.h"
#include "solver/RootStore.h"
#include "solver/Solvers.h"

#include <benchmark/benchmark.h>
#include <unsupported/Eigen/Polynomials>

#include <array>
#include <complex>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using Coefficients = std::array<CComplex, 5>;

struct DegreeGroup {
    int degree = 0;
    std::string name;
    std::vector<Coefficients> equations;
};

std::vector<DegreeGroup> g_groups;

// Root copies the benchmarks write, so that no result can be optimised away.
std::array<CComplex, 4> g_velquorOut;
std::array<std::complex<double>, 4> g_eigenOut;

const CComplex* RootSlots(int degree)
{
    switch (degree) {
    case 4: return g_quarticRoots;
    case 3: return g_cubicRoots;
    case 2: return g_quadraticRoots;
    default: return g_linearRoot;
    }
}

void BM_Velquor(benchmark::State& state, const DegreeGroup* group)
{
    const CComplex* slots = RootSlots(group->degree);
    const int degree = group->degree;
    for (auto _ : state) {
        for (const Coefficients& c : group->equations) {
            SolveEquation(c[0], c[1], c[2], c[3], c[4]);
            for (int k = 0; k < degree; ++k) g_velquorOut[k] = slots[k];
            benchmark::ClobberMemory();
        }
    }
    state.counters["equations"] = static_cast<double>(group->equations.size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * group->equations.size()));
}

// Eigen wants the polynomial in rising powers: constant term first.
template <int N>
std::vector<Eigen::Matrix<std::complex<double>, N + 1, 1>> EigenPolynomials(const DegreeGroup& group)
{
    std::vector<Eigen::Matrix<std::complex<double>, N + 1, 1>> polynomials;
    for (const Coefficients& c : group.equations) {
        Eigen::Matrix<std::complex<double>, N + 1, 1> poly;
        for (int k = 0; k <= N; ++k) poly[k] = std::complex<double>(c[4 - k].re, c[4 - k].im);
        polynomials.push_back(poly);
    }
    return polynomials;
}

template <int N>
void BM_Eigen(benchmark::State& state, const DegreeGroup* group)
{
    const auto polynomials = EigenPolynomials<N>(*group);
    Eigen::PolynomialSolver<std::complex<double>, N> solver;
    for (auto _ : state) {
        for (const auto& poly : polynomials) {
            solver.compute(poly);
            const auto& roots = solver.roots();
            for (int k = 0; k < N; ++k) g_eigenOut[k] = roots[k];
            benchmark::ClobberMemory();
        }
    }
    state.counters["equations"] = static_cast<double>(group->equations.size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * group->equations.size()));
}

// Passes everything to the console and keeps the median CPU time per equation of each
// benchmark for the headline.
class HeadlineReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerEquation;

    // Plain columns: the output is meant for files and logs as much as for a terminal.
    HeadlineReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single) continue;
            const auto equations = run.counters.find("equations");
            if (equations == run.counters.end() || equations->second.value <= 0) continue;
            const double ns = run.GetAdjustedCPUTime() * 1e9
                              / benchmark::GetTimeUnitMultiplier(run.time_unit) / equations->second.value;
            nsPerEquation[run.run_name.function_name] = ns;
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    const std::vector<CorpusCase> corpus = LoadSolverCorpus(CorpusPath(argc, argv));
    // The linear equations are left out: one division each, nothing to compare.
    const std::pair<int, const char*> degrees[] = {{4, "quartic"}, {3, "cubic"}, {2, "quadratic"}};
    for (const auto& [degree, name] : degrees) {
        DegreeGroup group;
        group.degree = degree;
        group.name = name;
        for (const CorpusCase& c : corpus) {
            if (c.degree == degree) group.equations.push_back(c.coefficients);
        }
        g_groups.push_back(std::move(group));
    }

    for (const DegreeGroup& group : g_groups) {
        benchmark::RegisterBenchmark(("velquor/" + group.name).c_str(), BM_Velquor, &group)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        const std::string eigenName = "eigen/" + group.name;
        auto* eigen = group.degree == 4   ? benchmark::RegisterBenchmark(eigenName.c_str(), BM_Eigen<4>, &group)
                      : group.degree == 3 ? benchmark::RegisterBenchmark(eigenName.c_str(), BM_Eigen<3>, &group)
                                          : benchmark::RegisterBenchmark(eigenName.c_str(), BM_Eigen<2>, &group);
        eigen->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
    }

    benchmark::Initialize(&argc, argv);
    HeadlineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n### Solver speed (median CPU time per equation)\n\n");
    std::printf("| degree | equations | Velquor ns/eq | Eigen ns/eq | Eigen / Velquor |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (const DegreeGroup& group : g_groups) {
        const auto velquor = reporter.nsPerEquation.find("velquor/" + group.name);
        const auto eigen = reporter.nsPerEquation.find("eigen/" + group.name);
        if (velquor == reporter.nsPerEquation.end() || eigen == reporter.nsPerEquation.end()) continue;
        std::printf("| %s | %zu | %.1f | %.1f | %.1f× |\n", group.name.c_str(), group.equations.size(),
                    velquor->second, eigen->second, eigen->second / velquor->second);
    }
    return 0;
}
