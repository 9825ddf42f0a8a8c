#include "platform/ui/Form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "platform/ui/Fields.h"

namespace ui {

Form::Form(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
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
    // Enter that no control took: only a button the window made its default answers it.
    // A dialog would otherwise click the first button it finds, so that Enter in a text
    // box could run 更新 or 削除.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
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
    // Esc and the close box: the same as the user closing the window.
    if (!m_programClose) {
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
