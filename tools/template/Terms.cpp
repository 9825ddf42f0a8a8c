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
// paragraphs ... in document order, each with the text of all its pieces (its keys without the
// writing style and the regulation); beside it the pieces and the line of each, for the refusal.
struct Tree {
    company::Tree tree;
    std::vector<std::vector<const Piece*>> pieces;
    std::vector<int> lines;

    // The element at a level and codes; -1 when the regulation has none.
    int find(Kind kind, const ElementKey& key) const {
        return tree.indexOf({kind, ElementKey::fromCodes({}, {}, key.codes(kind))});
    }
};

Tree treeOf(const Regulation& r) {
    Tree t;
    std::vector<TreeElement> inOrder;
    auto add = [&](Kind kind, const ElementKey& key, int line, const std::vector<Piece>& pieces) {
        inOrder.push_back({kind, key, QString()});
        t.pieces.emplace_back();
        t.lines.push_back(line);
        for (const Piece& p : pieces) {
            inOrder.back().text += p.text;
            t.pieces.back().push_back(&p);
        }
    };
    auto visit = [&](auto& self, const Node& n, ElementKey key) -> void {
        key.setCode(n.kind, n.code);
        add(n.kind, key, n.line, n.pieces);
        for (const Node& c : n.children) self(self, c, key);
    };
    for (const Chapter& ch : r.chapters) {
        ElementKey key;
        key.setCode(Kind::Chapter, ch.code);
        add(Kind::Chapter, key, ch.line, {});
        for (const Article& a : ch.articles) {
            key.setCode(Kind::Article, a.code);
            add(Kind::Article, key, a.line, {});
            for (const Node& p : a.paragraphs) visit(visit, p, key);
        }
    }
    t.tree = company::treeOf(std::move(inOrder));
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
    m.referrals = company::wordingReferrals(t.tree.elements);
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
    m.taken = company::wayOut(t.tree.elements, m.referrals, holding);
    return m;
}

// The texts of a regulation's tree that say its terms are another regulation's of the style
// (company::termsTakenFrom), each with that one's Code: named by a reference of the text to it
// or to one of its elements, or by its name.
std::vector<company::TakingClause> takingClauses(const Regulation& r, const Tree& t,
                                                 const std::vector<company::NamedRegulation>& names) {
    std::vector<company::TakingClause> out;
    const std::vector<TreeElement>& elements = t.tree.elements;
    for (int clause = 0; clause < int(elements.size()); ++clause)
        for (const company::TermsTakenFrom& said : company::termsTakenFrom(elements[size_t(clause)].text, names, r.code)) {
            QString code = said.regulation;
            for (const RefDecl& ref : r.refs)
                if (!said.marker.isEmpty() && ref.code == said.marker && t.find(ref.owner.kind, ref.owner.key) == clause)
                    code = ref.target.key.kiteiCode;
            if (!code.isEmpty() && code != r.code) out.push_back({clause, code});
        }
    return out;
}

}  // namespace

void checkDefinedTerms(const Regulation& r, const std::vector<Regulation>& all) {
    MayGo own = mayGoOf(r);
    const Tree& t = own.tree;
    const std::vector<TreeElement>& elements = t.tree.elements;
    const int n = int(elements.size());
    // A definition the program cannot read leaves its term undefined for every check: refused.
    for (int i = 0; i < n; ++i)
        for (const QString& unread : company::unreadDefinitions(elements[size_t(i)].text))
            throw TemplateError(r.file, lineOf(t, i, unread),
                                QStringLiteral("the words before 「%1」 do not tell where the term it defines starts; "
                                               "let a 、, 。, 」 or one of に・を・は・が stand before the term, or write "
                                               "以下「…」という")
                                    .arg(unread));
    // The regulations of the style whose terms it takes (a text that says so, naming one by a
    // reference to it or to one of its elements, or by its name), and those they take in turn,
    // beside its tree: what each defines for the whole of it, and what of each its own way out may
    // take.
    std::vector<company::NamedRegulation> names;
    for (const Regulation& o : all)
        if (o.style == r.style)
            for (const QString& name : {o.formal, o.name}) names.push_back({o.code, name});
    struct Giver {
        const Regulation* regulation;
        MayGo mayGo;
    };
    std::map<QString, Giver> givers;  // by Code
    company::Beside beside(elements.size());
    std::vector<bool> mayGo = own.taken;  // of the tree, then of what stands beside it
    const company::TermsTaken taken =
        company::termsTaken(r.code, takingClauses(r, t, names), beside, [&](const QString& code) -> company::Giver {
            const auto other = std::find_if(all.begin(), all.end(),
                                            [&](const Regulation& o) { return o.style == r.style && o.code == code; });
            if (other == all.end()) return {};
            const Giver& g = givers.emplace(code, Giver{&*other, mayGoOf(*other)}).first->second;
            mayGo.insert(mayGo.end(), g.mayGo.taken.begin(), g.mayGo.taken.begin() + g.mayGo.tree.tree.elements.size());
            return {&g.mayGo.tree.tree.elements, takingClauses(*other, g.mayGo.tree, names)};
        });
    // A use whose every definition the way out may take goes whenever they go: it is among
    // what goes with them by the way out's other rules. Then the way out's rule of terms never
    // takes more than those rules do, and a clerk's document keeps its terms defined. A use of
    // a term another regulation defines never goes with what goes there.
    std::map<std::vector<int>, std::vector<bool>> withDefiners;
    for (const company::TermUse& use : company::termUses(elements, taken.terms, names)) {
        bool every = true;
        for (int d : use.definers) every = every && mayGo.at(size_t(d));
        if (!every) continue;
        auto it = withDefiners.find(use.definers);
        if (it == withDefiners.end())
            it = withDefiners.emplace(use.definers, company::wayOut(elements, beside, own.referrals, use.definers)).first;
        if (it->second[size_t(use.user)]) continue;
        const int d = use.definers.front();
        const QString quoted = QStringLiteral("「") + use.term + QStringLiteral("」");
        if (!beside.holds(d))
            throw TemplateError(r.file, lineOf(t, use.user, use.term),
                                QStringLiteral("「%1」 is defined at line %2, which the creation order's way out may "
                                               "deselect; name it by a reference ◆ that goes with it, or define the "
                                               "term again here")
                                    .arg(use.term)
                                    .arg(lineOf(t, d, quoted)));
        for (const auto& [code, g] : givers) {
            const company::Beside::Group group = taken.groups.value(code);
            if (!beside.in(group, d)) continue;
            throw TemplateError(r.file, lineOf(t, use.user, use.term),
                                QStringLiteral("「%1」 is taken from %2, defined at its line %3, which the creation order's "
                                               "way out may deselect there; define the term again here")
                                    .arg(use.term, g.regulation->file)
                                    .arg(lineOf(g.mayGo.tree, beside.within(group, d), quoted)));
        }
    }
}

}  // namespace template_source
