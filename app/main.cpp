// Entry point of the desktop program: its own options first, then Qt's, then the windows.
#include "app/CEquationApp.h"

#include "app/CommandLine.h"
#include "core/ProgramStart.h"
#include "res/Commands.h"
#include "window/BundledFonts.h"
#include "window/DialogBuilder.h"
#include "window/QtTranslations.h"

#include <QApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// Qt's messages while the application object is made. Without a display Qt explains
// itself in several lines, advises reinstalling and aborts; held back here, that becomes
// one line of ours and exit status 1. Once the application exists they are passed on.
struct HeldMessage {
    QtMsgType type;
    std::string category, file, function;
    int line;
    QString text;
};
std::vector<HeldMessage> g_heldMessages;
QtMessageHandler g_qtHandler = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Only the platform plug-in fails fatally here: no window system could be reached.
        std::fputs("velquor: cannot open display\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    auto copy = [](const char* s) { return std::string(s ? s : ""); };
    g_heldMessages.push_back(
        {type, copy(context.category), copy(context.file), copy(context.function), context.line, text});
}

void PassHeldMessages()
{
    qInstallMessageHandler(g_qtHandler);
    for (const HeldMessage& m : g_heldMessages) {
        const QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                         m.function.empty() ? nullptr : m.function.c_str(),
                                         m.category.empty() ? nullptr : m.category.c_str());
        g_qtHandler(m.type, context, m.text);
    }
    g_heldMessages.clear();
}

} // namespace

int main(int argc, char** argv)
{
    // Before the application object, which needs a display: --help and --version answer
    // on a bare terminal, and an unknown option is refused before any window opens.
    const std::vector<std::string> args = ProgramArguments(argc, argv);
    const CommandLine command = ParseCommandLine({args.begin(), args.end()});
    switch (command.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        ReachParentConsole();
        return Print(stdout, command.text);
    case CommandLine::Action::Refuse:
        ReachParentConsole();
        Print(stderr, command.text);
        return 2;
    case CommandLine::Action::Run:
        break;
    }

    g_qtHandler = qInstallMessageHandler(HoldMessage);
    QApplication application(argc, argv);
    PassHeldMessages();
    // Qt's own texts (the fields' context menus, the message box's button) in Japanese,
    // like the rest of the program, whatever the locale.
    InstallQtTranslations(application);
    // The fonts the program brings (on Windows, IPA P Gothic beside the program), before
    // the first dialog measures its texts.
    InstallBundledFonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    // The dialogs run one after another with no main loop between them: closing the
    // title screen must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("velquor"));
    QGuiApplication::setDesktopFileName(QStringLiteral(VELQUOR_APP_ID));
    QApplication::setWindowIcon(ResourceIcon(ids::kIconMain));
    CEquationApp app;
    return app.InitInstance();
}
