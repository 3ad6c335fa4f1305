// Copying the roots from the main window: Ctrl+C puts the line velquor-solve prints on
// the clipboard, and a solution field's context menu copies its text or its root to full
// precision, in Japanese beside Qt's own items (with Qt's translations, as the program
// loads them).
#include "EquationSteps.h"
#include "ModalDriver.h"

#include "window/CEquationDlg.h"
#include "window/DialogBuilder.h"
#include "window/QtTranslations.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {



// What velquor-solve prints for the same five coefficients, "RE+IMi" each, without the
// line feed.
QString CompanionLine(const QStringList& parts)
{
    QStringList args;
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

// The context menu a right click on the field opens.
QMenu* OpenContextMenu(QWidget* field)
{
    const QPoint at = field->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &event);
    if (!QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }))
        return nullptr;
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The items of a menu that are not in Japanese: any Latin letter but in a mnemonic such
// as "(&C)" or in the shortcut after the tab.
QStringList NotJapanese(const QMenu& menu)
{
    QStringList found;
    static const QRegularExpression mnemonic(QStringLiteral("\\(&[A-Z]\\)"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        QString text = action->text().section('\t', 0, 0);
        text.remove(mnemonic);
        if (text.isEmpty() || text.contains(latin))
            found << action->text();
    }
    return found;
}

} // namespace

class ClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(InstallQtTranslations(*qApp), "Qt's Japanese translations (qt6-translations-l10n) are missing");
    }

    void copyLine_data()
    {
        QTest::addColumn<QStringList>("parts");  // reA..reE, imA..imE as typed
        QTest::addColumn<int>("focus");
        QTest::addColumn<int>("warnings");
        //                                        reA   reB  reC   reD   reE  imA  imB  imC  imD  imE
        QTest::newRow("X^2-3X+2, on Solve") << QStringList{"0", "0", "1", "-3", "2", "0", "0", "0", "0", "0"} << 1006 << 0;
        QTest::newRow("X^4+X+1, in a solution") << QStringList{"1", "0", "0", "1", "1", "0", "0", "0", "0", "0"} << 1015 << 0;
        QTest::newRow("iX^3+1, in a coefficient") << QStringList{"0", "0", "0", "0", "1", "0", "1", "0", "0", "0"} << 1011 << 0;
        QTest::newRow("2X-4, on Exit") << QStringList{"0", "0", "0", "2", "-4", "0", "0", "0", "0", "0"} << 1 << 0;
        QTest::newRow("0.1X^2-0.3, on Input") << QStringList{"0", "0", "0.1", "0", "-0.3", "0", "0", "0", "0", "0"} << 1008 << 0;
        QTest::newRow("all zero") << QStringList(10, "0") << 1004 << 0;
        QTest::newRow("no solution") << QStringList{"0", "0", "0", "0", "5", "0", "0", "0", "0", "0"} << 1006 << 1;
    }

    // After Input and Solve, Ctrl+C wherever the focus is (a button, or a field with
    // nothing selected) copies the four solution texts joined by tabs: the line
    // velquor-solve prints for the same coefficients.
    void copyLine()
    {
        QFETCH(QStringList, parts);
        QFETCH(int, focus);
        QFETCH(int, warnings);
        CEquationDlg window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        TypeEquation(window, parts);
        QCOMPARE(Solve(window), warnings);
        Reactivate(window);
        QWidget* target = FindControl(window, focus);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        QGuiApplication::clipboard()->setText("stale");
        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
        const QString line = QGuiApplication::clipboard()->text();
        QCOMPARE(line, CompanionLine(parts));
        QCOMPARE(line.count('\t'), 3);
        QVERIFY(window.isVisible());
    }

    // With text selected in a field, Ctrl+C copies that text, as in any field.
    void copySelection()
    {
        CEquationDlg window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        TypeEquation(window, {"0", "0", "1", "-3", "2", "0", "0", "0", "0", "0"});
        QCOMPARE(Solve(window), 0);
        Reactivate(window);
        QLineEdit* field = FindField(window, 1007);
        field->setFocus();
        field->setSelection(0, 3);
        QGuiApplication::clipboard()->setText("stale");
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("1.0"));
    }

    void solutionMenu_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");  // the field's text; empty: nothing to copy
        QTest::addColumn<QString>("full");  // its root to full precision; empty: none
        const QStringList twoRoots = {"0", "0", "1", "0", "-2", "0", "0", "0", "0", "0"};  // X²-2
        QTest::newRow("X^2-2, solution 1") << twoRoots << 1004 << "1.414214" << "1.4142135623730951";
        QTest::newRow("X^2-2, solution 2") << twoRoots << 1007 << "-1.414214" << "-1.4142135623730951";
        QTest::newRow("X^2-2, unused solution 3") << twoRoots << 1005 << "" << "";
        QTest::newRow("X^2+1, solution 2") << QStringList{"0", "0", "1", "0", "1", "0", "0", "0", "0", "0"}
                                           << 1007 << "-1.000000i" << "-1i";
        QTest::newRow("(X+1)(X+3)(X+5)^2, double root") << QStringList{"1", "14", "68", "130", "75", "0", "0", "0", "0", "0"}
                                                        << 1004 << "-5.000000" << "-5";
        QTest::newRow("all zero") << QStringList(10, "0") << 1004 << "すべての複素数" << "";
    }

    // A solution field's context menu starts with its two Japanese items, each enabled
    // only where there is something to copy: the text as shown, and the root as the
    // tooltip gives it; Qt's own items follow, in Japanese too.
    void solutionMenu()
    {
        QFETCH(QStringList, parts);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, full);
        CEquationDlg window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TypeEquation(window, parts);
        QCOMPARE(Solve(window), 0);
        QLineEdit* edit = FindField(window, field);
        QCOMPARE(edit->text(), text);
        if (!full.isEmpty())
            QCOMPARE(edit->toolTip().section("  ", 0, 0), full);

        QMenu* menu = OpenContextMenu(edit);
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        QVERIFY(actions.size() > 3);
        QCOMPARE(actions[0]->text(), QString("解をコピー(&S)"));
        QCOMPARE(actions[1]->text(), QString("解を全精度でコピー(&F)"));
        QVERIFY(actions[2]->isSeparator());
        QCOMPARE(NotJapanese(*menu), QStringList());
        QCOMPARE(actions[0]->isEnabled(), !text.isEmpty());
        QCOMPARE(actions[1]->isEnabled(), !full.isEmpty());
        if (!text.isEmpty()) {
            QGuiApplication::clipboard()->setText("stale");
            actions[0]->trigger();
            QCOMPARE(QGuiApplication::clipboard()->text(), text);
        }
        if (!full.isEmpty()) {
            QGuiApplication::clipboard()->setText("stale");
            actions[1]->trigger();
            QCOMPARE(QGuiApplication::clipboard()->text(), full);
        }
        menu->close();
    }

    // Input clears what the menu would copy with the texts.
    void solutionMenuAfterInput()
    {
        CEquationDlg window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TypeEquation(window, {"0", "0", "1", "0", "-2", "0", "0", "0", "0", "0"});
        QCOMPARE(Solve(window), 0);
        TypeEquation(window, {"0", "0", "1", "0", "-3", "0", "0", "0", "0", "0"});
        QMenu* menu = OpenContextMenu(FindField(window, 1004));
        QVERIFY(menu);
        QVERIFY(!menu->actions()[0]->isEnabled());
        QVERIFY(!menu->actions()[1]->isEnabled());
        menu->close();
    }

    // The coefficient fields keep Qt's own menu, which reads Japanese.
    void coefficientMenu()
    {
        CEquationDlg window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMenu* menu = OpenContextMenu(FindField(window, 1009));
        QVERIFY(menu);
        QVERIFY(!menu->actions().isEmpty());
        QCOMPARE(NotJapanese(*menu), QStringList());
        menu->close();
    }
};

QTEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"
