#include "export/Wording.h"

#include <QSet>
#include <algorithm>

#include "company/Levels.h"
#include "export/DocumentData.h"
#include "export/DocumentLines.h"
#include "export/DocumentNumbers.h"
#include "export/ElementNames.h"

namespace exporting {

using company::ElementKey;
using company::Kind;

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
                    if (d.shown.contains(e)) return;
                    d.order.push_back(e);
                    d.shown.insert(e, {l.key, l.number, l.text});
                });
    if (!d.order.empty()) readDictionary(conn, style, code, d);
    return d;
}

void readDictionary(db::Connection& conn, const QString& style, const QString& code, DocumentElements& d) {
    const QSet<Element> held(d.order.begin(), d.order.end());
    d.dictionary = company::dictionaryTree(conn, regulationKey(code, style));
    d.dictionaryElements.clear();
    d.notSelected.clear();
    for (int i = 0; i < int(d.dictionary.size()); ++i) {
        const company::TreeElement& t = d.dictionary[size_t(i)];
        const Element e = elementOf(t.kind, t.key);
        d.dictionaryElements.push_back(e);
        // The words as the dictionary holds them (what a reference printed is no wording).
        if (held.contains(e)) d.words.insert(e, t.text);
        else d.notSelected.push_back(i);
    }
}

Element parentOf(const Element& e) {
    const Kind parent = company::level(e.kind).parent;
    return Element{parent, e.codes.upTo(parent)};
}

ReadsWrong readsWrong(const DocumentElements& d) {
    // What the kept texts name by their wording and by the terms they use, and of that what
    // names what is not selected: what would go with it at once.
    const std::vector<company::TreeElement>& tree = d.dictionary;
    std::vector<company::Referral> referrals = company::wordingReferrals(tree);
    const size_t worded = referrals.size();
    const std::vector<company::TermUse> uses = company::termUses(tree);
    for (const company::TermUse& u : uses) referrals.push_back(u.referral());
    // Named in the order of the document data.
    QHash<Element, int> position;
    for (int i = 0; i < int(d.order.size()); ++i) position.insert(d.order[size_t(i)], i);
    ReadsWrong out;
    QHash<QString, size_t> termAt;
    std::vector<std::vector<std::pair<int, const company::TermUse*>>> usesOf;  // of each term, by position
    for (int r : company::directReferrals(tree, referrals, d.notSelected)) {
        const company::Referral& named = referrals[size_t(r)];
        const int at = position.value(d.dictionaryElements[size_t(named.from)]);
        if (size_t(r) < worded) {
            const company::TreeElement& against = tree[size_t(named.to.front())];
            out.worded.push_back({d.order[size_t(at)], named.words, against.kind, against.parent == named.from});
            continue;
        }
        const company::TermUse& u = uses[size_t(r) - worded];
        if (!termAt.contains(u.term)) {
            termAt.insert(u.term, usesOf.size());
            usesOf.emplace_back();
        }
        usesOf[termAt.value(u.term)].push_back({at, &u});
    }
    std::stable_sort(out.worded.begin(), out.worded.end(), [&](const WordedAgainstGone& a, const WordedAgainstGone& b) {
        return position.value(a.element) < position.value(b.element);
    });
    auto byPosition = [](const auto& a, const auto& b) { return a.first < b.first; };
    for (auto& found : usesOf) std::stable_sort(found.begin(), found.end(), byPosition);
    std::stable_sort(usesOf.begin(), usesOf.end(), [](const auto& a, const auto& b) { return a.front().first < b.front().first; });
    for (const auto& found : usesOf) {
        const company::TreeElement& definer = tree[size_t(found.front().second->definers.front())];
        UndefinedTerm t{found.front().second->term, {}, definer.kind, definer.key};
        for (const auto& u : found) t.users.push_back(d.order[size_t(u.first)]);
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

}  // namespace

QStringList wordedAgainstWhatIsGone(db::Connection& conn, const QString& style, const QString& code) {
    DocumentNumbers numbers(conn);
    ElementNames names(conn, numbers, style);
    const DocumentElements d = documentElements(conn, code);
    return wordedNames(d, readsWrong(d).worded, names);
}

namespace {

QStringList termNames(const QString& code, const DocumentElements& d, const std::vector<UndefinedTerm>& terms,
                      ElementNames& names, std::vector<Kind>* lostAt) {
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
        const Target definer{company::kindCode(t.definerKind), t.definer, {}};
        const QString named = t.definerKind == Kind::Preamble ? QStringLiteral("前文") + ElementNames::kNotSelected
                                                              : names.target(definer, code);
        out << where + QStringLiteral("の「") + t.term + QStringLiteral("」（定義：") + named + QStringLiteral("）");
        if (lostAt)
            lostAt->push_back(t.definerKind == Kind::Preamble ? Kind::Preamble
                                                              : names.notSelected(definer).value_or(t.definerKind));
    }
    return out;
}

}  // namespace

QStringList termsWhoseDefinitionIsGone(db::Connection& conn, const QString& style, const QString& code,
                                       std::vector<Kind>* lostAt) {
    DocumentNumbers numbers(conn);
    ElementNames names(conn, numbers, style);
    const DocumentElements d = documentElements(conn, code);
    return termNames(code, d, readsWrong(d).terms, names, lostAt);
}

KeptWording keptWording(const QString& code, const DocumentElements& d, ElementNames& names) {
    const ReadsWrong wrong = readsWrong(d);
    KeptWording k;
    k.worded = wordedNames(d, wrong.worded, names);
    k.terms = termNames(code, d, wrong.terms, names, &k.termsLostAt);
    return k;
}

KeptWording keptWording(db::Connection& conn, const QString& style, const QString& code) {
    DocumentNumbers numbers(conn);
    ElementNames names(conn, numbers, style);
    return keptWording(code, documentElements(conn, code), names);
}

}  // namespace exporting
