#include "composition/Copy.h"

#include <map>
#include <stdexcept>

#include "company/schema.h"
#include "composition/levelFacts.h"
#include "platform/db/Recordset.h"

namespace composition {

const LevelFacts& levelFacts(const QString& kind) {
    static const QString sho = QStringLiteral("章Code"), jo = QStringLiteral("条Code"), kou = QStringLiteral("項Code"),
                         gou = QStringLiteral("号Code"), maru = QStringLiteral("号の細分丸Code");
    static const std::vector<LevelFacts> all = {
        {QStringLiteral("10"), QStringLiteral("前文"), QStringLiteral("前文"), QStringLiteral("前文"), QString(), {}, true,
         QStringLiteral("70"), true, QString()},
        {QStringLiteral("2"), QStringLiteral("章"), QStringLiteral("章"), QStringLiteral("章"), sho, {}, false,
         QStringLiteral("70"), true, QStringLiteral("3")},
        {QStringLiteral("3"), QStringLiteral("条"), QStringLiteral("条"), QStringLiteral("条"), jo, {sho}, false,
         QStringLiteral("7000"), true, QStringLiteral("4")},
        {QStringLiteral("4"), QStringLiteral("項"), QStringLiteral("項"), QStringLiteral("項"), kou, {sho, jo}, true,
         QStringLiteral("70"), false, QStringLiteral("5")},
        {QStringLiteral("5"), QStringLiteral("号"), QStringLiteral("号"), QStringLiteral("号"), gou, {sho, jo, kou}, true,
         QStringLiteral("70"), false, QStringLiteral("6")},
        {QStringLiteral("6"), QStringLiteral("号の細分丸"), QStringLiteral("号の細分丸"), QStringLiteral("①～⑳"), maru,
         {sho, jo, kou, gou}, true, QStringLiteral("70"), false, QStringLiteral("7")},
        {QStringLiteral("7"), QStringLiteral("号の細分イロハ"), QStringLiteral("号の細分イロハ"), QStringLiteral("イ～ネ"),
         QStringLiteral("号の細分イロハCode"), {sho, jo, kou, gou, maru}, true, QStringLiteral("70"), false, QString()},
    };
    for (const LevelFacts& l : all)
        if (l.kind == kind) return l;
    throw std::logic_error("unknown level");
}

const QString& compositionTable(bool upper) {
    static const QString u = QStringLiteral("作成データ補助～条"), l = QStringLiteral("作成データ補助項～");
    return upper ? u : l;
}

namespace {

// The code columns of a composition row, in order.
const QStringList& codeColumns() {
    static const QStringList c = {QStringLiteral("章Code"), QStringLiteral("条Code"), QStringLiteral("項Code"),
                                  QStringLiteral("号Code"), QStringLiteral("号の細分丸Code"),
                                  QStringLiteral("号の細分イロハCode")};
    return c;
}

class Planner {
public:
    Planner(db::Connection& c, const QString& bunsho, const QString& kitei, const CopyStart& start)
        : m_c(c), m_bunsho(bunsho), m_kitei(kitei), m_upperOrder(start.upperOrder), m_lowerOrder(start.lowerOrder),
          m_articleBase(start.articleBase) {}

