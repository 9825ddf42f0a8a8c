#include "template/Terms.h"

#include <QRegularExpression>
#include <algorithm>
#include <set>

#include "company/Definitions.h"
#include "company/Wording.h"
#include "template/Error.h"

namespace template_source {

namespace {

using company::contains;
using company::Definition;
using company::definitionsIn;
using company::subtreeKinds;

// An article, or a paragraph, item or sub-item with the text of all its pieces.
struct Element {
    Kind kind = Kind::Article;
    ElementKey key;  // its codes down to its kind
    QString text;
    std::vector<const Piece*> pieces;
    int line = 0;
    int parent = -1;  // index of the element it stands in; -1 for an article
};

// Whether the element at (outerKind, outer) is, or holds, the element at (kind, key). Article
// codes are unique in a regulation, so the codes from the article down decide.
bool holdsOrIs(Kind outerKind, const ElementKey& outer, Kind kind, const ElementKey& key) {
    if (!contains(outerKind, kind)) return false;
    for (Kind k : subtreeKinds(Kind::Article))
        if (contains(k, outerKind) && outer.code(k) != key.code(k)) return false;
    return true;
}

bool holdsOrIs(const Element& outer, const Element& e) { return holdsOrIs(outer.kind, outer.key, e.kind, e.key); }

std::vector<Element> elementsOf(const Regulation& r) {
    std::vector<Element> out;
    auto visit = [&](auto& self, const Node& n, ElementKey key, int parent) -> void {
        key.setCode(n.kind, n.code);
        Element e{n.kind, key, QString(), {}, n.line, parent};
        for (const Piece& p : n.pieces) {
            e.text += p.text;
            e.pieces.push_back(&p);
        }
        out.push_back(std::move(e));
        const int at = int(out.size()) - 1;
        for (const Node& c : n.children) self(self, c, key, at);
    };
    for (const Chapter& ch : r.chapters)
        for (const Article& a : ch.articles) {
            ElementKey key;
            key.shoCode = ch.code;
            key.joCode = a.code;
            out.push_back({Kind::Article, key, QString(), {}, a.line, -1});
            const int at = int(out.size()) - 1;
            for (const Node& p : a.paragraphs) visit(visit, p, key, at);
        }
    return out;
}

// A referring element and the elements it names: by a reference of the regulation, or by its
// wording against the 項 or 号 before it (前項, 前２項, 前号; `every` for 前各項, 前各号, which
// still read right while one of them is left).
struct Referral {
    int from;
    std::vector<int> to;
    bool every = false;
};

std::vector<Referral> wordedAgainst(const std::vector<Element>& els) {
    std::vector<Referral> out;
    for (int i = 0; i < int(els.size()); ++i) {
        for (const company::WordedAgainst& w : company::wordedAgainst(els[i].text)) {
            const Kind level = w.level;
            if (!contains(level, els[i].kind)) continue;
            // The 項 (号) the wording counts from, and its siblings before it.
            int from = i;
            while (els[from].kind != level) from = els[from].parent;
            std::vector<int> before;
            for (int j = 0; j < from; ++j)
                if (els[j].kind == level && els[j].parent == els[from].parent) before.push_back(j);
            if (before.empty()) continue;
            const int n = w.named(int(before.size()));
            out.push_back({i, std::vector<int>(before.end() - n, before.end()), w.every});
        }
    }
    return out;
}

// The elements the way out of the creation order can take: those holding a reference into
// another regulation, then what refers to or is worded against what goes, and an article
// whose every paragraph goes.
std::set<int> takeable(const std::vector<Element>& els, const Regulation& r, const std::vector<Referral>& inward) {
    std::set<int> holding;
    for (const RefDecl& ref : r.refs)
        if (ref.target.key.kiteiCode != r.code)
            for (int i = 0; i < int(els.size()); ++i)
                if (els[i].kind == ref.owner.kind && holdsOrIs(els[i].kind, els[i].key, ref.owner.kind, ref.owner.key))
                    holding.insert(i);
    auto goes = [&](const std::set<int>& gone, int i) {
        for (int a = i; a >= 0; a = els[a].parent)
            if (gone.count(a)) return true;
        return false;
    };
    auto withArticles = [&](std::set<int> gone) {
        for (int i = 0; i < int(els.size()); ++i) {
            if (els[i].kind != Kind::Article) continue;
            bool every = true;
            for (int j = i + 1; j < int(els.size()) && els[j].kind != Kind::Article; ++j)
                if (els[j].parent == i) every = every && gone.count(j);
            if (every) gone.insert(i);
        }
        return gone;
    };
    std::set<int> gone = withArticles(holding);
    for (bool grew = true; grew;) {
        grew = false;
        for (const Referral& ref : inward) {
            if (gone.count(ref.from)) continue;
            auto named = [&](int t) { return goes(gone, t); };
            if (ref.every ? std::all_of(ref.to.begin(), ref.to.end(), named)
                          : std::any_of(ref.to.begin(), ref.to.end(), named)) {
                holding.insert(ref.from);
                grew = true;
            }
        }
        if (grew) gone = withArticles(holding);
    }
    for (int i = 0; i < int(els.size()); ++i)
        if (goes(gone, i)) gone.insert(i);
    return gone;
}

// The line of the piece that defines the term.
int definitionLine(const Element& e, const QString& term) {
    for (const Piece* p : e.pieces)
        if (p->text.contains(QStringLiteral("「") + term + QStringLiteral("」"))) return p->line;
    return e.line;
}

}  // namespace

void checkDefinedTerms(const Regulation& r) {
    const std::vector<Element> els = elementsOf(r);
    // What each element names within the regulation, by its references and its wording.
    std::vector<Referral> inward = wordedAgainst(els);
    for (const RefDecl& ref : r.refs) {
        if (ref.target.key.kiteiCode != r.code || !contains(Kind::Chapter, ref.target.kind)) continue;
        // A chapter goes when every article of it goes.
        const bool chapter = ref.target.kind == Kind::Chapter;
        Referral named{-1, {}, chapter};
        for (int i = 0; i < int(els.size()); ++i) {
            if (els[i].kind == ref.owner.kind && holdsOrIs(els[i].kind, els[i].key, ref.owner.kind, ref.owner.key))
                named.from = i;
            if (chapter ? els[i].kind == Kind::Article && els[i].key.shoCode == ref.target.key.shoCode
                        : els[i].kind == ref.target.kind &&
                              holdsOrIs(els[i].kind, els[i].key, ref.target.kind, ref.target.key))
                named.to.push_back(i);
        }
        if (named.from >= 0 && !named.to.empty()) inward.push_back(named);
    }
    const std::set<int> mayGo = takeable(els, r, inward);
    for (int d : mayGo) {
        for (const Definition& def : definitionsIn(els[d].text)) {
            for (int u = 0; u < int(els.size()); ++u) {
                const Element& use = els[u];
                if (holdsOrIs(els[d], use) || !use.text.contains(def.term)) continue;
                if (def.inArticle && use.key.joCode != els[d].key.joCode) continue;
                if (company::defines(use.text, def.term)) continue;
                // Tied: the element, or one it stands in, names the definition or what stands in it.
                bool tied = false;
                for (const Referral& ref : inward) {
                    if (ref.every || !holdsOrIs(els[ref.from], use)) continue;
                    for (int t : ref.to) tied = tied || holdsOrIs(els[d], els[t]);
                }
                if (tied) continue;
                int line = use.line;
                for (const Piece* p : use.pieces)
                    if (p->text.contains(def.term)) {
                        line = p->line;
                        break;
                    }
                throw TemplateError(r.file, line,
                                    QStringLiteral("「%1」 is defined at line %2, which the creation order's way out may "
                                                   "deselect; name it by a reference ◆ that goes with it, or define the "
                                                   "term again here")
                                        .arg(def.term)
                                        .arg(definitionLine(els[d], def.term)));
            }
        }
    }
}

}  // namespace template_source
