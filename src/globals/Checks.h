#pragma once
// Checks and helpers shared by many windows: the name check for company folders, the
// field checks of text input, whole-text selection on focus and window placement.
// The checks show their own message; the caller only learns the verdict.

#include <QString>

#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

// What no editor takes in any text, whatever the field: a control character (a tab, a line
// break), which breaks the lines of the documents and lists; a character that shows nothing
// where it stands (the byte order mark U+FEFF, which many readers drop at the start of a
// text, the line separator U+2028 and the paragraph separator U+2029); or a surrogate without
// its partner (no character: the database would store it as "?"). The field checks, the name
// check and the import all refuse by this one test, which names the first control or
// invisible character of the text, else a lone surrogate.
enum class ForeignCharacter { None, Control, ByteOrderMark, LineSeparator, ParagraphSeparator, LoneSurrogate };
ForeignCharacter foreignCharacter(const QString& text);
// How the messages name what was found, so that a character that shows nothing is understood:
// "制御文字（タブや改行など）", "見えない文字（バイト順マーク U+FEFF）", "見えない文字（行区切り U+2028）",
// "見えない文字（段落区切り U+2029）", "読み取れない文字（対になっていないサロゲート）"; empty for None.
QString foreignCharacterName(ForeignCharacter found);

// Vets a name that becomes a folder and a file name. Returns true when the name is
// refused (after one critical message titled "名前の変更"), false when it is acceptable.
bool namae_check(const QString& name);

// How the messages name a value that is not empty but shows nothing (jptext::showsNoCharacter):
// "空白や見えない文字（U+3000・U+200B）", each such character once by its code point, so that
// one that shows nothing is told apart and never quoted as 「」 around nothing.
QString nothingShownName(const QString& text);
// A value as it stands alone in a message, a label or a list of lines: the value itself where it
// shows; else said in （） -- （空） for an empty one, （空白や見えない文字（U+3000）だけ） for one
// that shows nothing -- so that the clerk has a word to look for.
QString shownValue(const QString& text);
// A value as a message quotes it: 「value」 where it shows, else as shownValue says it, never
// 「」 around nothing.
QString quotedValue(const QString& text);

// Vets the text of one input field: no double quote, no apostrophe, no foreign character
// (foreignCharacter), at most `maximum` CP932 bytes, unless emptyAllowed not empty, and not of
// characters that show nothing alone. Every field these checks vet holds a value the documents
// print where it stands (a heading, a clause, a title, a label, a phrase's or a company value):
// one that shows nothing would print as nothing, or as blanks, so it is refused as an empty one
// is, named by its code points. Returns true when the text is valid; otherwise shows one
// critical message titled "入力のエラー" ending with `label` (callers pass "･･･" and the field's
// name) and returns false. A field that may be empty but not emptied now (what it holds is stored,
// and its window's 更新 would refuse it gone) gives in `kept` why, with what to type instead: the
// refusal of a value that shows nothing says that in place of the advice to empty the field.
bool koumoku_check(const QString& text, int maximum, bool emptyAllowed, const QString& label,
                   const QString& kept = {});

// The refusals of a command that works on the writing style, or on a regulation of it,
// chosen in its window, when none is chosen.
inline const ui::Refusal kNoStyleChosen{QStringLiteral("文章形式を指定してください。"), QStringLiteral("文章形式の指定")};
inline const ui::Refusal kNoRegulationChosen{QStringLiteral("処理するデータを指定してください。"),
                                             QStringLiteral("データ指定の確認")};

// Selects the whole text of a text box (called when the box gets the focus).
void zensentaku(QLineEdit* box);
void zensentaku(QTextEdit* box);
void zensentaku(QPlainTextEdit* box);

// form_haichi: places a window at one third of the free screen height and width. It is
// the ui layer's placement, named here too so that every window calls it the same way.
using ui::form_haichi;
