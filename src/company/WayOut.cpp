#include "company/WayOut.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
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

// A number of the tree or beside it, as an index into the flags over both; one that is none
// throws.
size_t checked(const Beside& beside, int at) {
    if (at < 0 || at >= beside.end())
        throw std::out_of_range("no element of the tree or beside it is numbered " + std::to_string(at));
    return size_t(at);
}

// Every number the referrals and `holding` give, checked.
void checkNumbers(const Beside& beside, const std::vector<Referral>& referrals, const std::vector<int>& holding) {
    for (const Referral& r : referrals) {
        checked(beside, r.from);
        for (int t : r.to) checked(beside, t);
    }
    for (int h : holding) checked(beside, h);
}

bool definesTerms(Kind kind) { return kind == Kind::Preamble || contains(Kind::Paragraph, kind); }
// The preamble uses terms as the 項 and what stands in them do.
bool usesTerms(Kind kind) { return definesTerms(kind); }

// The elements that define each term the tree defines, with how far each definition reaches;
// the terms in the order first defined, each once in whichever width it is typed.
struct Definer {
    int at;
    Reach reach;
    bool hereafter;
};
std::vector<std::pair<QString, std::vector<Definer>>> definersIn(const std::vector<TreeElement>& tree) {
    std::vector<std::pair<QString, std::vector<Definer>>> out;
    QHash<QString, size_t> of;
    for (int i = 0; i < int(tree.size()); ++i) {
        if (!definesTerms(tree[i].kind)) continue;
        for (const Definition& d : definitionsIn(tree[i].text, listed(tree, i))) {
            const QString form = foldedForm(d.term);
            auto it = of.constFind(form);
            if (it == of.constEnd()) {
                it = of.insert(form, out.size());
                out.push_back({d.term, {}});
            }
            out[*it].second.push_back({i, d.reach, d.hereafter});
        }
    }
    return out;
}

