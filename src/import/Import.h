#pragma once
// The import of an element of another company's dictionary into the company in use, one body
// for every level. What differs between the levels is the description of each (importLevels:
// its name in the page and the messages) and what the regulation model says of it: the
// parent that must exist in the company (Level::parent; none for a regulation), the Codes its
// level's elements take there (importing::ElementCodes), the tables copied (the element's
// dictionary subtree, the optional 結合種別 column where a level has it) and the variables carried
// (the phrase and reference rows of the subtree's levels whose texts carry markers). syori01_check ..
// syori07_check and syori01_copy .. syori07_copy are the entry points per level.
//
//   const company::ElementKey key = ...;  // the element's writing style and codes
//   if (const ui::Refusal no = syori03_check(own, source, key))
//       ui::refuse(no, page);
//   else  // one transaction; db::RolledBack on failure
//       ui::MsgBox(importing::completionMessage(syori03_copy(own, source, key)), ...);
//
// The source is only read. Every Code arrives as the source has it but where the company holds
// it: an element below a regulation then takes the first free Code of its level, a phrase or
// reference row a Code of its own, and the message that closes the import names each.

#include <QString>
#include <optional>
#include <vector>

#include "company/Levels.h"
#include "platform/db/Recordset.h"
#include "platform/db/Where.h"
#include "platform/ui/Refusal.h"

namespace db {
class Connection;
}

