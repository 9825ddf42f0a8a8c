#include "template/Terms.h"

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

void checkDefinedTerms(const Regulation& r) {
    const Tree t = treeOf(r);
    // A definition the program cannot read leaves its term undefined for every check: refused.
    for (int i = 0; i < int(t.elements.size()); ++i)
        for (const QString& unread : company::unreadDefinitions(t.elements[i].text))
            throw TemplateError(r.file, lineOf(t, i, unread),
                                QStringLiteral("the words before 「%1」 do not tell where the term it defines starts; "
                                               "let a 、, 。, 」 or one of に・を・は・が stand before the term, or write "
                                               "以下「…」という")
                                    .arg(unread));
    // What each element names within the regulation, by its references and its wording, and
    // what holds a reference into another regulation (what the way out takes while that is
    // not built).
    std::vector<Referral> referrals = company::wordingReferrals(t.elements);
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
        if (const int to = t.find(ref.target.kind, ref.target.key); to >= 0) referrals.push_back({from, {to}});
    }
    const std::vector<bool> mayGo = company::wayOut(t.elements, referrals, holding);
    // A use whose every definition the way out may take goes whenever they go: it is among
    // what goes with them by the way out's other rules. Then the way out's rule of terms never
    // takes more than those rules do, and a clerk's document keeps its terms defined.
    std::map<std::vector<int>, std::vector<bool>> withDefiners;
    for (const company::TermUse& use : company::termUses(t.elements)) {
        bool every = true;
        for (int d : use.definers) every = every && mayGo[d];
        if (!every) continue;
        auto it = withDefiners.find(use.definers);
        if (it == withDefiners.end())
            it = withDefiners.emplace(use.definers, company::wayOut(t.elements, referrals, use.definers)).first;
        if (it->second[use.user]) continue;
        const int d = use.definers.front();
        throw TemplateError(r.file, lineOf(t, use.user, use.term),
                            QStringLiteral("「%1」 is defined at line %2, which the creation order's way out may "
                                           "deselect; name it by a reference ◆ that goes with it, or define the "
                                           "term again here")
                                .arg(use.term)
                                .arg(lineOf(t, d, QStringLiteral("「") + use.term + QStringLiteral("」"))));
    }
}

}  // namespace template_source
