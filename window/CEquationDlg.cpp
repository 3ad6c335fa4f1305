// The main window: builds itself from its template and dispatches its commands.
#include "window/CEquationDlg.h"

#include "core/SolveLogic.h"
#include "core/TextForms.h"
#include "res/Commands.h"
#include "res/DialogTemplates.h"
#include "res/Strings.h"
#include "window/CGraphDlg.h"
#include "window/CVersionDlg.h"
#include "window/DialogBuilder.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <array>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Runs the equation window: coefficients come from the input dialog it owns, Solve hands them to
// SolveCoefficientSet, and the outcome is spread over the solution fields, their tooltips, the
// graph data and the texts kept for copying. Buttons and menu items meet in OnCommand, which looks
// the id up in a table of handlers. OnInput wipes earlier solutions, so they never stand beside
// other coefficients, and Graph is enabled only by a Solve that finds roots. Controls are looked
// up by id, so the constructor must build them before anything else touches them.
struct Command {
    int id;
    void (CEquationDlg::*handler)();
};

// The position here is also the index into the outcome's solutions and details, m_fullPrecision
// and the digit of Ctrl+1 to Ctrl+4, so the order matters.
constexpr std::array<int, 4> kSolutionFields = {
    ids::kSolution1, ids::kSolution2, ids::kSolution3, ids::kSolution4};
// In the order A to E, as OnInput pairs these fields with CoefficientTexts by position.
constexpr std::array<int, 5> kCoefficientFields = {
    ids::kCoefficientA, ids::kCoefficientB, ids::kCoefficientC, ids::kCoefficientD,
    ids::kCoefficientE};
// The buttons the constructor connects; an id added here also needs a row in OnCommand's table, or
// its click does nothing.
constexpr std::array<int, 5> kButtons = {
    ids::kInput, ids::kSolve, ids::kHelp, ids::kVersion, ids::kOk};

// The same equation: the same doubles, bit for bit, typed as the same texts.
bool SameEquation(const CCoefficientSet& a, const CCoefficientSet& b)
{
    const double x[] = {a.m_reA, a.m_reB, a.m_reC, a.m_reD, a.m_reE, a.m_imA, a.m_imB, a.m_imC, a.m_imD, a.m_imE};
    const double y[] = {b.m_reA, b.m_reB, b.m_reC, b.m_reD, b.m_reE, b.m_imA, b.m_imB, b.m_imC, b.m_imD, b.m_imE};
    // memcmp tells 0.0 from -0.0 and finds a NaN equal to the same NaN, neither of which == does.
    // The texts are compared too, since different long decimals can round to the same double.
    return std::memcmp(x, y, sizeof x) == 0 && a.texts.re == b.texts.re && a.texts.im == b.texts.im;
}

} // namespace

CEquationDlg::CEquationDlg(QWidget* parent)
    : QDialog(parent), m_dlgInput(this), m_dlgHelp(this), m_hIcon(ResourceIcon(ids::kIconMain))
{
    // The template's size is the client area; the menu bar sits above it.
    auto* client = new QWidget(this);
    // Must precede the FindControl and FindField calls below, which look up the controls made
    // here.
    BuildDialog(*this, *client, templates::kEquationDialog);
    m_menuBar = new QMenuBar(this);
    BuildMenuBar(*m_menuBar, templates::kEquationMenu, [this](int id) { OnCommand(id); });
    // Graph waits for a Solve that shows roots.
    for (QAction* popup : m_menuBar->actions()) {
        for (QAction* item : popup->menu()->actions()) {
            if (item->data().toInt() == ids::kGraph) m_graphItem = item;
        }
    }
    // The menu template has to contain a kGraph item: m_graphItem is used here and in OnInput,
    // OnSolve and OnGraph.
    m_graphItem->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(client);
    // Ties the window to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (int id : kButtons) {
        auto* button = qobject_cast<QPushButton*>(FindControl(*this, id));
        // No button is ever the default, not even the focused one: Return is handled
        // by keyPressEvent.
        button->setAutoDefault(false);
        button->setDefault(false);
        connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    }
    // The coefficient fields are filtered too, so copying and the root shortcuts work whichever
    // field has the focus.
    for (int id : kCoefficientFields)
        FindField(*this, id)->installEventFilter(this);
    for (std::size_t i = 0; i < kSolutionFields.size(); ++i) {
        QLineEdit* field = FindField(*this, kSolutionFields[i]);
        field->installEventFilter(this);
        // Makes Qt emit customContextMenuRequested instead of opening the line edit's own menu,
        // which ShowSolutionMenu extends.
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(field, &QWidget::customContextMenuRequested, this,
                [this, i, field](const QPoint& at) { ShowSolutionMenu(int(i), field->mapToGlobal(at)); });
    }
    // Comes last because it sets the focus to a control that must already exist.
    OnInitDialog();
}

