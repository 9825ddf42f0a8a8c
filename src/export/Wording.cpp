#include "export/Wording.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "company/Levels.h"
#include "company/Wording.h"
#include "export/DocumentLines.h"
#include "export/DocumentNumbers.h"
#include "export/ElementNames.h"
#include "platform/db/Recordset.h"

namespace exporting {

using company::ElementKey;
using company::Kind;

DocumentElements documentElements(db::Connection& conn, const QString& code) {
    DocumentElements d;
    forEachLine(conn, company::documentTable(), regulationKey(code).regulationRows(),
                LinePart::Place | LinePart::Regulation | LinePart::Words, [&](const DocumentLine& l) {
                    const std::optional<Kind> kind = l.kind();
                    if (!kind || !company::contains(Kind::Chapter, *kind)) return;
                    const Element e = elementOf(*kind, l.key);
                    d.words[e] += l.text;
                    if (d.shown.contains(e)) return;
                    d.order.push_back(e);
                    d.shown.insert(e, {l.key, l.number, l.text});
                });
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
    for (const company::WordedAgainst& w : company::wordedAgainst(text)) {
        // The 項 (号) the words count from: the element itself, or the one that holds it.
        if (!company::contains(w.level, e.kind)) continue;
        out.push_back({Element{w.level, e.codes.upTo(w.level)}, w});
    }
    return out;
}

QString introduction(const QString& text) {
    static const QRegularExpression introducing(QStringLiteral("次の各号|次に掲げる"));
    return introducing.match(text).captured(0);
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
            const bool first = !row.empty() && row.front() == w.counted;
            const std::vector<Element>& all = dictionary.of(w.counted.kind, parentOf(w.counted));
            // What the dictionary has before it (nothing where the dictionary does not hold it).
            const auto at = std::find(all.begin(), all.end(), w.counted);
            const std::vector<Element> named =
                at == all.end() ? std::vector<Element>() : w.named(std::vector<Element>(all.begin(), at));
            auto isKept = [&](const Element& x) { return std::find(row.begin(), row.end(), x) != row.end(); };
            if (first || (!named.empty() && (w.words.every ? std::none_of(named.begin(), named.end(), isKept)
                                                     : !std::all_of(named.begin(), named.end(), isKept))))
                out.push_back({e, w.words.words, w.counted.kind});
        }
        // What introduces the elements below it: one of them at least is kept, or none is in the
        // dictionary either.
        const std::vector<Kind> below = company::children(e.kind);
        if (below.empty() || kept.contains(e)) continue;
        if (const QString words = introduction(text); !words.isEmpty() && !dictionary.of(below.front(), e).empty())
            out.push_back({e, words, below.front(), true});
    }
    return out;
}

QStringList wordedAgainstWhatIsGone(db::Connection& conn, const QString& style, const QString& code) {
    const DocumentElements d = documentElements(conn, code);
    DocumentNumbers numbers(conn);
    ElementNames names(conn, numbers, style);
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

}  // namespace exporting
