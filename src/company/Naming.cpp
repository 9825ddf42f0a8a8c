#include "company/Naming.h"

#include <QHash>
#include <algorithm>
#include <map>

#include "company/Definitions.h"
#include "company/Designation.h"
#include "company/Markers.h"
#include "company/OneCode.h"
#include "company/Schema.h"
#include "company/WayOut.h"
#include "globals/Checks.h"
#include "platform/db/Recordset.h"

namespace company {

namespace {

Element elementAt(Kind kind, const ElementKey& key) { return {kind, key.upTo(kind)}; }

// A regulation's composition in a writing style: its elements in document order (each at its
// first row), the 番号 of each, and the dictionary text of every piece of each.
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
    Composition c;
    // The 項 and below follow their article, in their own order.
    QHash<Element, std::vector<Element>> belowArticle;
    std::vector<Element> upper;
    for (const ComposedRow& row : composedRows(conn, regulation)) {
        const Element e{row.kind, row.key};
        if (c.number.contains(e)) continue;  // a later piece
        c.number.insert(e, row.number);
        if (contains(Kind::Paragraph, row.kind))
            belowArticle[elementAt(Kind::Article, row.key)].push_back(e);
        else
            upper.push_back(e);
    }
    for (const Element& e : upper) {
        c.order.push_back(e);
        if (e.kind == Kind::Article)
            for (const Element& b : belowArticle.value(e)) c.order.push_back(b);
    }
    for (int i = 0; i < int(c.order.size()); ++i) c.at.insert(c.order[size_t(i)], i);
    for (Kind kind : treeKinds()) {
        if (kind == Kind::Title) continue;
        for (const auto& [key, text] : dictionaryTexts(conn, kind, regulation))
            if (const Element e{kind, key}; c.at.contains(e)) c.text.insert(e, text);
    }
    return c;
}

// The composition as the way out reads it (company/WayOut.h): its preamble and chapters down to
// its kana sub-items, in document order, each with its text as the dictionary holds it.
Tree treeOf(const Composition& c) {
    std::vector<TreeElement> inOrder;
    for (const Element& e : c.order) inOrder.push_back({e.kind, e.key, c.text.value(e)});
    return company::treeOf(std::move(inOrder));
}

// An element named by the numbers its composition gives it (numberedName), and the Codes of
// its row view.
QString printedName(const Composition& c, const Element& e) {
    if (e.kind == Kind::Preamble) return level(Kind::Preamble).caption;
    return numberedName(
               e.kind, [&](Kind a) { return c.number.value(elementAt(a, e.key)); },
               e.kind == Kind::Chapter ? c.text.value(e) : QString()) +
           gridCodes(e.kind, e.key);
}

// The regulations composed in a writing style, by Code.
QStringList composedRegulations(db::Connection& conn, const QString& style) {
    const db::Recordset rs = conn.query(QStringLiteral("select distinct %1 from %2 where %3 = ? Order by %1")
                                            .arg(db::quoted(regulationColumn()), db::quoted(upperTable()), db::quoted(styleColumn())),
                                        {style});
    QStringList out;
    for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, 0).toString();
    return out;
}

}  // namespace

