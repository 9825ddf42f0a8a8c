#pragma once
// How each level of a regulation prints, written once for the Word output, the article
// preview and the references: the relative form of its designation (前条), the label before
// an element's text in the document (３, (3), ③, ハ) and in the preview (every number as ●),
// the first-line indent and the blank prefix of a line without label. The designation itself
// (第N条, ③) is the company layer's (company/Designation.h), which the 選択解除 question prints too.

#include <QString>
#include <QVariant>

#include "company/Designation.h"
#include "company/Levels.h"

namespace exporting {

struct PrintForm {
    company::Kind kind;
    const char* previous = nullptr;  // 前条, 前項, 前号: the number just before; null: none
    // The Word output's label of an element numbered n (hideFirst: the first paragraph's
    // number is not shown; an empty label then stands for the blank prefix); null: the
    // element has no label, only the blank prefix.
    QString (*label)(int n, bool hideFirst) = nullptr;
    QString previewMark;             // the preview's label, the number shown as ●
    double indent = 0;               // first-line indent in characters (negative: hanging)
    int blanks = 0;                  // the prefix of a line without label, in half-width blanks
    int previewOneRowBlanks = 0;     // the preview's prefix of an element of one row that begins a new line
    bool breakBeforeSingle = false;  // an element of one row that begins a new line begins a new paragraph first
};

// The form of a level that prints (the chapter to the kana sub-item, and the preamble).
const PrintForm& printForm(company::Kind kind);
// The form of the levels that the element writers type (the preamble, the paragraph and
// below) for a kind code; null for any other.
const PrintForm* writerForm(const QString& shubetsu);

// The designations (第１２条, ③) and the numbers in them, as company/Designation.h prints them.
using company::designation;
using company::symbolOf;
using company::wideNumber;
// The blank prefix of a form: `n` half-width blanks.
inline QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

}  // namespace exporting
