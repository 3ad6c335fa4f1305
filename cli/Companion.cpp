// velquor-solve: options, coefficient syntax, reading lines, answers and messages.
#include "cli/Companion.h"

#include "res/Strings.h"
#include "res/Version.h"
#include "window/NumberParser.h"
#include "window/QuotedText.h"
#include "window/SolveLogic.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr const char kUsage[] =
    "Usage: velquor-solve [--roots | --json] [--] [A B C D E]\n"
    "Solves A*X^4 + B*X^3 + C*X^2 + D*X + E = 0 over the complex numbers.\n"
    "\n"
    "With five coefficients, solves that equation; with none, reads one equation per\n"
    "line from standard input and writes each answer before it reads on, so another\n"
    "program can talk to it line by line. A line holds five coefficients separated\n"
    "by white space; blank lines are skipped, and a '#' at the start of a field\n"
    "starts a comment to the end of the line. A UTF-8 byte-order mark at the start\n"
    "of the input is skipped. A line longer than 65536 bytes is reported as too long.\n"
    "\n"
    "A coefficient is RE, IMi, RE+IMi or RE-IMi: 2, -0.5i, i, -i, 1+2i, 3-4e-05i.\n"
    "A number too large for a double, or nonzero and too small for one, is rejected.\n"
    "\n"
    "Output, one line per equation:\n"
    "  (default)   the four solution texts the main window shows, separated by tabs;\n"
    "              unused ones are empty, so a quadratic's line ends in two tabs\n"
    "  --roots     the roots instead, each as 'RE IM' in the shortest text that reads\n"
    "              back to the same double, separated by tabs; 'none' when no number\n"
    "              solves the equation, 'all' when every number does\n"
    "  --json      one JSON object per line (JSON Lines), with the keys below\n"
    "  -h, --help  show this text\n"
    "  --version   show the version and the licence\n"
    "  --          end of the options: everything after it is a coefficient\n"
    "\n"
    "JSON keys:\n"
    "  \"line\"            the input line (only when reading standard input)\n"
    "  \"degree\"          0 to 4: the highest power with a nonzero coefficient\n"
    "  \"texts\"           the four solution texts\n"
    "  \"roots\"           [[RE, IM], ...]: one pair per root, numbers that read back\n"
    "                    to the exact doubles; a part that is not finite is null\n"
    "  \"bounds\"          per root, the radius of a disk around it guaranteed to hold\n"
    "                    as many roots as its multiplicity, or null where none can\n"
    "                    be given\n"
    "  \"multiplicities\"  per root, how many roots its disk holds (1: an isolated root)\n"
    "  \"solutions\"       with degree 0 only: \"none\" or \"all\"\n"
    "  \"error\"           instead of the keys from \"degree\" on: why the equation was\n"
    "                    not understood\n"
    "\n"
    "A line or argument that is not understood is reported on standard error, and\n"
    "the line is answered by an empty line (by an \"error\" object with --json), so\n"
    "the answers stay in step with the input. An equation with no solution (only E\n"
    "nonzero) is also reported there. Each message follows the answer of its line.\n"
    "\n"
    "Examples:\n"
    "  $ velquor-solve 0 0 1 -3 2\n"
    "  2.000000\t1.000000\t\t\n"
    "  $ velquor-solve --roots 0 0 1 -3 2\n"
    "  2 -0\t1 0\n"
    "  $ printf '0 0 0 0 5\\n0 0 1 x 2\\n' | velquor-solve --json 2>/dev/null\n"
    "  {\"line\":1,\"degree\":0,\"texts\":[\"\",\"\",\"\",\"\"],\"roots\":[],\"bounds\":[],\"multiplicities\":[],\"solutions\":\"none\"}\n"
    "  {\"line\":2,\"error\":\"'x' is not a coefficient (not a number)\"}\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  a read or a write failed ('velquor-solve: write error: ...' on standard\n"
    "     error); when the reader of standard output has gone, the program stops at\n"
    "     once without a message: by SIGPIPE, or with status 1 if SIGPIPE is ignored\n"
    "  2  an argument or a line was not understood; the other lines are answered\n";

constexpr std::string_view kProgram = "velquor-solve: ";

// Where a sign may split "RE±IMi": the UTF-8 sign characters ParseNumber accepts.
constexpr std::string_view kSigns[] = {"+", "-", "\xEF\xBC\x8B", "\xEF\xBC\x8D", "\xE2\x88\x92"};
// Exponent letters, after which a sign belongs to the exponent.
constexpr std::string_view kExponentLetters[] = {"e", "E", "\xEF\xBD\x85", "\xEF\xBC\xA5"};
// The imaginary unit at the end of a coefficient: "i" or the full-width "ｉ".
constexpr std::string_view kImaginaryUnits[] = {"i", "\xEF\xBD\x89"};
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// How many characters of an offending text a message quotes.
constexpr std::size_t kQuoteCharacters = 40;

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

