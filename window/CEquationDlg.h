// The main window (102): the equation and its solutions, five commands and a menu bar.
#pragma once

#include "window/CHelpDlg.h"
#include "window/CInputDlg.h"
#include "window/CRootPicture.h"

#include <QDialog>
#include <QIcon>

#include <array>
#include <string>

class QMenu;
class QMenuBar;

class CEquationDlg : public QDialog {
public:
    explicit CEquationDlg(QWidget* parent = nullptr);

    // Runs the handler of a command number (buttons and menu items come here).
    void OnCommand(int id);
    // The system menu's commands: the version item, (id & 0xFFF0) == 0x0010.
    void OnSysCommand(int id);

    void OnInput();    // 1008
    void OnSolve();    // 1006
    void OnHelp();     // 1000
    void OnVersion();  // 1002
    void OnGraph();    // 1016

    // Sets the text of one of the nine fields, given its control number.
    void SetFieldDetail(int id, const std::string& utf8);
    void SetFieldText(int id, const std::string& utf8);

    // The four solution texts joined by tabs, as velquor-solve prints the equation's line
    // (without its line feed); Ctrl+C puts it on the clipboard unless a field's text is
    // selected.
    QString SolutionLine() const;
    // The roots of the equation last solved as velquor-solve --roots prints them (without
    // the line feed): "RE IM" for each used solution in the shortest texts, joined by tabs,
    // or "none" or "all"; empty before a Solve and after Input. Ctrl+Shift+C puts it on
    // the clipboard.
    QString RootsLine() const { return m_rootsLine; }

    CInputDlg& InputDialog() { return m_dlgInput; }
    CHelpDlg& HelpDialog() { return m_dlgHelp; }
    // The system menu's own items, shown as the window's context menu.
    QMenu& SystemMenu() { return *m_systemMenu; }

protected:
    // Return presses the focused button, and in a field sends the OK command; Ctrl+C
    // copies the solution line; the root keys (RootKey) work here too.
    void keyPressEvent(QKeyEvent* event) override;
    // Ctrl+C in a field with nothing selected copies the solution line too, and the root
    // keys work in the fields as well.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

private:
    void OnInitDialog();
    void OnOK();
    // A solution field's context menu: copy its text or its root to full precision, then
    // Qt's own items.
    void ShowSolutionMenu(int index, const QPoint& position);
    // The keys that reach the roots without a mouse, wherever the focus is (the solution
    // fields have no tab stop): Ctrl+Shift+C copies RootsLine(), Ctrl+1 to Ctrl+4 show
    // solution 1 to 4's tooltip. True where the key was one of them.
    bool RootKey(const QKeyEvent& event);
    // Shows a solution field's tooltip at the field, as hovering it does; nothing for a
    // field without one.
    void ShowRootDetail(int index);

    CInputDlg m_dlgInput;
    CHelpDlg m_dlgHelp;
    QIcon m_hIcon;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_systemMenu = nullptr;
    // Solutions 1 to 4's roots to full precision, empty where a field shows no root.
    std::array<std::string, 4> m_fullPrecision;
    QString m_rootsLine;  // RootsLine()
    // The menu's Graph item, enabled while the fields show the roots of m_graph.
    QAction* m_graphItem = nullptr;
    RootPictureData m_graph;
};
