// Per-root accuracy and the tightness of the certified radii on the hard equations with
// high-precision references (tests/data/certify-cases.tsv), per family.
//
// Each root's error is relative to that root (|z − ζ| / |ζ|; absolute where ζ = 0), under
// the pairing of computed to reference roots with the smallest worst error, for Velquor's
// closed formulas, Velquor certified and Eigen's companion-matrix solver. Roots beyond the
// double range are left out of the accuracy table. Prints two Markdown tables.
#include "support/CertifyCases.h"

#include "bench/BenchRoots.h"
#include "certify/Certify.h"
#include "math/CComplex.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kTwoU = 0x1p-52; // 2u, u = 2^-53

struct Errors {
    std::vector<double> values; // one per root; NaN counts as infinite
    int correctlyRounded = 0;   // roots that are, part by part, the reference's nearest double

    void Add(double e) { values.push_back(std::isnan(e) ? INFINITY : e); }
    int WithinTwoU() const
    {
        return static_cast<int>(std::count_if(values.begin(), values.end(), [](double e) { return e <= kTwoU; }));
    }
};

double Median(std::vector<double> v)
{
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Worst(const std::vector<double>& v)
{
    return v.empty() ? NAN : *std::max_element(v.begin(), v.end());
}

struct Radii {
    int bounded = 0, noBound = 0;
    int falseClaims = 0; // the paired reference outside the disk, or not `multiplicity` references inside
    std::vector<double> ratios; // radius / error, isolated roots with a finite nonzero error
    int exactRadiusZero = 0;    // isolated, error 0 (or below 2^-100 relative), radius 0
    int exactRadiusPositive = 0;
    int clusters = 0;           // roots claimed as members of a cluster of two or more
};

struct FamilyRow {
    int equations = 0;
    Errors formula, certified, eigen;
    Radii radii;
};

// Each computed root's relative error under the best pairing; roots whose reference is
// beyond the double range are skipped.
void AddErrors(Errors& errors, const std::vector<CComplex>& roots, const CertifyCase& c)
{
    const std::vector<int> pairing = PairRoots(roots, c.roots);
    for (std::size_t k = 0; k < roots.size(); ++k) {
        const ReferenceRoot& ref = c.roots[pairing[k]];
        if (!std::isfinite(ref.reHi) || !std::isfinite(ref.imHi)) continue;
        errors.Add(RelativeErrorToReference(roots[k], ref));
        if (roots[k].re == ref.reHi && roots[k].im == ref.imHi) ++errors.correctlyRounded;
    }
}

// A claim holds when the disk contains at least `multiplicity` references, and an isolated
// root's disk exactly one (the guarantee: a cluster's disk holds its k roots, and may reach
// others nearby). The error of an isolated root is measured to the reference in its disk.
void AddRadii(Radii& radii, const CertifiedRoots& result, const std::vector<CComplex>& values,
              const std::vector<int>& pairing, const CertifyCase& c)
{
    for (int k = 0; k < c.degree; ++k) {
        const CertifiedRoot& root = result.roots[k];
        if (!root.bounded) {
            ++radii.noBound;
            continue;
        }
        ++radii.bounded;
        int inside = 0;
        std::size_t nearest = pairing[k];
        for (std::size_t j = 0; j < c.roots.size(); ++j) {
            const double d = DistanceToReference(values[k], c.roots[j]);
            inside += d <= root.radius;
            if (d < DistanceToReference(values[k], c.roots[nearest])) nearest = j;
        }
        const ReferenceRoot& ref = c.roots[root.multiplicity == 1 ? nearest : pairing[k]];
        const double error = DistanceToReference(values[k], ref);
        if (inside < root.multiplicity || (root.multiplicity == 1 && inside != 1)) {
            ++radii.falseClaims;
            std::fprintf(stderr, "false claim: line %d (%s), root %d, radius %g, %d inside\n", c.line, c.name.c_str(),
                         k + 1, root.radius, inside);
        }
        if (root.multiplicity > 1) {
            ++radii.clusters;
        } else if (ref.multiplicity == 1 && std::isfinite(error)) {
            // A double within 2^-100 of the root (relative) is the root to every purpose;
            // radius ÷ error there measures the reference's last digits, not the bound.
            if (error > 0x1p-100 * std::hypot(values[k].re, values[k].im)) {
                radii.ratios.push_back(root.radius / error);
            } else {
                ++(root.radius == 0 ? radii.exactRadiusZero : radii.exactRadiusPositive);
            }
        }
    }
}

void Measure(const CertifyCase& c, FamilyRow& row)
{
    ++row.equations;
    if (c.degree == 0) return;
    AddErrors(row.formula, FormulaRoots(c.coefficients, c.degree), c);
    const CertifiedRoots result = CertifiedSolve(c.coefficients, c.degree);
    std::vector<CComplex> values;
    for (int k = 0; k < c.degree; ++k) values.push_back(result.roots[k].value);
    AddErrors(row.certified, values, c);
    AddErrors(row.eigen, EigenRoots(c.coefficients, c.degree), c);
    AddRadii(row.radii, result, values, PairRoots(values, c.roots), c);
}

void PrintErrors(const Errors& e)
{
    std::printf(" %.2e | %.2e | %d | %d |", Median(e.values), Worst(e.values), e.WithinTwoU(), e.correctlyRounded);
}

} // namespace

int main(int argc, char** argv)
{
    std::string path = CertifyCasesPath();
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg.size() > 4 && arg.substr(arg.size() - 4) == ".tsv") path = arg;
    }
    const std::vector<CertifyCase> cases = LoadCertifyCases(path);

    std::vector<std::string> order;
    std::map<std::string, FamilyRow> rows;
    FamilyRow total;
    for (const CertifyCase& c : cases) {
        if (!rows.count(c.family)) order.push_back(c.family);
        Measure(c, rows[c.family]);
        Measure(c, total);
    }
    order.push_back("**all**");
    rows["**all**"] = total;

    std::printf("### Per-root accuracy on the hard equations (error relative to each root; median, worst, roots within "
                "2u, roots correctly rounded)\n\n");
    std::printf("| family | equations | roots | formulas median | worst | ≤ 2u | correctly rounded | certified median "
                "| worst | ≤ 2u | correctly rounded | Eigen median | worst | ≤ 2u | correctly rounded |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const std::string& family : order) {
        const FamilyRow& row = rows[family];
        std::printf("| %s | %d | %zu |", family.c_str(), row.equations, row.formula.values.size());
        PrintErrors(row.formula);
        PrintErrors(row.certified);
        PrintErrors(row.eigen);
        std::printf("\n");
    }

    std::printf("\n### Certified radii on the hard equations (isolated roots: radius ÷ actual error; error ≈ 0: "
                "the double is within 2^-100 of the root, relative)\n\n");
    std::printf("| family | bounded | no bound | false claims | isolated | ratio median | ratio worst "
                "| error ≈ 0, radius 0 | error ≈ 0, radius > 0 | clusters |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const std::string& family : order) {
        const Radii& r = rows[family].radii;
        std::printf("| %s | %d | %d | %d | %zu | %.3g | %.3g | %d | %d | %d |\n", family.c_str(), r.bounded, r.noBound,
                    r.falseClaims, r.ratios.size(), Median(r.ratios), Worst(r.ratios), r.exactRadiusZero,
                    r.exactRadiusPositive, r.clusters);
    }
    return 0;
}