bool IsAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The length of the white space at text[at]: an ASCII space character or U+3000; 0 if none.
std::size_t SpaceAt(std::string_view text, std::size_t at)
{
    if (IsAsciiSpace(text[at])) return 1;
    if (text.substr(at, 3) == kIdeographicSpace) return 3;
    return 0;
}

std::string_view TrimSpace(std::string_view text)
{
    std::size_t n;
    while (!text.empty() && (n = SpaceAt(text, 0)) > 0) text.remove_prefix(n);
    while (!text.empty()) {
        if (IsAsciiSpace(text.back())) {
            text.remove_suffix(1);
        } else if (text.size() >= 3 && text.substr(text.size() - 3) == kIdeographicSpace) {
            text.remove_suffix(3);
        } else {
            break;
        }
    }
    return text;
}

// A coefficient without white space in or around it, as the fields of a line are.
std::optional<CComplex> ParseField(std::string_view text, std::string& why)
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

// The fields of a line before any comment, split at white space; count may exceed the
// five kept.
struct Fields {
    std::array<std::string_view, 5> text;
    std::size_t count = 0;
};

Fields SplitFields(std::string_view line)
{
    Fields fields;
    std::size_t i = 0;
    while (i < line.size()) {
        if (const std::size_t n = SpaceAt(line, i)) {
            i += n;
            continue;
        }
        if (line[i] == '#') break;
        const std::size_t start = i;
        while (i < line.size() && SpaceAt(line, i) == 0) ++i;
        if (fields.count < fields.text.size()) fields.text[fields.count] = line.substr(start, i - start);
        ++fields.count;
    }
    return fields;
}

// The form of the answers.
enum class Format { Texts, Roots, Json };

// Writes answers and messages in the order they belong together. Answers wait in a
// buffer until the program is about to read or to write a message; after a failed
// write nothing more is written.
class Output {
public:
    explicit Output(CompanionIo& io) : m_io(io) {}

    std::string& Answers() { return m_answers; }

    bool Flush()
    {
        if (!m_failed && !m_answers.empty()) {
            if (!m_io.Write(Stream::Out, m_answers)) Fail(Stream::Out);
            m_answers.clear();
        }
        return !m_failed;
    }

    // A message on standard error, after the answers before it.
    bool Message(std::string_view text)
    {
        if (!Flush()) return false;
        std::string line(kProgram);
        line += text;
        line += '\n';
        if (!m_io.Write(Stream::Err, line)) Fail(Stream::Err);
        return !m_failed;
    }

    // A failed read, after the answers before it.
    void ReadFailed(int error)
    {
        Message(std::string("read error: ") + std::strerror(error));
        m_failed = true;
    }

    bool Failed() const { return m_failed; }

private:
    // A broken pipe means the reader has gone, which it may: no message. A failure on
    // standard error itself cannot be reported.
    void Fail(Stream stream)
    {
        const int error = errno;
        m_failed = true;
        if (stream == Stream::Out && error != EPIPE) {
            std::string line(kProgram);
            line += "write error: ";
            line += std::strerror(error);
            line += '\n';
            m_io.Write(Stream::Err, line);
        }
    }

    CompanionIo& m_io;
    std::string m_answers;
    bool m_failed = false;
};

nlohmann::json JsonNumber(double x)
{
    return std::isfinite(x) ? nlohmann::json(x) : nlohmann::json(nullptr);
}

