#include "export/Wording.h"

#include <QSet>
#include <algorithm>

#include "company/Levels.h"
#include "company/Wording.h"
#include "company/Definitions.h"
#include "export/DocumentData.h"
#include "export/DocumentLines.h"
#include "export/DocumentNumbers.h"
#include "export/ElementNames.h"
#include "platform/db/Recordset.h"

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
    if (d.order.empty()) return d;
    // The words as the dictionary holds them (what a reference printed is no wording): every
    // piece of each element held, read once per level.
    QSet<Kind> held;
    for (const Element& e : d.order) held.insert(e.kind);
    for (Kind kind : company::treeKinds())
        if (held.contains(kind))
            for (const auto& [key, text] : company::dictionaryTexts(conn, kind, regulationKey(code, style)))
                if (const Element e = elementOf(kind, key); d.shown.contains(e)) d.words.insert(e, text);
    return d;
}

Element parentOf(const Element& e) {
    const Kind parent = company::level(e.kind).parent;
    return Element{parent, e.codes.upTo(parent)};
}

QHash<Element, std::vector<Element>> childrenIn(const DocumentElements& d) {
    QHash<Element, std::vector<Element>> out;
    for (const Element& e : d.order) out[parentOf(e)].push_back(e);
    return out;
}

std::vector<Element> Wording::named(const std::vector<Element>& before) const {
    const int n = words.named(int(before.size()));
    return std::vector<Element>(before.end() - n, before.end());
}

std::vector<Wording> wordingsOf(const Element& e, const QString& text) {
    std::vector<Wording> out;
    if (!company::contains(Kind::Paragraph, e.kind)) return out;
    for (const company::WordedAgainst& w : company::wordingsAgainstThoseBefore(text)) {
        // The 項 (号) the words count from: the element itself, or the one that holds it.
        if (!company::contains(w.level, e.kind)) continue;
        out.push_back({Element{w.level, e.codes.upTo(w.level)}, w});
    }
    return out;
}

namespace {

// The head rows of the dictionary's children of an element at a level, in Code order, read
// once per parent.
class DictionaryChildren {
public:
    DictionaryChildren(db::Connection& conn, const QString& style, const QString& code)
        : m_conn(conn), m_style(style), m_code(code) {}

    const std::vector<Element>& of(Kind child, const Element& parent) {
        const auto key = std::make_pair(int(child), parent);
        auto it = m_read.find(key);
        if (it != m_read.end()) return *it;
        ElementKey k = parent.codes;
        k.bunshoCode = m_style;
        k.kiteiCode = m_code;
        std::vector<Element> out;
        const db::Recordset rs = company::dictionaryChildHeads(m_conn, child, k);
        for (int r = 0; r < rs.RecordCount(); ++r) {
            Element e{child, parent.codes};
            e.codes.setCode(child, rs.valueAt(r, company::ownCodeColumn()).toString());
            out.push_back(std::move(e));
        }
        return *m_read.insert(key, std::move(out));
    }

private:
    db::Connection& m_conn;
    QString m_style, m_code;
    QHash<std::pair<int, Element>, std::vector<Element>> m_read;
};

}  // namespace

std::vector<WordedAgainstGone> wordedAgainstGone(db::Connection& conn, const QString& style, const QString& code,
                                                 const DocumentElements& d) {
    // The kept 項 of each article and 号 of each 項, in document order.
    const QHash<Element, std::vector<Element>> kept = childrenIn(d);
    DictionaryChildren dictionary(conn, style, code);
    std::vector<WordedAgainstGone> out;
    for (const Element& e : d.order) {
        if (!company::contains(Kind::Paragraph, e.kind)) continue;
        const QString text = d.words.value(e);
        for (const Wording& w : wordingsOf(e, text)) {
            const std::vector<Element>& row = kept.value(parentOf(w.counted));
            const std::vector<Element>& all = dictionary.of(w.counted.kind, parentOf(w.counted));
            // What the dictionary has before it (nothing where the dictionary does not hold it:
            // wording against nothing reads wrong as the dictionary holds it, whatever is
            // selected). One that is now the first kept names only what is not selected.
            const auto at = std::find(all.begin(), all.end(), w.counted);
            const std::vector<Element> named =
                at == all.end() ? std::vector<Element>() : w.named(std::vector<Element>(all.begin(), at));
            auto isKept = [&](const Element& x) { return std::find(row.begin(), row.end(), x) != row.end(); };
            if (!named.empty() && (w.words.every ? std::none_of(named.begin(), named.end(), isKept)
                                                 : !std::all_of(named.begin(), named.end(), isKept)))
                out.push_back({e, w.words.words, w.counted.kind});
        }
        // What introduces the elements below it: one of them at least is kept, or none is in the
        // dictionary either.
        const std::vector<Kind> below = company::children(e.kind);
        if (below.empty() || kept.contains(e)) continue;
        if (const QString words = company::introduction(text); !words.isEmpty() && !dictionary.of(below.front(), e).empty())
            out.push_back({e, words, below.front(), true});
    }
    return out;
}

