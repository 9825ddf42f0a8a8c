#include "company/WayOut.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <tuple>

#include "company/Definitions.h"
#include "company/Schema.h"
#include "company/Wording.h"
#include "platform/db/Recordset.h"

namespace company {

namespace {

// The ancestor of tree[i], or itself, at a level; -1 when none is.
int atLevel(const std::vector<TreeElement>& tree, int i, Kind kind) {
    while (i >= 0 && tree[i].kind != kind) i = tree[i].parent;
    return i;
}

std::vector<std::vector<int>> childrenOf(const std::vector<TreeElement>& tree) {
    std::vector<std::vector<int>> out(tree.size());
    for (int i = 0; i < int(tree.size()); ++i)
        if (tree[i].parent >= 0) out[tree[i].parent].push_back(i);
    return out;
}

// When every child of an element at a level goes, the element goes instead: where it keeps
// one (the removal refuses an article's last paragraph), and where it would print its
// heading with nothing under it (a chapter without articles; the chapter that prints no
// heading stays).
bool goesWithItsLastChild(Kind child, const TreeElement& parent) {
    if (level(child).parentKeepsOne) return true;
    return child == Kind::Article && !printsNoHeading(parent.kind, parent.key.code(parent.kind));
}

// Whether tree[i] is an element of a definitions list: the element it stands in says so.
bool listed(const std::vector<TreeElement>& tree, int i) {
    return tree[i].parent >= 0 && introducesDefinitions(tree[tree[i].parent].text);
}

bool standsIn(const std::vector<TreeElement>& tree, int i, int outer) {
    for (; i >= 0; i = tree[i].parent)
        if (i == outer) return true;
    return false;
}

// What goes with the elements taken: they and everything that stands in them; beside the tree,
// what is taken.
std::vector<bool> withWhatStandsIn(const std::vector<TreeElement>& tree, const std::vector<bool>& taken) {
    std::vector<bool> gone = taken;
    for (size_t i = 0; i < tree.size(); ++i) gone[i] = taken[i] || (tree[i].parent >= 0 && gone[size_t(tree[i].parent)]);
    return gone;
}

// How many elements the tree and those beside it that the referrals and `holding` name are.
size_t extent(const std::vector<TreeElement>& tree, const std::vector<Referral>& referrals,
              const std::vector<int>& holding) {
    size_t n = tree.size();
    for (const Referral& r : referrals)
        for (int t : r.to) n = std::max(n, size_t(t) + 1);
    for (int h : holding) n = std::max(n, size_t(h) + 1);
    return n;
}

bool definesTerms(Kind kind) { return kind == Kind::Preamble || contains(Kind::Paragraph, kind); }

// The elements that define each term the tree defines, with how far each definition reaches;
// the terms in the order first defined.
struct Definer {
    int at;
    Reach reach;
};
std::vector<std::pair<QString, std::vector<Definer>>> definersIn(const std::vector<TreeElement>& tree) {
    std::vector<std::pair<QString, std::vector<Definer>>> out;
    QHash<QString, size_t> of;
    for (int i = 0; i < int(tree.size()); ++i) {
        if (!definesTerms(tree[i].kind)) continue;
        for (const Definition& d : definitionsIn(tree[i].text, listed(tree, i))) {
            auto it = of.constFind(d.term);
            if (it == of.constEnd()) {
                it = of.insert(d.term, out.size());
                out.push_back({d.term, {}});
            }
            out[*it].second.push_back({i, d.reach});
        }
    }
    return out;
}

// Whether a definition reaches the element at u: anywhere, or within its chapter or article.
bool reaches(const std::vector<TreeElement>& tree, const Definer& d, int u) {
    switch (d.reach) {
    case Reach::Regulation: return true;
    case Reach::Chapter: return atLevel(tree, u, Kind::Chapter) == atLevel(tree, d.at, Kind::Chapter);
    case Reach::Article: return atLevel(tree, u, Kind::Article) == atLevel(tree, d.at, Kind::Article);
    }
    return true;
}

// Whether the referral names what goes: one of those it names, or every one with `every`.
bool namesWhatGoes(const Referral& r, const std::vector<bool>& gone) {
    if (r.to.empty()) return false;
    auto goes = [&](int t) { return bool(gone[size_t(t)]); };
    return r.every ? std::all_of(r.to.begin(), r.to.end(), goes) : std::any_of(r.to.begin(), r.to.end(), goes);
}

}  // namespace

std::vector<TreeElement> dictionaryTree(db::Connection& conn, const ElementKey& regulation) {
    // Each element under its parent by their codes, siblings in Code order; then the tree laid
    // out from the top, each element before what stands in it.
    struct Read {
        Kind kind;
        ElementKey key;
        QString text;
    };
    QHash<std::pair<int, ElementKey>, std::vector<Read>> below;  // by the parent's level and key
    QSet<std::pair<int, ElementKey>> read;
    std::vector<std::vector<Read>> byLevel;  // in the order of treeKinds
    for (Kind kind : treeKinds()) {
        byLevel.emplace_back();
        if (kind == Kind::Title) continue;
        for (auto& [key, text] : dictionaryTexts(conn, kind, regulation)) {
            read.insert({int(kind), key});
            byLevel.back().push_back({kind, std::move(key), std::move(text)});
        }
    }
    // From the deepest level up: an element whose parent the dictionary lacks stands under one
    // made for it without words, where its codes say (as the dictionary's lists find it).
    for (size_t l = byLevel.size(); l-- > 0;)
        for (size_t i = 0; i < byLevel[l].size(); ++i) {
            const Kind parent = level(byLevel[l][i].kind).parent;
            const ElementKey at = byLevel[l][i].key.upTo(parent);
            if (parent == Kind::Title || read.contains({int(parent), at})) continue;
            read.insert({int(parent), at});
            const auto p = std::find(treeKinds().begin(), treeKinds().end(), parent) - treeKinds().begin();
            byLevel[size_t(p)].push_back({parent, at, QString()});
        }
    for (const std::vector<Read>& elements : byLevel)
        for (const Read& e : elements) {
            const Kind parent = level(e.kind).parent;
            below[{int(parent), e.key.upTo(parent)}].push_back(e);
        }
    // Siblings in the order of the dictionary's lists (dictionaryChildHeads): by their Codes as
    // numbers, a Code that is none after them; the preamble before the chapters.
    auto order = [](const Read& e) {
        bool number = false;
        const int n = e.key.code(e.kind).toInt(&number);
        return std::make_tuple(e.kind != Kind::Preamble, !number, number ? n : 0, e.key.code(e.kind));
    };
    for (std::vector<Read>& children : below)
        std::stable_sort(children.begin(), children.end(), [&](const Read& a, const Read& b) { return order(a) < order(b); });
    std::vector<TreeElement> out;
    auto add = [&](auto& self, const Read& e, int parent) -> void {
        const int at = int(out.size());
        out.push_back({e.kind, e.key, e.text, parent});
        if (const auto children = below.constFind({int(e.kind), e.key}); children != below.constEnd())
            for (const Read& c : *children) self(self, c, at);
    };
    for (const Read& e : below.value({int(Kind::Title), regulation.upTo(Kind::Title)})) add(add, e, -1);
    return out;
}

std::vector<Referral> wordingReferrals(const std::vector<TreeElement>& tree) {
    const std::vector<std::vector<int>> children = childrenOf(tree);
    std::vector<Referral> out;
    for (int i = 0; i < int(tree.size()); ++i) {
        if (!contains(Kind::Paragraph, tree[i].kind)) continue;
        for (const WordedAgainst& w : wordingsAgainstThoseBefore(tree[i].text)) {
            // The 項 (号) the words count from: the element itself, or the one that holds it.
            const int counted = atLevel(tree, i, w.level);
            if (counted < 0 || tree[counted].parent < 0) continue;
            const std::vector<int>& row = children[tree[counted].parent];
            std::vector<int> before;
            for (int s : row) {
                if (s == counted) break;
                if (tree[s].kind == w.level) before.push_back(s);
            }
            if (before.empty()) continue;
            const int n = w.named(int(before.size()));
            out.push_back({i, std::vector<int>(before.end() - n, before.end()), w.every, w.words});
        }
        if (!children[i].empty())
            if (const QString words = introduction(tree[i].text); !words.isEmpty()) out.push_back({i, children[i], true, words});
    }
    return out;
}

std::vector<TakenTerm> termsGiven(const std::vector<TreeElement>& tree, int from) {
    std::vector<TakenTerm> out;
    for (const auto& [term, definers] : definersIn(tree)) {
        TakenTerm t{term, {}};
        for (const Definer& d : definers)
            if (d.reach == Reach::Regulation) t.definers.push_back(from + d.at);
        if (!t.definers.empty()) out.push_back(std::move(t));
    }
    return out;
}

std::vector<TermUse> termUses(const std::vector<TreeElement>& tree, const std::vector<TakenTerm>& taken) {
    // The terms defined here, then those taken from another regulation that are not.
    struct Term {
        QString term;
        const std::vector<Definer>* own = nullptr;
        const std::vector<int>* taken = nullptr;
    };
    const std::vector<std::pair<QString, std::vector<Definer>>> own = definersIn(tree);
    std::vector<Term> terms;
    QHash<QString, size_t> of;
    for (const auto& [term, definers] : own) {
        of.insert(term, terms.size());
        terms.push_back({term, &definers});
    }
    for (const TakenTerm& t : taken) {
        if (const auto it = of.constFind(t.term); it != of.constEnd()) terms[*it].taken = &t.definers;
        else terms.push_back({t.term, nullptr, &t.definers});
    }
    std::vector<TermUse> out;
    for (int u = 0; u < int(tree.size()); ++u) {
        if (!contains(Kind::Paragraph, tree[u].kind)) continue;
        for (const Term& term : terms) {
            if (!tree[u].text.contains(term.term)) continue;
            TermUse use{u, term.term, {}};
            // A use inside the defining element goes with it (the element that defines the term
            // itself is none).
            bool inside = false;
            if (term.own)
                for (const Definer& d : *term.own) {
                    if ((inside = standsIn(tree, u, d.at))) break;
                    if (reaches(tree, d, u)) use.definers.push_back(d.at);
                }
            if (inside) continue;
            if (term.taken) use.definers.insert(use.definers.end(), term.taken->begin(), term.taken->end());
            if (!use.definers.empty()) out.push_back(std::move(use));
        }
    }
    return out;
}

std::vector<bool> wayOut(const std::vector<TreeElement>& tree, const std::vector<Referral>& referrals,
                         const std::vector<int>& holding) {
    const int n = int(tree.size());
    const std::vector<std::vector<int>> children = childrenOf(tree);
    const size_t all = extent(tree, referrals, holding);
    std::vector<bool> taken(all, false), gone(all, false);
    for (int h : holding) taken[size_t(h)] = true;
    // From the deepest up, each element whose every child is taken, where it goes with its last
    // child; then everything that stands in what is taken.
    auto settle = [&] {
        for (int i = n - 1; i >= 0; --i) {
            if (taken[i] || children[i].empty()) continue;
            const bool every = std::all_of(children[i].begin(), children[i].end(), [&](int c) { return bool(taken[c]); });
            if (every && goesWithItsLastChild(tree[children[i].front()].kind, tree[i])) taken[i] = true;
        }
        gone = withWhatStandsIn(tree, taken);
    };
    settle();
    // Until nothing left refers to what goes: each round takes at least one more.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Referral& r : referrals) {
            // What stands beside the tree is not taken here.
            if (r.from >= n || gone[size_t(r.from)] || !namesWhatGoes(r, gone)) continue;
            taken[r.from] = true;
            grew = true;
        }
        if (grew) settle();
    }
    return gone;
}

