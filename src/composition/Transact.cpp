/*
 * Turns a caught exception into one message box, choosing the text by the exception's dynamic
 * type, and switches the hourglass off before the box opens.
 */
#include "composition/Transact.h"

#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

namespace composition {

namespace {
void restoreDefaultPointer() { ui::setHourglass(false); }
}  // namespace

void reportFailure(const std::exception& e) {
    restoreDefaultPointer();
    // A cancelled transaction gets the fixed text; its own what() is not shown.
    if (dynamic_cast<const TransactionCancelled*>(&e)) {
        ui::MsgBox(kTorikeshiText, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("取消"));
    } else if (auto* d = dynamic_cast<const db::DbError*>(&e)) {
        ui::MsgBox(d->message());
    } else {
        // The bytes of what() are decoded as UTF-8, so text in another encoding would appear
        // garbled.
        ui::MsgBox(QString::fromUtf8(e.what()));
    }
    restoreDefaultPointer();
}

void reportUnknownFailure() {
    restoreDefaultPointer();
    ui::MsgBox(QStringLiteral("予期しないエラーが発生しました。"));
}

}  // namespace composition
