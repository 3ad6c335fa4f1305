// The main window driven by control number: Solve, Input, Help, Version, the context
// menu's version item and the keyboard.
#include "ModalDriver.h"

#include "window/CEquationDlg.h"
#include "window/CHelpDlg.h"
#include "window/CVersionDlg.h"
#include "window/DialogBuilder.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

const QList<int> kSolutions = {1004, 1007, 1005, 1015};
const QList<int> kCoefficients = {1009, 1010, 1011, 1012, 1013};

// Ten doubles in the order reA..reE, imA..imE.
CCoefficientSet Set(const QList<double>& v)
{
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], {}};
}

QStringList Texts(const CEquationDlg& window, const QList<int>& ids)
{
    QStringList texts;
    for (int id : ids)
        texts << FindField(window, id)->text();
    return texts;
}

void Fill(CEquationDlg& window, const QList<int>& ids, const QString& text)
{
    for (int id : ids)
        FindField(window, id)->setText(text);
}

QPushButton* Button(const QWidget& dialog, int id)
{
    return qobject_cast<QPushButton*>(FindControl(dialog, id));
}

} // namespace

class EquationDlgTest : public QObject {
    Q_OBJECT

private slots:
    void solve_data()
    {
        QTest::addColumn<QList<double>>("coefficients");
        QTest::addColumn<QStringList>("expected");
        //                                       reA reB reC reD reE  imA imB imC imD imE
        QTest::newRow("X^2-3X+2") << QList<double>{0, 0, 1, -3, 2, 0, 0, 0, 0, 0}
                                  << QStringList{"2.000000", "1.000000", "", ""};
        QTest::newRow("X^2+1") << QList<double>{0, 0, 1, 0, 1, 0, 0, 0, 0, 0}
                               << QStringList{"1.000000i", "-1.000000i", "", ""};
        QTest::newRow("iX^2+1") << QList<double>{0, 0, 0, 0, 1, 0, 0, 1, 0, 0}
                                << QStringList{"0.707107 + 0.707107i", "-0.707107-0.707107i", "", ""};
        QTest::newRow("2X+4") << QList<double>{0, 0, 0, 2, 4, 0, 0, 0, 0, 0}
                              << QStringList{"-2.000000 + 0.000000i", "", "", ""};
        QTest::newRow("2X-4") << QList<double>{0, 0, 0, 2, -4, 0, 0, 0, 0, 0}
                              << QStringList{"2.000000 + -0.000000i", "", "", ""};
        QTest::newRow("X^3-1") << QList<double>{0, 1, 0, 0, -1, 0, 0, 0, 0, 0}
                               << QStringList{"1.000000", "-0.500000 + 0.866025i", "-0.500000-0.866025i", ""};
        QTest::newRow("X^4+X+1") << QList<double>{1, 0, 0, 1, 1, 0, 0, 0, 0, 0}
                                 << QStringList{"-0.727136+0.430014i", "-0.727136-0.430014i",
                                                "0.727136+0.934099i", "0.727136-0.934099i"};
        QTest::newRow("X^4") << QList<double>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}
                             << QStringList{"0.000000", "-0.000000", "0.000000", "-0.000000"};
    }

    // Solve sets all four solution fields in the order 1004, 1007, 1005, 1015, leaves
    // the coefficient fields alone and shows no message.
    void solve()
    {
        QFETCH(QList<double>, coefficients);
        QFETCH(QStringList, expected);
        CEquationDlg window;
        window.InputDialog().SetCoefficients(Set(coefficients));
        Fill(window, kSolutions, "stale");
        Fill(window, kCoefficients, "kept");
        ModalDriver driver;
        window.OnCommand(1006);
        QCOMPARE(driver.Unexpected(), QStringList());
        QCOMPARE(Texts(window, kSolutions), expected);
        QCOMPARE(Texts(window, kCoefficients), QStringList(5, "kept"));
    }

    // Each used solution field tells, on hover and to a screen reader, its root to full
    // precision and its error bound; Input clears them with the texts.
    void solveDetails()
    {
        CEquationDlg window;
        window.InputDialog().SetCoefficients(Set({1, 14, 68, 130, 75, 0, 0, 0, 0, 0})); // (X+1)(X+3)(X+5)²
        ModalDriver driver;
        window.OnSolve();
        QCOMPARE(driver.Unexpected(), QStringList());
        QStringList tips, descriptions;
        for (int id : kSolutions) {
            tips << FindField(window, id)->toolTip();
            descriptions << FindField(window, id)->accessibleDescription();
        }
        const QStringList expected = {"-5  誤差 0  重解（2個）  検証: 厳密計算", "-5  誤差 0  重解（2個）  検証: 厳密計算",
                                      "-3  誤差 0  検証: 厳密計算", "-1  誤差 0  検証: 厳密計算"};
        QCOMPARE(tips, expected);
        QCOMPARE(descriptions, expected);

        window.InputDialog().SetCoefficients(Set({0, 0, 1, -3, 2, 0, 0, 0, 0, 0}));
        window.OnSolve();
        QCOMPARE(FindField(window, 1005)->toolTip(), QString());
        QCOMPARE(FindField(window, 1005)->accessibleDescription(), QString());

        driver.Then([](QWidget* w) { w->close(); });
        window.OnCommand(1008);
        QCOMPARE(FindField(window, 1004)->toolTip(), QString());
        QCOMPARE(FindField(window, 1004)->accessibleDescription(), QString());
    }

    // With every coefficient zero (as before any input) the equation fields read
    // "0.000000" and the first solution "すべての複素数".
    void solveAllZero()
    {
        CEquationDlg window;
        Fill(window, kSolutions, "stale");
        ModalDriver driver;
        window.OnSolve();
        QCOMPARE(driver.Unexpected(), QStringList());
        QCOMPARE(Texts(window, kCoefficients), QStringList(5, "0.000000"));
        QCOMPARE(Texts(window, kSolutions), QStringList({"すべての複素数", "", "", ""}));
    }

    // A root near 1e300 prints every digit; the field takes the whole text and shows
    // it from its beginning.
    void solveLongText()
    {
        CEquationDlg window;
        window.InputDialog().SetCoefficients(Set({0, 0, 0, 1, -1e300, 0, 0, 0, 0, 0}));
        window.OnSolve();
        QLineEdit* field = FindField(window, 1004);
        const QString digits = QString::asprintf("%lf", 1e300);
        QVERIFY(digits.size() > 300);
        QVERIFY2(field->text().startsWith(digits + " + "), qPrintable(field->text()));
        QVERIFY(field->text().endsWith("0.000000i"));
        QCOMPARE(field->cursorPosition(), 0);
    }

    // A nonzero constant alone has no solution: the fields are emptied and the
    // window's own warning box is shown.
    void solveNoSolution()
    {
        CEquationDlg window;
        window.InputDialog().SetCoefficients(Set({0, 0, 0, 0, 5, 0, 0, 0, 0, 0}));
        Fill(window, kSolutions, "stale");
        ModalDriver driver;
        driver.Then([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            QCOMPARE(box->parentWidget(), &window);
            QCOMPARE(box->windowTitle(), QString("■Error - Velquor"));
            QCOMPARE(box->text(), QString("再設定して下さい！！\n（解は存在しません）"));
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(Texts(window, kSolutions), QStringList(4, ""));
            box->button(QMessageBox::Ok)->click();
        });
        window.OnSolve();
        QCOMPARE(driver.Handled(), 1);
        QCOMPARE(driver.Unexpected(), QStringList());
    }

    void input_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("coefficientC");
        QTest::newRow("OK") << "ok" << "3.000000-4.000000i";
        QTest::newRow("Cancel") << "cancel" << "0.000000";
        QTest::newRow("Escape") << "escape" << "0.000000";
        QTest::newRow("close box") << "close" << "0.000000";
    }

    // However the input dialog ends, the equation is rewritten in the tight form from the
    // coefficient set and the solutions are emptied.
    void input()
    {
        QFETCH(QString, ending);
        QFETCH(QString, coefficientC);
        CEquationDlg window;
        window.InputDialog().SetCoefficients(Set({0, -2, 0, 0.0000004, 0, 1, 0.5, 0, 0, 0}));
        Fill(window, kSolutions, "stale");
        ModalDriver driver;
        driver.Then([&](QWidget* w) {
            QCOMPARE(w, &window.InputDialog());
            FindField(*w, 1005)->setText("3");
            FindField(*w, 1010)->setText("-4");
            if (ending == "ok")
                Button(*w, 1)->click();
            else if (ending == "cancel")
                Button(*w, 2)->click();
            else if (ending == "escape")
                QTest::keyClick(FindField(*w, 1005), Qt::Key_Escape);
            else
                w->close();
        });
        window.OnCommand(1008);
        QCOMPARE(driver.Handled(), 1);
        QCOMPARE(driver.Unexpected(), QStringList());
        QCOMPARE(Texts(window, kCoefficients),
                 QStringList({"1.000000i", "-2.000000+0.500000i", coefficientC, "0.000000", "0.000000"}));
        QCOMPARE(Texts(window, kSolutions), QStringList(4, ""));
    }

    // The equation solved is the one typed: 1, -0.4, 0.06, -0.004, 0.0001 as decimals are
    // (X − 0.1)⁴, whose root shows four times; the input dialog shows the texts as typed
    // when it opens again.
    void typedDecimalsAreTheEquation()
    {
        CEquationDlg window;
        const QList<QPair<int, QString>> typed = {
            {1004, "1"}, {1007, "-0.4"}, {1005, "0.06"}, {1015, "-0.004"}, {1008, "0.0001"}};
        ModalDriver driver;
        driver.Then([&](QWidget* w) {
            for (const auto& [id, text] : typed) FindField(*w, id)->setText(text);
            Button(*w, 1)->click();
        });
        window.OnCommand(1008);
        window.OnCommand(1006);
        QCOMPARE(Texts(window, kSolutions), QStringList(4, "0.100000"));
        QStringList shown;
        driver.Then([&](QWidget* w) {
            for (const auto& entry : typed) shown << FindField(*w, entry.first)->text();
            Button(*w, 2)->click();
        });
        window.OnCommand(1008);
        QCOMPARE(driver.Handled(), 2);
        QCOMPARE(shown, QStringList({"1", "-0.4", "0.06", "-0.004", "0.0001"}));
    }

    // The main window's Help runs its one help dialog every time; the input dialog's
    // Help runs a new one with no parent.
    void help()
    {
        CEquationDlg window;
        QList<QWidget*> shown;
        ModalDriver driver;
        auto record = [&](QWidget* w) {
            shown << w;
            qobject_cast<QDialog*>(w)->accept();
        };
        driver.Then(record).Then(record);
        window.OnCommand(1000);
        window.OnCommand(1000);
        QCOMPARE(shown, QList<QWidget*>({&window.HelpDialog(), &window.HelpDialog()}));

        driver.Then([&](QWidget* input) {
            Button(*input, 1017)->click();
            qobject_cast<QDialog*>(input)->reject();
        });
        driver.Then([&](QWidget* w) {
            QVERIFY(dynamic_cast<CHelpDlg*>(w));
            QVERIFY(w != &window.HelpDialog());
            QCOMPARE(w->parentWidget(), nullptr);
            // The input dialog stays open beneath it.
            QVERIFY(window.InputDialog().isVisible());
            qobject_cast<QDialog*>(w)->accept();
        });
        window.OnCommand(1008);
        QCOMPARE(driver.Handled(), 4);
        QCOMPARE(driver.Unexpected(), QStringList());
    }

    void systemCommand_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("opensVersion");
        QTest::newRow("version item") << 0x0010 << true;
        QTest::newRow("low bits ignored") << 0x001F << true;
        QTest::newRow("next block") << 0x0020 << false;
        QTest::newRow("close") << 0xF060 << false;
    }

    // (id & 0xFFF0) == 0x0010 opens a new version dialog; nothing else does.
    void systemCommand()
    {
        QFETCH(int, id);
        QFETCH(bool, opensVersion);
        CEquationDlg window;
        ModalDriver driver;
        driver.Then([&](QWidget* w) {
            QVERIFY(dynamic_cast<CVersionDlg*>(w));
            QCOMPARE(w->parentWidget(), &window);
            qobject_cast<QDialog*>(w)->accept();
        });
        window.OnSysCommand(id);
        QCOMPARE(driver.Handled(), opensVersion ? 1 : 0);
        QCOMPARE(driver.Unexpected(), QStringList());
    }

    void contextMenu_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("right click on the background") << false;
        QTest::newRow("context-menu key on a button") << true;
    }

    // A right click on the window's background, or the context-menu key, shows one
    // separator and string 101; choosing it opens the version dialog, as the Version
    // button does.
    void contextMenu()
    {
        QFETCH(bool, keyboard);
        CEquationDlg window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* background = FindControl(window, 1008)->parentWidget();
        if (keyboard) {
            QWidget* button = FindControl(window, 1006);
            QContextMenuEvent event(QContextMenuEvent::Keyboard, button->rect().center(),
                                    button->mapToGlobal(button->rect().center()));
            QApplication::sendEvent(button, &event);
        } else {
            const QPoint point(2, 2);  // outside every control
            QVERIFY(background->childAt(point) == nullptr);
            QContextMenuEvent event(QContextMenuEvent::Mouse, point, background->mapToGlobal(point));
            QApplication::sendEvent(background, &event);
        }
        QMenu& menu = window.SystemMenu();
        QTRY_VERIFY(menu.isVisible());
        const QList<QAction*> actions = menu.actions();
        QCOMPARE(actions.size(), 2);
        QVERIFY(actions[0]->isSeparator());
        QCOMPARE(actions[1]->text(), QString("Version Information(Velquor) (&A)..."));

        const qsizetype dialogs = window.findChildren<QDialog*>().size();
        ModalDriver driver;
        auto record = [&](QWidget* w) {
            QVERIFY(dynamic_cast<CVersionDlg*>(w));
            qobject_cast<QDialog*>(w)->accept();
        };
        driver.Then(record).Then(record);
        actions[1]->trigger();
        Button(window, 1002)->click();
        QCOMPARE(driver.Handled(), 2);
        QCOMPARE(driver.Unexpected(), QStringList());
        // Each version dialog is made for its run and gone after it.
        QCOMPARE(window.findChildren<QDialog*>().size(), dialogs);
    }

    void keyboard_data()
    {
        QTest::addColumn<int>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("Return on Solve") << 1006 << int(Qt::Key_Return) << "solved";
        QTest::newRow("Enter on Solve") << 1006 << int(Qt::Key_Enter) << "solved";
        QTest::newRow("Return on Input") << 1008 << int(Qt::Key_Return) << "input";
        QTest::newRow("Return on Exit") << 1 << int(Qt::Key_Return) << "accepted";
        QTest::newRow("Return in a solution") << 1004 << int(Qt::Key_Return) << "accepted";
        QTest::newRow("Return in a coefficient") << 1013 << int(Qt::Key_Return) << "accepted";
        QTest::newRow("Escape on Solve") << 1006 << int(Qt::Key_Escape) << "rejected";
        QTest::newRow("Escape in a field") << 1009 << int(Qt::Key_Escape) << "rejected";
    }

    // Return presses the focused button (no button is ever the default) and in a field
    // sends command 1, which ends the window; Escape ends it too.
    void keyboard()
    {
        QFETCH(int, focus);
        QFETCH(int, key);
        QFETCH(QString, outcome);
        CEquationDlg window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), FindControl(window, 1008));
        QWidget* target = FindControl(window, focus);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        for (int id : {1008, 1006, 1000, 1002, 1})
            QVERIFY(!Button(window, id)->isDefault() && !Button(window, id)->autoDefault());

        ModalDriver driver;
        bool inputShown = false;
        driver.Then([&](QWidget* w) {
            inputShown = w == &window.InputDialog();
            qobject_cast<QDialog*>(w)->reject();
        });
        QSignalSpy finished(&window, &QDialog::finished);
        QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

        if (outcome == "accepted" || outcome == "rejected") {
            QCOMPARE(finished.size(), 1);
            QCOMPARE(finished.first().first().toInt(),
                     outcome == "accepted" ? int(QDialog::Accepted) : int(QDialog::Rejected));
            QVERIFY(!window.isVisible());
        } else {
            QCOMPARE(finished.size(), 0);
            QVERIFY(window.isVisible());
            QCOMPARE(FindField(window, 1004)->text(), outcome == "solved" ? QString("すべての複素数") : QString());
            QCOMPARE(inputShown, outcome == "input");
        }
        QCOMPARE(driver.Unexpected(), QStringList());
    }

    // The close box ends the window as Escape does; the menu's Exit as the Exit button.
    void closing()
    {
        CEquationDlg window;
        window.show();
        QSignalSpy finished(&window, &QDialog::finished);
        window.close();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.takeFirst().first().toInt(), int(QDialog::Rejected));

        window.show();
        QAction* exit = window.findChild<QMenuBar*>()->actions().first()->menu()->actions().last();
        QCOMPARE(exit->text(), QString("E&xit"));
        exit->trigger();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.takeFirst().first().toInt(), int(QDialog::Accepted));
    }

    // The window and the version dialog show icon 128: its 32 and 16 pixel images, and
    // the X drawn at 64 pixels for the 32 pixel one at twice the pixel density.
    void icon()
    {
        CEquationDlg window;
        const QIcon icon = window.windowIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(32, 32), QSize(16, 16), QSize(64, 64)}));
        for (const QSize size : icon.availableSizes()) {
            const QImage image = icon.pixmap(size).toImage();
            // A red X through the middle on a bright green field.
            QCOMPARE(image.pixelColor(size.width() / 2, size.height() / 2), QColor(Qt::red));
            QCOMPARE(image.pixelColor(size.width() / 2, 0), QColor(Qt::green));
            QCOMPARE(image.pixelColor(0, size.height() / 2), QColor(Qt::green));
        }
    }

    // Decimals typed in the input dialog are the equation: (X − 0.1)⁴ typed as
    // 1, −0.4, 0.06, −0.004, 0.0001 has the exact fourfold root 1/10, which each tooltip
    // gives.
    void solveShowsExactValuesOfTheTypedEquation()
    {
        CEquationDlg window;
        ModalDriver driver;
        driver.Then([&](QWidget* w) {
            const QList<QPair<int, QString>> typed = {{1004, "1"},      {1007, "-0.4"}, {1005, "0.06"},
                                                      {1015, "-0.004"}, {1008, "0.0001"}};
            for (const auto& [id, text] : typed) FindField(*w, id)->setText(text);
            for (int id : {1006, 1009, 1010, 1011, 1012}) FindField(*w, id)->setText("0");
            Button(*w, 1)->click();
        });
        window.OnCommand(1008);
        window.OnSolve();
        QCOMPARE(driver.Unexpected(), QStringList());
        for (int id : kSolutions) {
            const QString tip = FindField(window, id)->toolTip();
            QVERIFY2(tip.startsWith("0.1  厳密値 1/10  誤差 ≤ ") && tip.endsWith("重解（4個）  検証: 厳密計算"), qPrintable(tip));
        }
    }
};

QTEST_MAIN(EquationDlgTest)
#include "EquationDlgTest.moc"
