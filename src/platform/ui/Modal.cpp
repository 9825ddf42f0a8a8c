#include "platform/ui/Modal.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <deque>
#include <vector>

#include "platform/ui/Form.h"

namespace ui {
namespace {

ModalHook& hook() {
    static ModalHook h;
    return h;
}

std::deque<std::function<QDialog*()>>& pending() {
    static std::deque<std::function<QDialog*()>> p;
    return p;
}

// Windows shown by showModal that are still open, innermost last.
std::vector<QPointer<QDialog>>& openStack() {
    static std::vector<QPointer<QDialog>> s;
    return s;
}

int runOne(QDialog* window, bool keep) {
    QPointer<QDialog> guard(window);
    Form* form = qobject_cast<Form*>(window);

    // The window in front steps aside (out of sight) while its child is open.
    QPointer<QDialog> parent = openStack().empty() ? nullptr : openStack().back();
    Form* parentForm = qobject_cast<Form*>(parent.data());
    QPoint parentPos;
    bool stepped = false;
    if (parentForm && parentForm->stepsAsideForChildren() && parentForm->isVisible()) {
        parentPos = parentForm->pos();
        parentForm->move(parentPos + QPoint(40000 / 15, 40000 / 15));
        stepped = true;
    }

    openStack().push_back(window);
    int result = QDialog::Rejected;
    if (form) form->load();
    // A load handler may already have closed the window.
    bool closedInLoad = form && form->isUnloaded();
    // A window is activated when it opens, as well as each time a child of it closes.
    if (guard && form && !closedInLoad) form->activate();
    closedInLoad = closedInLoad || (form && form->isUnloaded());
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
    openStack().pop_back();

    if (stepped && parentForm) parentForm->move(parentPos);
    if (parentForm) parentForm->activate();
    if (guard && !keep) delete guard.data();
    return result;
}

}  // namespace

void setModalHook(ModalHook h) { hook() = std::move(h); }

void handOver(std::function<QDialog*()> makeNext) { pending().push_back(std::move(makeNext)); }

bool handOverPending() { return !pending().empty(); }

int showModal(QDialog* window, bool keep) {
    // Only the outermost call of a chain serves the hand-overs, so that a chain of
    // windows replacing one another never nests deeper with each step.
    const size_t depth = openStack().size();
    int result = runOne(window, keep);
    if (openStack().size() != depth) return result;
    while (!pending().empty() && openStack().size() == depth) {
        auto next = std::move(pending().front());
        pending().pop_front();
        if (QDialog* w = next()) result = runOne(w, false);
    }
    return result;
}

}  // namespace ui
