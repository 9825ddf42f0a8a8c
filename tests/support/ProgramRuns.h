#pragma once
// Windows run as the program runs them: opened through ui::showModal with their own modal runs
// (no hook), so that a window steps aside while a child of its is open and comes back when the
// child closes, as a clerk meets it. Each window is answered once it has shown and become the
// active one, as a person answers what comes up on the screen.

#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QMessageBox;
class QWidget;

namespace testing_support {

class ProgramRuns {
public:
    ProgramRuns();
    ~ProgramRuns();
    ProgramRuns(const ProgramRuns&) = delete;
    ProgramRuns& operator=(const ProgramRuns&) = delete;

    // The next window to show must be a Window: `act` drives it with clicks and keys. A window
    // its answer leaves open is closed after it, as the program closes it; a window that shows
    // with no answer left, or not the one expected, fails the test and is closed.
    template <class Window>
    void answer(std::function<void(Window*)> act) {
        queue(
            QString::fromLatin1(Window::staticMetaObject.className()),
            [](QDialog* d) { return dynamic_cast<Window*>(d) != nullptr; },
            [act = std::move(act)](QDialog* d) { act(dynamic_cast<Window*>(d)); });
    }

    // A window that shows while no answer is queued goes to `act` instead of failing the test: for
    // a test that presses what it finds in a window, not knowing what each press brings (a
    // message, a child window). An empty function ends it.
    void otherwise(std::function<void(QDialog*)> act) { m_otherwise = std::move(act); }

    // Opens the window through ui::showModal, as the window that opens it in the program does
    // (the first of a test is opened by the test, as from the main window), and returns when it
    // has closed, with every window opened in front of it; one kept stays (ui::showModal's keep).
    int open(QDialog* window, bool keep = false);
    // Answers the windows that the main window opens by its buttons and menus, as open() answers
    // the window it opens and those opened in front of it.
    void fromTheMainWindow() { lookSoon(); }

    // Waits, the program running on, until every answer queued has been given and `w` is the
    // active window again: after a key or a click that opens a child (an access key clicks its
    // button a moment later), the child has come and gone. False when it does not come to that.
    ::testing::AssertionResult backIn(QWidget* w);

    // The windows shown so far, by class name without the namespace of their layer.
    const QStringList& shown() const { return m_shown; }

private:
    void queue(const QString& className, std::function<bool(QDialog*)> is, std::function<void(QDialog*)> act);
    // Looks a moment later for a window to answer, and again after that, inside whatever run
    // is going on then.
    void lookSoon();
    void look();
    void answerWindow(QDialog* w);

    struct Answer {
        QString className;
        std::function<bool(QDialog*)> is;  // the window is the one expected
        std::function<void(QDialog*)> act;
    };
    std::deque<Answer> m_answers;
    std::function<void(QDialog*)> m_otherwise;
    std::vector<QPointer<QDialog>> m_answered;
    QStringList m_shown;
    // The looks for a window to answer go with it.
    std::unique_ptr<QObject> m_looks;
};

// The next window to show is a message box, answered by `act` as a clerk answers it (a key, a
// click); the window that was active when the answer was queued is made the active one again
// once no box stands in front, as the desktop's window manager does.
void answerBox(ProgramRuns& run, std::function<void(QMessageBox*)> act);

}  // namespace testing_support
