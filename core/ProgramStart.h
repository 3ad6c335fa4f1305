// What both programs do first on every platform: take their arguments as UTF-8 and
// their standard streams as bytes. On Windows main()'s arguments come in the ANSI code
// page (a full-width "１" typed in a console is lost) and the streams translate line ends
// ("\n" written as "\r\n", Ctrl+Z read as the end); elsewhere both are already so.
#pragma once

#include <string>
#include <vector>

// The arguments after the program's name, in UTF-8: on Windows from the wide command
// line, elsewhere argv as it is.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard input, output and error in binary: no translation of line ends (Windows).
void UseBinaryStreams();

// Where standard output and error lead nowhere, as for a program of the Windows GUI
// subsystem started from a console, connects them to the console of the process that
// started it, so that --help and --version are seen there. Elsewhere nothing.
void ReachParentConsole();
