#include "export/DocumentData.h"

#include <QStringList>
#include <vector>

#include "composition/Transact.h"

namespace exporting {

namespace {

const QString kMerged = QStringLiteral("作成データ置換前");
const QString kDocument = QStringLiteral("作成データ");
const QString kUpper = QStringLiteral("作成データ補助～条");
const QString kLower = QStringLiteral("作成データ補助項～");

QString otherStyleOf(const QString& style) {
    return style == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
}

// The 19 columns shared by the composition and document tables, in order.
const QStringList& lineColumns() {
    static const QStringList c = {
        QStringLiteral("順番"),    QStringLiteral("種別"),           QStringLiteral("規程Code"),
        QStringLiteral("番号"),    QStringLiteral("章Code"),         QStringLiteral("条Code"),
        QStringLiteral("項Code"),  QStringLiteral("号Code"),         QStringLiteral("号の細分丸Code"),
        QStringLiteral("号の細分イロハCode"), QStringLiteral("結合"), QStringLiteral("改行"),
        QStringLiteral("テンプレート"), QStringLiteral("本文"),       QStringLiteral("変数語句"),
        QStringLiteral("変数番号"), QStringLiteral("変更フラグ"),     QStringLiteral("文章形式Code"),
        QStringLiteral("正式名称")};
    return c;
}

// Where the dictionary holds the text of a line kind: the table, its key columns matched
// against the line's columns, its text column, its line-break column (kinds that take it
// from the dictionary) and whether pieces are told apart by 結合.
struct DictionarySource {
    QString kind;
    QString table;
    std::vector<std::pair<QString, QString>> keys;  // dictionary column, line expression
    QString textColumn;
    QString breakColumn;  // empty: the line keeps its own 改行
    bool pieces;
};

const std::vector<DictionarySource>& dictionarySources() {
    static const std::vector<DictionarySource> s = [] {
        const QString style = QStringLiteral("文章形式Code");
        auto keys = [&](std::initializer_list<std::pair<const char*, const char*>> more) {
            std::vector<std::pair<QString, QString>> k{{style, QStringLiteral("p.文章形式Code")}};
            for (const auto& [d, l] : more) k.emplace_back(QString::fromUtf8(d), QStringLiteral("p.") + QString::fromUtf8(l));
            return k;
        };
        std::vector<DictionarySource> out;
        out.push_back({"1", "規程", keys({{"Code", "規程Code"}}), "正式名称", "", false});
        out.push_back({"2", "章", keys({{"規程Code", "規程Code"}, {"Code", "章Code"}}), "章", "", false});
        out.push_back({"3", "条", keys({{"規程Code", "規程Code"}, {"章Code", "章Code"}, {"Code", "条Code"}}), "正式名称", "",
                       false});
        out.push_back({"4", "項",
                       keys({{"規程Code", "規程Code"}, {"章Code", "章Code"}, {"条Code", "条Code"}, {"Code", "項Code"}}), "項",
                       "改行", true});
        out.push_back({"5", "号",
                       keys({{"規程Code", "規程Code"}, {"章Code", "章Code"}, {"条Code", "条Code"}, {"項Code", "項Code"},
                             {"Code", "号Code"}}),
                       "号", "改行", true});
        out.push_back({"6", "号の細分丸",
                       keys({{"規程Code", "規程Code"}, {"章Code", "章Code"}, {"条Code", "条Code"}, {"項Code", "項Code"},
                             {"号Code", "号Code"}, {"Code", "号の細分丸Code"}}),
                       "号の細分丸", "改行", true});
        out.push_back({"7", "号の細分イロハ",
                       keys({{"規程Code", "規程Code"}, {"章Code", "章Code"}, {"条Code", "条Code"}, {"項Code", "項Code"},
                             {"号Code", "号Code"}, {"号の細分丸Code", "号の細分丸Code"}, {"Code", "号の細分イロハCode"}}),
                       "号の細分イロハ", "改行", true});
        out.push_back({"10", "前文", keys({{"規程Code", "規程Code"}}), "前文", "改行", true});
        out.back().keys.emplace_back(QStringLiteral("Code"), QStringLiteral("'01'"));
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
    return !conn.query(QStringLiteral("select ID from 作成データ補助～条 where 文章形式Code = ? and 規程Code = ? limit 1"),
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
        else if (c == QStringLiteral("番号") || c.endsWith(QStringLiteral("フラグ")) || c.startsWith(QStringLiteral("変数")))
            values << QStringLiteral("s.") + q(c);
        else
            values << QStringLiteral("IFNULL(s.%1, '')").arg(q(c));
    }
    QStringList cols;
    for (const QString& c : lineColumns()) cols << q(c);
    const QString sql =
        QStringLiteral(
            "INSERT INTO 作成データ置換前 (%1) "
            "SELECT ROW_NUMBER() OVER (ORDER BY s.j1, s.k1, s.i1, s.j2, s.k2, s.i2), %2 FROM ("
            "  SELECT Cint(u.順番) j1, Cint(u.結合) k1, u.ID i1, NULL j2, NULL k2, NULL i2, u.* FROM 作成データ補助～条 u"
            "   WHERE u.文章形式Code = ?1 AND u.規程Code = ?2"
            "  UNION ALL"
            "  SELECT Cint(u.順番), Cint(u.結合), u.ID, Cint(p.順番), Cint(p.結合), p.ID, p.* FROM 作成データ補助～条 u"
            "   JOIN 作成データ補助項～ p ON p.文章形式Code = u.文章形式Code AND p.規程Code = u.規程Code"
            "    AND p.章Code = u.章Code AND p.条Code = u.条Code"
            "   WHERE u.文章形式Code = ?1 AND u.規程Code = ?2 AND u.種別 = '3'"
            ") s")
            .arg(cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    conn.execute(sql, {style, code});
}

void buildDocumentTexts(db::Connection& conn, const QString& style, const QString& code) {
    conn.execute(QStringLiteral("DELETE FROM 作成データ Where 文章形式Code = ? and 規程Code = ?"), {style, code});

    // A line whose dictionary row is gone cannot be built: the whole creation fails.
    QStringList missing;
    for (const DictionarySource& d : dictionarySources()) {
        const QString needed = d.breakColumn.isEmpty() ? QStringLiteral(" AND p.テンプレート = ''") : QString();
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
        if (!d.breakColumn.isEmpty())
            lineBreak += QStringLiteral("WHEN p.種別 = '%1' THEN CASE WHEN %2 = 1 THEN '1' ELSE '' END ")
                             .arg(d.kind, dictionaryValue(d, d.breakColumn));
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
    conn.execute(QStringLiteral("INSERT INTO 作成データ (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, "
                                "号の細分丸Code, 号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, "
                                "変更フラグ, 文章形式Code, 正式名称) "
                                "VALUES (?, ?, ?, NULL, '', '', '', '', '', '', '', '', '', ?, 0, 0, 0, ?, '')"),
                 {(last.isNull() ? 0 : last.toInt()) + 1, kTerminatorKind, code, kTerminatorText, style});
}

void createDocumentData(db::Connection& conn, const QString& style, const QString& code, bool replaceOther) {
    composition::inOneTransaction(conn, [&] {
        if (replaceOther) dropOtherStyle(conn, style, code);
        mergeComposition(conn, style, code);
        buildDocumentTexts(conn, style, code);
    });
}

}  // namespace exporting
