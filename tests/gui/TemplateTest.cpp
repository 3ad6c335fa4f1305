// Every dialog and the menu bar against their layouts: control numbers, kinds, geometry in
// dialog units, texts, styles, tab order, caption, font and frame.
#include "Dialogs.h"

#include "window/CEquationDlg.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// kind: B push button, O owner-drawn button, E edit, L label, I icon, P bitmap.
// flags: T tab stop, D default, R read-only, F border, C centred, r right-aligned,
// V centred vertically, S sunken frame.
// A text ending in "*" is matched as a prefix (texts this program chose itself).
struct Row {
    // Compared with the control's controlId property; rows that carry S share the number -1.
    int id;
    char kind;
    // Position and size in dialog units, measured from the corner of the client area; Pixels
    // converts them with the font of the dialog under test.
    int x, y, w, h;
    const char* text;
    // Letters are case-sensitive: R is read-only, r right-aligned. A missing letter is checked as
    // well, so a tab stop or border that the row does not list fails the test.
    const char* flags;
};

// What one dialog must look like. The dialogs test walks the rows, frames reads the other members,
// and tabOrder takes the T rows in the order they stand here, so moving a T row changes the
// expected tab order.
struct Layout {
    const char* caption;
    int pointSize;
    int w, h;
    // A false caption_ expects a frameless window; systemMenu stands for the system menu and the
    // close box together.
    bool caption_, systemMenu;
    std::vector<Row> rows;
};

// Many controls share this number, so a row that uses it is told from its neighbours by geometry
// alone.
constexpr int S = -1;

// The edits are read-only and carry no T, which leaves the five buttons, 1008 to 1, as the tab
// order. A control added to the window needs a row here, because dialogs compares the counts.
const Layout kMain = {"Velquor for Win32 ver2.0", 11, 295, 182, true, true, {
    {1008, 'B', 7, 157, 50, 15, "&Input", "T"},
    {1006, 'B', 65, 157, 50, 15, "&Solve", "T"},
    {1000, 'B', 123, 158, 50, 14, "&Help", "T"},
    {1002, 'B', 181, 158, 50, 14, "&Version", "T"},
    {1, 'B', 239, 158, 50, 14, "E&xit", "T"},
    {1004, 'E', 21, 117, 118, 15, "", "RF"},
    {1007, 'E', 155, 117, 118, 15, "", "RF"},
    {1005, 'E', 21, 136, 118, 15, "", "RF"},
    {1015, 'E', 155, 136, 118, 15, "", "RF"},
    {S, 'L', 7, 0, 281, 25, "Velquor for Windows95 ver2.0", "CVS"},
    {S, 'L', 7, 119, 13, 9, "X＝", ""},
    {S, 'L', 167, 26, 121, 11, "*", "r"},
    {1009, 'E', 21, 46, 118, 12, "", "RF"},
    {1010, 'E', 157, 46, 118, 12, "", "RF"},
    {S, 'L', 142, 48, 14, 8, "Ｘ＋", ""},
    {S, 'L', 277, 48, 8, 8, "Ｘ", ""},
    {S, 'L', 142, 68, 14, 8, "Ｘ＋", ""},
    {S, 'L', 277, 68, 8, 8, "Ｘ", ""},
    {S, 'L', 141, 88, 14, 8, "＝０", ""},
    {S, 'L', 147, 41, 9, 8, "4", ""},
    {S, 'L', 280, 40, 8, 8, "3", ""},
    {S, 'L', 147, 60, 8, 8, "2", ""},
    {S, 'L', 6, 33, 36, 9, "■Equation", ""},
    {1011, 'E', 21, 66, 118, 13, "", "RF"},
    {1012, 'E', 157, 66, 118, 13, "", "RF"},
    {1013, 'E', 21, 86, 118, 13, "", "RF"},
    {S, 'L', 144, 121, 8, 8, "，", ""},
    {S, 'L', 144, 139, 8, 8, "，", ""},
    {S, 'L', 11, 68, 9, 8, "＋", ""},
    {S, 'L', 11, 88, 9, 8, "＋", ""},
    {S, 'L', 6, 106, 36, 9, "■Solution", ""},
}};

