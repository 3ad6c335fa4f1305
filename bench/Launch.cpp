// Starts a program with the launch instant in its environment, for the start-up probe.
//
//     velquor_launch PROGRAM [ARGS...]
// sets VELQUOR_PROBE_T0_NS to the CLOCK_MONOTONIC time in nanoseconds and replaces itself
// with PROGRAM, so the time measured includes loading the program and its libraries.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: velquor_launch PROGRAM [ARGS...]\n");
        return 2;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::string t0 = std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    setenv("VELQUOR_PROBE_T0_NS", t0.c_str(), 1);
    execv(argv[1], argv + 1);
    std::perror("velquor_launch: exec");
    return 127;
}
