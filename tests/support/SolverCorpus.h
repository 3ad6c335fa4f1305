// The solver corpus as the tests and the benchmarks read it: coefficients, reference roots,
// expected texts, and the error measure.
#pragma once

#include "math/CComplex.h"

#include <array>
#include <string>
#include <vector>

struct CorpusCase {
    int line = 0;                         // line number in the file
    std::string family;
    std::array<CComplex, 5> coefficients; // A (the X⁴ coefficient) to E
    int degree = 0;                       // as FindDegree sets it
    std::vector<CComplex> reference;      // the reference roots of that degree
    double tolerance = 0.0;               // the largest RelativeRootError allowed
    bool checkTexts = false;              // false where the file gives "*"
    std::array<std::string, 4> texts;     // the four solution texts, when checked
};

// Reads the tab-separated corpus; throws std::runtime_error when the file is missing.
std::vector<CorpusCase> LoadSolverCorpus(const std::string& path);

// The largest distance between computed and reference roots under the best pairing,
// divided by the largest reference root's modulus (absolute when every reference root
// is zero). NaN roots never pair better than numbers; all-NaN gives infinity.
double RelativeRootError(const std::vector<CComplex>& computed, const std::vector<CComplex>& reference);

// The corpus path compiled in, or the first program argument that names a .tsv file.
std::string CorpusPath(int argc, char** argv);