std::vector<int> directReferrals(const std::vector<TreeElement>& tree, const std::vector<Referral>& referrals,
                                 const std::vector<int>& holding) {
    std::vector<bool> taken(extent(tree, referrals, holding), false);
    for (int h : holding) taken[size_t(h)] = true;
    const std::vector<bool> gone = withWhatStandsIn(tree, taken);
    std::vector<int> out;
    for (int r = 0; r < int(referrals.size()); ++r) {
        const int from = referrals[size_t(r)].from;
        if (from < int(tree.size()) && gone[size_t(from)]) continue;
        if (namesWhatGoes(referrals[size_t(r)], gone)) out.push_back(r);
    }
    return out;
}

bool namedAmongGone(const std::vector<TreeElement>& tree, const std::vector<bool>& gone, int i) {
    return gone[i] && (tree[i].parent < 0 || !gone[tree[i].parent]);
}

Kind lostAt(const std::vector<TreeElement>& tree, const std::vector<bool>& gone, int i) {
    int top = i;
    for (int p = tree[size_t(i)].parent; p >= 0 && gone[size_t(p)]; p = tree[size_t(p)].parent) {
        const TreeElement& e = tree[size_t(p)];
        if (printsNoHeading(e.kind, e.key.code(e.kind))) break;
        top = p;
    }
    return tree[size_t(top)].kind;
}

