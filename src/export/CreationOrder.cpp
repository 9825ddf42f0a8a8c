#include "export/CreationOrder.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

#include "company/Levels.h"
#include "company/Markers.h"
#include "company/OneCode.h"
#include "export/DocumentData.h"
#include "export/DocumentLines.h"
#include "export/DocumentNumbers.h"
#include "export/ElementNames.h"
#include "export/ExportWindows.h"
#include "export/Elements.h"
#include "export/Replacement.h"
#include "export/VariableRows.h"
#include "export/WayOut.h"
#include "platform/db/Rows.h"
#include "platform/ui/MessageText.h"

namespace exporting {

namespace {

using company::ElementKey;
using company::Kind;
using db::quoted;
using ui::CR;

// A regulation as the choices of the export window find it: its 種別 (by its 文章種別), its
// writing style and its name in the list.
QString inTheExportWindow(db::Connection& conn, const QString& style, const QString& code) {
    const std::optional<company::RegulationRecord> r = company::regulationRecord(conn, style, code);
    return QStringLiteral("種別「%1」・文章形式「%2」の%3")
        .arg(company::documentKindCaption(r ? r->kind : QString()), company::styleCaption(style),
             listedName(conn, style, code));
}

}  // namespace

CreationOrder creationOrder(db::Connection& conn, const QString& code, const QString& style) {
    CreationOrder out;
    const std::vector<ReferenceRow> refs = referenceRows(conn, code, true);
    if (refs.empty()) return out;
    // Only a line that holds the reference mark can hold a reference marker.
    db::Where holding = regulationKey(code).regulationRows();
    if (!style.isEmpty()) holding.eq(company::styleColumn(), style);
    holding.raw(QStringLiteral("instr(%1, ?) > 0").arg(quoted(company::lineTextColumn())),
                {QString(company::kReferenceMark)});
    const std::vector<DocumentLine> lines = readLines(conn, company::documentTable(), holding,
                                                      LinePart::Place | LinePart::Regulation | LinePart::Words);
    // The reference markers of each line, each once, how many lines hold each and in which
    // writing styles.
    std::vector<QStringList> markersOf;
    markersOf.reserve(lines.size());
    QHash<QString, int> linesHolding;
    QHash<QString, QStringList> stylesHolding;
    for (const DocumentLine& line : lines) {
        QStringList codes = company::markerCodes(line.text, company::kReferenceMark);
        codes.removeDuplicates();
        for (const QString& c : codes) {
            ++linesHolding[c];
            if (QStringList& styles = stylesHolding[c]; !styles.contains(line.key.bunshoCode)) styles << line.key.bunshoCode;
        }
        markersOf.push_back(std::move(codes));
    }
    DocumentNumbers numbers(conn);
    const QString named = style.isEmpty() ? numbers.style(code).value_or(QString()) : style;
    ElementNames names(conn, numbers, named);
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
        // The name of a regulation prints whether or not it is built: nothing waits for it; nor
        // for a kind no reference prints, which 置換 names.
        if (company::namesRegulation(t.kind) || !printableKind(t.kind)) continue;
        const std::optional<Kind> kind = company::kindOf(t.kind);
        // The piece named by the reference narrows only an element stored in pieces. The target
        // is there as each line that holds the marker prints it: in the document of its style.
        const QString piece = company::level(*kind).inPieces ? t.ketsugou : QString();
        bool there = true;
        for (const QString& style : stylesHolding.value(ref.code)) {
            ElementKey asPrinted = t.key;
            asPrinted.bunshoCode = style;
            there = there && numbers.line(t.kind, asPrinted, piece);
        }
        if (there) continue;
        out.markers += company::refMarker(ref.code).repeated(holding);
        if (!missingTarget.contains(ref.code)) missingTarget.insert(ref.code, names.target(t, code));
        const QString kitei = t.key.kiteiCode;
        const std::optional<Kind> unselected = names.notSelected(t);
        if (unselected)
            (company::contains(Kind::Paragraph, *unselected) ? out.paragraphsUnselected : out.articlesUnselected) = true;
        Referred& r = unselected ? toSelect : toBuild;
        if (!r.entries.contains(kitei)) r.regulations << kitei;
        // What is referred to there; the regulation's name stands before the list.
        QStringList& entries = r.entries[kitei];
        const QString entry = company::refMarker(ref.code) + QStringLiteral(" ") + names.inItsRegulation(t);
        if (!entries.contains(entry)) entries << entry;
    }
    for (auto [r, list] : {std::pair{&toBuild, &out.regulations}, std::pair{&toSelect, &out.unselected}})
        for (const QString& kitei : r->regulations)
            *list << names.regulation(kitei) + QStringLiteral("（") + r->entries[kitei].join(QStringLiteral("、")) +
                         QStringLiteral("）");
    for (const QString& kitei : toBuild.regulations)
        if (!named.isEmpty() && !creationRefusal(conn, named, kitei)) out.buildHere << inTheExportWindow(conn, named, kitei);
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
    out.deselect = deselections(conn, code, holders, names);
    return out;
}

