// The roots of equations typed as decimal texts against exact references made from the
// texts alone (tools/refroots/make_typed_cases.py): every shown root is, part by part, the
// correctly rounded true root of the decimal equation, with its exact multiplicity, a bound
// where it is finite and a radius of 0 only where it is that root exactly.
#include "certify/Certify.h"
#include "core/NumberParser.h"
#include "core/SolveLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ReferencePart {
    double hi = 0.0; // the correctly rounded part, ±inf beyond the range
    double lo = 0.0; // the double nearest the part minus hi
};

struct ReferenceRoot {
    ReferencePart re, im;
    int multiplicity = 1;
    bool exact = false; // the root is the double (re.hi, im.hi)

    bool Finite() const { return std::isfinite(re.hi) && std::isfinite(im.hi); }
};

struct TypedRow {
    int line = 0;
    std::string family, name;
    std::array<std::string, 10> texts; // re A, im A, …, re E, im E
    int degree = 0;
    std::vector<ReferenceRoot> roots; // distinct roots
};

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(text);
    while (std::getline(in, field, separator)) fields.push_back(field);
    return fields;
}

double ReadDouble(const std::string& text, bool& ok)
{
    char* end = nullptr;
    const double x = std::strtod(text.c_str(), &end);
    ok = ok && !text.empty() && *end == '\0';
    return x;
}

struct TypedTable {
    std::vector<TypedRow> rows;
    std::string error; // why the file could not be read, else empty
};

