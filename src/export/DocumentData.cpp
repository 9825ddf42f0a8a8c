#include "export/DocumentData.h"

#include <QStringList>
#include <vector>

#include "company/Levels.h"
#include "company/Schema.h"
#include "export/DocumentLines.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace exporting {

namespace {

using company::Kind;
using company::Scope;

QString otherStyleOf(const QString& style) {
    return style == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
}

// The rows of a regulation in a writing style, in any table of lines.
db::Where regulationLines(const QString& style, const QString& code) {
    return company::ElementKey::fromCodes(style, code, {}).composition(Kind::Title, Scope::Subtree);
}

// The columns shared by the composition and document tables, in order (without ID).
const QStringList& lineColumns() {
    static const QStringList c = company::tableColumns(kDocumentTable);
    return c;
}

// The regulation record of a writing style.
db::Where regulationRecord(const QString& style, const QString& code) {
    return company::ElementKey::fromCodes(style, code, {}).dictionary(Kind::Title);
}

// Deletes a regulation's lines in a style from a table of lines.
void deleteLines(db::Connection& conn, const QString& table, const QString& style, const QString& code) {
    const db::Where w = regulationLines(style, code);
    conn.execute(QStringLiteral("DELETE FROM \"%1\" WHERE ").arg(table) + w.sql, w.params);
}

// True when a table holds a line of the regulation in the style.
bool anyLine(db::Connection& conn, const QString& table, const QString& style, const QString& code) {
    const db::Where w = regulationLines(style, code);
    return conn.scalar(QStringLiteral("select 1 from \"%1\" where ").arg(table) + w.sql + QStringLiteral(" limit 1"),
                       w.params)
        .isValid();
}

// Where the dictionary holds the text of a line kind: the level's table, its rows matched
// against the line's codes, the text the documents take and, for a level stored in pieces,
// its line breaks and the line's own piece.
struct DictionarySource {
    QString kind;
    QString table;
    std::vector<std::pair<QString, QString>> keys;  // dictionary column, line expression
    QString textColumn;
    bool pieces;  // 改行 and 結合 come from the piece
};

const std::vector<DictionarySource>& dictionarySources() {
    static const std::vector<DictionarySource> s = [] {
        using company::Kind;
        const QString style = QStringLiteral("文章形式Code");
        const QString own = QStringLiteral("Code");  // a dictionary table's own code
        const QString regulation = company::level(Kind::Title).codeColumn;
        std::vector<DictionarySource> out;
        for (Kind kind : company::treeKinds()) {
            const company::Level& l = company::level(kind);
            DictionarySource d{l.shubetsu, l.table, {{style, QStringLiteral("p.") + style}}, l.documentTextColumn, l.inPieces};
            if (kind == Kind::Title) {
                d.keys.emplace_back(own, QStringLiteral("p.") + regulation);
            } else {
                d.keys.emplace_back(regulation, QStringLiteral("p.") + regulation);
                for (Kind a : l.ancestors) d.keys.emplace_back(level(a).codeColumn, QStringLiteral("p.") + level(a).codeColumn);
                d.keys.emplace_back(own, l.fixedCode.isEmpty() ? QStringLiteral("p.") + l.codeColumn
                                                               : QStringLiteral("'%1'").arg(l.fixedCode));
            }
            out.push_back(std::move(d));
        }
        return out;
    }();
    return s;
}

QString q(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// The condition that finds a line's dictionary row (the first one when the data hold
// several): keys, and the piece when the line is one of several.
QString dictionaryMatch(const DictionarySource& d) {
    QStringList terms;
    for (const auto& [column, line] : d.keys) terms << QStringLiteral("d.%1 = %2").arg(q(column), line);
    if (d.pieces) terms << QStringLiteral("(p.結合 = '' OR d.結合 = p.結合)");
    return terms.join(QStringLiteral(" AND "));
}

QString dictionaryValue(const DictionarySource& d, const QString& column) {
    return QStringLiteral("(SELECT d.%1 FROM %2 d WHERE %3 ORDER BY d.ID LIMIT 1)").arg(q(column), q(d.table), dictionaryMatch(d));
}

}  // namespace

db::Recordset listedRegulations(db::Connection& conn, const QString& style, const QString& documentKind) {
    return conn.query(QStringLiteral("select Code,規程 from 規程 where 文章形式Code = ? AND 選択フラグ = 1 AND 文章種別 = ? "
                                     "Order by Cint(Code)"),
                      {style, documentKind});
}

bool hasComposition(db::Connection& conn, const QString& style, const QString& code) {
    // The title row, and with it every row of the regulation, lies in the title's table.
    return anyLine(conn, company::level(Kind::Title).compositionTable, style, code);
}

bool otherStyleBuilt(db::Connection& conn, const QString& style, const QString& code) {
    return anyLine(conn, kMergedTable, otherStyleOf(style), code);
}

void dropOtherStyle(db::Connection& conn, const QString& style, const QString& code) {
    const QString other = otherStyleOf(style);
    deleteLines(conn, kMergedTable, other, code);
    deleteLines(conn, kDocumentTable, other, code);
    // Only an unambiguous record leaves the other style's list.
    const db::Where w = regulationRecord(other, code);
    db::Recordset record = conn.query(
        QStringLiteral("select ID from \"%1\" where ").arg(company::level(Kind::Title).table) + w.sql, w.params);
    if (record.RecordCount() == 1)
        conn.execute(QStringLiteral("update \"%1\" set 選択フラグ = 0 where ID = ?").arg(company::level(Kind::Title).table),
                     {record.idAt(0)});
}

void mergeComposition(db::Connection& conn, const QString& style, const QString& code) {
    deleteLines(conn, kMergedTable, style, code);

    // Title to article rows by 順番 then 結合; each article row followed at once by its own
    // rows by 順番 then 結合; renumbered 1, 2, 3 ... in that order.
    QStringList values;
    for (const QString& c : lineColumns()) {
        if (c == QStringLiteral("順番")) continue;
        if (c == QStringLiteral("結合") || c == QStringLiteral("テンプレート"))
            values << QStringLiteral("CASE WHEN s.%1 = '0' OR s.%1 IS NULL THEN '' ELSE s.%1 END").arg(q(c));
        else if (c == QStringLiteral("改行"))
            values << QStringLiteral("CASE WHEN s.改行 = 1 THEN '1' ELSE '' END");
        else if (company::columnType(kMergedTable, c) != company::ColumnType::Text)  // 番号 and the flags
            values << QStringLiteral("s.") + q(c);
        else
            values << QStringLiteral("IFNULL(s.%1, '')").arg(q(c));
    }
    QStringList cols;
    for (const QString& c : lineColumns()) cols << q(c);
    // An article's own rows lie in the table of the levels below it, named by the codes of
    // its regulation, chapter and article.
    const company::Level& article = company::level(Kind::Article);
    const QString upper = article.compositionTable;
    const QString lower = company::level(Kind::Paragraph).compositionTable;
    const QString regulation = company::level(Kind::Title).codeColumn;
    QString join = QStringLiteral(" AND p.%1 = u.%1").arg(q(regulation));
    for (Kind k : article.ancestors) join += QStringLiteral(" AND p.%1 = u.%1").arg(q(company::level(k).codeColumn));
    join += QStringLiteral(" AND p.%1 = u.%1").arg(q(article.codeColumn));
    const QString sql =
        QStringLiteral(
            "INSERT INTO %6 (%1) "
            "SELECT ROW_NUMBER() OVER (ORDER BY s.j1, s.k1, s.i1, s.j2, s.k2, s.i2), %2 FROM ("
            "  SELECT Cint(u.順番) j1, Cint(u.結合) k1, u.ID i1, NULL j2, NULL k2, NULL i2, u.* FROM %3 u"
            "   WHERE u.文章形式Code = ?1 AND u.%7 = ?2"
            "  UNION ALL"
            "  SELECT Cint(u.順番), Cint(u.結合), u.ID, Cint(p.順番), Cint(p.結合), p.ID, p.* FROM %3 u"
            "   JOIN %4 p ON p.文章形式Code = u.文章形式Code%5"
            "   WHERE u.文章形式Code = ?1 AND u.%7 = ?2 AND u.種別 = ?3"
            ") s")
            .arg(cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), q(upper), q(lower), join,
                 q(kMergedTable), q(regulation));
    conn.execute(sql, {style, code, article.shubetsu});
}

