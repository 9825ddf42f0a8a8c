#include "template/Terms.h"

#include <algorithm>
#include <map>

#include "company/Definitions.h"
#include "company/WayOut.h"
#include "template/Error.h"

namespace template_source {

namespace {

using company::contains;
using company::Referral;
using company::TreeElement;

// The regulation as the way out reads it (company/WayOut.h): its chapters, articles,
// paragraphs ... in document order, each with the text of all its pieces; beside it the
// pieces and the line of each, for the refusal.
struct Tree {
    std::vector<TreeElement> elements;
    std::vector<std::vector<const Piece*>> pieces;
    std::vector<int> lines;

    int add(Kind kind, const ElementKey& key, int parent, int line) {
        elements.push_back({kind, key, QString(), parent});
        pieces.emplace_back();
        lines.push_back(line);
        return int(elements.size()) - 1;
    }
    // The element at a level and codes; -1 when the regulation has none.
    int find(Kind kind, const ElementKey& key) const {
        for (int i = 0; i < int(elements.size()); ++i)
            if (elements[i].kind == kind && elements[i].key.codes(kind) == key.codes(kind)) return i;
        return -1;
    }
};

Tree treeOf(const Regulation& r) {
    Tree t;
    auto visit = [&](auto& self, const Node& n, ElementKey key, int parent) -> void {
        key.setCode(n.kind, n.code);
        const int at = t.add(n.kind, key, parent, n.line);
        for (const Piece& p : n.pieces) {
            t.elements[at].text += p.text;
            t.pieces[at].push_back(&p);
        }
        for (const Node& c : n.children) self(self, c, key, at);
    };
    for (const Chapter& ch : r.chapters) {
        ElementKey key;
        key.setCode(Kind::Chapter, ch.code);
        const int chapter = t.add(Kind::Chapter, key, -1, ch.line);
        for (const Article& a : ch.articles) {
            key.setCode(Kind::Article, a.code);
            const int article = t.add(Kind::Article, key, chapter, a.line);
            for (const Node& p : a.paragraphs) visit(visit, p, key, article);
        }
    }
    return t;
}

// The line of the piece that holds a text; the element's own line when none does.
int lineOf(const Tree& t, int i, const QString& text) {
    for (const Piece* p : t.pieces[i])
        if (p->text.contains(text)) return p->line;
    return t.lines[i];
}

}  // namespace

namespace {

// What the creation order's way out may take of a regulation (company/WayOut.h, from what holds a
// reference into another regulation), with the regulation's tree and what its elements name
// within it by their references and their wording.
struct MayGo {
    Tree tree;
    std::vector<Referral> referrals;
    std::vector<bool> taken;
};

MayGo mayGoOf(const Regulation& r) {
    MayGo m{treeOf(r), {}, {}};
    const Tree& t = m.tree;
    m.referrals = company::wordingReferrals(t.elements);
    std::vector<int> holding;
    for (const RefDecl& ref : r.refs) {
        const int from = t.find(ref.owner.kind, ref.owner.key);
        // The name of a regulation prints whether or not it is built: nothing goes with it.
        if (from < 0 || ref.target.name) continue;
        if (ref.target.key.kiteiCode != r.code) {
            holding.push_back(from);
            continue;
        }
        if (!contains(Kind::Chapter, ref.target.kind)) continue;
        if (const int to = t.find(ref.target.kind, ref.target.key); to >= 0) m.referrals.push_back({from, {to}});
    }
    m.taken = company::wayOut(t.elements, m.referrals, holding);
    return m;
}

}  // namespace

void checkDefinedTerms(const Regulation& r, const std::vector<Regulation>& all) {
    MayGo own = mayGoOf(r);
    const Tree& t = own.tree;
    const int n = int(t.elements.size());
    // A definition the program cannot read leaves its term undefined for every check: refused.
    for (int i = 0; i < n; ++i)
        for (const QString& unread : company::unreadDefinitions(t.elements[i].text))
            throw TemplateError(r.file, lineOf(t, i, unread),
                                QStringLiteral("the words before 「%1」 do not tell where the term it defines starts; "
                                               "let a 、, 。, 」 or one of に・を・は・が stand before the term, or write "
                                               "以下「…」という")
                                    .arg(unread));
    // The regulations of the style whose terms it takes (a text that says so, naming one by a
    // name reference or by its name), beside its tree: what each defines for the whole of it,
    // and what of each its own way out may take.
    struct Giver {
        const Regulation* regulation;
        MayGo mayGo;
        company::Beside::Group group;
    };
    std::vector<company::NamedRegulation> names;
    for (const Regulation& o : all)
        if (o.style == r.style)
            for (const QString& name : {o.formal, o.name}) names.push_back({o.code, name});
    std::vector<Giver> givers;
    company::Beside beside(t.elements.size());
    std::vector<company::TakenTerm> taken;
    std::vector<bool> mayGo = own.taken;  // of the tree, then of what stands beside it
    for (int clause = 0; clause < n; ++clause)
        for (const company::TermsTakenFrom& said : company::termsTakenFrom(t.elements[size_t(clause)].text, names)) {
            QString code = said.regulation;
            for (const RefDecl& ref : r.refs)
                if (!said.marker.isEmpty() && ref.code == said.marker &&
                    t.find(ref.owner.kind, ref.owner.key) == clause)
                    code = ref.target.key.kiteiCode;
            const auto other = std::find_if(all.begin(), all.end(), [&](const Regulation& o) {
                return o.style == r.style && o.code == code && code != r.code;
            });
            if (other == all.end()) continue;
            auto g = std::find_if(givers.begin(), givers.end(), [&](const Giver& x) { return x.regulation == &*other; });
            if (g == givers.end()) {
                MayGo given = mayGoOf(*other);
                const company::Beside::Group group = beside.add(given.tree.elements);
                mayGo.insert(mayGo.end(), given.taken.begin(), given.taken.begin() + group.size);
                g = givers.insert(givers.end(), Giver{&*other, std::move(given), group});
            }
            for (company::TakenTerm& term : company::termsGiven(g->mayGo.tree.elements, beside, g->group, clause))
                taken.push_back(std::move(term));
        }
    // A use whose every definition the way out may take goes whenever they go: it is among
    // what goes with them by the way out's other rules. Then the way out's rule of terms never
    // takes more than those rules do, and a clerk's document keeps its terms defined. A use of
    // a term another regulation defines never goes with what goes there.
    std::map<std::vector<int>, std::vector<bool>> withDefiners;
    for (const company::TermUse& use : company::termUses(t.elements, taken)) {
        bool every = true;
        for (int d : use.definers) every = every && mayGo.at(size_t(d));
        if (!every) continue;
        auto it = withDefiners.find(use.definers);
        if (it == withDefiners.end())
            it = withDefiners.emplace(use.definers, company::wayOut(t.elements, beside, own.referrals, use.definers)).first;
        if (it->second[size_t(use.user)]) continue;
        const int d = use.definers.front();
        const QString quoted = QStringLiteral("「") + use.term + QStringLiteral("」");
        if (d < n)
            throw TemplateError(r.file, lineOf(t, use.user, use.term),
                                QStringLiteral("「%1」 is defined at line %2, which the creation order's way out may "
                                               "deselect; name it by a reference ◆ that goes with it, or define the "
                                               "term again here")
                                    .arg(use.term)
                                    .arg(lineOf(t, d, quoted)));
        const Giver& g = *std::find_if(givers.begin(), givers.end(), [&](const Giver& x) {
            return d >= x.group.first && d < x.group.first + x.group.size;
        });
        throw TemplateError(r.file, lineOf(t, use.user, use.term),
                            QStringLiteral("「%1」 is taken from %2, defined at its line %3, which the creation order's "
                                           "way out may deselect there; define the term again here")
                                .arg(use.term, g.regulation->file)
                                .arg(lineOf(g.mayGo.tree, beside.within(g.group, d), quoted)));
    }
}

}  // namespace template_source
