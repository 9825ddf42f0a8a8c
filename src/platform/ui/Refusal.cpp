#include "platform/ui/Refusal.h"

namespace ui {

void refuse(const Refusal& refusal, QWidget* parent) {
    if (!refusal) return;
    MsgBox(refusal.text, Buttons::OK, refusal.icon, refusal.title, Answer::OK, parent);
}

}  // namespace ui
