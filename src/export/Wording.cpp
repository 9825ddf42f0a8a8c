/*
 * Finds the kept texts of a regulation that no longer read right because something they name or
 * use was not selected, and puts that into phrases for the user. The kept elements are read from
 * the document data in document order, then the dictionary is set against them to learn what was
 * left out. Both results travel in one DocumentElements, whose element numbers cover the
 * regulation's own dictionary and, beside it, the regulations it takes terms from. The search
 * returns plain findings, which the naming helpers turn into Japanese, adding the way to the
 * editor on request.
 */
#include "export/Wording.h"

#include <QSet>
#include <algorithm>
#include <map>

#include "company/Levels.h"
#include "company/OneCode.h"
#include "export/DocumentData.h"
#include "export/DocumentLines.h"
#include "export/DocumentNumbers.h"
#include "export/ElementNames.h"
#include "export/WayOut.h"
#include "platform/db/Recordset.h"

namespace exporting {

using company::ElementKey;
using company::Kind;

// Keeps one entry per element, in the order the lines come; order and shown are filled together,
// so whatever stands in order can be looked up in shown. With no fitting line the style stays
// unknown and the dictionary is not read.
DocumentElements documentElements(db::Connection& conn, const QString& code) {
    DocumentElements d;
    const db::Where lines = regulationKey(code).regulationRows();
    QString style;  // the one writing style the document data hold
    forEachLine(conn, company::documentTable(), lines, LinePart::Place | LinePart::Regulation | LinePart::Words,
                [&](const DocumentLine& l) {
                    const std::optional<Kind> kind = l.kind();
                    if (!kind || !(*kind == Kind::Preamble || company::contains(Kind::Chapter, *kind))) return;
                    style = l.key.bunshoCode;
                    const Element e = elementOf(*kind, l.key);
                    // An element may span several lines; its first line gives the key, number and
                    // text that later messages use.
                    if (d.shown.contains(e)) return;
                    d.order.push_back(e);
                    d.shown.insert(e, {l.key, l.number, l.text});
                });
    if (!d.order.empty()) readDictionary(conn, style, code, d);
    return d;
}

// Needs order filled first, because an element of the dictionary counts as not selected exactly
// when order does not hold it.
void readDictionary(db::Connection& conn, const QString& style, const QString& code, DocumentElements& d) {
    const QSet<Element> held(d.order.begin(), d.order.end());
    d.dictionary = company::dictionaryTree(conn, regulationKey(code, style));
    d.notSelected.clear();
    for (int i = 0; i < int(d.dictionary.elements.size()); ++i) {
        const company::TreeElement& t = d.dictionary.elements[size_t(i)];
        const Element e = documentElement(t);
        // The words as the dictionary holds them (what a reference printed is no wording).
        if (held.contains(e)) d.words.insert(e, t.text);
        else d.notSelected.push_back(i);
    }
    // The regulations whose terms a text of it takes, and those they take in turn, where they are
    // composed here, beside it; each once, however many texts take its terms.
    d.beside = company::Beside(d.dictionary.elements.size());
    // Numbers beside start from the size of the regulation's own tree, so one int can mean an
    // element of either: with 40 own elements, 0 to 39 are its own.
    d.besideNotSelected.clear();
    d.names = company::regulationNames(conn, style);
    std::map<QString, company::TermSource> sources;
    const std::vector<company::TakingClause> clauses =
        company::takingClauses(conn, regulationKey(code, style), d.dictionary.elements);
    const company::TermsTaken taken =
        company::termsTaken(code, clauses, d.beside, [&](const QString& from) -> company::Giver {
            std::optional<company::TermSource> source = company::termSource(conn, regulationKey(from, style));
            if (!source) return {};
            // The giver returned below points into this tree. A std::map keeps its entries in
            // place when more are added, so the pointer survives the sources read later; a
            // container that moves its entries would break it.
            const std::vector<company::TreeElement>& tree = sources.emplace(from, std::move(*source)).first->second.tree.elements;
            return {&tree, company::takingClauses(conn, regulationKey(from, style), tree)};
        });
    d.taken = taken.terms;
    // What of each is not selected, numbered beside.
    for (const auto& [from, source] : sources)
        for (int i = 0; i < int(source.selected.size()); ++i)
            if (!source.selected[size_t(i)]) d.besideNotSelected.push_back(d.beside.number(taken.groups.value(from), i));
    // The loop went by regulation code, which need not be the order in which the groups were
    // numbered.
    std::sort(d.besideNotSelected.begin(), d.besideNotSelected.end());
}

Element parentOf(const Element& e) {
    const Kind parent = company::level(e.kind).parent;
    return Element{parent, e.key.upTo(parent)};
}

// Needs the dictionary already read into d. Wording referrals and term uses go through one search
// as a single list, then are parted again by their place in it.
ReadsWrong readsWrong(const DocumentElements& d) {
    // What the kept texts name by their wording and by the terms they use, and of that what
    // names what is not selected: what would go with it at once.
    const std::vector<company::TreeElement>& tree = d.dictionary.elements;
    std::vector<company::Referral> referrals = company::wordingReferrals(tree);
    // Referrals before this index come from wording, the rest from term uses in the same order.
    // With 5 worded ones, referral 7 is uses[2].
    const size_t worded = referrals.size();
    const std::vector<company::TermUse> uses = company::termUses(tree, d.taken, d.names);
    for (const company::TermUse& u : uses) referrals.push_back(u.referral());
    // What is not selected: of the regulation's dictionary, and beside it.
    std::vector<int> notSelected = d.notSelected;
    notSelected.insert(notSelected.end(), d.besideNotSelected.begin(), d.besideNotSelected.end());
    // Flags by number over both ranges, own and beside, so that the search for where a definition
    // went can look up either kind.
    std::vector<bool> gone(size_t(d.beside.end()), false);
    for (int i : notSelected) gone[size_t(i)] = true;
    // Named in the order of the document data.
    QHash<Element, int> position;
    for (int i = 0; i < int(d.order.size()); ++i) position.insert(d.order[size_t(i)], i);
    ReadsWrong out;
    QHash<QString, size_t> termAt;
    std::vector<std::vector<std::pair<int, const company::TermUse*>>> usesOf;  // of each term, by position
    for (int r : company::directReferrals(tree, d.beside, referrals, notSelected)) {
        const company::Referral& named = referrals[size_t(r)];
        // value() gives 0 for an element it does not hold, so this relies on the referrals found
        // coming from kept elements; another would be reported as the first one.
        const int at = position.value(documentElement(tree[size_t(named.from)]));
        if (size_t(r) < worded) {
            const company::TreeElement& against = tree[size_t(named.to.front())];
            // The last value tells whether what is gone stood directly under the text naming it,
            // which changes the message from a reference that fails to a list that is missing.
            out.worded.push_back({d.order[size_t(at)], named.words, against.kind, against.parent == named.from});
            continue;
        }
        const company::TermUse& u = uses[size_t(r) - worded];
        if (!termAt.contains(u.term)) {
            // The index is taken before the list is added, so it is that of the new list. It holds
            // only until usesOf is sorted below, after which termAt is no longer used.
            termAt.insert(u.term, usesOf.size());
            usesOf.emplace_back();
        }
        // The pointer goes into uses, which must neither grow nor go away while usesOf is read.
        usesOf[termAt.value(u.term)].push_back({at, &u});
    }
    std::stable_sort(out.worded.begin(), out.worded.end(), [&](const WordedAgainstGone& a, const WordedAgainstGone& b) {
        return position.value(a.element) < position.value(b.element);
    });
    auto byPosition = [](const auto& a, const auto& b) { return a.first < b.first; };
    for (auto& found : usesOf) std::stable_sort(found.begin(), found.end(), byPosition);
    // Terms follow the position of their first use. front() is valid because a list is created
    // only when a use is about to be put in it, and the lists themselves must already be sorted.
    std::stable_sort(usesOf.begin(), usesOf.end(), [](const auto& a, const auto& b) { return a.front().first < b.front().first; });
    for (const auto& found : usesOf) {
        UndefinedTerm t{found.front().second->term, {}, {}};
        // Each use once; each definition to bring back once, the first use's first.
        std::vector<int> definers;
        for (const auto& [at, use] : found) {
            // Comparing with the last user is enough, since uses sorted by position put those of
            // one element side by side.
            if (t.users.empty() || t.users.back() != d.order[size_t(at)]) t.users.push_back(d.order[size_t(at)]);
            if (std::find(definers.begin(), definers.end(), use->definers.front()) == definers.end())
                definers.push_back(use->definers.front());
        }
        for (int at : definers) {
            const company::TreeElement& definer = company::elementAt(tree, d.beside, at);
            // The definition may have gone along with something above it, so both are kept: the
            // definer itself and the outermost element that went, which is what has to be brought
            // back.
            const company::TreeElement& went =
                company::elementAt(tree, d.beside, company::outermostGone(tree, d.beside, gone, at));
            t.definers.push_back({definer.kind, definer.key, went.kind, went.key});
        }
        out.terms.push_back(std::move(t));
    }
    return out;
}

namespace {

QStringList wordedNames(const DocumentElements& d, const std::vector<WordedAgainstGone>& worded, ElementNames& names) {
    QStringList out;
    for (const WordedAgainstGone& w : worded) {
        const Shown& s = d.shown[w.element];
        const QString what = company::level(w.against).caption;
        out << names.holder(w.element.kind, s.key, s.number) + QStringLiteral("の「") + w.words + QStringLiteral("」（") +
                   (w.introduces ? what + QStringLiteral("がすべて選択されていません")
                                 : QStringLiteral("指している") + what + QStringLiteral("が選択されていません")) +
                   QStringLiteral("）");
    }
    return out;
}

// Names at most three users of a term and counts the others: five users give three names and
// ほか2箇所.
QStringList termNames(const QString& code, const DocumentElements& d, const std::vector<UndefinedTerm>& terms,
                      ElementNames& names) {
    constexpr int kUsesNamed = 3;
    QStringList out;
    for (const UndefinedTerm& t : terms) {
        QStringList uses;
        for (size_t i = 0; i < t.users.size() && i < size_t(kUsesNamed); ++i) {
            const Shown& s = d.shown[t.users[i]];
            uses << names.holder(t.users[i].kind, s.key, s.number);
        }
        QString where = uses.join(QStringLiteral("、"));
        if (t.users.size() > size_t(kUsesNamed)) where += QStringLiteral("ほか%1箇所").arg(t.users.size() - kUsesNamed);
        // Every definition to bring back, each where it went, once.
        QStringList lost;
        // Compared by the finished name, so two definitions lost with the same element are named
        // once.
        for (const LostDefiner& l : t.definers)
            if (const QString name = names.lost(l.lostAt, l.lostKey, code); !lost.contains(name)) lost << name;
        out << where + QStringLiteral("の「") + t.term + QStringLiteral("」（定義：") + lost.join(QStringLiteral("、")) +
                   QStringLiteral("）");
    }
    return out;
}

// The way in ディクショナリ管理 to each kept text that uses a term whose definition is gone.
QStringList routesToUses(db::Connection& conn, const DocumentElements& d, const std::vector<UndefinedTerm>& terms,
                         ElementNames& names) {
    QHash<Element, QStringList> termsOf;
    std::vector<Element> users;
    for (const UndefinedTerm& t : terms)
        for (const Element& u : t.users) {
            // Must come before the next line, whose operator[] creates the entry and would make
            // every user look already listed.
            if (!termsOf.contains(u)) users.push_back(u);
            termsOf[u] << t.term;
        }
    QHash<Element, int> position;
    for (int i = 0; i < int(d.order.size()); ++i) position.insert(d.order[size_t(i)], i);
    // Users were gathered term by term; this puts them back in document order.
    std::stable_sort(users.begin(), users.end(),
                     [&](const Element& a, const Element& b) { return position.value(a) < position.value(b); });
    QStringList out;
    for (const Element& e : users) {
        const Shown& s = d.shown[e];
        const company::ElementKey key = s.key.upTo(e.kind);
        const company::Level& level = company::level(e.kind);
        // The lists of the 種別 page: the regulation and what stands above the element. The
        // preamble has no page of its own: it is typed in its regulation's 前文の編集, a piece
        // in each box.
        const bool preamble = e.kind == Kind::Preamble;
        QString row;
        if (preamble) {
            row = names.holder(e.kind, s.key, s.number) + QStringLiteral("：種別「%1」、Code %2の行の［前文の編集］")
                                                              .arg(company::level(Kind::Title).name, key.kiteiCode);
        } else {
            std::vector<Kind> lists = {Kind::Title};
            for (Kind a : level.ancestors)
                if (a != Kind::Title) lists.push_back(a);
            row = names.holder(e.kind, s.key, s.number) + QStringLiteral("：種別「%1」、").arg(level.name) +
                  company::chosenInLists(conn, lists, key) + QStringLiteral("、Code ") + key.code(e.kind);
        }
        const QString line = preamble ? QStringLiteral("の文") : QStringLiteral("の行");
        // The editor lists each piece as a row: those that hold a term.
        const db::Recordset pieces = company::dictionaryPieces(conn, e.kind, key);
        QStringList rows;
        // An element of a single piece skips this loop and gets the plain line below, without a 結合
        // number.
        for (int p = 0; pieces.RecordCount() > 1 && p < pieces.RecordCount(); ++p) {
            const QString text = pieces.valueAt(p, level.documentTextColumn).toString();
            const QStringList& used = termsOf[e];
            if (std::any_of(used.begin(), used.end(), [&](const QString& t) { return text.contains(t); }))
                rows << row + QStringLiteral("（結合%1）").arg(pieces.valueAt(p, company::pieceColumn()).toString()) + line;
        }
        // Also the way out when no single piece holds the term, as when it runs across the join of
        // two pieces: the element is still named, without a piece.
        out << (rows.isEmpty() ? QStringList{row + line} : rows);
    }
    return out;
}

}  // namespace

// Takes d with its dictionary already read. The routes cost further database reads, so they are
// made only on request and only when a term has lost its definition.
KeptWording keptWording(db::Connection& conn, const QString& code, const DocumentElements& d, ElementNames& names,
                        bool routes) {
    const ReadsWrong wrong = readsWrong(d);
    KeptWording k;
    k.worded = wordedNames(d, wrong.worded, names);
    k.terms = termNames(code, d, wrong.terms, names);
    for (const UndefinedTerm& t : wrong.terms)
        for (const LostDefiner& l : t.definers) {
            // An empty name means the definition was lost from this same regulation; otherwise it
            // is the display name of the regulation it came from.
            const LostDefinition lost{l.lostAt, l.key.kiteiCode == code
                                                    ? QString()
                                                    : company::kiteiDisplayName(conn, l.key.bunshoCode, l.key.kiteiCode)};
            if (std::find(k.lost.begin(), k.lost.end(), lost) == k.lost.end()) k.lost.push_back(lost);
        }
    if (routes && !wrong.terms.empty()) {
        k.routes = routesToUses(conn, d, wrong.terms, names);
        // Both front() calls are valid here: terms was just found not empty, and a term is listed
        // only with at least one user.
        k.style = company::styleCaption(d.shown[wrong.terms.front().users.front()].key.bunshoCode);
    }
    return k;
}

// Reads everything itself and asks for the routes. The style given serves the naming of elements,
// while the dictionary is read in the style the document data hold.
KeptWording keptWording(db::Connection& conn, const QString& style, const QString& code) {
    DocumentNumbers numbers(conn);
    ElementNames names(conn, numbers, style);
    const DocumentElements d = documentElements(conn, code);
    KeptWording k = keptWording(conn, code, d, names, true);
    if (!k.terms.isEmpty()) k.deselect = deselectionsForReport(conn, code, d, names);
    return k;
}

}  // namespace exporting
