// Entry point of velquor-solve.
#include "cli/Companion.h"
#include "core/ProgramStart.h"

int main(int argc, char** argv)
{
    // Lines end in "\n" on every platform, and the arguments are UTF-8 (full-width digits
    // typed in a Windows console too).
    UseBinaryStreams();
    const std::vector<std::string> args = ProgramArguments(argc, argv);
    DescriptorIo io;
    return RunCompanion(args, io);
}