void CEquationDlg::OnInitDialog()
{
    const QString item = QString::fromUtf8(strings::kVersionItem);
    // Opened by a right click through contextMenuEvent; it offers the version item on platforms
    // without a native system menu to extend.
    m_systemMenu = new QMenu(this);
    if (!item.isEmpty()) {
        m_systemMenu->addSeparator();
        m_systemMenu->addAction(item)->setData(ids::kVersionBox);
    }
    connect(m_systemMenu, &QMenu::triggered, this,
            [this](QAction* action) { OnSysCommand(action->data().toInt()); });
#ifdef Q_OS_WIN
    // On Windows the item goes into the real system menu as well.
    if (HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE); menu && !item.isEmpty()) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        // Choosing this item sends WM_SYSCOMMAND with this id, which nativeEvent picks up.
        AppendMenuW(menu, MF_STRING, ids::kVersionBox, reinterpret_cast<LPCWSTR>(item.utf16()));
    }
#endif
    setWindowIcon(m_hIcon);
    // With the focus here, Return opens the input dialog first, since keyPressEvent clicks the
    // focused button.
    FindControl(*this, ids::kInput)->setFocus();
}

void CEquationDlg::OnCommand(int id)
{
    static constexpr std::array<Command, 6> kCommands = {{
        {ids::kInput, &CEquationDlg::OnInput},
        {ids::kSolve, &CEquationDlg::OnSolve},
        {ids::kHelp, &CEquationDlg::OnHelp},
        {ids::kVersion, &CEquationDlg::OnVersion},
        {ids::kOk, &CEquationDlg::OnOK},
        {ids::kGraph, &CEquationDlg::OnGraph},
    }};
    for (const Command& command : kCommands) {
        // An id without a row in the table falls through and is ignored.
        if (command.id == id) {
            (this->*command.handler)();
            return;
        }
    }
}

void CEquationDlg::OnSysCommand(int id)
{
    // Windows uses the low four bits of a system command itself, so they are masked off: 0x0013
    // becomes 0x0010. kVersionBox must therefore have those bits zero, or it would never match.
    if ((id & 0xFFF0) == ids::kVersionBox) {
        CVersionDlg version(this);
        version.exec();
    }
    // Every other system command belongs to the window manager.
}

void CEquationDlg::OnInput()
{
    // Whatever the dialog returned, the equation shows the coefficients it holds now.
    const CCoefficientSet before = m_dlgInput.Coefficients();
    m_dlgInput.exec();
    // With an unchanged equation m_graph still fits it, so Graph stays available although the
    // solution fields are cleared below.
    if (!SameEquation(before, m_dlgInput.Coefficients())) m_graphItem->setEnabled(false);
    const std::array<std::string, 5> texts = CoefficientTexts(m_dlgInput.Coefficients());
    for (std::size_t i = 0; i < kCoefficientFields.size(); ++i)
        SetFieldText(kCoefficientFields[i], texts[i]);
    // Runs after a cancelled dialog as well, so a new Solve is needed to see the roots again.
    for (int id : kSolutionFields) {
        SetFieldText(id, {});
        SetFieldDetail(id, {});
    }
    // Emptied along with the fields, so the menu's full-precision item is disabled and
    // Ctrl+Shift+C finds nothing to copy.
    m_fullPrecision = {};
    m_rootsLine.clear();
}

