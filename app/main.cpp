// Entry point of the desktop program: its own options first, then Qt's, then the windows.
#include "app/CEquationApp.h"

#include "app/CommandLine.h"
#include "res/Commands.h"
#include "window/DialogBuilder.h"

#include <QApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Writes the whole text to `stream`; on failure says so on standard error and returns 1.
int Print(std::FILE* stream, const std::string& text)
{
    errno = 0;
    const bool ok = std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
                    std::fflush(stream) == 0;
    if (ok) return 0;
    std::fprintf(stderr, "velquor: write error: %s\n", std::strerror(errno != 0 ? errno : EIO));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Before the application object, which needs a display: --help and --version answer
    // on a bare terminal, and an unknown option is refused before any window opens.
    const CommandLine command = ParseCommandLine({argv + 1, argv + argc});
    switch (command.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        return Print(stdout, command.text);
    case CommandLine::Action::Refuse:
        Print(stderr, command.text);
        return 2;
    case CommandLine::Action::Run:
        break;
    }

    QApplication application(argc, argv);
    // The dialogs run one after another with no main loop between them: closing the
    // title screen must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("velquor"));
    QGuiApplication::setDesktopFileName(QStringLiteral(VELQUOR_APP_ID));
    QApplication::setWindowIcon(ResourceIcon(ids::kIconMain));
    CEquationApp app;
    return app.InitInstance();
}