// Tab moves across each pair of fields before going down: 1004, 1006, then 1007, 1009. The numbers
// do not ascend, so only the order of the rows fixes the sequence.
const Layout kInput = {"■Input - Velquor", 9, 215, 143, true, true, {
    {1004, 'E', 20, 44, 55, 15, "", "TF"},
    {1006, 'E', 85, 44, 55, 15, "", "TF"},
    {1007, 'E', 20, 63, 55, 15, "", "TF"},
    {1009, 'E', 85, 63, 55, 15, "", "TF"},
    {1005, 'E', 20, 82, 55, 15, "", "TF"},
    {1010, 'E', 85, 82, 55, 15, "", "TF"},
    {1015, 'E', 20, 101, 55, 15, "", "TF"},
    {1011, 'E', 85, 101, 55, 15, "", "TF"},
    {1008, 'E', 20, 120, 55, 15, "", "TF"},
    {1012, 'E', 85, 120, 55, 15, "", "TF"},
    {1, 'B', 158, 40, 50, 34, "&OK", "TD"},
    {1017, 'B', 158, 77, 50, 27, "&Help", "T"},
    {2, 'B', 158, 108, 50, 28, "&Cancel", "T"},
    {S, 'L', 6, 11, 31, 9, "■方程式", ""},
    {S, 'L', 41, 11, 10, 9, "ＡＸ", ""},
    {S, 'L', 52, 3, 8, 8, "4", ""},
    {S, 'L', 55, 11, 19, 9, "＋ＢＸ", ""},
    {S, 'L', 73, 3, 8, 8, "3", ""},
    {S, 'L', 77, 11, 19, 9, "＋ＣＸ", ""},
    {S, 'L', 96, 3, 8, 8, "2", ""},
    {S, 'L', 100, 11, 21, 9, "＋ＤＸ", ""},
    {S, 'L', 119, 11, 89, 9, "＋Ｅ＝０\u3000の係数を複素数の", ""},
    {S, 'L', 9, 26, 199, 9, "範囲で決定して下さい。 ", ""},
    {S, 'L', 6, 48, 12, 9, "A＝", ""},
    {S, 'L', 6, 68, 12, 9, "B＝", ""},
    {S, 'L', 6, 87, 13, 9, "C＝", ""},
    {S, 'L', 6, 106, 12, 9, "D＝", ""},
    {S, 'L', 6, 126, 12, 9, "E＝", ""},
    {S, 'L', 76, 48, 8, 8, "＋", ""},
    {S, 'L', 76, 67, 8, 8, "＋", ""},
    {S, 'L', 76, 86, 8, 8, "＋", ""},
    {S, 'L', 76, 105, 8, 8, "＋", ""},
    {S, 'L', 76, 124, 8, 8, "＋", ""},
    {S, 'L', 145, 48, 8, 8, "ｉ", ""},
    {S, 'L', 145, 67, 8, 8, "ｉ", ""},
    {S, 'L', 145, 86, 8, 8, "ｉ", ""},
    {S, 'L', 145, 105, 8, 8, "ｉ", ""},
    {S, 'L', 145, 123, 8, 8, "ｉ", ""},
}};

const Layout kHelp = {"■Help - Velquor", 10, 275, 236, true, true, {
    {S, 'L', 7, 8, 261, 26,
     "■内容\n\u3000このプログラムは方程式の中で、代数的解法で解くことのできる係数が複素数の"
     "一次方程式から四次方程式までを複素数の範囲で解くものです。", ""},
    {S, 'L', 7, 37, 261, 26,
     "■使用方法\n\u3000[Input]をクリックし、方程式の係数を決定して下さい。その後、係数を確認の上、"
     "[Solve]ボタンをクリックすると、解が表示されます。", ""},
    {S, 'L', 7, 66, 261, 27,
     "■注意\n\u3000係数決定の際、自分が解きたい方程式の最高次数より大きい次数の係数は、空欄では"
     "なく、「０」を入力して下さい。また、解のない方程式は不正と見なされます。", ""},
    {S, 'L', 7, 94, 261, 34, "■便利な機能\n\u3000*", ""},
    {S, 'L', 7, 131, 255, 41, "■著作権等\n\u3000*", ""},
    {S, 'L', 7, 175, 261, 26,
     "■最後に\n\u3000このプログラムによって生じる不都合等は、一切責任を負いかねますので、"
     "御自分の責任でご利用下さい。", ""},
    {S, 'L', 7, 203, 261, 8, "それでは、↓を押してご利用下さい。", "C"},
    {1, 'B', 114, 215, 50, 14, "OK", "TD"},
}};

