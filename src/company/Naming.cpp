#include "company/Naming.h"

#include <QHash>
#include <algorithm>
#include <map>

#include "company/Definitions.h"
#include "company/Markers.h"
#include "company/Schema.h"
#include "company/Sekoubi.h"
#include "company/Wording.h"
#include "platform/db/Recordset.h"
#include "platform/jptext/JpText.h"

namespace company {

namespace {

struct Element {
    Kind kind = Kind::Title;
    ElementKey key;  // its codes down to its kind
    bool operator==(const Element&) const = default;
};

size_t qHash(const Element& e, size_t seed = 0) noexcept { return qHashMulti(seed, int(e.kind), e.key); }

Element elementAt(Kind kind, const ElementKey& key) { return {kind, key.upTo(kind)}; }

// The levels whose texts name and define: the preamble and the 項 and below. A chapter's or an
// article's heading is printed as a heading and defines nothing.
bool readsText(Kind kind) { return kind == Kind::Preamble || contains(Kind::Paragraph, kind); }

// Whether `e` is `outer` or stands inside it (both of one writing style).
bool inside(const Element& outer, const Element& e) {
    if (e.key.kiteiCode != outer.key.kiteiCode || !contains(outer.kind, e.kind)) return false;
    std::vector<Kind> path = level(outer.kind).ancestors;
    path.push_back(outer.kind);
    return std::all_of(path.begin(), path.end(), [&](Kind a) {
        return a == Kind::Title || a == Kind::Preamble || e.key.code(a) == outer.key.code(a);
    });
}

// A regulation's composition in a writing style: its elements in document order (each at its
// first row), the 番号 of each, and the dictionary text of every piece of those that read text.
struct Composition {
    std::vector<Element> order;
    QHash<Element, int> at;
    QHash<Element, QVariant> number;
    QHash<Element, QString> text;
};

Composition readComposition(db::Connection& conn, const QString& style, const QString& kitei) {
    ElementKey regulation;
    regulation.bunshoCode = style;
    regulation.kiteiCode = kitei;
    const db::Where w = regulation.composition(Kind::Title, Scope::Subtree);
    Composition c;
    // The 項 and below follow their article, in their own order.
    QHash<Element, std::vector<Element>> belowArticle;
    std::vector<Element> upper;
    for (const QString& table : subtreeTables(Kind::Title)) {
        const db::Recordset rs = compositionRows(conn, table, w);
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const std::optional<Kind> kind = kindOf(rs.valueAt(r, kindColumn()).toString());
            if (!kind || *kind == Kind::Terminator) continue;
            ElementKey key = ElementKey::fromRow(rs, r);
            key.bunshoCode = style;
            key.kiteiCode = kitei;
            const Element e = elementAt(*kind, key);
            if (c.number.contains(e)) continue;  // a later piece
            c.number.insert(e, rs.valueAt(r, numberColumn()));
            if (contains(Kind::Paragraph, *kind))
                belowArticle[elementAt(Kind::Article, key)].push_back(e);
            else
                upper.push_back(e);
        }
    }
    for (const Element& e : upper) {
        c.order.push_back(e);
        if (e.kind == Kind::Article)
            for (const Element& b : belowArticle.value(e)) c.order.push_back(b);
    }
    for (int i = 0; i < int(c.order.size()); ++i) c.at.insert(c.order[size_t(i)], i);
    for (Kind kind : treeKinds()) {
        if (!readsText(kind)) continue;
        const Level& l = level(kind);
        const db::Where d = regulation.dictionaryWithin(kind, Kind::Title);
        const db::Recordset rs = conn.query(
            QStringLiteral("select * from ") + db::quoted(l.table) + QStringLiteral(" where ") + d.sql +
                (l.inPieces ? QStringLiteral(" Order by ") + pieceOrderTerm() : QString()),
            d.params);
        for (int r = 0; r < rs.RecordCount(); ++r) {
            ElementKey key = ElementKey::fromRow(rs, r);
            key.bunshoCode = style;
            key.kiteiCode = kitei;
            if (kind != Kind::Preamble) key.setCode(kind, rs.valueAt(r, ownCodeColumn()).toString());
            const Element e = elementAt(kind, key);
            if (c.at.contains(e)) c.text[e] += rs.valueAt(r, l.textColumn).toString();
        }
    }
    return c;
}

// The designation of an element numbered `number` at its level, as the documents print it:
// 第N章 … 第N号, ① …, イ …; the number itself where no symbol stands for it.
QString designation(Kind kind, const QVariant& number) {
    const QString n = number.toString().trimmed();
    if (kind == Kind::Circled || kind == Kind::Kana) {
        bool ok = false;
        const int v = n.toInt(&ok);
        const QString symbol = !ok ? QString() : kind == Kind::Circled ? jptext::maruLabel(v) : jptext::irohaLabel(v);
        return symbol.isEmpty() ? n : symbol;
    }
    return QStringLiteral("第") + jptext::toFullWidthDigits(n) + level(kind).caption;
}

// An element named by the numbers its composition gives it, from its article (its chapter for
// a chapter) down, and the Codes of its row view.
QString printedName(const Composition& c, const Element& e) {
    if (e.kind == Kind::Preamble) return level(Kind::Preamble).caption;
    std::vector<Kind> levels;
    for (Kind a : level(e.kind).ancestors)
        if (a != Kind::Title && a != Kind::Chapter) levels.push_back(a);
    levels.push_back(e.kind);
    QString out;
    for (Kind a : levels) {
        const QVariant n = c.number.value(elementAt(a, e.key));
        if (!n.toString().trimmed().isEmpty()) out += designation(a, n);
    }
    return out + gridCodes(e.kind, e.key);
}

}  // namespace

