#include "composition/Compose.h"

#include <optional>

#include "company/Levels.h"
#include "composition/KiteiList.h"
#include "composition/Tuika.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/db/Where.h"

namespace composition {

namespace {

using company::ElementKey;
using company::Kind;
using company::Scope;
using company::level;

// A composition row after which an insertion goes.
struct Anchor {
    bool found = false;
    int junban = 0;
    QString kind;    // 種別
    ElementKey key;  // the codes it shows
};

class Composer {
public:
    Composer(db::Connection& c, const QString& bunsho, const QString& kitei) : m_c(c) {
        m_root.bunshoCode = bunsho;
        m_root.kiteiCode = kitei;
    }

    const ElementKey& root() const { return m_root; }

    // The elements of a level under the parent named by key, in Code order, each followed by
    // its own children; the first refusal stops it and is returned.
    InsertOutcome compose(Kind kind, const ElementKey& parent) {
        for (const QString& code : headCodes(kind, parent)) {
            ElementKey own = parent;
            own.setCode(kind, code);
            if (!present(kind, own))
                if (InsertOutcome refused = place(kind, parent, code)) return refused;
            for (Kind child : company::children(kind))
                if (InsertOutcome refused = compose(child, own)) return refused;
        }
        return {};
    }

    // Inserts the element after the last row of the sibling before it in Code order that the
    // composition holds, or after its parent's own rows when there is none.
    InsertOutcome place(Kind kind, const ElementKey& parent, const QString& code) {
        const QStringList codes = headCodes(kind, parent);
        Anchor a;
        for (int i = static_cast<int>(codes.indexOf(code)) - 1; i >= 0 && !a.found; --i) {
            ElementKey sibling = parent;
            sibling.setCode(kind, codes[i]);
            if (present(kind, sibling)) a = lastRow(kind, sibling.composition(kind, Scope::Subtree));
        }
        if (!a.found) a = parentEnd(kind, parent);
        return insertAfter(kind, a, parent, code);
    }

private:
    // The Codes of a level's elements (their head rows) under the parent, in Code order.
    QStringList headCodes(Kind kind, const ElementKey& parent) {
        const db::Recordset rs = company::dictionaryChildHeads(m_c, kind, parent);
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, company::ownCodeColumn()).toString();
        return out;
    }

    bool present(Kind kind, const ElementKey& own) {
        return db::exists(m_c, level(kind).compositionTable, own.composition(kind, Scope::Element));
    }

    // The last row (largest 順番) of the rows of the level's table that the condition selects.
    Anchor lastRow(Kind kind, const db::Where& w) {
        const db::Recordset rs =
            m_c.query(QStringLiteral("select * from ") + db::quoted(level(kind).compositionTable) + QStringLiteral(" where ") +
                          w.sql +
                          QStringLiteral(" Order by Cint(%1) desc, ID desc limit 1").arg(db::quoted(company::orderColumn())),
                      w.params);
        Anchor a;
        if (rs.isEmpty()) return a;
        a.found = true;
        a.junban = rs.valueAt(0, company::orderColumn()).toInt();
        a.kind = rs.valueAt(0, company::kindColumn()).toString();
        a.key = ElementKey::fromRow(rs, 0);
        a.key.kiteiCode = m_root.kiteiCode;
        return a;
    }

    // The parent's own last row, after which a first child goes: the title row or the last
    // preamble piece for a chapter or the preamble, the chapter row for an article, the last
    // piece of the paragraph, item or circled sub-item below the article; none for a
    // paragraph (a new first paragraph goes to the top of its article).
    Anchor parentEnd(Kind kind, const ElementKey& parent) {
        const company::Level& L = level(kind);
        if (L.parent == Kind::Title) {
            db::Where w = m_root.composition(Kind::Title, Scope::Subtree);
            QVariantList heads{company::kindCode(Kind::Title)};
            if (kind == Kind::Chapter) heads << company::kindCode(Kind::Preamble);
            w.in(company::kindColumn(), heads);
            return lastRow(kind, w);
        }
        if (L.rowView != level(L.parent).rowView) return Anchor{};
        return lastRow(kind, parent.composition(L.parent, Scope::Element));
    }

    InsertOutcome insertAfter(Kind kind, const Anchor& a, const ElementKey& parent, const QString& code) {
        std::optional<Kind> rowKind = company::kindOf(a.kind);
        Insertion insertion{kind, false};
        InsertTarget t;
        static_cast<ElementKey&>(t) = a.key;
        t.sentakuGyou = a.found ? a.junban - 1 : 0;
        if (!a.found && kind == Kind::Paragraph) {
            // The article's first paragraph: the action of its paragraph rows that needs none.
            rowKind = Kind::Paragraph;
            insertion.articleTop = true;
            static_cast<ElementKey&>(t) = parent;
        }
        const InsertAction* action = rowKind ? insertActionOf(*rowKind, insertion) : nullptr;
        if (!action || (!a.found && !insertion.articleTop))
            throw db::DbError(QStringLiteral("%1 %2 を追加する位置がありません。").arg(level(kind).caption, code));
        return action->procedure(m_c, t, code);
    }

    db::Connection& m_c;
    ElementKey m_root;
};

}  // namespace

InsertOutcome insertInPlace(db::Connection& conn, const company::ElementKey& element, company::Kind kind) {
    Composer c(conn, element.bunshoCode, element.kiteiCode);
    return c.place(kind, element.upTo(level(kind).parent), element.code(kind));
}

InsertOutcome composeWholeRegulation(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    putOnList(conn, bunsho, kitei);
    Composer c(conn, bunsho, kitei);
    for (Kind kind : company::children(Kind::Title))
        if (InsertOutcome refused = c.compose(kind, c.root())) return refused;
    return {};
}

}  // namespace composition
