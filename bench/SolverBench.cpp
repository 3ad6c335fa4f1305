// Speed of the formula-only solve (SolveEquation), the certified solve (SolveEquation, then
// CertifyRoots) and Eigen's companion-matrix solver, per degree on the corpus, on the stiff
// families of the hard equations, where the formulas' roots need refining, on the real
// quartics of the hard equations, on the random quartic samples A to F and on the 26
// published hard quartics (bench/QuarticSamples.h).
//
// Each benchmark iteration solves every equation of one group and copies the roots out
// (from the root store, the certified roots or the solver), so the time per equation is the
// iteration time divided by the group's size. The headline tables at the end give the
// medians of the repetitions and the ratios.
#include "support/CertifyCases.h"
#include "support/SolverCorpus.h"

#include "bench/BenchRoots.h"
#include "bench/QuarticSamples.h"
#include "certify/Certify.h"
#include "certify/RealEstimates.h"
#include "math/CComplex.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Equations of one degree that are timed together. The name is the second half of each benchmark's
// name, as in "velquor/quartic", and the result tables look the times up under that same string,
// so the two spellings have to agree.
struct DegreeGroup {
    int degree = 0;
    std::string name;
    // Each holds A to E, highest degree first and aligned to the end: the constant is always c[4],
    // so a cubic's leading coefficient is c[1] and a quadratic's is c[2].
    std::vector<Coefficients> equations;
};

// The registered benchmarks hold pointers to these elements, so the vector must be complete before
// the first registration: a later push_back could reallocate it and leave those pointers dangling.
std::vector<DegreeGroup> g_groups;

// Root copies the benchmarks write, so that no result can be optimised away.
std::array<CComplex, 4> g_velquorOut;
std::array<CertifiedRoot, 4> g_certifiedOut;
std::array<std::complex<double>, 4> g_eigenOut;

// Times the formulas alone. One pass of the state loop solves the whole group, so the reported
// time is for the group and is divided by its size only in the reporter.
void BM_Velquor(benchmark::State& state, const DegreeGroup* group)
{
    // The address of the root store for this degree is looked up once; each SolveEquation
    // overwrites what is there, which is why the roots are copied out before the next solve.
    const CComplex* slots = RootSlots(group->degree);
    const int degree = group->degree;
    for (auto _ : state) {
        for (const Coefficients& c : group->equations) {
            SolveEquation(c[0], c[1], c[2], c[3], c[4]);
            for (int k = 0; k < degree; ++k) g_velquorOut[k] = slots[k];
            // Makes the compiler assume that all memory is read here, so the copies have to be
            // written for each equation and not just for the last one.
            benchmark::ClobberMemory();
        }
    }
    // A plain counter, neither a rate nor an average, so it reaches HeadlineReporter as the
    // group's size, the divisor for the time per equation.
    state.counters["equations"] = static_cast<double>(group->equations.size());
    // With the total number of equations solved as items, the items per second on the console are
    // equations per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * group->equations.size()));
}

// The whole answer: correctly rounded roots, their bounds and exact multiplicities.
void BM_Certified(benchmark::State& state, const DegreeGroup* group)
{
    const CComplex* slots = RootSlots(group->degree);
    const int degree = group->degree;
    for (auto _ : state) {
        for (const Coefficients& c : group->equations) {
            SolveEquation(c[0], c[1], c[2], c[3], c[4]);
            // Starts from the formula roots that the call above has just left in the slots, so the
            // measured time is that of both steps together.
            const CertifiedRoots certified = CertifyRoots(c, slots);
            for (int k = 0; k < degree; ++k) g_certifiedOut[k] = certified.roots[k];
            benchmark::ClobberMemory();
        }
    }
    state.counters["equations"] = static_cast<double>(group->equations.size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * group->equations.size()));
}

