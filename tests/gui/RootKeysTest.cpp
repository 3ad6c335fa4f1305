// The roots from the keyboard: Ctrl+Shift+C copies them as velquor-solve --roots prints
// them, Ctrl+1 to Ctrl+4 show a solution's tooltip at its field, wherever the focus is;
// and the help dialog names these keys, the tooltips and the graph.
#include "EquationSteps.h"
#include "ModalDriver.h"

#include "window/CEquationDlg.h"
#include "window/CHelpDlg.h"
#include "window/DialogBuilder.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace {

const QList<int> kSolutions = {1004, 1007, 1005, 1015};


// The line velquor-solve prints for the same five coefficients, "RE+IMi" each, with the
// options given, without the line feed.
QString CompanionLine(const QStringList& options, const QStringList& parts)
{
    QStringList args = options;
    for (int i = 0; i < 5; ++i)
        args << parts[i] + (parts[5 + i].startsWith('-') ? "" : "+") + parts[5 + i] + "i";
    QProcess solve;
    solve.start(QStringLiteral(VELQUOR_SOLVE), args);
    if (!solve.waitForFinished(30000))
        return "velquor-solve did not finish";
    QString line = QString::fromUtf8(solve.readAllStandardOutput());
    if (!line.endsWith('\n'))
        return "velquor-solve printed no line: " + line;
    line.chop(1);
    return line;
}

// The dialogs that ran have closed: the main window has the keyboard again. (The
// offscreen platform leaves the last of them active.)
void Reactivate(QWidget& window)
{
    QApplication::setActiveWindow(&window);
    QTRY_COMPARE(QApplication::activeWindow(), &window);
}

// The window with the equation typed and solved, the focus on control `focus`.
void Prepare(CEquationDlg& window, const QStringList& parts, int focus, int warnings = 0)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    TypeEquation(window, parts);
    QCOMPARE(Solve(window), warnings);
    Reactivate(window);
    QWidget* target = FindControl(window, focus);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
}

// The label that shows the tooltip, while one is shown.
QLabel* ToolTipLabel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowType() == Qt::ToolTip && w->isVisible())
            return qobject_cast<QLabel*>(w);
    return nullptr;
}

// The help block that starts with the heading, or nullptr.
QLabel* HelpBlock(const QDialog& help, const QString& heading)
{
    for (QLabel* label : help.findChildren<QLabel*>())
        if (label->text().startsWith(heading + "\n\u3000"))
            return label;
    return nullptr;
}

const QStringList kQuadratic = {"0", "0", "1", "-3", "2", "0", "0", "0", "0", "0"};  // X²-3X+2

} // namespace

class RootKeysTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void copyRoots_data()
    {
        QTest::addColumn<QStringList>("parts");  // reA..reE, imA..imE as typed
        QTest::addColumn<int>("focus");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<QString>("roots");  // what --roots prints, where it is known here
        //                                        reA   reB  reC   reD   reE  imA  imB  imC  imD  imE
        QTest::newRow("X^2-3X+2, on Solve") << kQuadratic << 1006 << 0 << "2 -0\t1 0";
        QTest::newRow("X^4+X+1, in a solution") << QStringList{"1", "0", "0", "1", "1", "0", "0", "0", "0", "0"}
                                                << 1015 << 0 << "";
        QTest::newRow("iX^3+1, in a coefficient") << QStringList{"0", "0", "0", "0", "1", "0", "1", "0", "0", "0"}
                                                  << 1011 << 0 << "";
        QTest::newRow("2X-4, on Exit") << QStringList{"0", "0", "0", "2", "-4", "0", "0", "0", "0", "0"}
                                       << 1 << 0 << "2 -0";
        QTest::newRow("(X-1e-6)(X-1e6), on Help") << QStringList{"0", "0", "1", "-1000000.000001", "1", "0", "0", "0", "0", "0"}
                                                  << 1000 << 0 << "";
        QTest::newRow("X^2+1, in solution 3") << QStringList{"0", "0", "1", "0", "1", "0", "0", "0", "0", "0"}
                                              << 1005 << 0 << "0 1\t-0 -1";
        QTest::newRow("all zero, on Input") << QStringList(10, "0") << 1008 << 0 << "all";
        QTest::newRow("no solution, in a coefficient") << QStringList{"0", "0", "0", "0", "5", "0", "0", "0", "0", "0"}
                                                       << 1013 << 1 << "none";
    }

    // Ctrl+Shift+C wherever the focus is copies the roots as velquor-solve --roots prints
    // them for the same coefficients (only the used solutions, "none" or "all" for no
    // root); Ctrl+C still copies the solution line after it.
    void copyRoots()
    {
        QFETCH(QStringList, parts);
        QFETCH(int, focus);
        QFETCH(int, warnings);
        QFETCH(QString, roots);
        CEquationDlg window;
        Prepare(window, parts, focus, warnings);
        QWidget* target = FindControl(window, focus);

        QGuiApplication::clipboard()->setText("stale");
        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, CompanionLine({"--roots"}, parts));
        if (!roots.isEmpty())
            QCOMPARE(copied, roots);
        QCOMPARE(QApplication::focusWidget(), target);
        QVERIFY(window.isVisible());

        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), CompanionLine({}, parts));
    }

    // With text selected in a field, Ctrl+Shift+C copies the roots all the same, and
    // Ctrl+C the selection.
    void copyRootsOverASelection()
    {
        CEquationDlg window;
        Prepare(window, kQuadratic, 1004);
        QLineEdit* field = FindField(window, 1004);
        field->setSelection(0, 3);
        QGuiApplication::clipboard()->setText("stale");
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("2 -0\t1 0"));
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("2.0"));
    }

    // Before a Solve, and after an Input that cleared the solutions, there are no roots:
    // the clipboard keeps what it had.
    void copyRootsWithoutRoots()
    {
        CEquationDlg window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget* input = FindControl(window, 1008);
        QGuiApplication::clipboard()->setText("stale");
        QTest::keyClick(input, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("stale"));

        TypeEquation(window, kQuadratic);
        QCOMPARE(Solve(window), 0);
        TypeEquation(window, {"0", "0", "1", "0", "-2", "0", "0", "0", "0", "0"});
        Reactivate(window);
        input->setFocus();
        QTest::keyClick(input, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("stale"));
        QVERIFY(window.isVisible());
    }

    void rootDetail_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<int>("focus");
        QTest::addColumn<int>("solution");  // 1 to 4: the key Ctrl+solution
        QTest::addColumn<QString>("start"); // how the tooltip starts; empty: none shown
        const QStringList quartic = {"1", "0", "0", "1", "1", "0", "0", "0", "0", "0"};  // X⁴+X+1
        const QStringList apart = {"0", "0", "1", "-1000000.000001", "1", "0", "0", "0", "0", "0"};
        const QStringList root2 = {"0", "0", "1", "0", "-2", "0", "0", "0", "0", "0"};  // X²-2
        QTest::newRow("X^2-2, Ctrl+1 on Solve") << root2 << 1006 << 1 << "1.4142135623730951  厳密値 √2  誤差 ";
        QTest::newRow("X^2-2, Ctrl+2 in a coefficient") << root2 << 1009 << 2 << "-1.4142135623730951  厳密値 -√2  誤差 ";
        QTest::newRow("X^4+X+1, Ctrl+3 in solution 1") << quartic << 1004 << 3 << "0.7271360844911";
        QTest::newRow("X^4+X+1, Ctrl+4 on Exit") << quartic << 1 << 4 << "0.7271360844911";
        // The roots 10⁶ and 10⁻⁶ in the digits of their exact forms.
        QTest::newRow("1e6, Ctrl+1 on Version") << apart << 1002 << 1 << "1000000  誤差 ";
        QTest::newRow("1e-6, Ctrl+2 in a coefficient") << apart << 1013 << 2 << "0.000001  厳密値 1/1000000  誤差 ≤ ";
        // No root in the field: nothing shows.
        QTest::newRow("X^2-2, Ctrl+3 on Solve") << root2 << 1006 << 3 << "";
        QTest::newRow("X^2-2, Ctrl+4 in solution 2") << root2 << 1007 << 4 << "";
        QTest::newRow("all zero, Ctrl+1") << QStringList(10, "0") << 1008 << 1 << "";
    }

    // Ctrl+1 to Ctrl+4 show solution 1 to 4's tooltip, the text of its field's tooltip and
    // accessible description, at that field, as a tooltip a screen reader is told of; for
    // a field without a root nothing shows and nothing else happens.
    void rootDetail()
    {
        QFETCH(QStringList, parts);
        QFETCH(int, focus);
        QFETCH(int, solution);
        QFETCH(QString, start);
        CEquationDlg window;
        Prepare(window, parts, focus);
        QWidget* target = FindControl(window, focus);
        QLineEdit* field = FindField(window, kSolutions[solution - 1]);
        const QString clipboard = "kept";
        QGuiApplication::clipboard()->setText(clipboard);

        ModalDriver driver;
        QTest::keyClick(target, Qt::Key(Qt::Key_0 + solution), Qt::ControlModifier);
        QCOMPARE(driver.Unexpected(), QStringList());
        QCOMPARE(QApplication::focusWidget(), target);
        QVERIFY(window.isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        if (start.isEmpty()) {
            QTest::qWait(50);
            QVERIFY(!QToolTip::isVisible());
            QCOMPARE(field->toolTip(), QString());
            return;
        }
        QTRY_VERIFY(QToolTip::isVisible());
        const QString detail = field->toolTip();
        QVERIFY2(detail.startsWith(start), qPrintable(detail));
        QCOMPARE(QToolTip::text(), detail);
        QCOMPARE(field->accessibleDescription(), detail);

        // At that field: its top between the field's top and a field's height below it,
        // and across the field, or ending at its left end where the screen has no room
        // for it to the right (Qt moves a tip to the left of its point then).
        QLabel* tip = ToolTipLabel();
        QVERIFY(tip);
        const QRect at(field->mapToGlobal(QPoint(0, 0)), field->size());
        const QRect shown(tip->mapToGlobal(QPoint(0, 0)), tip->size());
        QVERIFY2(shown.top() >= at.top() && shown.top() <= at.bottom() + at.height() &&
                     shown.left() < at.right() && shown.right() >= at.left() - 8,
                 qPrintable(QString("tip at %1,%2 %3x%4; field at %5,%6 %7x%8")
                                .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                                .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(tip);
        QVERIFY(spoken);
        QCOMPARE(spoken->role(), QAccessible::ToolTip);
        QCOMPARE(spoken->text(QAccessible::Name), detail);

        // Another solution's key shows that one's instead.
        const int other = solution == 1 ? 2 : 1;
        QTest::keyClick(target, Qt::Key(Qt::Key_0 + other), Qt::ControlModifier);
        QTRY_COMPARE(QToolTip::text(), FindField(window, kSolutions[other - 1])->toolTip());
    }

    // The keys are Ctrl and a digit: without Ctrl, or with Alt (the mnemonics' key), a
    // digit shows nothing.
    void rootDetailNeedsCtrl_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("no modifier") << int(Qt::NoModifier);
        QTest::newRow("Alt") << int(Qt::AltModifier);
        QTest::newRow("Ctrl+Shift") << int(Qt::ControlModifier | Qt::ShiftModifier);
    }

    void rootDetailNeedsCtrl()
    {
        QFETCH(int, modifiers);
        CEquationDlg window;
        Prepare(window, kQuadratic, 1006);
        QVERIFY(!FindField(window, 1004)->toolTip().isEmpty());
        QTest::keyClick(FindControl(window, 1006), Qt::Key_1, Qt::KeyboardModifiers(modifiers));
        QTest::qWait(50);
        QVERIFY(!QToolTip::isVisible());
        QVERIFY(window.isVisible());
    }

    // The help dialog has a block of its own on the graph, the tooltips and the keys,
    // shown whole and apart from the blocks around it.
    void helpNamesTheKeys()
    {
        CHelpDlg help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QLabel* block = HelpBlock(help, "■便利な機能");
        QVERIFY(block);
        const QString text = block->text();
        for (const char* named : {"[Option]メニューの[Graph]", "マウスを合わせる", "全精度の値", "厳密値",
                                  "誤差の上限", "Ctrl+1～Ctrl+4", "Ctrl+Cで", "Ctrl+Shift+Cで全精度"})
            QVERIFY2(text.contains(QString::fromUtf8(named)), named);
        QVERIFY2(block->heightForWidth(block->width()) <= block->height(),
                 qPrintable(QString("%1 px needed, %2 px there")
                                .arg(block->heightForWidth(block->width())).arg(block->height())));

        // The blocks in order down the dialog, none over another, the OK button below them.
        QList<QLabel*> blocks;
        for (const char* heading : {"■内容", "■使用方法", "■注意", "■便利な機能", "■著作権等", "■最後に"})
            blocks << HelpBlock(help, QString::fromUtf8(heading));
        QVERIFY(!blocks.contains(nullptr));
        for (qsizetype i = 1; i < blocks.size(); ++i)
            QVERIFY2(blocks[i - 1]->geometry().bottom() < blocks[i]->geometry().top(), qPrintable(blocks[i]->text()));
        QWidget* ok = FindControl(help, 1);
        QVERIFY(blocks.last()->geometry().bottom() < ok->geometry().top());
        QVERIFY(help.rect().contains(ok->geometry()));
    }
};

QTEST_MAIN(RootKeysTest)
#include "RootKeysTest.moc"
