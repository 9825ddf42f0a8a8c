#include "company/WayOut.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <tuple>

#include "company/Definitions.h"
#include "company/Wording.h"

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

// What goes with the elements taken: they and everything that stands in them.
std::vector<bool> withWhatStandsIn(const std::vector<TreeElement>& tree, const std::vector<bool>& taken) {
    std::vector<bool> gone(tree.size(), false);
    for (size_t i = 0; i < tree.size(); ++i) gone[i] = taken[i] || (tree[i].parent >= 0 && gone[size_t(tree[i].parent)]);
    return gone;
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

std::vector<TermUse> termUses(const std::vector<TreeElement>& tree) {
    struct Definer {
        int at;
        bool inArticle;
    };
    QHash<QString, std::vector<Definer>> definers;
    QStringList terms;  // in the order first defined
    for (int i = 0; i < int(tree.size()); ++i) {
        if (!(tree[i].kind == Kind::Preamble || contains(Kind::Paragraph, tree[i].kind))) continue;
        for (const Definition& d : definitionsIn(tree[i].text, listed(tree, i))) {
            if (!definers.contains(d.term)) terms << d.term;
            definers[d.term].push_back({i, d.inArticle});
        }
    }
    std::vector<TermUse> out;
    for (int u = 0; u < int(tree.size()); ++u) {
        if (!contains(Kind::Paragraph, tree[u].kind)) continue;
        for (const QString& term : terms) {
            if (!tree[u].text.contains(term)) continue;
            TermUse use{u, term, {}};
            for (const Definer& d : definers.value(term)) {
                // A use inside the defining element goes with it (the element that defines the
                // term itself is none).
                if (standsIn(tree, u, d.at)) {
                    use.definers.clear();
                    break;
                }
                if (!d.inArticle || atLevel(tree, u, Kind::Article) == atLevel(tree, d.at, Kind::Article))
                    use.definers.push_back(d.at);
            }
            if (!use.definers.empty()) out.push_back(std::move(use));
        }
    }
    return out;
}

std::vector<bool> wayOut(const std::vector<TreeElement>& tree, const std::vector<Referral>& referrals,
                         const std::vector<int>& holding) {
    const int n = int(tree.size());
    const std::vector<std::vector<int>> children = childrenOf(tree);
    std::vector<bool> taken(n, false), gone(n, false);
    for (int h : holding) taken[h] = true;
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
            if (gone[r.from] || !namesWhatGoes(r, gone)) continue;
            taken[r.from] = true;
            grew = true;
        }
        if (grew) settle();
    }
    return gone;
}

std::vector<int> directReferrals(const std::vector<TreeElement>& tree, const std::vector<Referral>& referrals,
                                 const std::vector<int>& holding) {
    std::vector<bool> taken(tree.size(), false);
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

}  // namespace company
