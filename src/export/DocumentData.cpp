#include "export/DocumentData.h"

#include <QStringList>
#include <vector>

#include "company/Levels.h"
#include "company/Schema.h"
#include "platform/db/Transaction.h"

namespace exporting {

namespace {

const QString kMerged = QStringLiteral("作成データ置換前");
const QString kDocument = QStringLiteral("作成データ");

QString otherStyleOf(const QString& style) {
    return style == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
}

// The columns shared by the composition and document tables, in order (without ID).
const QStringList& lineColumns() {
    static const QStringList c = company::tableColumns(kDocument);
    return c;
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
    return !conn.query(QStringLiteral("select ID from \"%1\" where 文章形式Code = ? and 規程Code = ? limit 1")
                           .arg(company::level(company::Kind::Title).compositionTable),
                       {style, code})
                .isEmpty();
}

bool otherStyleBuilt(db::Connection& conn, const QString& style, const QString& code) {
    return !conn.query(QStringLiteral("select ID from 作成データ置換前 where 文章形式Code = ? and 規程Code = ? limit 1"),
                       {otherStyleOf(style), code})
                .isEmpty();
}

void dropOtherStyle(db::Connection& conn, const QString& style, const QString& code) {
    const QString other = otherStyleOf(style);
    conn.execute(QStringLiteral("DELETE FROM 作成データ置換前 Where 文章形式Code = ? and 規程Code = ?"), {other, code});
    conn.execute(QStringLiteral("DELETE FROM 作成データ Where 文章形式Code = ? and 規程Code = ?"), {other, code});
    // Only an unambiguous record leaves the other style's list.
    db::Recordset record =
        conn.query(QStringLiteral("select ID from 規程 where 文章形式Code = ? and Code = ?"), {other, code});
    if (record.RecordCount() == 1)
        conn.execute(QStringLiteral("update 規程 set 選択フラグ = 0 where ID = ?"), {record.idAt(0)});
}

void mergeComposition(db::Connection& conn, const QString& style, const QString& code) {
    conn.execute(QStringLiteral("DELETE FROM 作成データ置換前 Where 文章形式Code = ? and 規程Code = ?"), {style, code});

    // Title to article rows by 順番 then 結合; each article row followed at once by its own
    // rows by 順番 then 結合; renumbered 1, 2, 3 ... in that order.
    QStringList values;
    for (const QString& c : lineColumns()) {
        if (c == QStringLiteral("順番")) continue;
        if (c == QStringLiteral("結合") || c == QStringLiteral("テンプレート"))
            values << QStringLiteral("CASE WHEN s.%1 = '0' OR s.%1 IS NULL THEN '' ELSE s.%1 END").arg(q(c));
        else if (c == QStringLiteral("改行"))
            values << QStringLiteral("CASE WHEN s.改行 = 1 THEN '1' ELSE '' END");
        else if (company::columnType(kMerged, c) != company::ColumnType::Text)  // 番号 and the flags
            values << QStringLiteral("s.") + q(c);
        else
            values << QStringLiteral("IFNULL(s.%1, '')").arg(q(c));
    }
    QStringList cols;
    for (const QString& c : lineColumns()) cols << q(c);
    // An article's own rows lie in the table of the levels below it, named by its codes.
    using company::Kind;
    const company::Level& article = company::level(Kind::Article);
    const QString upper = article.compositionTable;
    const QString lower = company::level(Kind::Paragraph).compositionTable;
    QString join;
    for (Kind k : article.ancestors) join += QStringLiteral(" AND p.%1 = u.%1").arg(q(company::level(k).codeColumn));
    join += QStringLiteral(" AND p.%1 = u.%1").arg(q(article.codeColumn));
    const QString sql =
        QStringLiteral(
            "INSERT INTO 作成データ置換前 (%1) "
            "SELECT ROW_NUMBER() OVER (ORDER BY s.j1, s.k1, s.i1, s.j2, s.k2, s.i2), %2 FROM ("
            "  SELECT Cint(u.順番) j1, Cint(u.結合) k1, u.ID i1, NULL j2, NULL k2, NULL i2, u.* FROM %3 u"
            "   WHERE u.文章形式Code = ?1 AND u.規程Code = ?2"
            "  UNION ALL"
            "  SELECT Cint(u.順番), Cint(u.結合), u.ID, Cint(p.順番), Cint(p.結合), p.ID, p.* FROM %3 u"
            "   JOIN %4 p ON p.文章形式Code = u.文章形式Code AND p.規程Code = u.規程Code%5"
            "   WHERE u.文章形式Code = ?1 AND u.規程Code = ?2 AND u.種別 = ?3"
            ") s")
            .arg(cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), q(upper), q(lower), join);
    conn.execute(sql, {style, code, article.shubetsu});
}

void buildDocumentTexts(db::Connection& conn, const QString& style, const QString& code) {
    conn.execute(QStringLiteral("DELETE FROM 作成データ Where 文章形式Code = ? and 規程Code = ?"), {style, code});

    // A line whose dictionary row is gone cannot be built: the whole creation fails.
    QStringList missing;
    for (const DictionarySource& d : dictionarySources()) {
        // A line stored in pieces takes its line break from the dictionary even when it stands
        // for a template; the others need their row only for the text.
        const QString needed = d.pieces ? QString() : QStringLiteral(" AND p.テンプレート = ''");
        missing << QStringLiteral("(p.種別 = '%1'%2 AND NOT EXISTS (SELECT 1 FROM %3 d WHERE %4))")
                       .arg(d.kind, needed, q(d.table), dictionaryMatch(d));
    }
    const QVariant lost = conn.scalar(QStringLiteral("SELECT p.順番 FROM 作成データ置換前 p WHERE p.文章形式Code = ? AND "
                                                     "p.規程Code = ? AND (%1) ORDER BY p.順番 LIMIT 1")
                                          .arg(missing.join(QStringLiteral(" OR "))),
                                      {style, code});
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
    conn.execute(QStringLiteral("INSERT INTO 作成データ (%1) SELECT %2 FROM 作成データ置換前 p "
                                "WHERE p.文章形式Code = ? AND p.規程Code = ? ORDER BY Cint(p.順番)")
                     .arg(cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                 {style, code});

    // The terminator closes the regulation's lines.
    const QVariant last = conn.scalar(
        QStringLiteral("SELECT MAX(Cint(順番)) FROM 作成データ置換前 WHERE 文章形式Code = ? AND 規程Code = ?"), {style, code});
    QStringList terminatorCols, marks;
    QVariantList row;
    for (const QString& c : lineColumns()) {
        terminatorCols << q(c);
        marks << QStringLiteral("?");
        if (c == QStringLiteral("順番"))
            row << (last.isNull() ? 0 : last.toInt()) + 1;
        else if (c == QStringLiteral("種別"))
            row << company::kindCode(company::Kind::Terminator);
        else if (c == QStringLiteral("規程Code"))
            row << code;
        else if (c == QStringLiteral("本文"))
            row << kTerminatorText;
        else if (c == QStringLiteral("文章形式Code"))
            row << style;
        else if (company::columnType(kDocument, c) == company::ColumnType::Integer)  // 番号
            row << QVariant();
        else if (company::columnType(kDocument, c) == company::ColumnType::Flag)
            row << 0;
        else
            row << QString();
    }
    conn.execute(QStringLiteral("INSERT INTO 作成データ (%1) VALUES (%2)")
                     .arg(terminatorCols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 row);
}

void createDocumentData(db::Connection& conn, const QString& style, const QString& code, bool replaceOther) {
    db::inTransaction(conn, [&] {
        if (replaceOther) dropOtherStyle(conn, style, code);
        mergeComposition(conn, style, code);
        buildDocumentTexts(conn, style, code);
    });
}

}  // namespace exporting