std::vector<Naming> namedBy(db::Connection& conn, Kind kind, const ElementKey& key) {
    const Element x = elementAt(kind, key);
    const QString style = key.bunshoCode;
    std::map<QString, Composition> read;
    auto compositionOf = [&](const QString& kitei) -> const Composition& {
        auto it = read.find(kitei);
        if (it == read.end()) it = read.emplace(kitei, readComposition(conn, style, kitei)).first;
        return it->second;
    };
    const Composition& own = compositionOf(key.kiteiCode);
    if (!own.at.contains(x)) return {};

    // Why each element names x, in the order found; the elements by regulation.
    QHash<Element, QStringList> why;
    auto add = [&](const Element& e, const QString& reason) {
        QStringList& w = why[e];
        if (!w.contains(reason)) w << reason;
    };

    // By reference: a row pointing at x or inside it, whose marker stands in a kept element.
    db::Where pointing;
    pointing.eq(referenceTargetColumn(Kind::Title), key.kiteiCode);
    const db::Recordset refs = conn.query(QStringLiteral("select * from %1 where ").arg(db::quoted(referenceTable())) +
                                              pointing.sql + QStringLiteral(" Order by ID"),
                                          pointing.params);
    for (int r = 0; r < refs.RecordCount(); ++r) {
        const std::optional<Kind> targetKind =
            kindOf(refs.valueAt(r, referenceTargetPrefix() + kindColumn()).toString());
        ElementKey target = ElementKey::referenceTarget(refs, r);
        target.bunshoCode = style;
        if (!targetKind || !inside(x, elementAt(*targetKind, target))) continue;
        const std::optional<Kind> ownerKind = kindOf(refs.valueAt(r, rowKindColumn()).toString());
        if (!ownerKind) continue;
        ElementKey ownerKey = ElementKey::fromRow(refs, r);
        ownerKey.bunshoCode = style;
        const Element owner = elementAt(*ownerKind, ownerKey);
        if (inside(x, owner) || !compositionOf(ownerKey.kiteiCode).at.contains(owner)) continue;
        if (markerStandsIn(conn, *ownerKind, owner.key, refMarker(refs.valueAt(r, variableCodeColumn()).toString())))
            add(owner, QStringLiteral("参照"));
    }

    // By wording: a later 項 (号) of x's parent, or what stands in one, worded against the kept
    // ones before it, x among them.
    if (kind == Kind::Paragraph || kind == Kind::Item) {
        const Kind parent = level(kind).parent;
        std::vector<Element> siblings;
        for (const Element& e : own.order)
            if (e.kind == kind && e.key.upTo(parent) == x.key.upTo(parent)) siblings.push_back(e);
        const auto xAt = std::find(siblings.begin(), siblings.end(), x) - siblings.begin();
        for (const Element& e : own.order) {
            if (!contains(kind, e.kind)) continue;
            const auto counted = std::find(siblings.begin(), siblings.end(), elementAt(kind, e.key)) - siblings.begin();
            if (counted <= xAt || counted == qsizetype(siblings.size())) continue;
            for (const WordedAgainst& w : wordingsAgainstThoseBefore(own.text.value(e))) {
                if (w.level != kind) continue;
                const int named = w.named(int(counted));
                // 前各項 still reads right while another one before it is left.
                if (counted - named > xAt || (w.every && named > 1)) continue;
                add(e, QStringLiteral("「%1」").arg(w.words));
            }
        }
    }

    // By a term defined in x or inside it, used in a kept text of the regulation that does not
    // define it again.
    for (const Element& d : own.order) {
        if (!readsText(d.kind) || !inside(x, d)) continue;
        for (const Definition& def : definitionsIn(own.text.value(d))) {
            for (const Element& u : own.order) {
                if (!readsText(u.kind) || inside(x, u)) continue;
                const QString& text = own.text.value(u);
                if (!text.contains(def.term) || defines(text, def.term)) continue;
                if (def.inArticle && u.key.joCode != d.key.joCode) continue;
                add(u, QStringLiteral("「%1」の定義").arg(def.term));
            }
        }
    }

    std::vector<Element> naming;
    for (auto it = why.cbegin(); it != why.cend(); ++it) naming.push_back(it.key());
    std::sort(naming.begin(), naming.end(), [&](const Element& a, const Element& b) {
        const bool aOwn = a.key.kiteiCode == key.kiteiCode, bOwn = b.key.kiteiCode == key.kiteiCode;
        if (aOwn != bOwn) return aOwn;
        if (a.key.kiteiCode != b.key.kiteiCode) return a.key.kiteiCode < b.key.kiteiCode;
        const Composition& c = compositionOf(a.key.kiteiCode);
        return c.at.value(a) < c.at.value(b);
    });
    std::vector<Naming> out;
    for (const Element& e : naming) {
        QString name = printedName(compositionOf(e.key.kiteiCode), e);
        if (e.key.kiteiCode != key.kiteiCode)
            name = kiteiDisplayName(conn, style, e.key.kiteiCode) + QStringLiteral(" ") + name;
        out.push_back({e.kind, e.key, why.value(e), name});
    }
    return out;
}

}  // namespace company