std::string JsonLine(nlohmann::ordered_json& object)
{
    // Every text put in is valid UTF-8 (messages quote through Quote); replace is a
    // guard against an exception, not a path taken.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

// Solves equations and writes their answers; line is the input line number, 0 for
// the arguments.
class Solver {
public:
    Solver(Format format, Output& output) : m_format(format), m_output(output) {}

    int Status() const { return m_output.Failed() ? kExitIoError : m_status; }

    // The five fields of one equation, or fewer or more when count says so.
    void Equation(const Fields& fields, std::string_view line, long number)
    {
        std::array<CComplex, 5> coefficients;
        if (fields.count != 5) {
            Reject(number, "expected 5 coefficients, found " + std::to_string(fields.count) + ": " + Quote(line));
            return;
        }
        for (std::size_t k = 0; k < 5; ++k) {
            std::string why;
            const std::optional<CComplex> value =
                number == 0 ? ParseCoefficient(fields.text[k], why) : ParseField(fields.text[k], why);
            if (!value) {
                std::string where = number == 0 ? "argument " + std::to_string(k + 1) + ": " : "";
                Reject(number, where + Quote(fields.text[k]) + " is not a coefficient (" + why + ")");
                return;
            }
            coefficients[k] = *value;
        }
        Answer(coefficients, number);
    }

    void TooLong(std::string_view prefix, long number)
    {
        Reject(number, "line too long (more than " + std::to_string(kMaxLineBytes) + " bytes): " + Quote(prefix));
    }

private:
    static std::string Where(long number)
    {
        return number == 0 ? std::string() : "line " + std::to_string(number) + ": ";
    }

    // An equation not understood: a placeholder answer, so the answers stay in step
    // with the input, and the reason on standard error.
    void Reject(long number, const std::string& why)
    {
        m_status = kExitBadInput;
        if (m_format == Format::Json) {
            nlohmann::ordered_json object;
            if (number > 0) object["line"] = number;
            object["error"] = why;
            m_output.Answers() += JsonLine(object);
        } else if (number > 0) {
            m_output.Answers() += '\n';
        }
        m_output.Message(Where(number) + why);
    }

    void Answer(const std::array<CComplex, 5>& c, long number)
    {
        CCoefficientSet set;
        set.m_reA = c[0].re, set.m_imA = c[0].im;
        set.m_reB = c[1].re, set.m_imB = c[1].im;
        set.m_reC = c[2].re, set.m_imC = c[2].im;
        set.m_reD = c[3].re, set.m_imD = c[3].im;
        set.m_reE = c[4].re, set.m_imE = c[4].im;
        // Only the JSON form shows error bounds; the texts and --roots need the roots alone.
        const SolveOutcome outcome = SolveCoefficientSet(set, m_format == Format::Json);

        std::string& out = m_output.Answers();
        switch (m_format) {
        case Format::Texts:
            for (int k = 0; k < 4; ++k) {
                if (k > 0) out += '\t';
                out += outcome.solutions[k];
            }
            out += '\n';
            break;
        case Format::Roots:
            AppendRoots(outcome, out);
            break;
        case Format::Json:
            AppendJson(outcome, number, out);
            break;
        }
        if (outcome.showNoSolutionWarning) {
            std::string text = strings::kNoSolutionText;
            text.erase(text.find('\n'), 1);
            m_output.Message(Where(number) + "no solution: " + text);
        }
    }

    static void AppendRoots(const SolveOutcome& outcome, std::string& out)
    {
        const CertifiedRoots& roots = outcome.roots;
        if (roots.degree == 0) {
            out += outcome.rewriteCoefficients ? "all" : "none";
        }
        for (int k = 0; k < roots.degree; ++k) {
            if (k > 0) out += '\t';
            out += ShortestText(roots.roots[k].value.re);
            out += ' ';
            out += ShortestText(roots.roots[k].value.im);
        }
        out += '\n';
    }

    static void AppendJson(const SolveOutcome& outcome, long number, std::string& out)
    {
        const CertifiedRoots& certified = outcome.roots;
        nlohmann::ordered_json object;
        if (number > 0) object["line"] = number;
        object["degree"] = certified.degree;
        object["texts"] = outcome.solutions;
        nlohmann::json roots = nlohmann::json::array(), bounds = nlohmann::json::array(),
                       multiplicities = nlohmann::json::array();
        for (int k = 0; k < certified.degree; ++k) {
            const CertifiedRoot& root = certified.roots[k];
            roots.push_back(nlohmann::json::array({JsonNumber(root.value.re), JsonNumber(root.value.im)}));
            bounds.push_back(root.bounded ? JsonNumber(root.radius) : nlohmann::json(nullptr));
            multiplicities.push_back(root.multiplicity);
        }
        object["roots"] = std::move(roots);
        object["bounds"] = std::move(bounds);
        object["multiplicities"] = std::move(multiplicities);
        if (certified.degree == 0) {
            object["solutions"] = outcome.rewriteCoefficients ? "all" : "none";
        }
        out += JsonLine(object);
    }

    Format m_format;
    Output& m_output;
    int m_status = kExitSuccess;
};

// Standard input: answers every complete line in what one read(2) returned, writes the
// answers, then reads again. A line longer than kMaxLineBytes is reported when that
// many bytes of it are in, and the rest of it is skipped as it comes.
int RunLines(Solver& solver, Output& output, CompanionIo& io)
{
    // Room for the longest line kept and a full read after it.
    constexpr std::size_t kReadBytes = 65536;
    const auto buffer = std::make_unique<char[]>(kMaxLineBytes + kReadBytes);
    std::size_t filled = 0;  // bytes of the line not finished yet, at the start of buffer
    long number = 1;
    bool skipping = false;   // in a line already reported as too long
    bool started = false;    // the byte-order mark has been looked for

    auto handle = [&](std::string_view line) {
        if (line.size() > kMaxLineBytes) {
            solver.TooLong(line, number);
            return;
        }
        const Fields fields = SplitFields(line);
        if (fields.count > 0) solver.Equation(fields, line, number);
    };

    for (;;) {
        const long n = io.Read(buffer.get() + filled, kMaxLineBytes + kReadBytes - filled);
        if (n < 0) {
            output.ReadFailed(errno);
            return solver.Status();
        }
        const bool end = n == 0;
        filled += static_cast<std::size_t>(n);
        std::string_view data(buffer.get(), filled);
        if (!started) {
            // The mark may come in more than one read; wait until it can be told.
            if (!end && data.size() < kByteOrderMark.size() && kByteOrderMark.substr(0, data.size()) == data) {
                continue;
            }
            if (data.substr(0, kByteOrderMark.size()) == kByteOrderMark) data.remove_prefix(kByteOrderMark.size());
            started = true;
        }
        for (std::size_t feed; !output.Failed() && (feed = data.find('\n')) != std::string_view::npos;) {
            if (!skipping) handle(data.substr(0, feed));
            skipping = false;
            ++number;
            data.remove_prefix(feed + 1);
        }
        if (output.Failed()) return solver.Status();
        if (end) {
            if (!skipping && !data.empty()) handle(data);
            output.Flush();
            return solver.Status();
        }
        if (!skipping && data.size() > kMaxLineBytes) {
            solver.TooLong(data, number);
            skipping = true;
        }
        filled = skipping ? 0 : data.size();
        if (filled > 0) std::memmove(buffer.get(), data.data(), filled);
        if (!output.Flush()) return solver.Status();
    }
}

// An argument that is an option rather than a coefficient: "--" and a word, or "-" and
// a letter other than the imaginary unit ("-v", while "-1", "-.5" and "-i" are numbers).
bool IsOption(std::string_view arg)
{
    if (arg.size() < 2 || arg[0] != '-') return false;
    const char c = arg[1];
    return c == '-' || (((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && c != 'i');
}

int UsageError(Output& output, const std::string& message)
{
    output.Message(message + "\nTry 'velquor-solve --help'.");
    return output.Failed() ? kExitIoError : kExitBadInput;
}

} // namespace

std::optional<CComplex> ParseCoefficient(std::string_view text, std::string& why)
{
    text = TrimSpace(text);
    // White space inside ("1 + 2i", "1 i") makes two fields of a line, so it is not one
    // coefficient in an argument either.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (SpaceAt(text, i) > 0) {
            why = Reason(ParseError::Malformed);
            return std::nullopt;
        }
    }
    return ParseField(text, why);
}