TypedTable ReadTable()
{
    TypedTable table;
    std::ifstream in(VELQUOR_TYPED_CASES);
    if (!in) {
        table.error = std::string("cannot read ") + VELQUOR_TYPED_CASES;
        return table;
    }
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty() || text[0] == '#') continue;
        const std::vector<std::string> columns = Split(text, '\t');
        TypedRow row;
        row.line = number;
        bool ok = columns.size() >= 13;
        if (ok) {
            row.family = columns[0];
            row.name = columns[1];
            for (int k = 0; k < 10; ++k) row.texts[k] = columns[2 + k];
            row.degree = std::atoi(columns[12].c_str());
            int total = 0;
            for (std::size_t c = 13; c < columns.size(); ++c) {
                const std::vector<std::string> f = Split(columns[c], ' ');
                if (f.size() != 6) {
                    ok = false;
                    break;
                }
                ReferenceRoot root;
                root.re = {ReadDouble(f[0], ok), ReadDouble(f[1], ok)};
                root.im = {ReadDouble(f[2], ok), ReadDouble(f[3], ok)};
                root.multiplicity = std::atoi(f[4].c_str());
                root.exact = f[5] == "1";
                total += root.multiplicity;
                row.roots.push_back(root);
            }
            ok = ok && total == row.degree;
        }
        if (!ok) {
            table.error = std::string(VELQUOR_TYPED_CASES) + ":" + std::to_string(number) + ": malformed row";
            return table;
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

const TypedTable& Table()
{
    static const TypedTable table = ReadTable();
    return table;
}

// The families in the order the file has them; one that stands for the error where the
// file cannot be read, so that the error is reported rather than nothing run.
std::vector<std::string> Families()
{
    const TypedTable& table = Table();
    if (!table.error.empty()) return {"unreadable"};
    std::vector<std::string> families;
    for (const TypedRow& row : table.rows) {
        if (families.empty() || families.back() != row.family) families.push_back(row.family);
    }
    return families;
}

std::string Number(double x)
{
    std::ostringstream out;
    out.precision(17);
    out << x;
    return out.str();
}

// The difference a − (hi + lo) in double: a − hi split by TwoSum into its rounded value and
// its exact error, so that lo is not lost beside a difference much larger than itself.
double Difference(double a, const ReferencePart& part)
{
    if (a == part.hi) return -part.lo;
    const double b = -part.hi;
    const double s = a + b;
    const double bb = s - a;
    const double error = (a - (s - bb)) + (b - bb);
    return s + (error - part.lo);
}

// A lower bound of |value − root| from the double-double reference: lo is itself rounded
// (off by at most half an ulp of lo, or half the smallest subnormal), and hypot by at
// most an ulp, so the computed distance is shrunk by a few units of 2^-53 and one
// subnormal before it is compared with a radius.
double DistanceBelow(const CComplex& value, const ReferenceRoot& root)
{
    const double d = std::hypot(Difference(value.re, root.re), Difference(value.im, root.im));
    return d * (1 - 0x1p-50) - 0x1p-1074;
}

bool SameValue(const CComplex& value, const ReferenceRoot& root)
{
    return value.re == root.re.hi && value.im == root.im.hi; // ±0 compare equal
}

std::string RootText(const CertifiedRoot& r)
{
    return "(" + Number(r.value.re) + ", " + Number(r.value.im) + ") multiplicity " + std::to_string(r.multiplicity) +
           (r.bounded ? ", radius " + Number(r.radius) : ", not bounded");
}

std::string ReferenceText(const ReferenceRoot& r)
{
    return "(" + Number(r.re.hi) + " + " + Number(r.re.lo) + ", " + Number(r.im.hi) + " + " + Number(r.im.lo) +
           ") multiplicity " + std::to_string(r.multiplicity) + (r.exact ? ", a double" : "");
}

// What is wrong with the shown roots of one row, one line each; empty where all is right.
std::vector<std::string> Problems(const TypedRow& row, const SolveOutcome& outcome)
{
    std::vector<std::string> problems;
    if (outcome.roots.degree != row.degree) {
        problems.push_back("degree " + std::to_string(outcome.roots.degree) + " instead of " +
                           std::to_string(row.degree));
        return problems;
    }
    // Every reference root is owed as many slots as its multiplicity; each shown root takes
    // one with its value, of its own multiplicity where there is a choice.
    std::vector<int> owed;
    for (const ReferenceRoot& r : row.roots) owed.push_back(r.multiplicity);
    for (int k = 0; k < row.degree; ++k) {
        const CertifiedRoot& shown = outcome.roots.roots[k];
        const std::string slot = "root " + std::to_string(k + 1) + ": ";
        // Every root of these rows is decided in the time allowed, never only estimated.
        if (shown.decided == RootDecision::Unproved) problems.push_back(slot + "unproved");
        int match = -1;
        for (std::size_t j = 0; j < row.roots.size(); ++j) {
            if (owed[j] == 0 || !SameValue(shown.value, row.roots[j])) continue;
            if (match < 0 || row.roots[j].multiplicity == shown.multiplicity) match = static_cast<int>(j);
        }
        if (match < 0) {
            // Not a rounded true root: its bound is still judged, against the nearest one.
            problems.push_back(slot + "not the rounded value of any true root left");
            double nearest = INFINITY;
            for (const ReferenceRoot& r : row.roots) {
                if (r.Finite()) nearest = std::min(nearest, DistanceBelow(shown.value, r));
            }
            if (shown.bounded && !(shown.radius >= nearest)) {
                problems.push_back(slot + "radius " + Number(shown.radius) + " below the distance " +
                                   Number(nearest) + " to the nearest true root");
            }
            continue;
        }
        --owed[match];
        const ReferenceRoot& ref = row.roots[match];
        if (shown.multiplicity != ref.multiplicity) {
            problems.push_back(slot + "multiplicity " + std::to_string(shown.multiplicity) + " instead of " +
                               std::to_string(ref.multiplicity));
        }
        if (shown.bounded != ref.Finite()) {
            problems.push_back(slot + (ref.Finite() ? "not bounded, though the root is finite"
                                                    : "bounded, though the root is beyond the range"));
        }
        if (!shown.bounded || !ref.Finite()) continue;
        const double below = DistanceBelow(shown.value, ref);
        if (!(shown.radius >= below)) {
            problems.push_back(slot + "radius " + Number(shown.radius) + " below the distance " + Number(below) +
                               " to the true root");
        }
        if (shown.radius == 0 && !ref.exact) {
            problems.push_back(slot + "radius 0, though the value is not the true root");
        }
    }
    for (std::size_t j = 0; j < row.roots.size(); ++j) {
        if (owed[j] > 0) {
            problems.push_back("true root " + ReferenceText(row.roots[j]) + " shown " +
                               std::to_string(row.roots[j].multiplicity - owed[j]) + " times");
        }
    }
    return problems;
}

class TypedReference : public testing::TestWithParam<std::string> {};

TEST_P(TypedReference, ShownRootsAreTheRoundedTrueRootsWithBounds)
{
    const TypedTable& table = Table();
    ASSERT_TRUE(table.error.empty()) << table.error;
    for (const TypedRow& row : table.rows) {
        if (row.family != GetParam()) continue;
        std::ostringstream equation;
        equation << row.family << "/" << row.name << " (line " << row.line << "), A..E as re im:";
        CCoefficientSet set;
        double* parts[10] = {&set.m_reA, &set.m_imA, &set.m_reB, &set.m_imB, &set.m_reC,
                             &set.m_imC, &set.m_reD, &set.m_imD, &set.m_reE, &set.m_imE};
        bool parsed = true;
        for (int k = 0; k < 10; ++k) {
            equation << ' ' << row.texts[k];
            const ParseResult read = ParseNumber(row.texts[k]);
            parsed = parsed && static_cast<bool>(read);
            *parts[k] = read.value;
            (k % 2 == 0 ? set.texts.re : set.texts.im)[k / 2] = read.text;
        }
        if (!parsed) {
            ADD_FAILURE() << equation.str() << "\n  a text does not read as a number";
            continue;
        }
        const SolveOutcome outcome = SolveCoefficientSet(set);
        std::vector<std::string> problems = Problems(row, outcome);
        // The batch answer of the same typed equation (the library's), in its own order.
        SolveOutcome batch;
        batch.roots = CertifyEquation({CComplex{set.m_reA, set.m_imA}, CComplex{set.m_reB, set.m_imB},
                                       CComplex{set.m_reC, set.m_imC}, CComplex{set.m_reD, set.m_imD},
                                       CComplex{set.m_reE, set.m_imE}},
                                      &set.texts);
        for (const std::string& p : Problems(row, batch)) problems.push_back("batch answer: " + p);
        if (problems.empty()) continue;
        std::ostringstream message;
        message << equation.str();
        for (const std::string& p : problems) message << "\n  " << p;
        message << "\n  shown:";
        for (int k = 0; k < outcome.roots.degree; ++k) message << "\n    " << RootText(outcome.roots.roots[k]);
        message << "\n  true:";
        for (const ReferenceRoot& r : row.roots) message << "\n    " << ReferenceText(r);
        ADD_FAILURE() << message.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Families, TypedReference, testing::ValuesIn(Families()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
