// velquor-solve's answer to each equation, in one of its three forms: the solution texts,
// the roots (--roots), or a JSON object (--json).
#pragma once

#include "cli/Coefficients.h"
#include "cli/Output.h"
#include "core/SolveLogic.h"

#include <string>
#include <string_view>

enum class Format { Texts, Roots, Json };

// The answer to one line, made apart from the output, so that lines can be answered on
// other threads and written later in their order.
struct LineAnswer {
    std::string answer;     // for standard output, with its line feed; empty for none
    std::string message;    // for standard error after it, without the program's name;
                            // empty for none
    bool rejected = false;  // not understood: the exit status becomes kExitBadInput
};

// Solves the equations given to it and writes their answers; an equation's number is its
// input line, 0 for the arguments.
class Answers {
public:
    Answers(Format format, Output& output) : m_format(format), m_output(output) {}

    // The exit status so far.
    int Status() const;

    // The five fields of one equation, or fewer or more when count says so; line is the
    // whole input line, for a message.
    void Equation(const Fields& fields, std::string_view line, long number) { Write(MakeEquation(fields, line, number)); }
    // A line too long to read, given by its start.
    void TooLong(std::string_view prefix, long number) { Write(MakeTooLong(prefix, number)); }

    // The same answers without writing them. These touch nothing but their arguments and
    // the format, so several threads may make answers at once.
    LineAnswer MakeEquation(const Fields& fields, std::string_view line, long number) const;
    LineAnswer MakeTooLong(std::string_view prefix, long number) const;
    // An input line as it was read: nothing for a blank line or a comment.
    LineAnswer MakeLine(std::string_view line, long number) const;
    // Writes an answer made by those: the answer, then its message (which writes the
    // answers waiting before it), as Equation and TooLong do.
    void Write(const LineAnswer& answer);

private:
    LineAnswer Reject(long number, const std::string& why) const;
    LineAnswer Answer(const CCoefficientSet& set, long number) const;

    Format m_format;
    Output& m_output;
    int m_status = kExitSuccess;
};
