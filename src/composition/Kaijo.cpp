#include "composition/Kaijo.h"

#include <optional>

#include "app/globals.h"
#include "composition/Transact.h"
#include "platform/db/Recordset.h"

using composition::KaijoTarget;

namespace composition {

KaijoTarget KaijoTarget::fromGlobals() {
    KaijoTarget t;
    t.bunshoCode = gBunshoCode;
    t.kiteiCode = gKiteiCode;
    t.shoCode = gShoCode;
    t.joCode = gJoCode;
    t.kouCode = gKouCode;
    t.gouCode = gGouCode;
    t.maruCode = gMaruCode;
    t.irohaCode = gIrohaCode;
    t.sentakuGyou = gSentakuGyou;
    return t;
}

}  // namespace composition

namespace {

const QString kJo = QStringLiteral("作成データ補助～条");
const QString kKou = QStringLiteral("作成データ補助項～");

// A condition made of "column = ?" terms joined by "and", with its values.
struct Where {
    QString sql;
    QVariantList params;

    Where& eq(const QString& column, const QVariant& value) {
        if (!sql.isEmpty()) sql += QStringLiteral(" and ");
        sql += column + QStringLiteral(" = ?");
        params << value;
        return *this;
    }
    Where& raw(const QString& term, const QVariantList& values = {}) {
        if (!sql.isEmpty()) sql += QStringLiteral(" and ");
        sql += term;
        params += values;
        return *this;
    }
};

// Rows of one regulation in one style in a composition table.
Where scopeOf(const KaijoTarget& t) {
    Where w;
    w.eq(QStringLiteral("文章形式Code"), t.bunshoCode).eq(QStringLiteral("規程Code"), t.kiteiCode);
    return w;
}

// 番号 of the first row of the query in 番号 order, if any.
std::optional<int> firstNumber(db::Connection& c, const QString& table, const Where& w) {
    db::Recordset rs = c.query(QStringLiteral("select 番号 from ") + table + QStringLiteral(" where ") + w.sql +
                                   QStringLiteral(" Order by Cint(番号), Cint(順番)"),
                               w.params);
    if (rs.isEmpty()) return std::nullopt;
    rs.MoveFirst();
    return rs.integer(0);
}

void deleteRows(db::Connection& c, const QString& table, const Where& w) {
    c.execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" where ") + w.sql, w.params);
}

// Clears 選択フラグ of the dictionary rows that the condition selects (every piece).
void clearFlag(db::Connection& c, const QString& table, const Where& w) {
    c.execute(QStringLiteral("update ") + table + QStringLiteral(" set 選択フラグ = 0 where ") + w.sql, w.params);
}

// Walks the rows of the query in the given order and writes first, first + 1, ... into
// column, as the rows come: the rows after a removed element close up.
void renumber(db::Connection& c, const QString& table, const QString& column, const Where& w, const QString& order,
              int first) {
    db::Recordset rs = c.query(QStringLiteral("select ID from ") + table + QStringLiteral(" where ") + w.sql +
                                   QStringLiteral(" Order by ") + order,
                               w.params);
    const QString upd = QStringLiteral("update ") + table + QStringLiteral(" set ") + column +
                        QStringLiteral(" = ? where ID = ?");
    int v = first;
    for (int r = 0; r < rs.RecordCount(); ++r) c.execute(upd, {v++, rs.valueAt(r, 0)});
}

// 順番 of the rows after position p (in scope) becomes p, p + 1, ...
void closeOrder(db::Connection& c, const QString& table, Where scope, int p) {
    scope.raw(QStringLiteral("順番 > ?"), {p});
    renumber(c, table, QStringLiteral("順番"), scope, QStringLiteral("Cint(順番), ID"), p);
}

// 番号 of the rows of one kind numbered above n (in scope) becomes n, n + 1, ... in number
// order: for elements of one row each (chapters, articles).
void closeNumbers(db::Connection& c, const QString& table, Where scope, const QString& shubetsu, int n) {
    scope.eq(QStringLiteral("種別"), shubetsu).raw(QStringLiteral("番号 > ?"), {n});
    renumber(c, table, QStringLiteral("番号"), scope, QStringLiteral("Cint(番号), Cint(順番), ID"), n);
}

