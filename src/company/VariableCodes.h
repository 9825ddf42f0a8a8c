#pragma once
// The Codes of a regulation's phrases (★) or references (◆), and the Code a new one takes. A Code
// is held by a row of the variable table under the regulation and by a marker in a text of the
// regulation's dictionary, in either writing style, whether or not a row stands behind it. A text
// holding a marker without a row prints it as it stands, and 置換 names it; a row later given that
// Code would have the text print its value without a word (its own element's row, in the other
// style). So no new row takes a held Code: not one the level editors insert, nor one a recode or
// the import gives a row that meets another under its Code.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "company/Levels.h"

namespace db {
class Connection;
}

namespace company {

// The last Code a phrase or reference may take: the largest its marker's digits hold (9999).
inline constexpr int kLastVariableCode = largestCode(kMarkerCodeLength);

// An element of the company whose text holds a marker: its level and codes (its writing style
// left empty, as a variable row's holder has it) and the style of the text.
struct TextHolder {
    Element element;
    QString style;
};

// The markers of the variable table's mark that the texts of the regulation hold, in either
// writing style, every piece of every level whose texts carry them: each Code with the texts
// that hold it, in table order (a text once for each copy of the marker). Reads only.
QHash<QString, QList<TextHolder>> markersInTexts(db::Connection& conn, const VariableTable& table, const QString& kitei);

// Every Code of the regulation that a row of the variable table (変数テーブル語句 or 変数テーブル番号)
// or a marker of its texts holds. Reads only.
QStringList heldVariableCodes(db::Connection& conn, const QString& table, const QString& kitei);

// The Codes left for new rows of a regulation (a phrase's or a reference's, 0001～9999), or for
// the elements of a level arriving where the company holds their Code (its user Codes,
// company::firstUserCode to lastUserCode), among those held: after the highest held, then the
// lowest free. A held text that is no Code of the range (another width, a sign, a blank, one
// outside it) holds nothing. Each Code is looked at at most twice, however many are given.
class FreeCodes {
public:
    // The Codes from `first` to `last`, written with `width` digits.
    struct Range {
        int first;
        int last;
        int width;
    };
    // A regulation's phrase or reference Codes.
    explicit FreeCodes(const QStringList& held) : FreeCodes(held, {1, kLastVariableCode, kMarkerCodeLength}) {}
    FreeCodes(const QStringList& held, Range range);
    // The user Codes of a level (70～99, 7000～9999 for an article).
    static FreeCodes userCodesOf(Kind kind, const QStringList& held);
    // The next Code left, held from then on; empty when every one is held.
    QString next();

private:
    Range m_range;
    std::vector<bool> m_held;  // by number less the first
    int m_after;
    int m_lowest;
};

}  // namespace company