std::vector<ComposedRow> composedRows(db::Connection& conn, const ElementKey& regulation) {
    const db::Where w = regulation.composition(Kind::Title, Scope::Subtree);
    std::vector<ComposedRow> out;
    for (const QString& table : subtreeTables(Kind::Title)) {
        const db::Recordset rs = compositionRows(conn, table, w);
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const std::optional<Kind> kind = kindOf(rs.valueAt(r, kindColumn()).toString());
            if (!kind || *kind == Kind::Title || *kind == Kind::Terminator) continue;
            ElementKey key = ElementKey::fromRow(rs, r);
            key.bunshoCode = regulation.bunshoCode;
            key.kiteiCode = regulation.kiteiCode;
            out.push_back({*kind, key.upTo(*kind), rs.valueAt(r, numberColumn())});
        }
    }
    return out;
}

std::optional<TermSource> termSource(db::Connection& conn, const ElementKey& regulation) {
    // What the composition selects: each element by its codes.
    QSet<std::pair<int, ElementKey>> selected;
    for (const ComposedRow& row : composedRows(conn, regulation)) selected.insert({int(row.kind), row.key});
    if (selected.isEmpty()) return std::nullopt;
    TermSource out;
    out.tree = dictionaryTree(conn, regulation);
    for (const TreeElement& e : out.tree) out.selected.push_back(selected.contains({int(e.kind), e.key}));
    return out;
}

