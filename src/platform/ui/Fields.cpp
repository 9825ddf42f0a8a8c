#include "platform/ui/Fields.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QWindow>
#include <vector>

#include "platform/ui/Failure.h"

namespace ui {
namespace {

const char* const kCausesValidation = "kisoku_causesValidation";
const char* const kEnterNext = "kisoku_enterMovesToNext";

bool isGotFocusReason(Qt::FocusReason r) {
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

// Tells a focus that enters a control (GotFocus) from one that only comes back to the control
// that held it when its window went away (another window or a message box became active, a
// popup opened). Kept per window, not per control: the focus that arrives with the window's
// activation enters whatever control it reaches unless that very control held it when the
// window was left -- so a window that opens, and a control that code focused while a message
// box was up, get their GotFocus although the focus arrives with the activation.
class FocusEntries : public QObject {
public:
    static FocusEntries& instance() {
        static FocusEntries* f = nullptr;
        if (!f) {
            f = new FocusEntries;
            qApp->installEventFilter(f);
        }
        return *f;
    }
    // Whether the focus event being delivered to w enters it.
    bool entering(const QWidget* w) const { return w && m_entered == w; }

    // A window hidden for a while keeps the control it was left at; one that does not come
    // back is opened anew.
    void goesOutOfSight(const QObject* window) { m_outOfSight.insert(window); }
    void backInSight(const QObject* window, bool shown) {
        m_outOfSight.remove(window);
        if (!shown) m_held.remove(window);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                if (o->isWidgetType()) note(static_cast<QWidget*>(o), static_cast<QFocusEvent*>(e));
                break;
            case QEvent::Hide:
                // A window shown again is opened anew, unless it is only out of sight for a while.
                if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() && !m_outOfSight.contains(o))
                    m_held.remove(o);
                break;
            default:
                break;
        }
        return false;
    }

private:
    void note(QWidget* w, const QFocusEvent* e) {
        QWidget* window = w->window();
        bool away = !isGotFocusReason(e->reason());
        if (e->type() == QEvent::FocusOut) {
            // The focus that goes on to another window (a popup's list) leaves this one too.
            const QWidget* next = QApplication::focusWidget();
            if (next && next != w && next->window() != window) away = true;
            m_entered = nullptr;
            if (away)
                m_held.insert(window, w);
            else
                m_held.remove(window);
            return;
        }
        const auto held = m_held.find(window);
        const bool returning = away && held != m_held.end() && held.value() == w;
        m_held.remove(window);
        m_entered = returning ? nullptr : w;
    }

    QHash<const QObject*, QPointer<QWidget>> m_held;
    QSet<const QObject*> m_outOfSight;
    QPointer<QWidget> m_entered;
};

// While a dialog shows, the focus it hands its focus control before the window is active:
// QDialog gives it as a Tab's, so that a text box would select its whole text and the control
// be entered. The focus that comes with the activation is the real one.
class ShowingFocus : public QObject {
public:
    explicit ShowingFocus(const QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~ShowingFocus() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::FocusIn || e->spontaneous() || !o->isWidgetType()) return false;
        const auto* w = static_cast<QWidget*>(o);
        return w->window() == m_window && !w->hasFocus();
    }

private:
    const QWidget* m_window;
};

// Per-widget hooks: focus and key handlers, in the order they were added.
class Hooks : public QObject {
public:
    explicit Hooks(QWidget* w) : QObject(w) {
        FocusEntries::instance();
        w->installEventFilter(this);
    }
    std::vector<std::function<void()>> gotFocus;
    std::vector<std::function<bool(QKeyEvent*)>> keyPress;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != parent()) return false;
        if (e->type() == QEvent::FocusIn) {
            if (FocusEntries::instance().entering(static_cast<QWidget*>(o))) {
                const auto handlers = gotFocus;  // a handler may add hooks
                for (const auto& h : handlers) h();
            }
        } else if (e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            const auto handlers = keyPress;
            for (const auto& h : handlers)
                if (h(ke)) return true;
        }
        return false;
    }
};

