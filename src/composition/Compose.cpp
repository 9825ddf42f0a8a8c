#include "composition/Compose.h"

#include "composition/KiteiList.h"
#include "composition/Tuika.h"
#include "composition/levelFacts.h"
#include "platform/db/Recordset.h"

namespace composition {

namespace {

const QStringList& codeColumns() {
    static const QStringList c = {QStringLiteral("章Code"), QStringLiteral("条Code"), QStringLiteral("項Code"),
                                  QStringLiteral("号Code"), QStringLiteral("号の細分丸Code"),
                                  QStringLiteral("号の細分イロハCode")};
    return c;
}

// A composition row after which an insertion goes.
struct Anchor {
    bool found = false;
    int junban = 0;
    QString kind;
    QStringList codes;  // 章Code .. 号の細分イロハCode
};

class Composer {
public:
    Composer(db::Connection& c, const QString& bunsho, const QString& kitei) : m_c(c), m_bunsho(bunsho), m_kitei(kitei) {}

    void preamble() {
        const LevelFacts& L = levelFacts(QStringLiteral("10"));
        if (headCodes(L, {}).isEmpty() || present(L, {})) return;
        check(place(L, {}, QStringLiteral("01")));
    }

    static void check(const InsertOutcome& out) {
        if (out.refused()) throw db::DbError(out.refusal);
    }

    // The elements of a level under the parent named by path, in Code order, each followed
    // by its own children.
    void level(const QString& kind, const QStringList& path) {
        const LevelFacts& L = levelFacts(kind);
        for (const QString& code : headCodes(L, path)) {
            const QStringList own = path + QStringList{code};
            if (!present(L, own)) check(place(L, path, code));
            if (!L.child.isEmpty()) level(L.child, own);
        }
    }

    // Inserts the element after the last row of the sibling before it in Code order that the
    // composition holds, or after its parent's own rows when there is none.
    InsertOutcome place(const LevelFacts& L, const QStringList& path, const QString& code) {
        if (L.kind == QLatin1String("10")) return insertAfter(L, lastRow(true, QStringLiteral("種別 = '1'"), {}), {}, code);
        const QStringList codes = headCodes(L, path);
        Anchor a;
        for (int i = codes.indexOf(code) - 1; i >= 0 && !a.found; --i)
            if (present(L, path + QStringList{codes[i]})) a = blockEnd(L, path + QStringList{codes[i]});
        if (!a.found) a = parentEnd(L, path);
        return insertAfter(L, a, path, code);
    }

private:
    // The Codes of a level's elements (their head rows) under path, in Code order.
    QStringList headCodes(const LevelFacts& L, const QStringList& path) {
        QString sql = QStringLiteral("select Code from ") + L.table + QStringLiteral(" where 文章形式Code = ? and 規程Code = ?");
        QVariantList params{m_bunsho, m_kitei};
        for (int i = 0; i < L.parents.size(); ++i) {
            sql += QStringLiteral(" and ") + L.parents[i] + QStringLiteral(" = ?");
            params << path.value(i);
        }
        if (L.pieces) sql += QStringLiteral(" and 結合 <= '1'");
        const db::Recordset rs = m_c.query(sql + QStringLiteral(" Order by Cint(Code)"), params);
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, 0).toString();
        return out;
    }

    // The condition on the code columns down to the given codes, and the composition scope.
    void scope(const QStringList& codes, QString& sql, QVariantList& params) {
        sql = QStringLiteral("文章形式Code = ? and 規程Code = ?");
        params = {m_bunsho, m_kitei};
        for (int i = 0; i < codes.size(); ++i) {
            sql += QStringLiteral(" and ") + codeColumns()[i] + QStringLiteral(" = ?");
            params << codes[i];
        }
    }

    bool present(const LevelFacts& L, const QStringList& own) {
        QString sql;
        QVariantList params;
        scope(own, sql, params);
        return m_c.scalar(QStringLiteral("select count(*) from ") + compositionTable(L.upper) + QStringLiteral(" where ") +
                              sql + QStringLiteral(" and 種別 = ?"),
                          params + QVariantList{L.kind})
                   .toInt() > 0;
    }