QStringList regulationsTakenFrom(db::Connection& conn, const ElementKey& regulation, const std::vector<TreeElement>& tree,
                                 const std::vector<bool>& kept) {
    // The elements that say their regulation takes another's terms, by the code of the marker
    // that names it.
    QHash<QString, int> clauses;
    for (int i = 0; i < int(tree.size()); ++i) {
        if (!kept.empty() && !kept[size_t(i)]) continue;
        for (const QString& code : termsTakenFrom(tree[size_t(i)].text))
            if (!clauses.contains(code)) clauses.insert(code, i);
    }
    if (clauses.isEmpty()) return {};
    db::Where w;
    w.eq(regulationColumn(), regulation.kiteiCode).eq(referenceTargetPrefix() + kindColumn(), kRegulationNameKind);
    const db::Recordset rs = conn.query(
        QStringLiteral("select * from %1 where ").arg(db::quoted(referenceTable())) + w.sql + QStringLiteral(" Order by ID"),
        w.params);
    std::vector<std::pair<int, QString>> taken;  // by the clause's place in the tree
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const auto clause = clauses.constFind(rs.valueAt(r, variableCodeColumn()).toString());
        const std::optional<VariableHolder> holder = variableHolder(rs, r);
        if (clause == clauses.constEnd() || !holder) continue;
        const TreeElement& e = tree[size_t(*clause)];
        if (holder->kind != e.kind || holder->key.codes(e.kind) != e.key.codes(e.kind)) continue;
        const QString other = ElementKey::referenceTarget(rs, r).kiteiCode;
        if (other != regulation.kiteiCode) taken.emplace_back(*clause, other);
    }
    std::stable_sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& [at, other] : taken)
        if (!out.contains(other)) out << other;
    return out;
}

}  // namespace company
