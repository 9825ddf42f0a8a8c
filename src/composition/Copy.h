#pragma once
// The copy of a dictionary element with its chosen subtree into composition rows. The rows
// are planned from the dictionary before anything in the composition moves, so that the
// room made for them is exactly what is written: an element stored in pieces brings every
// piece once, in the order every reader takes pieces in (company::dictionaryPieces), numbered
// afresh ('0' alone, '1'..'n') whatever 結合 the dictionary holds, and whatever the pieces'
// own flags; below it come the children of which a piece is chosen (選択フラグ, which the
// editors set on the head), in Code order, each numbered from 1 under its parent (the articles
// of a chapter from a given base); an element that is not chosen hides its whole subtree.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "company/Levels.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCopy.h"

namespace composition {

// The rows planned for one insertion, by composition table, each row its columns by name
// (every column of the composition table: the dictionary row's, copied by the row copier,
// with the composition's own values in place).
struct CopyPlan {
    std::vector<db::CopiedRow> upper;  // 作成データ補助～条: title, preamble, chapter and article rows
    std::vector<db::CopiedRow> lower;  // 作成データ補助項～: paragraph to kana sub-item rows
    int articles = 0;                  // the article rows among the upper rows
};

// Where the planned rows take their 順番 and numbers.
struct CopyStart {
    int upperOrder = 1;   // 順番 of the first upper row
    int lowerOrder = 1;   // 順番 of the first lower row (every article restarts at 1)
    QVariant number;      // 番号 of the element itself (invalid: none, the preamble)
    int articleBase = 0;  // the articles of a chapter are numbered from articleBase + 1
};

// Plans the element of the given kind named by key (its codes, its own included; the
// preamble's is fixed), with its chosen subtree. Only an element of which a piece is chosen
// is taken: the caller marks the element chosen first. Throws db::DbError for an element the
// dictionary does not hold (none, or not chosen).
CopyPlan planCopy(db::Connection& conn, company::Kind kind, const company::ElementKey& key, const CopyStart& start);

// Appends the planned rows of one composition table.
void writeRows(db::Connection& conn, const QString& table, const std::vector<db::CopiedRow>& rows);

}  // namespace composition