// A title bar without a system menu: frames expects no close box here.
const Layout kVersion = {"■Version Information - Velquor", 10, 211, 47, true, false, {
    {S, 'I', 7, 13, 20, 20, "", ""},
    {S, 'L', 35, 10, 137, 8, "Velquor for Windows95 Version 2.0", ""},
    {S, 'L', 35, 25, 124, 8, "*", ""},
    {1, 'B', 161, 22, 42, 14, "OK", "TD"},
}};

// Both rows start at 7,7 and overlap, so the number separates them. The button has no D and must
// therefore not be the default button.
const Layout kTitle = {"", 9, 299, 201, false, false, {
    {1, 'O', 7, 7, 285, 187, "", "T"},
    {S, 'P', 7, 7, 289, 191, "", ""},
}};

const Layout& LayoutOf(int id)
{
    // 133 has no case of its own: it and any unlisted id get the title layout, so a new dialog
    // needs a case here.
    switch (id) {
    case 100: return kVersion;
    case 102: return kMain;
    case 130: return kInput;
    case 131: return kHelp;
    default: return kTitle;
    }
}

bool Has(const char* flags, char flag)
{
    return std::strchr(flags, flag) != nullptr;
}

bool TextMatches(const QString& actual, const char* expected)
{
    // The star counts in e.size(), so a prefix row needs at least two more characters than the
    // prefix. A bare "*" accepts "ab" but neither an empty text nor "a".
    const QString e = QString::fromUtf8(expected);
    if (e.endsWith('*'))
        return actual.startsWith(e.chopped(1)) && actual.size() > e.size();
    return actual == e;
}