Hooks* hooksOf(QWidget* w) {
    for (QObject* c : w->children())
        if (auto* h = dynamic_cast<Hooks*>(c)) return h;
    return new Hooks(w);
}

bool isEnter(const QKeyEvent* ke) {
    return (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
           !(ke->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
}

// --- Validate -----------------------------------------------------------------------

class ValidateFilter : public QObject {
public:
    static ValidateFilter& instance() {
        static ValidateFilter* f = nullptr;
        if (!f) {
            f = new ValidateFilter;
            qApp->installEventFilter(f);
        }
        return *f;
    }

    void add(QWidget* field, std::function<bool()> check) {
        if (!m_checks.contains(field))
            QObject::connect(field, &QObject::destroyed, this, [this, field] { m_checks.remove(field); });
        m_checks.insert(field, std::move(check));
    }
    void remove(QWidget* field) { m_checks.remove(field); }

    bool vet(QWidget* control) {
        if (m_inCheck) return true;
        QWidget* focus = QApplication::focusWidget();
        QWidget* field = focus ? fieldOf(focus) : nullptr;
        if (!needsCheck(field, control)) return true;
        return runCheck(field);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (m_inCheck) return false;
        switch (e->type()) {
            case QEvent::FocusIn:
                if (o->isWidgetType()) noteFocus(static_cast<QWidget*>(o), static_cast<QFocusEvent*>(e)->reason());
                return false;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (o->isWindowType()) return windowPress(static_cast<QWindow*>(o), static_cast<QMouseEvent*>(e));
                if (o->isWidgetType() && e->spontaneous())
                    return widgetPress(static_cast<QWidget*>(o), static_cast<QMouseEvent*>(e));
                return false;
            case QEvent::MouseButtonRelease:
                if (o->isWindowType() && m_swallowWindowRelease == o) {
                    m_swallowWindowRelease = nullptr;
                    return true;
                }
                if (o->isWidgetType() && m_swallowWidgetRelease && m_swallowWidgetRelease == o) {
                    m_swallowWidgetRelease = nullptr;
                    return true;
                }
                return false;
            case QEvent::Shortcut:
                if (o->isWidgetType()) return shortcut(static_cast<QWidget*>(o));
                return false;
            case QEvent::KeyPress:
                if (o->isWidgetType() && o == QApplication::focusWidget())
                    return keyPress(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e));
                return false;
            default:
                return false;
        }
    }

private:
    // The field with a validator that holds w (w itself or an ancestor within its window).
    QWidget* fieldOf(QWidget* w) const {
        for (QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
            if (m_checks.contains(p)) return p;
        return nullptr;
    }

    // The control that a press on w acts on: the nearest button or widget that takes
    // the focus by click, up to the window.
    static QWidget* controlAt(QWidget* w) {
        for (QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
            if (qobject_cast<QAbstractButton*>(p)) return p;
            if (p->focusPolicy() & Qt::ClickFocus) return p;
        }
        return nullptr;
    }

    void noteFocus(QWidget* w, Qt::FocusReason reason) {
        if (isGotFocusReason(reason)) {
            m_prevField = m_curField;
            m_lastReason = reason;
        }
        m_curField = fieldOf(w);
    }

    // True when moving from the field to the control must first pass the field's check.
    bool needsCheck(QWidget* field, QWidget* control) const {
        if (!field || !control) return false;
        if (control == field || field->isAncestorOf(control)) return false;
        if (control->window() != field->window()) return false;
        if (!control->isEnabled()) return false;
        return causesValidation(control);
    }

    // Runs the field's check; true when it passes.
    bool runCheck(QWidget* field) {
        auto it = m_checks.find(field);
        if (it == m_checks.end()) return true;
        const auto check = it.value();  // the check may remove validators
        m_inCheck = true;
        bool ok = false;
        // A check that cannot decide (its database failed) refuses the move, and the failure
        // is shown through the one door: the user learns why the focus stays.
        try {
            ok = check();
        } catch (const std::exception& e) {
            ok = false;
            reportFailure(e, field->window());
        } catch (...) {
            ok = false;
            reportUnknownFailure(field->window());
        }
        m_inCheck = false;
        return ok;
    }

    bool windowPress(QWindow* window, QMouseEvent* me) {
        // A new press: the release of a press refused earlier may never have come (the
        // check's message box held the mouse meanwhile); it must not eat this click's.
        if (me->type() == QEvent::MouseButtonPress) m_swallowWindowRelease = nullptr;
        m_vetted = true;
        m_vettedTimestamp = me->timestamp();
        m_vettedType = me->type();
        if (me->type() == QEvent::MouseButtonDblClick && m_swallowWindowRelease == window) return true;
        if (QApplication::activePopupWidget()) return false;
        QWidget* top = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->windowHandle() == window) {
                top = t;
                break;
            }
        if (!top) return false;
        QWidget* hit = top->childAt(me->position().toPoint());
        QWidget* control = controlAt(hit ? hit : top);
        QWidget* field = QApplication::focusWidget() ? fieldOf(QApplication::focusWidget()) : nullptr;
        if (!needsCheck(field, control)) return false;
        if (runCheck(field)) return false;
        m_swallowWindowRelease = window;
        return true;
    }

    // A press sent straight to a widget (as test tools do): the focus may already have
    // moved to the control, so the field left is the one that had the focus before.
    bool widgetPress(QWidget* w, QMouseEvent* me) {
        if (me->type() == QEvent::MouseButtonPress) m_swallowWidgetRelease = nullptr;
        if (m_vetted && me->timestamp() == m_vettedTimestamp && me->type() == m_vettedType) {
            m_vetted = false;
            return false;  // already vetted when it reached the window
        }
        QWidget* control = controlAt(w);
        QWidget* focus = QApplication::focusWidget();
        QWidget* field = focus ? fieldOf(focus) : nullptr;
        bool focusMoved = false;
        if (field && control && (control == field || field->isAncestorOf(control))) return false;
        if (!field && m_prevField && m_lastReason == Qt::MouseFocusReason && focus &&
            control && (focus == control || control->isAncestorOf(focus))) {
            field = m_prevField;
            focusMoved = true;
        }
        if (!needsCheck(field, control)) return false;
        if (runCheck(field)) return false;
        if (focusMoved && field) field->setFocus(Qt::OtherFocusReason);
        m_swallowWidgetRelease = w;
        return true;
    }

    bool shortcut(QWidget* w) {
        QWidget* control = w;
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) control = label->buddy();
        QWidget* focus = QApplication::focusWidget();
        QWidget* field = focus ? fieldOf(focus) : nullptr;
        if (!needsCheck(field, control)) return false;
        return !runCheck(field);
    }

    static QWidget* tabTarget(QWidget* from, QWidget* field, bool forward) {
        QWidget* win = from->window();
        QWidget* w = from;
        for (int guard = 0; guard < 100000; ++guard) {
            w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
            if (!w || w == from) return nullptr;
            if (w == field || field->isAncestorOf(w)) continue;
            if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->window() == win &&
                w->isVisibleTo(win) && !w->focusProxy())
                return w;
        }
        return nullptr;
    }

    bool keyPress(QWidget* w, QKeyEvent* ke) {
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        const bool tab = ke->key() == Qt::Key_Tab && !(ke->modifiers() & Qt::ShiftModifier);
        const bool backtab = ke->key() == Qt::Key_Backtab || (ke->key() == Qt::Key_Tab && (ke->modifiers() & Qt::ShiftModifier));
        if (!tab && !backtab) return false;
        QWidget* field = fieldOf(w);
        if (!field) return false;
        QWidget* target = tabTarget(w, field, tab);
        if (!needsCheck(field, target)) return false;
        return !runCheck(field);
    }

    QHash<QWidget*, std::function<bool()>> m_checks;
    bool m_inCheck = false;
    QPointer<QWidget> m_curField;
    QPointer<QWidget> m_prevField;
    Qt::FocusReason m_lastReason = Qt::OtherFocusReason;
    bool m_vetted = false;
    quint64 m_vettedTimestamp = 0;
    QEvent::Type m_vettedType = QEvent::None;
    QPointer<QWindow> m_swallowWindowRelease;
    QPointer<QWidget> m_swallowWidgetRelease;
};

}  // namespace