std::vector<Naming> namedBy(db::Connection& conn, Kind kind, const ElementKey& key) {
    const Element x = elementAt(kind, key);
    const QString style = key.bunshoCode, kitei = key.kiteiCode;
    std::map<QString, Composition> read;
    auto compositionOf = [&](const QString& code) -> const Composition& {
        auto it = read.find(code);
        if (it == read.end()) it = read.emplace(code, readComposition(conn, style, code)).first;
        return it->second;
    };
    // The tree of each composition read, by Code.
    std::map<QString, Tree> trees;
    auto treeOfCode = [&](const QString& code) -> const Tree& {
        auto it = trees.find(code);
        if (it == trees.end()) it = trees.emplace(code, treeOf(compositionOf(code))).first;
        return it->second;
    };
    // A regulation whose terms are taken, as the tree of its composition with the texts by which
    // it takes others' in turn; none where it is not composed in the style.
    std::map<QString, std::vector<TakingClause>> clausesRead;
    auto clausesOf = [&](const QString& code) -> const std::vector<TakingClause>& {
        auto it = clausesRead.find(code);
        if (it == clausesRead.end())
            it = clausesRead.emplace(code, takingClauses(conn, ElementKey::fromCodes(style, code, {}), treeOfCode(code).elements))
                     .first;
        return it->second;
    };
    auto giver = [&](const QString& code) -> Giver {
        if (compositionOf(code).order.empty()) return {};
        return {&treeOfCode(code).elements, clausesOf(code)};
    };
    const std::vector<NamedRegulation> names = regulationNames(conn, style);
    const Tree& tree = treeOfCode(kitei);
    const int xAt = tree.indexOf(x);
    if (xAt < 0) return {};
    const int n = int(tree.elements.size());

    // What names what in the kept composition, by the way out's rules, and why: the references
    // first, then the wording, then the terms. A reference from another regulation comes from
    // beyond the tree (its element in `elsewhere`).
    std::vector<Referral> referrals;
    QStringList why;
    const QString byReference = QStringLiteral("参照");
    // A text of another regulation that names into the tree stands beside it.
    Beside beside(tree.elements.size());
    auto fromElsewhere = [&](const Element& e, const QString& text) { return beside.add({{e.kind, e.key, text, -1}}).first; };

    // By reference: the rows of the regulation's references and of those into it.
    db::Where w;
    w.raw(QStringLiteral("(%1 = ? or %2 = ?)").arg(db::quoted(regulationColumn()), db::quoted(referenceTargetColumn(Kind::Title))),
          {kitei, kitei});
    const db::Recordset refs = conn.query(
        QStringLiteral("select * from %1 where ").arg(db::quoted(referenceTable())) + w.sql + QStringLiteral(" Order by ID"),
        w.params);
    QHash<QString, int> within;  // by the code of a reference of the regulation: the element of the tree it points to
    for (int r = 0; r < refs.RecordCount(); ++r) {
        const std::optional<Kind> targetKind = kindOf(refs.valueAt(r, referenceTargetPrefix() + kindColumn()).toString());
        ElementKey target = ElementKey::referenceTarget(refs, r);
        target.bunshoCode = style;
        if (!targetKind || target.kiteiCode != kitei) continue;
        const int to = tree.indexOf(elementAt(*targetKind, target));
        if (to < 0) continue;
        const QString code = refs.valueAt(r, variableCodeColumn()).toString();
        if (refs.valueAt(r, regulationColumn()).toString() == kitei) {
            within.insert(code, to);
            continue;
        }
        // Another regulation's: where its marker stands in a kept element of that regulation.
        const std::optional<VariableHolder> holder = variableHolder(refs, r);
        if (!holder) continue;
        ElementKey ownerKey = holder->key;
        ownerKey.bunshoCode = style;
        const Element owner = elementAt(holder->kind, ownerKey);
        const Composition& other = compositionOf(ownerKey.kiteiCode);
        const QString text = other.text.value(owner);
        if (!other.at.contains(owner) || !usesMarker(text, kReferenceMark, code)) continue;
        referrals.push_back({fromElsewhere(owner, text), {to}});
        why << byReference;
    }
    for (int i = 0; i < n; ++i)
        for (const QString& code : markerCodes(tree.elements[size_t(i)].text, kReferenceMark))
            if (const auto to = within.constFind(code); to != within.constEnd()) {
                referrals.push_back({i, {*to}});
                why << byReference;
            }
    // By wording against the 項 or 号 before, or introducing those below.
    for (Referral& r : wordingReferrals(tree.elements)) {
        why << QStringLiteral("「%1」").arg(r.words);
        referrals.push_back(std::move(r));
    }
    // By a term whose definitions that reach it go: the regulation's own, and those of a
    // regulation composed here whose terms it takes (all kept, beside the tree) with the text
    // that takes them.
    const std::vector<TakenTerm> taken = termsTaken(kitei, clausesOf(kitei), beside, giver).terms;
    for (const TermUse& u : termUses(tree.elements, taken, names)) {
        why << QStringLiteral("「%1」の定義").arg(u.term);
        referrals.push_back(u.referral());
    }
    // By a term another regulation composed in the style takes from this one (or through it),
    // where none of its own definitions (all kept) reaches the use, no other regulation it takes
    // terms from (all kept) defines it, and the texts that take it are kept: what goes here is
    // then all that the use still needs.
    for (const QString& taker : composedRegulations(conn, style)) {
        if (taker == kitei) continue;
        const Tree& other = treeOfCode(taker);
        const std::vector<TakingClause>& clauses = clausesOf(taker);
        if (clauses.empty()) continue;
        Beside theirs(other.elements.size());
        const TermsTaken given = termsTaken(taker, clauses, theirs, giver);
        if (!given.groups.contains(kitei)) continue;
        const Beside::Group ours = given.groups.value(kitei);
        for (const TermUse& u : termUses(other.elements, given.terms, names)) {
            if (std::any_of(u.definers.begin(), u.definers.end(), [&](int d) { return !theirs.in(ours, d); })) continue;
            std::vector<int> to;
            for (int d : u.definers) to.push_back(theirs.within(ours, d));
            referrals.push_back({fromElsewhere(other.at(u.user), other.elements[size_t(u.user)].text), to, true});
            why << QStringLiteral("「%1」の定義").arg(u.term);
        }
    }

    // Those that x going takes at once, each with why, once.
    QHash<Element, QStringList> whyOf;
    for (int r : directReferrals(tree.elements, beside, referrals, {xAt})) {
        const int from = referrals[size_t(r)].from;
        // Beside the tree, the text elsewhere that names into it (checked: a number of none fails).
        const TreeElement& e = elementAt(tree.elements, beside, from);
        QStringList& reasons = whyOf[Element{e.kind, e.key}];
        if (!reasons.contains(why[r])) reasons << why[r];
    }

    std::vector<Element> naming;
    for (auto it = whyOf.cbegin(); it != whyOf.cend(); ++it) naming.push_back(it.key());
    std::sort(naming.begin(), naming.end(), [&](const Element& a, const Element& b) {
        const bool aOwn = a.key.kiteiCode == kitei, bOwn = b.key.kiteiCode == kitei;
        // Another regulation's first: a long list of the regulation's own does not hide them.
        if (aOwn != bOwn) return bOwn;
        if (a.key.kiteiCode != b.key.kiteiCode) return a.key.kiteiCode < b.key.kiteiCode;
        const Composition& c = compositionOf(a.key.kiteiCode);
        return c.at.value(a) < c.at.value(b);
    });
    std::vector<Naming> out;
    for (const Element& e : naming) {
        QString name = printedName(compositionOf(e.key.kiteiCode), e);
        if (e.key.kiteiCode != kitei) name = shownValue(kiteiDisplayName(conn, style, e.key.kiteiCode)) + QStringLiteral(" ") + name;
        out.push_back({e.kind, e.key, whyOf.value(e), name});
    }
    return out;
}

QString compositionName(db::Connection& conn, Kind kind, const ElementKey& key, const QString& heading) {
    return numberedName(
        kind,
        [&](Kind a) -> QVariant {
            const QString code = key.code(a);
            if (printsNoHeading(a, code)) return {};
            const db::Where w = key.upTo(a).composition(a, Scope::Element);
            return conn.scalar(QStringLiteral("select %1 from %2 where ")
                                   .arg(db::quoted(numberColumn()), db::quoted(level(a).compositionTable)) +
                                   w.sql + QStringLiteral(" Order by %1 limit 1").arg(db::quoted(orderColumn())),
                               w.params);
        },
        heading);
}

}  // namespace company
