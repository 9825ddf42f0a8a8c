#pragma once
// What the insertions need to know of a level of the regulation.

#include <QString>
#include <QStringList>

namespace composition {

struct LevelFacts {
    QString kind;           // 種別: '10', '2'..'7'
    QString table;          // dictionary table
    QString textColumn;     // its text column
    QString caption;        // 前文, 章, 条, 項, 号, ①～⑳, イ～ネ
    QString codeColumn;     // the composition column of the element's own code ("" for the preamble)
    QStringList parents;    // the columns that name its parent below the regulation
    bool pieces;            // stored in pieces (結合)
    QString userFrom;       // the first user Code
    bool upper;             // composition rows in 作成データ補助～条
    QString child;          // the kind below it ("" none)
};

const LevelFacts& levelFacts(const QString& kind);
const QString& compositionTable(bool upper);

}  // namespace composition
