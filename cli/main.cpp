// Entry point of velquor-solve.
#include "cli/Companion.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunCompanion(args, std::cin, std::cout, std::cerr);
}