// Whether a definition reaches the element at u: anywhere, or within its chapter or article;
// the preamble, before every article, where it is not said of what follows.
bool reaches(const std::vector<TreeElement>& tree, const Definer& d, int u) {
    if (tree[size_t(u)].kind == Kind::Preamble) return d.reach == Reach::Regulation && !d.hereafter;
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

Beside::Group Beside::add(const std::vector<TreeElement>& group) {
    const Group g{end(), int(group.size())};
    for (TreeElement e : group) {
        if (e.parent >= g.size) throw std::out_of_range("a parent outside its group beside the tree");
        if (e.parent >= 0) e.parent += g.first;
        m_elements.push_back(std::move(e));
    }
    return g;
}

int Beside::number(const Group& g, int i) const {
    if (i < 0 || i >= g.size || g.first < m_tree || g.first + g.size > end())
        throw std::out_of_range("no element " + std::to_string(i) + " in a group of " + std::to_string(g.size) + " beside the tree");
    return g.first + i;
}

int Beside::within(const Group& g, int at) const {
    if (at < g.first || at >= g.first + g.size || !holds(at))
        throw std::out_of_range("element " + std::to_string(at) + " is not in the group beside the tree");
    return at - g.first;
}

Beside Beside::besideTreeOf(size_t tree) const {
    Beside out(tree);
    for (TreeElement e : m_elements) {
        if (e.parent >= 0) e.parent = numberIn(out, e.parent);
        out.m_elements.push_back(std::move(e));
    }
    return out;
}

int Beside::numberIn(const Beside& other, int at) const {
    if (!holds(at) || size_t(at - m_tree) >= other.m_elements.size())
        throw std::out_of_range("no element beside the tree is numbered " + std::to_string(at));
    return other.m_tree + (at - m_tree);
}

const TreeElement& Beside::operator[](int at) const {
    if (!holds(at)) throw std::out_of_range("no element beside the tree is numbered " + std::to_string(at));
    return m_elements[size_t(at - m_tree)];
}

const TreeElement& elementAt(const std::vector<TreeElement>& tree, const Beside& beside, int at) {
    if (at < beside.treeSize()) return tree.at(size_t(at));
    return beside[at];
}

int Tree::indexOf(const Element& e) const {
    if (!m_indexed) {
        m_index.reserve(qsizetype(elements.size()));
        for (int i = 0; i < int(elements.size()); ++i) m_index.insert(at(i), i);
        m_indexed = true;
    }
    return m_index.value(e, -1);
}

namespace {

// Whether `above` is `key` up to the level `kind` (key.upTo(kind), without making it): the same
// style, regulation and codes down to that level, and no code below it.
bool isUpTo(const ElementKey& above, const ElementKey& key, Kind kind) {
    if (above.bunshoCode != key.bunshoCode || above.kiteiCode != key.kiteiCode) return false;
    bool below = false;
    for (Kind k : {Kind::Chapter, Kind::Article, Kind::Paragraph, Kind::Item, Kind::Circled, Kind::Kana}) {
        const QString code = above.code(k);
        if (below ? !code.isEmpty() : code != key.code(k)) return false;
        below = below || k == kind;
    }
    return true;
}

}  // namespace

Tree treeOf(std::vector<TreeElement> inDocumentOrder) {
    Tree t;
    t.elements = std::move(inDocumentOrder);
    // The last element of each level so far: in document order the one an element stands in,
    // where its key says so; else the one before it whose key is its own up to that level.
    std::array<int, int(Kind::Terminator) + 1> last;
    last.fill(-1);
    for (int i = 0; i < int(t.elements.size()); ++i) {
        TreeElement& e = t.elements[size_t(i)];
        const Kind parent = level(e.kind).parent;
        e.parent = -1;
        if (parent != Kind::Title) {
            const int l = last[size_t(parent)];
            if (l >= 0 && isUpTo(t.elements[size_t(l)].key, e.key, parent)) e.parent = l;
            else
                for (int p = i - 1; p >= 0 && e.parent < 0; --p)
                    if (t.elements[size_t(p)].kind == parent && isUpTo(t.elements[size_t(p)].key, e.key, parent)) e.parent = p;
        }
        last[size_t(e.kind)] = i;
    }
    return t;
}

Tree dictionaryTree(db::Connection& conn, const ElementKey& regulation) {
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
    auto add = [&](auto& self, const Read& e) -> void {
        out.push_back({e.kind, e.key, e.text});
        if (const auto children = below.constFind({int(e.kind), e.key}); children != below.constEnd())
            for (const Read& c : *children) self(self, c);
    };
    for (const Read& e : below.value({int(Kind::Title), regulation.upTo(Kind::Title)})) add(add, e);
    return treeOf(std::move(out));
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
            Referral r{i, std::vector<int>(before.end() - n, before.end()), w.every, w.words};
            // The same words twice in one text name the same: one referral.
            const bool again = std::any_of(out.rbegin(), out.rend(), [&](const Referral& o) {
                return o.from == i && o.words == r.words && o.to == r.to && o.every == r.every;
            });
            if (!again) out.push_back(std::move(r));
        }
        if (!children[i].empty())
            if (const QString words = introduction(tree[i].text); !words.isEmpty()) out.push_back({i, children[i], true, words});
    }
    return out;
}

std::vector<TakenTerm> termsGiven(const std::vector<TreeElement>& giver, const Beside& beside, const Beside::Group& group,
                                  int clause) {
    std::vector<TakenTerm> out;
    for (const auto& [term, definers] : definersIn(giver)) {
        TakenTerm t{term, {}, clause};
        for (const Definer& d : definers)
            if (d.reach == Reach::Regulation) t.definers.push_back(beside.number(group, d.at));
        if (!t.definers.empty()) out.push_back(std::move(t));
    }
    return out;
}

