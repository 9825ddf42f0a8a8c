#pragma once
// Removal of an element of a regulation under composition together with everything below
// it: its composition rows go, its dictionary rows are no longer chosen, the rows after it
// close up (順番), its later siblings close up (番号) and the embedded phrases of the
// removed rows are no longer in use, unless the composition of the other writing style still
// holds their owner (the phrase flags have no style). Each removal runs in one transaction on the connection
// (db::inTransaction); a failure inside it rolls back and throws db::RolledBack.
// One body serves every level; Kaijo10 .. Kaijo07 are its entry points per level.

#include "company/Levels.h"
#include "platform/db/Connection.h"

namespace composition {

// What a removal acts on: the element's codes and the line of the acted-on row (the
// element's first row) in its row view.
struct KaijoTarget : company::ElementKey {
    int sentakuGyou = 0;  // 0-based line; the row's 順番 is this + 1
};

// Removes the element of the level that the target names.
void removeElement(db::Connection& conn, company::Kind kind, const KaijoTarget& t);

// Frees the phrases (選択フラグ) of the element of the level and of everything below it whose owner
// no composition row of either writing style holds any more: the flags have no style, and the
// other style's composition may still use them. For a removal from the composition, and for a
// whole regulation's composition taken off the list (Kind::Title); inside the caller's
// transaction.
void freePhrases(db::Connection& conn, company::Kind kind, const company::ElementKey& key);

// How the 選択解除 question names the element it asks about: as its row shows it (第２３条（顧客等
// の言動への対応）, or the row's text), then the Codes of its row (company::gridCodes), as the
// lines that name it (namedByNote) are named: 第２３条（顧客等の言動への対応）〔条0024〕.
QString deselectedName(company::Kind kind, const company::ElementKey& key, const QString& shown);

// What the 選択解除 question of an element adds, before anything changes, about the kept
// elements that name it or something inside it (company::namedBy): after an empty line, that
// they stay and point at what goes, then each by its number and the Codes of its row, with
// why (those of other regulations first, company::namedBy), at most kNamedAtMost of them and
// then how many more. Empty when nothing names it.
QString namedByNote(db::Connection& conn, company::Kind kind, const company::ElementKey& key);
inline constexpr int kNamedAtMost = 20;

// What cannot be undone once an element is taken out, as the 選択解除 question and the 解除 window
// say it (ui::cannotBeUndone): the removal, and for an element with something below it what an
// insertion of it brings back instead (what the dictionary marks as chosen).
QString removalCannotBeUndone(company::Kind kind);
// How each row view's 選択解除 question of an element ends: what cannot be undone
// (removalCannotBeUndone), then what names the element (namedByNote), after an empty line, or a
// line break alone where a note of the view comes before it (`afterNote`).
QString removalQuestionEnd(db::Connection& conn, company::Kind kind, const company::ElementKey& key, bool afterNote);

// What the 解除 window says it takes out: the regulation by name and style, the element as every
// message names it (company::compositionName, a chapter or an article with its heading) and what
// lies below it. Names, never Codes. Both read before the removal, while the element has its
// numbers.
struct RemovalNotice {
    QString before;  // what 解除 will take out, then what cannot be undone (removalCannotBeUndone)
    QString done;    // what it took out, once it has
};
RemovalNotice removalNotice(db::Connection& conn, company::Kind kind, const company::ElementKey& key);

}  // namespace composition

// Preamble (every piece), chapter with its articles, article, paragraph, item, circled
// sub-item and kana sub-item.
void Kaijo10(db::Connection& conn, const composition::KaijoTarget& t);
void Kaijo02(db::Connection& conn, const composition::KaijoTarget& t);
void Kaijo03(db::Connection& conn, const composition::KaijoTarget& t);
void Kaijo04(db::Connection& conn, const composition::KaijoTarget& t);
void Kaijo05(db::Connection& conn, const composition::KaijoTarget& t);
void Kaijo06(db::Connection& conn, const composition::KaijoTarget& t);
void Kaijo07(db::Connection& conn, const composition::KaijoTarget& t);
