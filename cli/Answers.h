// velquor-solve's answer to each equation, in one of its three forms: the solution texts,
// the roots (--roots), or a JSON object (--json).
#pragma once

#include "cli/Coefficients.h"
#include "cli/Output.h"
#include "core/SolveLogic.h"

#include <string_view>

enum class Format { Texts, Roots, Json };

// Solves the equations given to it and writes their answers; an equation's number is its
// input line, 0 for the arguments.
class Answers {
public:
    Answers(Format format, Output& output) : m_format(format), m_output(output) {}

    // The exit status so far.
    int Status() const;

    // The five fields of one equation, or fewer or more when count says so; line is the
    // whole input line, for a message.
    void Equation(const Fields& fields, std::string_view line, long number);
    // A line too long to read, given by its start.
    void TooLong(std::string_view prefix, long number);

private:
    void Reject(long number, const std::string& why);
    void Answer(const CCoefficientSet& set, long number);

    Format m_format;
    Output& m_output;
    int m_status = kExitSuccess;
};