    // The chosen heads of a level under path (only the given Code when code is not null),
    // in Code order, each with its pieces and then its chosen children.
    void walk(const LevelFacts& L, const QStringList& path, const QString* code, QVariant number) {
        QString sql = QStringLiteral("select * from ") + L.table + QStringLiteral(" where 文章形式Code = ? and 規程Code = ?");
        QVariantList params{m_bunsho, m_kitei};
        for (int i = 0; i < L.parents.size(); ++i) {
            sql += QStringLiteral(" and ") + L.parents[i] + QStringLiteral(" = ?");
            params << path.value(i);
        }
        if (code) {
            sql += QStringLiteral(" and Code = ?");
            params << *code;
        }
        sql += QStringLiteral(" and 選択フラグ = 1");
        if (L.pieces) sql += QStringLiteral(" and 結合 <= '1'");
        sql += QStringLiteral(" Order by Cint(Code)");
        const db::Recordset heads = m_c.query(sql, params);
        const QString childKind = L.child;
        for (int h = 0; h < heads.RecordCount(); ++h) {
            const QString own = heads.valueAt(h, QStringLiteral("Code")).toString();
            QStringList ownPath = path.mid(0, L.parents.size());
            if (!L.codeColumn.isEmpty()) ownPath << own;
            if (!L.pieces) {
                add(L, heads, h, ownPath, number);
            } else {
                const QString ketsugou = heads.valueAt(h, QStringLiteral("結合")).toString();
                if (ketsugou == QLatin1String("0")) {
                    add(L, heads, h, ownPath, number);
                } else if (ketsugou == QLatin1String("1")) {
                    QString psql = QStringLiteral("select * from ") + L.table +
                                   QStringLiteral(" where 文章形式Code = ? and 規程Code = ?");
                    QVariantList pparams{m_bunsho, m_kitei};
                    for (int i = 0; i < L.parents.size(); ++i) {
                        psql += QStringLiteral(" and ") + L.parents[i] + QStringLiteral(" = ?");
                        pparams << path.value(i);
                    }
                    psql += QStringLiteral(" and Code = ? Order by Cint(結合)");
                    pparams << own;
                    const db::Recordset pieces = m_c.query(psql, pparams);
                    for (int p = 0; p < pieces.RecordCount(); ++p) add(L, pieces, p, ownPath, number);
                } else {
                    throw db::DbError(QStringLiteral("%1 %2 の結合 '%3' は先頭の行の値ではありません。")
                                          .arg(L.table, own, ketsugou));
                }
            }
            if (!childKind.isEmpty()) {
                const LevelFacts& C = levelFacts(childKind);
                if (C.kind == QLatin1String("3")) {
                    // Articles are numbered through the whole regulation.
                    walk(C, ownPath, nullptr, QVariant(m_articleBase + 1));
                } else {
                    if (C.kind == QLatin1String("4")) m_lowerOrder = 1;  // an article's rows start at 1
                    walk(C, ownPath, nullptr, QVariant(1));
                }
            }
            if (number.isValid()) number = number.toInt() + 1;
        }
    }

    CopyPlan plan;

private:
    // One composition row from row r of the dictionary rows rs.
    void add(const LevelFacts& L, const db::Recordset& rs, int r, const QStringList& path, const QVariant& number) {
        const QStringList& have = dictionaryColumns(L.table);
        auto copied = [&](const QString& column, const QVariant& otherwise) {
            return have.contains(column) ? rs.valueAt(r, column) : otherwise;
        };
        QVariantList v;
        v.reserve(19);
        v << (L.upper ? m_upperOrder++ : m_lowerOrder++) << L.kind << m_kitei << number;
        for (int i = 0; i < codeColumns().size(); ++i) v << path.value(i, QString());
        v << copied(QStringLiteral("結合"), QStringLiteral("0")) << copied(QStringLiteral("改行"), 0)
          << copied(QStringLiteral("テンプレート"), QStringLiteral("0")) << rs.valueAt(r, L.textColumn)
          << copied(QStringLiteral("変数語句"), 0) << copied(QStringLiteral("変数番号"), 0)
          << copied(QStringLiteral("変更フラグ"), 0) << rs.valueAt(r, QStringLiteral("文章形式Code"))
          << copied(QStringLiteral("正式名称"), QString());
        if (L.upper) {
            plan.upper.push_back(std::move(v));
            if (L.kind == QLatin1String("3")) ++plan.articles;
        } else {
            plan.lower.push_back(std::move(v));
        }
    }

    static const QStringList& dictionaryColumns(const QString& table) {
        static std::map<QString, QStringList> cache;
        auto it = cache.find(table);
        if (it == cache.end()) it = cache.emplace(table, company::tableColumns(table)).first;
        return it->second;
    }

    db::Connection& m_c;
    QString m_bunsho, m_kitei;
    int m_upperOrder, m_lowerOrder, m_articleBase;
};

}  // namespace

CopyPlan planCopy(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& kind,
                  const QStringList& path, const QString& code, const CopyStart& start) {
    Planner p(conn, bunsho, kitei, start);
    const LevelFacts& L = levelFacts(kind);
    p.walk(L, path, &code, start.number);
    return std::move(p.plan);
}

void writeRows(db::Connection& conn, const QString& table, const std::vector<QVariantList>& rows) {
    if (rows.empty()) return;
    const QString sql = QStringLiteral("insert into ") + table +
                        QStringLiteral(" (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                                       "号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, "
                                       "変更フラグ, 文章形式Code, 正式名称) values "
                                       "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const QVariantList& r : rows) conn.execute(sql, r);
}

}  // namespace composition
