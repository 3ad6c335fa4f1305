// The input dialog driven by control number: the texts it opens with, what OK stores,
// how it rejects a field that holds no number, and the ways it ends.
#include "ModalDriver.h"

#include "window/CInputDlg.h"
#include "window/DialogBuilder.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <bit>
#include <cstdint>
#include <limits>

namespace {

// The fields in the order OK reads them, with the members they hold.
struct Binding {
    int id;
    double CCoefficientSet::*member;
};
const Binding kOrder[] = {
    {1004, &CCoefficientSet::m_reA}, {1007, &CCoefficientSet::m_reB},
    {1005, &CCoefficientSet::m_reC}, {1015, &CCoefficientSet::m_reD},
    {1008, &CCoefficientSet::m_reE}, {1006, &CCoefficientSet::m_imA},
    {1009, &CCoefficientSet::m_imB}, {1010, &CCoefficientSet::m_imC},
    {1011, &CCoefficientSet::m_imD}, {1012, &CCoefficientSet::m_imE},
};

// A set whose ten values each have a different text, a negative zero among them.
CCoefficientSet Distinct()
{
    return {-0.0, 0.1, 1.0 / 3.0, 1e300, 5e-324,
            -std::numeric_limits<double>::max(), 2.5, -7.0, 0.0, 123456789.0, {}};
}

// Bit for bit, so that -0 and 0 differ.
QList<std::uint64_t> Bits(const CCoefficientSet& set)
{
    QList<std::uint64_t> bits;
    for (const Binding& b : kOrder)
        bits << std::bit_cast<std::uint64_t>(set.*b.member);
    return bits;
}

QPushButton* Button(const QWidget& dialog, int id)
{
    return qobject_cast<QPushButton*>(FindControl(dialog, id));
}

// Runs the dialog with `action` applied once it is open.
void Run(CInputDlg& dialog, ModalDriver& driver, const ModalDriver::Action& action)
{
    driver.Then(action);
    dialog.exec();
}

} // namespace

class InputDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Each field opens with the shortest text of its value, so OK without edits
    // stores every value unchanged, to the bit.
    void openAndOkUnchanged()
    {
        CInputDlg dialog;
        dialog.SetCoefficients(Distinct());
        QStringList texts;
        ModalDriver driver;
        Run(dialog, driver, [&](QWidget* w) {
            for (const Binding& b : kOrder)
                texts << FindField(*w, b.id)->text();
            Button(*w, 1)->click();
        });
        QCOMPARE(texts, QStringList({"-0", "0.1", "0.3333333333333333", "1e+300", "5e-324",
                                     "-1.7976931348623157e+308", "2.5", "-7", "0", "123456789"}));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(Bits(dialog.Coefficients()), Bits(Distinct()));
        QCOMPARE(driver.Unexpected(), QStringList());
    }

    // A new dialog holds ten zeros.
    void firstOpen()
    {
        CInputDlg dialog;
        QStringList texts;
        ModalDriver driver;
        Run(dialog, driver, [&](QWidget* w) {
            for (const Binding& b : kOrder)
                texts << FindField(*w, b.id)->text();
            qobject_cast<QDialog*>(w)->reject();
        });
        QCOMPARE(texts, QStringList(10, "0"));
    }

    void okStores_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "2.5" << 2.5;
        QTest::newRow("spaces around") << "  -3 " << -3.0;
        QTest::newRow("exponent") << "1.5e-3" << 0.0015;
        QTest::newRow("full-width digits") << "１２．５" << 12.5;
        QTest::newRow("full-width sign and exponent") << "－１ｅ３" << -1000.0;
        QTest::newRow("ideographic space and minus sign") << "\u3000\u22122" << -2.0;
        QTest::newRow("subnormal") << "-5e-324" << -5e-324;
    }

    // OK stores what was typed, and only into the field's own member.
    void okStores()
    {
        QFETCH(QString, typed);
        QFETCH(double, value);
        CInputDlg dialog;
        dialog.SetCoefficients(Distinct());
        ModalDriver driver;
        Run(dialog, driver, [&](QWidget* w) {
            FindField(*w, 1010)->setText(typed);
            Button(*w, 1)->click();
        });
        CCoefficientSet expected = Distinct();
        expected.m_imC = value;
        QCOMPARE(Bits(dialog.Coefficients()), Bits(expected));
        QCOMPARE(driver.Unexpected(), QStringList());
    }

    void rejected_data()
    {
        const QString empty = "数値を入力して下さい。";
        const QString malformed = "数値として読めません。数値を入力して下さい。";
        const QString tooLarge = "数値が大きすぎます。";
        const QString tooSmall = "数値が小さすぎます。";
        QTest::addColumn<QList<int>>("bad");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("reason");
        QTest::newRow("last in order")
            << QList<int>{1012} << "abc" << 1012 << "係数E（虚部）" << malformed;
        QTest::newRow("order, not tab order")
            << QList<int>{1006, 1015} << "" << 1015 << "係数D（実部）" << empty;
        QTest::newRow("imaginary part of A")
            << QList<int>{1006} << "1+" << 1006 << "係数A（虚部）" << malformed;
        QTest::newRow("real part of C")
            << QList<int>{1005, 1011} << "1,5" << 1005 << "係数C（実部）" << malformed;
        QTest::newRow("all") << QList<int>{1004, 1006, 1007, 1009, 1005, 1010, 1015, 1011, 1008, 1012}
                             << " " << 1004 << "係数A（実部）" << empty;
        QTest::newRow("too large")
            << QList<int>{1008, 1009} << "1e400" << 1008 << "係数E（実部）" << tooLarge;
        QTest::newRow("too small")
            << QList<int>{1007, 1012} << "1e-400" << 1007 << "係数B（実部）" << tooSmall;
        QTest::newRow("not a number")
            << QList<int>{1009} << "nan" << 1009 << "係数B（虚部）" << malformed;
        QTest::newRow("infinity")
            << QList<int>{1011} << "inf" << 1011 << "係数D（虚部）" << malformed;
    }

    // OK with a field that holds no number: a message owned by the dialog that names the
    // field on its first line and then says what is wrong, the focus and a full selection
    // on the first such field in OK's order, the dialog stays open and nothing is stored,
    // so Cancel afterwards leaves every coefficient as it was.
    void rejected()
    {
        QFETCH(QList<int>, bad);
        QFETCH(QString, text);
        QFETCH(int, first);
        QFETCH(QString, field);
        QFETCH(QString, reason);
        CInputDlg dialog;
        dialog.SetCoefficients(Distinct());
        ModalDriver driver;
        QString message;
        Run(dialog, driver, [&](QWidget* w) {
            // Good new values everywhere else, before and after the bad field.
            for (const Binding& b : kOrder)
                FindField(*w, b.id)->setText(bad.contains(b.id) ? text : "42");
            driver.Then([&](QWidget* boxWidget) {
                auto* box = qobject_cast<QMessageBox*>(boxWidget);
                QVERIFY(box);
                QCOMPARE(box->parentWidget(), w);
                QCOMPARE(box->icon(), QMessageBox::Warning);
                QCOMPARE(box->windowTitle(), "■Input - Velquor");
                message = box->text();
                box->button(QMessageBox::Ok)->click();
            });
            Button(*w, 1)->click();
            QVERIFY(w->isVisible());
            QLineEdit* field = FindField(*w, first);
            QCOMPARE(w->focusWidget(), field);
            QCOMPARE(field->selectedText(), field->text());
            QCOMPARE(Bits(dialog.Coefficients()), Bits(Distinct()));
            Button(*w, 2)->click();
        });
        QCOMPARE(driver.Handled(), 2);
        QCOMPARE(driver.Unexpected(), QStringList());
        QCOMPARE(message, field + "：\n" + reason);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(Bits(dialog.Coefficients()), Bits(Distinct()));
    }

    void rejectionMessage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << "" << "数値を入力して下さい。";
        QTest::newRow("malformed") << "1,5" << "数値として読めません。数値を入力して下さい。";
        QTest::newRow("too large") << "-1e400" << "数値が大きすぎます。";
        QTest::newRow("too small") << "1e-400" << "数値が小さすぎます。";
    }

    // The message says why the field was rejected, under the dialog's caption.
    void rejectionMessage()
    {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        CInputDlg dialog;
        ModalDriver driver;
        QString caption, message;
        Run(dialog, driver, [&](QWidget* w) {
            FindField(*w, 1010)->setText(typed);
            driver.Then([&](QWidget* boxWidget) {
                auto* box = qobject_cast<QMessageBox*>(boxWidget);
                QVERIFY(box);
                caption = box->windowTitle();
                message = box->text();
                box->button(QMessageBox::Ok)->click();
            });
            Button(*w, 1)->click();
            Button(*w, 2)->click();
        });
        QCOMPARE(driver.Handled(), 2);
        QCOMPARE(caption, QString("■Input - Velquor"));
        QVERIFY2(message.contains(reason), qPrintable(message));
    }

    void endings_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("stored");
        QTest::newRow("Return in a field") << "return" << true;
        QTest::newRow("Enter in a field") << "enter" << true;
        QTest::newRow("Cancel") << "cancel" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("close box") << "close" << false;
    }

    // Return goes to the default "&OK"; Cancel, Escape and the close box store nothing.
    void endings()
    {
        QFETCH(QString, ending);
        QFETCH(bool, stored);
        CInputDlg dialog;
        ModalDriver driver;
        Run(dialog, driver, [&](QWidget* w) {
            QLineEdit* field = FindField(*w, 1007);
            field->setText("9");
            field->setFocus();
            if (ending == "return")
                QTest::keyClick(field, Qt::Key_Return);
            else if (ending == "enter")
                QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
            else if (ending == "escape")
                QTest::keyClick(field, Qt::Key_Escape);
            else if (ending == "cancel")
                Button(*w, 2)->click();
            else
                w->close();
        });
        QCOMPARE(driver.Unexpected(), QStringList());
        QCOMPARE(dialog.result(), int(stored ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(dialog.Coefficients().m_reB, stored ? 9.0 : 0.0);
    }
};

QTEST_MAIN(InputDlgTest)
#include "InputDlgTest.moc"
