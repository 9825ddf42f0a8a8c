#include "composition/Copy.h"

#include <map>

#include "company/Levels.h"
#include "company/Schema.h"
#include "platform/db/Recordset.h"

namespace composition {

namespace {

using company::ElementKey;
using company::Kind;
using company::level;

bool inUpperTable(Kind kind) { return level(kind).orderedWithin == Kind::Title; }

class Planner {
public:
    Planner(db::Connection& c, const QString& kitei, const CopyStart& start)
        : m_c(c), m_kitei(kitei), m_upperOrder(start.upperOrder), m_lowerOrder(start.lowerOrder),
          m_articleBase(start.articleBase) {}

    // The element `top` itself (its chosen head row), or every chosen child of the level
    // under `key`, in Code order: each with its pieces, then its own chosen children.
    void walk(Kind kind, const ElementKey& key, bool top, QVariant number) {
        const company::Level& L = level(kind);
        db::Where chosen;
        chosen.raw(QStringLiteral("選択フラグ = 1"));
        db::Recordset heads;
        if (top) {
            db::Where w = key.dictionary(kind);
            if (L.inPieces) w.also(company::headPieces());
            w.also(chosen);
            heads = m_c.query(QStringLiteral("select * from ") + L.table + QStringLiteral(" where ") + w.sql +
                                  QStringLiteral(" Order by Cint(Code)"),
                              w.params);
        } else {
            heads = company::dictionaryChildHeads(m_c, kind, key, chosen);
        }
        for (int h = 0; h < heads.RecordCount(); ++h) {
            ElementKey own = key;
            own.setCode(kind, heads.valueAt(h, QStringLiteral("Code")).toString());
            const QString ketsugou = L.inPieces ? heads.valueAt(h, QStringLiteral("結合")).toString() : company::kSingleRow;
            if (ketsugou == company::kSingleRow) {
                add(kind, heads, h, own, number);
            } else if (company::isHeadPiece(ketsugou)) {
                const db::Recordset pieces = company::dictionaryPieces(m_c, kind, own);
                for (int p = 0; p < pieces.RecordCount(); ++p) add(kind, pieces, p, own, number);
            } else {
                // A numbered element without a row would break the numbering of its siblings.
                throw db::DbError(QStringLiteral("%1 %2 の結合 '%3' は先頭の行の値ではありません。")
                                      .arg(L.table, own.code(kind), ketsugou));
            }
            for (Kind child : company::children(kind)) {
                if (child == Kind::Article) {
                    // Articles are numbered through the whole regulation.
                    walk(child, own, false, QVariant(m_articleBase + 1));
                } else {
                    if (!inUpperTable(child) && inUpperTable(kind)) m_lowerOrder = 1;  // an article's rows start at 1
                    walk(child, own, false, QVariant(1));
                }
            }
            if (number.isValid()) number = number.toInt() + 1;
        }
    }

    CopyPlan plan;

private:
    // One composition row from row r of the dictionary rows rs: the columns the dictionary
    // table has are copied, the others take the values of an element that has none.
    void add(Kind kind, const db::Recordset& rs, int r, const ElementKey& key, const QVariant& number) {
        const company::Level& L = level(kind);
        const QStringList& have = dictionaryColumns(L.table);
        auto copied = [&](const QString& column, const QVariant& otherwise) {
            return have.contains(column) ? rs.valueAt(r, column) : otherwise;
        };
        const bool upper = inUpperTable(kind);
        QVariantList v;
        v.reserve(19);
        v << (upper ? m_upperOrder++ : m_lowerOrder++) << L.shubetsu << m_kitei << number;
        for (Kind k : {Kind::Chapter, Kind::Article, Kind::Paragraph, Kind::Item, Kind::Circled, Kind::Kana})
            v << key.code(k);
        v << copied(QStringLiteral("結合"), company::kSingleRow) << copied(QStringLiteral("改行"), 0)
          << copied(QStringLiteral("テンプレート"), company::kNoTemplate) << rs.valueAt(r, L.textColumn)
          << copied(QStringLiteral("変数語句"), 0) << copied(QStringLiteral("変数番号"), 0)
          << copied(QStringLiteral("変更フラグ"), 0) << rs.valueAt(r, QStringLiteral("文章形式Code"))
          << copied(QStringLiteral("正式名称"), QString());
        if (upper) {
            plan.upper.push_back(std::move(v));
            if (kind == Kind::Article) ++plan.articles;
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
    QString m_kitei;
    int m_upperOrder, m_lowerOrder, m_articleBase;
};

}  // namespace

CopyPlan planCopy(db::Connection& conn, company::Kind kind, const company::ElementKey& key, const CopyStart& start) {
    Planner p(conn, key.kiteiCode, start);
    p.walk(kind, key, true, start.number);
    return std::move(p.plan);
}

void writeRows(db::Connection& conn, const QString& table, const std::vector<QVariantList>& rows) {
    if (rows.empty()) return;
    const QStringList columns = company::tableColumns(table);
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    const QString sql = QStringLiteral("insert into ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(") values (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    for (const QVariantList& r : rows) conn.execute(sql, r);
}

}  // namespace composition