namespace importing {

// A level that can be imported, with its name in the page and in the messages
// (company::Level::name: 規則・規程・労使協定, 章, 条, 項, 号, ①～⑳, イ～ネ).
struct ImportLevel {
    company::Kind kind;
    QString name;
};

// The seven levels, a regulation first (company::choosableKinds): level k of the element
// page is importLevels()[k - 1].
const std::vector<ImportLevel>& importLevels();
// The level of a kind (the title row for a regulation); a logic error for the preamble.
const ImportLevel& importLevel(company::Kind kind);

// The variable rows of one variable table that travel with an element: the source's rows of
// the element's subtree (its regulation and codes, the kinds of the levels below it whose
// texts carry markers -- the preamble's phrases with a regulation) whose marker stands,
// character for character, in the source's text of their own element (any of its pieces, in
// the element's writing style). A row whose element has no text in that style, or whose
// marker was edited out, stays behind.
struct CarriedVariables {
    db::Recordset rows;       // every candidate row ("select *"; ID, its row id, read by idAt), in the
                              // source's row order
    std::vector<int> carried; // the indexes of the rows that travel, in that order
    db::Where candidates;     // the condition that selected the candidates
};
CarriedVariables carriedVariables(db::Connection& source, const company::VariableTable& table, company::Kind kind,
                                  const company::ElementKey& key);

// Whether the element of `kind` that `key` names may be imported from `source` into `own`:
// an empty refusal when it may, otherwise the first refusal, tested in this order (reading only):
//   a code of the element chosen (its regulation's down to its own) that is not what an editor
//   gives, refused as a carried code below is (the company can hold no parent of such a code);
//   the parent is missing in own ("処理不可"; not tested for a regulation);
//   a regulation's Code is taken in own's style ("Code重複", with the free Code to give own's
//   regulation and the way to it);
//   a regulation whose Code own's other writing style holds for another regulation -- another
//   正式名称 as shown, or another 文章種別 ("Code重複": one Code is one regulation in two styles;
//   company::meetingAtCode) --, naming where the two differ, the free Code to give own's
//   regulation, or what to make it to be the same, and the way to either;
//   an element below a regulation that own holds already, as the source has it in the style
//   imported ("取込済み", an information naming it where own holds it); an element of the subtree
//   whose Code own holds at its level where every Code of that level is held there ("Code重複":
//   how many need a Code and how many are free, each named, how many to delete)
//   (importing::ElementCodes);
//   the carried phrases, then the carried references, that need a Code of their own (copyImport)
//   where the regulation has fewer left than they need ("Code重複": how many need one and how
//   many are free, each named by its phrase and the text that brings it, with the text of own
//   that uses its Code, and how many markers to take out). Variable rows carry no style: a row
//   own holds with the same contents (all but the 結合 where an editor last stored the marker),
//   such as the one the other style's text uses when that style came first, is the same row,
//   and so is one of the same contents under another Code that the other style's text of the
//   same element uses (where that style's import gave it a Code of its own); a row own holds
//   with other contents, whichever text uses it, and a marker of the Code that another
//   element's text of own holds without a row are left as they are and the carried row takes a
//   Code of its own;
//   a value of what would be carried (the subtree's dictionary rows that the copy writes and
//   the carried variable rows whose values it writes, in the columns it writes of them; a
//   variable row that stays behind or whose values a later row of its key takes over, a
//   dictionary row whose key own holds or that an earlier row brings, a column own lacks and
//   a value the import gives itself are not read) that no editor would give
//   (company/SourceValues.h: bytes that are no UTF-8, a character no editor takes, a code not
//   of its digits, a 結合 no editor writes -- every row of the element counts --, an article's
//   heading empty once its brackets are stripped, a preamble piece of one phrase alone that
//   holds more) ("処理不可", naming the element and the column).
ui::Refusal checkImport(db::Connection& own, db::Connection& source, company::Kind kind,
                        const company::ElementKey& key);

// What the wizard asks before the copy of an element the check lets pass (titled
// company::kOneCodeTitle): for a regulation whose Code own's other writing style holds for the
// same regulation, whether the two become one regulation (company::meetingAtCode); for one whose
// Code the source's style holds several records of (an older file; its list names each), that only
// the first comes, as the source prints it, whichever was chosen, named before either question.
// Empty otherwise. Reads only.
QString importQuestion(db::Connection& own, db::Connection& source, company::Kind kind, const company::ElementKey& key);

// The titles of the wizard's three pages, as messages name them.
inline const QString kCompanyPageTitle = QStringLiteral("他社データ取込（会社指定）");
inline const QString kStylePageTitle = QStringLiteral("他社データ取込（文章形式の指定）");
inline const QString kElementPageTitle = QStringLiteral("他社データ取込（種別の指定）");

// Why the list of the level of `kind` under the element `above` names (the regulations of
// its writing style for a regulation) holds nothing the import brings: the source, named
// `sourceName`, holds there, in the writing style chosen (named), no element that a user
// made (company::userAdded). The answer (an information, titled 取込データなし) says that only
// those are imported; where the other writing style holds one at the same place, that it
// does and how to choose it (back to the style page); otherwise that the standard ones are in
// every company already, and every step of making a new company from the source's data
// (新規作成), which brings its compositions, phrases and changed articles. Empty when the
// source holds one. Reads only.
ui::Refusal nothingToImport(db::Connection& source, company::Kind kind, const company::ElementKey& above,
                            const QString& sourceName);

// A carried phrase or reference row whose marker took another Code, named for the clerk: the
// kind of row with a phrase's label (埋込語句「月額」, 参照条文番号), its marker in the source
// and in the company (★0041★, ★0044★), and the element whose text holds it, as the
// dictionary's lists find it (its writing style, its regulation by name, the Codes of the
// level editor's lists and its words without markers). A row shared under another Code is the
// company's row of the same contents that the other writing style's text of the element uses;
// any other took a Code of its own.
struct Renumbered {
    QString variable;
    QString from;
    QString to;
    QString element;
    bool shared = false;
};

// An element that came in under another Code than the source's (importing::ElementCodes): its
// level as the pages name it (条), its Code in the source and in the company, and the element as
// the dictionary's lists find it in the company (its writing style, its regulation by name, the
// Codes of the level editor's lists and its words without markers); joined where it is the other
// style of the company's element under that Code, imported before, otherwise a Code of its own.
struct Recoded {
    QString level;
    QString from;
    QString to;
    QString element;
    bool joined = false;
};

// What an import brought under other Codes than the source's: its elements, then its phrase and
// reference rows, each in the order carried.
struct Imported {
    std::vector<Recoded> elements;
    std::vector<Renumbered> rows;
};

// The message of an import that went through: that it did, then each element that took a Code
// of its own (with all below it), each that joined the other style's, each row that took a Code
// of its own, then each row shared under another Code, every one named (the box scrolls), and
// that its text's marker followed it.
QString completionMessage(const Imported& imported);

// Copies the element of `kind` that `key` names from `source` into `own`, in one
// transaction on own (a savepoint inside the caller's): the rows of its dictionary subtree,
// every piece, table by table down the tree (for a regulation its 規程 row, off the company's
// list, through the one store of a regulation record, company::storeRegulationRecord, which
// refuses another regulation under a Code own's other style holds; and its preamble), then its
// carried phrases and references. Every element of the subtree below a regulation comes under the
// Code importing::ElementCodes gives it, and so do the rows below it, the element columns of its
// phrase and reference rows and the targets of the references pointing into it (an element the
// check refuses for that fails the copy before anything is written). A row whose
// key own already holds stays as it is (a NULL in a source row's key compared as the empty
// text); every other Code arrives as the source has it, and every other value too -- the flags
// included -- but for a phrase's in-use flag, which stays the company's (a new phrase row
// takes the table's default), and an article's headings, which arrive as the editor stores
// them, without the brackets typed around them (company::storedHeading), and for a carried
// variable that meets a row own holds under its regulation and Code: one of the same contents
// is shared (nothing is written); so is one of the same contents under another Code that the
// other style's text of the same element uses, the marker in the imported text following it;
// one that the check lets pass otherwise, and a carried row whose Code another element's text
// of own holds without a row, goes in under a Code of its own, the marker in the imported text
// of its element following it, every copy of it: the Code after the highest the regulation
// holds (as the editors give one), else the lowest free one, never one that own holds there (a
// row or a marker of a text of either style), a carried row brings or a marker of the imported
// texts names; one that the check refuses is overwritten. The elements under other Codes than the
// source's are returned in tree order, and the rows given a Code of their own or shared under
// another in the order carried, the phrases first. Carried
// variables that share a key go in as one row, in the place of the first, with the values of
// the last. A table of own with the optional kind of a piece (結合種別) takes it from the
// source; a source table without it fails the import once a row of that table is to go in. A
// value that the check refuses for what it holds fails it before anything is written. A
// failure rolls everything back and throws db::RolledBack. The time is linear in the rows of
// the subtree and in what own holds under the regulation (its variable rows and its texts
// holding markers, read once a table), however many pieces an element has and however many
// rows take a Code of their own.
Imported copyImport(db::Connection& own, db::Connection& source, company::Kind kind, const company::ElementKey& key);

}  // namespace importing

