// The desktop program's own command line: --help and --version, Qt's options, the rest refused.
#include "app/CommandLine.h"

#include "core/QuotedText.h"
#include "res/Version.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char kHelp[] =
    "Usage: velquor [OPTION]...\n"
    "Solves A*X^4 + B*X^3 + C*X^2 + D*X + E = 0 with complex coefficients in a window\n"
    "with a Japanese user interface: a title screen, then the main window, where the\n"
    "five coefficients are typed and the up to four roots are shown.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Qt's own options (-platform NAME, -display NAME, -style NAME, -reverse, ...) are\n"
    "accepted as in every Qt program. For solving from a terminal or a script, see\n"
    "velquor-solve(1).\n"
    "\n"
    "Exit status: 0 once the main window is closed, 1 when no display can be opened\n"
    "or this text cannot be written, 2 for an option that is not understood.\n";

// Qt's options that take the next argument as their value (also written with "--").
constexpr std::array<std::string_view, 16> kQtValueOptions = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowtitle", "qwindowicon", "geometry", "title", "icon", "display", "name",
    "visual", "session", "style", "stylesheet"};
// Qt's options written as "-name=value"; Qt reads no other option in that form.
constexpr std::array<std::string_view, 3> kQtEqualsOptions = {"style", "stylesheet", "qmljsdebugger"};
// Qt's options that stand alone.
constexpr std::array<std::string_view, 6> kQtFlags = {
    "reverse", "testability", "widgetcount", "nograb", "dograb", "sync"};

bool Contains(const auto& list, std::string_view name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The argument as it can be shown on a terminal: control bytes and invalid UTF-8
// escaped, long ones cut.
std::string Quoted(std::string_view arg)
{
    return QuotedText(arg, 60);
}

CommandLine Refuse(std::string what)
{
    return {CommandLine::Action::Refuse, "velquor: " + what + "\nTry 'velquor --help'.\n"};
}

CommandLine RefuseArgument(std::string_view arg)
{
    return Refuse("unexpected argument " + Quoted(arg) + " (the program reads no files)");
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& args)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h")
            return {CommandLine::Action::Help, kHelp};
        if (arg == "--version")
            return {CommandLine::Action::Version,
                    std::string("velquor (Velquor) ") + version::kVersion + '\n' + version::kCopyrightLines};
        // "--" ends the options; the program takes no other arguments.
        if (arg == "--") {
            if (i + 1 < args.size())
                return RefuseArgument(args[i + 1]);
            break;
        }
        if (arg.size() < 2 || arg[0] != '-')
            return RefuseArgument(arg);
        // Qt takes "-name" and "--name" alike.
        std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
        const std::size_t equals = name.find('=');
        if (equals != std::string_view::npos && Contains(kQtEqualsOptions, name.substr(0, equals)))
            continue;
        if (Contains(kQtFlags, name))
            continue;
        if (Contains(kQtValueOptions, name)) {
            if (i + 1 == args.size())
                return Refuse("option " + Quoted(arg) + " needs a value");
            ++i;  // the value, which may itself begin with '-'
            continue;
        }
        return Refuse("unknown option " + Quoted(arg));
    }
    return {};
}
