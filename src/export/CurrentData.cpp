#include "export/CurrentData.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <optional>
#include <vector>

#include "company/Levels.h"
#include "company/Schema.h"
#include "export/DocumentData.h"
#include "export/DocumentLines.h"
#include "export/Replacement.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/db/Where.h"

namespace exporting {

namespace {

// How many changed places a message names before it counts the rest.
constexpr int kNamedAtMost = 10;

// The lines データ作成 would write now, built beside the stored ones in a table of the
// connection's own (TEMP), gone with the level that made it. The build writes its lines in
// document order into the empty table: a line's row id there is its number in the document.
const QString kBuiltLines = QStringLiteral("作成データ_比較");

// The columns of a line, but its row id, and which of them say where it stands.
struct Columns {
    QStringList all;    // quoted
    QStringList place;  // quoted
};
const Columns& columns() {
    static const Columns c = [] {
        const QStringList where = lineColumns(LinePart::Place | LinePart::Regulation);
        const QSet<QString> places(where.begin(), where.end());
        Columns out;
        for (const QString& name : company::tableColumns(company::documentTable())) {
            out.all << db::quoted(name);
            if (places.contains(name)) out.place << db::quoted(name);
        }
        return out;
    }();
    return c;
}

// The row ids of the regulation's stored lines (line), numbered 1, 2, ... in document order (k).
QString numbered(const db::Where& w) {
    return QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY %1, ID) AS k, ID AS line FROM %2 WHERE ")
               .arg(db::quoted(company::orderColumn()), db::quoted(company::documentTable())) +
           w.sql;
}

// "s.a IS NOT b.a OR ..." over some columns.
QString anyDiffers(const QStringList& cols) {
    QStringList terms;
    for (const QString& c : cols) terms << QStringLiteral("s.%1 IS NOT b.%1").arg(c);
    return terms.isEmpty() ? QStringLiteral("0") : terms.join(QStringLiteral(" OR "));
}

// A stored line that differs from the line the build wrote in its place.
struct Difference {
    qint64 id = 0;       // the stored line's row
    int k = 0;           // its number in the document, and the built line's row
    int order = 0;       // its 順番 (the same in both where the places agree)
    bool place = false;  // it stands elsewhere, or is another element
    bool other = false;  // a column besides its text differs
    QString storedText;
};

// The columns of a line that say what it is, not where it stands.
QStringList notPlaces() {
    QStringList out;
    for (const QString& c : columns().all)
        if (!columns().place.contains(c)) out << c;
    return out;
}

// The stored lines against the built ones (kBuiltLines); nullopt when their number differs.
std::optional<std::vector<Difference>> differences(db::Connection& conn, const db::Where& w) {
    const QString document = db::quoted(company::documentTable());
    const QString built = db::quoted(kBuiltLines);
    const int stored = conn.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE ").arg(document) + w.sql, w.params).toInt();
    if (stored != conn.scalar(QStringLiteral("SELECT count(*) FROM ") + built).toInt()) return std::nullopt;
    QStringList others = notPlaces();
    const QString text = db::quoted(company::lineTextColumn());
    others.removeAll(text);
    const db::Recordset rs = conn.query(
        QStringLiteral("WITH n AS MATERIALIZED (%1) SELECT s.ID, n.k, s.%2, (%3), (%4), s.%5 FROM n JOIN %6 s ON s.ID = n.line "
                       "JOIN %7 b ON b.rowid = n.k WHERE %8 ORDER BY n.k")
            .arg(numbered(w), db::quoted(company::orderColumn()), anyDiffers(columns().place), anyDiffers(others), text,
                 document, built, anyDiffers(columns().all)),
        w.params);
    std::vector<Difference> out;
    out.reserve(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r)
        out.push_back({rs.valueAt(r, 0).toLongLong(), rs.valueAt(r, 1).toInt(), rs.valueAt(r, 2).toInt(),
                       rs.valueAt(r, 3).toInt() != 0, rs.valueAt(r, 4).toInt() != 0, rs.valueAt(r, 5).toString()});
    return out;
}

// Makes the stored lines read as the build (places agreeing), by writing what the built line
// says into each stored line that differs: 置換 then works on the lines データ作成 would write,
// each in the row of its stored line.
void takeTheBuild(db::Connection& conn, const std::vector<Difference>& diff) {
    QStringList sets;
    for (const QString& c : notPlaces()) sets << QStringLiteral("%1 = b.%1").arg(c);
    std::vector<std::pair<qint64, QVariant>> rows;
    rows.reserve(diff.size());
    for (const Difference& d : diff) rows.emplace_back(d.id, d.k);
    db::updateByIds(conn, company::documentTable(), sets.join(QStringLiteral(", ")), rows,
                    QStringLiteral("JOIN %1 b ON b.rowid = v.column2").arg(db::quoted(kBuiltLines)));
}

QString listed(const QStringList& entries) { return listedAtMost(entries, kNamedAtMost); }

const QString kBuildFirst =
    QStringLiteral("先に「データ作成」を実行してから「設定項目の置換」を実行してください。");

}  // namespace

