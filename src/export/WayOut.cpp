#include "export/WayOut.h"

#include <QHash>
#include <algorithm>
#include <vector>

#include "company/Levels.h"
#include "company/Markers.h"
#include "company/WayOut.h"
#include "export/DocumentNumbers.h"
#include "export/Replacement.h"
#include "export/VariableRows.h"
#include "export/Wording.h"

namespace exporting {

namespace {

using company::Kind;

// The regulation's document data as the way out reads them: the preamble, the chapters and what
// stands in them, in document order, each with its words as the dictionary holds them.
company::Tree treeOf(const DocumentElements& d) {
    std::vector<company::TreeElement> inOrder;
    for (const Element& e : d.order) inOrder.push_back({e.kind, e.key, d.words.value(e)});
    return company::treeOf(std::move(inOrder));
}

std::vector<int> namedOf(const company::Tree& t, const std::vector<bool>& gone) {
    std::vector<int> out;
    for (int i = 0; i < int(t.elements.size()); ++i)
        if (company::namedAmongGone(t.elements, gone, i)) out.push_back(i);
    return out;
}

}  // namespace

namespace {

QStringList deselectionsOf(db::Connection& conn, const QString& code, const DocumentElements& d,
                           const QSet<Element>& holding, ElementNames& names, bool sayWhole) {
    const company::Tree t = treeOf(d);
    std::vector<int> start;
    for (const Element& e : holding)
        if (const int i = t.indexOf(e); i >= 0) start.push_back(i);
    // What each element names: by its wording, by the terms it uses (its own and those of a
    // regulation whose terms it takes, beside the tree, where the text that takes them is kept:
    // with it), and by the references of its words to elements of the regulation. The elements
    // beside the dictionary are those beside the document's elements, numbered after them.
    const company::Beside beside = d.beside.besideTreeOf(t.elements.size());
    std::vector<company::Referral> referrals = company::wordingReferrals(t.elements);
    std::vector<company::TakenTerm> taken;
    for (company::TakenTerm term : d.taken) {
        const int clause = t.indexOf(documentElement(d.dictionary.elements.at(size_t(term.clause))));
        if (clause < 0) continue;  // what uses it reads wrong already
        term.clause = clause;
        for (int& definer : term.definers) definer = d.beside.numberIn(beside, definer);
        for (int& between : term.through) between = d.beside.numberIn(beside, between);
        taken.push_back(std::move(term));
    }
    for (const company::TermUse& u : company::termUses(t.elements, taken, d.names)) referrals.push_back(u.referral());
    for (int i : d.besideNotSelected) start.push_back(d.beside.numberIn(beside, i));
    QHash<QString, Element> within;  // by reference code: the element it points to
    for (const ReferenceRow& ref : referenceRows(conn, code, false))
        if (const std::optional<Kind> kind = company::kindOf(ref.target.kind);
            kind && company::contains(Kind::Chapter, *kind) && ref.target.key.kiteiCode == code)
            within.insert(ref.code, elementOf(*kind, ref.target.key));
    for (int i = 0; i < int(t.elements.size()); ++i)
        for (const QString& c : company::markerCodes(t.elements[i].text, company::kReferenceMark))
            if (const auto target = within.constFind(c); target != within.constEnd()) {
                // A reference to what is already gone goes as one to what goes.
                if (const int to = t.indexOf(*target); to >= 0) referrals.push_back({i, {to}});
                else start.push_back(i);
            }
    // What is worded against an element already gone, or uses a term defined only in one,
    // goes too: a list cut short and followed in part, or a deselection by hand, leaves such a
    // text.
    const ReadsWrong wrong = readsWrong(d);
    for (const WordedAgainstGone& w : wrong.worded)
        if (const int i = t.indexOf(w.element); i >= 0) start.push_back(i);
    for (const UndefinedTerm& u : wrong.terms)
        for (const Element& e : u.users)
            if (const int i = t.indexOf(e); i >= 0) start.push_back(i);
    if (std::all_of(start.begin(), start.end(), [&](int i) { return beside.holds(i); })) return {};

    const std::vector<bool> gone = company::wayOut(t.elements, beside, referrals, start);
    bool articleLeft = false;
    for (size_t i = 0; i < t.elements.size() && !articleLeft; ++i)
        articleLeft = t.elements[i].kind == Kind::Article && !gone[i];
    if (!articleLeft) return {};
    std::vector<int> named = namedOf(t, gone);
    // A list cut short begins with a part that can go alone, named as the whole list names it (an
    // article or chapter that goes whole, whole): from the first named on, each that goes with
    // what must go with it while the part stays within what a message names.
    if (named.size() > size_t(kLinesNamedAtMost)) {
        // The name of the whole list under which each element goes.
        std::vector<int> nameOf(t.elements.size(), -1);
        for (int x : named) nameOf[size_t(x)] = x;
        for (size_t i = 0; i < t.elements.size(); ++i)
            if (nameOf[i] < 0 && t.elements[i].parent >= 0) nameOf[i] = nameOf[size_t(t.elements[i].parent)];
        // What goes with a part, by the names of the whole list.
        auto namesOf = [&](const std::vector<int>& part) {
            std::vector<int> base = part;
            for (int h : start)
                if (beside.holds(h)) base.push_back(h);
            const std::vector<bool> g = company::wayOut(t.elements, beside, referrals, base);
            std::vector<bool> reached(t.elements.size(), false);
            for (size_t i = 0; i < t.elements.size(); ++i)
                if (g[i] && nameOf[i] >= 0) reached[size_t(nameOf[i])] = true;
            std::vector<int> out;
            for (int x : named)
                if (reached[size_t(x)]) out.push_back(x);
            return out;
        };
        std::vector<int> first;
        for (int x : named) {
            if (std::find(first.begin(), first.end(), x) != first.end()) continue;
            std::vector<int> trial = first;
            trial.push_back(x);
            // Until what goes with the part is the part.
            for (std::vector<int> reached = namesOf(trial); reached.size() > trial.size(); reached = namesOf(trial)) {
                trial = std::move(reached);
                if (trial.size() > size_t(kLinesNamedAtMost)) break;
            }
            if (trial.size() > size_t(kLinesNamedAtMost)) continue;
            first = std::move(trial);
            if (first.size() == size_t(kLinesNamedAtMost)) break;
        }
        if (!first.empty()) {
            std::vector<int> rest;
            for (int x : named)
                if (std::find(first.begin(), first.end(), x) == first.end()) rest.push_back(x);
            // What a message shows of it goes in document order: the part and as many of the
            // rest as it leaves room for.
            named = std::move(first);
            auto more = rest.begin();
            for (; named.size() < size_t(kLinesNamedAtMost) && more != rest.end(); ++more) named.push_back(*more);
            std::sort(named.begin(), named.end());
            named.insert(named.end(), more, rest.end());
        }
    }
    QStringList out;
    for (int i : named) {
        const Element e = t.at(i);
        // The row views show no numbers: a chapter and an article are found there by their
        // headings.
        const Kind top = e.kind == Kind::Chapter ? Kind::Chapter : Kind::Article;
        const Shown& s = d.shown[e];
        out << names.holder(e.kind, s.key, s.number, d.shown.value(Element{top, e.key.upTo(top)}).text) +
                   (sayWhole && e.kind == top ? kGoesWhole : QString());
    }
    return out;
}

}  // namespace

QStringList deselections(db::Connection& conn, const QString& code, const QSet<Element>& holding, ElementNames& names,
                         bool sayWhole) {
    return deselectionsOf(conn, code, documentElements(conn, code), holding, names, sayWhole);
}

QString whereDeselected(const QStringList& deselect) {
    return QStringLiteral("章・条は条までの設定で、項・号などはその条の「項以下の設定」で選択解除します。") +
           (deselect.contains(company::level(Kind::Preamble).caption) ? QStringLiteral("前文も条までの設定で選択解除します。")
                                                                       : QString());
}

QStringList deselectionsForReport(db::Connection& conn, const QString& code, const DocumentElements& d,
                                  ElementNames& names) {
    return deselectionsOf(conn, code, d, {}, names, true);
}

}  // namespace exporting
