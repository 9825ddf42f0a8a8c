#include "support/ProgramRuns.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "platform/ui/Form.h"
#include "platform/ui/Modal.h"

namespace testing_support {

namespace {

QString shortName(const QString& className) { return className.section(QStringLiteral("::"), -1); }

// Closes a window an answer left open, as the program closes it.
void closeWindow(QDialog* w) {
    if (auto* form = qobject_cast<ui::Form*>(w)) {
        if (!form->isUnloaded()) form->Unload();
    } else if (w->isVisible()) {
        w->reject();
    }
}

}  // namespace

ProgramRuns::ProgramRuns() : m_looks(std::make_unique<QObject>()) {
    // Each window runs for real.
    ui::setModalHook({});
}

ProgramRuns::~ProgramRuns() {
    for (const Answer& a : m_answers) ADD_FAILURE() << "no " << shortName(a.className).toStdString() << " showed";
}

void ProgramRuns::queue(const QString& className, std::function<bool(QDialog*)> is, std::function<void(QDialog*)> act) {
    m_answers.push_back({className, std::move(is), std::move(act)});
}

int ProgramRuns::open(QDialog* window, bool keep) {
    lookSoon();
    return ui::showModal(window, keep);
}

void ProgramRuns::lookSoon() {
    // Each look is a timer of its own: a timer whose handler runs a window's run does not fire
    // again inside that run.
    QTimer::singleShot(5, m_looks.get(), [this] { look(); });
}

void ProgramRuns::look() {
    std::erase_if(m_answered, [](const QPointer<QDialog>& w) { return w.isNull(); });
    auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    const bool answered =
        w && std::any_of(m_answered.begin(), m_answered.end(), [w](const QPointer<QDialog>& a) { return a == w; });
    // A window is answered once, when it has shown and is the one in front: a window back from
    // stepping aside goes on with the answer it had.
    if (!w || answered || !w->isVisible() || !w->isActiveWindow()) {
        lookSoon();
        return;
    }
    m_answered.push_back(w);
    // The answer may open windows in front of this one, each in a run of its own.
    lookSoon();
    answerWindow(w);
}

void ProgramRuns::answerWindow(QDialog* w) {
    QPointer<QDialog> window(w);
    const QString name = QString::fromLatin1(w->metaObject()->className());
    m_shown << shortName(name);
    // A box is named by its text.
    const std::string said = qobject_cast<QMessageBox*>(w) ? ": " + qobject_cast<QMessageBox*>(w)->text().toStdString() : std::string();
    if (m_answers.empty() && m_otherwise) {
        const auto act = m_otherwise;
        act(w);
    } else if (m_answers.empty()) {
        ADD_FAILURE() << shortName(name).toStdString() << " showed with no answer for it" << said;
    } else if (!m_answers.front().is(w)) {
        ADD_FAILURE() << shortName(name).toStdString() << " showed where "
                      << shortName(m_answers.front().className).toStdString() << " was expected" << said;
        m_answers.pop_front();
    } else {
        const auto act = std::move(m_answers.front().act);
        m_answers.pop_front();
        act(w);
    }
    if (window) closeWindow(window);
}

::testing::AssertionResult ProgramRuns::backIn(QWidget* w) {
    QPointer<QWidget> window(w);
    const bool back = QTest::qWaitFor(
        [&] { return m_answers.empty() && window && window->isVisible() && QApplication::activeWindow() == window; },
        10000);
    if (back) return ::testing::AssertionSuccess();
    const QWidget* active = QApplication::activeWindow();
    return ::testing::AssertionFailure() << "not back in the window: " << m_answers.size() << " answers left, "
                                         << (active ? active->metaObject()->className() : "no window") << " active";
}

void answerBox(ProgramRuns& run, std::function<void(QMessageBox*)> act) {
    const QPointer<QWidget> below = QApplication::activeWindow();
    run.answer<QMessageBox>([below, act = std::move(act)](QMessageBox* box) {
        act(box);
        if (below)
            QTimer::singleShot(0, below.data(), [below] {
                if (below && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) below->activateWindow();
            });
    });
}

}  // namespace testing_support