// The checks per level: a regulation, a chapter, an article, a paragraph, an item, a circled
// sub-item, a kana sub-item.
ui::Refusal syori01_check(db::Connection& own, db::Connection& source, const company::ElementKey& key);
ui::Refusal syori02_check(db::Connection& own, db::Connection& source, const company::ElementKey& key);
ui::Refusal syori03_check(db::Connection& own, db::Connection& source, const company::ElementKey& key);
ui::Refusal syori04_check(db::Connection& own, db::Connection& source, const company::ElementKey& key);
ui::Refusal syori05_check(db::Connection& own, db::Connection& source, const company::ElementKey& key);
ui::Refusal syori06_check(db::Connection& own, db::Connection& source, const company::ElementKey& key);
ui::Refusal syori07_check(db::Connection& own, db::Connection& source, const company::ElementKey& key);

// The copies per level, each returning what came in under other Codes than the source's.
importing::Imported syori01_copy(db::Connection& own, db::Connection& source, const company::ElementKey& key);
importing::Imported syori02_copy(db::Connection& own, db::Connection& source, const company::ElementKey& key);
importing::Imported syori03_copy(db::Connection& own, db::Connection& source, const company::ElementKey& key);
importing::Imported syori04_copy(db::Connection& own, db::Connection& source, const company::ElementKey& key);
importing::Imported syori05_copy(db::Connection& own, db::Connection& source, const company::ElementKey& key);
importing::Imported syori06_copy(db::Connection& own, db::Connection& source, const company::ElementKey& key);
importing::Imported syori07_copy(db::Connection& own, db::Connection& source, const company::ElementKey& key);
