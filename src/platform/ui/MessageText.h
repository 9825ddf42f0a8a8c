#pragma once
// The line end the texts of messages are written with: a carriage return alone. Message boxes
// (MsgBox.h) end a line there, and the procedures that write the texts of refusals and
// questions put it between their lines.

#include <QString>

namespace ui {

inline const QString CR = QStringLiteral("\r");

}  // namespace ui
