#pragma once
// The lines of a regulation as the four tables of one layout hold them: the composition
// tables (作成データ補助～条, 作成データ補助項～), the merged copy (作成データ置換前) and the
// document data (作成データ). One reader makes a DocumentLine of a row, by column name,
// whatever the table; one walker finds the pieces of an element ("結合 2, 3, ... follow
// the first piece"). データ作成, 設定項目の置換, the Word output, the article preview and the
// placeholder lists read their lines here.
//
//   const company::ElementKey article = ...;  // style, regulation, chapter and article
//   for (const DocumentLine& l : readLines(conn, company::documentTable(),
//                                          article.composition(company::Kind::Article, company::Scope::Subtree)))
//       ...

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "company/Levels.h"
#include "platform/db/Where.h"

namespace db {
class Connection;
}

namespace exporting {

// One row of a table of lines.
struct DocumentLine {
    qint64 id = 0;
    int order = 0;               // 順番
    QString shubetsu;            // 種別, the kind code as stored
    QVariant number;             // 番号 as stored (no value, or text, in damaged data)
    company::ElementKey key;     // 文章形式Code, 規程Code and the codes of the element
    QString ketsugou;            // 結合: empty (or "0" in the composition) for one row, "1", "2", ...
    bool lineBreak = false;      // 改行 ("1" in the document tables, true in the composition)
    QString templateNumber;      // テンプレート: the slot's number; empty for none (a stored "0" reads as empty)
    QString text;                // 本文
    bool phrases = false;        // 変数語句
    bool references = false;     // 変数番号

    // The level of the line; nullopt for the terminator's and any unknown kind code.
    std::optional<company::Kind> kind() const;
    bool is(company::Kind k) const { return shubetsu == company::kindCode(k); }
    // The first piece of an element stored in pieces (結合 "1").
    bool isFirstPiece() const { return ketsugou == QLatin1String("1"); }
};

// What a reader needs of each line besides its row id: where it stands (順番, 種別, 番号, 結合
// and the level codes), its writing style and regulation, its text, the two flags of its
// markers, how it is laid out (改行, テンプレート), or all of it. A long document is read
// faster without what is not needed; the fields of a part not asked for stay empty.
enum LinePart {
    Place = 1,
    Regulation = 2,
    Words = 4,
    Flags = 8,
    Layout = 16,
    Whole = Place | Regulation | Words | Flags | Layout,
};

// The columns of the parts asked for, in the order a reader takes them (the row id aside).
QStringList lineColumns(int parts);

// The rows of one of the four tables of lines under a condition, in the order of the
// lines: 順番, then (in the composition, where pieces may share it) 結合, then the row id.
// Throws db::DbError.
std::vector<DocumentLine> readLines(db::Connection& conn, const QString& table, const db::Where& where,
                                    int parts = LinePart::Whole);
// The same rows handed to `visit` one by one, for a reader that keeps only a little of
// each (the line object is refilled for the next row).
void forEachLine(db::Connection& conn, const QString& table, const db::Where& where, int parts,
                 const std::function<void(const DocumentLine&)>& visit);

// Writes a line as a new row of one of the four tables: every column of the table's layout
// from the line, by name; a column the line does not hold (変更フラグ, 正式名称) is empty, 0
// or without value as its type says. Throws db::DbError.
void writeLine(db::Connection& conn, const QString& table, const DocumentLine& line);
// The same row, with the layout of `table`, written into another table of those columns.
void writeLine(db::Connection& conn, const QString& table, const DocumentLine& line, const QString& into);

// The piece walker: the end (one past the last line) of the element whose first line is
// lines[first]. After a first piece (結合 "1") the pieces 2, 3, ... that follow it in turn
// belong to it, however many there are; a gap, a line of one row or another first piece
// ends it. Any other line is an element of its own.
size_t elementEnd(const std::vector<DocumentLine>& lines, size_t first);

}  // namespace exporting
