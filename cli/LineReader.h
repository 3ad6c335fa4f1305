// velquor-solve's standard input, line by line: a byte-order mark at the start is
// skipped, and a line too long to keep is reported by its start and skipped as it comes.
#pragma once

#include "cli/CompanionIo.h"

#include <cstddef>
#include <optional>
#include <string_view>

// The longest input line read, in bytes before its line feed: far above five 330-digit
// coefficients written in full-width digits. A longer line is reported as too long and
// skipped without being kept in memory.
inline constexpr std::size_t kMaxLineBytes = 65536;

// What the reader hands the lines to. Each call returns whether to read on.
class LineHandler {
public:
    virtual ~LineHandler() = default;
    // A line of at most kMaxLineBytes, without its line feed; number counts from 1.
    virtual bool Line(std::string_view line, long number) = 0;
    // A line longer than kMaxLineBytes, given by the more than kMaxLineBytes bytes of it
    // read so far; the rest of it is skipped.
    virtual bool TooLong(std::string_view prefix, long number) = 0;
    // Every line of the input so far has been handed over, and the reader is about to
    // wait for more: the time to write what was answered.
    virtual bool BeforeRead() = 0;
};

// Reads standard input to its end, or until the handler says to stop, and hands over
// every line complete in what one read returned before it reads again. The last line
// needs no line feed. Returns nothing at the end of the input or when the handler said to
// stop, and the errno of a read that failed.
std::optional<int> ReadLines(CompanionIo& io, LineHandler& handler);
