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

    // The element `top` itself (chosen, as its first piece says), or every chosen child of the
    // level under `key`, in Code order: each with its pieces, then its own chosen children.
    void walk(Kind kind, const ElementKey& key, bool top, QVariant number) {
        const company::Level& L = level(kind);
        const ElementKey parent = top ? key.upTo(L.parent) : key;
        // Chosen when a piece of it is: the editors and the template set the flag on the head,
        // which need not be the first piece of an element whose 結合 no editor writes.
        db::Where piecesOf = kind == Kind::Title ? db::Where{} : parent.dictionaryWithin(kind, L.parent);
        piecesOf.raw(QStringLiteral("%1 = %2.%1").arg(db::quoted(company::ownCodeColumn()), db::quoted(L.table)))
            .raw(db::quoted(company::chosenColumn()) + QStringLiteral(" = 1"));
        if (kind == Kind::Title) piecesOf.eq(company::styleColumn(), parent.bunshoCode);
        db::Where chosen;
        chosen.raw(QStringLiteral("exists (select 1 from %1 as %2 where %3)")
                       .arg(db::quoted(L.table), db::quoted(QStringLiteral("piece")), piecesOf.sql),
                   piecesOf.params);
        if (top) chosen.eq(company::ownCodeColumn(), key.code(kind));
        const db::Recordset heads = company::dictionaryChildHeads(m_c, kind, parent, chosen);
        // A numbered element without a row would leave a gap in its siblings' numbers.
        if (top && heads.isEmpty())
            throw db::DbError(QStringLiteral("%1 %2 は辞書にありません。").arg(L.table, key.code(kind)));
        for (int h = 0; h < heads.RecordCount(); ++h) {
            ElementKey own = key;
            own.setCode(kind, heads.valueAt(h, company::ownCodeColumn()).toString());
            if (!L.inPieces) {
                add(kind, heads, h, own, number);
            } else {
                // Every piece once, in the order every reader takes them, numbered afresh: an
                // element whose 結合 no editor writes (another program's file, an earlier
                // import) comes whole, as the editors list it.
                const db::Recordset pieces = company::dictionaryPieces(m_c, kind, own);
                for (int p = 0; p < pieces.RecordCount(); ++p)
                    add(kind, pieces, p, own, number, company::pieceKetsugou(p, pieces.RecordCount()));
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
    // table has are copied (a piece's 結合 as given), the others take the values of an element
    // that has none.
    void add(Kind kind, const db::Recordset& rs, int r, const ElementKey& key, const QVariant& number,
             const QString& piece = {}) {
        const company::Level& L = level(kind);
        const bool upper = inUpperTable(kind);
        std::vector<db::ColumnValue> values{{company::orderColumn(), upper ? m_upperOrder++ : m_lowerOrder++},
                                            {company::kindColumn(), L.shubetsu},
                                            {level(Kind::Title).codeColumn, m_kitei},
                                            {company::numberColumn(), number}};
        if (!piece.isEmpty()) values.push_back({company::pieceColumn(), piece});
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