DataComparison compareDocumentData(db::Connection& conn, const QString& style, const QString& code, bool buildOnly) {
    DataComparison out;
    const db::Where w = regulationLines(style, code);
    std::optional<std::vector<Difference>> diff;
    std::vector<ReplacedLine> replaced;
    bool replacedKnown = false;
    // Nothing is written for good, so a failure is no change to take back: it leaves as
    // itself (a date that reads as no date, say), for the window to show.
    try {
        db::takenBack(conn, [&] {
            conn.execute(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM %2 WHERE 0")
                             .arg(db::quoted(kBuiltLines), db::quoted(company::documentTable())));
            mergeComposition(conn, style, code);
            buildDocumentTextsInto(conn, style, code, kBuiltLines);
            diff = differences(conn, w);
            out.asBuilt = diff && diff->empty();
            bool placesAgree = diff.has_value();
            if (diff)
                for (const Difference& d : *diff) placesAgree = placesAgree && !d.place;
            if ((buildOnly && out.asBuilt) || !placesAgree) return;
            takeTheBuild(conn, *diff);
            replaced = replacementOf(conn, style, code);
            replacedKnown = true;
        });
    } catch (const db::RolledBack& e) {
        std::rethrow_exception(e.cause());
    }
    if (!replacedKnown) {
        if (!out.asBuilt) out.change = DataChange::Composition;
        return out;
    }
    out.replacementChanges = !replaced.empty();
    // Where the stored lines, the built ones and the replaced ones differ: a stored line that
    // differs from the build is in diff; a line the replacement changes is in replaced.
    QHash<qint64, const Difference*> stored;
    for (const Difference& d : *diff) stored.insert(d.id, &d);
    QHash<qint64, const ReplacedLine*> byReplacement;
    for (const ReplacedLine& r : replaced) byReplacement.insert(r.id, &r);
    auto readsAsReplaced = [&](const Difference& d) {
        const auto r = byReplacement.constFind(d.id);
        return r != byReplacement.constEnd() && !d.other && d.storedText == (*r)->text;
    };
    bool everyAsReplaced = stored.size() == byReplacement.size(), anyAsReplaced = false;
    for (const Difference& d : *diff) {
        const bool asReplaced = readsAsReplaced(d);
        everyAsReplaced = everyAsReplaced && asReplaced;
        anyAsReplaced = anyAsReplaced || asReplaced;
    }
    out.asReplaced = everyAsReplaced;
    if (out.asBuilt || out.asReplaced) return out;
    // A line that reads as replaced, and not as built, tells that 置換 has run.
    QList<int> changed;
    if (anyAsReplaced) {
        out.change = DataChange::AfterReplacement;
        QMap<int, bool> places;  // the lines that print other than they would now, by 順番
        for (const Difference& d : *diff)
            if (!readsAsReplaced(d)) places.insert(d.order, true);
        for (const ReplacedLine& r : replaced)
            if (!stored.contains(r.id)) places.insert(r.order, true);
        changed = places.keys();
    } else {
        out.change = DataChange::Dictionary;
        for (const Difference& d : *diff) changed << d.order;
    }
    out.changedLines = lineNames(conn, style, code, changed);
    return out;
}

