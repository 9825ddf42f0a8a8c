#include "platform/ui/Form.h"

#include <QCloseEvent>

namespace ui {

Form::Form(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void Form::load() {
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void Form::Unload() {
    m_programClose = true;
    done(QDialog::Rejected);
}

void Form::closeEvent(QCloseEvent* e) {
    if (!m_programClose) {
        bool cancel = false;
        Form_QueryUnload(cancel);
        if (cancel) {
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
        Form_QueryUnload(cancel);
        if (cancel) return;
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
