// Reading the solver corpus and measuring root errors.
#include "support/SolverCorpus.h"

#include "solver/Degree.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <locale>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace {

// Loads a tab-separated corpus into cases and scores computed roots against reference roots.
// LoadSolverCorpus cuts lines with SplitTabs and reads number lists with ReadDoubles; the degree
// is not read but derived from the first four coefficients by FindDegree. RelativeRootError works
// on its own, trying every pairing of the roots.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> columns;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // After the last tab, npos - start is larger than the rest of the line, and substr cuts it
        // to what is there.
        columns.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return columns;
        start = tab + 1;
    }
}

std::vector<double> ReadDoubles(const std::string& text)
{
    std::istringstream in(text);
    // Keeps the point as decimal separator whatever the global locale is.
    in.imbue(std::locale::classic());
    std::vector<double> values;
    // Stops silently at the first text that is no number, so a bad coefficient shows up as a wrong
    // count in the caller.
    for (double value; in >> value;) values.push_back(value);
    return values;
}

} // namespace

std::vector<CorpusCase> LoadSolverCorpus(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the corpus " + path);
    std::vector<CorpusCase> cases;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> columns = SplitTabs(line);
        if (columns.size() < 8) throw std::runtime_error("corpus line " + std::to_string(number) + " is short");
        CorpusCase c;
        c.line = number;
        c.family = columns[0];
        const std::vector<double> parts = ReadDoubles(columns[1]);
        if (parts.size() != 10) throw std::runtime_error("corpus line " + std::to_string(number) + ": not 10 doubles");
        for (int k = 0; k < 5; ++k) c.coefficients[k] = CComplex(parts[2 * k], parts[2 * k + 1]);
        c.degree = FindDegree(c.coefficients[0], c.coefficients[1], c.coefficients[2], c.coefficients[3]);
        const std::vector<double> roots = ReadDoubles(columns[2]);
        for (std::size_t k = 0; k + 1 < roots.size(); k += 2) c.reference.emplace_back(roots[k], roots[k + 1]);
        c.tolerance = std::stod(columns[3]);
        // The first text column alone decides this; the texts are copied either way.
        c.checkTexts = columns[4] != "*";
        for (int k = 0; k < 4; ++k) c.texts[k] = columns[4 + k];
        cases.push_back(std::move(c));
    }
    return cases;
}

double RelativeRootError(const std::vector<CComplex>& computed, const std::vector<CComplex>& reference)
{
    // Infinity exceeds any finite tolerance, so a missing or extra root fails the comparison.
    if (computed.size() != reference.size()) return INFINITY;
    std::vector<int> order(reference.size());
    std::iota(order.begin(), order.end(), 0);
    double best = INFINITY;
    do {
        double worst = 0.0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const CComplex& r = reference[order[k]];
            const double distance = std::hypot(computed[k].re - r.re, computed[k].im - r.im);
            // Only a NaN differs from itself. std::max would drop it and keep the old worst, so it
            // is turned into infinity, which later roots cannot lower.
            worst = (distance == distance) ? std::max(worst, distance) : INFINITY;
        }
        best = std::min(best, worst);
    } while (std::next_permutation(order.begin(), order.end()));
    double largest = 0.0;
    for (const CComplex& r : reference) largest = std::max(largest, std::hypot(r.re, r.im));
    // One scale serves all roots: an error of 1e-6 with a largest root of 100 counts as 1e-8, even
    // on a small root.
    return largest > 0.0 ? best / largest : best;
}

std::string CorpusPath(int argc, char** argv)
{
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        // The length test also keeps the subtraction from wrapping on short arguments.
        if (arg.size() > 4 && arg.substr(arg.size() - 4) == ".tsv") return std::string(arg);
    }
    return VELQUOR_CORPUS;
}
