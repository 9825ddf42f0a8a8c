#include "export/CreationOrder.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

#include "company/Levels.h"
#include "company/Markers.h"
#include "company/Wording.h"
#include "export/DocumentLines.h"
#include "export/DocumentNumbers.h"
#include "export/ElementNames.h"
#include "export/ExportWindows.h"
#include "export/Elements.h"
#include "export/Replacement.h"
#include "export/VariableRows.h"
#include "export/Wording.h"
#include "platform/db/Rows.h"
#include "platform/ui/MessageText.h"

namespace exporting {

namespace {

using company::ElementKey;
using company::Kind;
using db::quoted;
using ui::CR;

// A line's element that refers to elements of its own regulation: by a reference marker (to
// one element) or by its wording against the 項 or 号 before it (前項, 前２項, 前各項, 前号 ...).
// It goes when one of them goes, or, with `every`, when every one of them goes.
struct Reference {
    Element from;
    std::vector<Element> to;
    bool every = false;
};

// When every child of an element at a level would go, the element goes instead: where its
// parent keeps one (the removal refuses an article's last paragraph), and where the parent
// would print its heading with nothing under it (a chapter without articles; the chapter
// that prints no heading is left).
bool goesWithItsLastChild(Kind kind, const Element& parent) {
    if (company::level(kind).parentKeepsOne) return true;
    return kind == Kind::Article && !company::printsNoHeading(parent.kind, parent.codes.code(parent.kind));
}

// What each 項 and 号 (and what stands below them) is worded against among the 項 or 号
// before it, in document order (the wording rule of export/Wording.h), and what introduces the
// elements below it: it goes when every one of them goes.
std::vector<Reference> wordedAgainst(const DocumentElements& d) {
    // The children of each element, in document order: the 項 of an article, the 号 of a 項.
    const QHash<Element, std::vector<Element>> children = childrenIn(d);
    std::vector<Reference> out;
    for (const Element& e : d.order) {
        if (!company::contains(Kind::Paragraph, e.kind)) continue;
        const QString text = d.words.value(e);
        for (const Wording& w : wordingsOf(e, text)) {
            const std::vector<Element> row = children.value(parentOf(w.counted));
            const auto at = std::find(row.begin(), row.end(), w.counted);
            if (at == row.end() || at == row.begin()) continue;
            out.push_back({e, w.named(std::vector<Element>(row.begin(), at)), w.words.every});
        }
        if (const auto below = children.constFind(e); below != children.constEnd() && !introduction(text).isEmpty())
            out.push_back({e, *below, true});
    }
    return out;
}

// The elements that go for those in `holding` to go: they, and from the lowest level up each
// parent whose every child goes where it goes with its last child (so that a parent that goes
// counts among its own siblings).
QSet<Element> going(const std::vector<Element>& elements, const QSet<Element>& holding) {
    QSet<Element> out = holding;
    std::vector<Kind> levels = company::subtreeKinds(Kind::Article);
    std::reverse(levels.begin(), levels.end());
    for (Kind kind : levels) {
        QHash<Element, bool> everyChildGoes;
        for (const Element& e : elements) {
            if (e.kind != kind) continue;
            const Element parent = parentOf(e);
            auto it = everyChildGoes.find(parent);
            if (it == everyChildGoes.end()) it = everyChildGoes.insert(parent, true);
            *it = *it && out.contains(e);
        }
        for (auto it = everyChildGoes.cbegin(); it != everyChildGoes.cend(); ++it)
            if (it.value() && goesWithItsLastChild(kind, it.key())) out.insert(it.key());
    }
    return out;
}

// Whether an element goes with one of its ancestors.
bool goesWithAnAncestor(const QSet<Element>& going, const Element& e) {
    for (Kind a : company::level(e.kind).ancestors)
        if (a != Kind::Title && going.contains(Element{a, e.codes.upTo(a)})) return true;
    return false;
}

// The elements of the regulation's document data that would go for the lines holding the
// elements in `holding` to go, and with them every line that refers to what goes or is worded
// against it, as the removal allows and without a chapter heading left alone; each named
// once, in document order, without what goes with an element named before it. Nothing when
// no article of the regulation would be left.
QStringList deselections(db::Connection& conn, const QString& style, const QString& code, QSet<Element> holding,
                         std::vector<Reference> inward, ElementNames& names) {
    const DocumentElements d = documentElements(conn, code);
    for (Reference& r : wordedAgainst(d)) inward.push_back(std::move(r));
    // What is worded against an element already gone goes too: a list cut short and followed
    // in part leaves such a text, and the next refusal takes it.
    for (const WordedAgainstGone& w : wordedAgainstGone(conn, style, code, d)) holding.insert(w.element);
    QSet<Element> gone = going(d.order, holding);
    auto goes = [&](const Element& e) { return gone.contains(e) || goesWithAnAncestor(gone, e); };
    // Until nothing left refers to what goes: each round adds at least one holder.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Reference& r : inward)
            if (!holding.contains(r.from) && (r.every ? std::all_of(r.to.begin(), r.to.end(), goes)
                                                      : std::any_of(r.to.begin(), r.to.end(), goes))) {
                holding.insert(r.from);
                grew = true;
            }
        if (grew) gone = going(d.order, holding);
    }
    const bool articleLeft = std::any_of(d.order.begin(), d.order.end(), [&](const Element& e) {
        return e.kind == Kind::Article && !gone.contains(e) && !goesWithAnAncestor(gone, e);
    });
    if (!articleLeft) return {};
    QStringList out;
    for (const Element& e : d.order) {
        if (!gone.contains(e) || goesWithAnAncestor(gone, e)) continue;
        // The row views show no numbers: a chapter and an article are found there by their
        // headings.
        const Kind top = e.kind == Kind::Chapter ? Kind::Chapter : Kind::Article;
        const Shown& s = d.shown[e];
        out << names.holder(e.kind, s.key, s.number, d.shown.value(Element{top, e.codes.upTo(top)}).text);
    }
    return out;
}

}  // namespace

