// velquor-solve: argument and line handling, coefficient syntax, output.
#include "cli/Companion.h"

#include "res/Strings.h"
#include "res/Version.h"
#include "window/NumberParser.h"
#include "window/SolveLogic.h"

#include <array>
#include <istream>
#include <ostream>

namespace {

constexpr const char kUsage[] =
    "Usage: velquor-solve [--roots] [A B C D E]\n"
    "Solves A*X^4 + B*X^3 + C*X^2 + D*X + E = 0 over the complex numbers.\n"
    "\n"
    "With five coefficients, solves that equation; with none, reads one equation per\n"
    "line from standard input (five coefficients separated by white space; blank lines\n"
    "and lines starting with # are skipped) and answers line by line.\n"
    "\n"
    "A coefficient is RE, IMi, RE+IMi or RE-IMi: 2, -0.5i, i, -i, 1+2i, 3-4e-05i.\n"
    "\n"
    "Output: the four solution texts the main window shows, separated by tabs.\n"
    "  --roots    print the roots instead, each as 'RE IM' in the shortest text that\n"
    "             reads back to the same double, separated by tabs\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Example:\n"
    "  $ velquor-solve 0 0 1 -3 2\n"
    "  2.000000\t1.000000\t\t\n"
    "\n"
    "Exit status: 0, or 2 when an argument or line is not understood.\n";

// Where a sign may split "RE±IMi": the UTF-8 sign characters ParseNumber accepts.
constexpr std::string_view kSigns[] = {"+", "-", "\xEF\xBC\x8B", "\xEF\xBC\x8D", "\xE2\x88\x92"};
// Exponent letters, after which a sign belongs to the exponent.
constexpr std::string_view kExponentLetters[] = {"e", "E", "\xEF\xBD\x85", "\xEF\xBC\xA5"};
// The imaginary unit at the end of a coefficient: "i" or the full-width "ｉ".
constexpr std::string_view kImaginaryUnits[] = {"i", "\xEF\xBD\x89"};

// Whether text[0, end) ends with one of set; found is that one.
template <std::size_t N>
bool EndsWithAny(std::string_view text, std::size_t end, const std::string_view (&set)[N], std::string_view& found)
{
    for (std::string_view candidate : set) {
        if (candidate.size() <= end && text.substr(end - candidate.size(), candidate.size()) == candidate) {
            found = candidate;
            return true;
        }
    }
    return false;
}

// The byte position of the sign that starts the imaginary part of body ("1+2" → 1),
// or npos: the last sign that is neither the first character nor part of an exponent.
std::size_t ImaginarySignPosition(std::string_view body)
{
    std::size_t split = std::string_view::npos;
    for (std::size_t i = 1; i < body.size(); ++i) {
        for (std::string_view sign : kSigns) {
            if (body.substr(i, sign.size()) != sign) continue;
            std::string_view letter;
            if (!EndsWithAny(body, i, kExponentLetters, letter)) {
                split = i;
            }
        }
    }
    return split;
}

const char* Reason(ParseError error)
{
    switch (error) {
    case ParseError::Empty: return "empty number";
    case ParseError::TooLarge: return "beyond the range of a double";
    case ParseError::TooSmall: return "below the smallest double";
    default: return "not a number";
    }
}

bool ParsePart(std::string_view text, double& value, std::string& why)
{
    const ParseResult result = ParseNumber(text);
    if (!result) {
        why = Reason(result.error);
        return false;
    }
    value = result.value;
    return true;
}

struct Options {
    bool roots = false;
};

std::string JoinTexts(const std::array<std::string, 4>& texts)
{
    return texts[0] + '\t' + texts[1] + '\t' + texts[2] + '\t' + texts[3];
}

// The certified roots the texts were made from, each as "RE IM".
std::string RootsLine(const CertifiedRoots& roots)
{
    std::string line;
    for (int k = 0; k < roots.degree; ++k) {
        if (k > 0) line += '\t';
        line += ShortestText(roots.roots[k].value.re);
        line += ' ';
        line += ShortestText(roots.roots[k].value.im);
    }
    return line;
}

// Solves one equation and writes its answer line; the warning goes to err.
void Answer(const std::array<CComplex, 5>& coefficients, const Options& options, std::string_view where,
            std::string& out, std::ostream& err)
{
    CCoefficientSet set;
    set.m_reA = coefficients[0].re, set.m_imA = coefficients[0].im;
    set.m_reB = coefficients[1].re, set.m_imB = coefficients[1].im;
    set.m_reC = coefficients[2].re, set.m_imC = coefficients[2].im;
    set.m_reD = coefficients[3].re, set.m_imD = coefficients[3].im;
    set.m_reE = coefficients[4].re, set.m_imE = coefficients[4].im;

    const SolveOutcome outcome = SolveCoefficientSet(set);
    out += options.roots ? RootsLine(outcome.roots) : JoinTexts(outcome.solutions);
    out += '\n';
    if (outcome.showNoSolutionWarning) {
        err << where << strings::kNoSolutionCaption << '\n' << strings::kNoSolutionText << '\n';
    }
}

// Reads five coefficients; on failure reports where (a line, or the argument's number
// when line is empty) and the offending text, and returns false.
template <typename Tokens>
bool ReadCoefficients(const Tokens& tokens, std::string_view line, std::array<CComplex, 5>& coefficients,
                      std::ostream& err)
{
    for (std::size_t k = 0; k < 5; ++k) {
        std::string why;
        const std::optional<CComplex> value = ParseCoefficient(tokens[k], why);
        if (!value) {
            err << "velquor-solve: ";
            if (line.empty()) {
                err << "argument " << (k + 1) << ": ";
            } else {
                err << line;
            }
            err << "'" << tokens[k] << "' is not a coefficient (" << why << ")\n";
            return false;
        }
        coefficients[k] = *value;
    }
    return true;
}

bool IsAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Splits a line at ASCII white space and U+3000 ideographic spaces.
std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    auto atSpace = [&](std::size_t at) -> std::size_t {
        if (IsAsciiSpace(line[at])) return 1;
        if (line.substr(at, 3) == "\xE3\x80\x80") return 3;
        return 0;
    };
    while (i < line.size()) {
        if (const std::size_t n = atSpace(i)) {
            i += n;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && atSpace(i) == 0) ++i;
        fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

int RunLines(const Options& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    int status = 0;
    std::string pending;
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
        const std::vector<std::string_view> fields = SplitFields(line);
        if (fields.empty() || fields[0].front() == '#') {
            continue;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        std::array<CComplex, 5> coefficients;
        if (fields.size() != 5) {
            err << "velquor-solve: " << where << "expected 5 coefficients, found " << fields.size() << ": '"
                << line << "'\n";
            pending += '\n';
            status = 2;
        } else if (!ReadCoefficients(fields, where, coefficients, err)) {
            pending += '\n';
            status = 2;
        } else {
            Answer(coefficients, options, where, pending, err);
        }
        // Flush in large blocks; a script reading the answers as they come still gets
        // them once the block or the input ends.
        if (pending.size() >= 1 << 16) {
            out << pending;
            pending.clear();
        }
    }
    out << pending;
    out.flush();
    return status;
}

} // namespace

std::optional<CComplex> ParseCoefficient(std::string_view text, std::string& why)
{
    std::string_view unit;
    if (!EndsWithAny(text, text.size(), kImaginaryUnits, unit)) {
        double re = 0.0;
        if (!ParsePart(text, re, why)) return std::nullopt;
        return CComplex(re, 0.0);
    }
    const std::string_view body = text.substr(0, text.size() - unit.size());
    const std::size_t split = ImaginarySignPosition(body);
    double re = 0.0;
    if (split != std::string_view::npos && !ParsePart(body.substr(0, split), re, why)) {
        return std::nullopt;
    }
    std::string imaginary(split == std::string_view::npos ? body : body.substr(split));
    // A bare unit ("i", "-i", "1+i") stands for a coefficient of one.
    bool bare = imaginary.empty();
    for (std::string_view sign : kSigns) {
        bare = bare || imaginary == sign;
    }
    if (bare) imaginary += '1';
    double im = 0.0;
    if (!ParsePart(imaginary, im, why)) return std::nullopt;
    return CComplex(re, im);
}

int RunCompanion(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    Options options;
    std::vector<std::string> coefficients;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return 0;
        }
        if (arg == "--version") {
            out << "velquor-solve (Velquor) " << version::kVersion << '\n';
            return 0;
        }
        if (arg == "--roots") {
            options.roots = true;
        } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            err << "velquor-solve: unknown option '" << arg << "'\n" << "Try 'velquor-solve --help'.\n";
            return 2;
        } else {
            // Anything else is a coefficient; "-1" is a number, not an option.
            coefficients.push_back(arg);
        }
    }

    if (coefficients.empty()) {
        return RunLines(options, in, out, err);
    }
    if (coefficients.size() != 5) {
        err << "velquor-solve: expected 5 coefficients, found " << coefficients.size() << "\n"
            << "Try 'velquor-solve --help'.\n";
        return 2;
    }
    std::array<CComplex, 5> values;
    if (!ReadCoefficients(coefficients, "", values, err)) {
        return 2;
    }
    std::string answer;
    Answer(values, options, "", answer, err);
    out << answer;
    out.flush();
    return 0;
}
