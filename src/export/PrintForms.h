#pragma once
// How each level of a regulation prints, written once for the Word output, the article
// preview and the references: the counter word of its designation (第N条) and the relative
// form (前条), the symbol of a sub-item (③, ハ), the label before an element's text in the
// document (３, (3), ③, ハ) and in the preview (every number as ●), the first-line indent,
// the blank prefix of a line without label, and how the colour of its later pieces is
// chosen.

#include <QString>
#include <QVariant>

#include "company/Levels.h"

namespace exporting {

// How the Word output colours the later pieces of an element.
enum class PieceColour {
    Own,           // each later piece by its own text
    OwnThenBlack,  // ... and black follows it
    FirstPiece,    // every piece keeps the colour chosen for the first
};

struct PrintForm {
    company::Kind kind;
    const char* counter = nullptr;   // 章, 条, 項, 号: the designation 第N章 ...; null: the symbol
    const char* previous = nullptr;  // 前条, 前項, 前号: the number just before; null: none
    QString (*symbol)(int n) = nullptr;  // ①..⑳, イ..ネ for 1 to 20 (empty beyond); null: none
    QString beyond;                  // the symbol of any other number (●, ■)
    // The Word output's label of an element numbered n (hideFirst: the first paragraph's
    // number is not shown; an empty label then stands for the blank prefix); null: the
    // element has no label, only the blank prefix.
    QString (*label)(int n, bool hideFirst) = nullptr;
    QString previewMark;             // the preview's label, the number shown as ●
    double indent = 0;               // first-line indent in characters (negative: hanging)
    int blanks = 0;                  // the prefix of a line without label, in half-width blanks
    int previewOneRowBlanks = 0;     // the preview's prefix of an element of one row that begins a new line
    bool breakBeforeSingle = false;  // an element of one row that begins a new line begins a new paragraph first
    bool templateSlots = false;      // a later piece that is a template slot prints the slot's red line
    PieceColour colour = PieceColour::Own;
};

// The form of a level that prints (the chapter to the kana sub-item, and the preamble).
const PrintForm& printForm(company::Kind kind);
// The form of the levels that the element writers type (the preamble, the paragraph and
// below) for a kind code; null for any other.
const PrintForm* writerForm(const QString& shubetsu);

// A number in full-width digits, as the designations print it (第１２条).
QString wideNumber(const QVariant& number);
// The symbol of a sub-item numbered `number` (compared as the text of the number, so that
// 7 counts and 07 or 7.5 do not); the form's sign beyond 1 to 20 or for no value.
QString symbolOf(company::Kind kind, const QVariant& number);
// The designation of an element numbered `number` at its level: 第N章, 第N条, 第N項, 第N号,
// or the symbol of a sub-item.
QString designation(company::Kind kind, const QVariant& number);
// The blank prefix of a form: `n` half-width blanks.
inline QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

}  // namespace exporting
