/*
 * Recolours a widget's text through its palette and supplies the shared style sheet for framed
 * values in headers.
 */
#include "platform/ui/Controls.h"

#include <QPalette>
#include <QWidget>

namespace ui {

void setTextColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

QString headerValueStyle() {
    return QStringLiteral("QLabel { color: rgb(128, 0, 0); border: 1px solid black; padding-left: 2px; }");
}

}  // namespace ui
