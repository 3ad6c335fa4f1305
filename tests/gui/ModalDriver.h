// Acts on modal dialogs and message boxes as they open, so a test can drive code that
// runs them with exec().
#pragma once

#include <QObject>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>

// Every modal window shown while the driver lives gets the next queued action, run from
// the event loop of its own exec(). One shown with no action left is recorded and
// rejected, so a test never blocks on a window it did not expect.
class ModalDriver : public QObject {
public:
    using Action = std::function<void(QWidget*)>;

    ModalDriver();
    ~ModalDriver() override;

    ModalDriver& Then(Action action);
    // Captions of the modal windows that opened with no action left for them.
    QStringList Unexpected() const { return m_unexpected; }
    // How many queued actions have run.
    int Handled() const { return m_handled; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::deque<Action> m_actions;
    QStringList m_unexpected;
    int m_handled = 0;
};
