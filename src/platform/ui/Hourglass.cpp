/*
 * Switches the wait pointer through Qt's override cursor stack, whose top entry tells whether it
 * is on.
 */
#include "platform/ui/Hourglass.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {

void setHourglass(bool on) {
    if (!qGuiApp) return;
    if (on) {
        // Only the top is compared, so over a different override the wait cursor is pushed again.
        if (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor)
            return;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        // The default pointer: drop every override, however many were stacked.
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }
}

// False while another override, such as MsgBox's arrow, covers the hourglass.
bool hourglassOn() {
    return qGuiApp && QGuiApplication::overrideCursor() &&
           QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

}  // namespace ui