// The same for elements stored in pieces: a head piece (結合 '0' or '1') starts the next
// number, every further piece takes the number of the piece before it.
void closeNumbersByPieces(db::Connection& c, const QString& table, Where scope, const QString& shubetsu, int n) {
    scope.eq(QStringLiteral("種別"), shubetsu).raw(QStringLiteral("番号 > ?"), {n});
    db::Recordset rs = c.query(QStringLiteral("select ID, 結合 from ") + table + QStringLiteral(" where ") +
                                   scope.sql + QStringLiteral(" Order by Cint(番号),Cint(結合), Cint(順番), ID"),
                               scope.params);
    const QString upd = QStringLiteral("update ") + table + QStringLiteral(" set 番号 = ? where ID = ?");
    int counter = n - 1;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QString ketsugou = rs.valueAt(r, 1).toString();
        if (ketsugou == QLatin1String("0") || ketsugou == QLatin1String("1")) ++counter;
        c.execute(upd, {counter, rs.valueAt(r, 0)});
    }
}

// The phrases of the removed rows are no longer in use. 変数テーブル語句 has no style column.
void clearPhrases(db::Connection& c, Where w, const QStringList& kinds) {
    QString in;
    QVariantList vals;
    for (const QString& k : kinds) {
        in += in.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        vals << k;
    }
    w.raw(QStringLiteral("種別 in (") + in + QStringLiteral(")"), vals).raw(QStringLiteral("選択フラグ = 1"));
    c.execute(QStringLiteral("update 変数テーブル語句 set 選択フラグ = 0 where ") + w.sql, w.params);
}

Where dictScope(const KaijoTarget& t) { return scopeOf(t); }

// Removal of a paragraph (level 4), item (5), circled (6) or kana sub-item (7).
void removeBelowArticle(db::Connection& c, const KaijoTarget& t, int level) {
    const int p = t.sentakuGyou + 1;
    const QString kind = QString::number(level);
    // Parent scope P and the element's own key K, as columns of the composition rows.
    Where parent = scopeOf(t);
    parent.eq(QStringLiteral("章Code"), t.shoCode).eq(QStringLiteral("条Code"), t.joCode);
    if (level >= 5) parent.eq(QStringLiteral("項Code"), t.kouCode);
    if (level >= 6) parent.eq(QStringLiteral("号Code"), t.gouCode);
    if (level >= 7) parent.eq(QStringLiteral("号の細分丸Code"), t.maruCode);
    QString keyColumn, keyValue, dictTable;
    switch (level) {
        case 4: keyColumn = QStringLiteral("項Code"); keyValue = t.kouCode; dictTable = QStringLiteral("項"); break;
        case 5: keyColumn = QStringLiteral("号Code"); keyValue = t.gouCode; dictTable = QStringLiteral("号"); break;
        case 6:
            keyColumn = QStringLiteral("号の細分丸Code");
            keyValue = t.maruCode;
            dictTable = QStringLiteral("号の細分丸");
            break;
        default:
            keyColumn = QStringLiteral("号の細分イロハCode");
            keyValue = t.irohaCode;
            dictTable = QStringLiteral("号の細分イロハ");
            break;
    }

    composition::inOneTransaction(c, [&] {
        // 1. The element's own number (the acted-on row qualifies itself).
        Where w = parent;
        w.eq(QStringLiteral("種別"), kind).raw(QStringLiteral("順番 > ?"), {t.sentakuGyou});
        const std::optional<int> n = firstNumber(c, kKou, w);

        // 2. Every piece of the element and every row below it.
        Where rows = parent;
        rows.eq(keyColumn, keyValue);
        deleteRows(c, kKou, rows);

        // 3. Every dictionary piece of the element; what lay below keeps its flag.
        Where d = dictScope(t);
        d.eq(QStringLiteral("章Code"), t.shoCode).eq(QStringLiteral("条Code"), t.joCode);
        if (level >= 5) d.eq(QStringLiteral("項Code"), t.kouCode);
        if (level >= 6) d.eq(QStringLiteral("号Code"), t.gouCode);
        if (level >= 7) d.eq(QStringLiteral("号の細分丸Code"), t.maruCode);
        d.eq(QStringLiteral("Code"), keyValue);
        clearFlag(c, dictTable, d);

        // 4. The rows after it within the article.
        Where article = scopeOf(t);
        article.eq(QStringLiteral("章Code"), t.shoCode).eq(QStringLiteral("条Code"), t.joCode);
        closeOrder(c, kKou, article, p);

        // 5. The later siblings, all pieces of one element sharing its number.
        if (n) closeNumbersByPieces(c, kKou, parent, kind, *n);

        // 6. The phrases of the element and of everything below it.
        Where ph;
        ph.eq(QStringLiteral("規程Code"), t.kiteiCode)
            .eq(QStringLiteral("章Code"), t.shoCode)
            .eq(QStringLiteral("条Code"), t.joCode);
        if (level >= 5) ph.eq(QStringLiteral("項Code"), t.kouCode);
        if (level >= 6) ph.eq(QStringLiteral("号Code"), t.gouCode);
        if (level >= 7) ph.eq(QStringLiteral("号の細分丸Code"), t.maruCode);
        ph.eq(keyColumn, keyValue);
        QStringList kinds;
        for (int k = level; k <= 7; ++k) kinds << QString::number(k);
        clearPhrases(c, ph, kinds);
    });
}

