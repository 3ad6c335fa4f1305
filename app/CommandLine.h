// The desktop program's own command line: --help and --version, Qt's options, the rest refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CommandLine {
    enum class Action {
        Run,      // open the windows; Qt reads its own options itself
        Help,     // print `text` on standard output, exit 0
        Version,  // print `text` on standard output, exit 0
        Refuse,   // print `text` on standard error, exit 2
    };
    Action action = Action::Run;
    std::string text;
};

// Reads the arguments after the program's name. It needs no display, so it runs before
// the application object exists: --help and --version work on a bare terminal.
CommandLine ParseCommandLine(const std::vector<std::string_view>& args);
