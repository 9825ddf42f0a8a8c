#pragma once
// What no editor would give, found in another company's data before it is brought in: by the
// import (an element with what lies below it and the variables that travel with it,
// import/Import.h) and by a new company made from another's data (its whole dictionary,
// createCompany). The lists, the insertions, the documents and the editors read the values as
// the editors write them, so a source holding one that no editor gives is refused, naming
// where the value stands and what to do, before anything is written:
//   bytes that are no UTF-8 (a read would turn them into U+FFFD without a word);
//   a character no editor takes (globals/Checks.h foreignCharacter);
//   a code that is not the level's number of digits 0 to 9 (isCanonicalCode), or not the four
//   digits of a phrase's or reference's marker;
//   a 結合 no editor writes ('0' for an element of one row, '1'..'n' over its n pieces, each
//   once, in digits without blanks, signs or leading zeros: what numbering the pieces afresh,
//   company::freshPieces, would change), mended by storing a piece of the element in its editor;
//   a heading the documents print in brackets that is empty once the brackets and the blanks
//   around them are stripped (storedHeading), which the editors refuse, and a name or piece that
//   is empty, or a regulation's title (its 正式名称, which the cover prints) or 表示名称 (by which
//   every list names it) that shows nothing (jptext::showsNoCharacter), or a phrase's 表示名称 of
//   what shows nothing alone (the label of its box);
//   a preamble piece whose 結合種別 says one phrase (or one basic phrase) alone while its text
//   is not that marker alone: the preamble's row editor reads the code between its marks.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "company/Levels.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Where.h"

namespace company {

// How a refusal names the source and what the refusal stops.
struct SourceWords {
    QString source;   // before the place of the value: "取り込み元の", "コピー元の『他』の"
    QString company;  // the company where the value is mended: "取り込み元の会社", "コピー元の『他』"
    QString stops;    // "データ取込を中止します。", "新しい会社を作成できません。"
    QString lineEnd;  // between the refusal and what to do
};

// How the refusals name a level: as the pages name it (規則・規程・労使協定, 章, ...), the
// preamble by its caption.
QString levelName(Kind kind);
// How the refusals name the variables of a table: 埋込語句, 参照条文番号.
QString variableName(const VariableTable& table);
// How the refusals show a code: an empty one (or NULL) as such.
QString shownCode(const QString& code);

// A column of codes that the lists and the insertions read as numbers, as an editor gives
// them: the code of a level (its number of digits) or of a variable (the four digits of its
// marker). `name` is what the messages call what it is the code of.
struct CodeColumn {
    QString column;
    QString name;
    int digits;
    std::function<bool(const QString&)> given;  // whether an editor would give the code
    std::optional<Kind> level = std::nullopt;   // the level whose code it holds; none for a variable's
};
// The level code columns of a row of a level's table: those of the regulation, of the levels
// between it and the row's, and the row's own.
std::vector<CodeColumn> levelCodeColumns(Kind kind, const QString& table);
// The code column of a variable table.
std::vector<CodeColumn> variableCodeColumns(const VariableTable& table);

// What is read of one table of the source: the rows of a snapshot of its candidate rows
// ("select *", ID first) that go in, the source's columns they bring, and which of them hold
// codes. `level` is the level whose dictionary table it is (none for a variable table): its
// pieces, headings and 結合種別 are read by it.
struct SourceRows {
    QString table;
    const db::Where& candidates;   // the condition of the snapshot (empty: every row)
    const db::Recordset& source;   // the snapshot
    const std::vector<int>& rows;  // those read, by index in the snapshot
    QStringList columns;
    std::vector<CodeColumn> codes;
    std::optional<Kind> level;
};

// A value of the source that no editor would give: where it stands (the row, in the columns
// read, and the value's index), what it is as the refusal names it, and what to do: the rule
// it breaks, then the remedy.
struct ForeignValue {
    enum class Remedy {
        Retype,         // type the value again in the source
        MendData,       // mend the source's data
        StorePreamble,  // open the preamble in its editor and store it
        NumberPieces,   // edit a piece of the element in its level's editor and store it: the
                        // store numbers its pieces afresh
    };
    db::InvalidText at;
    QString found;
    QString rule = {};
    Remedy remedy = Remedy::Retype;
    std::optional<Kind> level = std::nullopt;  // the level of the row, where the remedy opens it

    // The row's value of a column, the column named as the engine names it.
    QString valueOf(const QString& column) const;
};

// The fault of a code against what an editor gives, if any (its `at` left empty).
std::optional<ForeignValue> codeFault(const QString& value, const CodeColumn& code);

// The first value of the rows that no editor would give, in this order: bytes that are no
// UTF-8 (they read as other characters), a character or a code in row order, a 結合 element by
// element, a heading or a 結合種別 in row order. Reads only.
std::optional<ForeignValue> firstForeignValue(db::Connection& source, const SourceRows& rows);

// Where a value of a row of `table` at level `row` stands, as the refusal names it: the codes
// the row holds of its own level and of those above it, up to `from`.
QStringList placeOf(Kind row, const QString& table, Kind from, const ForeignValue& bad);

// The refusal of a source holding such a value: where it stands, what it holds, what it stops
// and what to do.
QString foreignValueRefusal(const SourceWords& words, const QStringList& where, const ForeignValue& bad);

// How the refusals name the writing style of a row: 文章形式「である調」 (or ですます調) as the
// windows offer it, the Code of a style the dictionary does not hold.
QString styleWords(const QString& style);

// The refusal of the first value of the source's whole dictionary -- every row of every
// dictionary table in both writing styles, the regulation first and down the tree, then the
// phrases and the references -- that no editor would give, naming its writing style and
// codes from the regulation down; empty when there is none. Reads only.
QString foreignValueInDictionary(db::Connection& source, const SourceWords& words);

}  // namespace company