CreationOrder creationOrder(db::Connection& conn, const QString& code) {
    CreationOrder out;
    const std::vector<ReferenceRow> refs = referenceRows(conn, code, true);
    if (refs.empty()) return out;
    // Only a line that holds the reference mark can hold a reference marker.
    db::Where holding = regulationKey(code).regulationRows();
    holding.raw(QStringLiteral("instr(%1, ?) > 0").arg(quoted(company::lineTextColumn())),
                {QString(company::kReferenceMark)});
    const std::vector<DocumentLine> lines = readLines(conn, company::documentTable(), holding,
                                                      LinePart::Place | LinePart::Regulation | LinePart::Words);
    // The reference markers of each line, each once, and how many lines hold each.
    std::vector<QStringList> markersOf;
    markersOf.reserve(lines.size());
    QHash<QString, int> linesHolding;
    for (const DocumentLine& line : lines) {
        QStringList codes = company::markerCodes(line.text, company::kReferenceMark);
        codes.removeDuplicates();
        for (const QString& c : codes) ++linesHolding[c];
        markersOf.push_back(std::move(codes));
    }
    DocumentNumbers numbers(conn);
    ElementNames names(conn, numbers, numbers.style(code).value_or(QString()));
    // The regulations referred to, in order, with the references into each: those to build
    // first, and those built whose article is there but not the 項 or 号 referred to.
    struct Referred {
        QStringList regulations;
        QHash<QString, QStringList> entries;
    } toBuild, toSelect;
    QHash<QString, QString> missingTarget;  // by reference code: what it points to
    for (const ReferenceRow& ref : refs) {
        const int holding = linesHolding.value(ref.code);
        if (holding == 0) continue;
        const Target& t = ref.target;
        const std::optional<Kind> kind = company::kindOf(t.kind);
        if (!kind || *kind == Kind::Terminator)
            throw db::DbError(QStringLiteral("参照条文番号") + company::refMarker(ref.code) +
                              QStringLiteral("の参照先の種別が正しくありません。"));
        // The piece named by the reference narrows only an element stored in pieces.
        const QString piece = company::level(*kind).inPieces ? t.ketsugou : QString();
        if (numbers.line(t.kind, t.key, piece)) continue;
        out.markers += company::refMarker(ref.code).repeated(holding);
        if (!missingTarget.contains(ref.code)) missingTarget.insert(ref.code, names.target(t, code));
        const QString kitei = t.key.kiteiCode;
        Referred& r = names.notSelected(t) ? toSelect : toBuild;
        if (!r.entries.contains(kitei)) r.regulations << kitei;
        // The article (chapter) referred to; the regulation's name stands before the list.
        const QString what = *kind == Kind::Title ? QString() : QStringLiteral(" ") + names.target(t, kitei);
        QStringList& entries = r.entries[kitei];
        const QString entry = company::refMarker(ref.code) + what;
        if (!entries.contains(entry)) entries << entry;
    }
    for (auto [r, list] : {std::pair{&toBuild, &out.regulations}, std::pair{&toSelect, &out.unselected}})
        for (const QString& kitei : r->regulations)
            *list << names.regulation(kitei) + QStringLiteral("（") + r->entries[kitei].join(QStringLiteral(", ")) +
                         QStringLiteral("）");
    QSet<Element> holders;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::optional<Kind> kind = lines[i].kind();
        if (!kind) continue;
        for (const QString& c : markersOf[i])
            if (missingTarget.contains(c)) {
                out.lines << names.holder(*kind, lines[i].key, lines[i].number) + QStringLiteral("の") +
                                 company::refMarker(c) + QStringLiteral("（") + missingTarget.value(c) +
                                 QStringLiteral("）");
                holders.insert(elementOf(*kind, lines[i].key));
            }
    }
    if (holders.isEmpty()) return out;
    // What each line refers to within the regulation.
    QHash<QString, Element> within;  // by reference code: the element it points to
    QHash<QString, ElementKey> withinKeys;  // ... and its key
    for (const ReferenceRow& ref : referenceRows(conn, code, false))
        if (const std::optional<Kind> kind = company::kindOf(ref.target.kind);
            kind && *kind != Kind::Terminator && ref.target.key.kiteiCode == code) {
            within.insert(ref.code, elementOf(*kind, ref.target.key));
            withinKeys.insert(ref.code, ref.target.key);
        }
    std::vector<Reference> inward;
    for (size_t i = 0; i < lines.size(); ++i)
        if (const std::optional<Kind> kind = lines[i].kind())
            for (const QString& c : markersOf[i])
                if (const auto it = within.constFind(c); it != within.constEnd()) {
                    inward.push_back({elementOf(*kind, lines[i].key), {*it}});
                    // A reference to what is already gone goes as one to what goes.
                    if (!numbers.line(company::kindCode(it->kind), withinKeys.value(c), {}))
                        holders.insert(elementOf(*kind, lines[i].key));
                }
    out.deselect = deselections(conn, numbers.style(code).value_or(QString()), code, holders, inward, names);
    return out;
}