std::vector<TermUse> termUses(const std::vector<TreeElement>& tree, const std::vector<TakenTerm>& taken,
                              const std::vector<NamedRegulation>& names) {
    // The terms defined here, then those taken from another regulation that are not; each with
    // its definitions here and the ways it is taken. A term is one in whichever width it is typed
    // (foldedForm), named as first defined.
    struct Term {
        QString term;
        QString form;
        const std::vector<Definer>* own = nullptr;
        std::vector<const TakenTerm*> taken;
    };
    const std::vector<std::pair<QString, std::vector<Definer>>> own = definersIn(tree);
    std::vector<Term> terms;
    QHash<QString, size_t> of;
    for (const auto& [term, definers] : own) {
        const QString form = foldedForm(term);
        of.insert(form, terms.size());
        terms.push_back({term, form, &definers, {}});
    }
    for (const TakenTerm& t : taken) {
        const QString form = foldedForm(t.term);
        auto it = of.constFind(form);
        if (it == of.constEnd()) {
            it = of.insert(form, terms.size());
            terms.push_back({t.term, form, nullptr, {}});
        }
        terms[*it].taken.push_back(&t);
    }
    std::vector<TermUse> out;
    for (int u = 0; u < int(tree.size()); ++u) {
        if (!usesTerms(tree[u].kind)) continue;
        // The text as terms are looked for in it, and the names of regulations in it, each read
        // once where it holds a term's words.
        const QString form = foldedForm(tree[u].text);
        std::optional<std::vector<NameSpan>> namesHere;
        for (const Term& term : terms) {
            if (!form.contains(term.form)) continue;
            if (!namesHere) namesHere = regulationNamesIn(tree[u].text, names);
            if (!usesTerm(tree[u].text, term.term, *namesHere)) continue;
            std::vector<int> reaching;
            // A use inside the defining element goes with it (the element that defines the term
            // itself is none). An element that takes the term and defines it as the same term
            // there (従業員とは、就業規則に定める従業員をいう) defines nothing of its own: it is the way
            // the term is taken, and a use.
            bool inside = false;
            if (term.own)
                for (const Definer& d : *term.own) {
                    const bool takenThere = std::any_of(term.taken.begin(), term.taken.end(),
                                                        [&](const TakenTerm* t) { return t->clause == d.at; });
                    if (takenThere && definesAsAnother(tree[size_t(d.at)].text, term.term)) continue;
                    if ((inside = standsIn(tree, u, d.at))) break;
                    if (reaches(tree, d, u)) reaching.push_back(d.at);
                }
            if (inside) continue;
            if (term.taken.empty()) {
                if (!reaching.empty()) out.push_back({u, term.term, reaching});
                continue;
            }
            // The use loses its definition where those here that reach it go and, for each way
            // it is taken, every taking element of that way goes, one taking element between
            // goes, or every definition there goes: one use for each choice, the taking elements
            // first. Texts that take the term from the same definitions through the same elements
            // are one way (however many say so, one choice for all of them).
            struct Way {
                std::vector<int> clauses;
                const TakenTerm* taken;
                // What may go for the way to be lost: the taking elements, each one between, the
                // definitions there.
                std::vector<std::vector<int>> choices() const {
                    std::vector<std::vector<int>> out = {clauses};
                    for (int t : taken->through) out.push_back({t});
                    out.push_back(taken->definers);
                    return out;
                }
            };
            std::vector<Way> ways;
            for (const TakenTerm* t : term.taken) {
                auto same = std::find_if(ways.begin(), ways.end(), [&](const Way& w) {
                    return w.taken->definers == t->definers && w.taken->through == t->through;
                });
                if (same == ways.end()) ways.push_back({{t->clause}, t});
                else same->clauses.push_back(t->clause);
            }
            std::vector<std::vector<std::vector<int>>> choices;
            for (const Way& w : ways) choices.push_back(w.choices());
            // Every choice of one for each way, the first way's changing first.
            for (std::vector<size_t> pick(ways.size(), 0);;) {
                TermUse use{u, term.term, reaching};
                for (size_t k = 0; k < ways.size(); ++k) {
                    const std::vector<int>& by = choices[k][pick[k]];
                    use.definers.insert(use.definers.end(), by.begin(), by.end());
                }
                out.push_back(std::move(use));
                size_t k = 0;
                while (k < pick.size() && ++pick[k] == choices[k].size()) pick[k++] = 0;
                if (k == pick.size()) break;
            }
        }
    }
    return out;
}

