// The desktop program's own command line: --help and --version, Qt's options passed over,
// everything else refused with a message that shows the argument safely.
#include "app/CommandLine.h"

#include "res/Version.h"

#include <QTest>

#include <string>
#include <vector>

// Runs ParseCommandLine over a table of argument lists, one pass of parse() for each row. A row
// pairs the arguments with the expected action and the expected text, which parse() compares
// according to the action. The macro makes the action enum known to Qt's meta-type system, so that
// it can travel through the table as a column value.
Q_DECLARE_METATYPE(CommandLine::Action)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        using A = CommandLine::Action;
        // The arguments as they follow the program name, which is not among them.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<CommandLine::Action>("action");
        // For a refusal, the first line on standard error; otherwise the text's start.
        QTest::addColumn<QString>("text");

        const QString usage = "Usage: velquor [OPTION]...\n";
        const QString version = QString("velquor (Velquor) %1\n").arg(version::kVersion);
        QTest::addRow("nothing") << QStringList{} << A::Run << "";
        QTest::addRow("--help") << QStringList{"--help"} << A::Help << usage;
        QTest::addRow("-h") << QStringList{"-h"} << A::Help << usage;
        QTest::addRow("--version") << QStringList{"--version"} << A::Version << version;
        // The parser must take "xcb" as the value of -platform; read on its own it would be
        // refused as an unexpected argument before --version is reached.
        QTest::addRow("Qt option, then --version") << QStringList{"-platform", "xcb", "--version"}
                                                   << A::Version << version;
        QTest::addRow("-platform NAME") << QStringList{"-platform", "offscreen"} << A::Run << "";
        QTest::addRow("--platform NAME") << QStringList{"--platform", "offscreen"} << A::Run << "";
        QTest::addRow("display, name, reverse")
            << QStringList{"-display", ":1", "-name", "v", "-reverse"} << A::Run << "";
        QTest::addRow("-style=NAME and -stylesheet=FILE")
            << QStringList{"-style=Fusion", "--stylesheet=a.qss"} << A::Run << "";
        // Here --help is the window title, so the outcome is Run and not Help.
        QTest::addRow("a value that looks like an option")
            << QStringList{"-qwindowtitle", "--help"} << A::Run << "";
        QTest::addRow("--") << QStringList{"--"} << A::Run << "";

        QTest::addRow("unknown long") << QStringList{"--bogus"} << A::Refuse
                                      << "velquor: unknown option '--bogus'";
        QTest::addRow("-v") << QStringList{"-v"} << A::Refuse << "velquor: unknown option '-v'";
        // Arguments count in order: the unknown one is refused although a valid --help follows.
        QTest::addRow("unknown before --help") << QStringList{"--bogus", "--help"} << A::Refuse
                                               << "velquor: unknown option '--bogus'";
        QTest::addRow("Qt reads no -platform=NAME") << QStringList{"-platform=offscreen"} << A::Refuse
                                                    << "velquor: unknown option '-platform=offscreen'";
        QTest::addRow("value missing") << QStringList{"-style"} << A::Refuse
                                       << "velquor: option '-style' needs a value";
        QTest::addRow("a file") << QStringList{"x.txt"} << A::Refuse
                                << "velquor: unexpected argument 'x.txt' (the program reads no files)";
        // Past the "--" even -h is a plain argument, hence the "unexpected argument" wording.
        QTest::addRow("after --") << QStringList{"--", "-h"} << A::Refuse
                                  << "velquor: unexpected argument '-h' (the program reads no files)";
        QTest::addRow("a lone -") << QStringList{"-"} << A::Refuse
                                  << "velquor: unexpected argument '-' (the program reads no files)";
        // The escape and carriage return bytes must come out as the visible text \x1b and \x0d, so
        // that a terminal does not act on them.
        QTest::addRow("control characters escaped")
            << QStringList{"--\x1b[2J\r"} << A::Refuse << "velquor: unknown option '--\\x1b[2J\\x0d'";
        // The argument has 102 characters; the message keeps the first 60, the two dashes and 58
        // x's, and puts the dots after the closing quote.
        QTest::addRow("a long argument cut")
            << QStringList{"--" + QString(100, 'x')} << A::Refuse
            << "velquor: unknown option '--" + QString(58, 'x') + "'...";
    }

    void parse()
    {
        QFETCH(QStringList, args);
        QFETCH(CommandLine::Action, action);
        QFETCH(QString, text);
        std::vector<std::string> storage;
        for (const QString& arg : args)
            storage.push_back(arg.toStdString());
        const CommandLine command = ParseCommandLine({storage.begin(), storage.end()});
        QCOMPARE(int(command.action), int(action));
        const QString got = QString::fromStdString(command.text);
        // A refusal is compared whole, its hint line included; help and version texts only by
        // their start.
        if (action == CommandLine::Action::Refuse)
            QCOMPARE(got, text + "\nTry 'velquor --help'.\n");
        else
            QVERIFY2(got.startsWith(text), qPrintable(got));
        // An empty expected text is a prefix of anything, so the check above proves nothing for
        // Run; this one does.
        if (action == CommandLine::Action::Run)
            QVERIFY(got.isEmpty());
    }
};

QTEST_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
