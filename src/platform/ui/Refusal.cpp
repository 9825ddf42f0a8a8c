/*
 * Shows a refusal in a message box whose contents come from refusalMessage, so both functions give
 * the same message.
 */
#include "platform/ui/Refusal.h"

namespace ui {

void refuse(const Refusal& refusal, QWidget* parent) {
    if (!refusal) return;
    const Message m = refusalMessage(refusal);
    MsgBox(m.text, m.buttons, m.icon, m.title, m.defaultAnswer, parent);
}

Message refusalMessage(const Refusal& refusal) {
    return {refusal.text, Buttons::OK, refusal.icon, refusal.title, Answer::OK};
}

}  // namespace ui
