// Watches every window being shown and hands each modal one to the next action.
#include "ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTest>
#include <QTimer>

namespace {

void Close(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

} // namespace

ModalDriver::ModalDriver()
{
    qApp->installEventFilter(this);
}

ModalDriver::~ModalDriver()
{
    qApp->removeEventFilter(this);
}

ModalDriver& ModalDriver::Then(Action action)
{
    m_actions.push_back(std::move(action));
    return *this;
}

bool ModalDriver::eventFilter(QObject* watched, QEvent* event)
{
    // exec() makes its window modal and then shows it; a reused dialog is shown anew
    // for each run.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal())
        return false;
    if (m_actions.empty()) {
        m_unexpected.append(window->windowTitle());
        QTimer::singleShot(0, window, [window] { Close(window); });
        return false;
    }
    Action action = std::move(m_actions.front());
    m_actions.pop_front();
    ++m_handled;
    // Runs once exec() has entered its event loop; the action may open a nested run.
    QTimer::singleShot(0, window, [action, window] {
        action(window);
        // A check that failed inside the action returned early: close what it left open
        // so the test ends instead of waiting.
        if (QTest::currentTestFailed() && window->isVisible())
            Close(window);
    });
    return false;
}