// The estimates in real arithmetic alone (real equations only), for comparison with the
// formulas.
std::array<certify::Cx, 4> g_estimateOut;
// Times RealEstimates without any proof of its results. It reads only the real parts, so main
// registers it just for groups in which every imaginary part is zero.
void BM_Estimates(benchmark::State& state, const DegreeGroup* group)
{
    std::vector<std::array<double, 5>> equations;
    for (const Coefficients& c : group->equations) {
        std::array<double, 5> real{};
        // Turns the order round to lowest degree first, outside the timed loop: for a quadratic,
        // real[0] = c[4], real[1] = c[3] and real[2] = c[2], and the rest stays 0.
        for (int k = 0; k <= group->degree; ++k) real[k] = c[4 - k].re;
        equations.push_back(real);
    }
    for (auto _ : state) {
        for (const auto& c : equations) {
            // The same cubic start that CertifyEquation uses for its own estimates, so this time
            // can be set against the batch time.
            certify::RealEstimates(c.data(), group->degree, g_estimateOut.data(), certify::CubicStart::BasicOperations);
            benchmark::ClobberMemory();
        }
    }
    state.counters["equations"] = static_cast<double>(group->equations.size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * group->equations.size()));
}

// The batch answer (CertifyEquation): no formula roots to keep, real equations from the
// estimates in real arithmetic.
void BM_Batch(benchmark::State& state, const DegreeGroup* group)
{
    const int degree = group->degree;
    for (auto _ : state) {
        for (const Coefficients& c : group->equations) {
            // Needs no SolveEquation before it; where its own estimates do not lead to a decision
            // it calls SolveEquation itself, and that cost is then part of the time.
            const CertifiedRoots certified = CertifyEquation(c);
            for (int k = 0; k < degree; ++k) g_certifiedOut[k] = certified.roots[k];
            benchmark::ClobberMemory();
        }
    }
    state.counters["equations"] = static_cast<double>(group->equations.size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * group->equations.size()));
}

// Converts the group to Eigen's fixed-size vectors of N + 1 coefficients ahead of the timing, so
// that the conversion is not charged to Eigen.
template <int N>
std::vector<Eigen::Matrix<std::complex<double>, N + 1, 1>> EigenPolynomials(const DegreeGroup& group)
{
    std::vector<Eigen::Matrix<std::complex<double>, N + 1, 1>> polynomials;
    for (const Coefficients& c : group.equations) polynomials.push_back(EigenPolynomial<N>(c));
    return polynomials;
}

// Times Eigen with the degree fixed at compile time. One solver object serves all equations, so
// its construction is not measured either.
template <int N>
void BM_Eigen(benchmark::State& state, const DegreeGroup* group)
{
    const auto polynomials = EigenPolynomials<N>(*group);
    Eigen::PolynomialSolver<std::complex<double>, N> solver;
    for (auto _ : state) {
        for (const auto& poly : polynomials) {
            solver.compute(poly);
            // A reference into the solver, which the next compute overwrites; hence the copy into
            // g_eigenOut, matching the copies the other benchmarks make.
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

    // Receives the finished runs of a benchmark, prints them as usual, then picks out the one
    // figure the tables need.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the median aggregate is taken and the mean and deviation are passed
            // over; a benchmark run only once has no aggregates, so its single run stands in.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single) continue;
            const auto equations = run.counters.find("equations");
            // An empty group has the counter 0 and is left out here, which avoids the division by
            // zero; its rows are then missing from the tables.
            if (equations == run.counters.end() || equations->second.value <= 0) continue;
            // The adjusted time is per iteration in the run's own unit, and the multiplier is
            // units per second. For 250 µs and 1000 equations: 250 · 1e9 / 1e6 / 1000 = 250 ns.
            const double ns = run.GetAdjustedCPUTime() * 1e9
                              / benchmark::GetTimeUnitMultiplier(run.time_unit) / equations->second.value;
            // The function name is the registered name without the "/repeats:5" that the console
            // adds, so it equals the key that main looks up.
            nsPerEquation[run.run_name.function_name] = ns;
        }
    }
};

} // namespace

