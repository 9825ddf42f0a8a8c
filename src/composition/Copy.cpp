#include "composition/Copy.h"

#include <map>

#include "company/Levels.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"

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
        chosen.raw(db::quoted(company::chosenColumn()) + QStringLiteral(" = 1"));
        db::Recordset heads;
        if (top) {
            db::Where w = key.dictionary(kind);
            if (L.inPieces) w.also(company::headPieces());
            w.also(chosen);
            heads = m_c.query(QStringLiteral("select * from ") + db::quoted(L.table) + QStringLiteral(" where ") + w.sql +
                                  QStringLiteral(" Order by Cint(%1)").arg(db::quoted(company::ownCodeColumn())),
                              w.params);
            // A numbered element without a row would leave a gap in its siblings' numbers.
            if (heads.isEmpty())
                throw db::DbError(QStringLiteral("%1 %2 は辞書にありません。").arg(L.table, key.code(kind)));
        } else {
            heads = company::dictionaryChildHeads(m_c, kind, key, chosen);
        }
        for (int h = 0; h < heads.RecordCount(); ++h) {
            ElementKey own = key;
            own.setCode(kind, heads.valueAt(h, company::ownCodeColumn()).toString());
            const QString ketsugou = L.inPieces ? heads.valueAt(h, company::pieceColumn()).toString() : company::kSingleRow;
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
        const bool upper = inUpperTable(kind);
        std::vector<db::ColumnValue> values{{company::orderColumn(), upper ? m_upperOrder++ : m_lowerOrder++},
                                            {company::kindColumn(), L.shubetsu},
                                            {level(Kind::Title).codeColumn, m_kitei},
                                            {company::numberColumn(), number}};
        static const QStringList codeColumns = company::elementCodeColumns();
        const QStringList codes = key.codes();
        for (qsizetype i = 0; i < codeColumns.size(); ++i) values.push_back({codeColumns[i], codes[i]});
        db::CopiedRow row = copierOf(kind).row(rs, r, values);
        if (upper) {
            plan.upper.push_back(std::move(row));
            if (kind == Kind::Article) ++plan.articles;
        } else {
            plan.lower.push_back(std::move(row));
        }
    }

    // The copier of the level's dictionary rows into its composition table: the text into
    // 本文; where the dictionary table has no such column, the values of an element that
    // has none (one row, no line break, no template, no variables, unchanged, no formal name).
    const db::RowCopier& copierOf(Kind kind) {
        auto it = m_copiers.find(kind);
        if (it == m_copiers.end()) {
            const company::Level& L = level(kind);
            db::RowCopy copy{.table = L.table,
                             .targetTable = L.compositionTable,
                             .renamed = {{company::lineTextColumn(), L.textColumn}},
                             .otherwise = {{company::pieceColumn(), company::kSingleRow},
                                           {company::lineBreakColumn(), 0},
                                           {company::templateColumn(), company::kNoTemplate},
                                           {company::hasPhrasesColumn(), 0},
                                           {company::hasReferencesColumn(), 0},
                                           {company::changedColumn(), 0},
                                           {company::formalNameColumn(), QString()}}};
            it = m_copiers.emplace(kind, db::RowCopier(m_c, m_c, std::move(copy))).first;
        }
        return it->second;
    }

    std::map<Kind, db::RowCopier> m_copiers;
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

void writeRows(db::Connection& conn, const QString& table, const std::vector<db::CopiedRow>& rows) {
    db::writeRows(conn, table, rows);
}

}  // namespace composition
