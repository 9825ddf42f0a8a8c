#pragma once
// A refusal: the answer of a check that will not let an action go on. It is no failure -- it
// never travels as an exception and never shows the 取消 message; the procedure returns it
// and the window shows it with ui::refuse, the one way a refusal reaches the user.
//
//   ui::Refusal codeFieldRefusal(...);           // a check: empty when the action may go on
//   if (const ui::Refusal r = codeFieldRefusal(...)) {
//       ui::refuse(r, this);                     // its message, title and icon, OK button
//       return;
//   }
//
// Procedures of every layer return it (a check, an insertion refused before any change, a
// record editor's store); they only fill it, and nothing here opens a window until
// ui::refuse is called. A check that refuses after something was written runs in
// db::keptIf (platform/db/Transaction.h), which takes back what was written before it.

#include <QString>

#include "platform/ui/MsgBox.h"

class QWidget;

namespace ui {

struct Refusal {
    QString text;   // the message a clerk reads: what is wrong and what to do; empty: no refusal
    QString title;  // the message box's title ("入力エラー", "未指定", "削除制限", ...)
    Icon icon = Icon::Critical;
    explicit operator bool() const { return !text.isEmpty(); }
};

// A refusal of what was typed into a field: the message titled "入力エラー".
inline Refusal inputError(const QString& text) { return {text, QStringLiteral("入力エラー")}; }

// Shows the refusal (OK button) over parent (the active window when none); nothing for an
// empty one.
void refuse(const Refusal& refusal, QWidget* parent = nullptr);

// The message ui::refuse shows for the refusal, for a door that shows a message of its own
// making (ui::guardedAs, when what stopped the action is a refusal and not a failure).
Message refusalMessage(const Refusal& refusal);

}  // namespace ui