// Works in a fixed order: build all groups, register the benchmarks on them, run them, then print
// the tables from the medians. The stage counts in the tables come from solving the groups once
// more, untimed.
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
    const std::vector<CertifyCase> hard = LoadCertifyCases(CertifyCasesPath());
    // The name is both the family to select and the group's name, so it must be spelled as in the
    // case file.
    for (const auto& [degree, name] : {std::pair{4, "stiff-quartic"}, std::pair{3, "stiff-cubic"}}) {
        DegreeGroup group;
        group.degree = degree;
        group.name = name;
        for (const CertifyCase& c : hard) {
            if (c.family == name && c.degree == degree) group.equations.push_back(c.coefficients);
        }
        g_groups.push_back(std::move(group));
    }

    {
        DegreeGroup group;
        group.degree = 4;
        group.name = "real-quartics";
        for (const CertifyCase& c : hard) {
            bool real = c.degree == 4;
            // Compares by value, so an imaginary part of −0 still counts as real. Any family may
            // contribute, so an equation can be in this group and in a stiff one.
            for (const CComplex& k : c.coefficients) real = real && k.im == 0.0;
            if (real) group.equations.push_back(c.coefficients);
        }
        g_groups.push_back(std::move(group));
    }
    // The seed is left at its default, so the 2000 equations of each sample are the same in every
    // run and times from different runs are comparable.
    for (const char sample : {'A', 'B', 'C', 'D', 'E', 'F'}) {
        g_groups.push_back({4, std::string("sample-") + sample, bench::QuarticSample(sample, 2000)});
    }
    // If the file cannot be opened the list is empty, and the group drops out of the tables
    // without stopping the run.
    g_groups.push_back({4, "published", bench::PublishedQuartics(VELQUOR_PUBLISHED_QUARTICS)});

    // The reference matters: &group has to be the address of the element in g_groups, not of a
    // copy that ends with the loop pass.
    for (const DegreeGroup& group : g_groups) {
        benchmark::RegisterBenchmark(("velquor/" + group.name).c_str(), BM_Velquor, &group)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("certified/" + group.name).c_str(), BM_Certified, &group)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("batch/" + group.name).c_str(), BM_Batch, &group)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        // Decided for the group as a whole: a single complex coefficient leaves out its estimates
        // benchmark, and the batch table shows a dash there.
        bool real = true;
        for (const Coefficients& c : group.equations) {
            for (const CComplex& k : c) real = real && k.im == 0.0;
        }
        if (real) {
            benchmark::RegisterBenchmark(("estimates/" + group.name).c_str(), BM_Estimates, &group)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
        const std::string eigenName = "eigen/" + group.name;
        // The degree is a template argument, so the run-time value has to choose between three
        // instantiations. Whatever is not 4 or 3 goes to the quadratic one, which holds because
        // the groups have no other degrees.
        auto* eigen = group.degree == 4   ? benchmark::RegisterBenchmark(eigenName.c_str(), BM_Eigen<4>, &group)
                      : group.degree == 3 ? benchmark::RegisterBenchmark(eigenName.c_str(), BM_Eigen<3>, &group)
                                          : benchmark::RegisterBenchmark(eigenName.c_str(), BM_Eigen<2>, &group);
        eigen->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
    }

    // Takes the library's own options out of argv, among them the filter; benchmarks filtered out
    // leave no time, and the tables skip the rows that depend on them.
    benchmark::Initialize(&argc, argv);
    HeadlineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Gives NaN for a benchmark that left no time, so a caller must test with isnan before using
    // the result.
    const auto time = [&](const std::string& name) {
        const auto found = reporter.nsPerEquation.find(name);
        return found == reporter.nsPerEquation.end() ? NAN : found->second;
    };
    std::printf("\n### Solver speed (median CPU time per equation)\n\n");
    std::printf("| degree | equations | Velquor ns/eq | Eigen ns/eq | Eigen / Velquor |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (const DegreeGroup& group : g_groups) {
        const double velquor = time("velquor/" + group.name), eigen = time("eigen/" + group.name);
        if (std::isnan(velquor) || std::isnan(eigen)) continue;
        std::printf("| %s | %zu | %.1f | %.1f | %.1f× |\n", group.name.c_str(), group.equations.size(), velquor,
                    eigen, eigen / velquor);
    }

    std::printf("\n### Certified solve against the formulas and Eigen (median CPU time per equation)\n\n");
    std::printf("Certified: the whole answer (correctly rounded roots, bounds, exact multiplicities). Stages: "
                "equations decided by the fast path on the equation / by the exact square-free split and the "
                "fast path or exact arithmetic on its factors / with ball arithmetic.\n\n");
    std::printf("| group | equations | formulas ns/eq | certified ns/eq | certified / formulas | Eigen ns/eq "
                "| Eigen / certified | stages |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    // The batch rows are made in the same loop as the certified ones but belong to a later table,
    // so they are collected here until its heading is printed.
    std::string batchTable;
    for (const DegreeGroup& group : g_groups) {
        const double velquor = time("velquor/" + group.name), certified = time("certified/" + group.name);
        const double eigen = time("eigen/" + group.name);
        const double batch = time("batch/" + group.name), estimates = time("estimates/" + group.name);
        // Stands before the check on the certified time, so a batch row does not depend on the
        // certified benchmark having run.
        if (!std::isnan(velquor) && !std::isnan(batch)) {
            // The stages: not escalated; the exact split (an exact or repeated root); every root
            // decided by the disks with values in balls; ball arithmetic.
            int fastPath = 0, split = 0, ballValues = 0, balls = 0;
            for (const Coefficients& c : group.equations) {
                const CertifiedRoots r = CertifyEquation(c);
                // Over all roots: fast stays true only if each is simple and decided by the disks,
                // ball becomes true with a single one from ball arithmetic or left unproved. Not
                // being escalated counts first, then ball, then fast, so three fast roots beside
                // one ball root count as ball arithmetic, and a double root without balls counts
                // as the split.
                bool fast = true, ball = false;
                for (int k = 0; k < r.degree; ++k) {
                    fast = fast && r.roots[k].decided == RootDecision::Fast && r.roots[k].multiplicity == 1;
                    ball = ball || r.roots[k].decided == RootDecision::Ball || r.roots[k].decided == RootDecision::Unproved;
                }
                (!r.escalated ? fastPath : ball ? balls : fast ? ballValues : split) += 1;
            }
            char row[256];
            // The temporary strings behind the c_str() calls live until the end of this statement,
            // long enough for snprintf. The estimate is rounded to whole nanoseconds (812.6 gives
            // 813), while its ratio is cut to four characters (0.8372 gives 0.83).
            std::snprintf(row, sizeof row, "| %s | %zu | %.1f | %s | %s | %.1f | %.2f× | %d / %d / %d / %d |\n",
                          group.name.c_str(), group.equations.size(), velquor,
                          std::isnan(estimates) ? "—" : std::to_string(static_cast<int>(estimates + 0.5)).c_str(),
                          std::isnan(estimates) ? "—" : (std::to_string(estimates / velquor).substr(0, 4) + "×").c_str(),
                          batch, batch / velquor, fastPath, split, ballValues, balls);
            batchTable += row;
        }
        if (std::isnan(velquor) || std::isnan(certified)) continue;
        int fastPath = 0, factors = 0, balls = 0;
        for (const Coefficients& c : group.equations) {
            // Has to be repeated for each equation, since CertifyRoots reads the root store, which
            // still holds the roots of some earlier solve.
            SolveEquation(c[0], c[1], c[2], c[3], c[4]);
            const CertifiedRoots r = CertifyRoots(c, RootSlots(group.degree));
            // Only three stages are told apart here: an escalated equation without a ball or
            // unproved root goes to the factors, however its roots were decided.
            bool ball = false;
            for (int k = 0; k < r.degree; ++k) {
                ball = ball || r.roots[k].decided == RootDecision::Ball || r.roots[k].decided == RootDecision::Unproved;
            }
            (!r.escalated ? fastPath : ball ? balls : factors) += 1;
        }
        std::printf("| %s | %zu | %.1f | %.1f | %.2f× | %.1f | %.1f× | %d / %d / %d |\n", group.name.c_str(),
                    group.equations.size(), velquor, certified, certified / velquor, eigen, eigen / certified,
                    fastPath, factors, balls);
    }

    std::printf("\n### The batch answer (CertifyEquation, the library's) against the formulas\n\n");
    std::printf("Estimates: the estimator in real arithmetic alone (real groups). Stages: equations decided by "
                "the fast path / by the exact square-free split / by the fast path with values in balls / with "
                "ball arithmetic.\n\n");
    std::printf("| group | equations | formulas ns/eq | estimates ns/eq | estimates / formulas | batch ns/eq "
                "| batch / formulas | stages |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    std::printf("%s", batchTable.c_str());
    return 0;
}
