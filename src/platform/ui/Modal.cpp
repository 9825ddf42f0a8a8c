#include "platform/ui/Modal.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <algorithm>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

namespace ui {
namespace {

ModalHook& hook() {
    static ModalHook h;
    return h;
}

std::function<void(const QDialog*)>& frontWatcher() {
    static std::function<void(const QDialog*)> w;
    return w;
}

// A hand-over waits for the window that made it (the innermost open window) to close.
// Once that window has closed by the program it is ready (owner null); a window the user
// closed instead (close box, Esc) takes with it the hand-overs it made while still open.
struct HandOver {
    const QDialog* owner;  // compared only, never used: the window may be gone
    std::function<QDialog*()> makeNext;
};

std::deque<HandOver>& pending() {
    static std::deque<HandOver> p;
    return p;
}

void settleHandOvers(const QDialog* window, bool ready) {
    auto& p = pending();
    for (auto it = p.begin(); it != p.end();) {
        if (it->owner != window) {
            ++it;
        } else if (!ready) {
            it = p.erase(it);
        } else {
            it->owner = nullptr;
            ++it;
        }
    }
}

// Windows shown by showModal that are still open, innermost last.
std::vector<QPointer<QDialog>>& openStack() {
    static std::vector<QPointer<QDialog>> s;
    return s;
}

// Windows hidden while a child of theirs is open: their run goes on.
std::vector<const QDialog*>& asideWindows() {
    static std::vector<const QDialog*> a;
    return a;
}
bool isAside(const QDialog* w) { return std::find(asideWindows().begin(), asideWindows().end(), w) != asideWindows().end(); }

// Ends a window's run when the window closes (done(), also while it stands aside), is hidden by
// anything but its stepping aside (as with QDialog::exec) or is deleted.
class RunEnds : public QObject {
public:
    RunEnds(QDialog* window, QEventLoop& loop) : m_window(window), m_loop(loop) {
        window->installEventFilter(this);
        connect(window, &QDialog::finished, &loop, &QEventLoop::quit);
        connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    }
    ~RunEnds() override {
        if (m_window) m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // A hide of the desktop's own (the window minimized) is no close.
        if (o == m_window && e->type() == QEvent::Hide && !e->spontaneous() && !isAside(m_window)) m_loop.quit();
        return false;
    }

private:
    QPointer<QDialog> m_window;
    QEventLoop& m_loop;
};

// The window shown modally until it closes, as QDialog::exec shows it, except that hiding it
// while a child of its is open does not end its run (exec's would).
int runModally(QDialog* window) {
    QPointer<QDialog> guard(window);
    const bool wasShowModal = window->testAttribute(Qt::WA_ShowModal);
    window->setAttribute(Qt::WA_ShowModal, true);
    window->setResult(0);
    QEventLoop loop;
    {
        RunEnds ends(window, loop);
        window->show();
        if (guard && window->isVisible()) loop.exec(QEventLoop::DialogExec);
    }
    if (!guard) return QDialog::Rejected;
    window->setAttribute(Qt::WA_ShowModal, wasShowModal);
    return window->result();
}

// A window out of sight while a child of its is open, then back where it stood, in sight, as the
// user left it.
class StepAside {
public:
    explicit StepAside(Form* window) : m_window(window), m_raw(window), m_at(window->pos()) {
        asideWindows().push_back(window);
        m_sight.emplace(window);
    }
    ~StepAside() { back(); }
    StepAside(const StepAside&) = delete;
    StepAside& operator=(const StepAside&) = delete;
    void back() {
        if (std::exchange(m_back, true)) return;
        asideWindows().erase(std::find(asideWindows().begin(), asideWindows().end(), m_raw));
        // A window closed meanwhile stays out of sight.
        if (m_window && !m_window->isUnloaded()) {
            m_window->move(m_at);
            m_sight->showAgain();
            m_window->activateWindow();
        }
        m_sight.reset();
    }

private:
    QPointer<Form> m_window;
    const QDialog* m_raw;  // compared only: the window may be gone
    QPoint m_at;
    std::optional<OutOfSight> m_sight;
    bool m_back = false;
};

void tellFront(const QDialog* window) {
    if (frontWatcher()) frontWatcher()(window);
}

int runOne(QDialog* window, bool keep) {
    QPointer<QDialog> guard(window);
    Form* form = qobject_cast<Form*>(window);

    // The window in front steps aside (out of sight) while its child is open, unless the
    // child stands over it: hidden, since a window moved off the screen is kept in a corner of
    // it by a window manager.
    QPointer<QDialog> parent = openStack().empty() ? nullptr : openStack().back();
    QPointer<Form> parentForm = qobject_cast<Form*>(parent.data());
    const bool overCaller = form && form->standsOverCaller();
    std::optional<StepAside> aside;
    if (parentForm && parentForm->stepsAsideForChildren() && parentForm->isVisible() && !overCaller)
        aside.emplace(parentForm);

    openStack().push_back(window);
    // However the window ends (a failure in its load or its hook included), the stack and the
    // window's own life are put right (the parent comes back after it), and a failed window
    // hands nothing over.
    bool failed = true;
    struct Cleanup {
        QDialog* window;
        QPointer<QDialog>& guard;
        bool& failed;
        bool keep;
        ~Cleanup() {
            openStack().pop_back();
            if (failed) {
                settleHandOvers(window, false);
                if (guard && guard->isVisible()) guard->hide();
            }
            if (guard && !keep) delete guard.data();
        }
    } cleanup{window, guard, failed, keep};

    int result = QDialog::Rejected;
    if (form) form->load();
    if (overCaller && parent && parent->isVisible()) {
        const QRect caller = parent->frameGeometry();
        const QSize size = window->frameGeometry().size();
        window->move(caller.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    // A load handler may already have closed the window.
    bool closedInLoad = form && form->isUnloaded();
    // A window is activated when it opens, as well as each time a child of it closes.
    if (guard && form && !closedInLoad) form->activate();
    closedInLoad = closedInLoad || (form && form->isUnloaded());
    if (guard && !closedInLoad) tellFront(window);
    if (guard && !closedInLoad) {
        if (hook()) {
            result = hook()(window);
            if (guard && guard->isVisible()) guard->hide();
            if (guard && form && !form->isUnloaded()) form->Unload();
        } else {
            result = runModally(window);
        }
    }
    if (guard && (form ? form->isUnloaded() : true)) result = guard->result();
    settleHandOvers(window, !(guard && form && form->closedByUser()));
    failed = false;
    if (aside) aside->back();
    // The window below is the one in front again, whatever window the desktop would activate.
    if (parent && parent->isVisible() && !parent->isActiveWindow()) parent->activateWindow();
    if (parentForm) parentForm->activate();
    if (parent) tellFront(parent);
    return result;
}

}  // namespace

void setModalHook(ModalHook h) { hook() = std::move(h); }

void setFrontWatcher(std::function<void(const QDialog*)> watcher) { frontWatcher() = std::move(watcher); }

void handOver(std::function<QDialog*()> makeNext) {
    const QDialog* owner = openStack().empty() ? nullptr : openStack().back().data();
    // Made while its window closes (after Unload(), or from its QueryUnload or Unload
    // handlers): the window's close is already decided, so the hand-over stands.
    if (auto* f = qobject_cast<const Form*>(owner); f && f->isClosing()) owner = nullptr;
    pending().push_back({owner, std::move(makeNext)});
}

bool handOverPending() { return !pending().empty(); }

int showModal(QDialog* window, bool keep) {
    // Only the outermost call of a chain serves the hand-overs, so that a chain of
    // windows replacing one another never nests deeper with each step.
    const size_t depth = openStack().size();
    int result = runOne(window, keep);
    if (openStack().size() != depth) return result;
    while (openStack().size() == depth) {
        auto it = std::find_if(pending().begin(), pending().end(), [](const HandOver& h) { return !h.owner; });
        if (it == pending().end()) break;
        auto next = std::move(it->makeNext);
        pending().erase(it);
        if (QDialog* w = next()) result = runOne(w, false);
    }
    return result;
}

}  // namespace ui
