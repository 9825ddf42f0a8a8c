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
#include "export/ExportWindows.h"
#include "export/Replacement.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/db/Where.h"
#include "platform/ui/MessageText.h"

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
    QStringList all;
    QStringList place;
};
const Columns& columns() {
    static const Columns c = [] {
        const QStringList where = lineColumns(LinePart::Place | LinePart::Regulation);
        const QSet<QString> places(where.begin(), where.end());
        Columns out;
        for (const QString& name : company::tableColumns(company::documentTable())) {
            out.all << name;
            if (places.contains(name)) out.place << name;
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
    for (const QString& c : cols) terms << QStringLiteral("s.%1 IS NOT b.%1").arg(db::quoted(c));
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
    others.removeAll(company::lineTextColumn());
    const db::Recordset rs = conn.query(
        QStringLiteral("WITH n AS MATERIALIZED (%1) SELECT s.ID, n.k, s.%2, (%3), (%4), s.%5 FROM n JOIN %6 s ON s.ID = n.line "
                       "JOIN %7 b ON b.rowid = n.k WHERE %8 ORDER BY n.k")
            .arg(numbered(w), db::quoted(company::orderColumn()), anyDiffers(columns().place), anyDiffers(others),
                 db::quoted(company::lineTextColumn()), document, built, anyDiffers(columns().all)),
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
    std::vector<std::pair<qint64, qint64>> rows;
    rows.reserve(diff.size());
    for (const Difference& d : diff) rows.emplace_back(d.id, d.k);
    db::updateFromRows(conn, company::documentTable(), notPlaces(), kBuiltLines, rows);
}

// What the build and the replacement of it tell, found inside the level that takes them back.
struct Measured {
    // The stored lines against the build (nullopt: their number differs).
    std::optional<std::vector<Difference>> diff;
    // What 置換 makes of the build, line by line; nullopt when it was not worked out (the
    // places differ, or buildOnly found the lines as built).
    std::optional<std::vector<ReplacedLine>> replaced;
    // Where each line 置換 puts a value in holds what was typed, as it would write it (replaced).
    TypedText typed;
    // The same with the references into other regulations left out, by row; worked out only
    // where a stored line reads neither as built nor as replaced.
    QHash<qint64, LineReferringOut> referringOut;
};

// What データ作成 would refuse now (what the document would print as nothing): no comparison.
class BuildRefused : public db::DbError {
public:
    using db::DbError::DbError;
};

// Whether the stored line reads as what 置換 would write now: its text and its other columns.
bool readsAs(const Difference& d, const QHash<qint64, const ReplacedLine*>& byReplacement) {
    const auto r = byReplacement.constFind(d.id);
    return r != byReplacement.constEnd() && !d.other && d.storedText == (*r)->text;
}

QHash<qint64, const ReplacedLine*> byRow(const std::vector<ReplacedLine>& replaced) {
    QHash<qint64, const ReplacedLine*> out;
    for (const ReplacedLine& r : replaced) out.insert(r.id, &r);
    return out;
}

// Whether `stored` reads as `text` where every kElsewhere of it stands for any text (the
// earliest place of each part after the one before is the one that leaves most for the rest).
bool readsAround(const QString& text, const QString& stored) {
    const QStringList parts = text.split(QChar(kElsewhere));
    if (parts.size() < 2 || stored.size() < parts.first().size() + parts.last().size() ||
        !stored.startsWith(parts.first()) || !stored.endsWith(parts.last()))
        return false;
    const qsizetype end = stored.size() - parts.last().size();
    qsizetype at = parts.first().size();
    for (qsizetype i = 1; i + 1 < parts.size(); ++i) {
        at = stored.indexOf(parts[i], at);
        if (at < 0 || at + parts[i].size() > end) return false;
        at += parts[i].size();
    }
    return true;
}

Measured measure(db::Connection& conn, const QString& style, const QString& code, bool buildOnly) {
    Measured m;
    conn.execute(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM %2 WHERE 0")
                     .arg(db::quoted(kBuiltLines), db::quoted(company::documentTable())));
    mergeComposition(conn, style, code);
    if (const QString refusal = buildDocumentTextsInto(conn, style, code, kBuiltLines); !refusal.isEmpty())
        throw BuildRefused(refusal);
    m.diff = differences(conn, regulationLines(style, code));
    if (!m.diff) return m;
    for (const Difference& d : *m.diff)
        if (d.place) return m;
    if (buildOnly && m.diff->empty()) return m;
    takeTheBuild(conn, *m.diff);
    m.replaced = replacementOf(conn, style, code, nullptr, &m.typed);
    const QHash<qint64, const ReplacedLine*> byReplacement = byRow(*m.replaced);
    for (const Difference& d : *m.diff) {
        if (readsAs(d, byReplacement)) continue;
        for (LineReferringOut& l : replacementOfReferringOut(conn, style, code)) m.referringOut.insert(l.id, std::move(l));
        break;
    }
    return m;
}

QString listed(const QStringList& entries) { return ui::listedAtMost(entries, kNamedAtMost); }

using ui::CR;

// The sentences of the refusal of 置換 and of the question before the Word output.
const QString kCompositionChanged =
    QStringLiteral("データ作成のあとに、この規則・規程等の構成（章・条・項など）が変更されています。");
const QString kDictionaryChanged = QStringLiteral("データ作成のあとに、ディクショナリの文章が変更されています。");
// What may have changed since a replacement.
const QString kSinceReplaced = QStringLiteral("埋込語句・基本設定・日付またはディクショナリが変更されています。");
// What changed since a replacement, as the comparison found it: the settings or the dictionary,
// the regulations referred to (賃金規程), or both.
QString changedSinceReplaced(const DataComparison& c) {
    QString out;
    if (c.settingsChanged) out += kSinceReplaced;
    if (!c.referredChanged.isEmpty())
        out += QStringLiteral("参照先の規則・規程等（%1）が変わっています。").arg(c.referredChanged.join(QStringLiteral("、")));
    return out;
}
const QString kChangedPlaces = QStringLiteral("変更された箇所：");
const QString kOldTextBelow = QStringLiteral("このまま作成すると、次の箇所は変更前の文章で印刷されます。");
const QString kRedo = QStringLiteral("反映するには、「データ作成」と「設定項目の置換」をやり直してください。");
const QString kNotReplaced =
    QStringLiteral("設定項目の置換が済んでいません。このまま作成すると、会社情報・埋込語句・日付・条文番号が"
                   "☆・★・◆の印のまま印刷されます。");
const QString kReplaceFirst = QStringLiteral("先に「設定項目の置換」を実行してください。");
const QString kUnresolved = QStringLiteral("参照先が見つからない条文番号があります。");
const QString kGoOn = QStringLiteral("このまま作成しますか？");
// How many unresolved references the question names before it counts the rest.
constexpr int kQuestionNamesAtMost = 5;

}  // namespace

const QString kUnresolvedQuestion = kUnresolved + kGoOn;

DataComparison compareDocumentData(db::Connection& conn, const QString& style, const QString& code, bool buildOnly,
                                   IfNoComparison ifNone) {
    Measured m;
    DataComparison out;
    // Nothing is written for good, so a failure is no change to take back: it leaves as
    // itself (a date that reads as no date, say), for the window to show, or is said.
    try {
        db::takenBack(conn, [&] { m = measure(conn, style, code, buildOnly); });
    } catch (const db::RolledBack& e) {
        try {
            std::rethrow_exception(e.cause());
        } catch (const BuildRefused& refused) {
            out.refused = refused.message();
            return out;
        } catch (...) {
            if (ifNone == IfNoComparison::Fails) throw;
            out.compared = false;
            return out;
        }
    }
    out.asBuilt = m.diff && m.diff->empty();
    if (!m.replaced) {
        if (!out.asBuilt) out.change = DataChange::Composition;
        return out;
    }
    const std::vector<Difference>& diff = *m.diff;
    const std::vector<ReplacedLine>& replaced = *m.replaced;
    out.replacementChanges = !replaced.empty();
    // Where the stored lines, the built ones and the replaced ones differ: a stored line that
    // differs from the build is in diff; a line the replacement changes is in replaced.
    QHash<qint64, const Difference*> stored;
    for (const Difference& d : diff) stored.insert(d.id, &d);
    const QHash<qint64, const ReplacedLine*> byReplacement = byRow(replaced);
    auto readsAsReplaced = [&](const Difference& d) { return readsAs(d, byReplacement); };
    // A line replaced whose references into another regulation print otherwise now: the
    // regulations they point into.
    auto referringOut = [&](const Difference& d) -> const LineReferringOut* {
        const auto l = m.referringOut.constFind(d.id);
        return l != m.referringOut.constEnd() && !d.other && readsAround(l->text, d.storedText) ? &*l : nullptr;
    };
    bool everyAsReplaced = stored.size() == byReplacement.size(), anyAsReplaced = false;
    for (const Difference& d : diff) {
        const bool asReplaced = readsAsReplaced(d);
        everyAsReplaced = everyAsReplaced && asReplaced;
        anyAsReplaced = anyAsReplaced || asReplaced || referringOut(d);
    }
    out.asReplaced = everyAsReplaced;
    // What a stored line holds typed, where it reads as 置換 writes it now: a line stored otherwise
    // than built that reads as replaced, or one stored as built that 置換 leaves as it stands
    // (what it puts in reads as what stood there).
    for (auto t = m.typed.cbegin(); t != m.typed.cend(); ++t) {
        const Difference* d = stored.value(t.key());
        if (d ? readsAsReplaced(*d) : !byReplacement.contains(t.key())) out.typed.insert(t.key(), t.value());
    }
    if (out.asBuilt || out.asReplaced) return out;
    // A line that reads as replaced, and not as built, tells that 置換 has run.
    QList<int> changed;
    if (anyAsReplaced) {
        out.change = DataChange::AfterReplacement;
        QMap<int, bool> places;  // the lines that print other than they would now, by 順番
        for (const Difference& d : diff) {
            if (readsAsReplaced(d)) continue;
            places.insert(d.order, true);
            if (const LineReferringOut* l = referringOut(d)) {
                for (const QString& name : l->regulations)
                    if (!out.referredChanged.contains(name)) out.referredChanged << name;
            } else {
                out.settingsChanged = true;
            }
        }
        for (const ReplacedLine& r : replaced) {
            if (stored.contains(r.id)) continue;
            places.insert(r.order, true);
            out.settingsChanged = true;
        }
        changed = places.keys();
    } else {
        out.change = DataChange::Dictionary;
        for (const Difference& d : diff) changed << d.order;
    }
    out.changedLines = lineNames(conn, style, code, changed);
    return out;
}

TypedText typedInStoredLines(db::Connection& conn, const QString& style, const QString& code) {
    return compareDocumentData(conn, style, code, /*buildOnly=*/false, IfNoComparison::IsSaid).typed;
}

QString replacementRefusal(const DataComparison& c) {
    if (!c.refused.isEmpty()) return c.refused;
    if (c.asBuilt) return {};
    if (c.asReplaced) return kReplacedSinceBuilt;
    switch (c.change) {
    case DataChange::Unchanged:
        break;
    case DataChange::Composition:
        return kCompositionChanged + CR + kBuildFirst;
    case DataChange::AfterReplacement:
        return QStringLiteral("この規則・規程等の作成データは、前回のデータ作成のあとすでに置換されており、そのあと") +
               changedSinceReplaced(c) + CR + kChangedPlaces + CR + listed(c.changedLines) + CR + CR +
               QStringLiteral("変更を反映するには、") + kBuildFirst;
    case DataChange::Dictionary:
        return kDictionaryChanged + CR + kChangedPlaces + CR + listed(c.changedLines) + CR + CR + kBuildFirst;
    }
    return {};
}

WordQuestion wordQuestion(const DataComparison& c, const QStringList& remaining, const QString& waitsFor,
                          const KeptWording& kept, const QStringList& bare) {
    const QString unresolved = ui::listedAtMost(remaining, kQuestionNamesAtMost);
    // Kept texts worded against what is not selected, or using a term whose definition is not
    // selected, read wrong however current the data are; so does a marker without its row.
    QStringList named;
    if (!kept.worded.isEmpty()) named << kWordedAgainstGone + CR + ui::listedAtMost(kept.worded, kQuestionNamesAtMost);
    if (!kept.terms.isEmpty()) named << termsUndefined(kept.lost) + CR + ui::listedAtMost(kept.terms, kQuestionNamesAtMost);
    // A term is put right as 置換's report says: select its definition again, change the words of
    // each use, or deselect the uses; the windows in the way are named.
    if (!kept.terms.isEmpty() && kept.deselect)
        named << keptWordingWays(kept, kept.deselect, kQuestionNamesAtMost).join(CR + CR) + CR + CR +
                     compositionAndDictionaryOutOfReach();
    if (!bare.isEmpty()) named << kMarkersWithoutRows + CR + ui::listedAtMost(bare, kQuestionNamesAtMost);
    const QString keptWording = named.join(CR + CR);
    if (c.asReplaced) {
        // What 置換 left unresolved: the question the markers alone ask.
        if (keptWording.isEmpty()) {
            if (remaining.isEmpty()) return {};
            return {kUnresolvedQuestion + CR + CR + unresolved, kUnresolvedTitle};
        }
        return {(remaining.isEmpty() ? QString() : kUnresolved + CR + unresolved + CR + CR) + keptWording + CR + CR + kGoOn,
                kCurrentDataTitle};
    }
    QStringList why;
    if (c.asBuilt) {
        // Nothing for 置換 to do: only the wording asks.
        if (!c.replacementChanges) return keptWording.isEmpty() ? WordQuestion{} : WordQuestion{keptWording + CR + CR + kGoOn, kCurrentDataTitle};
        why << kNotReplaced + (waitsFor.isEmpty() ? CR + kReplaceFirst : QString());
    } else {
        const QString oldText = CR + listed(c.changedLines) + CR + CR + kRedo;
        switch (c.change) {
        case DataChange::Unchanged:
            break;
        case DataChange::Composition:
            why << kCompositionChanged + QStringLiteral("このまま作成すると、変更前の構成で印刷されます。") + CR + kRedo;
            break;
        case DataChange::AfterReplacement:
            why << QStringLiteral("設定項目の置換のあとに、") + changedSinceReplaced(c) + kOldTextBelow + oldText;
            if (!remaining.isEmpty()) why << kUnresolved + CR + unresolved;
            break;
        case DataChange::Dictionary:
            why << kDictionaryChanged + kOldTextBelow + oldText;
            if (c.replacementChanges) why << kNotReplaced;
            break;
        }
    }
    // 置換 would be refused: what it waits for, as its refusal says it.
    if (!waitsFor.isEmpty()) why << waitsFor;
    if (!keptWording.isEmpty()) why << keptWording;
    return {why.join(CR + CR) + CR + CR + kGoOn, kCurrentDataTitle};
}

}  // namespace exporting
