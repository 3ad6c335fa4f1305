// velquor-solve, the command-line companion: solves equations given as arguments or
// read line by line, and prints what the main window's solution fields would show.
#pragma once

#include "cli/CompanionIo.h"

#include <string>
#include <vector>

// The most threads --threads gives; 0 means one per core.
inline constexpr unsigned kMaxThreads = 1024;

// Runs the companion with the arguments after the program name; returns the exit status
// (kExitSuccess, kExitIoError or kExitBadInput, cli/Output.h).
int RunCompanion(const std::vector<std::string>& args, CompanionIo& io);