    // The last row (largest 順番) of the rows of the table that match the codes and a term.
    Anchor lastRow(bool upper, const QString& term, const QStringList& codes) {
        QString sql;
        QVariantList params;
        scope(codes, sql, params);
        if (!term.isEmpty()) sql += QStringLiteral(" and ") + term;
        const db::Recordset rs = m_c.query(QStringLiteral("select 順番, 種別, ") + codeColumns().join(QStringLiteral(", ")) +
                                               QStringLiteral(" from ") + compositionTable(upper) +
                                               QStringLiteral(" where ") + sql +
                                               QStringLiteral(" Order by Cint(順番) desc, ID desc limit 1"),
                                           params);
        Anchor a;
        if (rs.isEmpty()) return a;
        a.found = true;
        a.junban = rs.valueAt(0, 0).toInt();
        a.kind = rs.valueAt(0, 1).toString();
        for (int i = 0; i < codeColumns().size(); ++i) a.codes << rs.valueAt(0, 2 + i).toString();
        return a;
    }

    // The last row of an element's block: the element and everything below it.
    Anchor blockEnd(const LevelFacts& L, const QStringList& own) { return lastRow(L.upper, QString(), own); }

    // The last row of the parent's own rows, after which a first child goes: the title or
    // the last preamble piece for a chapter, the chapter row for an article, the last piece
    // of the paragraph, item or circled sub-item below the article; none for a paragraph
    // (a new first paragraph goes to the top of its article).
    Anchor parentEnd(const LevelFacts& L, const QStringList& path) {
        if (L.kind == QLatin1String("2")) return lastRow(true, QStringLiteral("種別 in ('1', '10')"), {});
        if (L.kind == QLatin1String("4")) return Anchor{};
        const QString parentKind = QString::number(L.kind.toInt() - 1);
        return lastRow(L.kind == QLatin1String("3"), QStringLiteral("種別 = '%1'").arg(parentKind), path);
    }

    InsertOutcome insertAfter(const LevelFacts& L, const Anchor& a, const QStringList& path, const QString& code) {
        InsertTarget t;
        t.bunshoCode = m_bunsho;
        t.kiteiCode = m_kitei;
        QString rowKind = a.kind;
        QString insertKind = L.kind;
        QStringList codes = a.codes;
        if (!a.found && L.kind == QLatin1String("4")) {
            // The article's first paragraph: the action of its paragraph rows that needs none.
            rowKind = QStringLiteral("4");
            insertKind = QStringLiteral("0");
            codes = path;
        }
        const InsertAction* action = insertActionOf(rowKind, insertKind);
        if (!action || (!a.found && insertKind != QLatin1String("0")))
            throw db::DbError(QStringLiteral("%1 %2 を追加する位置がありません。").arg(L.caption, code));
        t.shoCode = codes.value(0);
        t.joCode = codes.value(1);
        t.kouCode = codes.value(2);
        t.gouCode = codes.value(3);
        t.maruCode = codes.value(4);
        t.irohaCode = codes.value(5);
        t.sentakuGyou = a.found ? a.junban - 1 : 0;
        return action->procedure(m_c, t, code);
    }

    db::Connection& m_c;
    QString m_bunsho, m_kitei;
};

}  // namespace

InsertOutcome insertInPlace(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& kind,
                            const QStringList& codes) {
    const LevelFacts& L = levelFacts(kind);
    Composer c(conn, bunsho, kitei);
    const QStringList path = codes.mid(0, L.parents.size());
    return c.place(L, path, L.codeColumn.isEmpty() ? QStringLiteral("01") : codes.value(L.parents.size()));
}

void composeWholeRegulation(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    putOnList(conn, bunsho, kitei);
    Composer c(conn, bunsho, kitei);
    c.preamble();
    c.level(QStringLiteral("2"), {});
}

}  // namespace composition
