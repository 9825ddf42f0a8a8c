#pragma once
// Every message box of the program goes through MsgBox, so that tests can answer and
// record them (setMsgBoxResponder) instead of a person.

#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace ui {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { OK, Cancel, Yes, No };

struct Message {
    QString text;
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    QString title;
    Answer defaultAnswer = Answer::OK;
};

// Shows the message and returns the answer. defaultAnswer selects the default button
// (for Yes/No boxes Yes is the default unless No is given). Every box has a title that says
// what it is; the tests' responder fails a box without one. Every box fits the screen: a text
// too high for it scrolls above the buttons. A box that reports an error (reportsError) shows
// the critical icon unless it was given the warning one, whatever else it was given; the
// responder receives the icon shown.
Answer MsgBox(const QString& text, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
              const QString& title = QString(), Answer defaultAnswer = Answer::Yes,
              QWidget* parent = nullptr);

// A question whose はい deletes or replaces what the clerk made: いいえ is its default button, so
// that Enter keeps everything, and its text says what cannot be undone (cannotBeUndone). True
// for はい.
bool askBeforeLosing(const QString& question, const QString& title, Icon icon = Icon::None, QWidget* parent = nullptr);

// The sentence of such a question that says what cannot be undone: 「削除したデータは元に戻せません。」
QString cannotBeUndone(const QString& what);

// Whether a box of this title reports an error: its title names an error or a failure
// (「エラー」, 「失敗」), or it is the box of a change taken back (「取消」).
bool reportsError(const QString& title);

// The lines a message box shows for text: its own lines (\r, \n or \r\n end one), each
// broken where it is wider than maxWidth as width() measures it. Japanese has no spaces, so a
// line breaks only where a reader would: after 。、！？ and their like, after a space or a
// path separator, before an opening bracket, and where a word of kanji or katakana follows
// kana (after the particle that ends a phrase: 「会社を|指定して」), never inside a word
// (「労働組合」, 「ください」), nor beside a no-break space (U+00A0: a phrase joined by
// unbroken). A phrase wider than maxWidth stays whole on a line of its own, unless it is wider
// than two lines: then it breaks where the line is full. When positionsLookedAt is given, the
// positions looked at for a break are added to it (each line's search ends at twice its width,
// whatever follows).
QStringList messageLines(const QString& text, int maxWidth, const std::function<int(const QString&)>& width,
                         qint64* positionsLookedAt = nullptr);

// A phrase of a message that no line breaks inside (「Code 7000以上」, a word and its number, a
// date as stored): its blanks joined as no-break spaces, a full-width blank held to what follows
// it by a word joiner. Figures joined by a mark (2020/2/30) are never broken in any text.
QString unbroken(const QString& phrase);

// Tests: the responder receives every message instead of the user and returns the answer.
// An empty function restores real message boxes.
using Responder = std::function<Answer(const Message&)>;
void setMsgBoxResponder(Responder responder);

}  // namespace ui
