#pragma once
// The entries of the dictionary below the regulation: chapters, articles, paragraphs, items,
// circled and kana sub-items, as the level editors keep them.
//
// An entry is one element of a level under its parent; below the article it may be stored in
// pieces (結合 '1', '2', ... for several rows, '0' for one). The editor works on one row (a
// piece) at a time: adding a row with a new Code adds an element, adding one with the Code
// of an element of the parent adds a piece to it; editing changes a piece's text and flags;
// deleting the last piece of an element deletes the element with everything below it.
//
// An entry's text may hold markers: ★code★ an embedded phrase and ◆code◆ a reference of the
// regulation (rows of 変数テーブル語句 and 変数テーブル番号 that name the element as their
// owner), ☆code☆ a basic phrase. The editor makes the rows of the phrases and references it
// inserts (NewVariables); storing a piece keeps the rows in step with the texts: a row follows
// its marker to the piece that holds it, a marker that has left every piece of the element
// (in both writing styles) takes its row with it, and a typed marker without its row is
// refused. The flags 変数語句 and 変数番号 follow the text, and the composition rows that hold
// the piece take its new text and flags.
//
// Every procedure that writes runs in the caller's transaction (the record editor's).

#include <QString>
#include <optional>
#include <vector>

#include "company/Levels.h"
#include "platform/ui/Refusal.h"

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace dictionary {

// The rows of the entries of a level under a parent (every piece), in Code and piece order.
db::Recordset entryRecords(db::Connection& conn, company::Kind kind, const company::ElementKey& parent);

// Whether the parent has any entry of the level (for a regulation: whether it has a chapter).
bool hasEntries(db::Connection& conn, company::Kind kind, const company::ElementKey& parent);

// The Codes a user may give a new entry of the level (company::firstUserCode to lastUserCode),
// as the editor names them: "70～99", and for a chapter also 00, the one chapter of a
// regulation not divided into chapters; and the refusal of a Code out of them.
QString userCodeRange(company::Kind kind);
QString userCodeRangeMessage(company::Kind kind);
// A typed Code as stored: digits filled with leading zeros to the level's width.
QString paddedCode(company::Kind kind, const QString& typed);
// The next free user Code for a new entry of the level under the parent (an article's among
// every article of the regulation): after the highest user Code held (company::isUserCode: a code
// of another width or with a blank is none), the first where none is; empty when the last is held.
QString nextUserCode(db::Connection& conn, company::Kind kind, const company::ElementKey& parent);

// The title of the editor of a level's entries (「章」の設定), and of the page of ディクショナリ管理
// that chooses the level (its 種別) and opens that editor.
QString levelEditorTitle(company::Kind kind);
inline const QString kTypePageTitle = QStringLiteral("ディクショナリ管理（種別の指定）");
// The title of the page before it, which chooses the writing style.
inline const QString kStylePageTitle = QStringLiteral("ディクショナリ管理（文章形式の指定）");

// Why no new entry of the level can be added under the parent at all, whatever its Code: a
// regulation whose one chapter is Code 00 (章なし) takes no other chapter. Empty otherwise.
// Reads only.
ui::Refusal newEntryRefusal(db::Connection& conn, company::Kind kind, const company::ElementKey& parent);

// Whether any composition row, of either writing style, holds the element.
bool elementInUse(db::Connection& conn, company::Kind kind, const company::ElementKey& element);

// The check of a Code for a new row under the parent: a user Code of the level's width that
// no other element of its scope has; a Code of an element of the parent adds a piece to it,
// which a level not stored in pieces and an element in use refuse. A chapter may also take
// Code 00 (章なし: the articles of a regulation not divided into chapters, printed without a
// chapter heading), which never stands beside another chapter of its regulation.
ui::Refusal newCodeRefusal(db::Connection& conn, company::Kind kind, const company::ElementKey& parent,
                           const QString& code);

// What the editor stores for a piece.
struct PieceValues {
    QString text;           // the level's text (the heading of an article)
    QString formalName;     // an article's 正式名称 (the heading the documents print)
    bool lineBreak = false; // 改行 of a later piece of several (the others follow the pieces)
    QString templateNo;     // テンプレート: "0" or empty for none, "1".."99" a template slot
};

// The values as they are stored and checked: the headings of a level whose documents print
// them inside brackets (an article's) without the brackets typed around them
// (company::storedHeading), so that 「（目的）」 is stored as 目的 and 「（）」 is an empty heading.
PieceValues storedValues(company::Kind kind, PieceValues typed);

// A phrase or a reference that the editor inserted into the text and that is not stored yet.
struct NewPhrase {
    QString code;
    QString label;  // 表示名称
};
struct NewReference {
    QString code;
    company::Kind targetKind;
    company::ElementKey target;  // its regulation and codes down to its level
    // The regulation's name alone (company::kRegulationNameKind), for a regulation target.
    bool nameAlone = false;
};
struct NewVariables {
    std::vector<NewPhrase> phrases;
    std::vector<NewReference> references;
};

// The next free code of a phrase (★) or reference (◆) of the regulation: after the highest
// that a row, a marker in a text of the regulation in either writing style (with or without a
// row: company::heldVariableCodes) or `taken` (codes the editor holds unstored) holds, then the
// lowest free; empty when every code of four digits is held.
QString nextPhraseCode(db::Connection& conn, const QString& kitei, const QStringList& taken);
QString nextReferenceCode(db::Connection& conn, const QString& kitei, const QStringList& taken);
// The same for the variable table given (変数テーブル語句 or 変数テーブル番号).
QString nextVariableCode(db::Connection& conn, const QString& table, const QString& kitei, const QStringList& taken);

// Gives the marker of a phrase or reference of the variable table a new code in the text of
// the element in its writing style -- the piece that holds it -- and in the composition rows
// that hold the element's pieces. The variable row is the caller's. Runs in the caller's
// transaction.
void renameMarker(db::Connection& conn, company::Kind kind, const company::ElementKey& element, const QString& table,
                  const QString& from, const QString& to);

// An element whose text, in a writing style, holds the marker of a reference that points into
// what a deletion would take (the reference's holder: its kind, and its key with that style).
struct NamingText {
    company::Kind kind = company::Kind::Paragraph;
    company::ElementKey key;
};
// How a message quotes the words of a text: as the lists of ディクショナリ管理 show them, markers
// and all (a message that names the marker to take out), or in words of their own, each marker
// as 「…」 (company::quotedWithoutMarkers).
enum class Quoting { AsListed, WithoutMarkers };
// Each such text as a message names it -- by its writing style, regulation, the Codes of its
// level editor's lists and the start of its words -- once, in key order. Reads only.
QStringList namedTexts(db::Connection& conn, std::vector<NamingText> naming, Quoting quoting = Quoting::AsListed);
// The refusal of a deletion of what such texts point into: the sentence of the refusal, each
// text by its writing style, regulation, the Codes of its level editor's lists and the start of
// its words without markers (each once, by style and regulation), and how to take the markers
// out. Empty when there is none. Reads only.
ui::Refusal namedElsewhereRefusal(db::Connection& conn, std::vector<NamingText> naming);

// Why the piece may not be stored as given: a template slot with a text or in the wrong piece,
// a marker in a heading, a basic phrase that does not exist, a phrase or reference marker
// that is neither the element's own nor inserted, a marker in two pieces. `pieceId` is the
// row edited; none when adding. Reads only.
ui::Refusal pieceRefusal(db::Connection& conn, company::Kind kind, const company::ElementKey& element,
                         std::optional<qint64> pieceId, const PieceValues& values, const NewVariables& inserted);

// Stores the piece (its storedValues): a new row (a new element, or the next piece of the
// element) when pieceId is none, else the row edited; then the variables and the composition
// rows follow. Pieces that hold a 結合 no editor writes (another program's file, an import of
// an earlier build) are numbered afresh first, in the order the editor lists them
// (company::dictionaryPieces), and the element's composition rows take their numbers in that
// order. Returns the ID of the row stored.
qint64 storePiece(db::Connection& conn, company::Kind kind, const company::ElementKey& element,
                std::optional<qint64> pieceId, const PieceValues& values, const NewVariables& inserted);

// The rule of when a reference blocks a deletion in a writing style, a regulation's
// (deletionRefusal, dictionary/Kitei.h) or an entry's below it (pieceDeletionRefusal): of the
// reference row r of `refs` -- one pointing into what is deleted, from outside it -- the texts
// that hold its marker and count: the style's, and the other style's where that style holds no
// element of the key (`otherHolds` false: there its target goes too; where it stays, the
// reference finds it still). Reads only.
std::vector<NamingText> textsBlockingDeletion(db::Connection& conn, const db::Recordset& refs, int r, const QString& style,
                                              bool otherHolds);

// Why a row of the element may not be deleted: a shipped entry (the chapter 00 of a regulation
// the user added is the user's), an element in use (a composition of either style holds it: the
// refusal names each by style and regulation, and how to free the element), and when
// the element has one row left a reference (of whichever regulation, from outside the
// element) that points to it or below it and whose marker stands in the element that holds
// it, in the element's style, or in the other style's where that style holds no element of
// its key (a reference whose target stays blocks nothing). Whichever of its rows is deleted,
// the answer is the same. Reads only.
ui::Refusal pieceDeletionRefusal(db::Connection& conn, company::Kind kind, const company::ElementKey& element);

// Deletes the row: a piece of several (the others close up), or the element's only row with the
// element's whole subtree and the variables owned there.
void deletePiece(db::Connection& conn, company::Kind kind, const company::ElementKey& element, qint64 pieceId);

}  // namespace dictionary