std::string Quote(std::string_view text)
{
    return QuotedText(text, kQuoteCharacters);
}

int RunCompanion(const std::vector<std::string>& args, CompanionIo& io)
{
    Output output(io);
    bool roots = false, json = false, optionsEnded = false;
    std::vector<std::string_view> coefficients;
    for (const std::string& arg : args) {
        if (optionsEnded || !IsOption(arg)) {
            coefficients.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            output.Answers() += kUsage;
            return output.Flush() ? kExitSuccess : kExitIoError;
        } else if (arg == "--version") {
            output.Answers() += std::string("velquor-solve (Velquor) ") + version::kVersion + '\n' + version::kCopyrightLines;
            return output.Flush() ? kExitSuccess : kExitIoError;
        } else if (arg == "--roots") {
            roots = true;
        } else if (arg == "--json") {
            json = true;
        } else {
            return UsageError(output, "unknown option " + Quote(arg));
        }
    }
    if (roots && json) {
        return UsageError(output, "--roots and --json cannot be used together");
    }
    Solver solver(json ? Format::Json : roots ? Format::Roots : Format::Texts, output);

    if (coefficients.empty()) {
        return RunLines(solver, output, io);
    }
    if (coefficients.size() != 5) {
        return UsageError(output, "expected 5 coefficients, found " + std::to_string(coefficients.size()));
    }
    Fields fields;
    std::copy(coefficients.begin(), coefficients.end(), fields.text.begin());
    fields.count = 5;
    solver.Equation(fields, "", 0);
    output.Flush();
    return solver.Status();
}