void buildDocumentTexts(db::Connection& conn, const QString& style, const QString& code) {
    deleteLines(conn, kDocumentTable, style, code);
    const db::Where lines = regulationLines(style, code);

    // A line whose dictionary row is gone cannot be built: the whole creation fails.
    QStringList missing;
    for (const DictionarySource& d : dictionarySources()) {
        // A line stored in pieces takes its line break from the dictionary even when it stands
        // for a template; the others need their row only for the text.
        const QString needed = d.pieces ? QString() : QStringLiteral(" AND p.テンプレート = ''");
        missing << QStringLiteral("(p.種別 = '%1'%2 AND NOT EXISTS (SELECT 1 FROM %3 d WHERE %4))")
                       .arg(d.kind, needed, q(d.table), dictionaryMatch(d));
    }
    // The outer condition names the merged line's own columns; the dictionary's are
    // qualified inside each look-up.
    const QVariant lost = conn.scalar(QStringLiteral("SELECT p.順番 FROM %1 p WHERE %2 AND (%3) ORDER BY p.順番 LIMIT 1")
                                          .arg(q(kMergedTable), lines.sql, missing.join(QStringLiteral(" OR "))),
                                      lines.params);
    if (lost.isValid())
        throw db::DbError(QStringLiteral("%1行目の文章が辞書にありません。").arg(lost.toString()));

    QString text = QStringLiteral("CASE WHEN p.テンプレート <> '' THEN '' ");
    QString lineBreak = QStringLiteral("CASE ");
    for (const DictionarySource& d : dictionarySources()) {
        text += QStringLiteral("WHEN p.種別 = '%1' THEN IFNULL(%2, '') ").arg(d.kind, dictionaryValue(d, d.textColumn));
        if (d.pieces)
            lineBreak += QStringLiteral("WHEN p.種別 = '%1' THEN CASE WHEN %2 = 1 THEN '1' ELSE '' END ")
                             .arg(d.kind, dictionaryValue(d, QStringLiteral("改行")));
    }
    text += QStringLiteral("ELSE '' END");
    lineBreak += QStringLiteral("ELSE p.改行 END");

    QStringList cols, values;
    for (const QString& c : lineColumns()) {
        cols << q(c);
        if (c == QStringLiteral("本文"))
            values << text;
        else if (c == QStringLiteral("改行"))
            values << lineBreak;
        else if (c == QStringLiteral("正式名称"))
            values << QStringLiteral("''");
        else
            values << QStringLiteral("p.") + q(c);
    }
    conn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 p WHERE %5 ORDER BY Cint(p.順番)")
                     .arg(q(kDocumentTable), cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                          q(kMergedTable), lines.sql),
                 lines.params);

    // The terminator closes the regulation's lines.
    const QVariant last = conn.scalar(QStringLiteral("SELECT MAX(Cint(順番)) FROM %1 WHERE ").arg(q(kMergedTable)) + lines.sql,
                                      lines.params);
    DocumentLine terminator;
    terminator.order = (last.isNull() ? 0 : last.toInt()) + 1;
    terminator.shubetsu = company::kindCode(Kind::Terminator);
    terminator.key = company::ElementKey::fromCodes(style, code, {});
    terminator.text = kTerminatorText;
    writeLine(conn, kDocumentTable, terminator);
}

void createDocumentData(db::Connection& conn, const QString& style, const QString& code, bool replaceOther) {
    db::inTransaction(conn, [&] {
        if (replaceOther) dropOtherStyle(conn, style, code);
        mergeComposition(conn, style, code);
        buildDocumentTexts(conn, style, code);
    });
}

}  // namespace exporting
