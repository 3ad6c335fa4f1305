// velquor-solve, the command-line companion: solves equations given as arguments or
// read line by line, and prints what the main window's solution fields would show.
#pragma once

#include "math/CComplex.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One coefficient as the companion reads it: "RE", "IMi", "RE+IMi" or "RE-IMi"
// ("2", "-0.5i", "i", "-i", "1+2i", "3-4e-05i"). The sign before the imaginary part is
// its sign, so "1-0i" has a negative-zero imaginary part. Both parts are read by
// ParseNumber. On failure, returns nothing and sets why to a short English reason.
std::optional<CComplex> ParseCoefficient(std::string_view text, std::string& why);

// Runs the companion with the arguments after the program name; returns the exit
// status (0, or 2 for a malformed argument or line).
int RunCompanion(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err);
