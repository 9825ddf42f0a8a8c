#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {
namespace {
Responder& responder() {
    static Responder r;
    return r;
}
}  // namespace

void setMsgBoxResponder(Responder r) { responder() = std::move(r); }

Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
              Answer defaultAnswer, QWidget* parent) {
    Message m{text, buttons, icon, title, defaultAnswer};
    if (responder()) return responder()(m);

    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    switch (icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    QMessageBox::StandardButton def = QMessageBox::Ok;
    switch (buttons) {
        case Buttons::OK:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::OKCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            def = defaultAnswer == Answer::Cancel ? QMessageBox::Cancel : QMessageBox::Ok;
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            def = defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes;
            break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            def = defaultAnswer == Answer::No       ? QMessageBox::No
                  : defaultAnswer == Answer::Cancel ? QMessageBox::Cancel
                                                    : QMessageBox::Yes;
            break;
    }
    box.setDefaultButton(def);
    if (auto* b = box.button(QMessageBox::Yes)) b->setText(QStringLiteral("はい(&Y)"));
    if (auto* b = box.button(QMessageBox::No)) b->setText(QStringLiteral("いいえ(&N)"));
    if (auto* b = box.button(QMessageBox::Cancel)) b->setText(QStringLiteral("キャンセル"));
    // The pointer is an arrow while the user answers, even under the hourglass.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (busy) QApplication::restoreOverrideCursor();
    switch (result) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        default: return buttons == Buttons::YesNo ? Answer::No : Answer::OK;
    }
}

}  // namespace ui
