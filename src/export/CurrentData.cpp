#include "export/CurrentData.h"

#include <QSet>
#include <vector>

#include "company/Levels.h"
#include "company/Schema.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/db/Where.h"

namespace exporting {

namespace {

using company::Kind;

// How many changed places a message names before it counts the rest.
constexpr int kNamedAtMost = 10;

// The lines of a regulation in a style, every column but the row id, in document order.
struct Lines {
    std::vector<QVariantList> rows;
    QVector<bool> placeColumn;  // per column: where the line stands, not what it says
    int orderIndex = -1;        // the column of 順番
    int textIndex = -1;         // the column of 本文
};

Lines readAll(db::Connection& conn, const QString& style, const QString& code) {
    const db::Where w = company::ElementKey::fromCodes(style, code, {}).composition(Kind::Title, company::Scope::Subtree);
    const QString table = company::documentTable();
    const db::Recordset rs =
        conn.query(QStringLiteral("select * from %1 where ").arg(db::quoted(table)) + w.sql +
                       QStringLiteral(" Order by Cint(%1), ID").arg(db::quoted(company::orderColumn())),
                   w.params);
    QSet<QString> places{company::orderColumn(), company::kindColumn(), company::numberColumn(), company::pieceColumn(),
                         company::styleColumn()};
    for (Kind k : company::treeKinds()) places << company::level(k).codeColumn;
    Lines out;
    const QStringList names = rs.fieldNames();
    for (int c = 1; c < names.size(); ++c) {
        out.placeColumn << places.contains(names[c]);
        if (names[c] == company::orderColumn()) out.orderIndex = c - 1;
        if (names[c] == company::lineTextColumn()) out.textIndex = c - 1;
    }
    out.rows.reserve(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        QVariantList row;
        row.reserve(names.size() - 1);
        for (int c = 1; c < names.size(); ++c) row << rs.valueAt(r, c);
        out.rows.push_back(std::move(row));
    }
    return out;
}

// True when the two hold the same lines in the same places (whatever they say).
bool samePlaces(const Lines& a, const Lines& b) {
    if (a.rows.size() != b.rows.size()) return false;
    for (size_t r = 0; r < a.rows.size(); ++r)
        for (qsizetype c = 0; c < a.placeColumn.size(); ++c)
            if (a.placeColumn[c] && a.rows[r][c] != b.rows[r][c]) return false;
    return true;
}

// The 順番 of the stored lines that differ from the other form (same places assumed).
QList<int> differing(const Lines& stored, const Lines& other) {
    QList<int> out;
    for (size_t r = 0; r < stored.rows.size(); ++r)
        if (stored.rows[r] != other.rows[r]) out << stored.rows[r][stored.orderIndex].toInt();
    return out;
}

QString listed(const QStringList& entries) { return listedAtMost(entries, kNamedAtMost); }

const QString kBuildFirst =
    QStringLiteral("先に「データ作成」を実行してから「設定項目の置換」を実行してください。");

}  // namespace

DataComparison compareDocumentData(db::Connection& conn, const QString& style, const QString& code, bool buildOnly) {
    DataComparison out;
    const Lines stored = readAll(conn, style, code);
    Lines built, replaced;
    bool replacedRead = false;
    // Nothing is written for good, so a failure is no change to take back: it leaves as
    // itself (a date that reads as no date, say), for the window to show.
    try {
        db::takenBack(conn, [&] {
            mergeComposition(conn, style, code);
            buildDocumentTexts(conn, style, code);
            built = readAll(conn, style, code);
            out.asBuilt = stored.rows == built.rows;
            if (buildOnly && out.asBuilt) return;
            if (!out.asBuilt && !samePlaces(stored, built)) return;
            runReplacement(conn, style, code);
            replaced = readAll(conn, style, code);
            replacedRead = true;
        });
    } catch (const db::RolledBack& e) {
        std::rethrow_exception(e.cause());
    }
    if (!replacedRead) {
        if (!out.asBuilt) out.change = DataChange::Composition;
        return out;
    }
    out.replacementChanges = built.rows != replaced.rows;
    out.asReplaced = stored.rows == replaced.rows;
    if (out.asBuilt || out.asReplaced) return out;
    // A line that reads as replaced, and not as built, tells that 置換 has run.
    bool wasReplaced = false;
    for (size_t r = 0; r < stored.rows.size() && !wasReplaced; ++r)
        wasReplaced = stored.rows[r] == replaced.rows[r] && stored.rows[r] != built.rows[r];
    out.change = wasReplaced ? DataChange::AfterReplacement : DataChange::Dictionary;
    out.changedLines = lineNames(conn, style, code, differing(stored, wasReplaced ? replaced : built));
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