OutOfSight::OutOfSight(QWidget* window) : m_window(window), m_raw(window) {
    FocusEntries::instance().goesOutOfSight(window);
    window->hide();
}

OutOfSight::~OutOfSight() { FocusEntries::instance().backInSight(m_raw, m_shown); }

void OutOfSight::showAgain() {
    if (!m_window || m_shown) return;
    m_shown = true;
    const ShowingFocus showing(m_window);
    m_window->show();
}

void zensentaku(QLineEdit* box) {
    if (!box) return;
    box->setSelection(0, box->text().length());
}

void selectAllOnFocus(QLineEdit* box) {
    if (!box) return;
    QPointer<QLineEdit> p(box);
    onGotFocus(box, [p] { zensentaku(p); });
}

void onGotFocus(QWidget* w, std::function<void()> handler) {
    if (!w || !handler) return;
    hooksOf(w)->gotFocus.push_back(std::move(handler));
}

void onKeyPress(QWidget* w, std::function<bool(QKeyEvent*)> handler) {
    if (!w || !handler) return;
    hooksOf(w)->keyPress.push_back(std::move(handler));
}

void allowOnlyChars(QLineEdit* box, const QString& allowed) {
    onKeyPress(box, [allowed](QKeyEvent* ke) {
        const QString t = ke->text();
        if (t.isEmpty()) return false;  // editing and navigation keys
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        for (QChar c : t) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f) continue;  // Backspace, Enter, Tab, Esc
            if (!allowed.contains(c)) return true;
        }
        return false;
    });
}