void CEquationDlg::OnSolve()
{
    const CCoefficientSet set = m_dlgInput.Coefficients();
    const SolveOutcome outcome = SolveCoefficientSet(set);
    // A snapshot of what was solved; OnGraph draws from it without solving again. It is filled
    // even without roots, and the next line decides whether it can be shown.
    m_graph = {{set.A(), set.B(), set.C(), set.D(), set.E()}, outcome.roots, outcome.solutions, outcome.details, set.texts};
    m_graphItem->setEnabled(outcome.roots.degree > 0);
    // Only the displayed texts change here; the input dialog keeps its coefficients.
    if (outcome.rewriteCoefficients) {
        for (int id : kCoefficientFields)
            SetFieldText(id, kZeroCoefficientText);
    }
    for (std::size_t i = 0; i < kSolutionFields.size(); ++i) {
        SetFieldText(kSolutionFields[i], outcome.solutions[i]);
        SetFieldDetail(kSolutionFields[i], outcome.details[i]);
        // All four entries are rewritten: for degree 2, entries 0 and 1 get roots while 2 and 3
        // become empty, so nothing is left from an earlier Solve.
        m_fullPrecision[i] = int(i) < outcome.roots.degree ? ShortestForm(outcome.roots.roots[i].value) : std::string();
    }
    m_rootsLine = QString::fromStdString(::RootsLine(outcome));
    // Shown last, because exec blocks and the fields should already hold the new outcome behind
    // the box.
    if (outcome.showNoSolutionWarning) {
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(strings::kNoSolutionCaption),
                        QString::fromUtf8(strings::kNoSolutionText), QMessageBox::Ok, this);
        box.exec();
    }
}

void CEquationDlg::OnHelp()
{
    m_dlgHelp.exec();
}

void CEquationDlg::OnVersion()
{
    CVersionDlg version(this);
    version.exec();
}

void CEquationDlg::OnGraph()
{
    // A disabled item blocks only the menu. This also covers a call through OnCommand or directly,
    // when m_graph may be empty or belong to an earlier equation.
    if (!m_graphItem->isEnabled()) return;
    CGraphDlg graph(m_graph, this);
    graph.exec();
}

void CEquationDlg::OnOK()
{
    accept();
}

void CEquationDlg::SetFieldText(int id, const std::string& utf8)
{
    QLineEdit* field = FindField(*this, id);
    field->setText(QString::fromStdString(utf8));
    // A long text shows from its beginning.
    field->setCursorPosition(0);
}

void CEquationDlg::SetFieldDetail(int id, const std::string& utf8)
{
    // The root to full precision and its error bound: shown on hover, read by screen readers.
    QLineEdit* field = FindField(*this, id);
    // The tooltip doubles as storage: ShowRootDetail reads the text back from it, and an empty one
    // means there is no detail to show.
    field->setToolTip(QString::fromStdString(utf8));
    field->setAccessibleDescription(QString::fromStdString(utf8));
}

// Empty fields keep their place, so there are always three tabs: two roots give two texts followed
// by two empty columns.
QString CEquationDlg::SolutionLine() const
{
    QStringList texts;
    for (int id : kSolutionFields)
        texts << FindField(*this, id)->text();
    return texts.join('\t');
}

