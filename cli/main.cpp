// Entry point of velquor-solve.
#include "cli/Companion.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    DescriptorIo io;
    return RunCompanion(args, io);
}