namespace {

QStringList wordedNames(db::Connection& conn, const QString& style, const QString& code, const DocumentElements& d,
                        ElementNames& names) {
    QStringList out;
    for (const WordedAgainstGone& w : wordedAgainstGone(conn, style, code, d)) {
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
    return wordedNames(conn, style, code, documentElements(conn, code), names);
}

namespace {

// Whether an element stands in a definitions list: the element above it, by its words, introduces
// one (company/Definitions.h).
bool listed(const QHash<Element, QString>& words, const Element& e) {
    return company::introducesDefinitions(words.value(parentOf(e)));
}

// The elements of the regulation's dictionary in the style whose words define a term: their
// level, key and definitions, in the order of their levels and Codes.
struct Definer {
    Kind kind;
    ElementKey key;
    std::vector<company::Definition> definitions;
};

std::vector<Definer> dictionaryDefiners(db::Connection& conn, const QString& style, const QString& code) {
    std::vector<Definer> out;
    // The words of the levels read so far: a 号 is read as one of a definitions list where its
    // 項 introduces one.
    QHash<Element, QString> words;
    for (Kind kind : company::treeKinds()) {
        if (!(kind == Kind::Preamble || company::contains(Kind::Paragraph, kind))) continue;
        for (const auto& [key, text] : company::dictionaryTexts(conn, kind, regulationKey(code, style))) {
            const Element e = elementOf(kind, key);
            words.insert(e, text);
            if (std::vector<company::Definition> defs = company::definitionsIn(text, listed(words, e)); !defs.empty())
                out.push_back({kind, key, std::move(defs)});
        }
    }
    return out;
}

}  // namespace

std::vector<UndefinedTerm> undefinedTerms(db::Connection& conn, const QString& style, const QString& code,
                                          const DocumentElements& d) {
    const std::vector<Definer> definers = dictionaryDefiners(conn, style, code);
    // Each term with the definitions of it: where, and whether for their article only.
    struct Defined {
        const Definer* by;
        bool inArticle;
        bool kept;
    };
    QStringList terms;
    QHash<QString, std::vector<Defined>> defined;
    for (const Definer& def : definers) {
        const bool kept = d.shown.contains(elementOf(def.kind, def.key));
        for (const company::Definition& t : def.definitions) {
            if (!defined.contains(t.term)) terms << t.term;
            defined[t.term].push_back({&def, t.inArticle, kept});
        }
    }
    std::vector<UndefinedTerm> out;
    for (const QString& term : terms) {
        const std::vector<Defined>& by = defined[term];
        if (std::all_of(by.begin(), by.end(), [](const Defined& x) { return x.kept; })) continue;
        UndefinedTerm u{term, {}, Kind::Paragraph, {}};
        for (const Element& e : d.order) {
            if (!company::contains(Kind::Paragraph, e.kind)) continue;
            const QString& words = d.words[e];
            if (!words.contains(term) || company::defines(words, term, listed(d.words, e))) continue;
            // The definitions that reach it: in the whole regulation, or in its article.
            const Defined* lost = nullptr;
            bool defined = false;
            for (const Defined& x : by) {
                if (x.inArticle && x.by->key.joCode != e.codes.joCode) continue;
                if (x.kept) defined = true;
                else if (!lost) lost = &x;
            }
            if (defined || !lost) continue;
            if (u.users.empty()) {
                u.definerKind = lost->by->kind;
                u.definer = lost->by->key;
            }
            u.users.push_back(e);
        }
        if (!u.users.empty()) out.push_back(std::move(u));
    }
    // In the order of their first use.
    QHash<Element, int> at;
    for (int i = 0; i < int(d.order.size()); ++i) at.insert(d.order[i], i);
    std::stable_sort(out.begin(), out.end(), [&](const UndefinedTerm& a, const UndefinedTerm& b) {
        return at.value(a.users.front()) < at.value(b.users.front());
    });
    return out;
}

namespace {

QStringList termNames(db::Connection& conn, const QString& style, const QString& code, const DocumentElements& d,
                      ElementNames& names, std::vector<Kind>* lostAt) {
    constexpr int kUsesNamed = 3;
    QStringList out;
    for (const UndefinedTerm& t : undefinedTerms(conn, style, code, d)) {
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
    return termNames(conn, style, code, documentElements(conn, code), names, lostAt);
}

KeptWording keptWording(db::Connection& conn, const QString& style, const QString& code, const DocumentElements& d,
                        ElementNames& names) {
    KeptWording k;
    k.worded = wordedNames(conn, style, code, d, names);
    k.terms = termNames(conn, style, code, d, names, &k.termsLostAt);
    return k;
}

KeptWording keptWording(db::Connection& conn, const QString& style, const QString& code) {
    DocumentNumbers numbers(conn);
    ElementNames names(conn, numbers, style);
    return keptWording(conn, style, code, documentElements(conn, code), names);
}

}  // namespace exporting
