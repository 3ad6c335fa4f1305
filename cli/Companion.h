// velquor-solve, the command-line companion: solves equations given as arguments or
// read line by line, and prints what the main window's solution fields would show.
#pragma once

#include "cli/CompanionIo.h"
#include "math/CComplex.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The exit statuses.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitIoError = 1;   // a read or a write failed
inline constexpr int kExitBadInput = 2;  // an argument or a line was not understood

// The longest input line read, in bytes before its line feed: far above five 330-digit
// coefficients written in full-width digits. A longer line is reported as too long and
// skipped without being kept in memory.
inline constexpr std::size_t kMaxLineBytes = 65536;

// One coefficient as the companion reads it: "RE", "IMi", "RE+IMi" or "RE-IMi"
// ("2", "-0.5i", "i", "-i", "1+2i", "3-4e-05i"), with white space around it ignored.
// The sign before the imaginary part is its sign, so "1-0i" has a negative-zero
// imaginary part. Both parts are read by ParseNumber. On failure, returns nothing and
// sets why to a short English reason.
std::optional<CComplex> ParseCoefficient(std::string_view text, std::string& why);

// Text for a message: at most 40 characters of text in single quotes, with control
// characters, invalid UTF-8 and backslashes escaped ("\x1b", "\xff", "\\"), and "..."
// after the quote when text was longer.
std::string Quote(std::string_view text);

// Runs the companion with the arguments after the program name; returns the exit status.
int RunCompanion(const std::vector<std::string>& args, CompanionIo& io);
