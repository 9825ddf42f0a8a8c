#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ui/Fields.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/MsgBox.h"

namespace ui {

namespace {
// Alt with a letter is an access key: where the window has none of that letter, a text box
// would type the letter into its value (and 更新 would store it). In the windows it types
// nothing, as with the desktop's own dialogs; the access keys themselves never reach the box.
class AccessKeysTypeNothing : public QObject {
public:
    static void install() {
        static AccessKeysTypeNothing* filter = nullptr;
        if (!filter && qApp) {
            filter = new AccessKeysTypeNothing;
            qApp->installEventFilter(filter);
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
        const auto* ke = static_cast<QKeyEvent*>(e);
        // Ctrl+Alt is how some keyboards type their third characters (AltGr).
        if (!(ke->modifiers() & Qt::AltModifier) || (ke->modifiers() & Qt::ControlModifier)) return false;
        if (ke->text().isEmpty() || !ke->text().at(0).isPrint()) return false;
        const auto* w = static_cast<QWidget*>(o);
        return w->testAttribute(Qt::WA_InputMethodEnabled) && qobject_cast<const Form*>(w->window());
    }
};
}  // namespace

bool enterPressesFocusedButton(QKeyEvent* e, QWidget* window) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (!focused || focused->window() != window || !focused->isVisible() || !focused->isEnabled()) return false;
    focused->click();
    return true;
}

Form::Form(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    AccessKeysTypeNothing::install();
}

void Form::load() {
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
    // The buttons made the default by the window itself; see keyPressEvent.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->isDefault()) b->setProperty("kisoku_windowDefault", true);
}

void Form::keyPressEvent(QKeyEvent* e) {
    // Enter that no control took: on a button that holds the focus it clicks that button, as
    // on the desktop's own dialogs; elsewhere only a button the window made its default
    // answers it. A dialog would otherwise click the first button it finds, so that Enter in
    // a text box could run 更新 or 削除.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (enterPressesFocusedButton(e, this)) return;
        for (QPushButton* b : findChildren<QPushButton*>())
            if (b->property("kisoku_windowDefault").toBool() && b->window() == this && b->isVisible() &&
                b->isEnabled()) {
                // As a click on it would, the button first runs the check of the field left.
                if (validateBefore(b)) b->click();
                return;
            }
        e->ignore();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Form::setCloseCommand(QPushButton* button) { m_closeCommand = button; }

bool Form::mayLeave(Leaving how) {
    const QString typed = unstoredTyping();
    if (typed.isEmpty()) return true;
    const KeptBy kept = keptBy();
    const bool closing = how == Leaving::Closing;
    return askBeforeLosing(QStringLiteral("%1は、まだ%2されていません。%2せずに%3ますか？")
                                   .arg(typed, kept.verb, closing ? QStringLiteral("閉じ") : QStringLiteral("取り消し")) +
                               CR +
                               cannotBeUndone((closing ? QStringLiteral("閉じると、") : QStringLiteral("取り消すと、")) +
                                              typed) +
                               QStringLiteral("%1するときは［いいえ］を押してから［%2］を押してください。")
                                   .arg(kept.verb, kept.command),
                           closing ? QStringLiteral("閉じる確認") : QStringLiteral("キャンセルの確認"), Icon::Exclamation,
                           this);
}

QStringList Form::shownInput() const {
    QStringList out;
    for (const QWidget* w : findChildren<QWidget*>()) {
        if (w->window() != this) continue;  // a child window's, open over this one
        if (const auto* line = qobject_cast<const QLineEdit*>(w))
            out << line->text();
        else if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
            out << text->toPlainText();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && button->isCheckable())
            out << (button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (const auto* list = qobject_cast<const QComboBox*>(w))
            out << list->currentText();
    }
    return out;
}

void Form::doneWith(QPushButton* command) {
    // Wherever the focus stood: an access key presses the command without taking the focus to it.
    if (m_closeCommand && m_closeCommand->isEnabled()) m_closeCommand->setFocus();
    command->setEnabled(false);
}

void Form::Unload() {
    m_programClose = true;
    done(QDialog::Rejected);
}

void Form::closeEvent(QCloseEvent* e) {
    // The close box: the same path as Esc, so that Form_QueryUnload is asked once (the
    // dialog's own closeEvent would call reject() and ask a second time).
    if (!m_programClose) {
        reject();
        if (!m_programClose) {
            e->ignore();
            return;
        }
    }
    QDialog::closeEvent(e);
}

void Form::reject() {
    // Esc and the close box of a window with a way out of its own: as a click on it.
    if (!m_programClose && m_closeCommand && m_closeCommand->isEnabled() &&
        m_closeCommand->isVisibleTo(this)) {
        m_closeCommand->click();
        return;
    }
    // Otherwise the same as the user closing the window, once nothing typed would be lost.
    if (!m_programClose) {
        if (!mayClose()) return;
        bool cancel = false;
        m_closing = true;
        Form_QueryUnload(cancel);
        m_closing = !cancel;
        if (cancel) return;
        m_userClose = true;
    }
    m_programClose = true;
    QDialog::reject();
}

void Form::done(int r) {
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    QDialog::done(r);
}

}  // namespace ui
