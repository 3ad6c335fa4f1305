// velquor-solve: reads the options, then answers the equation of the arguments or every
// line of standard input.
#include "cli/Companion.h"

#include "cli/Answers.h"
#include "cli/BlockAnswers.h"
#include "cli/Coefficients.h"
#include "cli/LineReader.h"
#include "cli/Output.h"
#include "cli/Usage.h"
#include "cli/Workers.h"
#include "res/Version.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <thread>

namespace {

// Standard input: each line with fields is one equation; answers are written before the
// program waits for more input.
class LineAnswers final : public LineHandler {
public:
    LineAnswers(Answers& answers, Output& output) : m_answers(answers), m_output(output) {}

    bool Line(std::string_view line, long number) override
    {
        m_answers.Write(m_answers.MakeLine(line, number));
        // A failed write ends the reading here, since Output drops whatever comes after it;
        // ReadLines then returns nothing, as it does at the end of the input.
        return !m_output.Failed();
    }

    bool TooLong(std::string_view prefix, long number) override
    {
        m_answers.TooLong(prefix, number);
        return !m_output.Failed();
    }

    bool BeforeRead() override { return m_output.Flush(); }

private:
    Answers& m_answers;
    Output& m_output;
};

// An argument that is an option rather than a coefficient: "--" and a word, or "-" and
// a letter other than the imaginary unit ("-v", while "-1", "-.5" and "-i" are numbers).
bool IsOption(std::string_view arg)
{
    // A lone "-" is too short to be an option and counts as a coefficient.
    if (arg.size() < 2 || arg[0] != '-') return false;
    const char c = arg[1];
    return c == '-' || (((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && c != 'i');
}

int UsageError(Output& output, const std::string& message)
{
    output.Message(message + "\nTry 'velquor-solve --help'.");
    // A message that could not be written outranks the bad input it was about, so the status is
    // then kExitIoError.
    return output.Failed() ? kExitIoError : kExitBadInput;
}

const std::string kThreadsValue = "a whole number from 0 to " + std::to_string(kMaxThreads);

// The value of --threads: a whole number in ASCII digits up to kMaxThreads.
std::optional<unsigned> ThreadCount(std::string_view text)
{
    // Without this, "--threads=" would read as 0, which stands for one thread per core.
    if (text.empty()) return std::nullopt;
    unsigned count = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        count = count * 10 + static_cast<unsigned>(c - '0');
        // Checked after every digit, so count is at most 1024 before the next multiplication and
        // cannot overflow however long the text is: "1025" passes 102, reaches 1025 and is
        // refused, while "0008" is 8.
        if (count > kMaxThreads) return std::nullopt;
    }
    return count;
}

// Reads standard input to its end and answers every line, on one thread or on several.
void AnswerLines(CompanionIo& io, Answers& answers, Output& output, unsigned threads)
{
    std::optional<int> error;
    if (threads <= 1) {
        LineAnswers lines(answers, output);
        error = ReadLines(io, lines);
    } else {
        // Declared before lines, which uses it, so that it is destroyed after it.
        Workers workers(threads);
        BlockAnswers lines(answers, output, workers);
        error = ReadLines(io, lines);
        // Runs however the reading ended, and before a read error is reported below.
        lines.Finish();
    }
    if (error) {
        output.ReadFailed(*error);
    } else {
        // ReadLines hands over a last line without a line feed after its final BeforeRead, so that
        // answer may still be waiting.
        output.Flush();
    }
}

} // namespace

// Arguments are taken from left to right and the first that settles the outcome returns: "--help
// --bogus" prints the help, "--bogus --help" is an error.
int RunCompanion(const std::vector<std::string>& args, CompanionIo& io)
{
    Output output(io);
    bool roots = false, json = false, optionsEnded = false;
    unsigned threads = 1;
    std::vector<std::string_view> coefficients;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // Options and coefficients may be mixed; after "--" even "-x" is taken as a coefficient.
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
        } else if (arg == "--threads" || arg.rfind("--threads=", 0) == 0) {
            std::string_view value;
            if (arg == "--threads") {
                if (k + 1 == args.size()) return UsageError(output, "--threads needs " + kThreadsValue);
                // The next argument is the value whatever it looks like, so "--threads --json" is
                // refused with '--json' quoted.
                value = args[++k];
            } else {
                value = std::string_view(arg).substr(std::string_view("--threads=").size());
            }
            const std::optional<unsigned> count = ThreadCount(value);
            if (!count) {
                return UsageError(output, "--threads needs " + kThreadsValue + ", not " + Quote(value));
            }
            // hardware_concurrency may return 0 when the number is not known, hence at least 1.
            threads = *count == 0 ? std::max(1u, std::thread::hardware_concurrency()) : *count;
        } else {
            return UsageError(output, "unknown option " + Quote(arg));
        }
    }
    if (roots && json) {
        return UsageError(output, "--roots and --json cannot be used together");
    }
    Answers answers(json ? Format::Json : roots ? Format::Roots : Format::Texts, output);

    if (coefficients.empty()) {
        AnswerLines(io, answers, output, threads);
        return answers.Status();
    }
    // Fields holds exactly five texts, so the copy below relies on this check.
    if (coefficients.size() != 5) {
        return UsageError(output, "expected 5 coefficients, found " + std::to_string(coefficients.size()));
    }
    Fields fields;
    std::copy(coefficients.begin(), coefficients.end(), fields.text.begin());
    fields.count = 5;
    answers.Equation(fields, "", 0);
    // No reader calls BeforeRead on this path, so the answer would otherwise stay in the buffer.
    output.Flush();
    return answers.Status();
}
