// velquor-solve: reads the options, then answers the equation of the arguments or every
// line of standard input.
#include "cli/Companion.h"

#include "cli/Answers.h"
#include "cli/Coefficients.h"
#include "cli/LineReader.h"
#include "cli/Output.h"
#include "cli/Usage.h"
#include "res/Version.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// Standard input: each line with fields is one equation; answers are written before the
// program waits for more input.
class LineAnswers final : public LineHandler {
public:
    LineAnswers(Answers& answers, Output& output) : m_answers(answers), m_output(output) {}

    bool Line(std::string_view line, long number) override
    {
        m_answers.Write(m_answers.MakeLine(line, number));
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
    Answers answers(json ? Format::Json : roots ? Format::Roots : Format::Texts, output);

    if (coefficients.empty()) {
        LineAnswers lines(answers, output);
        if (const std::optional<int> error = ReadLines(io, lines)) {
            output.ReadFailed(*error);
        } else {
            output.Flush();
        }
        return answers.Status();
    }
    if (coefficients.size() != 5) {
        return UsageError(output, "expected 5 coefficients, found " + std::to_string(coefficients.size()));
    }
    Fields fields;
    std::copy(coefficients.begin(), coefficients.end(), fields.text.begin());
    fields.count = 5;
    answers.Equation(fields, "", 0);
    output.Flush();
    return answers.Status();
}