void CEquationDlg::ShowSolutionMenu(int index, const QPoint& position)
{
    QLineEdit* field = FindField(*this, kSolutionFields[index]);
    // Qt's own items (Copy of the selection, Select All), in Japanese with qtbase_ja.
    QMenu* menu = field->createStandardContextMenu();
    // popup returns at once, so the menu must outlive this method and delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // value(0) gives null for an empty menu, and insertAction then appends instead of inserting.
    QAction* first = menu->actions().value(0);
    QAction* text = new QAction(QString::fromUtf8(strings::kCopySolution), menu);
    text->setEnabled(!field->text().isEmpty());
    connect(text, &QAction::triggered, this, [field] { QGuiApplication::clipboard()->setText(field->text()); });
    // Copied into the lambda below, so the action keeps the root the menu was opened for; the
    // other action reads its field when triggered.
    const QString root = QString::fromStdString(m_fullPrecision[index]);
    QAction* full = new QAction(QString::fromUtf8(strings::kCopyFullPrecision), menu);
    full->setEnabled(!root.isEmpty());
    connect(full, &QAction::triggered, this, [root] { QGuiApplication::clipboard()->setText(root); });
    // Each call inserts just before first, so the order becomes solution text, full precision,
    // separator, then Qt's items.
    menu->insertAction(first, text);
    menu->insertAction(first, full);
    menu->insertSeparator(first);
    menu->popup(position);
}

// Handles the root shortcuts for both eventFilter and keyPressEvent; true means the key is used up
// and must go no further.
bool CEquationDlg::RootKey(const QKeyEvent& event)
{
    // Ctrl+1 on the keypad is Ctrl+1 too.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    // The modifiers must match exactly, so plain Ctrl+C is left to the Copy handling of the
    // callers.
    if (event.key() == Qt::Key_C && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        // Before a Solve there are no roots, and the clipboard keeps what it has.
        if (!m_rootsLine.isEmpty()) QGuiApplication::clipboard()->setText(m_rootsLine);
        return true;
    }
    if (event.key() >= Qt::Key_1 && event.key() <= Qt::Key_4 && modifiers == Qt::ControlModifier) {
        // The digit key codes are consecutive: Ctrl+3 gives index 2, the third solution field.
        ShowRootDetail(event.key() - Qt::Key_1);
        return true;
    }
    return false;
}

void CEquationDlg::ShowRootDetail(int index)
{
    QLineEdit* field = FindField(*this, kSolutionFields[index]);
    const QString detail = field->toolTip();
    if (detail.isEmpty()) return;
    // Where a hover at the field's left end would show it; it goes as a hovered one does.
    // A screen reader is told of it as of any tooltip (and finds the same text as the
    // field's description).
    const QPoint at = field->mapToGlobal(QPoint(0, field->height() / 2));
    // The rectangle bounds the tip: it disappears once the mouse moves out of the field.
    QToolTip::showText(at, detail, field, field->rect());
}

bool CEquationDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Filtered here because a focused line edit sees the key before the dialog and could consume
    // it itself.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched) &&
        RootKey(*static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        // With a selection the event goes on and the line edit copies just that part; without one,
        // the whole solution line is copied.
        if (field && !field->hasSelectedText()) {
            QGuiApplication::clipboard()->setText(SolutionLine());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Receives the keys that the focused control did not consume, so it repeats the shortcuts of
// eventFilter for when a button has the focus.
void CEquationDlg::keyPressEvent(QKeyEvent* event)
{
    if (RootKey(*event)) return;
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(SolutionLine());
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the keypad carries KeypadModifier, which is ignored; Return with Ctrl, Shift or Alt
    // goes on to QDialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Return presses the focused button, whichever it is; with the focus elsewhere it acts as
        // OK and closes the window.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            OnCommand(ids::kOk);
        return;
    }
    // Escape ends the window like the close box.
    QDialog::keyPressEvent(event);
}

// Reached by right clicks that no child handled; the solution fields open their own menu instead.
void CEquationDlg::contextMenuEvent(QContextMenuEvent* event)
{
    m_systemMenu->popup(event->globalPos());
    event->accept();
}

#ifdef Q_OS_WIN
bool CEquationDlg::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    const MSG* msg = static_cast<const MSG*>(message);
    // Only the version item is taken here; other system commands, such as move or close, must
    // reach QDialog or they would stop working.
    if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == ids::kVersionBox) {
        OnSysCommand(static_cast<int>(msg->wParam));
        *result = 0;
        // True tells Qt that the message is dealt with, so it gets no default handling.
        return true;
    }
    return QDialog::nativeEvent(eventType, message, result);
}
#endif