QString creationOrderMessage(const CreationOrder& order) {
    // Each marker is named with where it leads, in the lists below: none stands alone.
    QString out = QStringLiteral("他の規則・規程等を参照している条文があります。") + CR;
    if (!order.regulations.isEmpty())
        out += order.regulations.join(CR) + CR + QStringLiteral("先に参照先の規則・規程等を作成してください。") +
               (order.buildHere.isEmpty()
                    ? QString()
                    : QStringLiteral("組み立ててある規則・規程等は、この画面で、%1を%2選んで［データ作成］を押すと作成できます。")
                          .arg(order.buildHere.join(QStringLiteral("、")),
                               order.buildHere.size() > 1 ? QStringLiteral("一つずつ") : QString())) +
               CR;
    // What is not selected where the regulations referred to are built, and where each level
    // is selected again.
    const QString articles = QStringLiteral("章・条"), paragraphs = QStringLiteral("項・号");
    const QString levels = order.articlesUnselected && order.paragraphsUnselected ? QStringLiteral("章・条・項・号")
                           : order.articlesUnselected                             ? articles
                                                                                  : paragraphs;
    QStringList where;
    if (order.articlesUnselected) where << articles + QStringLiteral("は条までの設定で");
    if (order.paragraphsUnselected) where << paragraphs + QStringLiteral("はその条の「項以下の設定」で");
    if (!order.unselected.isEmpty())
        out += order.unselected.join(CR) + CR + QStringLiteral("参照先の規則・規程等は作成されていますが、参照している") +
               levels +
               QStringLiteral("が選択されていません。参照先の規則・規程等の［作成・改訂］で、その") + levels +
               QStringLiteral("を選択し直して「データ作成」をしてから、置換をやり直してください。") +
               where.join(QStringLiteral("、")) + QStringLiteral("選択し直します。") + CR;
    // What the clerk may do instead: build the regulations referred to, select again what
    // they left out, or both.
    const QString instead = order.regulations.isEmpty()  ? QStringLiteral("選択し直さない")
                            : order.unselected.isEmpty() ? QStringLiteral("作成しない")
                                                         : QStringLiteral("作成しない、又は選択し直さない");
    const QString first = order.regulations.isEmpty() ? QStringLiteral("参照先の") + levels + QStringLiteral("を選択し直してください。")
                          : order.unselected.isEmpty()
                              ? QStringLiteral("参照先を先に作成してください。")
                              : QStringLiteral("参照先を先に作成し、選択されていない") + levels +
                                    QStringLiteral("を選択し直してください。");
    return out + CR + QStringLiteral("参照している箇所：") + CR + ui::listedAtMost(order.lines, kLinesNamedAtMost) + CR + CR +
           compositionOutOfReach() + CR + CR +
           (order.deselect.isEmpty()
                ? QStringLiteral("参照している箇所を選択解除すると、この規則・規程等には条が残りません。") + first
                : QStringLiteral("参照先を") + instead +
                      QStringLiteral("場合は、次の箇所を［作成・改訂］で選択解除してから、"
                                     "「データ作成」をやり直してください。") +
                      whereDeselected(order.deselect) + CR + ui::listedAtMost(order.deselect, kLinesNamedAtMost));
}

}  // namespace exporting
