#pragma once
// Controls that both preamble editors make alike: the header (the writing style's and the
// regulation's names, the preamble's 変更 and 選択 flags), the red row numbers and the text
// box of one piece; the question of a refused 更新.

#include <QString>
#include <array>
#include <functional>

#include "dictionary/Preamble.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Refusal.h"

class QCheckBox;
class QFont;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace ui {
class Form;
}

namespace dictionary {

// The window itself: 「前文」の設定, a fixed dialog with a close box, its client area
// clientWidth x 7305 twips, the type 9 point, its help page.
void setUpPreambleWindow(ui::Form* window, const char* name, int clientWidth, int helpContextId);

struct PreambleHeader {
    std::array<QLabel*, 2> Label4{};  // 文章形式:, 規則・規程:
    std::array<QLabel*, 2> Label1{};  // the style's and the regulation's names, dark red
    QCheckBox* Check2 = nullptr;      // 変更, shown only
    QCheckBox* Check3 = nullptr;      // 選択, shown only
    QPushButton* Command1 = nullptr;  // help, at the top right (its left edge given)
};
PreambleHeader makePreambleHeader(QWidget* window, int helpLeft);

// The window's type a size smaller (8 point), for captions the twips leave too little room.
QFont smallerFont(const QWidget* window);

// A piece or row number: red on white, centred.
QLabel* makeRowNumber(QWidget* parent, const QString& name, int number, const ui::TwipsRect& geometry);

// The text box of one piece: several lines shown, Tab and Enter move on (no line break is
// typed), the input method on, and check (nyuuryoku_check: false for a refused text, after
// its message) when the focus leaves it for a control that validates; gotFocus runs as
// GotFocus.
QPlainTextEdit* makePieceBox(QWidget* parent, const QString& name, const ui::TwipsRect& geometry,
                             std::function<bool(QPlainTextEdit*)> check, std::function<void()> gotFocus);

// The check of a piece's text: at most 250 CP932 bytes, no quote characters, every ★, ☆, ◆
// in a whole marker, empty allowed; false after the message of the rule that failed. A text
// that shows nothing is refused with the advice to empty the box, or, where `kept` says why the
// box may not be emptied now (shippedPieceKeptFromEmptying, rowKeptFromEmptying), with that.
bool pieceTextPasses(const QString& text, const std::function<QString()>& kept = {});

// A refusal of what the window holds against the preamble as stored (in use: the number of
// pieces, their kinds or markers; a shipped agreement's emptied) asks, under the refusal's own
// sentence, title and icon, whether to put `what` (the rows, the boxes) back as last read, with
// いいえ first (ui::askBeforeLosing): Enter and Escape keep what was typed, every row of it, to be
// put right by hand; はい (true) puts back, which cannot be undone. False for a refusal the clerk
// answers in place (a basic phrase not chosen, more pieces stored than shown), which is only
// shown.
bool askToPutBack(const ui::Refusal& refused, UpdateRefusal refusal, const QString& what, QWidget* parent);

}  // namespace dictionary