// Pixels of a rectangle in dialog units of the dialog's font: a quarter of the average
// width of the 52 letters, an eighth of the font's height, rounded to nearest.
QRect Pixels(const QFont& font, int x, int y, int w, int h)
{
    const QFontMetrics m(font);
    // Dividing by 26 gives twice the average width, and adding one before halving rounds it. A
    // total of 390 pixels gives 15, then 16 / 2 = 8, for an average of 7.5.
    const int baseX = (m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
    const int baseY = m.height();
    // Integer rounding with halves going up, for values that are not negative: 50 units at base 7
    // and divisor 4 give (700 + 4) / 8 = 88, for an exact 87.5.
    auto px = [](int v, int base, int div) { return (2 * v * base + div) / (2 * div); };
    return {px(x, baseX, 4), px(y, baseY, 8), px(w, baseX, 4), px(h, baseY, 8)};
}

QList<QWidget*> Controls(const QDialog& dialog)
{
    QList<QWidget*> controls;
    // The search is recursive, so the window check drops children that are windows themselves,
    // such as popup menus, and the property check drops helper widgets that are not controls of
    // the layout.
    for (QWidget* w : dialog.findChildren<QWidget*>())
        if (w->window() == &dialog && w->property("controlId").isValid())
            controls.append(w);
    return controls;
}

// Why a control does not fit a row, or an empty string.
QString Mismatch(QWidget* w, const Row& row)
{
    // Checked first and for every kind. The function stops at the first difference, so the reason
    // it returns may hide others.
    const bool tab = w->focusPolicy() & Qt::TabFocus;
    if (tab != Has(row.flags, 'T'))
        return "tab stop";
    switch (row.kind) {
    case 'B':
    case 'O': {
        auto* b = qobject_cast<QPushButton*>(w);
        if (!b) return "not a button";
        if (!TextMatches(b->text(), row.text)) return "text " + b->text();
        if (b->isDefault() != Has(row.flags, 'D')) return "default";
        return {};
    }
    case 'E': {
        auto* e = qobject_cast<QLineEdit*>(w);
        if (!e) return "not an edit";
        if (e->isReadOnly() != Has(row.flags, 'R')) return "read-only";
        if (e->hasFrame() != Has(row.flags, 'F')) return "border";
        if (!(e->alignment() & Qt::AlignLeft)) return "alignment";
        // A field without a tab stop still takes the focus from a click.
        if (!(e->focusPolicy() & Qt::ClickFocus)) return "click focus";
        return {};
    }
    case 'L': {
        auto* l = qobject_cast<QLabel*>(w);
        if (!l) return "not a label";
        if (!TextMatches(l->text(), row.text)) return "text " + l->text();
        // No letter means left. The whole horizontal part must equal this value, so a label with
        // an additional horizontal flag fails too.
        const Qt::Alignment h = Has(row.flags, 'C') ? Qt::AlignHCenter
                                : Has(row.flags, 'r') ? Qt::AlignRight : Qt::AlignLeft;
        if ((l->alignment() & Qt::AlignHorizontal_Mask) != h) return "alignment";
        if (bool(l->alignment() & Qt::AlignVCenter) != Has(row.flags, 'V')) return "vertical alignment";
        // A shadow without a frame shape draws nothing, so both are needed to count as sunken.
        const bool sunken = l->frameShape() != QFrame::NoFrame && l->frameShadow() == QFrame::Sunken;
        if (sunken != Has(row.flags, 'S')) return "frame";
        // QLabel's default, AutoText, fails here as well: each label must be set to plain text
        // explicitly.
        if (l->textFormat() != Qt::PlainText) return "prefix processing";
        return {};
    }
    case 'I':
    case 'P': {
        auto* l = qobject_cast<QLabel*>(w);
        // The picture's size is fixed in pixels and does not follow the font, unlike the label's
        // rectangle, which the caller has already matched.
        const QSize expected = row.kind == 'I' ? QSize(32, 32) : QSize(500, 280);
        // In device-independent pixels: at a higher pixel density the picture has more.
        if (!l || l->pixmap().deviceIndependentSize().toSize() != expected) return "picture";
        return {};
    }
    }
    // Reached only when a row carries a letter that the switch does not list.
    return "unknown kind";
}

} // namespace

// Apart from menuBar, each test runs once per dialog id, builds its own dialog with MakeDialog and
// compares it with LayoutOf(id). Nothing here calls show(), so geometry, flags and focus chain are
// read from the dialog as built.
class TemplateTest : public QObject {
    Q_OBJECT

private slots:
    void dialogs_data()
    {
        QTest::addColumn<int>("id");
        for (int id : {100, 102, 130, 131, 133})
            QTest::addRow("dialog %d", id) << id;
    }

    // Each row of the layout is one control, and each control one row.
    void dialogs()
    {
        QFETCH(int, id);
        const auto dialog = MakeDialog(id);
        const Layout& layout = LayoutOf(id);
        QList<QWidget*> controls = Controls(*dialog);
        // With equal counts, and one control removed per matched row, no control can be left over
        // at the end of the loop.
        QCOMPARE(controls.size(), qsizetype(layout.rows.size()));
        for (const Row& row : layout.rows) {
            // The dialog's own font sets the scale, so a wrong font shows up as wrong rectangles
            // throughout.
            const QRect rect = Pixels(dialog->font(), row.x, row.y, row.w, row.h);
            // Stays as it is unless number and rectangle both match some control; then it holds
            // what else is wrong with the last one tried.
            QString why = "no control at that place";
            QWidget* match = nullptr;
            for (QWidget* w : controls) {
                if (w->property("controlId").toInt() != row.id || w->geometry() != rect)
                    continue;
                why = Mismatch(w, row);
                if (why.isEmpty()) {
                    match = w;
                    break;
                }
            }
            // QVERIFY2 leaves the test on failure, so match is not null below.
            QVERIFY2(match, qPrintable(QString("control %1 '%2' at %3,%4: %5")
                                           .arg(row.id).arg(QString::fromUtf8(row.text))
                                           .arg(row.x).arg(row.y).arg(why)));
            // Without the removal, two equal rows could both be satisfied by the same control.
            controls.removeOne(match);
        }
    }