std::vector<bool> wayOut(const std::vector<TreeElement>& tree, const std::vector<Referral>& referrals,
                         const std::vector<int>& holding) {
    return wayOut(tree, Beside(tree.size()), referrals, holding);
}

std::vector<bool> wayOut(const std::vector<TreeElement>& tree, const Beside& beside, const std::vector<Referral>& referrals,
                         const std::vector<int>& holding) {
    checkNumbers(beside, referrals, holding);
    const int n = int(tree.size());
    const std::vector<std::vector<int>> children = childrenOf(tree);
    std::vector<bool> taken(size_t(beside.end()), false), gone(size_t(beside.end()), false);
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
            if (beside.holds(r.from) || gone[size_t(r.from)] || !namesWhatGoes(r, gone)) continue;
            taken[size_t(r.from)] = true;
            grew = true;
        }
        if (grew) settle();
    }
    return gone;
}

std::vector<int> directReferrals(const std::vector<TreeElement>& tree, const std::vector<Referral>& referrals,
                                 const std::vector<int>& holding) {
    return directReferrals(tree, Beside(tree.size()), referrals, holding);
}

std::vector<int> directReferrals(const std::vector<TreeElement>& tree, const Beside& beside,
                                 const std::vector<Referral>& referrals, const std::vector<int>& holding) {
    checkNumbers(beside, referrals, holding);
    std::vector<bool> taken(size_t(beside.end()), false);
    for (int h : holding) taken[size_t(h)] = true;
    const std::vector<bool> gone = withWhatStandsIn(tree, taken);
    std::vector<int> out;
    for (int r = 0; r < int(referrals.size()); ++r) {
        const int from = referrals[size_t(r)].from;
        if (!beside.holds(from) && gone[size_t(from)]) continue;
        if (namesWhatGoes(referrals[size_t(r)], gone)) out.push_back(r);
    }
    return out;
}

bool namedAmongGone(const std::vector<TreeElement>& tree, const std::vector<bool>& gone, int i) {
    return gone[i] && (tree[i].parent < 0 || !gone[tree[i].parent]);
}

Kind lostAt(const std::vector<TreeElement>& tree, const std::vector<bool>& gone, int i) {
    const Beside nothing(tree.size());
    return elementAt(tree, nothing, outermostGone(tree, nothing, gone, i)).kind;
}

int outermostGone(const std::vector<TreeElement>& tree, const Beside& beside, const std::vector<bool>& gone, int i) {
    int top = i;
    for (int p = elementAt(tree, beside, i).parent; p >= 0 && gone.at(checked(beside, p)); p = elementAt(tree, beside, p).parent) {
        const TreeElement& e = elementAt(tree, beside, p);
        if (printsNoHeading(e.kind, e.key.code(e.kind))) break;
        top = p;
    }
    return top;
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
    for (const TreeElement& e : out.tree.elements) out.selected.push_back(selected.contains({int(e.kind), e.key}));
    return out;
}

std::vector<NamedRegulation> regulationNames(db::Connection& conn, const QString& style) {
    const Level& title = level(Kind::Title);
    const db::Recordset rs =
        conn.query(QStringLiteral("select %1, %2, %3 from %4 Order by %5 <> ?, ID")
                       .arg(db::quoted(ownCodeColumn()), db::quoted(title.documentTextColumn), db::quoted(title.textColumn),
                            db::quoted(title.table), db::quoted(styleColumn())),
                   {style});
    std::vector<NamedRegulation> out;
    for (int r = 0; r < rs.RecordCount(); ++r)
        for (int c : {1, 2}) out.push_back({rs.valueAt(r, 0).toString(), rs.valueAt(r, c).toString()});
    return out;
}