const QStringList kBelowArticle = {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                   QStringLiteral("7")};

}  // namespace

void Kaijo10(db::Connection& c, const KaijoTarget& t) {
    const int p = t.sentakuGyou + 1;
    composition::inOneTransaction(c, [&] {
        Where rows = scopeOf(t);
        rows.eq(QStringLiteral("種別"), QStringLiteral("10"));
        deleteRows(c, kJo, rows);

        Where d = dictScope(t);
        d.eq(QStringLiteral("Code"), QStringLiteral("01"));
        clearFlag(c, QStringLiteral("前文"), d);

        closeOrder(c, kJo, scopeOf(t), p);

        Where ph;
        ph.eq(QStringLiteral("規程Code"), t.kiteiCode);
        clearPhrases(c, ph, {QStringLiteral("10")});
    });
}

void Kaijo02(db::Connection& c, const KaijoTarget& t) {
    const int p = t.sentakuGyou + 1;
    composition::inOneTransaction(c, [&] {
        Where wc = scopeOf(t);
        wc.eq(QStringLiteral("種別"), QStringLiteral("2")).raw(QStringLiteral("順番 > ?"), {t.sentakuGyou});
        const std::optional<int> chapterNo = firstNumber(c, kJo, wc);

        Where wa = scopeOf(t);
        wa.eq(QStringLiteral("章Code"), t.shoCode).eq(QStringLiteral("種別"), QStringLiteral("3"));
        const std::optional<int> firstArticleNo = firstNumber(c, kJo, wa);

        Where rows = scopeOf(t);
        rows.eq(QStringLiteral("章Code"), t.shoCode);
        deleteRows(c, kJo, rows);
        deleteRows(c, kKou, rows);

        Where d = dictScope(t);
        d.eq(QStringLiteral("Code"), t.shoCode);
        clearFlag(c, QStringLiteral("章"), d);

        closeOrder(c, kJo, scopeOf(t), p);
        if (chapterNo) closeNumbers(c, kJo, scopeOf(t), QStringLiteral("2"), *chapterNo);
        if (firstArticleNo) closeNumbers(c, kJo, scopeOf(t), QStringLiteral("3"), *firstArticleNo);

        Where ph;
        ph.eq(QStringLiteral("規程Code"), t.kiteiCode).eq(QStringLiteral("章Code"), t.shoCode);
        clearPhrases(c, ph, kBelowArticle);
    });
}

void Kaijo03(db::Connection& c, const KaijoTarget& t) {
    const int p = t.sentakuGyou + 1;
    composition::inOneTransaction(c, [&] {
        Where wn = scopeOf(t);
        wn.eq(QStringLiteral("種別"), QStringLiteral("3")).raw(QStringLiteral("順番 > ?"), {t.sentakuGyou});
        const std::optional<int> n = firstNumber(c, kJo, wn);

        Where rows = scopeOf(t);
        rows.eq(QStringLiteral("章Code"), t.shoCode).eq(QStringLiteral("条Code"), t.joCode);
        deleteRows(c, kJo, rows);
        deleteRows(c, kKou, rows);

        Where d = dictScope(t);
        d.eq(QStringLiteral("章Code"), t.shoCode).eq(QStringLiteral("Code"), t.joCode);
        clearFlag(c, QStringLiteral("条"), d);

        closeOrder(c, kJo, scopeOf(t), p);
        if (n) closeNumbers(c, kJo, scopeOf(t), QStringLiteral("3"), *n);

        Where ph;
        ph.eq(QStringLiteral("規程Code"), t.kiteiCode)
            .eq(QStringLiteral("章Code"), t.shoCode)
            .eq(QStringLiteral("条Code"), t.joCode);
        clearPhrases(c, ph, kBelowArticle);
    });
}

void Kaijo04(db::Connection& c, const KaijoTarget& t) { removeBelowArticle(c, t, 4); }
void Kaijo05(db::Connection& c, const KaijoTarget& t) { removeBelowArticle(c, t, 5); }
void Kaijo06(db::Connection& c, const KaijoTarget& t) { removeBelowArticle(c, t, 6); }
void Kaijo07(db::Connection& c, const KaijoTarget& t) { removeBelowArticle(c, t, 7); }
