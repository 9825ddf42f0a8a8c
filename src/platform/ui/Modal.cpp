#include "platform/ui/Modal.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <algorithm>
#include <deque>
#include <vector>

#include "platform/ui/Form.h"

namespace ui {
namespace {

ModalHook& hook() {
    static ModalHook h;
    return h;
}

std::function<void(const QDialog*)>& outermostWatcher() {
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

int runOne(QDialog* window, bool keep) {
    QPointer<QDialog> guard(window);
    Form* form = qobject_cast<Form*>(window);

    // The window in front steps aside (out of sight) while its child is open, unless the
    // child stands over it.
    QPointer<QDialog> parent = openStack().empty() ? nullptr : openStack().back();
    QPointer<Form> parentForm = qobject_cast<Form*>(parent.data());
    const bool overCaller = form && form->standsOverCaller();
    QPoint parentPos;
    bool stepped = false;
    if (parentForm && parentForm->stepsAsideForChildren() && parentForm->isVisible() && !overCaller) {
        parentPos = parentForm->pos();
        parentForm->move(parentPos + QPoint(40000 / 15, 40000 / 15));
        stepped = true;
    }

    openStack().push_back(window);
    // However the window ends (a failure in its load or its hook included), the stack,
    // the parent's place and the window's own life are put right, and a failed window
    // hands nothing over.
    bool failed = true;
    struct Cleanup {
        QDialog* window;
        QPointer<QDialog>& guard;
        QPointer<Form>& parentForm;
        bool& stepped;
        QPoint& parentPos;
        bool& failed;
        bool keep;
        ~Cleanup() {
            openStack().pop_back();
            if (failed) {
                settleHandOvers(window, false);
                if (guard && guard->isVisible()) guard->hide();
            }
            if (stepped && parentForm) parentForm->move(parentPos);
            if (guard && !keep) delete guard.data();
        }
    } cleanup{window, guard, parentForm, stepped, parentPos, failed, keep};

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
    if (guard && !closedInLoad && openStack().size() == 1 && outermostWatcher()) outermostWatcher()(window);
    if (guard && !closedInLoad) {
        if (hook()) {
            result = hook()(window);
            if (guard && guard->isVisible()) guard->hide();
            if (guard && form && !form->isUnloaded()) form->Unload();
        } else {
            window->setModal(true);
            result = window->exec();
        }
    }
    if (guard && (form ? form->isUnloaded() : true)) result = guard->result();
    settleHandOvers(window, !(guard && form && form->closedByUser()));
    failed = false;
    if (parentForm) parentForm->activate();
    return result;
}

}  // namespace

void setModalHook(ModalHook h) { hook() = std::move(h); }

void setOutermostWatcher(std::function<void(const QDialog*)> watcher) { outermostWatcher() = std::move(watcher); }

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