std::vector<TakingClause> takingClauses(db::Connection& conn, const ElementKey& regulation,
                                        const std::vector<TreeElement>& tree) {
    const std::vector<NamedRegulation> names = regulationNames(conn, regulation.bunshoCode);
    // The texts that say so, and what each names.
    std::vector<std::pair<int, TermsTakenFrom>> said;
    bool byMarker = false;
    for (int i = 0; i < int(tree.size()); ++i)
        for (TermsTakenFrom& t : termsTakenFrom(tree[size_t(i)].text, names, regulation.kiteiCode)) {
            byMarker = byMarker || !t.marker.isEmpty();
            said.emplace_back(i, std::move(t));
        }
    // The other regulations its references name (the name of one, or one of its elements), by the
    // holder and code of each row; a reference within the regulation names none.
    auto rowOf = [](Kind kind, const ElementKey& holder, const QString& code) {
        return QString::number(int(kind)) + QLatin1Char('/') + holder.codes(kind).join(QLatin1Char('/')) + QLatin1Char('/') + code;
    };
    QHash<QString, QString> named;
    if (byMarker) {
        db::Where w;
        w.eq(regulationColumn(), regulation.kiteiCode)
            .raw(db::quoted(referenceTargetColumn(Kind::Title)) + QStringLiteral(" <> ?"), {regulation.kiteiCode});
        const db::Recordset rs = conn.query(
            QStringLiteral("select * from %1 where ").arg(db::quoted(referenceTable())) + w.sql + QStringLiteral(" Order by ID"),
            w.params);
        for (int r = 0; r < rs.RecordCount(); ++r)
            if (const std::optional<VariableHolder> holder = variableHolder(rs, r))
                named.insert(rowOf(holder->kind, holder->key, rs.valueAt(r, variableCodeColumn()).toString()),
                             ElementKey::referenceTarget(rs, r).kiteiCode);
    }
    std::vector<TakingClause> out;
    for (const auto& [at, taken] : said) {
        const TreeElement& e = tree[size_t(at)];
        const QString from = taken.marker.isEmpty() ? taken.regulation : named.value(rowOf(e.kind, e.key, taken.marker));
        if (!from.isEmpty() && from != regulation.kiteiCode) out.push_back({at, from});
    }
    return out;
}

TermsTaken termsTaken(const QString& taker, const std::vector<TakingClause>& clauses, Beside& beside,
                      const std::function<Giver(const QString& code)>& giver) {
    TermsTaken out;
    std::map<QString, Giver> givers;  // by Code, each asked once
    auto giverOf = [&](const QString& code) -> const Giver& {
        auto g = givers.find(code);
        if (g == givers.end()) {
            g = givers.emplace(code, giver(code)).first;
            if (g->second.tree) out.groups.insert(code, beside.add(*g->second.tree));
        }
        return g->second;
    };
    // From each clause, each regulation it reaches: the one it names, then those that one takes
    // the terms of, through the clause that says so there, and so on; each once.
    struct Step {
        QString from;
        std::vector<int> through;
    };
    for (const TakingClause& c : clauses) {
        QSet<QString> reached = {taker};
        std::vector<Step> steps = {{c.from, {}}};
        for (size_t s = 0; s < steps.size(); ++s) {
            const Step step = steps[s];
            if (reached.contains(step.from)) continue;
            reached.insert(step.from);
            const Giver& g = giverOf(step.from);
            if (!g.tree) continue;
            const Beside::Group group = out.groups.value(step.from);
            for (TakenTerm& t : termsGiven(*g.tree, beside, group, c.at)) {
                t.through = step.through;
                out.terms.push_back(std::move(t));
            }
            for (const TakingClause& next : g.clauses) {
                Step further{next.from, step.through};
                further.through.push_back(beside.number(group, next.at));
                steps.push_back(std::move(further));
            }
        }
    }
    return out;
}

}  // namespace company
