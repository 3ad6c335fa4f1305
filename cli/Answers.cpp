// velquor-solve's three answer forms, and the answer that takes the place of an equation
// not understood.
#include "cli/Answers.h"

#include "cli/LineReader.h"
#include "core/SolveLogic.h"
#include "res/Strings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>

namespace {

std::string Where(long number)
{
    return number == 0 ? std::string() : "line " + std::to_string(number) + ": ";
}

const char* DecisionName(RootDecision decision)
{
    switch (decision) {
    case RootDecision::Fast: return "fast";
    case RootDecision::Exact: return "exact";
    case RootDecision::Ball: return "ball";
    case RootDecision::Unproved: break;
    }
    return "unproved";
}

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

// The four solution texts, separated by tabs.
void AppendTexts(const SolveOutcome& outcome, std::string& out)
{
    for (int k = 0; k < 4; ++k) {
        if (k > 0) out += '\t';
        out += outcome.solutions[k];
    }
    out += '\n';
}

// The roots as --roots prints them (RootsLine), with the line feed.
void AppendRoots(const SolveOutcome& outcome, std::string& out)
{
    out += RootsLine(outcome);
    out += '\n';
}

// One JSON object: line, degree, texts, roots, bounds, multiplicities, exact forms, and
// solutions for degree 0.
void AppendJson(const SolveOutcome& outcome, long number, std::string& out)
{
    const CertifiedRoots& certified = outcome.roots;
    nlohmann::ordered_json object;
    if (number > 0) object["line"] = number;
    object["degree"] = certified.degree;
    object["texts"] = outcome.solutions;
    nlohmann::json roots = nlohmann::json::array(), bounds = nlohmann::json::array(),
                   multiplicities = nlohmann::json::array(), exact = nlohmann::json::array(),
                   decided = nlohmann::json::array();
    for (int k = 0; k < certified.degree; ++k) {
        const CertifiedRoot& root = certified.roots[k];
        roots.push_back(nlohmann::json::array({JsonNumber(root.value.re), JsonNumber(root.value.im)}));
        bounds.push_back(root.bounded ? JsonNumber(root.radius) : nlohmann::json(nullptr));
        multiplicities.push_back(root.multiplicity);
        exact.push_back(root.exact.empty() ? nlohmann::json(nullptr) : nlohmann::json(root.exact));
        decided.push_back(DecisionName(root.decided));
    }
    object["roots"] = std::move(roots);
    object["bounds"] = std::move(bounds);
    object["multiplicities"] = std::move(multiplicities);
    object["exact"] = std::move(exact);
    object["decided"] = std::move(decided);
    if (certified.degree == 0) {
        object["solutions"] = outcome.rewriteCoefficients ? "all" : "none";
    }
    out += JsonLine(object);
}

} // namespace

int Answers::Status() const
{
    return m_output.Failed() ? kExitIoError : m_status;
}

LineAnswer Answers::MakeLine(std::string_view line, long number) const
{
    const Fields fields = SplitFields(line);
    return fields.count > 0 ? MakeEquation(fields, line, number) : LineAnswer();
}

LineAnswer Answers::MakeEquation(const Fields& fields, std::string_view line, long number) const
{
    std::array<CComplex, 5> coefficients;
    if (fields.count != 5) {
        return Reject(number, "expected 5 coefficients, found " + std::to_string(fields.count) + ": " + Quote(line));
    }
    TypedTexts typed;
    for (std::size_t k = 0; k < 5; ++k) {
        std::string why;
        TypedCoefficient texts;
        const std::optional<CComplex> value = number == 0 ? ParseCoefficient(fields.text[k], why, &texts)
                                                          : ParseField(fields.text[k], why, &texts);
        if (!value) {
            std::string where = number == 0 ? "argument " + std::to_string(k + 1) + ": " : "";
            return Reject(number, where + Quote(fields.text[k]) + " is not a coefficient (" + why + ")");
        }
        coefficients[k] = *value;
        typed.re[k] = std::move(texts.re);
        typed.im[k] = std::move(texts.im);
    }
    // The equation solved is the one written: the decimals as typed, beside their doubles.
    CCoefficientSet set = MakeCoefficientSet(coefficients);
    set.texts = std::move(typed);
    return Answer(set, number);
}

LineAnswer Answers::MakeTooLong(std::string_view prefix, long number) const
{
    return Reject(number, "line too long (more than " + std::to_string(kMaxLineBytes) + " bytes): " + Quote(prefix));
}

void Answers::Write(const LineAnswer& answer)
{
    if (answer.rejected) m_status = kExitBadInput;
    m_output.Answers() += answer.answer;
    if (!answer.message.empty()) m_output.Message(answer.message);
}

// An equation not understood: a placeholder answer, so the answers stay in step with the
// input, and the reason on standard error.
LineAnswer Answers::Reject(long number, const std::string& why) const
{
    LineAnswer made;
    made.rejected = true;
    if (m_format == Format::Json) {
        nlohmann::ordered_json object;
        if (number > 0) object["line"] = number;
        object["error"] = why;
        made.answer = JsonLine(object);
    } else if (number > 0) {
        made.answer = "\n";
    }
    made.message = Where(number) + why;
    return made;
}

LineAnswer Answers::Answer(const CCoefficientSet& set, long number) const
{
    // Only the JSON form shows the details (bounds, exact forms); the texts and --roots
    // need the roots alone. A failure inside the engine (out of memory, a fault of ours)
    // costs this line its answer, never the lines after it.
    SolveOutcome outcome;
    try {
        outcome = SolveCoefficientSet(set, m_format == Format::Json);
    } catch (const std::exception& e) {
        return Reject(number, std::string("could not be solved: ") + e.what());
    }

    LineAnswer made;
    switch (m_format) {
    case Format::Texts: AppendTexts(outcome, made.answer); break;
    case Format::Roots: AppendRoots(outcome, made.answer); break;
    case Format::Json: AppendJson(outcome, number, made.answer); break;
    }
    if (outcome.showNoSolutionWarning) {
        std::string text = strings::kNoSolutionText;
        text.erase(text.find('\n'), 1);
        made.message = Where(number) + "no solution: " + text;
    }
    return made;
}
