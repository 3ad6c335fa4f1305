// The program's arguments and streams, per platform.
#include "core/ProgramStart.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

#ifdef _WIN32
namespace {

// Converts in two passes, one to measure and one to fill; wide must end in a null.
std::string Utf8(const wchar_t* wide)
{
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    // The count includes the terminator: "１" gives 4, so the string gets 3 bytes. A count of 1 is
    // empty text and 0 a failed conversion; both return an empty string.
    if (bytes <= 1) return {};
    std::string text(static_cast<std::size_t>(bytes - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), bytes, nullptr, nullptr);
    return text;
}

bool Leads(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    // GetFileType also gives FILE_TYPE_UNKNOWN when it fails, so a stale handle counts as leading
    // nowhere.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return {argv + (argc > 0 ? 1 : 0), argv + argc};
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) args.push_back(Utf8(wide[i]));
    // The array and its strings are one block, freed once, after the copies are made.
    LocalFree(wide);
    return args;
}

void UseBinaryStreams()
{
    _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
}

void ReachParentConsole()
{
    // Tested before attaching, so the answers describe the streams the program started with.
    const bool out = Leads(STD_OUTPUT_HANDLE), err = Leads(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    // Only the streams that led nowhere: a redirection to a file or a pipe stays.
    if (!out) std::freopen("CONOUT$", "w", stdout);
    if (!err) std::freopen("CONOUT$", "w", stderr);
}

#else

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    // With argc 0 the range is empty.
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

void UseBinaryStreams() {}

void ReachParentConsole() {}

#endif
