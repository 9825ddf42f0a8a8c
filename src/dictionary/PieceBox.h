#pragma once
// The text box of one preamble piece, as both preamble editors use it: several lines shown,
// Tab and Enter move on (no line break is typed), the input method on, and the check of a
// piece's text (nyuuryoku_check) when the focus leaves it for a control that validates.

#include <QString>
#include <functional>

class QPlainTextEdit;
class QWidget;

namespace dictionary {

// check returns false for a refused text (after its message); gotFocus runs as GotFocus.
QPlainTextEdit* makePieceBox(QWidget* parent, const QString& name, std::function<bool(QPlainTextEdit*)> check,
                             std::function<void()> gotFocus);

// The check of a piece's text: at most 250 CP932 bytes, no quote characters, empty allowed;
// false after the message of the rule that failed.
bool pieceTextPasses(const QString& text);

}  // namespace dictionary
