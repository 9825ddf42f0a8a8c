#pragma once
// The regulation records (規程) of the dictionary and what hangs on a regulation's Code.
//
// A regulation is known throughout the company database by its two-digit Code ('01' to '69'
// shipped and fixed, '70' to '99' the user's). Its clauses, preamble, composition rows and
// document data carry it per writing style; its effective dates serve both styles; its phrase
// and reference variables carry it without a style and belong to it where their marker
// stands in the text of the element that they name (the owner look-up), in either style; the
// references of other regulations that point into it carry it as their target. A change in one
// style leaves what the other style's regulation of the Code uses as it was.
//
// codehenkou carries a new Code through all of that and codesakujo removes it all; each runs
// in one transaction (a savepoint of the caller's, which then decides), after its refusals.

#include <QString>
#include <optional>

#include "company/Levels.h"
#include "company/OneCode.h"
#include "platform/ui/Refusal.h"

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace dictionary {

// A typed text whose ★, ☆ or ◆ stands in no whole marker (company::malformedMarker): the
// one refusal every editor of a text shows for it, naming the fault. Empty for a sound text.
ui::Refusal markerRefusal(const QString& text);
// A text that holds no ★, ☆ or ◆ at all (a name, a heading, a phrase's label: no value ever
// takes the place of a marker there): the refusal of one that does, 「`noun`には`marks`を入れられ
// ません。」. Empty for a text without one.
ui::Refusal markerFreeRefusal(const QString& text, const QString& noun,
                              const QString& marks = QStringLiteral("★・☆・◆の語句"));
// A regulation's name (表示名称, 正式名称) as typed: besides what markerRefusal refuses, a whole
// marker, which no value ever takes the place of in a title or a list, as a heading holds none.
ui::Refusal nameMarkerRefusal(const QString& text);

// The regulation records of a writing style, in Code order (the editor's rows).
db::Recordset kiteiRecords(db::Connection& conn, const QString& style);
// The column of 規程 at a position (1 文章形式Code .. 7 文章種別), as the editor addresses them.
QString kiteiColumn(int position);
// Whether the regulation has a preamble in the style (a 前文 row of Code '01').
bool hasPreamble(db::Connection& conn, const QString& style, const QString& code);

// The check of the Code field of the record editor, as the user leaves it. `typed` is the
// text as entered (one digit stays one digit); `field` the Code to look for among the records
// ("7" entered is "07" there). Editing: a shipped Code may not change, a user Code stays a user
// Code (company::isUserCode: 70 to 99) and is changed only where the style holds one record of the
// old Code (several, as an older file can hold them, are named with the way to one:
// company::severalRecordsWayOut); adding: a user Code; both: no other record of the style
// has it (the refusal naming the regulation there and the first free Code to take instead).
ui::Refusal codeFieldRefusal(db::Connection& conn, const QString& style, bool editing, const QString& oldCode,
                             const QString& typed, const QString& field);

// The values of a regulation record as the editor holds them.
struct KiteiValues {
    QString code;
    QString name;        // 規程, the display name
    QString formalName;  // 正式名称
    QString kind;        // 文章種別 '1' or '2'
    // The record these values make, as the rule of one Code compares it.
    company::RegulationRecord record() const { return {name, formalName, kind}; }
};

// The title of the record editor of the regulations (frmDic01), as messages name it.
inline const QString kRegulationEditorTitle = QStringLiteral("「規則・規程・協定」の設定");

// Recodes the regulation `oldCode` of the writing style to `newCode` through every table that
// carries a regulation Code: its clauses, preamble, composition rows and document data of the
// style, its effective dates, its phrase and reference variables whose marker stands in their
// owner's text in the style (the preamble's phrases included), and the targets of the
// references, of any regulation, that point into it or name it. The rows without a style stay
// whole for the other style's regulation of the old Code where it keeps one: a variable whose
// marker its text holds too is copied for the new Code (a reference of another regulation, or
// a row meeting one of the new Code, under a code of its own, the style's text taking the new
// marker: renameMarker), and the references of other regulations held in the other style's
// text go on pointing at it. Where no regulation of the old Code stays in either style, the
// references into it follow it whichever style's text holds them. The references of other
// regulations follow only a record that stays the regulation they printed
// (company::takesTheReferences); a record leaving as another regulation leaves them naming the
// old Code. One list of dates serves
// both styles of a Code: the old Code's join the new Code's (company::carrySekoubi), copied
// where the other style keeps the old Code, moved where none does -- where the record stays the
// regulation it leaves (company::takesTheDates, with the values `typed`, else as stored); a new
// regulation moves without them. The 規程 record itself is the caller's, and so is the question
// before it (recodeQuestion).
// Refused (nothing written) for a shipped old Code, an old Code the style holds several records of
// (codeFieldRefusal), a new Code that is no user Code or is held by another record of the style;
// the same Code changes nothing.
ui::Refusal codehenkou(db::Connection& conn, const QString& style, const QString& oldCode, const QString& newCode,
                       const std::optional<company::RegulationRecord>& typed = std::nullopt);

// What the record editor asks before a recode in the style, where the recode touches what the
// other style uses: the other style's regulation of the new Code that the recoded one joins
// (and, where no regulation of the old Code stays, the other style's texts whose references
// follow into the joined regulation); what its regulation of the old Code keeps (its rows, its
// dates) and which of its texts go on naming the old Code; how the two Codes' dates join, and
// what each style prints of them by its 文章種別 (company::datesPrinted). `now` holds the values
// typed, the new Code among them: a record that moves without the dates (company::takesTheDates)
// is asked about saying why it is another regulation, that the old Code's dates stay, and what the
// new Code has -- where it has none yet, where to enter them, only where a regulation of the new
// Code prints a date (company::printsDates); a record typed as another regulation than its own is
// named by the name typed, with the texts that go on naming the old Code (and what they print, or
// that 置換 names them where no regulation stays there), while one that stays its own, parting
// from the other style's regulation of the old Code, keeps its name. Empty where the other style
// holds neither Code and no dates are concerned. Reads only.
QString recodeQuestion(db::Connection& conn, const QString& style, const QString& oldCode, const KiteiValues& now);

// Why the regulation of the style may not be deleted: a shipped Code; composition rows of the
// style while the style's list holds it (in use: the refusal names the style and the list and
// how to take it off); a reference of another regulation that points into it or names it
// (company::namesRegulation) and whose marker stands in its owner's text in the style, or in
// the other style's where that style keeps no regulation of the Code (a reference whose target
// stays blocks nothing), each such text named (namedElsewhereRefusal, dictionary/Entries.h).
// Nothing where another record of the style stays under the Code (several records, as an older
// file can hold them): the deletion takes that record alone. Reads only.
ui::Refusal deletionRefusal(db::Connection& conn, const QString& style, const QString& code);

// The question before a deletion of the regulation of the style (`name` as the editor shows
// it), saying what goes with it beyond its dictionary -- the composition of the style that
// stayed when it left the list -- and what the other style's regulation of the Code keeps; where
// another record of the style stays under the Code, that the record alone goes. Reads only.
QString deletionQuestion(db::Connection& conn, const QString& style, const QString& code, const QString& name);

// Removes everything that depends on the regulation `code` of the writing style: its phrase and
// reference variables whose marker stands in their owner's text in the style and not in the
// other style's (the preamble's phrases included), its effective dates unless the other style
// has a regulation of the Code, its preamble and clauses, composition rows and document data of
// the style, and the references of other regulations that point into it and whose marker
// stands in neither style. Where another record of the style stays under the Code, nothing of
// that goes: the record that stays takes the place on the list the deleted one held. The 規程
// record itself is the caller's. Refused (nothing written) as deletionRefusal says.
ui::Refusal codesakujo(db::Connection& conn, const QString& style, const QString& code);

// What the entry of the style (`old`: the record edited; `now`: as typed) meets under its Code
// where the other writing style holds a regulation of the Code (company::meetingAtCode): a new
// record, or one recoded, of another regulation (another 正式名称 as shown, another 文章種別)
// is refused, the refusal saying how to make it another regulation (the free Code) or the same
// one (what to type); the same regulation is asked about before the two become one (a recode's
// question is recodeQuestion); an edit in place that would make the two differ is asked about
// before the other style's record takes the name and the kind too -- where the record edited (`id`,
// the editor's current record) is the one the Code prints in the style. Reads only.
company::CodeMeeting entryMeets(db::Connection& conn, const QString& style, bool adding, const KiteiValues& old,
                                const KiteiValues& now, std::optional<qint64> id = std::nullopt);

// Writes the entry of the editor into the records (`rs`: the editor's, the record edited current,
// of which only its 変更フラグ is read) inside the caller's transaction, through the one store of a
// regulation record (company::storeRegulationRecord), which keeps one Code one regulation.
// Editing a changed Code recodes first (codehenkou); a new record takes only a user Code its style
// does not hold. Any refusal is returned with nothing of the entry written (the caller's
// transaction takes back a recode). 変更フラグ becomes True for a new record and for a changed
// name; an edit of the Code or the kind alone leaves a False flag False. A new record is not on
// the company's list.
ui::Refusal storeKitei(db::Connection& conn, db::Recordset& rs, bool adding, const QString& style,
                       const KiteiValues& old, const KiteiValues& now);

}  // namespace dictionary