QString replacementRefusal(const DataComparison& c) {
    if (c.asBuilt) return {};
    const QString CR = QStringLiteral("\r");
    switch (c.change) {
    case DataChange::None:  // as replaced
        return kReplacedSinceBuilt;
    case DataChange::Composition:
        return QStringLiteral("データ作成のあとに、この規則・規程等の構成（章・条・項など）が変更されています。") + CR +
               kBuildFirst;
    case DataChange::AfterReplacement:
        return QStringLiteral("この規則・規程等の作成データは、前回のデータ作成のあとすでに置換されており、"
                              "そのあと埋込語句・基本設定・日付またはディクショナリが変更されています。") +
               CR + QStringLiteral("変更された箇所：") + CR + listed(c.changedLines) + CR + CR +
               QStringLiteral("変更を反映するには、") + kBuildFirst;
    case DataChange::Dictionary:
        return QStringLiteral("データ作成のあとに、ディクショナリの文章が変更されています。") + CR +
               QStringLiteral("変更された箇所：") + CR + listed(c.changedLines) + CR + CR + kBuildFirst;
    }
    return {};
}

WordQuestion wordQuestion(const DataComparison& c, const QStringList& remaining) {
    const QString CR = QStringLiteral("\r");
    QStringList why;
    const QString notReplaced =
        QStringLiteral("設定項目の置換が済んでいません。このまま作成すると、会社情報・埋込語句・日付・条文番号が"
                       "☆・★・◆の印のまま印刷されます。");
    const QString redo = QStringLiteral("反映するには、「データ作成」と「設定項目の置換」をやり直してください。");
    if (c.asReplaced) {
        // What 置換 left unresolved: the question the markers alone ask.
        if (remaining.isEmpty()) return {};
        return {kUnresolvedQuestion + CR + CR + listedAtMost(remaining, 5), kUnresolvedTitle};
    }
    if (c.asBuilt) {
        if (!c.replacementChanges) return {};
        why << notReplaced + CR + QStringLiteral("先に「設定項目の置換」を実行してください。");
    } else {
        switch (c.change) {
        case DataChange::None:
            break;
        case DataChange::Composition:
            why << QStringLiteral("データ作成のあとに、この規則・規程等の構成（章・条・項など）が変更されています。"
                                  "このまま作成すると、変更前の構成で印刷されます。") +
                       CR + redo;
            break;
        case DataChange::AfterReplacement:
            why << QStringLiteral("設定項目の置換のあとに、埋込語句・基本設定・日付またはディクショナリが変更されています。"
                                  "このまま作成すると、次の箇所は変更前の文章で印刷されます。") +
                       CR + listed(c.changedLines) + CR + CR + redo;
            if (!remaining.isEmpty())
                why << QStringLiteral("参照先が見つからない条文番号があります。") + CR + listedAtMost(remaining, 5);
            break;
        case DataChange::Dictionary:
            why << QStringLiteral("データ作成のあとに、ディクショナリの文章が変更されています。"
                                  "このまま作成すると、次の箇所は変更前の文章で印刷されます。") +
                       CR + listed(c.changedLines) + CR + CR + redo;
            if (c.replacementChanges) why << notReplaced;
            break;
        }
    }
    return {why.join(CR + CR) + CR + CR + QStringLiteral("このまま作成しますか？"), kCurrentDataTitle};
}

}  // namespace exporting