void setImeMode(QWidget* w, bool on) {
    if (!w) return;
    Qt::InputMethodHints h = w->inputMethodHints();
    if (on)
        h &= ~(Qt::ImhPreferLatin | Qt::ImhLatinOnly);
    else
        h |= Qt::ImhPreferLatin;
    w->setInputMethodHints(h);
    w->setAttribute(Qt::WA_InputMethodEnabled, true);
}

void focusNext(QWidget* from) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = from;
    if (!target) return;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(target, &tab);
}

void enterMovesToNext(QWidget* w) {
    if (!w) return;
    auto apply = [](QWidget* c) {
        if (c->property(kEnterNext).toBool()) return;
        c->setProperty(kEnterNext, true);
        QPointer<QWidget> p(c);
        onKeyPress(c, [p](QKeyEvent* ke) {
            if (!isEnter(ke) || !p) return false;
            focusNext(p);
            return true;
        });
    };
    auto eligible = [](QWidget* c) {
        if (qobject_cast<QComboBox*>(c) || qobject_cast<QRadioButton*>(c) || qobject_cast<QCheckBox*>(c) ||
            qobject_cast<QAbstractSpinBox*>(c))
            return true;
        if (qobject_cast<QLineEdit*>(c)) {
            // The line edit inside a combo or spin box belongs to that control.
            QWidget* parent = c->parentWidget();
            return !(qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent));
        }
        return false;
    };
    if (eligible(w)) {
        apply(w);
        return;
    }
    for (QWidget* c : w->findChildren<QWidget*>())
        if (eligible(c)) apply(c);
}

void installValidator(QWidget* field, std::function<bool()> check) {
    if (!field || !check) return;
    ValidateFilter::instance().add(field, std::move(check));
}

void removeValidator(QWidget* field) {
    if (!field) return;
    ValidateFilter::instance().remove(field);
}

void setCausesValidation(QWidget* control, bool causes) {
    if (control) control->setProperty(kCausesValidation, causes);
}

bool validateBefore(QWidget* control) {
    if (!control || !qApp) return true;
    return ValidateFilter::instance().vet(control);
}

bool causesValidation(const QWidget* control) {
    for (const QWidget* p = control; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        const QVariant v = p->property(kCausesValidation);
        if (v.isValid() && !v.toBool()) return false;
    }
    return true;
}

}  // namespace ui