QString creationOrderMessage(const CreationOrder& order) {
    QString out = QStringLiteral("他の規則・規程等を参照している条文があります。") + CR + order.markers + CR;
    if (!order.regulations.isEmpty())
        out += order.regulations.join(CR) + CR + QStringLiteral("先に参照先の規則・規程等を作成してください。") + CR;
    if (!order.unselected.isEmpty())
        out += order.unselected.join(CR) + CR +
               QStringLiteral("参照先の規則・規程等は作成されていますが、参照している項・号が選択されていません。"
                              "参照先の規則・規程等の［作成・改訂］で、その項・号を選択し直して「データ作成」をしてから、"
                              "置換をやり直してください。") +
               CR;
    // What the clerk may do instead: build the regulations referred to, select again what
    // they left out, or both.
    const QString instead = order.regulations.isEmpty()  ? QStringLiteral("選択し直さない")
                            : order.unselected.isEmpty() ? QStringLiteral("作成しない")
                                                         : QStringLiteral("作成しない、又は選択し直さない");
    const QString first = order.regulations.isEmpty() ? QStringLiteral("参照先の項・号を選択し直してください。")
                                                      : QStringLiteral("参照先を先に作成してください。");
    return out + CR + QStringLiteral("参照している箇所：") + CR + listedAtMost(order.lines, kLinesNamedAtMost) + CR + CR +
           compositionOutOfReach() + CR + CR +
           (order.deselect.isEmpty()
                ? QStringLiteral("参照している箇所を選択解除すると、この規則・規程等には条が残りません。") + first
                : QStringLiteral("参照先を") + instead +
                      QStringLiteral("場合は、次の箇所を［作成・改訂］で選択解除してから、"
                                     "「データ作成」をやり直してください。章・条は条までの設定で、項・号などはその条の"
                                     "「項以下の設定」で選択解除します。") +
                      CR + listedAtMost(order.deselect, kLinesNamedAtMost));
}

}  // namespace exporting
