/*
 * Builds the box from a stock QPlainTextEdit with handlers attached, no subclass; the caller
 * supplies the check, which receives the box itself.
 */
#include "dictionary/PieceBox.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

#include "dictionary/Preamble.h"
#include "globals/Checks.h"
#include "platform/ui/Fields.h"

namespace dictionary {

QPlainTextEdit* makePieceBox(QWidget* parent, const QString& name, std::function<bool(QPlainTextEdit*)> check,
                             std::function<void()> gotFocus) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setTabChangesFocus(true);
    ui::setImeMode(box, true);
    ui::onKeyPress(box, [box](QKeyEvent* e) {
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
        // tested.
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        ui::focusNext(box);
        return true;
    });
    ui::onGotFocus(box, std::move(gotFocus));
    // The check moves into the closure because it runs after this function has returned.
    ui::installValidator(box, [box, check = std::move(check)] { return check(box); });
    return box;
}

bool pieceTextPasses(const QString& text) { return koumoku_check2(text, kPieceTextLimit, false, kPieceTextLabel); }

}  // namespace dictionary