    // Qt Test finds the data function by its name, so frames and tabOrder each need one of their
    // own to run over the same ids.
    void frames_data() { dialogs_data(); }

    // Caption, system menu and close box, font and client size.
    void frames()
    {
        QFETCH(int, id);
        const auto dialog = MakeDialog(id);
        const Layout& layout = LayoutOf(id);
        QCOMPARE(dialog->windowTitle(), QString::fromUtf8(layout.caption));
        const Qt::WindowFlags flags = dialog->windowFlags();
        QCOMPARE(!(flags & Qt::FramelessWindowHint), layout.caption_);
        QCOMPARE(bool(flags & Qt::WindowCloseButtonHint), layout.systemMenu);
        QCOMPARE(bool(flags & Qt::WindowSystemMenuHint), layout.systemMenu);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        QCOMPARE(dialog->font().pointSize(), layout.pointSize);
        // The order counts too, as it decides which installed family is tried first.
        QCOMPARE(dialog->font().families(),
                 QStringList({"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "Noto Sans CJK JP"}));
        // QFontInfo names the font really in use. A machine with none of the four families fails
        // here with the name of the substitute, which explains rectangles that are off elsewhere.
        const QString family = QFontInfo(dialog->font()).family();
        QVERIFY2(dialog->font().families().contains(family), qPrintable(family));

        // The controls' parent is the client area: the dialog, or the main window's
        // area under its menu bar.
        const QWidget* client = Controls(*dialog).first()->parentWidget();
        // For the main window, base units of 7 and 16 pixels would give 295 x 182 units as 516 x
        // 364 pixels.
        QCOMPARE(client->size(), Pixels(dialog->font(), 0, 0, layout.w, layout.h).size());
    }

    void tabOrder_data() { dialogs_data(); }

    // Tab goes through the tab stops in the order of the layout's rows, round.
    void tabOrder()
    {
        QFETCH(int, id);
        const auto dialog = MakeDialog(id);
        QList<int> expected;
        for (const Row& row : LayoutOf(id).rows)
            if (Has(row.flags, 'T'))
                expected.append(row.id);
        QWidget* first = nullptr;
        // The walk must start at the first T row's control, or the collected order would be a
        // rotation of the expected one. Every layout has a T row, so expected.first() exists.
        for (QWidget* w : Controls(*dialog))
            if (w->property("controlId").toInt() == expected.first() && (w->focusPolicy() & Qt::TabFocus))
                first = w;
        QVERIFY(first);
        QList<int> order;
        QWidget* w = first;
        // The focus chain is a ring that also holds widgets outside the tab order, hence the
        // filter. The walk ends back at the start or once one stop too many is collected; that
        // surplus entry makes the comparison fail.
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && w->property("controlId").isValid())
                order.append(w->property("controlId").toInt());
            w = w->nextInFocusChain();
        } while (w != first && order.size() <= expected.size());
        QCOMPARE(order, expected);
    }

    // Menu 132 of the main window: popups, items with their commands, separators.
    void menuBar()
    {
        CEquationDlg window;
        auto* bar = window.findChild<QMenuBar*>();
        QVERIFY(bar);
        QStringList rows;
        // The menus are flattened into one list, popups unindented and items indented by two
        // spaces, so a single comparison covers texts, commands, nesting and order.
        for (QAction* popup : bar->actions()) {
            rows << popup->text();
            for (QAction* item : popup->menu()->actions())
                rows << (item->isSeparator() ? QString("-")
                                             : QString("  %1 %2").arg(item->text()).arg(item->data().toInt()));
        }
        // The commands match the numbers of the buttons in kMain, except 1016, which has no button
        // there.
        QCOMPARE(rows, QStringList({"&Option", "  &Solve 1006", "  &Input 1008", "  &Graph 1016", "-", "  E&xit 1",
                                    "&About", "  &Help 1000", "-", "  &Version 1002"}));
    }
};

QTEST_MAIN(TemplateTest)
#include "TemplateTest.moc"
